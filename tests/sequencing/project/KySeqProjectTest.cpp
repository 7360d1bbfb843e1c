// The project: its id counter, adding fragments under unique names, and the lookups.

#include "sequencing/project/KySeqProject.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "moldata/archive/RhArchiveException.h"
#include "platform/DiskFile.h"
#include "records/explorer/ObjInfo.h"
#include "records/fragwin/FragViewSettings.h"
#include "sequencing/fragment/KySeqFragPos.h"
#include "sequencing/project/Assembly.h"
#include "tests/fakes/FakeSequencingHost.h"
#include "tests/support/CoreArchiveClasses.h"
#include "tests/support/TempFolder.h"

namespace {

using test_support::FakeSequencingHost;

// Gives each test a project attached to a fake host, which supplies the settings and records the
// changes reported to it.
class ProjectTest : public ::testing::Test {
protected:
    ProjectTest() {
        assemblySettings.SetDefaults();
        assemblySettings.m_min_overlap_length = 33;
        services.assemblySettings = &assemblySettings;
        services.fragViewSettings = &fragViewSettings;
        // The host must have its settings before this point, because the project takes its
        // starting settings from it, as NewProject checks.
        owned = std::make_unique<CKySeqProject>(services);
        project = owned.get();
    }

    // Makes a read that is not yet in the project, though its id already comes from the project's
    // counter. The original, complement and base map are filled from the sequence here, so they
    // agree with it.
    std::unique_ptr<CKySeqFrag> Read(const std::string& name) {
        auto frag = std::make_unique<CKySeqFrag>(1, "ACGT", "", name);
        frag->AssignNewId(*project);
        frag->m_original = frag->m_sequence;
        frag->RebuildComplement();
        frag->BuildBaseMap();
        return frag;
    }

    // Needs at least one added fragment, since the list pointer is null before that.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& frag : *project->GetFragmentList()) {
            names.push_back(frag->m_name);
        }
        return names;
    }

    CAssemblySettings assemblySettings;
    FragViewSettings fragViewSettings = FragViewSettings::Defaults();
    FakeSequencingHost services;
    // Declared after the settings and the host, so it is destroyed before them and never outlives
    // what it points to.
    std::unique_ptr<CKySeqProject> owned;
    CKySeqProject* project = nullptr;
};

TEST_F(ProjectTest, NewProject) {
    EXPECT_EQ(project->m_name, "Untitled");
    EXPECT_EQ(project->GetVersion(), 3.0f);
    EXPECT_EQ(project->m_settings, assemblySettings);
    // The list is null, not empty, until the first fragment is added, and the lookup below has to
    // cope with that.
    EXPECT_EQ(project->GetFragmentList(), nullptr);
    EXPECT_EQ(project->FindFragmentByKey(1), nullptr);
    EXPECT_EQ(project->NextObjectId(), 1);
    EXPECT_EQ(project->NextObjectId(), 2);
    // Without a host: the default settings, and changes reported to no one.
    CKySeqProject alone;
    CAssemblySettings defaults;
    defaults.SetDefaults();
    EXPECT_EQ(alone.m_settings.m_min_overlap_length, defaults.m_min_overlap_length);
    EXPECT_EQ(alone.GetHost(), nullptr);
    // The read has an id from the fixture's project but joins another one; with no host to tell,
    // adding still succeeds.
    EXPECT_TRUE(alone.AddFragment(Read("x")));
}

TEST_F(ProjectTest, AddedFragmentsGetUniqueNames) {
    EXPECT_FALSE(project->AddFragment(nullptr));
    EXPECT_EQ(services.modifiedCalls, 0);
    // The second A becomes "A (2)" and the third, finding that taken, "A (3)". The read that
    // arrives as "A (2)" gets the suffix on its whole name, giving "A (2) (2)".
    for (const char* name : {"A", "A", "A", "A (2)", "B"}) {
        EXPECT_TRUE(project->AddFragment(Read(name)));
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "A (2)", "A (3)", "A (2) (2)", "B"}));
    // One report for each read added; the refused null above reported nothing.
    EXPECT_EQ(services.modifiedCalls, 5);
    EXPECT_TRUE(services.documentModified);

    // Before an index, or at the end for -1 and an index past the end.
    auto front = Read("front");
    front->m_from_contig = 1;
    EXPECT_TRUE(project->AddFragment(std::move(front), 0));
    // The index counts the new front, so front and A stay ahead and middle lands before "A (2)".
    EXPECT_TRUE(project->AddFragment(Read("middle"), 2));
    EXPECT_TRUE(project->AddFragment(Read("back"), 99));
    EXPECT_EQ(Names(), (std::vector<std::string>{"front", "A", "middle", "A (2)", "A (3)",
                                                 "A (2) (2)", "B", "back"}));
    // The flag was set to 1 before the read was handed over, so adding it must have cleared it.
    EXPECT_EQ(project->GetFragmentList()->front()->m_from_contig, 0);
}

TEST_F(ProjectTest, FragmentLookups) {
    project->AddFragment(Read("one"));
    project->AddFragment(Read("two"));
    const CKySeqFrag* two = project->GetFragmentList()->back().get();
    EXPECT_EQ(project->FindFragmentByKey(two->m_key), two);
    EXPECT_EQ(project->FindFragmentByName("two", true), two);
    EXPECT_EQ(project->FindFragmentById(two->m_id, true), two);
    // No read is called "x", so the match can only come from the key.
    EXPECT_EQ(project->FindFragmentByInfo(CObjInfo("x", two->m_key, objFragment, -1)), two);
    CKySeqFragPos placement;
    placement.m_id = two->m_id;
    EXPECT_EQ(project->FindFragmentForPlacement(placement), two);
    placement.m_id = "77";
    EXPECT_EQ(project->FindFragmentForPlacement(placement), nullptr);
    EXPECT_EQ(project->FindFragmentByName("three", true), nullptr);
    // The counter starts at 1, so no read here has key 0.
    EXPECT_EQ(project->FindFragmentByKey(0), nullptr);

    // The reads of many placements at once: what each placement finds alone, the first read of
    // the list among reads of one id, the same read for placements of one id, none for an id
    // no read bears.
    CKySeqFrag* const first = project->GetFragmentList()->front().get();
    // The list holds owning pointers, so these plain pointers stay valid when it grows below.
    CKySeqFrag* const second = (*project->GetFragmentList())[1].get();
    project->AddFragment(Read("one again"));
    project->GetFragmentList()->back()->m_id = first->m_id;
    std::vector<std::unique_ptr<CKySeqFragPos>> placements;
    // The ids run against the order of the list, so an answer in list order would differ from one
    // in placement order. The last repeats the first, and "77" belongs to no read.
    for (const std::string& id : {second->m_id, std::string("77"), first->m_id, second->m_id}) {
        placements.push_back(std::make_unique<CKySeqFragPos>());
        placements.back()->m_id = id;
    }
    const std::vector<CKySeqFrag*> reads = project->FindFragmentsForPlacements(placements);
    EXPECT_EQ(reads, (std::vector<CKySeqFrag*>{second, nullptr, first, second}));
    for (std::size_t i = 0; i < placements.size(); ++i) {
        EXPECT_EQ(reads[i], project->FindFragmentForPlacement(*placements[i])) << i;
    }
    EXPECT_TRUE(project->FindFragmentsForPlacements({}).empty());
}

}  // namespace

namespace {

std::string StoreProject(CKySeqProject& project) {
    platform::MemFile file;
    WriteProjectFile(file, project);
    return std::string(file.Data().begin(), file.Data().end());
}

TEST_F(ProjectTest, ProjectRecordAndOlderFiles) {
    RegisterArchiveClasses();
    // A project that never held a fragment is written with an empty tree and reads back.
    project->m_name = "Empty";
    const std::string empty = StoreProject(*project);
    // Searching backwards from position 0 can only match at the very start, so this tests a
    // prefix. The three numbers are the version, the last object id and the reserved number.
    EXPECT_EQ(empty.rfind("\r\nobj|SequencingProject|3|1|0\r\nobj|AssemblyTree|0|1", 0), 0u)
        << empty.substr(0, 80);
    CKySeqProject read;
    {
        platform::MemFile file(empty.data(), empty.size());
        ReadProjectFile(file, read);
    }
    EXPECT_EQ(read.m_name, "Empty");
    EXPECT_EQ(read.GetLastObjectId(), 1);
    // Unlike a new project, one that was read has a list even when it holds no fragments.
    ASSERT_NE(read.GetFragmentList(), nullptr);
    EXPECT_TRUE(read.GetFragmentList()->empty());
    EXPECT_EQ(StoreProject(read), empty);

    // An older file: format 1.0, a reserved number, no name. It keeps its version while it is
    // read and is written as 3.0.
    std::string older = empty;
    // The first match is the header at the start of the text. Version 3 becomes 1 and the reserved
    // number 0 becomes 7, while the last object id stays 1.
    older.replace(older.find("|3|1|0"), 6, "|1|1|7");
    const std::string tail = "|Empty\r\nend";
    // The cut below relies on the name being the last field before the end mark. Should the layout
    // change, the test stops here and does not go on with a wrongly cut text.
    ASSERT_EQ(older.substr(older.size() - tail.size()), tail);
    older = older.substr(0, older.size() - tail.size()) + "\r\nend";
    CKySeqProject old;
    {
        platform::MemFile file(older.data(), older.size());
        ReadProjectFile(file, old);
    }
    EXPECT_EQ(old.GetVersion(), 1.0f);
    // The missing name reads as empty; the "Untitled" of a new project does not remain.
    EXPECT_EQ(old.m_name, "");
    EXPECT_EQ(old.m_reserved, 7);
    old.m_name = "Empty";
    // Only the name was put back, so equal bytes show that the writer puts out 3 and 0 in place of
    // the 1 and 7 that were read.
    EXPECT_EQ(StoreProject(old), empty);
    EXPECT_EQ(old.GetVersion(), 3.0f);
}

TEST_F(ProjectTest, CopyNames) {
    project->AddFragment(Read("F1"));
    // The call only proposes a name and adds nothing, so the test adds each proposal itself to
    // make the next one move on. The number goes after "Copy", not at the end as it does for added
    // fragments.
    EXPECT_EQ(project->MakeCopyName("F1"), "Copy of F1");
    project->AddFragment(Read("Copy of F1"));
    EXPECT_EQ(project->MakeCopyName("F1"), "Copy (2) of F1");
    project->AddFragment(Read("Copy (2) of F1"));
    EXPECT_EQ(project->MakeCopyName("F1"), "Copy (3) of F1");
    CKySeqProject none;
    // Neither a list nor a read called F1 is needed to get a name.
    EXPECT_EQ(none.MakeCopyName("F1"), "Copy of F1");
    EXPECT_TRUE(IsNonEmptyList(project->GetFragmentList()));
    EXPECT_FALSE(IsNonEmptyList(none.GetFragmentList()));
}

TEST_F(ProjectTest, AddedFragmentsAreListedInTheTree) {
    project->AddFragment(Read("one"));
    project->AddFragment(Read("two"));
    CAssemblyTree* root = project->GetAssemblyTree();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(project->GetFragmentList()->front()->GetAssemblyTree(), root);
    // An assembly node gets the new read as one that took no part in its run.
    auto assembly = std::make_unique<CAssembly>();
    assembly->AssignId(*project);
    assembly->m_name = "Assembly 1";
    auto* node =
        root->AttachChild(std::make_unique<CAssemblyTree>(root, std::move(assembly), *project));
    // Index 1 puts the read between "one" and "two". The root lists the assembly first, so its
    // entries are the assembly, one, three and two, and "three" stands at position 2.
    project->AddFragment(Read("three"), 1);
    ASSERT_EQ(root->Entries().size(), 4u);
    EXPECT_EQ(root->Entries()[0]->m_type, objAssembly);
    EXPECT_EQ(root->Entries()[2]->m_name, "three");
    EXPECT_EQ(root->Entries()[2]->m_type, objFragment);
    // Only the read added after the node was attached is listed there; "one" and "two" are not.
    ASSERT_EQ(node->Entries().size(), 1u);
    EXPECT_EQ(node->Entries()[0]->m_name, "three");
    EXPECT_EQ(node->Entries()[0]->m_type, objFragmentNotParticipated);
}

TEST_F(ProjectTest, AFailedSaveLeavesTheFileAsItWas) {
    RegisterArchiveClasses();
    project->AddFragment(Read("one"));
    const std::string path = test_support::UniqueTempPath("quorvane-project-save.twp");
    SaveProjectFile(path, *project);
    const std::string saved = StoreProject(*project);
    {
        // The scope closes this reader before the next save goes to the same path.
        platform::FileReader file(path);
        CKySeqProject read;
        ReadProjectFile(file, read);
        EXPECT_EQ(StoreProject(read), saved);
    }
    // A node whose payload cannot be written makes the save fail half way.
    CAssemblyTree* root = project->GetAssemblyTree();
    auto broken = std::make_unique<CAssemblyTree>(root, nullptr, *project);
    broken->SetNodeData(std::make_unique<CKySeqFragList>());
    root->AddChild(std::move(broken));
    // The exception has to reach the caller, so that a failed save is not taken for a finished
    // one.
    EXPECT_THROW(SaveProjectFile(path, *project), CRhArchiveException);
    platform::FileReader file(path);
    std::string bytes(static_cast<std::size_t>(file.Remaining()), '\0');
    file.Read(bytes.data(), bytes.size());
    // The file is compared with the bytes kept from before, because the project in memory now
    // holds the broken node and can no longer be stored for comparison.
    EXPECT_EQ(bytes, saved);
    std::remove(path.c_str());
}

}  // namespace
