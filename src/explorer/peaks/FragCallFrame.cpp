/*
 * Builds and runs the window that previews secondary-peak calls for a list of fragments and
 * applies them on OK. Open locks the fragments, fills the list, sizes the window and shows it, in
 * that order. The session holds the settings, the check marks and the current fragment; the
 * widgets pass user input to it, and its onPreviewChanged callback brings the result back to the
 * preview pane. A list row and a session item share the same index, so the two must be filled from
 * the same list in the same order. Commands from buttons, keys and the popup go through one router
 * to m_target, whose handlers act on m_view.
 */
#include "explorer/peaks/FragCallFrame.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/api/AppShell.h"
#include "app/api/CommandIds.h"
#include "app/api/CommandImages.h"
#include "explorer/ObjectIcons.h"
#include "explorer/peaks/FragCallCommands.h"
#include "explorer/peaks/FragCallMenus.h"
#include "explorer/peaks/FragCallPreview.h"
#include "explorer/peaks/model/PreviewPositions.h"
#include "explorer/tools/ToolWindowBars.h"
#include "explorer/tools/ToolWindows.h"
#include "platform/NumberText.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/CommandMenus.h"
#include "records/fragwin/CallPeaksSettings.h"
#include "sequencing/project/KySeqProject.h"

using uikit::FileDialogService;

using explorer::InlinePeakCallRunner;
using explorer::PeakCallSession;
using explorer::PeakCountText;
using explorer::SliderEvent;
using explorer::ThreadPeakCallRunner;

namespace explorer {

namespace {

constexpr char kPeakWindowTitle[] = "Call secondary peaks";
// The window covers the owner less a tenth of its width at each side and a twelfth of its
// height at the top and the bottom.
constexpr int kPeakSideShare = 10;
constexpr int kPeakEndShare = 12;
// The threshold slider's range and ticks, in percent.
constexpr int kMinThreshold = 30;
constexpr int kMaxThreshold = 100;
constexpr int kThresholdTick = 5;
// The list takes this share of the width.
constexpr double kListShare = 4.0;
// The window is sized for a count this wide in its status text.
constexpr std::int32_t kWidestPeakCount = 999;
// The bottom bar's buttons keep this far from the right edge.
constexpr int kPeakButtonMargin = 20;

constexpr char kSliderTip[] =
    "Drag slider to the left if your sequence has more ambiguity and of lower quality.\n"
    "Drag slider to the right if your sequence has less ambiguity and of higher quality. ";

QString ThresholdText(std::int32_t percent) {
    return QStringLiteral("Threshold for secondary base calling:  %1%")
        .arg(platform::qt::FromAnsi(
            platform::FormatNumber(percent, {platform::NumberStyle::fixed, 0})));
}

}  // namespace

// Without an open project it returns before a window is made or a fragment locked. Otherwise it
// returns a window even when no fragment could be listed. The caller does not own the pointer, as
// the window deletes itself on closing.
FragCallFrame* FragCallFrame::Open(app::Application& application, app::MainFrameHub& hub,
                                   FileDialogService& files, const std::vector<CObjInfo>& selection,
                                   QWidget* owner, Worker worker) {
    CKySeqProject* project = application.GetProject();
    if (project == nullptr) {
        return nullptr;
    }
    auto* frame = new FragCallFrame(application, hub, files, *project, owner, worker);
    frame->FillList(frame->m_locks.LockFragments(selection, *project));
    // ContentSize measures the names in the list, so the list has to be filled before this.
    frame->m_owner.Cover(*frame, kPeakSideShare, kPeakEndShare, frame->ContentSize());
    frame->show();
    // The splitter gets its real width from the layout once the window is shown; sized earlier,
    // the panes would be split by a provisional width.
    frame->SizePanes();
    return frame;
}

// False means that no project is open; a window with an empty list still counts as opened.
bool OpenFragCallWindow(app::Application& application, app::MainFrameHub& hub,
                        FileDialogService& files, const std::vector<CObjInfo>& selection,
                        QWidget* owner) {
    return FragCallFrame::Open(application, hub, files, selection, owner) != nullptr;
}

FragCallFrame::FragCallFrame(app::Application& application, app::MainFrameHub& hub,
                             FileDialogService& files, CKySeqProject& project, QWidget* owner,
                             Worker worker)
    : QWidget(nullptr, Qt::Window),
      m_app(application),
      m_hub(hub),
      m_files(files),
      m_owner(owner),
      m_windowLocks(hub),
      m_locks(m_windowLocks) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FragCallFrame"));
    setWindowTitle(QString::fromLatin1(kPeakWindowTitle));
    if (worker == Worker::thread) {
        // A result posted to a window that is gone is dropped with the window's events.
        m_runner = std::make_unique<ThreadPeakCallRunner>([this](std::function<void()> task) {
            // The queued call runs the task in the event loop of the window's own thread, so the
            // worker thread does not touch the widgets.
            QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
        });
    } else {
        m_runner = std::make_unique<InlinePeakCallRunner>();
    }
    // The session takes the runner by reference, so the runner has to exist first.
    m_session = std::make_unique<PeakCallSession>(project, application.CallPeaks(), *m_runner);
    // The callback uses m_preview, which BuildBars creates further down. That works because the
    // session gets its fragments only in FillList, after the constructor.
    m_session->onPreviewChanged = [this] { ShowPreview(); };
    const platform::qt::CommandRouter router(
        [this] { return std::vector<const platform::qt::CommandTarget*>{&m_target}; });
    m_actions = new platform::qt::CommandActions(router, this);
    m_menuManager.Install(this);
    m_menuManager.AddImages(app::SharedCommandImages());
    // Handlers are registered before the buttons and menus are built, so that the UpdateAll at the
    // end of BuildBars finds them. They read the session, which is why it is made above.
    RegisterFragCallCommands(m_target, m_view);
    RegisterFragCallPreviewCommands(m_target, m_view);
    // The keys first: Cancel's button takes the action that carries Esc.
    platform::qt::CommandMenuBuilder(*m_actions).AddCommands(FragCallKeys());
    BuildBars();
    // The popup's commands are the frame's (Copy's key works without it shown).
    m_previewMenu =
        platform::qt::CommandMenuBuilder(*m_actions).BuildMenu(FragCallPreviewMenu(), this);
    m_preview->onContextMenu = [this](QPoint at) { PreviewMenu()->exec(at); };
    // The preview shares the router of the actions, so commands it sends also end at m_target.
    m_preview->SetCommandRouter(router);
}

FragCallFrame::~FragCallFrame() = default;

// Stacks the top bar, the panes and the bottom bar. Only the splitter has a stretch factor, so
// extra height goes to the panes. BuildPanes must run before m_splitter is added, because it
// creates it.
void FragCallFrame::BuildBars() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(BuildTopBar());
    BuildPanes();
    column->addWidget(m_splitter, 1);
    column->addWidget(BuildBottomBar());
    // Comes last because update handlers for the preview's commands dereference m_preview, which
    // is null until BuildPanes has run.
    m_actions->UpdateAll();
}

QWidget* FragCallFrame::BuildTopBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("212"));
    auto* row = new QHBoxLayout(bar);
    auto* options = new QVBoxLayout;
    options->addWidget(new QLabel(QStringLiteral("Replacement options (all fragments):"), bar));
    for (const platform::qt::MenuItemSpec& spec : FragCallOptions()) {
        options->addWidget(MakeCommandButton(spec, *m_actions, bar, true));
    }
    row->addLayout(options);

    auto* threshold = new QVBoxLayout;
    const std::int32_t percent = m_session->Settings().m_min_percent;
    m_threshold = new QLabel(ThresholdText(percent), bar);
    m_threshold->setObjectName(QStringLiteral("1158"));
    threshold->addWidget(m_threshold);
    m_slider = new QSlider(Qt::Horizontal, bar);
    m_slider->setObjectName(QStringLiteral("1135"));
    // The range goes in before the value: a slider starts with a maximum of 99 and would cut a
    // threshold of 100 down to 99.
    m_slider->setRange(kMinThreshold, kMaxThreshold);
    m_slider->setTickInterval(kThresholdTick);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setPageStep(kThresholdTick);
    // Set before the signals are connected, so showing the stored threshold is not taken for a
    // change by the user.
    m_slider->setValue(percent);
    m_slider->setToolTip(QString::fromLatin1(kSliderTip));
    // Dragging changes nothing; letting the thumb go (or a step by key or click) counts.
    connect(m_slider, &QSlider::sliderReleased, this, [this] { OnSlider(SliderEvent::released); });
    // A drag from 50 to 62 reports its values as moving, and sliderReleased above then reports the
    // final one. A page step from 50 to 55 has no thumb held down, so it counts as released at
    // once.
    connect(m_slider, &QSlider::valueChanged, this, [this] {
        OnSlider(m_slider->isSliderDown() ? SliderEvent::moving : SliderEvent::released);
    });
    threshold->addWidget(m_slider);
    row->addLayout(threshold, 1);

    auto* buttons = new QVBoxLayout;
    for (const platform::qt::MenuItemSpec& spec : FragCallListButtons()) {
        buttons->addWidget(MakeCommandButton(spec, *m_actions, bar));
    }
    row->addLayout(buttons);
    return bar;
}

QWidget* FragCallFrame::BuildBottomBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("211"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(kPeakButtonMargin, kPeakButtonMargin / 4, kPeakButtonMargin,
                            kPeakButtonMargin / 4);
    auto* label = new QLabel(QStringLiteral("Selected fragments will\nbe updated as shown"), bar);
    label->setObjectName(QStringLiteral("1155"));
    row->addWidget(label);
    row->addStretch(1);
    for (const platform::qt::MenuItemSpec& spec : FragCallBottomBar()) {
        row->addWidget(MakeCommandButton(spec, *m_actions, bar));
    }
    return bar;
}

void FragCallFrame::BuildPanes() {
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_list = new QListWidget(m_splitter);
    m_list->setObjectName(QStringLiteral("50000"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A read's check box checks it for OK (a click on the box, Space); a click on its name only
    // previews it.
    connect(m_list, &QListWidget::itemChanged, this, &FragCallFrame::OnItemChanged);
    // Row -1 means no current row and is ignored. The comparison with Current keeps the session
    // from being given the fragment it already has.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != m_session->Current()) {
            m_session->SetCurrent(row);
        }
    });
    m_preview = new FragCallPreview(m_files, m_splitter);
    // The list goes in first and so stands at the left; SizePanes passes its widths in the same
    // order.
    m_splitter->addWidget(m_list);
    m_splitter->addWidget(m_preview);
}

// The list never gets more than half. At a width of 1000 the quarter is 250: names needing 300
// give 300 and 700, names needing 700 give 500 and 500.
void FragCallFrame::SizePanes() {
    // The list takes its share of the width, or the width its names need, whichever is more.
    const int width = m_splitter->width();
    const int list = std::min(
        std::max(static_cast<int>(std::lround(width / kListShare)), ListWidth()), width / 2);
    m_splitter->setSizes({list, width - list});
}

// The scroll bar's width is counted whether or not the bar is showing, so names still fit when it
// appears.
int FragCallFrame::ListWidth() const {
    return static_cast<const QAbstractItemView*>(m_list)->sizeHintForColumn(0) +
           2 * m_list->frameWidth() + m_list->verticalScrollBar()->sizeHint().width();
}

// Computes a width at which the names and a preview row with its status text fit, and keeps the
// hinted height. What surrounds the panes is the window's hint less the splitter's: with hints of
// 640 and 500 and panes of 700, the width is max(640, 140 + 700) = 840.
QSize FragCallFrame::ContentSize() const {
    QString longest;
    for (int row = 0; row < m_list->count(); ++row) {
        const QString name = m_list->item(row)->text();
        // Compares the number of characters, not drawn widths; on a tie the earlier name stays.
        longest = name.size() > longest.size() ? name : longest;
    }
    const QString peakText =
        platform::qt::FromAnsi(PeakCountText(platform::qt::ToAnsi(longest), kWidestPeakCount));
    const int panes = ListWidth() + m_splitter->handleWidth() + m_preview->WholeWidth(peakText);
    const int around = sizeHint().width() - m_splitter->sizeHint().width();
    return {std::max(sizeHint().width(), around + panes), sizeHint().height()};
}

// Each item is appended in the order of the given list, and the session receives that same list,
// which keeps row and item index equal.
void FragCallFrame::FillList(const std::vector<CObjInfo>& listed) {
    for (const CObjInfo& descriptor : listed) {
        auto* item = new QListWidgetItem(ObjectTypeIcon(descriptor.m_type),
                                         platform::qt::FromAnsi(descriptor.m_name), m_list);
        // Editing and dragging are left out of the flags, so a name cannot be changed in place.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }
    m_session->SetItems(listed);
    // Reads the marks from the session, so it has to follow SetItems.
    ShowCheckMarks();
    if (m_list->count() > 0) {
        // Making the first row current goes through the currentRowChanged handler, which tells the
        // session unless it is already there.
        m_list->setCurrentRow(0);
        m_list->setFocus();
    }
}

// The session decides whether the event counts. The label is rewritten only when it reports a
// change, and then from the session's settings rather than the slider, so it stays as it was
// during a drag that the session ignores.
void FragCallFrame::OnSlider(SliderEvent event) {
    if (m_session->OnThreshold(event, m_slider->value())) {
        m_threshold->setText(ThresholdText(m_session->Settings().m_min_percent));
    }
}

// Setting a mark from code emits the same signal as a click; the flag keeps ShowCheckMarks from
// feeding the marks back into the session.
void FragCallFrame::OnItemChanged(QListWidgetItem* item) {
    if (m_showingChecks) {
        return;
    }
    m_session->SetChecked(m_list->row(item), item->checkState() == Qt::Checked);
}

// Copies the session's marks to the rows. The signals are delivered during setCheckState itself,
// so the flag needs to be up just for the loop.
void FragCallFrame::ShowCheckMarks() {
    m_showingChecks = true;
    for (int row = 0; row < m_list->count(); ++row) {
        m_list->item(row)->setCheckState(m_session->IsChecked(row) ? Qt::Checked : Qt::Unchecked);
    }
    m_showingChecks = false;
}

// With no working fragment the pane keeps what it showed, but the status texts are still
// refreshed.
void FragCallFrame::ShowPreview() {
    if (const CKySeqFrag* working = m_session->Working(); working != nullptr) {
        m_preview->Show(*working);
    }
    UpdateStatus();
}

void FragCallFrame::UpdateStatus() {
    m_preview->UpdateStatus();
}

void FragCallFrame::UpdateCommands() {
    m_actions->UpdateAll();
}

// Refreshes the states just before use, so Copy names the selection as it is now.
QMenu* FragCallFrame::PreviewMenu() {
    m_actions->UpdateMenu(*m_previewMenu);
    return m_previewMenu;
}

// Closing by command or by the window's own controls ends here. While the calls are being applied
// it is refused; FragCallFrameView clears its flag before it closes the window, so its own request
// passes.
void FragCallFrame::closeEvent(QCloseEvent* event) {
    if (m_view.IsApplying()) {
        event->ignore();  // the fragments are being written
        return;
    }
    event->accept();
    // The run ends with its window: the windows it locked are free again at once, not when
    // the closed window is deleted later, by which time the main frame may be gone.
    m_locks.ReleaseAll();
    hide();
    m_owner.Release();
}

// ActivationChange arrives on losing activation too, hence the isActiveWindow test. The event type
// is tested before m_session is used, because setWindowTitle in the constructor already sends a
// change event while the session is null. The range test covers an empty list.
void FragCallFrame::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Coming back to the window checks the fragment under the caret again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        m_session->Current() >= 0 &&
        m_session->Current() < static_cast<std::int32_t>(m_session->Items().size())) {
        // A mark the user took off the current fragment comes back here; the list is then redrawn
        // from the session.
        m_session->SetChecked(m_session->Current(), true);
        ShowCheckMarks();
    }
}

}  // namespace explorer
