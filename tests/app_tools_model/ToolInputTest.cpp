/*
 * Runs SequenceTools on an assembled project and checks which tools are enabled, what input file a
 * plan writes and which arguments the tool would get. The fixture imports and assembles reads,
 * then makes a private folder for the input files; a scripted user answers the dialog and collects
 * warnings. A typical test describes what is open and selected as a ToolContext, picks an input
 * type through Tool(), calls Plan and reads the written file back. The project is reached through
 * a callback, so a test can close it by clearing projectOpen.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/model/PrivateFolder.h"
#include "app/model/ProjectDocument.h"
#include "app/tools/model/ToolInput.h"
#include "moldata/genetics/SequenceHelpers.h"
#include "moldata/model/SiteLetters.h"
#include "platform/DiskFile.h"
#include "sequencing/project/Assembly.h"
#include "tests/app_tools_model/ToolArgumentTestSupport.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

using app::CToolData;
using app::PrivateProgramFolder;
using app::ProjectDocument;
using app::SequenceChoice;
using app::SequenceChoiceRequest;
using app::SequenceTools;
using app::ToolArgument;
using app::ToolContext;
using app::ToolFolders;
using app::toolItemUnit;
using app::ToolPlan;
using app::toolRunOpen;
using app::ToolUser;
using tools_test::Path;
using tools_test::Text;

namespace {

using test_support::FileContents;

// Counts the places where the string starts, overlapping ones included, because the search goes on
// one character after each hit: "aa" is found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// The user as a script: the answer of the "Sequence Data" dialog and the warnings shown.
class ScriptedUser : public ToolUser {
public:
    // Keeps the request before answering, so a test can check what the dialog would have been
    // told. An empty choice stands for Cancel.
    std::optional<SequenceChoice> ChooseSequence(const SequenceChoiceRequest& request) override {
        requests.push_back(request);
        return choice;
    }
    void ShowWarning(const std::string& text) override { warnings.push_back(text); }

    // Filled from the start, so a test that leaves it alone has its dialog answered and not
    // cancelled.
    std::optional<SequenceChoice> choice = SequenceChoice{};
    std::vector<SequenceChoiceRequest> requests;
    std::vector<std::string> warnings;
};

// The real reads of four patients, assembled: one contig per patient.
class ToolInputFixture : public project_test::ProjectFixture {
protected:
    // The order matters: the reads must be in the project before they are assembled, and node is
    // checked before its contigs are read. A fatal assertion here makes GoogleTest skip the test
    // body, so the tests can use node and the folders without checking them again.
    void SetUp() override {
        ImportMutationReads(4);
        node = Assemble(ProjectReads());
        ASSERT_NE(node, nullptr);
        ASSERT_FALSE(node->GetAssembly()->m_contigs.empty());
        auto folder = PrivateProgramFolder(base.path());
        ASSERT_TRUE(folder.ok()) << folder.reason();
        inputFolder = folder.value();
        folders.toolsFolder = base.path();
        folders.programFolder = base.path();
    }

    // Returns copies in the order of the tree, so a selection built from them can be cut or
    // changed without touching the tree.
    std::vector<CObjInfo> Entries(const CAssemblyTree& tree, std::int32_t type) const {
        std::vector<CObjInfo> out;
        for (const auto& entry : tree.Entries()) {
            if (entry->GetType() == type) {
                out.push_back(*entry);
            }
        }
        return out;
    }
    // The bound keeps resize from adding empty entries: asking for 3 when the tree holds 2 gives
    // 2.
    std::vector<CObjInfo> Fragments(std::size_t n) const {
        std::vector<CObjInfo> all = Entries(*project->GetAssemblyTree(), objFragment);
        all.resize(std::min(n, all.size()));
        return all;
    }
    // Taken from the assembly's own tree, not from the project's; at() throws if there is no
    // contig in it.
    CObjInfo Contig() const { return Entries(*node, objContig).at(0); }
    CKySeqFrag& FirstRead() const { return *project->GetFragmentList()->front(); }

    // Starts with the main set as the one shown. Tests that need an assembly on display replace
    // currentSet afterwards.
    ToolContext Explorer(std::vector<CObjInfo> selection) const {
        ToolContext context;
        context.kind = ToolContext::Kind::explorer;
        context.selection = std::move(selection);
        context.currentSet = CObjInfo(CKySeqProject::kMainSetName, 0, objMainSet, -1);
        return context;
    }

    // The callback looks at projectOpen and project whenever it is called, so both may change
    // after the object is made. It captures the fixture, which must outlive the returned object.
    SequenceTools Tools() {
        return SequenceTools([this] { return projectOpen ? project.get() : nullptr; }, inputFolder,
                             user);
    }
    // The target is a common command and not a file in the temporary folders, so what varies
    // between the tests is the input type and the command template.
    static CToolData Tool(std::int32_t inputType, const std::string& command) {
        CToolData tool;
        tool.m_inputType = inputType;
        tool.m_target = "true";  // found along PATH
        tool.m_command = command;
        tool.m_itemType = toolItemUnit;
        tool.m_runKind = toolRunOpen;
        return tool;
    }

    test_support::TempFolder base;
    std::string inputFolder;
    ToolFolders folders;
    ScriptedUser user;
    CAssemblyTree* node = nullptr;
    bool projectOpen = true;
};

// Which input types are enabled, over the contexts a user meets.
TEST_F(ToolInputFixture, EnablingOverInputTypesAndSelections) {
    // The order of these types fixes the meaning of the enabled strings below: the first character
    // belongs to type 0, the eighth to type 10, the last to type 51. A type added here needs a
    // character at the same place in each row.
    const std::int32_t types[] = {0, 1, 17, 21, 4, 5, 6, 10, 19, 20, 13, 47, 48, 51};
    ToolContext fragmentWindow;
    fragmentWindow.kind = ToolContext::Kind::fragmentWindow;
    fragmentWindow.fragment = &FirstRead();
    ToolContext contigWindow;
    contigWindow.kind = ToolContext::Kind::contigWindow;
    contigWindow.contig = node->GetAssembly()->m_contigs.front().get();
    ToolContext assemblyShown = Explorer({});
    assemblyShown.currentSet = CObjInfo(node->GetAssembly()->m_name, 0, objAssembly, -1);
    // The same object as the current set above, but used as a selected entry. Selected, it leaves
    // type 0 alone enabled; as the set shown, it also enables types 6 and 47.
    const CObjInfo assemblyObject(node->GetAssembly()->m_name, 0, objAssembly, -1);

    struct Row {
        const char* what;
        ToolContext context;
        bool open;
        const char* enabled;  // per type above
    };
    // In the rows for reads, type 10 is on for two reads but off for one or three, type 20 needs
    // more than one, and type 19 is on for one, two and three. Type 0 is on in each row, even
    // without a project.
    const Row rows[] = {
        {"nothing selected", Explorer({}), true, "10000010000000"},
        {"one read", Explorer(Fragments(1)), true, "11111110101000"},
        {"two reads", Explorer(Fragments(2)), true, "10000011110000"},
        {"three reads", Explorer(Fragments(3)), true, "10000010110000"},
        {"one contig", Explorer({Contig()}), true, "11111110101000"},
        {"an assembly object", Explorer({assemblyObject}), true, "10000000000000"},
        {"an assembly shown", assemblyShown, true, "10000010000100"},
        {"fragment window", fragmentWindow, true, "11111110101000"},
        {"contig window", contigWindow, true, "11111110101000"},
        {"no project", Explorer(Fragments(1)), false, "10000000000000"},
        {"no frame", ToolContext{}, true, "10000000000000"},
    };
    for (const Row& row : rows) {
        projectOpen = row.open;
        const SequenceTools tools = Tools();
        // The answers are gathered into one string, so a failure shows the whole row at once.
        std::string enabled;
        for (const std::int32_t type : types) {
            enabled += tools.IsCommandEnabled(row.context, Tool(type, "")) ? '1' : '0';
        }
        EXPECT_EQ(enabled, row.enabled) << row.what;
    }
}

TEST_F(ToolInputFixture, FastaListOfThreeReadsInAPrivateUniqueFile) {
    const SequenceTools tools = Tools();
    const ToolContext context = Explorer(Fragments(3));
    const ToolPlan first = tools.Plan(context, Tool(19, "-in %1 %6"), folders);
    // The same request a second time must name another file, or two tools running at once could
    // overwrite each other's input.
    const ToolPlan second = tools.Plan(context, Tool(19, "-in %1 %6"), folders);
    ASSERT_EQ(first.state, ToolPlan::State::ready) << first.message;
    ASSERT_EQ(first.inputFiles.size(), 1u);
    const std::string& file = first.inputFiles[0];
    EXPECT_EQ(first.launch.arguments,
              (std::vector<ToolArgument>{Text("-in"), Path(file), Text("na")}));
    EXPECT_EQ(file.rfind(inputFolder + "/_fasta-", 0), 0u);
    EXPECT_NE(file, second.inputFiles.at(0));

    const std::string text = FileContents(file);
    EXPECT_EQ(Count(text, ">"), 3u);
    for (const CObjInfo& read : Fragments(3)) {
        EXPECT_NE(text.find(">" + read.m_name), std::string::npos) << read.m_name;
    }
    struct stat info {};
    ASSERT_EQ(::stat(inputFolder.c_str(), &info), 0);
    // The folder must have mode 0700 exactly; for the file it is enough that group and others have
    // no rights.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u);
}

TEST_F(ToolInputFixture, GenBankAndEmblEntriesOfOneReadAndOneContig) {
    const SequenceTools tools = Tools();
    struct Case {
        std::int32_t type;
        ToolContext context;
        const char* start;
    };
    // Type 9 gives an entry that starts with LOCUS and type 13 one that starts with ID, both for a
    // read and for a contig.
    const Case cases[] = {
        {9, Explorer(Fragments(1)), "LOCUS"},
        {13, Explorer(Fragments(1)), "ID"},
        {9, Explorer({Contig()}), "LOCUS"},
        {13, Explorer({Contig()}), "ID"},
    };
    for (const Case& c : cases) {
        const ToolPlan plan = tools.Plan(c.context, Tool(c.type, "%1 %2"), folders);
        ASSERT_EQ(plan.state, ToolPlan::State::ready) << c.type;
        const std::string text = FileContents(plan.inputFiles.at(0));
        EXPECT_EQ(text.rfind(c.start, 0), 0u) << text.substr(0, 80);
        const std::string& name = c.context.selection[0].m_name;
        EXPECT_EQ(plan.launch.arguments,
                  (std::vector<ToolArgument>{Path(plan.inputFiles[0]), Text(name)}));
        if (c.type == 9) {
            EXPECT_NE(text.find(name), std::string::npos) << text.substr(0, 300);
        }
    }
}

// "Complementary" with a selection writes the reverse complement of that range only.
TEST_F(ToolInputFixture, SequenceRangeAndStrandOfAFragmentWindow) {
    const SequenceTools tools = Tools();
    CKySeqFrag& read = FirstRead();
    ToolContext context;
    context.kind = ToolContext::Kind::fragmentWindow;
    context.fragment = &read;
    // The selection runs from 29 back to 10 and both ends count, so it covers positions 10 to 29,
    // which is 20 letters. The tool gets 10 and 30: the value for %4 is one past the last letter.
    context.selectionStart = 29;
    context.selectionEnd = 10;  // a selection made backwards
    // The first value limits the output to the selection, the second asks for the complementary
    // strand.
    user.choice = SequenceChoice{true, true};

    const ToolPlan plan = tools.Plan(context, Tool(1, "%1 %2 %3 %4"), folders);
    ASSERT_EQ(plan.state, ToolPlan::State::ready);
    EXPECT_EQ(plan.launch.arguments,
              (std::vector<ToolArgument>{Path(plan.inputFiles.at(0)), Text(read.m_name), Text("10"),
                                         Text("30")}));
    // The range is cut first, then reversed and complemented: AACG would become CGTT. Type 1
    // writes the bare letters, with no header line.
    std::string expected = read.m_sequence.substr(10, 20);
    std::reverse(expected.begin(), expected.end());
    for (char& c : expected) {
        c = ComplementBaseLetter(c);
    }
    EXPECT_EQ(FileContents(plan.inputFiles[0]), expected);
    ASSERT_EQ(user.requests.size(), 1u);
    EXPECT_TRUE(user.requests[0].hasSelection);
    EXPECT_FALSE(user.requests[0].translate);

    // A protein tool gets the translation, FASTA with a header; Cancel runs nothing.
    user.choice = SequenceChoice{};
    // The context still holds the selection, but the new choice does not ask for it, so the whole
    // read is translated. The value of %6 is "na" for this type too.
    const ToolPlan protein = tools.Plan(context, Tool(30, "%1 %6"), folders);
    ASSERT_EQ(protein.state, ToolPlan::State::ready);
    EXPECT_TRUE(user.requests.back().translate);
    EXPECT_EQ(FileContents(protein.inputFiles.at(0)),
              ">" + read.m_name + "\n" + TranslateSequence(read.m_sequence));
    EXPECT_EQ(protein.launch.arguments.back(), Text("na"));
    user.choice.reset();
    EXPECT_EQ(tools.Plan(context, Tool(1, "%1"), folders).state, ToolPlan::State::declined);
}

// A contig window's selection of columns reaches the tool in consensus positions without gaps.
TEST_F(ToolInputFixture, ContigWindowSelectionInUngappedPositions) {
    const SequenceTools tools = Tools();
    const CKyContig& contig = *node->GetAssembly()->m_contigs.front();
    ToolContext context;
    context.kind = ToolContext::Kind::contigWindow;
    context.contig = &contig;
    context.selectionStart = 5;
    context.selectionEnd = 60;
    user.choice = SequenceChoice{true, false};

    const ToolPlan plan = tools.Plan(context, Tool(17, "%1 %3 %4"), folders);
    ASSERT_EQ(plan.state, ToolPlan::State::ready);
    // The end is used as converted, without adding one, so the range stops just before it. If the
    // two came to 5 and 58, the tool would get those numbers and the file would hold 53 letters
    // below its header.
    const std::int32_t start = contig.GappedToUngapped(5);
    const std::int32_t end = contig.GappedToUngapped(60);
    EXPECT_EQ(plan.launch.arguments,
              (std::vector<ToolArgument>{Path(plan.inputFiles.at(0)), Text(std::to_string(start)),
                                         Text(std::to_string(end))}));
    std::string consensus = contig.CreateConsensusFragment(*project)->m_sequence;
    EXPECT_EQ(FileContents(plan.inputFiles[0]),
              ">" + contig.GetName() + "\n" + consensus.substr(start, end - start));
}

// The project handed to a tool is a copy: the document keeps its file, name and modified flag.
TEST_F(ToolInputFixture, DocumentForAToolIsACopyThatLeavesTheDocumentModified) {
    // Counted before the move below, after which the document owns the project and the fixture's
    // pointer can no longer be used. For the same reason this test builds its own SequenceTools
    // around the pointer open and does not call Tools() or Fragments().
    const std::size_t reads = project->GetFragmentList()->size();
    ProjectDocument document(std::move(project), "Mutations");
    document.SetPathName("/nowhere/Mutations.twp");
    document.SetModifiedFlag(true);
    // Taken after the path and the modified flag are set, so the later comparison is not disturbed
    // by what those two calls do to the title.
    const std::string title = document.GetTitle();
    CKySeqProject* open = &document.Project();
    const SequenceTools tools([open] { return open; }, inputFolder, user);

    const ToolPlan plan = tools.Plan(Explorer({}), Tool(6, "%1"), folders);
    // Nothing selected: no molecule, nothing runs (the command is enabled all the same).
    EXPECT_EQ(plan.state, ToolPlan::State::declined);
    std::vector<CObjInfo> one;
    for (const auto& entry : open->GetAssemblyTree()->Entries()) {
        if (entry->GetType() == objFragment) {
            one.push_back(*entry);
            break;
        }
    }
    const ToolPlan copy = tools.Plan(Explorer(one), Tool(6, "%1 %2"), folders);
    ASSERT_EQ(copy.state, ToolPlan::State::ready);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.GetPathName(), "/nowhere/Mutations.twp");
    EXPECT_EQ(document.GetTitle(), title);

    CKySeqProject reread;
    platform::FileReader file(copy.inputFiles.at(0));
    ReadProjectFile(file, reread);
    // One read was selected, yet the file holds as many reads as the project: type 6 hands over
    // the whole project, not just the selection.
    EXPECT_EQ(reread.GetFragmentList()->size(), reads);
}

TEST_F(ToolInputFixture, ExchangeDocumentOfTheAssemblyShown) {
    const SequenceTools tools = Tools();
    ToolContext context = Explorer({});
    // Type 47 goes by the set shown, as the selection is empty here, and the name of that assembly
    // becomes %2.
    context.currentSet = CObjInfo(node->GetAssembly()->m_name, 0, objAssembly, -1);
    const ToolPlan plan = tools.Plan(context, Tool(47, "%1 %2"), folders);
    ASSERT_EQ(plan.state, ToolPlan::State::ready);
    EXPECT_EQ(plan.launch.arguments[1], Text(node->GetAssembly()->m_name));

    // The tool's file reads back as a project of the assembly's reads.
    CKySeqProject reread;
    platform::FileReader file(plan.inputFiles.at(0));
    CRhArchive ar(file, CRhArchive::load);
    EXPECT_EQ(reread.ImportFromExchange(ar), 1);
    EXPECT_GE(reread.GetFragmentList()->size(), 2u);
}

// A tool without input runs without a project, and its %1 comes to nothing.
TEST_F(ToolInputFixture, ToolWithoutInputRunsAlways) {
    projectOpen = false;
    const SequenceTools tools = Tools();
    const ToolPlan plan = tools.Plan(ToolContext{}, Tool(0, "%1 go %2"), folders);
    ASSERT_EQ(plan.state, ToolPlan::State::ready);
    // Both %1 and %2 are empty and stand alone as words, so they vanish and "go" is the one
    // argument left.
    EXPECT_EQ(plan.launch.arguments, (std::vector<ToolArgument>{Text("go")}));
    EXPECT_TRUE(plan.inputFiles.empty());
    // Types that no test enables never run.
    EXPECT_EQ(tools.Plan(Explorer(Fragments(1)), Tool(51, "%1"), folders).state,
              ToolPlan::State::declined);
}

TEST_F(ToolInputFixture, InconsistentMoleculeIsLeftOutOfAListWithAWarning) {
    const SequenceTools tools = Tools();
    std::vector<CObjInfo> reads = Fragments(3);
    // The pointer leads to the project's own read, so changing its length here is seen by the
    // tools. The length then no longer agrees with the stored letters.
    CKySeqFrag* broken = project->FindFragmentByInfo(reads[1]);
    ASSERT_NE(broken, nullptr);
    broken->m_length += 5;
    const ToolPlan plan = tools.Plan(Explorer(reads), Tool(19, "%1"), folders);
    // One bad molecule does not stop the plan: two of the three reads are still written, and the
    // user gets a single warning that names the third.
    ASSERT_EQ(plan.state, ToolPlan::State::ready);
    EXPECT_EQ(Count(FileContents(plan.inputFiles.at(0)), ">"), 2u);
    ASSERT_EQ(user.warnings.size(), 1u);
    EXPECT_EQ(user.warnings[0].rfind("Inconsistent data found in " + broken->m_name + ":", 0), 0u);
}

}  // namespace
