/*
 * Checks the explorer's model functions on a real project whose reads are assembled into one
 * contig, with no window involved. Lookups, cell texts, sorting and renaming are given the project
 * itself, while deleting and copying are given a scripted shell that leads to the same project. A
 * test sets the shell's answers before a call and afterwards reads which questions and windows
 * were asked about. The checks of names and column titles need no project at all. Several tests
 * change the project step by step, so the order of their statements matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <regex>

#include "explorer/model/ExplorerAdapter.h"
#include "explorer/model/ExplorerColumns.h"
#include "explorer/model/ExplorerShell.h"
#include "sequencing/project/ObjectNames.h"
#include "tests/explorer_model/ScriptedShell.h"
#include "tests/sequencing/project/ProjectTestSupport.h"

using explorer::AddObjectsToExplorerFolder;
using explorer::CDBFieldDef;
using explorer::colChromatogram;
using explorer::colComment;
using explorer::colContigCount;
using explorer::colDateCreated;
using explorer::colDescription;
using explorer::CollectChildEntries;
using explorer::colLength;
using explorer::colSettingsDescription;
using explorer::colStatus;
using explorer::colType;
using explorer::CompareExplorerEntries;
using explorer::CSubsetInfo;
using explorer::DeleteExplorerItems;
using explorer::ExplorerColumnId;
using explorer::ExplorerEntryList;
using explorer::ExplorerShell;
using explorer::GetExplorerCellText;
using explorer::GetExplorerChildCount;
using explorer::GetExplorerColumnId;
using explorer::GetExplorerColumns;
using explorer::GetExplorerItemCount;
using explorer::GetExplorerItemInfo;
using explorer::GetStorageWord;
using explorer::IsWithinAssembly;
using explorer::RenameExplorerObject;

namespace {

// Only the id is set; the functions under test get by with that, so no full column definition is
// needed.
CDBFieldDef Column(ExplorerColumnId id) {
    CDBFieldDef column;
    column.m_id = id;
    return column;
}

using explorer_test::ScriptedShell;

// The twenty reads of the mutations folder, assembled into one contig.
class AssembledProject : public project_test::ProjectFixture {
protected:
    // The node must exist before its contig can be fetched, and the shell is linked to the project
    // last; a failed ASSERT on the way ends the set-up, and gtest then skips the test body.
    void SetUp() override {
        ImportMutationReads();
        node = Assemble(ProjectReads());
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->GetAssembly()->m_contigs.size(), 1u);
        contig = node->GetAssembly()->m_contigs[0].get();
        // DeleteExplorerItems and AddObjectsToExplorerFolder receive no project argument, only the
        // shell, so it has to point at the fixture's project.
        shell.project = project.get();
    }

    // Returns the first match by reference to the node's own entry, so the result must not outlive
    // the node or that entry. It throws when nothing matches, which fails the test instead of
    // handing back a bad reference.
    const CObjInfo& EntryOf(std::int32_t type) const {
        for (const auto& e : node->Entries()) {
            if (e->m_type == type)
                return *e;
        }
        throw std::runtime_error("no entry of that type");
    }

    CAssemblyTree* node = nullptr;
    CKyContig* contig = nullptr;
    ScriptedShell shell;
};

}  // namespace

TEST_F(AssembledProject, CellTextsOfEveryKind) {
    CKySeqFrag& read = *ProjectReads()[0];
    read.m_description = "forward read";
    // Three lines against the contig's single one: the comment column shows the first line and
    // adds "..." only when more follow, so this gives "first..." and the contig gives "only line".
    read.m_comments = {"first", "second", "third"};
    contig->m_comment = "the amplicon";
    contig->m_strings = {"only line"};
    const CObjInfo fragment(read.m_name, read.m_key, objFragment, -1);
    // The same read seen from inside the contig. The last argument carries the contig's id, and
    // the status text names that contig, where the plain entry with -1 is reported as in the main
    // list.
    const CObjInfo placed(read.m_name, read.m_key, objFragmentInContig, contig->m_id);
    const CObjInfo contigEntry = EntryOf(objContig);
    const CObjInfo assembly(node->GetAssembly()->m_name, node->GetAssembly()->m_id, objAssembly,
                            -1);
    const std::string length = std::to_string(read.m_sequence.size());

    // The entry is held by pointer, so the entries above must stay alive until the loop has run.
    struct Case {
        const CObjInfo* entry;
        ExplorerColumnId column;
        std::string text;
    };
    const Case cases[] = {
        {&fragment, colType, "Fragment"},
        {&fragment, colLength, length},
        {&fragment, colChromatogram, "Data exists"},
        {&fragment, colDescription, "forward read"},
        {&fragment, colComment, "first..."},
        {&fragment, colStatus, "In main fragments list"},
        {&placed, colStatus, "In contig 'Contig 1'"},
        {&fragment, colContigCount, " "},
        {&contigEntry, colType, "Contig"},
        {&contigEntry, colLength, std::to_string(contig->m_consensus.size())},
        {&contigEntry, colChromatogram, " "},
        {&contigEntry, colDescription, "the amplicon"},
        {&contigEntry, colComment, "only line"},
        {&contigEntry, colStatus, "Included in assembly 'Assembly 1'"},
        {&assembly, colContigCount, "1"},
        {&assembly, colSettingsDescription, node->GetAssembly()->m_description},
        {&assembly, colType, " "},
    };
    // A column that does not apply to an entry's kind yields a single space, not an empty string,
    // such as the number of contigs of a fragment.
    for (const Case& c : cases) {
        EXPECT_EQ(GetExplorerCellText(project.get(), *c.entry, Column(c.column)), c.text)
            << c.entry->m_name << " column " << c.column;
    }
    // Dates in the program's own form; nothing for missing objects or without a project.
    EXPECT_TRUE(std::regex_match(
        GetExplorerCellText(project.get(), fragment, Column(colDateCreated)),
        std::regex("[01][0-9]:[0-5][0-9] (AM|PM) [A-Z][a-z]+ [0-3][0-9], [0-9]{4}")));
    // A key that no read has: the missing object gives the same single space as a column that does
    // not apply.
    const CObjInfo gone("gone", 999999, objFragment, -1);
    EXPECT_EQ(GetExplorerCellText(project.get(), gone, Column(colType)), " ");
    EXPECT_EQ(GetExplorerCellText(nullptr, fragment, Column(colType)), " ");
    // Here the status is an empty string, unlike the single space above, so code that tests for a
    // blank cell has to reckon with both.
    const CObjInfo notParticipated(read.m_name, read.m_key, objFragmentNotParticipated, -1);
    EXPECT_EQ(GetExplorerCellText(project.get(), notParticipated, Column(colStatus)), "");
}

TEST_F(AssembledProject, SortingKeepsContigsWithTheirReadsAndIsAStrictWeakOrder) {
    // A second contig of two reads of their own, and two loose reads.
    AddRead("loose b", "ACGTACGTAA");
    // The lengths differ on purpose, 3 bases against 10 for "loose b", and the longer read is
    // added first, so sorting by length has to change the order in which they were added.
    AddRead("loose a", "ACG");
    // The entries are copied into one flat list that mixes the assembly's entries, the contig's
    // reads, loose reads and missing objects, so the comparison meets pairs of every such kind.
    std::vector<CObjInfo> entries;
    for (const auto& e : node->Entries())
        entries.push_back(*e);
    for (const auto& e : contig->GetFragmentList())
        entries.push_back(*e);
    // A prefix test: rfind with position 0 can match only at the start of the name. These reads
    // came in with the assembly's entries too, so each is in the list twice under different types.
    for (const auto& frag : *project->GetFragmentList()) {
        if (frag->m_name.rfind("loose", 0) == 0)
            entries.emplace_back(frag->m_name, frag->m_key, objFragment, -1);
    }
    // Added in the order z, a, so a stable sort alone would leave them that way; the comparison
    // itself has to put "missing a" first.
    entries.emplace_back("missing z", 424242, objFragment, -1);
    entries.emplace_back("missing a", 424243, objContig, -1);

    for (const ExplorerColumnId column : {colType, colLength, colDateCreated}) {
        for (const int direction : {1, -1}) {
            // A negative result means that the first entry goes before the second. The direction
            // is passed into the comparison instead of reversing the sorted list, because contigs
            // must precede their reads in both directions.
            const auto less = [&](const CObjInfo& a, const CObjInfo& b) {
                return CompareExplorerEntries(project.get(), a, b, Column(column), direction) < 0;
            };
            // Irreflexive, asymmetric and transitive with transitive equivalence, checked on
            // the table of every pair's answer.
            const std::size_t n = entries.size();
            // Each ordered pair is compared once, n * n calls, and the triple loop below then only
            // reads the table. The checks come before the sort because std::stable_sort has
            // undefined behaviour with an order that is not strict and weak.
            std::vector<std::vector<bool>> lt(n, std::vector<bool>(n));
            for (std::size_t a = 0; a < n; ++a) {
                for (std::size_t b = 0; b < n; ++b)
                    lt[a][b] = less(entries[a], entries[b]);
            }
            // Two entries are equivalent when neither goes before the other, which does not mean
            // that they are the same object.
            const auto equivalent = [&](std::size_t a, std::size_t b) {
                return !lt[a][b] && !lt[b][a];
            };
            for (std::size_t a = 0; a < n; ++a) {
                EXPECT_FALSE(lt[a][a]) << entries[a].m_name;
                for (std::size_t b = 0; b < n; ++b) {
                    EXPECT_FALSE(lt[a][b] && lt[b][a])
                        << entries[a].m_name << ", " << entries[b].m_name;
                    for (std::size_t c = 0; c < n; ++c) {
                        if (lt[a][b] && lt[b][c]) {
                            EXPECT_TRUE(lt[a][c]);
                        }
                        // The rule that mixed orders break most easily: if a ties with b and b
                        // ties with c, a must tie with c too, or the result would depend on which
                        // pairs the sort happens to compare.
                        if (equivalent(a, b) && equivalent(b, c)) {
                            EXPECT_TRUE(equivalent(a, c));
                        }
                    }
                }
            }
            // A fresh copy for each column and direction, so that every sort starts from the same
            // order and not from the previous result.
            std::vector<CObjInfo> sorted = entries;
            std::stable_sort(sorted.begin(), sorted.end(), less);
            // The contig, then its twenty reads, then the loose reads, then the missing ones.
            std::size_t at = 0;
            // The loop ends because the list holds contig entries. "missing a" is one of them, so
            // the name check that follows also shows that the real contig came first.
            while (sorted[at].m_type != objContig)
                ++at;
            EXPECT_EQ(sorted[at].m_name, "Contig 1");
            // The contig's reads follow it without a gap, whichever column and direction are used.
            for (std::size_t i = 1; i <= 20; ++i)
                EXPECT_EQ(sorted[at + i].m_type, objFragmentInContig) << i;
            // Missing objects stay at the end in both directions, and their order by name is not
            // reversed either.
            EXPECT_EQ(sorted[sorted.size() - 2].m_name, "missing a");
            EXPECT_EQ(sorted.back().m_name, "missing z");
            // The loose reads follow the column and the direction.
            std::vector<std::string> loose;
            // Collects the names in sorted order; since each loose read has two entries, a name
            // can turn up twice.
            for (const CObjInfo& e : sorted) {
                if (e.m_name.rfind("loose", 0) == 0)
                    loose.push_back(e.m_name);
            }
            // The assembly lists the later reads too, as not taking part in its run.
            loose.erase(std::unique(loose.begin(), loose.end()), loose.end());
            // By length, ascending gives "loose a" (3) then "loose b" (10), and descending the
            // reverse. By type, only the descending order is checked, and by date neither, so a
            // change there would pass unnoticed.
            if (column == colLength || (column == colType && direction < 0)) {
                EXPECT_EQ(loose, (std::vector<std::string>{direction > 0 ? "loose a" : "loose b",
                                                           direction > 0 ? "loose b" : "loose a"}));
            }
        }
    }
}

TEST(ExplorerNames, RulesAsATable) {
    // The two checks share their rules but not their wording: the texts differ for an empty name
    // and for forbidden characters. Only the item check refuses the reserved name; an object may
    // bear it.
    struct Case {
        std::string name;
        std::string object;  // the reason of the object check, empty when accepted
        std::string item;
    };
    const std::string forbidden = ":\n   | \" \\ $";
    const Case cases[] = {
        {"", "Name cannot be empty", "Name cannot be empty."},
        {"a|b", "Name cannot contain any of the following characters" + forbidden,
         "Regular item name cannot contain any of the following characters" + forbidden},
        {"cost$", "Name cannot contain any of the following characters" + forbidden,
         "Regular item name cannot contain any of the following characters" + forbidden},
        {" lead", "Name cannot start or end with whitespace characters",
         "Name cannot start or end with whitespace characters"},
        {"trail\t", "Name cannot start or end with whitespace characters",
         "Name cannot start or end with whitespace characters"},
        {kReservedItemName, "", std::string(kReservedItemName) + "is a reserved name."},
        {"Contig 12", "", ""},
    };
    // An accepted name has an empty reason, so one comparison covers both acceptance and the exact
    // text of a refusal.
    for (const Case& c : cases) {
        EXPECT_EQ(CheckNewObjectName(c.name).reason(), c.object) << c.name;
        EXPECT_EQ(CheckNewItemName(c.name).reason(), c.item) << c.name;
    }
}

TEST(ExplorerVocabulary, ColumnsNounsAndTitles) {
    std::vector<std::string> titles;
    GetExplorerColumns(objContig, 1, titles);
    EXPECT_EQ(titles, (std::vector<std::string>{"Type", "Length", "Date created", "Date modified",
                                                "Description", "Comment", "Status"}));
    titles.clear();
    GetExplorerColumns(objMainSet, 1, titles);
    // The list was emptied before the call, so finding it empty now shows that the call added no
    // titles for the main set.
    EXPECT_TRUE(titles.empty());
    CDBFieldDef column;
    EXPECT_TRUE(GetExplorerColumnId("Number of contigs", column));
    EXPECT_EQ(column.m_id, colContigCount);
    // Titles are matched with their case: "Type" is a title, "type" is not found. A failed lookup
    // leaves the caller's column as it was, which the repeated check of the id shows.
    EXPECT_FALSE(GetExplorerColumnId("type", column));
    EXPECT_EQ(column.m_id, colContigCount);
    // The first flag asks for the plural and the second for a capital letter, so true, true gives
    // "Assemblies" and true, false gives "items".
    EXPECT_EQ(GetItemTypeNoun(objAssembly, true, true), "Assemblies");
    EXPECT_EQ(GetItemTypeNoun(objFragmentUnassembled, false, false),
              "fragment (not included in assembly)");
    // A type that is not known still gets a noun, the general one, instead of an empty text.
    EXPECT_EQ(GetItemTypeNoun(99, true, false), "items");
    EXPECT_EQ(GetStorageWord(2, false), "shared");
    EXPECT_EQ(GetStorageWord(3, true), " ");
}

TEST_F(AssembledProject, AdapterLookupsAndCounts) {
    const CKySeqProject* p = project.get();
    // What is counted depends on the type: the main set counts its 20 reads, an assembly its
    // contigs, and an unknown name gives 0. The child count of the main set is its number of
    // assemblies, here 1.
    EXPECT_EQ(GetExplorerItemCount(p, objMainSet, "MAIN"), 20);
    EXPECT_EQ(GetExplorerItemCount(p, objAssembly, "Assembly 1"), 1);
    EXPECT_EQ(GetExplorerItemCount(p, objAssembly, "nothing"), 0);
    EXPECT_EQ(GetExplorerChildCount(p, objMainSet, "MAIN"), 1);
    const CObjInfo* assembly = FindExplorerObject(p, objAssembly, "Assembly 1");
    ASSERT_NE(assembly, nullptr);
    EXPECT_EQ(assembly->m_type, objAssembly);
    const CObjInfo* contigEntry = FindExplorerObject(p, objContig, "Contig 1");
    ASSERT_NE(contigEntry, nullptr);
    EXPECT_EQ(contigEntry->m_id, contig->m_id);
    // The name exists, but the type does not, so a lookup by name alone would wrongly succeed
    // here.
    EXPECT_EQ(FindExplorerObject(p, 42, "Contig 1"), nullptr);

    ExplorerEntryList entries;
    EXPECT_TRUE(CollectChildEntries(p, objContig, *contigEntry, entries));
    EXPECT_EQ(entries.size(), 20u);
    CSubsetInfo info;
    ASSERT_TRUE(GetExplorerItemInfo(p, *contigEntry, info));
    EXPECT_EQ(info.m_count, 20);
    // Compares addresses, not contents: the parent must be the very entry that the lookup above
    // returned, so both have to hand out the project's own entry and not a copy.
    EXPECT_EQ(info.m_parent, assembly);
    ASSERT_TRUE(GetExplorerItemInfo(p, CObjInfo("MAIN", 0, objMainSet, -1), info));
    EXPECT_TRUE(info.m_isMain && info.m_isTop);
    // The test includes the assembly itself, not only what lies below it.
    EXPECT_TRUE(IsWithinAssembly(p, *assembly, *assembly));
    EXPECT_FALSE(GetExplorerItemInfo(p, CObjInfo("x", 1, objFragment, -1), info));
}

TEST_F(AssembledProject, RenameFollowsEverywhere) {
    CKySeqFrag& read = *ProjectReads()[3];
    // The main set cannot be renamed.
    EXPECT_FALSE(RenameExplorerObject(project.get(), CObjInfo("MAIN", 0, objMainSet, -1), "X"));
    // The name is kept in several places: the read, its entry found by lookup and its entry in the
    // contig. The checks that follow visit each of them, since missing one would show the old name
    // there.
    EXPECT_TRUE(RenameExplorerObject(
        project.get(), CObjInfo(read.m_name, read.m_key, objFragment, -1), "renamed"));
    EXPECT_EQ(read.m_name, "renamed");
    EXPECT_NE(FindExplorerObject(project.get(), objFragment, "renamed"), nullptr);
    bool inContig = false;
    // Key and name must match in the same entry, so another read that happened to be called
    // "renamed" would not satisfy the check.
    for (const auto& e : contig->GetFragmentList())
        inContig = inContig || (e->m_id == read.m_key && e->m_name == "renamed");
    EXPECT_TRUE(inContig);
    EXPECT_TRUE(RenameExplorerObject(project.get(), EntryOf(objContig), "Amplicon"));
    EXPECT_EQ(contig->m_name, "Amplicon");
    EXPECT_TRUE(RenameExplorerObject(
        project.get(), *FindExplorerObject(project.get(), objAssembly, "Assembly 1"), "Patients"));
    EXPECT_NE(project->FindAssemblyByName("Patients"), nullptr);
}

TEST_F(AssembledProject, DeleteAsksAndTakesAssembliesAlong) {
    // A loose read of no assembly is deleted after one question, and its open window's
    // question: a Cancel there keeps it.
    CKySeqFrag& loose = AddRead("loose", "ACGTTGCA");
    // A copy of name and key, which stays usable after the read itself has been deleted.
    const CObjInfo looseEntry("loose", loose.m_key, objFragment, -1);
    shell.answers = {ExplorerShell::answerYes};
    // This one switch also stands for the read's window: with it off, the Yes to the question is
    // not enough and the read stays.
    shell.closeContigWindows = false;
    EXPECT_FALSE(DeleteExplorerItems(shell, {looseEntry}));
    ASSERT_EQ(shell.readWindowsAsked.size(), 1u);
    EXPECT_EQ(shell.readWindowsAsked[0], std::vector<std::int32_t>{loose.m_key});
    EXPECT_NE(project->FindFragmentByName("loose", true), nullptr);
    shell.answers = {ExplorerShell::answerYes};
    shell.closeContigWindows = true;
    EXPECT_TRUE(DeleteExplorerItems(shell, {looseEntry}));
    EXPECT_EQ(shell.questions.back(), "Delete an item 'loose'?");
    EXPECT_EQ(project->FindFragmentByName("loose", true), nullptr);
    // The checks further down look at the first recorded element and at the number of calls, so
    // what the loose read left behind has to go.
    shell.contigWindowsAsked.clear();
    shell.readWindowsAsked.clear();

    // No on a read of the assembly deletes nothing; a question about one item has no Cancel,
    // which would mean the same.
    CKySeqFrag& read = *ProjectReads()[0];
    const CObjInfo entry(read.m_name, read.m_key, objFragment, -1);
    shell.answers = {ExplorerShell::answerNo};
    EXPECT_FALSE(DeleteExplorerItems(shell, {entry}));
    EXPECT_EQ(shell.questions.back(),
              "You are about to delete an item '" + read.m_name +
                  "' included in assembly 'Assembly 1'. That assembly will be deleted as well. "
                  "Do you want to continue?");
    EXPECT_FALSE(shell.withCancel.back());
    // The question comes before the windows, so after a No no contig window is asked about.
    EXPECT_TRUE(shell.contigWindowsAsked.empty());
    EXPECT_EQ(project->GetFragmentList()->size(), 20u);

    // Of two items, the first question offers Cancel, which stops before the second.
    CKySeqFrag& second = *ProjectReads()[1];
    const CObjInfo secondEntry(second.m_name, second.m_key, objFragment, -1);
    // Emptied so that the comparison with the whole list sees only the questions of the next call.
    shell.questions.clear();
    shell.withCancel.clear();
    shell.answers = {ExplorerShell::answerCancel};
    EXPECT_FALSE(DeleteExplorerItems(shell, {entry, secondEntry}));
    // One element means that one question was put for two items: Cancel ended the call before the
    // second. The value true shows that Cancel was offered, unlike for the single item above.
    EXPECT_EQ(shell.withCancel, std::vector<bool>{true});

    // Yes asks the contig's open window and the read's about their unsaved edits first; Cancel
    // there deletes nothing.
    shell.answers = {ExplorerShell::answerYes};
    shell.closeContigWindows = false;
    EXPECT_FALSE(DeleteExplorerItems(shell, {entry}));
    // Deleting the read takes its assembly along, so the windows of the contigs in it are asked
    // about as well as the read's own.
    ASSERT_EQ(shell.contigWindowsAsked.size(), 1u);
    EXPECT_EQ(shell.contigWindowsAsked[0], std::vector<std::int32_t>{contig->GetId()});
    EXPECT_EQ(shell.readWindowsAsked[0], std::vector<std::int32_t>{read.m_key});
    // The refusal comes before any change: both the assembly and all 20 reads are still there, not
    // just one of the two.
    EXPECT_NE(project->FindAssemblyByName("Assembly 1"), nullptr);
    EXPECT_EQ(project->GetFragmentList()->size(), 20u);

    // Yes takes the assembly with it; the main set is shown.
    const std::string name = read.m_name;
    shell.answers = {ExplorerShell::answerYes};
    shell.closeContigWindows = true;
    EXPECT_TRUE(DeleteExplorerItems(shell, {entry}));
    EXPECT_EQ(project->FindAssemblyByName("Assembly 1"), nullptr);
    EXPECT_EQ(project->FindFragmentByName(name, true), nullptr);
    // Only the chosen read goes, 20 - 1 = 19; the other reads of the deleted assembly remain in
    // the project.
    EXPECT_EQ(project->GetFragmentList()->size(), 19u);
    // One over the whole test, so the earlier deletion of the loose read, which removed no
    // assembly, did not switch the view.
    EXPECT_EQ(shell.mainSetShown, 1);
}

// The main set's count stays the number of fragments it lists after every kind of change.
TEST_F(AssembledProject, MainSetCountFollowsEveryChange) {
    // Counts the main set's fragment entries afresh and passes over its assembly entry, which
    // gives a figure to hold against the count the explorer reports.
    auto listed = [this] {
        return std::count_if(project->GetAssemblyTree()->Entries().begin(),
                             project->GetAssemblyTree()->Entries().end(),
                             [](const auto& entry) { return IsFragmentType(entry->m_type); });
    };
    CKySeqFrag& first = *ProjectReads()[0];
    const CObjInfo firstEntry(first.m_name, first.m_key, objFragment, -1);
    // The expected count is the running total after the step, not the change the step makes.
    struct Step {
        const char* name;
        std::function<void()> change;
        std::int32_t count;
    };
    // The steps build on one another and cannot be reordered: 20, then 21 with the added read, 22
    // with the copy, 22 after the rename, 21 without the first read and 20 without the renamed
    // one. The copy outlives its original, which is why the end is 20 and not 19.
    const Step steps[] = {
        {"assembled", [] {}, 20},
        {"read added", [this] { AddRead("loose", "ACGTTGCA"); }, 21},
        {"copied",
         [&, this] { EXPECT_TRUE(AddObjectsToExplorerFolder(shell, -1, {firstEntry}, false)); },
         22},
        {"renamed",
         [this] {
             EXPECT_TRUE(RenameExplorerObject(
                 project.get(), *FindExplorerObject(project.get(), objFragment, "loose"),
                 "renamed"));
         },
         22},
        {"deleted with its assembly",
         [&, this] {
             // A single Yes covers both the read and the assembly that goes with it.
             shell.answers = {ExplorerShell::answerYes};
             EXPECT_TRUE(DeleteExplorerItems(shell, {firstEntry}));
         },
         21},
        {"loose read deleted",
         [this] {
             shell.answers = {ExplorerShell::answerYes};
             // Found by the name that the rename step gave it, so this step fails if that one did
             // not take effect.
             EXPECT_TRUE(DeleteExplorerItems(
                 shell, {*FindExplorerObject(project.get(), objFragment, "renamed")}));
         },
         20},
    };
    for (const Step& step : steps) {
        step.change();
        // Both figures are compared with the expected one, so a count that drifts from the list
        // shows up at the step that caused it.
        EXPECT_EQ(GetExplorerItemCount(project.get(), objMainSet, "MAIN"), step.count) << step.name;
        EXPECT_EQ(listed(), step.count) << step.name;
    }
}

TEST_F(AssembledProject, CopiesOfFragmentsAndContigs) {
    const std::size_t before = project->GetFragmentList()->size();
    CKySeqFrag& read = *ProjectReads()[0];
    EXPECT_TRUE(AddObjectsToExplorerFolder(
        shell, -1, {CObjInfo(read.m_name, read.m_key, objFragment, -1), EntryOf(objContig)}, true));
    // One new fragment for each selected object: a contig is copied as a single fragment made from
    // its consensus, not as a contig with its reads.
    ASSERT_EQ(project->GetFragmentList()->size(), before + 2);
    // The last argument of the call, true here, adds " (c)" to the name; the call with false
    // further down gives a name without it.
    const CKySeqFrag* copy = project->FindFragmentByName("Copy of " + read.m_name + " (c)", true);
    ASSERT_NE(copy, nullptr);
    // The copy has a key of its own, since entries refer to reads by key and could not tell the
    // two apart otherwise.
    EXPECT_NE(copy->m_key, read.m_key);
    const CKySeqFrag* consensus = project->FindFragmentByName("Copy of Contig 1 (c)", true);
    ASSERT_NE(consensus, nullptr);
    std::string ungapped = contig->m_consensus;
    // The gap signs of the consensus are left out of the copy: "AC-GT" with 5 characters would
    // become a read of 4. Only the lengths are compared, not the bases.
    ungapped.erase(std::remove(ungapped.begin(), ungapped.end(), '-'), ungapped.end());
    EXPECT_EQ(consensus->m_sequence.size(), ungapped.size());
    // A second copy gets the next free name.
    EXPECT_TRUE(AddObjectsToExplorerFolder(
        shell, -1, {CObjInfo(read.m_name, read.m_key, objFragment, -1)}, false));
    EXPECT_NE(project->FindFragmentByName("Copy of " + read.m_name, true), nullptr);
    EXPECT_FALSE(
        AddObjectsToExplorerFolder(shell, -1, {CObjInfo("nothing", 1, objFragment, -1)}, false));
}
