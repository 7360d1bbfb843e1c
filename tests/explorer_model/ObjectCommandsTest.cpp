// The explorer's object commands without windows, on projects of real reads: the exchange block
// and its token, copies pasted into the main set, name rules of a rename, the Edit texts, the
// show flags, the property rows, the view options in the profile, and files and text from
// outside.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "app/model/FileRecognition.h"
#include "explorer/model/DataSources.h"
#include "explorer/model/ExplorerAdapter.h"
#include "explorer/model/ExplorerShell.h"
#include "explorer/model/ObjectExchange.h"
#include "explorer/model/ObjectProperties.h"
#include "explorer/model/ObjectRules.h"
#include "explorer/model/ObjectTransfer.h"
#include "explorer/model/ViewOptions.h"
#include "platform/Profile.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqFragList.h"
#include "sequencing/project/ObjectNames.h"
#include "tests/explorer_model/ScriptedShell.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"
#include "uikit/model/FileSpec.h"

using explorer::AddObjectsToExplorerFolder;
using explorer::ApplyObjectEdit;
using explorer::CanCopyObjects;
using explorer::CanDeleteObjects;
using explorer::CanOpenObject;
using explorer::CanRenameObject;
using explorer::CanShowProperties;
using explorer::CDataSource;
using explorer::CollectRelatives;
using explorer::ContextOrFirst;
using explorer::ContextOrSelection;
using explorer::ContextOrSingle;
using explorer::CopyPageSelection;
using explorer::DataSourceClient;
using explorer::DataSourceList;
using explorer::DetailsFields;
using explorer::DroppedFileSink;
using explorer::DroppedImport;
using explorer::EndLabelEdit;
using explorer::ExchangeFormatOfCopyPage;
using explorer::ExchangeToken;
using explorer::FormatObjectText;
using explorer::ImportDroppedFiles;
using explorer::ImportSequenceText;
using explorer::IsMoveOffered;
using explorer::IsShowFlagChecked;
using explorer::LabelEditResult;
using explorer::ListShowOption;
using explorer::LoadObjectEdit;
using explorer::MakeSelectionProperties;
using explorer::MakeSetProperties;
using explorer::ObjectCommandContext;
using explorer::ObjectEditText;
using explorer::ObjectExchangeBlock;
using explorer::ObjectPropertySheet;
using explorer::PasteObjectBlock;
using explorer::ReadObjectBlock;
using explorer::RelativesHeading;
using explorer::RelativesNode;
using explorer::showAll;
using explorer::SplitCommentLines;
using explorer::ToggleShowFlag;
using explorer::TreeOrSelection;
using explorer::ViewProfileSection;
using explorer::WriteObjectBlock;
using explorer::XObjListColumn;

using app::DefaultFileRecognitionProbes;
using app::FileRecognitionProbes;
using app::SniffFileType;

namespace {

using test_support::TempFolder;
using test_support::WriteFile;

using explorer_test::ScriptedShell;

// The sink of dropped files over the fixture's project.
class ProjectSink : public DroppedFileSink {
public:
    CKySeqProject* ProjectForImport() override { return project; }
    // The path is recorded and success reported without opening anything. A test can thus tell
    // files handed over as documents from files imported into the project.
    bool OpenFile(const std::string& path) override {
        opened.push_back(path);
        return true;
    }
    void ProjectChanged() override { ++changes; }
    // This goes through the real file specification, so the messages for missing files and folders
    // that the tests compare are the ones that class produces, not texts made up by the sink.
    std::optional<std::string> UnreadableText(const std::string& path) const override {
        return uikit::CWyvFileSpec(path, uikit::wyvFileTypeNone).UnreadableText();
    }

    CKySeqProject* project = nullptr;
    std::vector<std::string> opened;
    int changes = 0;
};

// The program's recognition, refusing what it does not recognise.
DocumentFileType Sniff(const std::string& path) {
    // The probes begin as the program's defaults and lose just the raw text confirmation, so
    // recognition cannot stop a test to ask about a file. The rest of the recognition is what the
    // program uses.
    FileRecognitionProbes probes = DefaultFileRecognitionProbes();
    probes.confirmRawText = nullptr;
    return SniffFileType(path, true, probes);
}

// Six reads in the main set, the first four assembled into an assembly with contigs.
class ObjectProject : public project_test::ProjectFixture {
protected:
    // Reads 4 and 5 stay outside the assembly, and tests rely on that when they need a loose read.
    // The shell and the sink borrow the project by plain pointer, so both act on the fixture's own
    // project and changes made through either are visible to the checks.
    void SetUp() override {
        ImportMutationReads(6);
        std::vector<CKySeqFrag*> reads = ProjectReads();
        reads.resize(4);
        node = Assemble(reads);
        ASSERT_NE(node, nullptr);
        shell.project = project.get();
        sink.project = project.get();
    }

    // The i-th fragment entry of the main set (the set also lists its assemblies).
    const CObjInfo& MainEntry(std::size_t i) const {
        for (const auto& e : project->GetAssemblyTree()->Entries()) {
            // The type test comes first, so i is lowered for fragment entries and not for the
            // assemblies between them. MainEntry(5) passes five fragments and returns the sixth.
            // The test for a range needs the fragment types to be consecutive values. An index
            // beyond the last fragment ends in the exception.
            if (e->m_type >= objFragment && e->m_type <= objFragmentNotParticipated && i-- == 0)
                return *e;
        }
        throw std::runtime_error("no such fragment entry");
    }
    // The first entry of the type is returned by reference, and the search runs anew on each call.
    // After a rename a second call therefore gives the entry with its new name, while a copy taken
    // earlier keeps the old one.
    const CObjInfo& NodeEntry(std::int32_t type) const {
        for (const auto& e : node->Entries()) {
            if (e->m_type == type)
                return *e;
        }
        throw std::runtime_error("no entry of that type");
    }
    // A list of names by value is a snapshot, so a test can compare the fragment list before and
    // after an import that should change nothing.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& f : *project->GetFragmentList())
            names.push_back(f->m_name);
        return names;
    }
    std::size_t FragmentCount() const { return project->GetFragmentList()->size(); }

    CAssemblyTree* node = nullptr;
    ScriptedShell shell;
    ProjectSink sink;
    // A fixed token plays the part of this run's identity. It has 32 characters, the length that
    // the random tokens have, and a block that carries it counts as written by the same run.
    const ExchangeToken token{"0123456789abcdef0123456789abcdef"};
};

// The bytes of a literal without the NUL the compiler adds.
template <std::size_t N>
std::string Raw(const char (&literal)[N]) {
    // The length is passed explicitly because the literals contain NULs; a string made from the
    // pointer alone would end at the first one. N counts the closing NUL, hence the subtraction: a
    // literal of three visible bytes has N equal to 4.
    return std::string(literal, N - 1);
}

// Builds the raw form of a block by hand, so that tests can make blocks the writer would not.
// Strings "a" and "b" become a, NUL, b, NUL, NUL: five bytes. An empty string inside the list
// looks the same as the closing NUL, which one of the cases below uses.
std::string Block(std::initializer_list<std::string> strings) {
    std::string bytes;
    for (const std::string& s : strings) {
        bytes += s;
        bytes.push_back('\0');
    }
    bytes.push_back('\0');
    return bytes;
}

}  // namespace

// --- The exchange block -------------------------------------------------------------------

TEST(ObjectExchangeBlock, RoundTripKeepsEveryField) {
    // The two objects differ in type, and one has -1 as its last number, so negative values pass
    // through the text form as well.
    ObjectExchangeBlock block;
    block.token = "feedc0de";
    block.dataKind = 1;
    block.setType = 2;
    block.setName = "Assembly 1";
    block.objects = {CObjInfo("000256_11cF.scf", 12, objFragmentInContig, 40),
                     CObjInfo("Contig 1", 40, objContig, -1)};
    const platform::Result<ObjectExchangeBlock> read = ReadObjectBlock(WriteObjectBlock(block));
    ASSERT_TRUE(read.ok()) << read.reason();
    EXPECT_EQ(read.value().token, "feedc0de");
    EXPECT_EQ(read.value().setType, 2);
    EXPECT_EQ(read.value().setName, "Assembly 1");
    EXPECT_EQ(read.value().objects, block.objects);
    // The plain text leaves the token out and puts the set type before the data kind, the reverse
    // of their order in the block. Each object follows as type, id, last number and name, so the
    // first one reads 4, 12, 40 and its name.
    EXPECT_EQ(FormatObjectText(block), "2|1|Assembly 1|4|12|40|000256_11cF.scf|7|40|-1|Contig 1");
}

TEST(ObjectExchangeBlock, RefusesBadHeadsAndPassesOverBadGroups) {
    struct Case {
        const char* what;
        std::string bytes;
        bool accepted;
        std::size_t objects;
    };
    const Case cases[] = {
        {"kind 3", Block({"t", "3", "1", "MAIN", "1", "3", "1", "-1", "F"}), false, 0},
        {"set type 0", Block({"t", "1", "0", "MAIN", "1", "3", "1", "-1", "F"}), false, 0},
        {"set type 9", Block({"t", "1", "9", "MAIN", "1", "3", "1", "-1", "F"}), false, 0},
        {"count 0", Block({"t", "1", "1", "MAIN", "0", "3", "1", "-1", "F"}), false, 0},
        {"no token", Block({"", "1", "1", "MAIN", "1", "3", "1", "-1", "F"}), false, 0},
        {"count not a number", Block({"t", "1", "1", "MAIN", "1x", "3", "1", "-1", "F"}), false, 0},
        {"only four strings",
         Raw("t\0"
             "1\0"
             "1\0"
             "MAIN"),
         false, 0},
        {"empty", std::string(), false, 0},
        {"an incomplete last group", Block({"t", "1", "1", "MAIN", "2", "3", "1", "-1", "F", "3"}),
         true, 1},
        {"a group with a bad id, then one whose empty name ends the list",
         Block({"t",  "1", "1", "MAIN", "3",  "3", "x", "-1", "G",  "3", "2",
                "-1", "H", "3", "5",    "-1", "",  "3", "6",  "-1", "I"}),
         true, 1},
        {"no closing NUL, last name at the end",
         Raw("t\0"
             "1\0"
             "1\0"
             "M\0"
             "1\0"
             "3\0"
             "1\0"
             "-1\0"
             "F"),
         true, 1},
    };
    for (const Case& c : cases) {
        const platform::Result<ObjectExchangeBlock> read = ReadObjectBlock(c.bytes);
        EXPECT_EQ(read.ok(), c.accepted) << c.what;
        if (read.ok()) {
            EXPECT_EQ(read.value().objects.size(), c.objects) << c.what;
        } else {
            // All refusals share one message, so the user is not told which string of the head was
            // wrong.
            EXPECT_EQ(read.reason(), "Cannot parse Tarnwickglade project-specific data.") << c.what;
        }
    }
}

// A block belongs to a run when its token equals that run's token. Random tokens keep blocks from
// two running programs apart, which matters because object ids are meaningful within one project
// alone.
TEST(ObjectExchangeBlock, TokensOfTwoRunsDiffer) {
    const ExchangeToken a = ExchangeToken::MakeRandom();
    const ExchangeToken b = ExchangeToken::MakeRandom();
    EXPECT_EQ(a.Text().size(), 32u);
    EXPECT_NE(a, b);
    ObjectExchangeBlock block;
    block.token = a.Text();
    EXPECT_TRUE(block.IsFrom(a));
    EXPECT_FALSE(block.IsFrom(b));
}

// --- Copies into the main set ---------------------------------------------------------------

TEST_F(ObjectProject, PastedFragmentsAndContigsBecomeNewFragments) {
    // The entries are copied by value because pasting changes the project, and the checks
    // afterwards still need the names and ids the objects had before.
    const CObjInfo read = MainEntry(0);
    const CObjInfo contig = NodeEntry(objContig);
    const std::int32_t lastKey = project->GetLastObjectId();
    const std::size_t before = FragmentCount();
    ObjectExchangeBlock block{token.Text(), 1, objMainSet, "MAIN", {read, contig}};
    // The block goes through its byte form first, so the paste gets what a reader of the exchange
    // data would get and not the block as it was built in memory.
    const auto parsed = ReadObjectBlock(WriteObjectBlock(block));
    ASSERT_TRUE(parsed.ok());
    ASSERT_TRUE(PasteObjectBlock(shell, parsed.value(), token, -1));

    ASSERT_EQ(FragmentCount(), before + 2);
    // The list is held by reference, so the fragments added by the second paste are seen through
    // it too. New fragments are appended in the order of the block: the read's copy at index
    // before, the contig's right behind it.
    const auto& list = *project->GetFragmentList();
    const CKySeqFrag& readCopy = *list[before];
    const CKySeqFrag& contigCopy = *list[before + 1];
    EXPECT_EQ(readCopy.m_name, "Copy of " + read.m_name);
    EXPECT_EQ(contigCopy.m_name, "Copy of " + contig.m_name);
    // Copies must get ids of their own, above the last one given out. A reused id would make a
    // lookup by entry ambiguous between the copy and its source.
    EXPECT_GT(readCopy.m_key, lastKey);
    EXPECT_GT(contigCopy.m_key, readCopy.m_key);
    EXPECT_EQ(readCopy.m_sequence, project->FindFragmentByInfo(read)->m_sequence);
    // A consensus carries '-' where the alignment has gaps, but a fragment made from it is a plain
    // sequence. The expected length is therefore taken after the gaps are removed; a consensus of
    // AC-GT would give a copy of four bases.
    std::string ungapped = project->FindContigByInfo(contig)->m_consensus;
    std::erase(ungapped, '-');
    EXPECT_EQ(contigCopy.m_sequence.size(), ungapped.size());
    EXPECT_NE(project->FindContigByInfo(contig), nullptr) << "the contig stays";

    // A second paste names the copies by number.
    ASSERT_TRUE(PasteObjectBlock(shell, parsed.value(), token, -1));
    // The plain "Copy of" name is taken by the first paste, so the number moves into the middle of
    // the name and starts at 2.
    EXPECT_EQ(list[before + 2]->m_name, "Copy (2) of " + read.m_name);
}

// The entry in the block does exist in this project, so the foreign token alone is the reason for
// the refusal. The unchanged count shows that the check comes before anything is added.
TEST_F(ObjectProject, BlockOfAnotherRunIsNotPasted) {
    ObjectExchangeBlock block{"someone else", 1, objMainSet, "MAIN", {MainEntry(0)}};
    const std::size_t before = FragmentCount();
    EXPECT_FALSE(PasteObjectBlock(shell, block, token, -1));
    EXPECT_EQ(FragmentCount(), before);
    EXPECT_FALSE(IsMoveOffered());
}

TEST_F(ObjectProject, ReverseComplementedCopiesLeaveTheSourcesAlone) {
    const CObjInfo read = MainEntry(1);
    const std::string bases = project->FindFragmentByInfo(read)->m_sequence;
    // The last argument asks for the reverse complement: the bases are read backwards and each is
    // replaced by its partner, so AACG becomes CGTT. The copy's name gets " (c)" at its end to
    // tell it from a plain copy.
    ASSERT_TRUE(AddObjectsToExplorerFolder(shell, -1, {read}, true));
    const CKySeqFrag& copy = *project->GetFragmentList()->back();
    EXPECT_EQ(copy.m_name, "Copy of " + read.m_name + " (c)");
    std::string expected;
    ReverseComplementString(bases, expected);
    EXPECT_EQ(copy.m_sequence, expected);
    // The source is compared with the bases saved before the call, which would reveal a complement
    // made in place.
    EXPECT_EQ(project->FindFragmentByInfo(read)->m_sequence, bases);
}

// --- Names ----------------------------------------------------------------------------------

TEST_F(ObjectProject, RenameRulesRefuseWithTheirMessages) {
    // The names and entries are copied before the second assembly is made, so the expected
    // messages do not depend on what that step does to the entries.
    const CObjInfo first = MainEntry(0);
    const std::string taken = MainEntry(5).m_name;  // a read outside the assembly
    const CObjInfo assembly =
        *project->GetAssemblyTree()->FindEntryByName(node->GetAssembly()->m_name);
    // A clash between assemblies needs two of them. The two reads left over by SetUp make the
    // second, and its name, chosen by the program, is then looked up among the entries.
    ASSERT_NE(Assemble({ProjectReads()[4], ProjectReads()[5]}), nullptr);
    std::string otherAssembly;
    for (const auto& e : project->GetAssemblyTree()->Entries()) {
        if (e->m_type == objAssembly && e->m_name != assembly.m_name)
            otherAssembly = e->m_name;
    }
    ASSERT_FALSE(otherAssembly.empty());
    // The setItem flag says whether the edit came from the set tree. For a malformed or reserved
    // name it selects the caption: "New Item Name" for a set and "New Object Name" for an object
    // of the list. A name that is already taken gives "Rename" in both cases.
    struct Case {
        CObjInfo object;
        std::string name;
        bool setItem;
        std::string message;
        std::string caption;
    };
    const Case cases[] = {
        {first, taken, false,
         "Cannot rename " + first.m_name + ": a fragment named " + taken +
             " already exists.\nSpecify a different name.",
         "Rename"},
        {assembly, otherAssembly, true,
         "Cannot rename " + assembly.m_name + ": an assembly named " + otherAssembly +
             " already exists.\nSpecify a different name.",
         "Rename"},
        {first, "trailing ", false, "Name cannot start or end with whitespace characters",
         "New Object Name"},
        {first, "a|b", false, "Name cannot contain any of the following characters:\n   | \" \\ $",
         "New Object Name"},
        {assembly, "Temp (auto)", true, "Temp (auto)is a reserved name.", "New Item Name"},
    };
    for (const Case& c : cases) {
        const LabelEditResult r = EndLabelEdit(project.get(), c.object, c.name.c_str(), c.setItem);
        EXPECT_EQ(r.outcome, LabelEditResult::refused) << c.name;
        EXPECT_EQ(r.refusal.reason, c.message);
        EXPECT_EQ(r.refusal.caption, c.caption);
    }
    // A refusal must come before any change, so the fragment is still found and still has its
    // first name after all the attempts.
    EXPECT_NE(project->FindFragmentByInfo(first), nullptr);
    EXPECT_EQ(project->FindFragmentByInfo(first)->m_name, first.m_name);
}

TEST_F(ObjectProject, LabelEditRenamesEverywhereAndSaysWhomToTell) {
    const CObjInfo placed = NodeEntry(objFragmentInContig);
    const CObjInfo contig = NodeEntry(objContig);

    // A null text means that the edit was cancelled. Entering the old name again is no change, and
    // it must not be refused as a name already taken by the object itself.
    EXPECT_EQ(EndLabelEdit(project.get(), placed, nullptr, false).outcome,
              LabelEditResult::cancelled);
    EXPECT_EQ(EndLabelEdit(project.get(), placed, placed.m_name.c_str(), false).outcome,
              LabelEditResult::unchanged);

    LabelEditResult r = EndLabelEdit(project.get(), placed, "Patient 256 forward", false);
    ASSERT_EQ(r.outcome, LabelEditResult::renamed);
    // The code tells the caller which notification to send after the rename: 6 for a fragment, and
    // 5 for the contig further down.
    EXPECT_EQ(r.notifyCode, 6);
    // The entry used for this lookup still has the old name, so the fragment is found by its id.
    // The next check covers the other side: no entry of the main set is left under the old name.
    EXPECT_EQ(project->FindFragmentByInfo(placed)->m_name, "Patient 256 forward");
    EXPECT_EQ(FindExplorerObject(project.get(), objFragment, placed.m_name), nullptr);

    r = EndLabelEdit(project.get(), contig, "Exon 11", false);
    ASSERT_EQ(r.outcome, LabelEditResult::renamed);
    EXPECT_EQ(r.notifyCode, 5);
    EXPECT_EQ(NodeEntry(objContig).m_name, "Exon 11");

    CObjInfo main(CKySeqProject::kMainSetName, 0, objMainSet, -1);
    // The main set cannot be renamed at all. This is the outcome failed and not refused, which is
    // the one that carries a message about the entered name.
    EXPECT_EQ(EndLabelEdit(project.get(), main, "Other", true).outcome, LabelEditResult::failed);
}

TEST_F(ObjectProject, EditStoresDescriptionAndCommentLines) {
    const CObjInfo read = MainEntry(5);
    const CObjInfo contig = NodeEntry(objContig);
    // The loop runs over copies of both entries, so object keeps its old name during the rename.
    // The second load works with that outdated entry because the id still matches.
    for (const CObjInfo& object : {read, contig}) {
        std::optional<ObjectEditText> text = LoadObjectEdit(project.get(), object);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->name, object.m_name);
        text->name = object.m_name + " edited";
        text->description = "checked by hand";
        text->comment = "first\r\n\r\nthird";
        // The flag is an output: it is set when the edit also changed the name, which a caller
        // needs to know in order to refresh what shows the object.
        bool renamed = false;
        ASSERT_TRUE(ApplyObjectEdit(project.get(), object, *text, renamed));
        EXPECT_TRUE(renamed);
        const std::optional<ObjectEditText> again = LoadObjectEdit(project.get(), object);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->name, object.m_name + " edited");
        EXPECT_EQ(again->description, "checked by hand");
        EXPECT_EQ(again->comment, "first\r\n\r\nthird");
    }
    // The comment is edited as one text but stored line by line. The text "first", a blank line
    // and "third" has two line breaks and gives three strings, the middle one empty.
    EXPECT_EQ(project->FindFragmentByInfo(read)->m_comments,
              (std::vector<std::string>{"first", "", "third"}));
    // Splitting gives one line more than there are breaks, so an empty text is one empty line and
    // "a" with a break is two. Nothing is dropped at the end, which keeps a trailing break when
    // the lines are joined again.
    EXPECT_EQ(SplitCommentLines(""), (std::vector<std::string>{""}));
    EXPECT_EQ(SplitCommentLines("a\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_FALSE(LoadObjectEdit(project.get(), CObjInfo("gone", 99999, objFragment, -1)));
}

// --- Display and enabling -----------------------------------------------------------------

TEST(ObjectDisplayFlags, EachCommandTogglesItsBit) {
    // The numbers are written out here, and not taken from the code under test, so a changed bit
    // shows up. Turning off contigs, for example, takes flags of 15 to 11, and a second toggle
    // gives 15 back. The checks expect showAll to contain all four bits.
    const std::pair<ListShowOption, int> options[] = {{ListShowOption::unassembled, 1},
                                                      {ListShowOption::otherFragments, 2},
                                                      {ListShowOption::contigs, 4},
                                                      {ListShowOption::expandContigs, 8}};
    for (const auto& [option, bit] : options) {
        const int flags = showAll;
        const int once = ToggleShowFlag(flags, option);
        EXPECT_EQ(once, flags & ~bit) << static_cast<int>(option);
        EXPECT_FALSE(IsShowFlagChecked(once, option));
        EXPECT_EQ(ToggleShowFlag(once, option), flags) << "twice restores";
        EXPECT_TRUE(IsShowFlagChecked(flags, option));
    }
    // A value that is no known option has no bit, so the flags come back as they were.
    EXPECT_EQ(ToggleShowFlag(5, static_cast<ListShowOption>(12345)), 5);
}

TEST(ObjectCommandEnabling, FollowsWhereTheCommandCameFrom) {
    const CObjInfo assembly("Assembly 1", 1, objAssembly, -1);
    const CObjInfo main("MAIN", 0, objMainSet, -1);
    const CObjInfo loose("F", 2, objFragmentUnassembled, 1);
    const CObjInfo read("R", 3, objFragment, -1);

    // With no context item and an inactive list, the tree's selection is what the commands act on.
    // An assembly may be renamed there, but the main set, selected next, may not.
    ObjectCommandContext tree;
    tree.projectOpen = true;
    tree.treeSelected = &assembly;
    EXPECT_TRUE(CanRenameObject(tree));
    EXPECT_FALSE(CanDeleteObjects(tree)) << "assemblies are dismissed, not deleted";
    EXPECT_TRUE(CanShowProperties(tree));
    tree.treeSelected = &main;
    tree.shownSet = main;
    EXPECT_FALSE(CanRenameObject(tree));

    // A context item is enough for deleting, copying and opening, even though nothing says that a
    // project is open. Properties need the project as well, so they stay off here.
    ObjectCommandContext menu;
    menu.contextItem = &loose;
    EXPECT_TRUE(CanDeleteObjects(menu));
    EXPECT_TRUE(CanCopyObjects(menu));
    EXPECT_TRUE(CanOpenObject(menu));
    EXPECT_FALSE(CanShowProperties(menu)) << "no project";

    // An active list with nothing selected offers no target, so both commands are off until the
    // selection is filled. Read and loose have different fragment types, and the mixed pair may
    // still be deleted.
    ObjectCommandContext list;
    list.projectOpen = true;
    list.listActive = true;
    EXPECT_FALSE(CanDeleteObjects(list));
    EXPECT_FALSE(CanOpenObject(list));
    list.selection = {&read, &loose};
    EXPECT_TRUE(CanDeleteObjects(list));
}

TEST(ObjectCommandTargets, ContextItemComesFirst) {
    const CObjInfo a("a", 1, objFragment, 0), b("b", 2, objFragment, 0), set("s", 3, 2, 0);
    // The contexts hold plain pointers to a, b and set, which are locals of the test and outlive
    // them. Giving each list context a selected tree item makes a wrong fallback to the tree
    // visible as &set in a result.
    const auto list = [&set](std::vector<const CObjInfo*> selected, const CObjInfo* focused,
                             const CObjInfo* contextItem = nullptr) {
        ObjectCommandContext c;
        c.listActive = true;
        c.selection = std::move(selected);
        c.focused = focused;
        c.contextItem = contextItem;
        // The tree keeps its selection while the list is active; the rules pass it by.
        c.treeSelected = &set;
        return c;
    };
    // Leaves the list inactive, so these contexts show what a rule does with the tree alone.
    const auto tree = [](const CObjInfo* contextItem, const CObjInfo* treeSelected) {
        ObjectCommandContext c;
        c.contextItem = contextItem;
        c.treeSelected = treeSelected;
        return c;
    };
    // The three contexts separate the conditions for a single object: two has too many selected,
    // one has its sole object focused, and unfocused has one object selected while the focus is on
    // another.
    const ObjectCommandContext two = list({&a, &b}, &b);
    const ObjectCommandContext one = list({&a}, &a);
    const ObjectCommandContext unfocused = list({&a}, &b);

    // The three Context rules take the context item first and then the list. They differ in what
    // they accept from the list: the first selected object, one that is alone and focused, or the
    // whole selection. None of them falls back to the tree, so a tree selection without a context
    // item yields nothing.
    EXPECT_EQ(ContextOrFirst(list({&a, &b}, &b, &set)), &set);
    EXPECT_EQ(ContextOrFirst(two), &a);
    EXPECT_EQ(ContextOrFirst(tree(nullptr, &b)), nullptr);
    EXPECT_EQ(ContextOrSingle(two), nullptr);
    EXPECT_EQ(ContextOrSingle(one), &a);
    EXPECT_EQ(ContextOrSingle(unfocused), nullptr);
    EXPECT_EQ(ContextOrSingle(list({&a}, &a, &set)), &set);
    EXPECT_EQ(ContextOrSingle(tree(nullptr, &b)), nullptr);
    EXPECT_EQ(ContextOrSelection(list({&a, &b}, &b, &set)), std::vector<const CObjInfo*>{&set});
    EXPECT_EQ(ContextOrSelection(two), (std::vector<const CObjInfo*>{&a, &b}));
    EXPECT_TRUE(ContextOrSelection(tree(nullptr, &b)).empty());
    // The list's selection wins while the list is active; else the context item, else the
    // tree's selection.
    EXPECT_EQ(TreeOrSelection(list({&a, &b}, &b, &set)), (std::vector<const CObjInfo*>{&a, &b}));
    EXPECT_EQ(TreeOrSelection(tree(&set, &b)), std::vector<const CObjInfo*>{&set});
    EXPECT_EQ(TreeOrSelection(tree(nullptr, &b)), std::vector<const CObjInfo*>{&b});
    EXPECT_TRUE(TreeOrSelection(tree(nullptr, nullptr)).empty());
}

// --- Properties -----------------------------------------------------------------------------

TEST_F(ObjectProject, PropertyRowsOfEveryKind) {
    // The main set has no name row, and its caption says "Fragments" instead of MAIN. The six
    // fragments include the four that were assembled, since assembling leaves them in the main
    // set.
    const ObjectPropertySheet main =
        MakeSetProperties(project.get(), 1, CObjInfo("MAIN", 0, objMainSet, -1));
    EXPECT_EQ(main.caption, "Fragments Properties");
    EXPECT_EQ(main.typeText, "Project");
    EXPECT_EQ(main.rows, (std::vector<std::pair<std::string, std::string>>{
                             {"Number of fragments", "6"}, {"Number of assemblies", "1"}}));

    const CObjInfo assembly =
        *project->GetAssemblyTree()->FindEntryByName(node->GetAssembly()->m_name);
    const ObjectPropertySheet a = MakeSetProperties(project.get(), 1, assembly);
    EXPECT_EQ(a.caption, assembly.m_name + " Properties");
    EXPECT_EQ(a.typeText, "Assembly");
    EXPECT_TRUE(a.showRelatives);
    ASSERT_EQ(a.rows.size(), 5u);
    EXPECT_EQ(a.rows[0], std::make_pair(std::string("Name"), assembly.m_name));
    EXPECT_EQ(a.rows[1].first, "Number of contigs");
    EXPECT_EQ(a.rows[1].second, std::to_string(node->GetAssembly()->m_contigs.size()));

    // The description is put on the fragment itself before the sheet is made, because the sheet
    // reads its rows from the object when it is built.
    CKySeqFrag& first = *ProjectReads()[0];
    first.m_description = "forward";
    // The selection takes pointers to entries, and MainEntry returns a reference to the project's
    // own entry, so its address outlives the expression.
    const ObjectPropertySheet f = MakeSelectionProperties(project.get(), 1, {&MainEntry(0)});
    EXPECT_EQ(f.typeText, "Fragment");
    EXPECT_FALSE(f.showRelatives);
    ASSERT_EQ(f.rows.size(), 9u);  // the name and eight fragment columns
    EXPECT_EQ(f.rows[2],
              std::make_pair(std::string("Length"), std::to_string(first.m_sequence.size())));
    EXPECT_EQ(f.rows[6], std::make_pair(std::string("Description"), std::string("forward")));

    const ObjectPropertySheet c = MakeSetProperties(project.get(), 1, NodeEntry(objContig));
    EXPECT_EQ(c.typeText, "Contig");
    EXPECT_EQ(c.rows.size(), 8u);

    // Several objects share one sheet. It takes its caption from the first name followed by ",..."
    // and shows a count instead of the rows of any one object.
    const ObjectPropertySheet three =
        MakeSelectionProperties(project.get(), 1, {&MainEntry(0), &MainEntry(1), &MainEntry(2)});
    EXPECT_EQ(three.caption, MainEntry(0).m_name + ",... Properties");
    EXPECT_EQ(three.nameText, "3 Fragments");
    EXPECT_EQ(three.typeText, "fragments");
    EXPECT_EQ(three.rows,
              (std::vector<std::pair<std::string, std::string>>{{"Number of items", "3"}}));
    // An empty selection gives an empty sheet, which its empty caption shows; it is not an error.
    EXPECT_TRUE(MakeSelectionProperties(project.get(), 1, {}).caption.empty());
}

TEST_F(ObjectProject, RelativesFollowTheAssemblyTree) {
    const std::string top = node->GetAssembly()->m_name;
    std::vector<CKySeqFrag*> reads = ProjectReads();
    // Assembling two of the reads again under the first assembly's name puts the new assembly
    // inside the old one. This gives the tree the two levels that the test needs.
    ASSERT_NE(Assemble({reads[0], reads[1]}, top), nullptr);
    std::string child;
    for (const auto& e : node->Entries()) {
        if (e->m_type == objAssembly)
            child = e->m_name;
    }
    ASSERT_FALSE(child.empty());
    const CObjInfo topEntry = *project->GetAssemblyTree()->FindEntryByName(top);
    const CObjInfo childEntry = *node->FindEntryByName(child);

    // Going down, the list starts with the object itself and its child assemblies hang below it.
    // The contigs and fragments of the assembly are not listed, so exactly one child is expected.
    const std::vector<RelativesNode> down = CollectRelatives(project.get(), 1, topEntry, false);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].object.m_name, top);
    ASSERT_EQ(down[0].children.size(), 1u);
    EXPECT_EQ(down[0].children[0].object.m_name, child);

    // Going up uses the same shape turned over: the root is the child assembly, and its parent
    // appears among the root's children. An assembly directly under the main set has no parents to
    // show, and the result is then empty instead of a root standing alone.
    const std::vector<RelativesNode> up = CollectRelatives(project.get(), 1, childEntry, true);
    ASSERT_EQ(up.size(), 1u);
    ASSERT_EQ(up[0].children.size(), 1u);
    EXPECT_EQ(up[0].children[0].object.m_name, top);
    EXPECT_TRUE(CollectRelatives(project.get(), 1, topEntry, true).empty());
    EXPECT_EQ(RelativesHeading(childEntry, true), "Parents of " + child + ":");
}

// --- View options in the profile ------------------------------------------------------------

// The section names are tested with the frame's columns in ExplorerStateTest.
TEST(ViewOptions, SectionsFieldsAndFormats) {
    platform::MemoryProfile profile;
    ViewProfileSection section(profile, 1, objMainSet);
    // The empty title and the unknown one are there to be dropped, so the fields start as Type and
    // Length. Just Length has a format, which matters when the alignments are stored below.
    profile.WriteString("View Local Fragments", "$Fields", "Type||Length|Nonsense");
    profile.WriteString("View Local Fragments", "Length", "-r$60");
    EXPECT_EQ(section.GetFieldNames(), (std::vector<std::string>{"Type", "Length"}));

    // The fields form two lists: the displayed ones in the user's order, and the available ones
    // sorted by title. A title moves between them and is in one at a time, so Type and Length are
    // missing from the available list.
    DetailsFields fields = DetailsFields::FromProfile(section, 1);
    EXPECT_EQ(fields.Available(),
              (std::vector<std::string>{"Comment", "Date created", "Date modified", "Description",
                                        "Status"}))
        << "the contig columns: no Chromatogram";
    EXPECT_EQ(fields.Alignment(1), XObjListColumn::alignRight);
    // The first field has nowhere to go. The index comes back unchanged, so a caller can keep its
    // selection on the returned value without a special case.
    EXPECT_FALSE(fields.CanMoveUp(0));
    EXPECT_EQ(fields.MoveUp(0), 0);

    // Show takes an index in the available list and a place in the displayed one, and returns
    // where the field now stands. Moving it down then swaps it with its neighbour: Type, Comment,
    // Length becomes Type, Length, Comment, and the result is 2.
    EXPECT_EQ(fields.Show(0, 1), 1);  // "Comment" before "Length"
    EXPECT_EQ(fields.Displayed(), (std::vector<std::string>{"Type", "Comment", "Length"}));
    EXPECT_EQ(fields.MoveDown(1), 2);
    // Hide returns an index in the available list, not in the displayed one. After Comment has
    // left, that list has four titles, and Type sorts behind all of them.
    EXPECT_EQ(fields.Hide(0), 4);  // "Type" back in sorted place, after "Status"
    EXPECT_EQ(fields.Available()[3], "Status");
    // A place of -1 means the end. Length and Comment are displayed at this point, so the new
    // field gets index 2.
    EXPECT_EQ(fields.Show(0, -1), 2);                     // "Date created" appended
    fields.SetAlignment(1, XObjListColumn::alignCenter);  // Comment: no format yet
    fields.SetAlignment(0, XObjListColumn::alignCenter);  // Length keeps direction and width
    // Until this call the changes exist in the fields object alone. Storing writes the order and
    // the formats: Length goes from "-r$60" to "-c$60", while Comment, without a stored format,
    // gets the default direction and width and becomes "+c$100".
    fields.Store(section);

    EXPECT_EQ(profile.GetString("View Local Fragments", "$Fields", ""),
              "Length|Comment|Date created");
    EXPECT_EQ(profile.GetString("View Local Fragments", "Length", ""), "-c$60");
    EXPECT_EQ(profile.GetString("View Local Fragments", "Comment", ""), "+c$100");
    EXPECT_EQ(section.GetColumnFormats().at("Comment"), "+c$100");
    section.SetStatusFieldName("Length");
    // The main set and the fragment set type share one section, so a status field stored through
    // the first is read through the second, by a new section object on the same profile.
    EXPECT_EQ(ViewProfileSection(profile, 1, objFragment).GetStatusFieldName(), "Length");

    EXPECT_EQ(CopyPageSelection(3), 2);
    EXPECT_EQ(ExchangeFormatOfCopyPage(CopyPageSelection(2)), 2);
}

// --- Files and text from outside --------------------------------------------------------------

TEST_F(ObjectProject, DroppedTraceFilesAddFragments) {
    const std::string folder = std::string(QV_TESTDATA_DIR);
    const std::size_t before = FragmentCount();
    // The two files have different trace formats, SCF and ABI, and both go through one call with
    // the real recognition. The counter of successes and the empty report must agree, since a
    // failure would be named in the report.
    const DroppedImport done = ImportDroppedFiles(
        sink, {folder + "/mutations/002461_11cF.scf", folder + "/abi/310.ab1"}, Sniff);
    EXPECT_EQ(done.imported, 2);
    EXPECT_TRUE(done.Report().empty()) << done.Report();
    ASSERT_EQ(FragmentCount(), before + 2);
    EXPECT_FALSE(project->GetFragmentList()->back()->m_sequence.empty());
    // The sink hears of at least one change for each imported file. Just a lower bound is checked,
    // so further notifications do no harm.
    EXPECT_GE(sink.changes, 2);
}

TEST_F(ObjectProject, HostileOrBrokenFilesAreNamedAndChangeNothing) {
    TempFolder temp;
    const std::string folder = std::string(QV_TESTDATA_DIR);
    const std::string bytes = test_support::FileContents(folder + "/mutations/000256_11cF.scf");
    // A real trace cut to a third keeps its beginning, so it can be recognised by its head and
    // still has to fail when the rest is read.
    WriteFile(temp / "cut.scf", bytes.substr(0, bytes.size() / 3));
    WriteFile(temp / "empty.fasta", "");
    // The bytes come from a formula and not from a random source, so a failure can be repeated. As
    // 7919 is odd, any 256 steps in a row give all byte values once, NUL among them.
    std::string noise;
    for (int i = 0; i < 4096; ++i)
        noise.push_back(static_cast<char>((i * 7919) % 256));
    WriteFile(temp / "noise.bin", noise);
    WriteFile(temp / "header only.fasta", ">nothing follows\n");
    WriteFile(temp / "no bases.gb", "LOCUS       X 10 bp DNA\nDEFINITION  nothing else.\n");
    // A folder with the ending of a trace file shows that the name alone does not decide; trying
    // to read it must give a message of its own.
    std::filesystem::create_directory(temp / "folder.scf");
    const std::vector<std::string> paths = {
        temp / "cut.scf",           temp / "empty.fasta",     temp / "noise.bin",
        temp / "header only.fasta", temp / "no bases.gb",     temp / "folder.scf",
        temp / "missing.ab1",       folder + "/abi/fake.ab1",
    };
    const std::vector<std::string> before = Names();
    const DroppedImport done = ImportDroppedFiles(sink, paths, Sniff);
    EXPECT_EQ(done.imported, 0);
    EXPECT_EQ(Names(), before);
    EXPECT_TRUE(sink.opened.empty());
    // Each of the eight paths must leave one failure, and the files after a bad one are still
    // tried. Together with the unchanged names this shows that nothing was imported halfway.
    ASSERT_EQ(done.failures.size(), paths.size());
    const std::string report = done.Report();
    for (const char* name :
         {"cut.scf", "empty.fasta", "noise.bin", "header only.fasta", "no bases.gb", "fake.ab1"}) {
        // The line break before the name makes sure that it starts a line of the report, and the
        // colon that a reason follows. Six of the eight files are checked in this form; the folder
        // and the missing file follow with their full lines.
        EXPECT_NE(report.find(std::string("\n") + name + ": "), std::string::npos) << name;
    }
    // A file that cannot be read at all is told so, not as a file of an unknown kind.
    for (const char* line : {"Unable to read from folder.scf, it is a folder.",
                             "missing.ab1: Cannot find this file."}) {
        EXPECT_NE(report.find(std::string("\n") + line + "\n"), std::string::npos) << report;
    }
}

// An imported file that left features of unknown kinds out is named in the report with the
// count, after the files that were not imported; pasted text under its own name.
TEST_F(ObjectProject, FeaturesLeftOutAreReported) {
    TempFolder temp;
    // Of the three features, gene is known and the other two are not, so a count of 2 shows that
    // the known one is not counted. The entry itself is valid, with 12 bases as its first line
    // says.
    const std::string entry =
        "LOCUS       NCR  12 bp    DNA\n"
        "FEATURES             Location/Qualifiers\n"
        "     ncRNA           1..12\n"
        "     operon          1..12\n"
        "     gene            1..12\n"
        "ORIGIN\n"
        "        1 acgtacgtac gt\n"
        "//\n";
    WriteFile(temp / "ncrna.gb", entry);
    WriteFile(temp / "empty.fasta", "");
    DroppedImport done = ImportDroppedFiles(sink, {temp / "ncrna.gb"}, Sniff);
    EXPECT_EQ(done.imported, 1);
    EXPECT_EQ(done.Report(), "File ncrna.gb: 2 features of unknown kinds were left out.");
    // The same file is dropped together with one that fails, so the report must hold both parts. A
    // file with features left out still counts as imported, which is why the count is 1.
    done = ImportDroppedFiles(sink, {temp / "empty.fasta", temp / "ncrna.gb"}, Sniff);
    EXPECT_EQ(done.imported, 1);
    EXPECT_EQ(done.Report(),
              "This file was not imported:\nempty.fasta: its kind is not recognised.\n"
              "File ncrna.gb: 2 features of unknown kinds were left out.");
    done = ImportSequenceText(sink, entry, temp.path(), Sniff);
    EXPECT_EQ(done.Report(), "File Pasted sequence: 2 features of unknown kinds were left out.");
}

// A dropped file's protein entry is refused by name and the reads around it are imported; a
// file of proteins alone is not imported, naming each.
TEST_F(ObjectProject, ProteinEntriesOfADroppedFileAreRefusedByNameBesideItsReads) {
    TempFolder temp;
    // The protein stands between two reads, so the import has to go on after refusing it. The
    // second file has no read at all and must end as a failure.
    WriteFile(temp / "mixed.fasta",
              ">first\nACGTACGTTAGG\n>pep\nMKVLAAGIVGLLQPSFE\n>second\nGGCCTTAACG\n");
    WriteFile(temp / "proteins.fasta", ">pep1\nMKVLAAGIVGLLQPSFE\n>pep2\nMEEPQSDPSVEPPLSQ\n");
    const std::size_t before = FragmentCount();
    const DroppedImport done =
        ImportDroppedFiles(sink, {temp / "mixed.fasta", temp / "proteins.fasta"}, Sniff);
    // The count is of files, not of reads: the mixed file brings two fragments but adds 1, and the
    // protein file adds nothing.
    EXPECT_EQ(done.imported, 1);
    ASSERT_EQ(FragmentCount(), before + 2);
    EXPECT_NE(project->FindFragmentByName("first", true), nullptr);
    EXPECT_NE(project->FindFragmentByName("second", true), nullptr);
    // The wording follows the number of refused entries, "are proteins" for two and "is a protein"
    // for one. The failed file comes first although it was dropped last.
    EXPECT_EQ(done.Report(),
              "This file was not imported:\n"
              "proteins.fasta: the entries pep1, pep2 are proteins, which cannot be imported as "
              "reads.\n"
              "File mixed.fasta: the entry pep is a protein, which cannot be imported as a read.");
}

TEST_F(ObjectProject, ProjectFilesAreOpenedNotImported) {
    TempFolder temp;
    // The fixture's own project is saved to get a real project file for the recognition. The sink
    // then receives its path, and handing it over successfully counts as one import.
    SaveProjectFile(temp / "saved.twp", *project);
    const DroppedImport done = ImportDroppedFiles(sink, {temp / "saved.twp"}, Sniff);
    EXPECT_EQ(done.imported, 1);
    EXPECT_EQ(sink.opened, (std::vector<std::string>{temp / "saved.twp"}));
}

TEST_F(ObjectProject, TextFromOutsideIsImportedAsSequences) {
    TempFolder temp;
    const std::size_t before = FragmentCount();
    // Text without a header line is taken as one sequence, and its lines are joined: 12 and 8
    // bases give a read of 20. With no name in the text, the read is called "Pasted sequence".
    DroppedImport done = ImportSequenceText(sink, "ACGTTGCAACGT\nGGCCAATT\n", temp.path(), Sniff);
    EXPECT_EQ(done.imported, 1) << done.Report();
    ASSERT_EQ(FragmentCount(), before + 1);
    EXPECT_EQ(project->GetFragmentList()->back()->m_name, "Pasted sequence");
    EXPECT_EQ(project->GetFragmentList()->back()->m_sequence, "ACGTTGCAACGTGGCCAATT");

    // Headers split the text into two reads with names of their own. The import count is 1 all the
    // same, since it counts the text as one source, so the fragments are counted separately: three
    // more than at the start.
    done = ImportSequenceText(sink, ">first\nACGTAC\n>second\nGGTTAA\n", temp.path(), Sniff);
    EXPECT_EQ(done.imported, 1) << done.Report();
    ASSERT_EQ(FragmentCount(), before + 3);
    EXPECT_EQ(project->GetFragmentList()->back()->m_name, "second");

    // Prose, a line that begins like structured data and an empty text must all be refused with
    // the same report. None of them may leave a fragment behind, which the count after the loop
    // confirms.
    for (const std::string& text : {std::string("Dear colleague, see attached."),
                                    std::string("obj|SequencingProject\n"), std::string()}) {
        done = ImportSequenceText(sink, text, temp.path(), Sniff);
        EXPECT_EQ(done.imported, 0) << text;
        // Text that is no sequence is spoken of as text, not as a file.
        EXPECT_EQ(done.Report(), "The text was not imported: it is not a sequence.") << text;
    }
    EXPECT_EQ(FragmentCount(), before + 3);
    // The text passes through a file in the given folder. The folder must be empty after the
    // refused texts as well as after the imported ones.
    EXPECT_TRUE(std::filesystem::is_empty(temp.path())) << "the scratch file is removed";
}

// --- Data sources ---------------------------------------------------------------------------

TEST(DataSources, OpenOnceActivateAfterwardsAndForget) {
    // The client counts how often it is brought to the front. It lives on the stack, so the list
    // may refer to it but must not delete it. It is declared before the list and therefore
    // outlives it.
    struct Client : DataSourceClient {
        void Activate() override { ++activations; }
        int activations = 0;
    } client;
    std::vector<int> kinds;
    // The factory notes each kind it is asked for, which shows how often a client was really made.
    // It captures by reference, so it may be used within this test alone.
    const CDataSource::ClientFactory make = [&](int kind) -> DataSourceClient* {
        kinds.push_back(kind);
        return &client;
    };
    DataSourceList list = DataSourceList::MakeDefault();
    ASSERT_EQ(list.Entries().size(), 3u);
    EXPECT_EQ(list.Entries()[0].m_name, "Add Source");
    EXPECT_EQ(DataSourceList::ImageOf(list.Entries()[0]), 0);
    // The first entry has no client. Opening it returns the name of a wizard for the caller to
    // show, and the factory is not called; an empty result, as for entry 2, means that there is
    // nothing more to show.
    EXPECT_EQ(list.Open(0, make), "Add Source Wizard");
    EXPECT_EQ(list.Open(2, make), "");
    // The first Open of entry 2 makes the client, and this second one activates the client already
    // there. Hence one recorded kind and one activation, not two.
    EXPECT_EQ(list.Open(2, make), "");
    EXPECT_EQ(kinds, (std::vector<int>{2}));
    EXPECT_EQ(client.activations, 1);
    EXPECT_EQ(list.Edit(1), "Edit Source Wizard");
    // Detaching succeeds just for the entry that holds the client. Entry 1 never had one and says
    // no, so a closing client can be offered to the entries one by one until its owner is found.
    EXPECT_FALSE(list.Entries()[1].DetachClient(&client));
    EXPECT_TRUE(list.Entries()[2].DetachClient(&client));
    EXPECT_FALSE(DataSourceList::AcceptLabelEdit("x"));
}
