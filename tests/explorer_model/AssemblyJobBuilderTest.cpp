// The job of an assembly launched from the explorer: which reads it takes from a selection of
// fragments and contigs, from which set, with which settings.

#include "explorer/model/AssemblyJobBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sequencing/assembly/AssemblyJob.h"
#include "tests/sequencing/project/ProjectTestSupport.h"

using explorer::FillAssemblyJob;

namespace {

// Every test starts from six imported reads: reads 0 and 1 share one contig, and reads 2 to 5 stay
// outside it. A selection can therefore name the same read twice, by itself and through its
// contig.
class AssemblyJobBuilder : public project_test::ProjectFixture {
protected:
    void SetUp() override {
        ImportMutationReads(6);
        const std::vector<CKySeqFrag*> reads = ProjectReads();
        // One contig of the first two reads (a forward read and its reverse partner).
        node = Assemble({reads[0], reads[1]});
        // A failed ASSERT in SetUp makes gtest skip the test body, so the tests use node and
        // contig without checking them again.
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->GetContigList()->size(), 1u);
        // A plain pointer into the node's contig list, which keeps ownership; it is good only
        // while that contig stays in the project.
        contig = node->GetContigList()->front().get();
    }

    // Keeps the job's own order, because the tests compare the order of the reads as well as their
    // presence.
    static std::vector<std::int32_t> Keys(const CAssemblyJob& job) {
        std::vector<std::int32_t> keys;
        for (const auto& read : job.m_fragments) {
            keys.push_back(read->m_key);
        }
        return keys;
    }

    // The type can be overridden so that one read is presented as the different kinds of entry the
    // explorer lists it under; the key stays the same.
    CObjInfo Fragment(std::size_t index, std::int32_t type = objFragment) const {
        const CKySeqFrag& read = *(*project->GetFragmentList())[index];
        return CObjInfo(read.m_name, read.m_key, type, -1);
    }
    CObjInfo Contig(std::int32_t type = objContig) const {
        return CObjInfo(contig->m_name, contig->m_id, type, -1);
    }
    std::int32_t Key(std::size_t index) const {
        return (*project->GetFragmentList())[index]->m_key;
    }

    CAssemblyTree* node = nullptr;
    CKyContig* contig = nullptr;
};

TEST_F(AssemblyJobBuilder, EachReadOnceInSelectionOrder) {
    struct Case {
        const char* name;
        std::vector<CObjInfo> selection;
        std::vector<std::int32_t> keys;
    };
    // Keys that match nothing in the project: such entries are skipped, and the rest of the
    // selection is still taken.
    const CObjInfo missingRead("gone", 99999, objFragment, -1);
    const CObjInfo missingContig("gone", 99998, objContig, -1);
    // In the first case read 1 is taken by itself, so the contig adds only read 0, giving keys 1,
    // 0. With the contig first, its reads come in as 0, 1 and the later entry for read 1 adds
    // nothing.
    const std::vector<Case> cases = {
        {"a fragment and the contig that holds it", {Fragment(1), Contig()}, {Key(1), Key(0)}},
        {"the contig first", {Contig(), Fragment(1), Fragment(4)}, {Key(0), Key(1), Key(4)}},
        {"every kind of fragment entry",
         {Fragment(2, objFragmentInContig), Fragment(3, objFragmentUnassembled),
          Fragment(5, objFragmentNotParticipated), Fragment(2)},
         {Key(2), Key(3), Key(5)}},
        {"objects no longer in the project", {missingRead, Fragment(3), missingContig}, {Key(3)}},
        {"contigs of code 8 and sets only",
         {Contig(objContigItem), CObjInfo("MAIN", 0, objMainSet, -1),
          CObjInfo(node->GetAssembly()->m_name, node->GetId(), objAssembly, -1)},
         {}},
    };
    for (const Case& c : cases) {
        CAssemblyJob job;
        // An empty result is still a success: the last case yields no reads, yet the call returns
        // true and fills in the base and the ids.
        ASSERT_TRUE(FillAssemblyJob(job, *project, c.selection, "MAIN", objMainSet)) << c.name;
        EXPECT_EQ(Keys(job), c.keys) << c.name;
        EXPECT_EQ(job.m_base, CObjInfo("MAIN", 0, objMainSet, -1)) << c.name;
        EXPECT_EQ(job.m_ids, project.get()) << c.name;
    }
}

TEST_F(AssemblyJobBuilder, CopiesOfTheReadsAndTheProjectsSettings) {
    project->m_settings.m_cutoff_score = 33;
    project->m_settings.m_undo_level = 12;
    CAssemblyJob job;
    const std::string parent = node->GetAssembly()->m_name;
    ASSERT_TRUE(FillAssemblyJob(job, *project, {Fragment(0), Fragment(3)}, parent, objAssembly));
    EXPECT_EQ(job.m_settings, project->m_settings);
    // The base names the assembly with id 0, not with the id of its node.
    EXPECT_EQ(job.m_base, CObjInfo(parent, 0, objAssembly, -1));
    ASSERT_EQ(job.m_fragments.size(), 2u);
    // Copies, not the project's reads.
    EXPECT_NE(job.m_fragments[0].get(), (*project->GetFragmentList())[0].get());
    EXPECT_EQ(job.m_fragments[1]->m_sequence, (*project->GetFragmentList())[3]->m_sequence);
}

TEST_F(AssemblyJobBuilder, OnlyFromTheMainSetOrAnAssembly) {
    // The casts give the braced list a single element type, int, which the deduction of its type
    // needs.
    for (const std::int32_t type : {0, static_cast<int>(objFragment), static_cast<int>(objContig),
                                    static_cast<int>(objContigItem)}) {
        CAssemblyJob job;
        EXPECT_FALSE(FillAssemblyJob(job, *project, {Fragment(0), Fragment(1)}, "x", type)) << type;
        // A refusal leaves the job untouched, even though both selected reads exist.
        EXPECT_TRUE(job.m_fragments.empty()) << type;
        EXPECT_EQ(job.m_ids, nullptr) << type;
    }
}

}  // namespace
