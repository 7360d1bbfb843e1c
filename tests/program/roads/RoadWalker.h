#pragma once

// One user's road through the program's windows on the twenty mutation reads (assembled into
// Assembly 1, three of them again in Assembly 1.1 below it, four in Assembly 2): steps chosen at
// random from a seed, or given written out, each run through the program's real windows (the
// explorer, the read and contig windows and their keys, the tool windows, the file dialog, a
// second start's hand-over), every box answered as the step's replies say or, for a random
// road, at random. After every step the walker checks, by its own record of what its user did
// (RoadRecord), never by the program's flags:
// - every change its user made through a window is shown in that window with "*", or is in the
//   project, or went by that window's own answer (No, or a Yes that saved it) in an action that
//   went ahead, or by its own command; a Cancel never excuses a loss;
// - a question names the window brought forward to ask it;
// - every window shows its own object's name, and one without changes shows its object as the
//   project holds it;
// - every window that its user did not make read-only takes a letter with its edit question
//   (a lock left behind refuses it);
// - a project file opened again holds what the project held when it was written.
// The program's own tell-tale of a window about to lose unsaved edits without its question fails
// the running test too (tests/support/WindowRuleFaults.h).

#include <QPointer>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/AppTestSupport.h"
#include "tests/program/roads/RoadRecord.h"
#include "tests/program/roads/RoadSteps.h"
#include "tests/support/TempFolder.h"

class QMdiSubWindow;
class QWidget;

namespace app {
class SequenceApp;
}
namespace contigwin {
class CContigFrame;
}
namespace explorer {
class CExplorerFrame;
}
namespace fragwin {
class CFragmentFrame;
}
namespace test_support {
class ModalAnswer;
}

namespace roads {

// The project every road starts from, saved once per test program: its file.
const std::string& BaseProjectPath();

class Walker {
public:
    // A random road of the seed, or (no seed) a road of given steps.
    explicit Walker(std::optional<std::uint32_t> seed);
    Walker(const Walker&) = delete;
    Walker& operator=(const Walker&) = delete;
    ~Walker();

    bool Start();
    // A random step, then the checks; false when a check failed.
    bool RandomStep(int number);
    // The step as given, then the checks; false when a check failed.
    bool GivenStep(int number, const Step& step);
    // The road so far, each step written out as a written-out road holds it, with what it did.
    std::string Steps() const { return log_.str(); }

    // How often each action was taken and each reply given on the road.
    struct Tally {
        std::map<Act, int> acts;
        std::map<char, int> replies;
        void Add(const Tally& other);
    };
    const Tally& Counts() const { return tally_; }

private:
    bool Run(int number, Step step);
    void Log(const std::string& line);

    // --- The answers ---------------------------------------------------------------------------
    void Answer(QWidget& modal);
    char NextReply(const std::string& offered);

    // --- What the user sees -----------------------------------------------------------------
    app::SequenceApp& App() const { return *application_; }
    CKySeqProject* Project() const;
    std::vector<QMdiSubWindow*> ChildWindows() const;
    std::vector<fragwin::CFragmentFrame*> ReadWindows() const;
    std::vector<contigwin::CContigFrame*> ContigWindows() const;
    fragwin::CFragmentFrame* ReadWindow(std::int32_t key) const;
    contigwin::CContigFrame* ContigWindow(std::int32_t id) const;
    QWidget* WindowOf(const WindowId& window) const;
    std::optional<WindowId> FrontWindow() const;
    std::string NameIn(const WindowId& window) const;
    Content ContentIn(const WindowId& window) const;
    std::vector<WindowId> OpenWindows() const;
    std::vector<std::int32_t> ReadKeys() const;
    std::vector<std::int32_t> ContigIds() const;
    std::string ReadName(std::int32_t key) const;
    std::string ContigName(std::int32_t id) const;

    // --- Choosing a step ------------------------------------------------------------------------
    Step Choose();
    std::size_t Pick(std::size_t count);
    bool Chance(int percent) { return static_cast<int>(Pick(100)) < percent; }
    std::int32_t SomeRead();
    std::int32_t SomeContig();
    std::optional<WindowId> SomeWindow(std::optional<app::ObjectWindowKind> kind);

    // --- Carrying a step out (RoadActions.cpp) -------------------------------------------------
    void Carry(const Step& step);
    bool ShowSetOfContig(std::int32_t id);
    bool ShowMainSetList();
    void Activate(QWidget& frame);
    void OpenRead(std::int32_t key);
    void OpenContig(std::int32_t id);
    void TypeIntoRead(const Step& step);
    void TypeIntoContig(const Step& step, bool consensus);
    void MinimiseOrRestore(const Step& step);
    void ReadCommand(const Step& step);
    void UndoRedo(const Step& step);
    void ContigCommand(const Step& step);
    void DismissAssembly(std::int32_t contigId);
    void DeleteReads(const std::vector<std::int32_t>& keys);
    void DeleteContig(std::int32_t id);
    void Assemble(const Step& step);
    void RunTool(const Step& step);
    void CloseAndOpenProject();
    void CloseAll(const Step& step);
    void HandOver(const std::string& path);
    void EditObject(const Step& step);
    void Rename(const Step& step);
    void SaveProjectAs(const Step& step);
    void OpenFile(const Step& step);
    void ReadsIn(const Step& step);
    void DropReadsOnRead(const Step& step);
    void ReverseRow(const Step& step);
    void SaveReadAs(const Step& step);
    void ReadDialog(const Step& step);
    void RunUserTool(const Step& step);
    void EndProgram(const Step& step);
    // Takes the ended program down and starts it again with the road's file, as its user does.
    void Restart();
    // The road's project files: its own, then those Save As writes.
    std::vector<std::string> Files() const;
    // The files of reads the roads add: the mutation reads and a read with a functional map.
    static std::vector<std::string> ReadFiles();
    static std::string ReadFile(std::int32_t which);

    // --- The checks (RoadChecks.cpp) -------------------------------------------------------
    // What the step's own typing put into a window, taken as the user's change.
    void NoteChange(const WindowId& window, const Content& before, bool unseen = false);
    void Check();
    void CheckChanges();
    void CheckNamesAndContents();
    void CheckTyping();
    void CheckFiles();
    bool ProbeTyping(const WindowId& window);

    const std::optional<std::uint32_t> seed_;
    std::mt19937 random_;
    test_support::TempFolder folder_;
    const std::string path_;
    // The file the program starts with: the road's own, then the one it had open as it ended.
    std::string reopen_;
    app_test::AppFolders folders_;
    std::unique_ptr<app::SequenceApp> application_;
    explorer::CExplorerFrame* explorer_ = nullptr;
    std::unique_ptr<test_support::ModalAnswer> answer_;
    std::ostringstream log_;
    RoadRecord record_;
    Tally tally_;
    // The step under way, whose replies a given step sets and a random one records.
    Step step_{Act::count, {}, 0, 0, {}};
    // The program's start, for a start after its end.
    app::StartOptions Options() const;
    std::size_t nextReply_ = 0;
    bool given_ = false;
    bool probing_ = false;
    // The program started again since the last checks: its project is one opened anew.
    bool restarted_ = false;
    int probeQuestions_ = 0;
    // What the project held when its own question's Yes came, no window's Yes before it: what
    // the file the step writes holds.
    std::optional<ProjectShot> pendingShot_;
    // The windows open before the step, with their names.
    std::vector<std::pair<WindowId, std::string>> before_;
    // The project file open before the step, its stamp, and the project's generation.
    std::map<std::string, std::size_t> fileStamps_;
    std::uint64_t generation_ = 0;
    // The path of the project open before the step.
    std::string pathBefore_;
};

}  // namespace roads
