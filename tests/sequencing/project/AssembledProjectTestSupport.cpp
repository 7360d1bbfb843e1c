#include "tests/support/AssembledProject.h"

#include "sequencing/assembly/CapEngine.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/AssemblyTree.h"
#include "tests/sequencing/project/ProjectTestSupport.h"

namespace test_support {

namespace {

// The project fixture's set-up, kept alive for as long as the project is used.
class MutationProject final : public AssembledProject, private project_test::ProjectFixture {
public:
    CKySeqProject& project() override { return *ProjectFixture::project; }

    bool Build(int rounds) {
        ImportMutationReads();
        if (::testing::Test::HasFatalFailure() || ProjectReads().size() != 20) {
            return false;
        }
        const std::vector<CKySeqFrag*> reads = ProjectReads();
        for (int round = 0; round < rounds; ++round) {
            const CAssemblyTree* node = AssembleFromSet(reads, CKySeqProject::kMainSetName);
            if (node == nullptr) {
                return false;
            }
            const std::string set = node->GetAssembly()->m_name;
            for (std::size_t patient = 0; patient < 10; ++patient) {
                if (AssembleFromSet({reads[2 * patient], reads[2 * patient + 1]}, set) == nullptr) {
                    return false;
                }
            }
        }
        return true;
    }

    bool BuildFirst(std::size_t count) {
        ImportMutationReads(count);
        const std::vector<CKySeqFrag*> reads = ProjectReads();
        if (::testing::Test::HasFatalFailure() || reads.size() < count) {
            return false;
        }
        return AssembleOnThisThread(reads, CKySeqProject::kMainSetName) != nullptr;
    }

    bool BuildPrepared(const std::function<void(CKySeqProject&)>& prepare) {
        ImportMutationReads();
        const std::vector<CKySeqFrag*> reads = ProjectReads();
        if (::testing::Test::HasFatalFailure() || reads.size() != 20) {
            return false;
        }
        prepare(*ProjectFixture::project);
        return AssembleOnThisThread(reads, CKySeqProject::kMainSetName) != nullptr;
    }

private:
    void TestBody() override {}

    // One run of the program's engine (a thread per processor) over the reads from the set,
    // attached to the project.
    const CAssemblyTree* AssembleFromSet(const std::vector<CKySeqFrag*>& reads,
                                         const std::string& set) {
        CAssemblyJob job;
        FillJob(job, reads, set);
        if (AssemblyThreadProc(&job) == 0 || !AttachAssemblyResult(*ProjectFixture::project, job)) {
            return nullptr;
        }
        return job.m_result_node;
    }

    // The same run by an engine with no threads besides the calling one: the same contigs, for
    // tests that start no threads.
    const CAssemblyTree* AssembleOnThisThread(const std::vector<CKySeqFrag*>& reads,
                                              const std::string& set) {
        CAssemblyJob job;
        FillJob(job, reads, set);
        CapEngine engine(job.m_progress, job.m_cancel, job.m_listener);
        engine.SetThreadCount(1);
        if (!engine.CapAssemble(job.m_fragments, job.m_settings, job.m_results, *job.m_ids) ||
            !AttachAssemblyResult(*ProjectFixture::project, job)) {
            return nullptr;
        }
        return job.m_result_node;
    }
};

}  // namespace

std::unique_ptr<AssembledProject> AssembleMutationProject(int rounds) {
    auto built = std::make_unique<MutationProject>();
    if (!built->Build(rounds)) {
        return nullptr;
    }
    return built;
}

std::unique_ptr<AssembledProject> AssembleFirstMutationReads(std::size_t count) {
    auto built = std::make_unique<MutationProject>();
    if (!built->BuildFirst(count)) {
        return nullptr;
    }
    return built;
}

std::unique_ptr<AssembledProject> AssemblePreparedMutationReads(
    const std::function<void(CKySeqProject&)>& prepare) {
    auto built = std::make_unique<MutationProject>();
    if (!built->BuildPrepared(prepare)) {
        return nullptr;
    }
    return built;
}

CKyContig* FirstAssembledContig(AssembledProject& assembled) {
    const CAssemblyTree* node = assembled.project().FindAssemblyByName("Assembly 1");
    if (node == nullptr || node->GetAssembly() == nullptr ||
        node->GetAssembly()->m_contigs.empty()) {
        return nullptr;
    }
    return node->GetAssembly()->m_contigs.front().get();
}

}  // namespace test_support
