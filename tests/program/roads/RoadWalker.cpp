/*
 * Drives the sequence program as a user would, one step at a time, and answers the dialogs that
 * come up on the way. A step is either drawn by Choose from what the project and its windows offer
 * at that moment, or given by the caller; both go through Run, which notes the state, carries the
 * step out, lets the window system settle, logs it and checks the result. Dialogs reach Answer
 * while a step is still running, and NextReply either draws a reply and writes it into the step or
 * takes the next one the step brought. Start has to succeed before any step, since it sets the
 * explorer and the answering.
 */
#include "tests/program/roads/RoadWalker.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <filesystem>
#include <iostream>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "app/model/ProjectDocument.h"
#include "baserow/ObjectMakeReadOnlyDlg.h"
#include "baserow/model/EditGuards.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "graphs/framework/DataManagerWnd.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/program/roads/ExplorerActions.h"
#include "tests/program/roads/RoadVector.h"
#include "tests/program/roads/WindowActions.h"
#include "tests/support/ModalAnswer.h"

namespace roads {

namespace cmd = app::cmd;

namespace {

// Of the edit question, how many replies in kEditReplies are Yes; one is read-only, the rest No.
constexpr int kEditReplies = 10;
// Of the ten rolls, 0 to 7 give Yes, 8 gives No and 9 gives read-only.
constexpr int kEditYes = 8;

// The boxes' buttons, with their replies.
struct ButtonReply {
    // The order of kButtons matters. Answer builds the offered replies in this order and reaches
    // into the table by position, 0 for Yes and 2 for Cancel; a random reply is a position in the
    // offered text, so another order would also change the road of a seed.
    QMessageBox::StandardButton button;
    char reply;
};
constexpr ButtonReply kButtons[] = {{QMessageBox::Yes, 'Y'},
                                    {QMessageBox::No, 'N'},
                                    {QMessageBox::Cancel, 'C'},
                                    {QMessageBox::Ok, 'O'}};

// The twenty mutation reads assembled (Assembly 1), three of them again in Assembly 1's set
// (Assembly 1.1) and four from the main set (Assembly 2), saved once.
class BaseProject {
public:
    // Built at the first call and kept until the process ends, so the assembling is done once
    // however many walkers start from the file. Failures while building are reported in the test
    // that happens to call first.
    static const BaseProject& Get() {
        static const BaseProject base;
        return base;
    }
    const std::string& Path() const { return path_; }

private:
    // Runs a whole program of its own, with its own folders, and ends it before returning. path_
    // is set only once the assemblies are made, so it stays empty when the program does not start.
    BaseProject() {
        app_test::AppFolders folders;
        app::SequenceApp application(folders.Options(program_test::MutationReads()));
        explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(application);
        if (explorer == nullptr) {
            ADD_FAILURE() << "the program did not start";
            return;
        }
        // Turns positions in the project's fragment list into rows of the explorer's list, going
        // by key because the shown set need not hold the reads at the same places. The rows are
        // those of the set shown at the call, so the set has to be chosen first.
        const auto rowsOf = [&](const std::vector<int>& reads) {
            program_test::ShowList(*explorer);
            std::vector<int> rows;
            const auto& list = *application.GetProject()->GetFragmentList();
            for (const int read : reads) {
                rows.push_back(
                    program_test::RowOf(*explorer, list[static_cast<std::size_t>(read)]->m_key));
            }
            return rows;
        };
        explorer->ShowMainSet();
        program_test::ShowList(*explorer);
        explorer->List().SelectAll();
        EXPECT_TRUE(explorer->RunCommand(cmd::kAssemble));
        // The list shows Assembly 1's set.
        EXPECT_TRUE(program_test::RunOnRows(*explorer, rowsOf({2, 3, 4}), cmd::kAssemble));
        // The assembling before this left another set showing, so the main set is brought back
        // before rowsOf looks up its rows.
        explorer->ShowMainSet();
        EXPECT_TRUE(program_test::RunOnRows(*explorer, rowsOf({6, 7, 8, 9}), cmd::kAssemble));
        // The names are checked before saving because the roads start from these three assemblies;
        // a missing one is named in the failure, and the saving goes on all the same.
        for (const char* name : {"Assembly 1", "Assembly 1.1", "Assembly 2"}) {
            EXPECT_NE(application.GetProject()->FindAssemblyByName(name), nullptr) << name;
        }
        path_ = folder_.path() + "/roads.twp";
        EXPECT_TRUE(program_test::SaveProjectAs(*explorer, path_));
        program_test::EndWithoutSaving(application);
    }

    // Holds the saved project for as long as the single BaseProject lives, that is, for every
    // walker of the process.
    test_support::TempFolder folder_;
    std::string path_;
};

}  // namespace

const std::string& BaseProjectPath() {
    return BaseProject::Get().Path();
}

// Each walker works on its own copy of the base project, so what a road saves does not reach the
// next one. Without a seed the generator starts from 0. The vector and the tool are put into the
// folders before the application is made, and reopen_ is set before Options reads it.
Walker::Walker(std::optional<std::uint32_t> seed)
    : seed_(seed), random_(seed.value_or(0)), path_(folder_.path() + "/road.twp"), reopen_(path_) {
    std::filesystem::copy_file(BaseProjectPath(), path_);
    // A vector the vector trimmer finds in the reads, and a tool of the tools menu.
    program_test::WriteRoadVector(folders_);
    road_actions::PutEchoTool(folders_.mainDir());
    application_ = std::make_unique<app::SequenceApp>(Options());
}

// Reads reopen_ at the time of the call, so the options name whichever project file is to be
// opened at that start.
app::StartOptions Walker::Options() const {
    app::StartOptions options = folders_.Options({reopen_});
    options.listenForOtherStarts = true;
    return options;
}

// Steps name these files by position. Position 0 is the walker's own project, the only one the
// constructor creates; Choose takes positions 1 and 2 alone for a save under another name.
std::vector<std::string> Walker::Files() const {
    return {path_, folder_.path() + "/road-2.twp", folder_.path() + "/road-3.twp"};
}

std::vector<std::string> Walker::ReadFiles() {
    // The mutation reads, and a GenBank read with a functional map, whose first edit in a window
    // asks whether the map may become invalid.
    std::vector<std::string> reads = program_test::MutationReads();
    reads.push_back(std::string(QV_TESTDATA_DIR) + "/seqfiles/genbank/iro.gb");
    return reads;
}

// The remainder keeps any number within the list, so a step written out stays usable if the list
// changes its length: with 21 files, 23 gives the file at position 2.
std::string Walker::ReadFile(std::int32_t which) {
    const std::vector<std::string> reads = ReadFiles();
    return reads[static_cast<std::size_t>(which) % reads.size()];
}

// The answering goes first, because its handler calls back into this walker and must not be
// reached while the program is being ended and the members are going.
Walker::~Walker() {
    answer_.reset();
    program_test::EndWithoutSaving(*application_);
}

// Returns false when there is no explorer or no project, and the walker is then not ready for
// steps. The order matters: the answering begins only after the program is up, and the record, the
// file stamps and the generation are taken from the project as just opened, before any step can
// change it.
bool Walker::Start() {
    Log(seed_ ? "seed " + std::to_string(*seed_) : std::string("the steps given"));
    explorer_ = program_test::StartWithExplorerList(*application_, program_test::Windows::program,
                                                    road_actions::ExplorerWithDrags());
    if (explorer_ == nullptr || Project() == nullptr) {
        return false;
    }
    // The handler keeps a pointer to this walker, so the walker must stay at its address while
    // answer_ exists.
    answer_ =
        std::make_unique<test_support::ModalAnswer>([this](QWidget& modal) { Answer(modal); });
    // The file as the project opened from it holds it.
    record_.Written(path_, ShotOf(*Project()));
    for (const std::string& file : Files()) {
        fileStamps_[file] = StampOfFile(file);
    }
    generation_ = App().Session().GetGeneration();
    return true;
}

// Adds the other tally's counts entry by entry; an act or reply not met here before starts from
// zero, so the tallies of several roads can be summed in any order.
void Walker::Tally::Add(const Tally& other) {
    for (const auto& [act, count] : other.acts) {
        acts[act] += count;
    }
    for (const auto& [reply, count] : other.replies) {
        replies[reply] += count;
    }
}

// The step is chosen from the state left by the one before it. With given_ false, NextReply draws
// the replies and adds them to the step.
bool Walker::RandomStep(int number) {
    given_ = false;
    return Run(number, Choose());
}

// The replies come with the step, so a road logged from a random walk can be taken again from its
// written steps.
bool Walker::GivenStep(int number, const Step& step) {
    given_ = true;
    return Run(number, step);
}

// Returns false as soon as the running test has any failure, including one from before this step,
// so a caller can stop the road there.
bool Walker::Run(int number, Step step) {
    std::ostringstream heading;
    heading << "step " << number << ": " << ActName(step.act);
    Log(heading.str());
    // The names are taken before the step, because afterwards a window may be closed or its object
    // renamed.
    before_.clear();
    for (const WindowId& window : OpenWindows()) {
        before_.emplace_back(window, NameIn(window));
    }
    record_.BeginStep();
    pathBefore_ = App().GetProjectDoc() != nullptr ? App().GetProjectDoc()->GetPathName() : "";
    step_ = std::move(step);
    // A random step starts with no replies, as NextReply appends each one it draws. A given step
    // keeps its own, and they are read from the first on.
    if (!given_) {
        step_.replies.clear();
    }
    nextReply_ = 0;
    ++tally_.acts[step_.act];
    Carry(step_);
    // What the step left to the window system (a window it activates as it goes) comes before
    // the user's next move, and the windows whose close went through go.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Written after the step is carried out, since only then does step_ hold the replies drawn on
    // the way.
    std::ostringstream written;
    written << step_;
    Log("  as written out: " + written.str());
    std::string shown = "  windows:";
    for (const WindowId& window : OpenWindows()) {
        if (QWidget* frame = WindowOf(window)) {
            shown += " [" + frame->windowTitle().toStdString() + "]";
        }
    }
    Log(Project() != nullptr ? shown : "  no project");
    Check();
    // HasFailure covers fatal and non-fatal failures of the whole current test, not only those
    // Check has just added.
    return !::testing::Test::HasFailure();
}

void Walker::Log(const std::string& line) {
    // Each line goes both to the kept log and to the error stream, where endl flushes it at once.
    log_ << "  " << line << "\n";
    // Printed as it happens, so that a crash leaves the road that led to it.
    std::cerr << "[roads " << (seed_ ? std::to_string(*seed_) : std::string("given")) << "] "
              << line << std::endl;
}

// --- The answers ---------------------------------------------------------------------------------

char Walker::NextReply(const std::string& offered) {
    // The offered text must not be empty; Answer turns away boxes without a known button before it
    // comes here. A given reply that is not offered is still used up, so the replies after it keep
    // their places.
    if (given_) {
        if (nextReply_ < step_.replies.size()) {
            const char reply = step_.replies[nextReply_++];
            if (offered.find(reply) != std::string::npos) {
                return reply;
            }
            Log("    (the reply " + std::string(1, reply) + " is not offered)");
        } else {
            Log("    (no reply given)");
        }
        // Falls back to the most harmless reply on offer, trying Cancel, No, Ok and the edit
        // question's No in that order, and takes the first offered if none fits. For "YN" this
        // gives N, for "ynr" it gives n.
        for (const char fallback : std::string("CNOn")) {
            if (offered.find(fallback) != std::string::npos) {
                return fallback;
            }
        }
        return offered.front();
    }
    char reply = 0;
    // Only the edit question offers this text. Its Yes is favoured, as an even draw would lock or
    // refuse most edits and leave few windows with changes in them. Other boxes are drawn evenly.
    if (offered == "ynr") {
        const int roll = static_cast<int>(Pick(kEditReplies));
        reply = roll < kEditYes ? 'y' : roll == kEditYes ? 'n' : 'r';
    } else {
        reply = offered[Pick(offered.size())];
    }
    // Kept in the step so that its written form answers the same dialogs in the same order.
    step_.replies += reply;
    return reply;
}

// Called for each modal dialog while the code that opened it waits. Everything that needs the
// state at the time of the question, such as the front window, the project's shot and the record,
// is taken before a button is clicked, because the click lets the program go on.
void Walker::Answer(QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
        std::string offered;
        // The offered letters follow the order of the table: a box with Yes, No and Cancel gives
        // "YNC".
        for (const ButtonReply& button : kButtons) {
            if (box->button(button.button) != nullptr) {
                offered += button.reply;
            }
        }
        // A box with none of the four buttons has no letter to reply with, so it is closed without
        // being tallied or recorded.
        if (offered.empty()) {
            box->reject();
            return;
        }
        const std::string text = box->text().toStdString();
        const std::optional<WindowId> front = FrontWindow();
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        const bool mapWarning = text.rfind(baserow::kFeatureMapWarning, 0) == 0;
        if (probing_ && !mapWarning) {
            // A try of the window's typing: the box goes as a Cancel would take it. (The map's
            // warning comes once in a window, at its first edit, and is its user's to answer.)
            Log("    (while trying a window) \"" + text.substr(0, 120) + "\"");
            box->button(kButtons[offered.find('C') != std::string::npos ? 2 : 0].button)->click();
            return;
        }
        const char reply = NextReply(offered);
        ++tally_.replies[reply];
        // The same words open the question for a window and for the project. It counts as the
        // project's when WindowOfQuestion finds no window that the text names.
        if (reply == 'Y' && text.rfind("Save changes to ", 0) == 0 && !WindowOfQuestion(text) &&
            Project() != nullptr) {
            // The project's own Yes: what it writes is the project as it is now, unless a
            // window's Yes before it is still to be carried out.
            bool windowYes = false;
            // An earlier Yes to a window means its edits are still to reach the project, so a shot
            // taken now would lack them and no shot is taken.
            for (const Box& shown : record_.Boxes()) {
                windowYes = windowYes || (shown.reply == 'Y' && WindowOfQuestion(shown.text));
            }
            if (!windowYes) {
                pendingShot_ = ShotOf(*Project());
            }
        }
        Log("    \"" + text.substr(0, 120) + "\" -> " + std::string(1, reply));
        if (const auto asked = WindowOfQuestion(text)) {
            // The window that asks is in front while it asks.
            if (!front || front->kind != asked->first || NameIn(*front) != asked->second) {
                ADD_FAILURE() << "the question \"" << text << "\" came with "
                              << (front ? "the window of " + NameIn(*front) : "no window")
                              << " in front";
            }
        }
        if (mapWarning && front) {
            record_.AnsweredMapWarning(*front);
            if (reply == 'N') {
                // No to the map's warning makes the window read-only, as its user chose.
                record_.MadeReadOnly(*front);
            }
        }
        // Recorded before the click, so that a later box answered while the program goes on finds
        // this one already among the record's boxes.
        record_.Shown({text, reply, front});
        // While a box is up the explorer paints as the window system asks it, and the frames'
        // commands come up to date as their idle timer brings them while the user reads it:
        // neither reads anything the program has taken away.
        if (explorer_ != nullptr) {
            explorer_->grab();
        }
        program_test::UpdateShownCommands();
        // The letters in the table differ from one another, so just one button is clicked.
        for (const ButtonReply& button : kButtons) {
            if (button.reply == reply) {
                box->button(button.button)->click();
            }
        }
    } else if (auto* edit = dynamic_cast<baserow::CObjectMakeReadOnlyDlg*>(&modal)) {
        const std::optional<WindowId> front = FrontWindow();
        // While a window is only being tried, the question is counted and answered No without
        // calling NextReply. That way it takes no given reply, draws nothing from the generator
        // and leaves the step's written replies as they are.
        if (probing_) {
            ++probeQuestions_;
        }
        const char reply = probing_ ? 'n' : NextReply("ynr");
        if (!probing_) {
            ++tally_.replies[reply];
        }
        Log(std::string("    edit question -> ") + reply);
        // Read-only is chosen by ticking the box and then pressing No, so this reply uses two
        // clicks, and the tick has to come first.
        if (reply == 'r') {
            if (front) {
                record_.MadeReadOnly(*front);
            }
            edit->ReadOnlyBox().click();
        }
        (reply == 'y' ? edit->YesButton() : edit->NoButton()).click();
    }
    // Any other dialog is answered by the action that opens it; a progress goes on by itself.
}

// --- What the user sees --------------------------------------------------------------------------

CKySeqProject* Walker::Project() const {
    // Null while no project is open, which happens in the course of a road; callers test it before
    // use.
    return application_->GetProject();
}

std::vector<QMdiSubWindow*> Walker::ChildWindows() const {
    // The windows whose close went through are gone once the deletions their closes posted are
    // done, as they are after every step. (The program's own notion of an open window is not
    // taken here: it is among what is tested.)
    std::vector<QMdiSubWindow*> open;
    if (App().Frame() == nullptr) {
        return open;
    }
    for (QMdiSubWindow* child : App().Frame()->MdiArea()->subWindowList()) {
        // A sub-window can outlive the frame it held; without a widget there is nothing to tell
        // its kind by, so it is left out.
        if (child->widget() != nullptr) {
            open.push_back(child);
        }
    }
    return open;
}

std::vector<fragwin::CFragmentFrame*> Walker::ReadWindows() const {
    std::vector<fragwin::CFragmentFrame*> frames;
    for (QMdiSubWindow* child : ChildWindows()) {
        // The cast sorts the windows by kind: anything that is not a read's frame gives null and
        // is passed over.
        if (auto* frame = dynamic_cast<fragwin::CFragmentFrame*>(child->widget())) {
            frames.push_back(frame);
        }
    }
    return frames;
}

std::vector<contigwin::CContigFrame*> Walker::ContigWindows() const {
    std::vector<contigwin::CContigFrame*> frames;
    for (QMdiSubWindow* child : ChildWindows()) {
        if (auto* frame = dynamic_cast<contigwin::CContigFrame*>(child->widget())) {
            frames.push_back(frame);
        }
    }
    return frames;
}

// Looks the window up by the key of the read its document holds, so it works even when the project
// no longer has that read. Null when no such window is open. The frame must not be kept over a
// step, which may close it.
fragwin::CFragmentFrame* Walker::ReadWindow(std::int32_t key) const {
    for (fragwin::CFragmentFrame* frame : ReadWindows()) {
        if (frame->Document().Fragment().m_key == key) {
            return frame;
        }
    }
    return nullptr;
}

contigwin::CContigFrame* Walker::ContigWindow(std::int32_t id) const {
    for (contigwin::CContigFrame* frame : ContigWindows()) {
        if (frame->Document().ObjectKey() == id) {
            return frame;
        }
    }
    return nullptr;
}

// Every kind other than fragment is looked up as a contig, so a new kind of window would need its
// own branch here.
QWidget* Walker::WindowOf(const WindowId& window) const {
    if (window.kind == app::ObjectWindowKind::fragment) {
        return ReadWindow(window.key);
    }
    return ContigWindow(window.key);
}

std::optional<WindowId> Walker::FrontWindow() const {
    if (App().Frame() == nullptr) {
        return std::nullopt;
    }
    // The current sub-window is asked for rather than the active one, as Qt keeps the former even
    // when the application itself is not active.
    QMdiSubWindow* child = App().Frame()->MdiArea()->currentSubWindow();
    if (child == nullptr) {
        return std::nullopt;
    }
    if (auto* read = dynamic_cast<fragwin::CFragmentFrame*>(child->widget())) {
        return WindowId{app::ObjectWindowKind::fragment, read->Document().Fragment().m_key};
    }
    if (auto* contig = dynamic_cast<contigwin::CContigFrame*>(child->widget())) {
        return WindowId{app::ObjectWindowKind::contig, contig->Document().ObjectKey()};
    }
    return std::nullopt;
}

// The name is the one the window's own document holds, which can differ from the project's while
// the window has unsaved changes; ReadName and ContigName give the project's. A window that is not
// open gives an empty name.
std::string Walker::NameIn(const WindowId& window) const {
    if (window.kind == app::ObjectWindowKind::fragment) {
        fragwin::CFragmentFrame* frame = ReadWindow(window.key);
        return frame != nullptr ? frame->Document().Fragment().m_name : std::string();
    }
    contigwin::CContigFrame* frame = ContigWindow(window.key);
    return frame != nullptr ? frame->Document().Model().Contig().m_name : std::string();
}

// For a read only the sequence is filled in and the second part stays empty. A closed window gives
// an empty Content, so a caller that must tell it from an empty object has to ask whether the
// window is open.
Content Walker::ContentIn(const WindowId& window) const {
    if (window.kind == app::ObjectWindowKind::fragment) {
        fragwin::CFragmentFrame* frame = ReadWindow(window.key);
        return frame != nullptr ? Content{frame->Document().Fragment().m_sequence, {}} : Content{};
    }
    contigwin::CContigFrame* frame = ContigWindow(window.key);
    return frame != nullptr ? ContentOf(frame->Document().Model().Contig()) : Content{};
}

// Reads come first, then contigs, each in the order of the main frame's list and not by which is
// in front. SomeWindow picks by position, so this order is part of what makes a seed repeat its
// road.
std::vector<WindowId> Walker::OpenWindows() const {
    std::vector<WindowId> windows;
    for (fragwin::CFragmentFrame* frame : ReadWindows()) {
        windows.push_back({app::ObjectWindowKind::fragment, frame->Document().Fragment().m_key});
    }
    for (contigwin::CContigFrame* frame : ContigWindows()) {
        windows.push_back({app::ObjectWindowKind::contig, frame->Document().ObjectKey()});
    }
    return windows;
}

std::vector<std::int32_t> Walker::ReadKeys() const {
    std::vector<std::int32_t> keys;
    if (Project() != nullptr && Project()->GetFragmentList() != nullptr) {
        for (const auto& read : *Project()->GetFragmentList()) {
            keys.push_back(read->m_key);
        }
    }
    return keys;
}

std::vector<std::int32_t> Walker::ContigIds() const {
    std::vector<std::int32_t> ids;
    const CAssemblyTree* root = Project() != nullptr ? Project()->GetAssemblyTree() : nullptr;
    if (root == nullptr) {
        return ids;
    }
    // Goes through the nodes of the whole tree, so contigs of assemblies made within other
    // assemblies are included; nodes without a contig list are passed over.
    for (const CAssemblyTree* node : root->CollectNodes(nullptr)) {
        if (const auto* contigs = node->GetContigList()) {
            for (const auto& contig : *contigs) {
                ids.push_back(contig->GetId());
            }
        }
    }
    return ids;
}

// Always gives something to print: a read that is gone appears by its key, for instance "(read
// 7)".
std::string Walker::ReadName(std::int32_t key) const {
    const CKySeqFrag* read = Project() != nullptr ? Project()->FindFragmentByKey(key) : nullptr;
    return read != nullptr ? read->m_name : "(read " + std::to_string(key) + ")";
}

std::string Walker::ContigName(std::int32_t id) const {
    const CKyContig* contig =
        Project() != nullptr ? Project()->FindContigById(std::to_string(id)) : nullptr;
    return contig != nullptr ? contig->GetName() : "(contig " + std::to_string(id) + ")";
}

// --- Choosing a step -----------------------------------------------------------------------------

std::size_t Walker::Pick(std::size_t count) {
    // The count must be at least 1, as 0 would wrap round to the largest number; callers test for
    // an empty list first. The standard leaves the way of drawing to the library, so a seed
    // repeats its road only with the same standard library.
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
}

// Gives 0 when the project has no reads. A read shown both in its own window and in a contig
// window is in the shown list twice, and so is drawn more often.
std::int32_t Walker::SomeRead() {
    // More often a read that an open window shows, so that the roads meet the windows they
    // reach.
    const std::vector<std::int32_t> keys = ReadKeys();
    if (keys.empty()) {
        return 0;
    }
    std::vector<std::int32_t> shown;
    for (fragwin::CFragmentFrame* frame : ReadWindows()) {
        shown.push_back(frame->Document().Fragment().m_key);
    }
    for (contigwin::CContigFrame* frame : ContigWindows()) {
        for (const auto& placement : frame->Document().Model().Contig().m_placements) {
            shown.push_back(placement->m_key);
        }
    }
    // A window can still show a read that the project no longer has; such keys are dropped, since
    // a step could not find them in the explorer.
    std::erase_if(
        shown, [this](std::int32_t key) { return Project()->FindFragmentByKey(key) == nullptr; });
    if (!shown.empty() && Chance(60)) {
        return shown[Pick(shown.size())];
    }
    return keys[Pick(keys.size())];
}

// Gives 0 when there are no contigs, which the callers in Choose rule out by looking at ContigIds
// first. Contigs that only a window still holds are not considered.
std::int32_t Walker::SomeContig() {
    // More often one that an open window shows, or of an assembly with one that does.
    const std::vector<std::int32_t> ids = ContigIds();
    if (ids.empty()) {
        return 0;
    }
    std::vector<std::int32_t> shown;
    for (contigwin::CContigFrame* frame : ContigWindows()) {
        if (Project()->FindContigById(std::to_string(frame->Document().ObjectKey())) != nullptr) {
            shown.push_back(frame->Document().ObjectKey());
        }
    }
    if (!shown.empty() && Chance(60)) {
        return shown[Pick(shown.size())];
    }
    return ids[Pick(ids.size())];
}

// Without a kind any open window may be drawn. Nothing is returned when no window fits, and Choose
// then opens one instead.
std::optional<WindowId> Walker::SomeWindow(std::optional<app::ObjectWindowKind> kind) {
    std::vector<WindowId> windows = OpenWindows();
    std::erase_if(windows, [kind](const WindowId& window) { return kind && window.kind != *kind; });
    if (windows.empty()) {
        return std::nullopt;
    }
    return windows[Pick(windows.size())];
}

// Names objects by key and position instead of by pointer, so a step can be written out and given
// again. Where an act lacks what it needs, a step that provides it takes its place: a window is
// opened, or reads are assembled. Without a project the only step is to open one. The draws in a
// braced list are made from left to right, so their order is fixed.
Step Walker::Choose() {
    if (Project() == nullptr) {
        return {Act::closeAndOpenProject, {}, 0, 0, {}};
    }
    // Typing comes often, so that the roads meet windows holding edits; the roads that close,
    // reload or lock windows come each about as often as a save.
    static const std::vector<Act> weighted = {Act::openRead,
                                              Act::openRead,
                                              Act::openRead,
                                              Act::openContig,
                                              Act::openContig,
                                              Act::openContig,
                                              Act::typeIntoRead,
                                              Act::typeIntoRead,
                                              Act::typeIntoRead,
                                              Act::typeIntoRead,
                                              Act::typeIntoReadRow,
                                              Act::typeIntoReadRow,
                                              Act::typeIntoReadRow,
                                              Act::typeIntoReadRow,
                                              Act::typeIntoConsensus,
                                              Act::typeIntoConsensus,
                                              Act::minimiseOrRestore,
                                              Act::saveRead,
                                              Act::closeRead,
                                              Act::revertRead,
                                              Act::undoRedo,
                                              Act::undoRedo,
                                              Act::saveContig,
                                              Act::closeContig,
                                              Act::dismissAssembly,
                                              Act::deleteRead,
                                              Act::deleteContig,
                                              Act::assemble,
                                              Act::tool,
                                              Act::tool,
                                              Act::tool,
                                              Act::closeAndOpenProject,
                                              Act::closeAll,
                                              Act::revertProject,
                                              Act::handedProject,
                                              Act::editObject,
                                              Act::renameInList,
                                              Act::renameInTree,
                                              Act::saveProject,
                                              Act::saveProjectAs,
                                              Act::openOtherProject,
                                              Act::openRecent,
                                              Act::addFragments,
                                              Act::dropReads,
                                              Act::dropProject,
                                              Act::dropReadsOnRead,
                                              Act::reverseComplementRead,
                                              Act::reverseRowInContig,
                                              Act::blockMoveInContig,
                                              Act::saveReadAs,
                                              Act::callPeaksInRead,
                                              Act::viewOptionInRead,
                                              Act::runUserTool,
                                              Act::handedRead,
                                              Act::exitProgram,
                                              Act::closeMainFrame,
                                              Act::endSession};
    // An act's weight is the number of its entries: the three typing acts have 10 of the 57,
    // saving the project has 1. Adding or moving entries changes the road that a seed gives.
    const Act act = weighted[Pick(weighted.size())];
    // Windows of both kinds share these steps and their keys may coincide, so the kind goes first:
    // contig 5 becomes {1, 5}, read 5 becomes {0, 5}.
    const auto kindKey = [](const WindowId& window) {
        return std::vector<std::int32_t>{window.kind == app::ObjectWindowKind::fragment ? 0 : 1,
                                         window.key};
    };
    // Asking for a contig window while the project has no contig opens a read's window instead, so
    // the step always has an object kind that can exist.
    const auto open = [this](app::ObjectWindowKind kind) -> Step {
        if (kind == app::ObjectWindowKind::fragment || ContigIds().empty()) {
            return {Act::openRead, {SomeRead()}, 0, 0, {}};
        }
        return {Act::openContig, {SomeContig()}, 0, 0, {}};
    };
    // Far enough that any row or read is reached; the step takes it modulo the length it meets.
    constexpr std::int32_t kAnyPlace = 1 << 20;
    const auto place = [this] { return static_cast<std::int32_t>(Pick(kAnyPlace)); };
    switch (act) {
        case Act::openRead:
            return open(app::ObjectWindowKind::fragment);
        case Act::openContig:
        case Act::dismissAssembly:
        case Act::deleteContig:
            // There is no contig to act on yet, so an assembling without chosen reads is put in
            // its place.
            if (ContigIds().empty()) {
                return {Act::assemble, {}, 0, 0, {}};
            }
            return {act, {SomeContig()}, 0, 0, {}};
        case Act::typeIntoRead:
        case Act::saveRead:
        case Act::closeRead:
        case Act::revertRead: {
            const std::optional<WindowId> window = SomeWindow(app::ObjectWindowKind::fragment);
            if (!window) {
                return open(app::ObjectWindowKind::fragment);
            }
            return {act, {window->key}, place(), static_cast<std::int32_t>(Pick(8)), {}};
        }
        case Act::typeIntoReadRow:
        case Act::typeIntoConsensus:
        case Act::saveContig:
        case Act::closeContig: {
            const std::optional<WindowId> window = SomeWindow(app::ObjectWindowKind::contig);
            if (!window) {
                return open(app::ObjectWindowKind::contig);
            }
            Step step{act, {window->key}, place(), static_cast<std::int32_t>(Pick(4)), {}};
            const auto& placements =
                ContigWindow(window->key)->Document().Model().Contig().m_placements;
            // The second key says which read's row is typed into. It is left out for the
            // consensus, and when the contig has no rows.
            if (act == Act::typeIntoReadRow && !placements.empty()) {
                step.keys.push_back(placements[Pick(placements.size())]->m_key);
            }
            return step;
        }
        case Act::minimiseOrRestore:
        case Act::undoRedo:
        case Act::closeAll: {
            const std::optional<WindowId> window = SomeWindow(std::nullopt);
            if (!window) {
                return open(Chance(50) ? app::ObjectWindowKind::fragment
                                       : app::ObjectWindowKind::contig);
            }
            return {act, kindKey(*window), 0, static_cast<std::int32_t>(Pick(16)), {}};
        }
        case Act::deleteRead: {
            // One read, or up to three selected together, which the Delete asks about in turn.
            std::vector<std::int32_t> reads{SomeRead()};
            // Draws none, one or two further reads. One that is already in the list is dropped and
            // not drawn again, so fewer may be left: two further draws of the same first read
            // still delete only that one.
            for (std::size_t more = Pick(3); more > 0; --more) {
                if (const std::int32_t read = SomeRead();
                    std::find(reads.begin(), reads.end(), read) == reads.end()) {
                    reads.push_back(read);
                }
            }
            return {act, reads, 0, 0, {}};
        }
        case Act::assemble: {
            // In the main set, or in an assembly's set: two or three of the set's reads.
            const std::vector<std::int32_t> contigs = ContigIds();
            // Set 0 stands for the main set; any other value is the id of a contig whose reads are
            // used.
            std::int32_t set = 0;
            std::vector<std::int32_t> reads = ReadKeys();
            if (!contigs.empty() && Chance(50)) {
                set = contigs[Pick(contigs.size())];
                reads.clear();
                for (const auto& placement :
                     Project()->FindContigById(std::to_string(set))->m_placements) {
                    // A contig may hold the same read in more than one placement, and the list is
                    // to name each read once.
                    if (std::find(reads.begin(), reads.end(), placement->m_key) == reads.end()) {
                        reads.push_back(placement->m_key);
                    }
                }
            }
            std::shuffle(reads.begin(), reads.end(), random_);
            // Takes two or three of the shuffled reads, but no more than there are: of five, two
            // or three stay; of one, just that one. Without the limit, resize would fill up with
            // keys of 0.
            reads.resize(std::min<std::size_t>(reads.size(), 2 + Pick(2)));
            return {act, reads, set, 0, {}};
        }
        case Act::tool: {
            // Half the time on a read whose own window is open, which the tool locks.
            std::int32_t key = SomeRead();
            if (const std::optional<WindowId> window = SomeWindow(app::ObjectWindowKind::fragment);
                window && Chance(50)) {
                key = window->key;
            }
            // Two choices of three share one number, one as the remainder by 4 and the other as
            // the quotient: 9 is 1 and 2. The values 3, 7 and 11 do not occur.
            return {act, {key}, 0, static_cast<std::int32_t>(Pick(3) + 4 * Pick(3)), {}};
        }
        case Act::editObject:
        case Act::renameInList: {
            const bool contig = !ContigIds().empty() && Chance(40);
            // The first key tells a contig (1) from a read (0), as in kindKey, and the second is
            // its id or key. Only the chosen kind is drawn.
            return {act,
                    {contig ? 1 : 0, contig ? SomeContig() : SomeRead()},
                    place(),
                    static_cast<std::int32_t>(Pick(3)),
                    {}};
        }
        case Act::renameInTree:
            if (ContigIds().empty()) {
                return {Act::assemble, {}, 0, 0, {}};
            }
            return {act, {SomeContig()}, place(), static_cast<std::int32_t>(Pick(3)), {}};
        case Act::saveProjectAs:
            // With three files this gives 1 or 2, so a save under another name never goes to the
            // walker's own file at position 0.
            return {act, {}, 0, static_cast<std::int32_t>(1 + Pick(Files().size() - 1)), {}};
        case Act::openOtherProject:
        case Act::openRecent:
        case Act::dropProject:
            // Any of the three positions, including that of the project now open.
            return {act, {}, 0, static_cast<std::int32_t>(Pick(Files().size())), {}};
        case Act::addFragments:
        case Act::dropReads:
        case Act::handedRead:
            return {act, {}, 0, static_cast<std::int32_t>(Pick(ReadFiles().size())), {}};
        case Act::dropReadsOnRead: {
            std::vector<std::int32_t> reads = ReadKeys();
            std::shuffle(reads.begin(), reads.end(), random_);
            // Two or three reads from the whole project, or fewer if it has fewer; an empty
            // project gives a step without reads.
            reads.resize(std::min<std::size_t>(reads.size(), 2 + Pick(2)));
            return {act, reads, 0, 0, {}};
        }
        case Act::reverseComplementRead:
            return {act, {SomeRead()}, 0, 0, {}};
        case Act::reverseRowInContig:
        case Act::blockMoveInContig: {
            const std::optional<WindowId> window = SomeWindow(app::ObjectWindowKind::contig);
            if (!window) {
                return open(app::ObjectWindowKind::contig);
            }
            const auto& placements =
                ContigWindow(window->key)->Document().Model().Contig().m_placements;
            // These acts need a row to work on, so a contig without any leads to opening a window
            // instead.
            if (placements.empty()) {
                return open(app::ObjectWindowKind::contig);
            }
            // The contig's key comes first and then the key of the read whose row is meant.
            return {act,
                    {window->key, placements[Pick(placements.size())]->m_key},
                    place(),
                    static_cast<std::int32_t>(Pick(3)),
                    {}};
        }
        case Act::saveReadAs:
        case Act::callPeaksInRead:
        case Act::viewOptionInRead: {
            const std::optional<WindowId> window = SomeWindow(app::ObjectWindowKind::fragment);
            if (!window) {
                return open(app::ObjectWindowKind::fragment);
            }
            return {act, {window->key}, place(), static_cast<std::int32_t>(Pick(6)), {}};
        }
        case Act::runUserTool: {
            if (const std::optional<WindowId> window = SomeWindow(std::nullopt);
                window && Chance(50)) {
                // A step with keys starts the tool from that window. The other form has no keys
                // and carries a read in the third field, so the two can be told apart when the
                // step is given again.
                return {act, kindKey(*window), 0, 0, {}};
            }
            return {act, {}, SomeRead(), 0, {}};
        }
        case Act::endSession:
            return {act, {}, 0, static_cast<std::int32_t>(Pick(2)), {}};
        case Act::closeAndOpenProject:
        case Act::revertProject:
        case Act::handedProject:
        case Act::saveProject:
        case Act::exitProgram:
        case Act::closeMainFrame:
        case Act::count:
            break;
    }
    // The acts that leave the switch have nothing to choose, so the act alone describes them.
    // Act::count is not among the weighted entries and is never drawn.
    return {act, {}, 0, 0, {}};
}

}  // namespace roads
