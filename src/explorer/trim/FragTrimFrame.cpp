/*
 * Builds the trimming window and carries trims from the selection to the project. Open locks the
 * windows of the selected reads, adds a strip for each read it could lock and still find, and
 * leaves the shown window to Qt to delete after closing. Calculate runs trimmers on copies of the
 * reads and hands the counts to the strips; TrimAndExit passes the strips' counts and checks to
 * ApplyTrims through HubApplyShell. Strips hold keys, not fragments, so ShowRead and Calculate
 * look the read up again. The locks last until closeEvent or the destructor releases them.
 */
#include "explorer/trim/FragTrimFrame.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/api/AppShell.h"
#include "app/api/CommandIds.h"
#include "app/api/TWDialog.h"
#include "explorer/tools/ToolWindowBars.h"
#include "explorer/tools/ToolWindows.h"
#include "explorer/trim/FragTrimCommands.h"
#include "explorer/trim/FragTrimMenus.h"
#include "explorer/trim/FragTrimStrip.h"
#include "explorer/trim/TrimProgressDlg.h"
#include "explorer/trim/TrimSettingsEditor.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/CommandMenus.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/host/SequencingHost.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/trim/FragEndTimSettings.h"
#include "sequencing/trim/FragEndTrimmer.h"
#include "sequencing/trim/FragVecTimSettings.h"
#include "sequencing/trim/FragVecTrimmer.h"

using app::TwMessageBox;

using uikit::FileDialogService;

using explorer::LockedWindowKind;

namespace explorer {

namespace {

// The window covers the owner less a sixth of its width at each side and a tenth of its height
// at the top and the bottom.
constexpr int kSideShare = 6;
constexpr int kEndShare = 10;
// The bottom bar's buttons keep this far from the right edge and from each other.
constexpr int kButtonMargin = 15;

// Calculate shows one of these two when a run leaves nothing to apply.
constexpr char kNoTrims[] = "No trims were found!";
constexpr char kCancelled[] = "The trimming was cancelled: no trims were kept.";

// The main frame as applying trims reaches it.
class HubApplyShell final : public TrimApplyShell {
public:
    HubApplyShell(app::Application& application, app::MainFrameHub& hub)
        : m_app(application), m_hub(hub) {}

    bool ConfirmTrimAssembled(const std::string& question) override {
        return TwMessageBox(m_app.Frames(), question,
                            {platform::MessageButtons::YesNo,
                             platform::MessageIcon::Exclamation}) == platform::MessageAnswer::Yes;
    }
    bool ConfirmDismissal(const std::vector<std::int32_t>& contigIds) override {
        // Only the dismissed contigs are filled in; the rest of the reach keeps its defaults.
        WindowReach reach;
        reach.dismissed = contigIds;
        return m_hub.ConfirmWindowReach(reach);
    }
    void DismissAssemblies(const CObjInfo& fragment) override {
        m_hub.OnAppNotify(app::AppNotify::dismissAssembliesOfFragment, fragment);
    }
    void FragmentChanged(std::int32_t key) override { NotifyFragmentWritten(m_hub, key); }
    void ProjectTrimmed() override { NotifyProjectWritten(m_app, m_hub); }

private:
    app::Application& m_app;
    app::MainFrameHub& m_hub;
};

// The read's position as it came from the sequencer.
std::int32_t OriginalPosition(const CKySeqFrag& fragment, std::int32_t position) {
    // A position outside the map comes back unchanged, so a read with an empty map keeps its own
    // numbering, and an end position equal to the map's size never reads past the vector.
    const std::vector<std::int32_t>& map = fragment.GetBaseMap();
    if (position >= 0 && static_cast<std::size_t>(position) < map.size()) {
        return map[static_cast<std::size_t>(position)];
    }
    return position;
}

}  // namespace

FragTrimFrame* FragTrimFrame::Open(app::Application& application, app::MainFrameHub& hub,
                                   FileDialogService& files, const std::vector<CObjInfo>& selection,
                                   TrimMode mode, QWidget* owner, TrimCalculation::Worker worker) {
    CKySeqProject* project = application.GetProject();
    if (project == nullptr) {
        return nullptr;
    }
    // Keys only: a lock's question may save a window, which may change the project's reads.
    std::vector<std::int32_t> keys;
    for (const CKySeqFrag* read : FragmentsToTrim(*project, selection)) {
        keys.push_back(read->m_key);
    }
    if (keys.empty()) {
        return nullptr;
    }
    // The constructor is private, so make_unique cannot call it. Until release() below, the
    // pointer owns the frame, and each early return destroys it and frees the locks it took.
    std::unique_ptr<FragTrimFrame> frame(
        new FragTrimFrame(application, hub, files, mode, owner, worker));
    for (const std::int32_t key : keys) {
        Locked locked{key, {}};
        // A refused read is left out and the others still get their strips; Lock has already
        // undone its own part.
        if (!frame->Lock(key, locked)) {
            continue;
        }
        // Recorded before the read is looked up, so that the lock is released with the others even
        // if the read has gone from the project.
        frame->m_locked.push_back(locked);
        // The project is fetched anew for each key, because the question a lock may ask can change
        // it; a pointer from before the loop could be stale.
        const CKySeqFrag* read = application.GetProject() != nullptr
                                     ? application.GetProject()->FindFragmentByKey(key)
                                     : nullptr;
        if (read == nullptr) {
            continue;
        }
        auto* strip = new FragTrimStrip(key, read->m_name, read->m_sequence, frame.get());
        // The raw pointers are good for as long as the handler can run: the strip is a descendant
        // of the frame and dies with it.
        strip->SetOnDoubleClick([frame = frame.get(), strip] { frame->ShowRead(*strip); });
        // The column's last item is the stretch from BuildBars. Inserting just before it keeps the
        // strips in selection order and packed at the top.
        frame->m_stripColumn->insertWidget(frame->m_stripColumn->count() - 1, strip);
        frame->m_strips.push_back(strip);
    }
    if (frame->m_strips.empty()) {
        return nullptr;
    }
    // Large enough to show its reads (as many as the screen holds), not only a few.
    frame->m_owner.Cover(*frame, kSideShare, kEndShare, frame->ContentSize());
    frame->show();
    // From here the window owns itself: WA_DeleteOnClose deletes it once it is closed.
    return frame.release();
}

// Takes the window's own size hint and swaps the scroll area's part for the full size of the
// strips. With a window hint of 600x400, a view hint of 500x300, strips of 480x900, a frame of 2
// in all and a scroll bar 15 wide, the bars take 100x100, and the answer is max(600, 100 + 480 + 2
// + 15) = 600 by 100 + 900 + 2 = 1002.
QSize FragTrimFrame::ContentSize() const {
    const auto* scroll = findChild<QScrollArea*>(QStringLiteral("FragTrimView"));
    if (scroll == nullptr || scroll->widget() == nullptr) {
        return sizeHint();
    }
    const QSize strips = scroll->widget()->sizeHint();
    const QSize view = scroll->sizeHint();
    const int frame = 2 * scroll->frameWidth();
    const QSize around = sizeHint() - view;  // the bars and margins
    return {std::max(sizeHint().width(), around.width() + strips.width() + frame +
                                             scroll->verticalScrollBar()->sizeHint().width()),
            around.height() + strips.height() + frame};
}

bool OpenFragTrimWindow(app::Application& application, app::MainFrameHub& hub,
                        FileDialogService& files, const std::vector<CObjInfo>& selection,
                        TrimMode mode, QWidget* owner) {
    return FragTrimFrame::Open(application, hub, files, selection, mode, owner) != nullptr;
}

FragTrimFrame::FragTrimFrame(app::Application& application, app::MainFrameHub& hub,
                             FileDialogService& files, TrimMode mode, QWidget* owner,
                             TrimCalculation::Worker worker)
    : QWidget(nullptr, Qt::Window),
      m_app(application),
      m_hub(hub),
      m_files(files),
      m_mode(mode),
      m_owner(owner),
      m_locks(hub),
      m_worker(worker) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FragTrimFrame"));
    setWindowTitle(QString::fromLatin1(TrimWindowTitle(mode)));
    // The mode never changes after this, and it decides the settings' concrete type. Calculate
    // relies on that pairing when it casts m_settings to the vector type.
    if (mode == TrimMode::ends) {
        auto settings = std::make_unique<CFragEndTimSettings>();
        settings->Load(application.Host());
        m_settings = std::move(settings);
    } else {
        auto settings = std::make_unique<CFragVecTimSettings>();
        settings->Load(application.Host());
        m_settings = std::move(settings);
    }
    m_actions = new platform::qt::CommandActions(
        platform::qt::CommandRouter(
            [this] { return std::vector<const platform::qt::CommandTarget*>{&m_target}; }),
        this);
    RegisterFragTrimCommands(m_target, *this);
    // Has to come last: the buttons and keys are made from m_actions, and their first update needs
    // the commands already registered.
    BuildBars();
}

FragTrimFrame::~FragTrimFrame() {
    // Covers a frame that Open drops before showing it. After a normal close the lists are already
    // empty and this does nothing.
    ReleaseLocks();
}

// Both lists are emptied as they are released, so closeEvent and the destructor can each call this
// without releasing a lock twice. A read shown by several double clicks stands in m_shownReads
// once per lock taken and is released as many times.
void FragTrimFrame::ReleaseLocks() {
    for (const Locked& locked : m_locked) {
        Release(locked);
    }
    m_locked.clear();
    for (const std::int32_t key : m_shownReads) {
        m_locks.Release(LockedWindowKind::fragment, key);
    }
    m_shownReads.clear();
}

void FragTrimFrame::BuildBars() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(kButtonMargin / 2, kButtonMargin / 3, kButtonMargin / 2, 0);
    for (const platform::qt::MenuItemSpec& spec : FragTrimTopBar(m_mode)) {
        top->addWidget(
            MakeCommandButton(spec, *m_actions, this, spec.id == app::cmd::kTrimDisplaySequence));
    }
    top->addStretch(1);
    column->addLayout(top);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("FragTrimView"));
    // The strips' widget follows the width of the view, so the strips never need to scroll
    // sideways and the horizontal bar can stay off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* strips = new QWidget(scroll);
    m_stripColumn = new QVBoxLayout(strips);
    m_stripColumn->setContentsMargins(0, 0, 0, 0);
    m_stripColumn->setSpacing(0);
    // Takes up the spare height below the strips. It must remain the last item, since Open inserts
    // each strip before it.
    m_stripColumn->addStretch(1);
    scroll->setWidget(strips);
    column->addWidget(scroll, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(kButtonMargin, 0, kButtonMargin, kButtonMargin / 3);
    m_label = new QLabel(QStringLiteral("Selected %1 will be trimmed as shown")
                             .arg(QString::fromLatin1(TrimNoun(m_mode))),
                         this);
    m_label->setObjectName(QStringLiteral("1154"));
    bottom->addWidget(m_label);
    bottom->addStretch(1);
    for (const platform::qt::MenuItemSpec& spec : FragTrimBottomBar()) {
        bottom->addWidget(MakeCommandButton(spec, *m_actions, this));
    }
    column->addLayout(bottom);
    // Esc and Return have no button of their own in the bars, so their commands are added to the
    // window here.
    platform::qt::CommandMenuBuilder(*m_actions).AddCommands(FragTrimKeys());
    m_actions->UpdateAll();
}

// All or nothing. `locked` must come in with its key set and no contigs; each contig locked is
// noted at once, so a refusal can be undone exactly. If a read shows in contigs 4, 7 and 9 and 9
// is refused, 4, 7 and the read's own lock are released and the caller drops the read.
bool FragTrimFrame::Lock(std::int32_t key, Locked& locked) {
    if (!m_locks.Lock(LockedWindowKind::fragment, key)) {
        return false;
    }
    // The contig windows that show the read are locked like its own window.
    for (const std::int32_t contig : ContigsShowingFragment(*m_app.GetProject(), key)) {
        if (!m_locks.Lock(LockedWindowKind::contig, contig)) {
            Release(locked);
            return false;
        }
        locked.contigs.push_back(contig);
    }
    return true;
}

void FragTrimFrame::Release(const Locked& locked) {
    for (const std::int32_t contig : locked.contigs) {
        m_locks.Release(LockedWindowKind::contig, contig);
    }
    m_locks.Release(LockedWindowKind::fragment, locked.key);
}

void FragTrimFrame::ShowRead(FragTrimStrip& strip) {
    CKySeqProject* project = m_app.GetProject();
    const CKySeqFrag* fragment = project ? project->FindFragmentByKey(strip.Key()) : nullptr;
    if (fragment == nullptr) {
        return;
    }
    // The counts belong to the sequence the strip was made with, so they are fitted to the length
    // the read has now. The range covers what the trims would keep, whether or not the boxes are
    // checked: for 500 bases with 20 and 30 trimmed and an empty base map it runs from 20 to 469.
    const TrimCounts counts = ClampTrims(strip.Counts(), fragment->m_length);
    const app::FragmentRangeRequest request{
        0, OriginalPosition(*fragment, counts.left),
        OriginalPosition(*fragment, fragment->m_length - counts.right) - 1, strip.Key()};
    m_hub.OnAppNotify(app::AppNotify::showFragmentRange, request);
    // The window shown for the read is read-only again while this window is open; the lock
    // ends with the others.
    if (m_locks.Lock(LockedWindowKind::fragment, strip.Key())) {
        m_shownReads.push_back(strip.Key());
    }
}

void FragTrimFrame::Calculate() {
    CKySeqProject* project = m_app.GetProject();
    if (project == nullptr) {
        return;
    }
    // The vector trimmers read one copy of the settings, which outlives the calculation.
    std::unique_ptr<CFragVecTimSettings> vectorSettings;
    // Made before the progress dialog and destroyed after it, so the trimmers' plain pointer stays
    // good for the whole run.
    if (m_mode == TrimMode::vector) {
        vectorSettings =
            std::make_unique<CFragVecTimSettings>(static_cast<CFragVecTimSettings&>(*m_settings));
    }
    std::vector<TrimTask> tasks;
    for (FragTrimStrip* strip : m_strips) {
        strip->HideBoxes();
        // A read that has gone from the project still gets a task, without copy or trimmer, so
        // that the task at index i belongs to strip i when the counts come back.
        TrimTask task;
        if (const CKySeqFrag* fragment = project->FindFragmentByKey(strip->Key())) {
            // The trimmers work on a copy; the project's fragment stays as it is until
            // TrimAndExit.
            task.copy = std::make_unique<CKySeqFrag>(*fragment);
            if (m_mode == TrimMode::ends) {
                task.trimmer = std::make_unique<CFragEndTrimmer>();
                task.trimmer->SetSettings(m_settings.get());
            } else {
                task.trimmer = std::make_unique<CFragVecTrimmer>();
                task.trimmer->SetSettings(vectorSettings.get());
            }
        }
        tasks.push_back(std::move(task));
    }
    TrimOutcome outcome;
    {
        // The scope ends the dialog, and with it the tasks it was given, before the strips change.
        // The outcome is copied out first.
        CTrimProgress progress(m_app.Frames(), std::move(tasks), this, m_worker);
        progress.DoModal();
        outcome = progress.Outcome();
    }
    // Assigned on every run, so a cancelled or fruitless one also clears the result of an earlier
    // success.
    m_calculated = outcome.result == TrimRunResult::found;
    for (std::size_t i = 0; i < m_strips.size(); ++i) {
        // A strip the outcome has no counts for gets default ones, so nothing from an earlier run
        // stays on it.
        m_strips[i]->SetCounts(i < outcome.counts.size() ? outcome.counts[i] : TrimCounts{});
    }
    // Comes before the message, so the buttons already match the new state while the message is
    // up.
    m_actions->UpdateAll();
    if (!m_calculated) {
        TwMessageBox(m_app.Frames(),
                     outcome.result == TrimRunResult::cancelled ? kCancelled : kNoTrims);
    }
}

void FragTrimFrame::EditSettings() {
    platform::Profile& profile = m_app.Host().GetProfile();
    // The dialog changes m_settings itself, which the next Calculate reads.
    TrimSettingsEditor editor(m_app.Frames(), m_files, profile, this);
    // Trims already found stay until the next calculation.
    m_settings->Edit(editor, profile);
}

void FragTrimFrame::CheckAll(bool checked) {
    for (FragTrimStrip* strip : m_strips) {
        strip->SetChecks(checked);
    }
}

void FragTrimFrame::SetDisplayMode(int mode) {
    m_displayMode = mode;
    for (FragTrimStrip* strip : m_strips) {
        strip->SetDisplayMode(mode);
    }
    // Display Sequence shows the mode as its checked state, so the commands are refreshed along
    // with the strips.
    m_actions->UpdateAll();
}

void FragTrimFrame::TrimAndExit() {
    if (CKySeqProject* project = m_app.GetProject()) {
        std::vector<StripTrims> strips;
        for (const FragTrimStrip* strip : m_strips) {
            // Each strip is passed on, also one with nothing to cut; Cut5 and Cut3 say which ends
            // count.
            strips.push_back({strip->Key(), strip->Counts(), strip->Cut5(), strip->Cut3()});
        }
        HubApplyShell shell(m_app, m_hub);
        ApplyTrims(*project, strips, shell);
    }
    // Closes even when there is no project. The locks are still held while the trims are written,
    // since only closeEvent releases them.
    close();
}

void FragTrimFrame::CloseWindow() {
    close();
}

void FragTrimFrame::closeEvent(QCloseEvent* event) {
    event->accept();
    // The windows it locked are free again as it closes, however it closes, not only when the
    // closed window is deleted later.
    ReleaseLocks();
    // The window is off the screen before its owner is given back.
    hide();
    m_owner.Release();
}

}  // namespace explorer
