/*
 * Runs the fragment dialogs as a round trip through their public members. The caller sets the
 * members, DoModal of the two name dialogs copies them into the controls before the modal run, and
 * accept copies the controls back. Save As and Edit then pass the name to the checks of
 * FragmentNames, and only a name that passes reaches the base accept, which ends the run. A
 * refused attempt has already overwritten the members, so they count as an answer only after IdOk.
 */
#include "seqdialogs/FragmentDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/qt/AnsiText.h"
#include "resources/ProgramImages.h"
#include "seqdialogs/DialogButtons.h"
#include "seqdialogs/model/FragmentNames.h"
#include "sequencing/project/KySeqProject.h"
#include "uikit/IconTextListBox.h"

using app::CTWDialog;

using uikit::CIconTextListBox;
using uikit::CWyvDialog;

namespace seqdialogs {

namespace {

constexpr int kItemImageSize = 16;
constexpr const char* kFragmentImage = "object-read";

// The program's text in a box, and what the user typed there as the program's text.
QString Text(const std::string& text) {
    return platform::qt::FromAnsi(text);
}

// Shows a name refusal over the dialog: a rule's message under its caption with the error icon,
// a taken name in the program's box with the exclamation icon.
void ShowRefusal(CTWDialog& dialog, const NameRefusal& refusal) {
    // The empty caption is how CheckSaveAsName marks a taken name. It is passed on as no caption
    // at all rather than as an empty one.
    if (refusal.caption.empty()) {
        dialog.MessageBox(refusal.reason, std::nullopt,
                          {platform::MessageButtons::Ok, platform::MessageIcon::Exclamation});
    } else {
        dialog.MessageBox(refusal.reason, refusal.caption,
                          {platform::MessageButtons::Ok, platform::MessageIcon::Stop});
    }
}

}  // namespace

// --- Save As -------------------------------------------------------------------------------

CFragmentSaveAsDialog::CFragmentSaveAsDialog(const CKySeqProject* project,
                                             const app::TopFrames& frames, QWidget* parent)
    : CTWDialog(kTemplateId, frames, parent),
      project_(project),
      list_(new CIconTextListBox(
          resources::RenderImage(kFragmentImage, QSize(kItemImageSize, kItemImageSize)),
          Qt::transparent, this)),
      name_(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Save fragment as"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* label = new QLabel(QStringLiteral("New fragment name:"), this);
    label->setBuddy(name_);
    // The inner layouts are created without a parent; addLayout hands them to the dialog's own
    // layout, which then owns them.
    auto* left = new QVBoxLayout;
    left->addWidget(list_, 1);
    left->addWidget(label);
    left->addWidget(name_);
    auto* buttons = OkCancelButtons(*this, Qt::Vertical);
    auto* right = new QVBoxLayout;
    right->addWidget(buttons);
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { OnSelChangeFragmentList(); });
}

void CFragmentSaveAsDialog::OnInitDialog() {
    // Emptying the list first keeps a second call from listing the fragments twice.
    list_->clear();
    int named = -1;
    // Without a project or a fragment list the dialog still works: the list stays empty and the
    // name can be typed.
    const auto* fragments = project_ != nullptr ? project_->GetFragmentList() : nullptr;
    if (fragments != nullptr) {
        for (const auto& fragment : *fragments) {
            const int index = list_->AddItem(fragment->m_name, 0, 0, std::nullopt, 0);
            // Only the first fragment with the proposed name is remembered, and the match is
            // exact, case included. With no match `named` stays -1.
            if (named < 0 && fragment->m_name == m_new_name) {
                named = index;
            }
        }
    }
    {
        // Blocks the list's own signals while the program sets the row, so OnSelChangeFragmentList
        // runs for later changes only and does not touch the proposed name here. The highlight
        // still changes, because the view follows its selection model.
        const QSignalBlocker quiet(list_);
        list_->setCurrentRow(named);
        if (named < 0) {
            list_->clearSelection();
        }
    }
    name_->setText(Text(m_new_name));
}

int CFragmentSaveAsDialog::DoModal() {
    // The members must hold the proposal before this call, since the controls are filled here
    // once.
    OnInitDialog();
    return CTWDialog::DoModal();
}

void CFragmentSaveAsDialog::OnSelChangeFragmentList() {
    const std::vector<std::string> selected = list_->GetSelectedTexts();
    // An empty selection is ignored, so losing the highlight does not wipe a name the user typed.
    if (!selected.empty()) {
        m_new_name = selected.front();
        name_->setText(Text(m_new_name));
    }
}

void CFragmentSaveAsDialog::accept() {
    m_new_name = platform::qt::ToAnsi(name_->text());
    // The check also refuses a name picked from the list, because a project fragment has it;
    // picking serves as a starting point for a new name.
    if (const NameStatus name = CheckSaveAsName(project_, m_new_name); !name) {
        ShowRefusal(*this, name.failure());
        name_->setFocus();
        // Returning without the base accept keeps the dialog open with the typed text in place for
        // another try.
        return;
    }
    CTWDialog::accept();
}

// --- Edit ----------------------------------------------------------------------------------

CEditFragDialog::CEditFragDialog(const CKySeqProject* project, std::int32_t objectType,
                                 const app::TopFrames& frames, QWidget* parent)
    : CTWDialog(kTemplateId, frames, parent),
      project_(project),
      objectType_(objectType),
      name_(new QLineEdit(this)),
      description_(new QLineEdit(this)),
      comment_(new QPlainTextEdit(this)) {
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Name:"), name_);
    form->addRow(QStringLiteral("&Description:"), description_);
    form->addRow(QStringLiteral("&Comment:"), comment_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancelButtons(*this, Qt::Horizontal));
}

void CEditFragDialog::OnInitDialog() {
    name_->setText(Text(m_name));
    description_->setText(Text(m_description));
    comment_->setPlainText(Text(m_comment));
    setWindowTitle(QStringLiteral("Edit ") + Text(m_name));
    // Kept apart from m_name, which accept overwrites on every try. Opened as "A", with "B" typed
    // and refused, the dialog still compares the next try with "A", so typing "A" again passes as
    // unchanged.
    openingName_ = m_name;
}

int CEditFragDialog::DoModal() {
    OnInitDialog();
    return CTWDialog::DoModal();
}

void CEditFragDialog::accept() {
    m_name = platform::qt::ToAnsi(name_->text());
    m_description = platform::qt::ToAnsi(description_->text());
    // Qt separates the lines of the plain text with a single LF, not with the CR LF of
    // kCommentLineBreak. SplitCommentText accepts both, so the text can be split into comment
    // lines as it is.
    m_comment = platform::qt::ToAnsi(comment_->toPlainText());
    // The name is the only one of the three values that is checked; description and comment are
    // taken as typed, empty ones included.
    if (const NameStatus name = CheckEditedName(project_, objectType_, openingName_, m_name);
        !name) {
        ShowRefusal(*this, name.failure());
        name_->setFocus();
        return;
    }
    CTWDialog::accept();
}

std::optional<FragmentProperties> AskProperties(const CKySeqProject* project,
                                                std::int32_t objectType,
                                                const FragmentProperties& current,
                                                const app::TopFrames& frames, QWidget* parent) {
    CEditFragDialog dialog(project, objectType, frames, parent);
    dialog.m_name = current.name;
    dialog.m_description = current.description;
    dialog.m_comment = current.comment;
    // On any other result the members are dropped, as a refused OK followed by Cancel leaves the
    // refused texts in them. `current` is never changed.
    if (dialog.DoModal() != CWyvDialog::IdOk) {
        return std::nullopt;
    }
    return FragmentProperties{dialog.m_name, dialog.m_description, dialog.m_comment};
}

// --- Circular selection warning --------------------------------------------------------------

CCircularWarningDialog::CCircularWarningDialog(const app::TopFrames& frames, QWidget* parent)
    : CTWDialog(kTemplateId, frames, parent) {
    setWindowTitle(QStringLiteral("Warning"));
    auto* icon = new QLabel(this);
    // The size and the picture both come from the style, so the icon matches the platform's
    // message boxes.
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size));
    auto* text = new QLabel(QStringLiteral("Displaying the corresponding circular selection of "
                                           "the selected feature is not possible."),
                            this);
    text->setWordWrap(true);
    again_ = new QCheckBox(QStringLiteral("&Do not show this warning in the future"), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    // accept is virtual, so the click runs the override below, which stores the tick before
    // closing.
    connect(ok, &QPushButton::clicked, this, &CCircularWarningDialog::accept);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(again_);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

void CCircularWarningDialog::accept() {
    // The tick is copied only here. Leaving the dialog by Escape keeps the member at its earlier
    // value, 0 by default, even when the box was ticked.
    m_do_not_show_again = again_->isChecked() ? 1 : 0;
    CTWDialog::accept();
}

}  // namespace seqdialogs
