// The project: its id counter, adding fragments under unique names, and the lookups.

#include "sequencing/project/KySeqProject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "explorer/core/ObjInfo.h"
#include "fragwin/core/FragViewSettings.h"
#include "sequencing/contig/KySeqFragPos.h"
#include "tests/fakes/FakeAppServices.h"

namespace {

using test_support::FakeAppServices;
using test_support::ScopedAppServices;

class ProjectTest : public ::testing::Test {
protected:
    ProjectTest() {
        assemblySettings.SetDefaults();
        assemblySettings.m_min_overlap_length = 33;
        services.assemblySettings = &assemblySettings;
        services.fragViewSettings = &fragViewSettings;
        owned = std::make_unique<CKySeqProject>();
        project = owned.get();
        services.project = project;
    }

    std::unique_ptr<CKySeqFrag> Read(const std::string& name) {
        auto frag = std::make_unique<CKySeqFrag>(1, "ACGT", "", name);
        frag->AssignNewId();
        return frag;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& frag : *project->GetFragmentList()) {
            names.push_back(frag->m_name);
        }
        return names;
    }

    CAssemblySettings assemblySettings;
    FragViewSettings fragViewSettings = FragViewSettings::Defaults();
    FakeAppServices services;
    ScopedAppServices scoped{services};
    std::unique_ptr<CKySeqProject> owned;
    CKySeqProject* project = nullptr;
};

TEST_F(ProjectTest, NewProject) {
    EXPECT_EQ(project->m_name, "Untitled");
    EXPECT_EQ(project->GetVersion(), 3.0f);
    EXPECT_EQ(project->m_settings, assemblySettings);
    EXPECT_EQ(project->GetFragmentList(), nullptr);
    EXPECT_EQ(project->FindFragmentByKey(1), nullptr);
    EXPECT_EQ(project->NextObjectId(), 1);
    EXPECT_EQ(project->NextObjectId(), 2);
}

TEST_F(ProjectTest, AddedFragmentsGetUniqueNames) {
    EXPECT_FALSE(project->AddFragment(nullptr));
    EXPECT_EQ(services.modifiedCalls, 0);
    for (const char* name : {"A", "A", "A", "A (2)", "B"}) {
        EXPECT_TRUE(project->AddFragment(Read(name)));
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "A (2)", "A (3)", "A (2) (2)", "B"}));
    EXPECT_EQ(services.modifiedCalls, 5);
    EXPECT_TRUE(services.documentModified);

    // Before an index, or at the end for -1 and an index past the end.
    auto front = Read("front");
    front->m_from_contig = 1;
    EXPECT_TRUE(project->AddFragment(std::move(front), 0));
    EXPECT_TRUE(project->AddFragment(Read("middle"), 2));
    EXPECT_TRUE(project->AddFragment(Read("back"), 99));
    EXPECT_EQ(Names(), (std::vector<std::string>{"front", "A", "middle", "A (2)", "A (3)",
                                                 "A (2) (2)", "B", "back"}));
    EXPECT_EQ(project->GetFragmentList()->front()->m_from_contig, 0);
}

TEST_F(ProjectTest, FragmentLookups) {
    project->AddFragment(Read("one"));
    project->AddFragment(Read("two"));
    const CKySeqFrag* two = project->GetFragmentList()->back().get();
    EXPECT_EQ(project->FindFragmentByKey(two->m_key), two);
    EXPECT_EQ(project->FindFragmentByName("two", true), two);
    EXPECT_EQ(project->FindFragmentById(two->m_id, true), two);
    EXPECT_EQ(project->FindFragmentByInfo(CObjInfo("x", two->m_key, objFragment, -1)), two);
    CKySeqFragPos placement;
    placement.m_id = two->m_id;
    EXPECT_EQ(project->FindFragmentForPlacement(placement), two);
    placement.m_id = "77";
    EXPECT_EQ(project->FindFragmentForPlacement(placement), nullptr);
    EXPECT_EQ(project->FindFragmentByName("three", true), nullptr);
    EXPECT_EQ(project->FindFragmentByKey(0), nullptr);
}

}  // namespace
