/*
 * Builds ready-made projects from the mutation reads for tests that need assembled contigs. A
 * project object wraps the project fixture, imports the reads, runs the assembly engine over them
 * and attaches each result to the project. The engine runs either through the program's thread
 * procedure or directly with a single thread. The free functions at the end create such an object,
 * run one of its builds and hand it out only if every step succeeded, otherwise null.
 */
#include "tests/support/AssembledProject.h"

#include "sequencing/assembly/CapEngine.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/trim/FragEndTrimmer.h"
#include "tests/sequencing/project/ProjectTestSupport.h"

namespace test_support {

namespace {

// The project fixture's set-up, kept alive for as long as the project is used.
class MutationProject final : public AssembledProject, private project_test::ProjectFixture {
public:
    // The fixture has a member of the same name, which this method hides, so the member must be
    // qualified here and below.
    CKySeqProject& project() override { return *ProjectFixture::project; }

    // Each round makes eleven assemblies: one of all twenty reads from the main set, then ten of
    // two reads each from the set the first one created. For patient 3 these are reads 6 and 7.
    bool Build(int rounds) {
        ImportMutationReads();
        // A fatal assertion in the import returns only from the import itself, so the failure has
        // to be asked for here before the reads are used.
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

    bool BuildTrimmed() {
        ImportMutationReads();
        const std::vector<CKySeqFrag*> reads = ProjectReads();
        if (::testing::Test::HasFatalFailure() || reads.size() != 20) {
            return false;
        }
        for (CKySeqFrag* read : reads) {
            TrimEnds(*read);
        }
        return AssembleOnThisThread(reads, CKySeqProject::kMainSetName) != nullptr;
    }

private:
    // The test base class declares this as pure virtual; without a body the fixture could not be
    // created outside a test. Nothing here runs it.
    void TestBody() override {}

    // Cuts the read's poor ends as the explorer's Trim Ends does at the end trimmer's default
    // settings: a copy is trimmed, 3' end first, and the read takes its edits as recorded
    // deletions.
    static void TrimEnds(CKySeqFrag& read) {
        constexpr std::int32_t kWithSamples = 1;
        constexpr std::int32_t kCompact = 1;
        const CFragEndTimSettings settings;
        CFragEndTrimmer trimmer;
        trimmer.SetSettings(&settings);
        // The trimmer looks at the read itself, but only its two lengths are used; the cutting is
        // done on a copy.
        trimmer.SetFragment(&read);
        trimmer.Trim(nullptr, 0);
        CKySeqFrag copy(read);
        // With the read's earlier operations cleared, the copy does not carry them into the
        // cutting.
        copy.ClearOperations();
        copy.SetEditFlags(CKySeqFrag::editNineSamples | CKySeqFrag::editApplied);
        if (trimmer.GetRightTrim() > 0) {
            copy.TrimRight(trimmer.GetRightTrim(), kWithSamples, kCompact);
        }
        if (trimmer.GetLeftTrim() > 0) {
            copy.TrimLeft(trimmer.GetLeftTrim(), kWithSamples, kCompact);
        }
        read.MergeFrom(copy);
    }

    // One run of the program's engine (a thread per processor) over the reads from the set,
    // attached to the project.
    const CAssemblyTree* AssembleFromSet(const std::vector<CKySeqFrag*>& reads,
                                         const std::string& set) {
        CAssemblyJob job;
        FillJob(job, reads, set);
        // The procedure is called directly, so this returns only when the run is over. Attaching
        // is tried only after a successful run, and the result node is read only after attaching.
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
        // Must be set before the run, since this is what keeps the engine on the calling thread.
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

std::unique_ptr<AssembledProject> AssembleTrimmedMutationReads() {
    auto built = std::make_unique<MutationProject>();
    if (!built->BuildTrimmed()) {
        return nullptr;
    }
    return built;
}

// Returns null if there is no assembly of that name or it has no contigs. The pointer does not own
// the contig, so the project must outlive its use.
CKyContig* FirstAssembledContig(AssembledProject& assembled) {
    const CAssemblyTree* node = assembled.project().FindAssemblyByName("Assembly 1");
    if (node == nullptr || node->GetAssembly() == nullptr ||
        node->GetAssembly()->m_contigs.empty()) {
        return nullptr;
    }
    return node->GetAssembly()->m_contigs.front().get();
}

}  // namespace test_support
