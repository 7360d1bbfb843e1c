// Assemblies in the project tree: attaching finished runs, their names and explorer entries,
// dismissing them, renaming reads and contigs, and the tree in the project file.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/sequencing/project/ProjectTestSupport.h"

namespace {

using project_test::EngineContig;
using project_test::Entries;
using project_test::Placement;
using project_test::Store;

class AssemblyTreeTest : public project_test::ProjectFixture {
protected:
    // Attaches a run over the reads from the named set whose engine made these contigs.
    CAssemblyTree* Attach(const std::vector<CKySeqFrag*>& reads,
                          std::vector<std::unique_ptr<CKyContig>> contigs,
                          const std::string& set = CKySeqProject::kMainSetName) {
        CAssemblyJob job;
        FillJob(job, reads, set);
        job.m_results = std::move(contigs);
        if (!AttachAssemblyResult(*project, job)) {
            return nullptr;
        }
        return job.m_result_node;
    }

    // A run over the reads whose one contig holds the first two of them.
    CAssemblyTree* AttachPair(const std::vector<CKySeqFrag*>& reads,
                              const std::string& set = CKySeqProject::kMainSetName) {
        std::vector<std::unique_ptr<CKyContig>> contigs;
        std::vector<std::unique_ptr<CKySeqFragPos>> placements;
        placements.push_back(Placement(*project, *reads[0], 0));
        placements.push_back(Placement(*project, *reads[1], 2, {}, true));
        contigs.push_back(EngineContig(*project, std::move(placements)));
        return Attach(reads, std::move(contigs), set);
    }

    // A fresh project of the reads A, B, C and D in four assemblies: Assembly 1 (A, B), below it
    // Assembly 1.1 (A, C), Assembly 2 (B, C), below it Assembly 2.1 (C, D); each of them with
    // one contig. The contigs' ids are kept by their addresses for the windows a dismissal
    // closes, whose contigs are gone then. No nodes when one did not attach.
    struct FourAssemblies {
        std::vector<CKySeqFrag*> reads;
        std::vector<CAssemblyTree*> nodes;
        std::map<const CKyContig*, std::int32_t> ids;

        std::set<std::int32_t> IdsOf(const std::vector<const CKyContig*>& contigs) const {
            std::set<std::int32_t> found;
            for (const CKyContig* contig : contigs) {
                found.insert(ids.at(contig));
            }
            return found;
        }
    };
    FourAssemblies MakeFourAssemblies() {
        project = std::make_unique<CKySeqProject>(shell);
        shell.project = project.get();
        shell.closedContigs.clear();
        shell.reloadedContigs.clear();
        FourAssemblies four;
        four.reads = {&AddRead("A", "ACGTACGTAC"), &AddRead("B", "GTACGTTA"),
                      &AddRead("C", "TTGACCAGTA"), &AddRead("D", "CCCGGGAAAT")};
        const std::vector<CKySeqFrag*>& r = four.reads;
        four.nodes = {AttachPair({r[0], r[1]}), AttachPair({r[0], r[2]}, "Assembly 1"),
                      AttachPair({r[1], r[2]}), AttachPair({r[2], r[3]}, "Assembly 2")};
        if (!std::all_of(four.nodes.begin(), four.nodes.end(), [](auto* n) { return n; })) {
            four.nodes.clear();
            return four;
        }
        for (const CAssemblyTree* node : four.nodes) {
            for (const auto& contig : *node->GetContigList()) {
                four.ids[contig.get()] = contig->GetId();
            }
        }
        return four;
    }
    static std::set<std::int32_t> Set(const std::vector<std::int32_t>& ids) {
        return {ids.begin(), ids.end()};
    }

    std::string Name(const CAssemblyTree* node) const {
        return node != nullptr && node->GetAssembly() != nullptr ? node->GetAssembly()->m_name
                                                                 : "(none)";
    }
};

TEST_F(AssemblyTreeTest, AttachNamesAssembliesAndContigsAndListsEveryKindOfEntry) {
    CKySeqFrag& a = AddRead("A", "ACGTACGTAC");
    CKySeqFrag& b = AddRead("B", "GTACGTTA");
    CKySeqFrag& c = AddRead("C", "TTGACCAGTA");
    CKySeqFrag& d = AddRead("D", "CCCGGGAAAT");
    const std::int32_t modifiedBefore = shell.modifiedCalls;

    // A run over A, B, C from the main set: a contig of A and B, C left over, D not taking part.
    CAssemblyTree* first = AttachPair({&a, &b, &c});
    ASSERT_NE(first, nullptr);
    const CAssembly& one = *first->GetAssembly();
    const std::string aid = std::to_string(one.m_id);
    ASSERT_EQ(one.m_contigs.size(), 1u);
    const CKyContig& contig1 = *one.m_contigs[0];
    const std::string c1 = std::to_string(contig1.m_id);
    EXPECT_EQ(one.m_name, "Assembly 1");
    EXPECT_EQ(contig1.m_name, "Contig 1");
    EXPECT_EQ(contig1.GetAssembly(), first);
    EXPECT_EQ(one.m_description, assemblySettings.m_description);
    EXPECT_NE(one.m_created, 0);
    EXPECT_EQ(first->GetContigNumberBase(), 1);
    EXPECT_EQ(Entries(*first), (std::vector<std::string>{"Contig 1:7:" + aid, "A:4:" + c1,
                                                         "B:4:" + c1, "C:5:" + aid, "D:6:" + aid}));
    EXPECT_EQ(
        Entries(*project->GetAssemblyTree()),
        (std::vector<std::string>{"Assembly 1:2:-1", "A:3:-1", "B:3:-1", "C:3:-1", "D:3:-1"}));
    EXPECT_TRUE(one.ContainsFragment(a.m_key));
    EXPECT_TRUE(one.ContainsFragment(c.m_key));
    EXPECT_FALSE(one.ContainsFragment(d.m_key));
    // The copies and the consensus were made from the project.
    EXPECT_EQ(contig1.m_placed.size(), 2u);
    EXPECT_EQ(contig1.m_consensus.size(), 10u);
    EXPECT_GT(shell.modifiedCalls, modifiedBefore);

    // A run over C and D from that assembly: its contig continues the numbering, and the
    // parent's contig, which shares no read with it, is listed as inherited.
    CAssemblyTree* child = AttachPair({&c, &d}, "Assembly 1");
    ASSERT_NE(child, nullptr);
    const CAssembly& two = *child->GetAssembly();
    const std::string a2 = std::to_string(two.m_id);
    const std::string c2 = std::to_string(two.m_contigs[0]->m_id);
    EXPECT_EQ(two.m_name, "Assembly 1.1");
    EXPECT_EQ(two.m_contigs[0]->m_name, "Contig 2");
    EXPECT_EQ(child->GetParentNode(), first);
    EXPECT_EQ(Entries(*child),
              (std::vector<std::string>{"Contig 1:7:" + aid, "A:4:" + c1, "B:4:" + c1,
                                        "Contig 2:7:" + a2, "C:4:" + c2, "D:4:" + c2}));
    EXPECT_EQ(Entries(*first)[0], "Assembly 1.1:2:" + aid);
    EXPECT_EQ(one.m_modified, two.m_created);

    // A run over the consensus of Contig 1 and C: the contig item lists Contig 1, and the reads
    // of Contig 1 no longer count as not taking part.
    std::unique_ptr<CKySeqFrag> consensus = contig1.CreateConsensusFragment(*project);
    consensus->m_id = contig1.m_id_text;
    consensus->m_key = contig1.m_id;
    std::vector<std::unique_ptr<CKyContig>> contigs;
    std::vector<std::unique_ptr<CKySeqFragPos>> placements;
    placements.push_back(
        Placement(*project, *consensus, 0, {}, false, CKySeqFragPos::kindContigItem));
    placements.push_back(Placement(*project, c, 4));
    contigs.push_back(EngineContig(*project, std::move(placements)));
    CAssemblyTree* third = Attach({consensus.get(), &c}, std::move(contigs));
    ASSERT_NE(third, nullptr);
    const std::string a3 = std::to_string(third->GetAssembly()->m_id);
    const std::string c3 = std::to_string(third->GetAssembly()->m_contigs[0]->m_id);
    EXPECT_EQ(Name(third), "Assembly 2");
    // The contig item's entry carries the name "Contig 1", so the new contig takes the next.
    EXPECT_EQ(Entries(*third), (std::vector<std::string>{"Contig 2:7:" + a3, "Contig 1:8:" + c3,
                                                         "C:4:" + c3, "D:6:" + a3}));

    // Lookups through the project.
    EXPECT_EQ(project->FindAssemblyByName("Assembly 1.1"), child);
    EXPECT_EQ(project->FindContigById(c2), two.m_contigs[0].get());
    EXPECT_EQ(project->FindContigByName("Contig 2"), two.m_contigs[0].get());
    EXPECT_EQ(project->FindContigByInfo(*first->Entries()[1]), &contig1);
    EXPECT_EQ(project->FindAssemblyContaining(child->Entries()[4].get()), child);
    EXPECT_EQ(project->FindAssemblyContaining(two.m_contigs[0]->GetFragmentList()[0].get()), child);
    EXPECT_EQ(project->GetAssemblyTree()->FindById(-1), project->GetAssemblyTree());
    EXPECT_EQ(project->GetAssemblyTree()->FindById(two.m_id), child);
    EXPECT_EQ(project->GetAssemblyTree()->FindAssemblyEntry(two.m_id), first->Entries()[0].get());
    EXPECT_EQ(project->GetAssemblyTree()->CollectAssemblies(c.m_key),
              (CAssemblyTree::NodeList{child, third}));
    EXPECT_EQ(project->GetAssemblyTree()->CollectAssemblies(d.m_key),
              (CAssemblyTree::NodeList{child}));
}

TEST_F(AssemblyTreeTest, RunsThatCannotBeAttached) {
    CKySeqFrag& a = AddRead("A", "ACGTACGTAC");
    CKySeqFrag& b = AddRead("B", "GTACGTTA");
    CAssemblyJob empty;
    EXPECT_FALSE(AttachAssemblyResult(*project, empty));
    // No contigs, or a set that is not there.
    EXPECT_EQ(Attach({&a, &b}, {}), nullptr);
    CAssemblyJob job;
    FillJob(job, {&a, &b}, "Assembly 9");
    EXPECT_FALSE(AttachAssemblyResult(*project, job));
    EXPECT_EQ(project->GetAssemblyTree()->GetChildren().size(), 0u);
    EXPECT_EQ(job.m_result_node, nullptr);
}

TEST_F(AssemblyTreeTest, NamesSkipTheNamesLeftByDismissedAssemblies) {
    CKySeqFrag& a = AddRead("A", "ACGTACGTAC");
    CKySeqFrag& b = AddRead("B", "GTACGTTA");
    EXPECT_EQ(Name(AttachPair({&a, &b})), "Assembly 1");
    EXPECT_EQ(Name(AttachPair({&a, &b})), "Assembly 2");
    project->DismissAssembly("Assembly 1");
    EXPECT_EQ(Name(AttachPair({&a, &b})), "Assembly 3");

    EXPECT_EQ(Name(AttachPair({&a, &b}, "Assembly 2")), "Assembly 2.1");
    EXPECT_EQ(Name(AttachPair({&a, &b}, "Assembly 2")), "Assembly 2.2");
    project->DismissAssembly("Assembly 2.1");
    EXPECT_EQ(Name(AttachPair({&a, &b}, "Assembly 2")), "Assembly 2.3");
    EXPECT_EQ(Name(AttachPair({&a, &b}, "Assembly 2.3")), "Assembly 2.3.1");

    // Dismissing an assembly takes the assemblies below it, closes their contig windows and
    // has the reads' windows checked again.
    shell.closedContigs.clear();
    shell.editableUpdates.clear();
    const std::int32_t modified = shell.modifiedCalls;
    project->DismissAssembly("Assembly 2");
    for (const char* gone : {"Assembly 2", "Assembly 2.2", "Assembly 2.3", "Assembly 2.3.1"}) {
        EXPECT_EQ(project->FindAssemblyByName(gone), nullptr) << gone;
    }
    EXPECT_EQ(shell.closedContigs.size(), 4u);
    EXPECT_EQ(shell.editableUpdates.size(), 8u);
    EXPECT_EQ(shell.modifiedCalls, modified + 1);
    EXPECT_EQ(Entries(*project->GetAssemblyTree()),
              (std::vector<std::string>{"Assembly 3:2:-1", "A:3:-1", "B:3:-1"}));
    EXPECT_EQ(project->GetAssemblyTree()->GetDescendantCount(), 2);
    // An unknown name changes nothing.
    project->DismissAssembly("Assembly 7");
    EXPECT_EQ(shell.modifiedCalls, modified + 1);
    EXPECT_NE(project->FindAssemblyByName("Assembly 3"), nullptr);
}

TEST_F(AssemblyTreeTest, ASingleContigOfReversedReadsIsTurnedRound) {
    CKySeqFrag& a = AddRead("A", "ACGTACGTAC");
    CKySeqFrag& b = AddRead("B", "GTACGTTA");
    CKySeqFrag& c = AddRead("C", "TTGACCAGTACG");
    std::vector<std::unique_ptr<CKySeqFragPos>> placements;
    placements.push_back(Placement(*project, a, 0, {2}, true));
    placements.push_back(Placement(*project, b, 4, {}, true));
    placements.push_back(Placement(*project, c, 6, {1, 5}, true));
    std::vector<std::unique_ptr<CKyContig>> contigs;
    contigs.push_back(EngineContig(*project, std::move(placements)));
    ASSERT_EQ(contigs[0]->m_consensus.size(), 20u);
    CAssemblyTree* node = Attach({&a, &b, &c}, std::move(contigs));
    ASSERT_NE(node, nullptr);
    const CKyContig& contig = *node->GetAssembly()->m_contigs[0];
    struct Expected {
        std::int32_t key, start, end;
        std::vector<std::int32_t> gaps;
    };
    const Expected expected[] = {
        {c.m_key, 0, 13, {8, 12}}, {b.m_key, 8, 15, {}}, {a.m_key, 9, 19, {8}}};
    ASSERT_EQ(contig.m_placements.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const CKySeqFragPos& p = *contig.m_placements[i];
        EXPECT_EQ(p.m_key, expected[i].key) << i;
        EXPECT_FALSE(p.IsReversed()) << i;
        EXPECT_EQ(p.m_start, expected[i].start) << i;
        EXPECT_EQ(p.m_end, expected[i].end) << i;
        std::vector<std::int32_t> gaps;
        for (const CSymbolOffset& g : p.m_gaps) {
            gaps.push_back(g.m_offset);
        }
        EXPECT_EQ(gaps, expected[i].gaps) << i;
        // The row made from the read fills the placement exactly, its gaps where they stand.
        const CKySeqFrag* placed = contig.FindPlacedFragment(p);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(static_cast<std::int32_t>(placed->m_sequence.size()), p.m_end - p.m_start + 1);
        for (const std::int32_t g : expected[i].gaps) {
            EXPECT_EQ(placed->m_sequence[static_cast<std::size_t>(g)], '-');
        }
    }

    // Two contigs, or one with a forward read, stay as the engine made them.
    std::vector<std::unique_ptr<CKySeqFragPos>> mixed;
    mixed.push_back(Placement(*project, a, 0, {}, true));
    mixed.push_back(Placement(*project, b, 4, {}, false));
    std::vector<std::unique_ptr<CKyContig>> more;
    more.push_back(EngineContig(*project, std::move(mixed)));
    const CKyContig& kept = *Attach({&a, &b}, std::move(more))->GetAssembly()->m_contigs[0];
    EXPECT_TRUE(kept.m_placements[0]->IsReversed());
    EXPECT_EQ(kept.m_placements[1]->m_start, 4);
}

TEST_F(AssemblyTreeTest, DismissingAssembliesThatHoldAChangedRead) {
    CKySeqFrag& a = AddRead("A", "ACGTACGTAC");
    CKySeqFrag& b = AddRead("B", "GTACGTTA");
    CKySeqFrag& c = AddRead("C", "TTGACCAGTA");
    CAssemblyTree* one = AttachPair({&a, &b});                // Assembly 1: A and B
    CAssemblyTree* sub = AttachPair({&a, &c}, "Assembly 1");  // Assembly 1.1: A and C
    CAssemblyTree* two = AttachPair({&b, &c});                // Assembly 2: B and C
    ASSERT_TRUE(one && sub && two);

    // A read of Assembly 1.1 was saved from its contig window: that assembly moves to the top,
    // every other assembly with the read goes.
    project->DismissOtherAssemblies(sub, CObjInfo("C", c.m_key, objFragment, -1));
    EXPECT_EQ(sub->GetParentNode(), project->GetAssemblyTree());
    EXPECT_NE(project->FindAssemblyByName("Assembly 1"), nullptr);
    EXPECT_EQ(project->FindAssemblyByName("Assembly 2"), nullptr);
    EXPECT_EQ(Entries(*project->GetAssemblyTree())[1], "Assembly 1.1:2:-1");
    EXPECT_EQ(Entries(*one).size(), 4u) << "Assembly 1 no longer lists Assembly 1.1";
    EXPECT_EQ(shell.mainSetShown, 1);

    // A read was trimmed: every assembly with it goes.
    project->DismissAssembliesOfFragment(CObjInfo("A", a.m_key, objFragment, -1));
    EXPECT_TRUE(project->GetAssemblyTree()->GetChildren().empty());
    EXPECT_EQ(Entries(*project->GetAssemblyTree()),
              (std::vector<std::string>{"A:3:-1", "B:3:-1", "C:3:-1"}));
    EXPECT_EQ(shell.mainSetShown, 2);
}

// A read that no other assembly holds was saved from its contig window: nothing is dismissed,
// and the explorer shows the main set, as after every save that changed a read.
TEST_F(AssemblyTreeTest, ASavedReadOfNoOtherAssemblyDismissesNothingAndShowsTheMainSet) {
    CKySeqFrag& a = AddRead("A", "ACGTACGTAC");
    CKySeqFrag& b = AddRead("B", "GTACGTTA");
    CKySeqFrag& c = AddRead("C", "TTGACCAGTA");
    CAssemblyTree* one = AttachPair({&a, &b});  // Assembly 1: A and B
    CAssemblyTree* two = AttachPair({&b, &c});  // Assembly 2: B and C
    ASSERT_TRUE(one && two);
    project->DismissOtherAssemblies(one, CObjInfo("A", a.m_key, objFragment, -1));
    EXPECT_NE(project->FindAssemblyByName("Assembly 1"), nullptr);
    EXPECT_NE(project->FindAssemblyByName("Assembly 2"), nullptr);
    EXPECT_EQ(shell.mainSetShown, 1);
}

// Before a contig window's save changes anything, the project tells what it will reach: the
// contigs that dismissing the other assemblies of its changed read closes (an assembly goes with
// those below it, the saved one's children staying), and the other contigs that then take the
// read. The save itself then closes and reloads exactly those.
TEST_F(AssemblyTreeTest, TheReachOfAContigSaveIsWhatTheSaveThenDoes) {
    struct Case {
        int saved;  // 0 Assembly 1 (A, B), 1 Assembly 1.1 (A, C), 2 Assembly 2 (B, C),
                    // 3 Assembly 2.1 (C, D)
        int read;   // A, B, C, D
    };
    std::size_t closedAtAll = 0;
    for (const Case c :
         {Case{0, 0}, Case{0, 1}, Case{1, 2}, Case{1, 0}, Case{2, 1}, Case{3, 3}, Case{3, 2}}) {
        SCOPED_TRACE(testing::Message() << "assembly " << c.saved << ", read " << c.read);
        const FourAssemblies four = MakeFourAssemblies();
        ASSERT_FALSE(four.nodes.empty());
        const CKyContig& contig = *four.nodes[c.saved]->GetContigList()->front();
        const CKySeqFrag& read = *four.reads[c.read];
        const WindowReach reach = project->ReachOfContigSave(contig, {read.m_key}, {read.m_key});

        const CObjInfo info(read.m_name, read.m_key, objFragment, -1);
        project->DismissOtherAssemblies(four.nodes[c.saved], info);
        project->UpdateContigsForFragment(info, &contig);
        EXPECT_EQ(Set(reach.dismissed), four.IdsOf(shell.closedContigs));
        EXPECT_EQ(Set(reach.reloaded), four.IdsOf(shell.reloadedContigs));
        EXPECT_EQ(reach.reloadedFragments, std::vector<std::int32_t>{read.m_key});
        EXPECT_EQ(reach.savedContig, contig.GetId());
        closedAtAll += reach.dismissed.size();
    }
    EXPECT_GT(closedAtAll, 0u);
}

// The same for a read written back from its window, with its assemblies dismissed (its length
// changed) or its contigs brought up to date, and for an assembly dismissed from the explorer.
TEST_F(AssemblyTreeTest, TheReachOfAReadsWriteOrADismissalIsWhatItThenDoes) {
    struct Case {
        int read;         // A, B, C, D; -1 for a dismissal
        bool dismissing;  // the read's assemblies go
        int dismissed;    // the assembly dismissed from the explorer, as in the test above
    };
    for (const Case c :
         {Case{0, true, -1}, Case{2, true, -1}, Case{3, true, -1}, Case{0, false, -1},
          Case{2, false, -1}, Case{-1, true, 0}, Case{-1, true, 1}, Case{-1, true, 3}}) {
        SCOPED_TRACE(testing::Message() << "read " << c.read << ", dismissing " << c.dismissing
                                        << ", assembly " << c.dismissed);
        const FourAssemblies four = MakeFourAssemblies();
        ASSERT_FALSE(four.nodes.empty());
        WindowReach reach;
        if (c.read < 0) {
            const std::string name = Name(four.nodes[c.dismissed]);
            reach = project->ReachOfDismissal(name);
            project->DismissAssembly(name);
        } else {
            const CKySeqFrag& read = *four.reads[c.read];
            const CObjInfo info(read.m_name, read.m_key, objFragment, -1);
            reach = project->ReachOfFragmentWrite(read.m_key, c.dismissing);
            if (c.dismissing) {
                project->DismissAssembliesOfFragment(info);
            } else {
                project->UpdateContigsForFragment(info);
            }
        }
        EXPECT_EQ(Set(reach.dismissed), four.IdsOf(shell.closedContigs));
        EXPECT_EQ(Set(reach.reloaded), four.IdsOf(shell.reloadedContigs));
        EXPECT_FALSE(shell.closedContigs.empty() && shell.reloadedContigs.empty());
        EXPECT_TRUE(reach.reloadedFragments.empty());
    }
}

TEST_F(AssemblyTreeTest, ChangedReadsReachTheirContigs) {
    CKySeqFrag& a = AddRead("A", "ACGTACGTAC");
    CKySeqFrag& b = AddRead("B", "GTACGTTA");
    CKySeqFrag& c = AddRead("C", "TTGACCAGTA");
    CAssemblyTree* node = AttachPair({&a, &b, &c});
    CKyContig& contig = *node->GetAssembly()->m_contigs[0];
    ASSERT_EQ(contig.m_consensus.substr(0, 2), "AC");

    // The secondary-peak window changed A in the project.
    a.ReplaceBase(0, 'G');
    project->UpdateContigsForFragment(CObjInfo("A", a.m_key, objFragment, -1));
    EXPECT_EQ(contig.FindSourceFragmentByKey(a.m_key)->m_sequence, a.m_sequence);
    EXPECT_EQ(contig.FindPlacedFragmentByKey(a.m_key)->m_sequence[0], 'G');
    EXPECT_EQ(contig.m_consensus[0], 'G');
    EXPECT_EQ(shell.reloadedContigs, (std::vector<const CKyContig*>{&contig}));
    EXPECT_NE(contig.m_modified, 0);
    EXPECT_EQ(node->GetAssembly()->m_modified, contig.m_modified);
    // A read in no contig (C is unassembled) reloads nothing.
    project->UpdateContigsForFragment(CObjInfo("C", c.m_key, objFragment, -1));
    EXPECT_EQ(shell.reloadedContigs.size(), 1u);

    // Removing a read takes its entries everywhere and closes its window.
    const std::int32_t key = c.m_key;
    project->RemoveFragmentByKey(key);
    EXPECT_EQ(project->FindFragmentByKey(key), nullptr);
    EXPECT_EQ(shell.closedFragments.size(), 1u);
    EXPECT_EQ(node->FindEntryById(key), nullptr);
    EXPECT_EQ(project->GetAssemblyTree()->FindEntryById(key), nullptr);
}

TEST_F(AssemblyTreeTest, RenamesReachEveryEntryAndCopy) {
    CKySeqFrag& a = AddRead("A", "ACGTACGTAC");
    CKySeqFrag& b = AddRead("B", "GTACGTTA");
    CKySeqFrag& c = AddRead("C", "TTGACCAGTA");
    CAssemblyTree* one = AttachPair({&a, &b, &c});
    CAssemblyTree* sub = AttachPair({&c, &a}, "Assembly 1");
    CKyContig& contig1 = *one->GetAssembly()->m_contigs[0];

    project->RenameFragment(a, "Alpha");
    EXPECT_EQ(a.m_name, "Alpha");
    EXPECT_EQ(project->GetAssemblyTree()->FindEntryById(a.m_key)->m_name, "Alpha");
    EXPECT_EQ(one->FindEntryById(a.m_key)->m_name, "Alpha");
    EXPECT_EQ(contig1.FindContentInfo(a.m_key)->m_name, "Alpha");
    EXPECT_EQ(contig1.FindPlacedFragmentByKey(a.m_key)->m_name, "Alpha");
    EXPECT_EQ(contig1.FindSourceFragmentByKey(a.m_key)->m_name, "Alpha");
    EXPECT_EQ(sub->GetAssembly()->m_contigs[0]->FindContentInfo(a.m_key)->m_name, "Alpha");
    // An unassembled read renames the assembly's own record of it.
    project->RenameFragment(c, "Gamma");
    EXPECT_EQ(one->GetAssembly()->m_unassembled[0]->m_name, "Gamma");
    EXPECT_EQ(one->FindEntryById(c.m_key)->m_name, "Gamma");

    // A contig renames its entries wherever they are listed.
    project->RenameContig(contig1, "Main contig");
    EXPECT_EQ(contig1.m_name, "Main contig");
    EXPECT_EQ(one->FindEntryById(contig1.m_id)->m_name, "Main contig");
    // A read outside the project tree only renames itself.
    CKySeqFrag loose(1, "ACGT", "", "loose");
    project->RenameFragment(loose, "free");
    EXPECT_EQ(loose.m_name, "free");

    // Renaming an assembly renames its entry in the parent.
    sub->RenameAssembly("Detail");
    EXPECT_EQ(one->FindEntryById(sub->GetAssembly()->m_id)->m_name, "Detail");
}

// Every node's count of its contig entries (what an assembly's set shows) stays what a walk over
// its entries finds, after every kind of change of the entries.
TEST_F(AssemblyTreeTest, ContigCountsFollowEveryChange) {
    CKySeqFrag& a = AddRead("A", "ACGTACGTAC");
    CKySeqFrag& b = AddRead("B", "GTACGTTA");
    CKySeqFrag& c = AddRead("C", "TTGACCAGTA");
    CKySeqFrag& d = AddRead("D", "CCCGGGAAAT");
    const auto counted = [this] {
        std::int32_t total = 0;
        for (const CAssemblyTree* node : project->GetAssemblyTree()->CollectNodes(nullptr)) {
            const auto walked =
                std::count_if(node->Entries().begin(), node->Entries().end(),
                              [](const auto& entry) { return IsContigType(entry->m_type); });
            EXPECT_EQ(node->GetContigEntryCount(), walked) << Name(node);
            total += node->GetContigEntryCount();
        }
        return total;
    };
    const auto read = [this](const char* name) {
        return project->GetAssemblyTree()->FindFragmentByName(name, true);
    };
    struct Step {
        const char* name;
        std::function<void()> change;
        std::int32_t contigEntries;  // over all nodes
    };
    const Step steps[] = {
        {"run attached",
         [&] {
             ASSERT_NE(AttachPair({&a, &b, &c}), nullptr);
         },
         1},
        // Its own contig and the parent's, inherited.
        {"run from the assembly",
         [&] {
             ASSERT_NE(AttachPair({&c, &d}, "Assembly 1"), nullptr);
         },
         3},
        {"read added", [&] { AddRead("E", "GGGGCCCCAA"); }, 3},
        {"read removed", [&] { project->RemoveFragmentByKey(read("E")->m_key); }, 3},
        {"read back from its file",
         [this] {
             const std::string bytes = Store(*project);
             auto loaded = std::make_unique<CKySeqProject>(shell);
             platform::MemFile file(bytes.data(), bytes.size());
             ReadProjectFile(file, *loaded);
             project = std::move(loaded);
             shell.project = project.get();
         },
         3},
        // C was left over in the first run, which stays: the sub-run moves under the main set
        // with its entries.
        {"other runs dismissed",
         [&] {
             const CKySeqFrag& kept = *read("C");
             project->DismissOtherAssemblies(project->FindAssemblyByName("Assembly 1.1"),
                                             CObjInfo(kept.m_name, kept.m_key, objFragment, -1));
         },
         3},
        {"dismissed", [this] { project->DismissAssembly("Assembly 1.1"); }, 1},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(counted(), step.contigEntries) << step.name;
    }
}

TEST_F(AssemblyTreeTest, TheTreeInTheProjectFileReadsBackTheSame) {
    CKySeqFrag& a = AddRead("A", "ACGTACGTAC");
    CKySeqFrag& b = AddRead("B", "GTACGTTA");
    CKySeqFrag& c = AddRead("C", "TTGACCAGTA");
    CKySeqFrag& d = AddRead("D", "CCCGGGAAAT");
    ASSERT_NE(AttachPair({&a, &b, &c}), nullptr);
    ASSERT_NE(AttachPair({&c, &d}, "Assembly 1"), nullptr);
    ASSERT_NE(AttachPair({&d, &a, &b}), nullptr);
    project->GetAssemblyTree()
        ->FindNodeByName("Assembly 2")
        ->GetAssembly()
        ->m_contigs[0]
        ->m_placed[0]
        ->SetChanged(true);
    project->m_name = "Two runs";
    const std::string bytes = Store(*project);

    CKySeqProject read;
    {
        platform::MemFile file(bytes.data(), bytes.size());
        ReadProjectFile(file, read);
    }
    EXPECT_EQ(Store(read), bytes);
    EXPECT_EQ(read.GetLastObjectId(), project->GetLastObjectId());
    EXPECT_EQ(read.m_name, "Two runs");
    EXPECT_EQ(read.m_settings, project->m_settings);
    // Every node lists the same entries; the contigs and reads point to their nodes.
    const auto original = project->GetAssemblyTree()->CollectNodes(nullptr);
    const auto loaded = read.GetAssemblyTree()->CollectNodes(nullptr);
    ASSERT_EQ(loaded.size(), original.size());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        auto x = Entries(*original[i]);
        auto y = Entries(*loaded[i]);
        std::sort(x.begin(), x.end());
        std::sort(y.begin(), y.end());
        EXPECT_EQ(y, x) << i;
        EXPECT_EQ(loaded[i]->GetId(), original[i]->GetId());
        if (const auto* contigs = loaded[i]->GetContigList(); contigs != nullptr) {
            for (const auto& contig : *contigs) {
                EXPECT_EQ(contig->GetAssembly(), loaded[i]);
                EXPECT_EQ(contig->m_placed.size(), contig->m_placements.size());
            }
        }
    }
    for (const auto& frag : *read.GetFragmentList()) {
        EXPECT_EQ(frag->GetAssemblyTree(), read.GetAssemblyTree());
    }
    EXPECT_TRUE(read.FindContigByName("Contig 2") != nullptr);
    // The next id continues from the stored counter.
    EXPECT_EQ(read.NextObjectId(), project->GetLastObjectId() + 1);
}

// An assembly lists its contigs with their reads, the reads of its run in no contig and every
// other read of the project, also those added after the run: the same before and after the
// project is saved and opened again, over random additions, deletions and renames of reads
// between runs on the real reads of one amplicon.
TEST_F(AssemblyTreeTest, AnAssemblyListsTheSameReadsBeforeAndAfterAReopen) {
    ImportMutationReads(20);
    std::vector<std::unique_ptr<CKySeqFrag>> later;  // the reads added after the runs
    for (std::size_t i = 12; i < 20; ++i) {
        later.push_back(std::make_unique<CKySeqFrag>(*project->GetFragmentList()->at(12)));
        project->RemoveFragmentByKey(project->GetFragmentList()->at(12)->m_key);
    }
    std::vector<CKySeqFrag*> reads = ProjectReads();
    ASSERT_EQ(reads.size(), 12u);
    ASSERT_NE(Assemble({reads.begin(), reads.begin() + 6}), nullptr);
    ASSERT_NE(Assemble({reads.begin() + 2, reads.begin() + 5}, "Assembly 1"), nullptr);
    const auto listed = [](const CKySeqProject& p) {
        std::vector<std::vector<std::string>> nodes;
        for (const CAssemblyTree* node : p.GetAssemblyTree()->CollectNodes(nullptr)) {
            nodes.push_back(Entries(*node));
        }
        return nodes;
    };
    const auto reopen = [this] {
        const std::string bytes = Store(*project);
        auto reopened = std::make_unique<CKySeqProject>(shell);
        platform::MemFile file(bytes.data(), bytes.size());
        ReadProjectFile(file, *reopened);
        project = std::move(reopened);
        shell.project = project.get();
    };
    // The reads that take part in no run, which may be deleted without dismissing one.
    const auto idle = [this] {
        std::vector<CKySeqFrag*> found;
        for (CKySeqFrag* read : ProjectReads()) {
            if (!project->GetAssemblyTree()->HasAssemblies(read->m_key)) {
                found.push_back(read);
            }
        }
        return found;
    };

    std::mt19937 random(80);
    std::set<std::int32_t> added;
    for (int step = 0; step < 16; ++step) {
        SCOPED_TRACE(step);
        const int action = static_cast<int>(random() % 3);
        if (action == 0 && !later.empty()) {
            added.insert(later.back()->m_key);
            ASSERT_TRUE(project->AddFragment(std::move(later.back())));
            later.pop_back();
        } else if (action == 1 && !idle().empty()) {
            const std::vector<CKySeqFrag*> candidates = idle();
            project->RemoveFragmentByKey(candidates[random() % candidates.size()]->m_key);
        } else {
            std::vector<CKySeqFrag*> all = ProjectReads();
            CKySeqFrag* read = all[random() % all.size()];
            project->RenameFragment(*read, read->m_name + "'");
        }
        const std::vector<std::vector<std::string>> before = listed(*project);
        const std::size_t readCount = project->GetFragmentList()->size();
        reopen();
        EXPECT_EQ(listed(*project), before);
        // Every assembly lists each read added after its run, once, as another read.
        for (const CAssemblyTree* node : project->GetAssemblyTree()->CollectNodes(nullptr)) {
            if (node == project->GetAssemblyTree()) {
                continue;
            }
            for (const CKySeqFrag* read : ProjectReads()) {
                if (added.count(read->m_key) == 0) {
                    continue;
                }
                const auto count = std::count_if(
                    node->Entries().begin(), node->Entries().end(), [read](const auto& entry) {
                        return entry->m_id == read->m_key &&
                               entry->m_type == objFragmentNotParticipated;
                    });
                EXPECT_EQ(count, 1) << read->m_name << " in " << Name(node);
            }
        }
        EXPECT_EQ(project->GetFragmentList()->size(), readCount);
    }
    EXPECT_FALSE(added.empty());
}

TEST_F(AssemblyTreeTest, CopiesOfNodesAndJobsOfDistinctReads) {
    CKySeqFrag& a = AddRead("A", "ACGTACGTAC");
    CKySeqFrag& b = AddRead("B", "GTACGTTA");
    CAssemblyTree* node = AttachPair({&a, &b});
    const CAssemblyTree copy(*node);
    EXPECT_EQ(copy.GetId(), node->GetId());
    EXPECT_TRUE(copy.IsRoot()) << "a copy is in no tree";
    ASSERT_NE(copy.GetAssembly(), nullptr);
    EXPECT_NE(copy.GetAssembly(), node->GetAssembly());
    EXPECT_EQ(Store(*copy.GetAssembly()->m_contigs[0]), Store(*node->GetAssembly()->m_contigs[0]));
    EXPECT_EQ(copy.GetAssembly()->m_contigs[0]->GetAssembly(), &copy);
    EXPECT_EQ(Entries(copy), Entries(*node));
    const CAssemblyTree rootCopy(*project->GetAssemblyTree());
    ASSERT_NE(rootCopy.GetFragments(), nullptr);
    EXPECT_EQ(rootCopy.GetFragments()->m_fragments.size(), 2u);
    EXPECT_EQ(Entries(rootCopy), (std::vector<std::string>{"A:3:-1", "B:3:-1"}));

    // A job holds each read once.
    CAssemblyJob job;
    EXPECT_TRUE(job.AddFragment(a));
    EXPECT_FALSE(job.AddFragment(a));
    EXPECT_TRUE(job.AddFragment(b));
    EXPECT_EQ(job.m_fragments.size(), 2u);
    EXPECT_EQ(job.m_base.m_parent, -1);
}

// A project of two reads of the given bases with one assembly of them, as the same steps make it
// in any project: its keys and ids are the same as any other's made so.
std::unique_ptr<CKySeqProject> PairProject(const std::string& first, const std::string& second) {
    auto made = std::make_unique<CKySeqProject>();
    CKySeqFrag& a = project_test::AddPlainRead(*made, "A", first);
    CKySeqFrag& b = project_test::AddPlainRead(*made, "B", second);
    std::vector<std::unique_ptr<CKySeqFragPos>> placements;
    placements.push_back(Placement(*made, a, 0));
    placements.push_back(Placement(*made, b, 2, {}, true));
    CKySeqProject::ContigList contigs;
    contigs.push_back(EngineContig(*made, std::move(placements)));
    CKySeqProject::FragmentList reads;
    reads.push_back(std::make_unique<CKySeqFrag>(a));
    reads.push_back(std::make_unique<CKySeqFrag>(b));
    EXPECT_NE(made->AttachAssembly(CKySeqProject::kMainSetName, reads, contigs), nullptr);
    return made;
}

// Two projects whose reads share keys are read at the same time: each one's contigs take the
// copies of its own reads, and each reads back as it was written.
TEST(ProjectsSideBySide, ReadAtTheSameTimeTheyStayApart) {
    RegisterArchiveClasses();
    const std::unique_ptr<CKySeqProject> written[] = {PairProject("ACGTACGTAC", "GTACGTTA"),
                                                      PairProject("TTTTGGGGCC", "CCAAGGTT")};
    const std::string bytes[] = {Store(*written[0]), Store(*written[1])};
    CKySeqProject read[2];
    std::thread readers[2];
    for (int i = 0; i < 2; ++i) {
        readers[i] = std::thread([&, i] {
            for (int round = 0; round < 20; ++round) {
                CKySeqProject again;
                platform::MemFile file(bytes[i].data(), bytes[i].size());
                ReadProjectFile(file, round + 1 < 20 ? again : read[i]);
            }
        });
    }
    for (std::thread& reader : readers) {
        reader.join();
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Store(read[i]), bytes[i]) << i;
        const CAssemblyTree* node = read[i].FindAssemblyByName("Assembly 1");
        ASSERT_NE(node, nullptr);
        const CKyContig& contig = *node->GetAssembly()->m_contigs[0];
        const CKyContig& original =
            *written[i]->FindAssemblyByName("Assembly 1")->GetAssembly()->m_contigs[0];
        ASSERT_EQ(contig.m_sources.size(), 2u);
        for (const auto& placement : original.m_placements) {
            EXPECT_EQ(contig.FindSourceFragmentByKey(placement->m_key)->m_sequence,
                      original.FindSourceFragmentByKey(placement->m_key)->m_sequence);
            EXPECT_EQ(contig.FindPlacedFragmentByKey(placement->m_key)->m_sequence,
                      original.FindPlacedFragmentByKey(placement->m_key)->m_sequence);
        }
        EXPECT_EQ(contig.m_consensus, original.m_consensus);
    }
    EXPECT_NE(read[0].GetFragmentList()->front()->m_sequence,
              read[1].GetFragmentList()->front()->m_sequence);
}

}  // namespace
