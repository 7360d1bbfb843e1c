/*
 * Lets the user edit a secondary peaks record through a mirrored slider and two check boxes. Show
 * puts a record into the controls and Shown reads one back: loading uses the first, saving and OK
 * the second. The caller's record is read at the first OnInitDialog, so SetSettings has to come
 * before it, and is written only in accept.
 */
#include "fragwin/CallSecondaryPeaksDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/DiskFile.h"
#include "platform/FileException.h"
#include "platform/NumberText.h"
#include "platform/Windows1252.h"
#include "platform/qt/AnsiText.h"
#include "seqdialogs/DialogButtons.h"
#include "uikit/model/FileDialog.h"

using app::CTWDialog;

using uikit::FileDialogRequest;
using uikit::FileDialogService;
using uikit::SplitFileDialogFilter;

namespace fragwin {

std::string PercentText(int percent) {
    return platform::FormatNumber(percent, {platform::NumberStyle::fixed, 0}) + "%";
}

CCallSecondaryPeaksDlg::CCallSecondaryPeaksDlg(const app::TopFrames& frames,
                                               FileDialogService& files, QWidget* parent)
    : CTWDialog(kTemplateId, frames, parent), files_(files) {
    setWindowTitle(QStringLiteral("Secondary Peaks Search"));

    auto* height = new QGroupBox(QStringLiteral("Minimum height"), this);
    slider_ = new QSlider(Qt::Vertical, height);
    // The lowest position at the top: the top end stands for the highest threshold.
    slider_->setInvertedAppearance(true);
    // With the lowest position at the top, moving up has to lower the position, which raises the
    // threshold. Without this the keys and the wheel would run against the picture.
    slider_->setInvertedControls(true);
    slider_->setRange(kLowestPercent, kHighestPercent);
    slider_->setTickInterval(kTickStep);
    slider_->setTickPosition(QSlider::TicksBothSides);
    auto* caption = new QLabel(QStringLiteral("Threshold for secondary base calling"), height);
    caption->setWordWrap(true);
    // Matches the slider's start: setRange has lifted its position from 0 to 30, which stands for
    // 130 - 30 = 100. The signal is connected only later, so the label must be set here by hand.
    value_ = new QLabel(QStringLiteral("100%"), height);
    auto* texts = new QVBoxLayout;
    texts->addWidget(caption);
    texts->addWidget(value_);
    texts->addStretch();
    auto* heightLayout = new QHBoxLayout(height);
    heightLayout->addWidget(slider_);
    heightLayout->addLayout(texts);
    // Dragging shows the threshold as it goes; letting go changes nothing more.
    connect(slider_, &QSlider::valueChanged, this, [this] { ShowValue(); });

    replaceNs_ = new QCheckBox(QStringLiteral("Allow &Ns to be replaced"), this);
    replaceEdited_ = new QCheckBox(QStringLiteral("Allow &edited bases to be replaced"), this);
    auto* side = new QVBoxLayout;
    side->addWidget(replaceNs_);
    side->addWidget(replaceEdited_);
    const seqdialogs::SetupFileButtons buttons = seqdialogs::AddSetupFileButtons(
        *this, *side, QStringLiteral("&Load from File ..."), [this] { OnLoad(); },
        [this] { OnSave(); });
    load_ = buttons.load;
    save_ = buttons.save;
    ok_ = buttons.ok;
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(height);
    layout->addLayout(side);
}

CCallSecondaryPeaksDlg::~CCallSecondaryPeaksDlg() = default;

int CCallSecondaryPeaksDlg::DoModal() {
    OnInitDialog();
    return CTWDialog::DoModal();
}

void CCallSecondaryPeaksDlg::OnInitDialog() {
    // Fills the controls once, whether called directly or from DoModal, so that a second call does
    // not overwrite what the user has set.
    if (initialised_) {
        return;
    }
    initialised_ = true;
    if (settings_ != nullptr) {
        Show(*settings_);
    }
}

void CCallSecondaryPeaksDlg::Show(const CallPeaksSettings& settings) {
    // A threshold outside the slider's range (from an edited setup file or settings store) is
    // shown, and kept on OK, as the nearest end.
    const int percent =
        std::clamp(static_cast<int>(settings.m_min_percent), kLowestPercent, kHighestPercent);
    // A threshold of 70 goes to position 130 - 70 = 60, and ShowValue turns 60 back into 70%.
    slider_->setValue(kPositionSum - percent);
    // setValue sends valueChanged only when the position changes, so the label is refreshed
    // explicitly for the case where it stays the same.
    ShowValue();
    replaceNs_->setChecked(settings.m_replace_ns != 0);
    replaceEdited_->setChecked(settings.m_replace_edited != 0);
}

void CCallSecondaryPeaksDlg::ShowValue() {
    value_->setText(platform::qt::FromAnsi(PercentText(kPositionSum - slider_->value())));
}

CallPeaksSettings CCallSecondaryPeaksDlg::Shown() const {
    CallPeaksSettings shown;
    // The same mirror as in Show: position 30 gives 100 and position 100 gives 30, so the result
    // cannot leave the slider's range.
    shown.m_min_percent = kPositionSum - slider_->value();
    // Both flags come back as 0 or 1; a record that held another non-zero value gets 1 on OK.
    shown.m_replace_ns = replaceNs_->isChecked() ? 1 : 0;
    shown.m_replace_edited = replaceEdited_->isChecked() ? 1 : 0;
    return shown;
}

void CCallSecondaryPeaksDlg::accept() {
    // The record is written before the base class ends the run, so the caller finds it filled when
    // DoModal returns. The pointer must still be valid here.
    if (settings_ != nullptr) {
        *settings_ = Shown();
    }
    CTWDialog::accept();
}

bool CCallSecondaryPeaksDlg::LoadFromFile(const std::string& path) {
    // Read into a local record, so a file that fails partway leaves the controls as they were.
    CallPeaksSettings loaded;
    try {
        platform::RefuseNonRegularFile(path);
        platform::FileReader file(path);
        ReadCallPeaksSettingsFile(file, loaded);
    } catch (const platform::CFileException&) {
        return false;  // a file that cannot be opened is passed over without a word
    } catch (const std::exception& e) {
        MessageBox("The file \"" + platform::TextOfFileName(path) +
                       "\" is not a secondary peaks setup file:\n" + e.what(),
                   std::nullopt, {});
        return false;
    }
    Show(loaded);
    return true;
}

bool CCallSecondaryPeaksDlg::SaveToFile(const std::string& path) {
    // Taken from the controls, not from the record, so changes not yet confirmed with OK are saved
    // too.
    CallPeaksSettings shown = Shown();
    try {
        platform::SafeFileWriter file(path);
        WriteCallPeaksSettingsFile(file, shown);
        // Comes last and inside the try: an exception from the commit is reported like a failed
        // write, and true is returned only after it.
        file.Commit();
        return true;
    } catch (const std::exception& e) {
        MessageBox(
            "The file \"" + platform::TextOfFileName(path) + "\" cannot be written:\n" + e.what(),
            std::nullopt, {});
        return false;
    }
}

namespace {

// The file dialog of a setup file, for Load (open) or Save.
FileDialogRequest PeakSettingsFileRequest(FileDialogRequest::Mode mode) {
    FileDialogRequest request;
    request.mode = mode;
    request.filter = CCallSecondaryPeaksDlg::kFilter;
    request.entries = SplitFileDialogFilter(CCallSecondaryPeaksDlg::kFilter);
    request.defaultSuffixes = {"cps", ""};
    return request;
}

}  // namespace

void CCallSecondaryPeaksDlg::OnLoad() {
    FileDialogRequest request = PeakSettingsFileRequest(FileDialogRequest::open);
    request.initialPath = kDefaultFileName;
    request.fileMustExist = true;
    // No choice, as when the user cancels, leaves the controls alone.
    if (auto choice = files_.Run(request)) {
        LoadFromFile(choice->path);
    }
}

void CCallSecondaryPeaksDlg::OnSave() {
    if (auto choice = files_.Run(PeakSettingsFileRequest(FileDialogRequest::save))) {
        SaveToFile(choice->path);
    }
}

}  // namespace fragwin
