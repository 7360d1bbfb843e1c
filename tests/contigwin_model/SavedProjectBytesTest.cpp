// The bytes of a saved project file: a small contig project, its reads carrying traces whose
// samples run through every width of number, saved after an edit in its contig window, writes
// exactly the bytes of the file kept beside this test. That file was written by the program
// itself; a change to how the project is written must leave every byte of it as it stands, so
// that older builds keep reading what newer ones save.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ContigModelTestSupport.h"
#include "contigwin/model/ContigDocModel.h"
#include "platform/ByteStream.h"
#include "sequencing/host/SequencingHost.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using contig_test::kUserEdit;
using contigmodel::ContigDocModel;

constexpr int kTraceSamplesPerBase = 10;
// A fixed time for every record that keeps one, as a clock would stamp it.
constexpr std::int32_t kFixedStamp = 1700000000;

class YesSaveHost final : public contigmodel::ContigSaveHost {
public:
    void FragmentWrittenBack(notices::FragmentKey) override {}
    void ProjectChanged() override {}
    std::int32_t AskSaveChanges(const std::string&) override { return SequencingHost::IdYes; }
};

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A sample of trace `dye` at `s`: a peak under every base of that dye, and between the peaks
// values of one to five digits, the largest a sample can hold among them.
std::uint16_t SpreadSample(int dye, int s) {
    static constexpr std::uint16_t kSpread[] = {0,    7,    10,    99,    100,  999,
                                                1000, 9999, 10000, 54321, 65535};
    constexpr int kSpreadCount = static_cast<int>(std::size(kSpread));
    return kSpread[(s * 7 + dye * 3) % kSpreadCount];
}

class SavedProjectBytesTest : public project_test::ProjectFixture {
protected:
    // A read of `bases` with traces, a peak in the middle of each base's samples.
    CKySeqFrag& AddTracedRead(const std::string& name, const std::string& bases) {
        CKySeqFrag& read = AddRead(name, bases);
        read.m_created = read.m_modified = kFixedStamp;
        auto chrom = std::make_unique<CKyChromData>();
        chrom->AssignNewId(*project);
        chrom->SetOwner(&read);
        const int samples = kTraceSamplesPerBase * static_cast<int>(bases.size());
        CKyChromData::Trace traces[4];
        for (int dye = 0; dye < 4; ++dye) {
            for (int s = 0; s < samples; ++s) {
                traces[dye].push_back(SpreadSample(dye, s));
            }
        }
        EXPECT_TRUE(chrom->SetTraces(traces[0], traces[1], traces[2], traces[3]));
        CKyChromData::Peaks peaks;
        for (std::size_t i = 0; i < bases.size(); ++i) {
            peaks.push_back(static_cast<std::int32_t>(i) * kTraceSamplesPerBase +
                            kTraceSamplesPerBase / 2);
        }
        chrom->SetPeaks(peaks, peaks);
        read.m_chrom = std::move(chrom);
        read.m_has_chrom = 1;
        return read;
    }

    // The contig of the two reads as the pair layout places them, with the run's time fixed.
    CKyContig* AssemblePair(const std::vector<CKySeqFrag*>& reads) {
        CAssemblyJob job;
        FillJob(job, reads);
        job.m_engine = project_test::LayoutEngine(project_test::PairLayout);
        if (AssemblyThreadProc(&job) == 0 || !::AttachAssemblyResult(*project, job)) {
            return nullptr;
        }
        CAssembly* assembly = job.m_result_node->GetAssembly();
        if (assembly == nullptr || assembly->m_contigs.empty()) {
            return nullptr;
        }
        assembly_ = assembly;
        CKyContig* contig = assembly->m_contigs.front().get();
        StampFixedTimes(*contig);
        return contig;
    }

    // The run's and the save's times, as a fixed clock would have stamped them.
    void StampFixedTimes(CKyContig& contig) {
        assembly_->m_created = assembly_->m_modified = kFixedStamp;
        contig.m_created = contig.m_modified = kFixedStamp;
    }

    CAssembly* assembly_ = nullptr;
};

TEST_F(SavedProjectBytesTest, ContigProjectSavesTheBytesOfItsKeptFile) {
    CKySeqFrag& forward = AddTracedRead("forward", "ACGTTGCAACGGTACCATGGATCCAGTACTGGAA");
    CKySeqFrag& reverse = AddTracedRead("reverse", "TTCCAGTACTGGATCCATGGTACCGTTGCAACG");
    CKyContig* contig = AssemblePair({&forward, &reverse});
    ASSERT_NE(contig, nullptr);

    // An edit in the contig window, saved: the contig's copies of the reads are written with
    // their traces on the window's grid.
    contig_test::FakeEditHost editHost;
    YesSaveHost saveHost;
    ContigDocModel doc(editHost, saveHost);
    doc.SetContig(*project, *contig);
    const std::int32_t consensusKey = doc.Copy().Contig().m_id;
    ASSERT_TRUE(doc.Copy().EditRow(
        consensusKey, [](baserow::RowEditor& r) { r.ReplaceRange(4, 4, 'N', kUserEdit); }));
    doc.Save();
    StampFixedTimes(*contig);
    // Copies the contig keeps apart from the project's reads are written with the contig: the
    // placed ones on the window's grid of samples per column.
    for (auto* copies : {&contig->m_placed, &contig->m_sources}) {
        ASSERT_FALSE(copies->empty());
        for (const auto& copy : *copies) {
            copy->SetChanged(true);
        }
    }

    const test_support::TempFolder folder;
    const std::string path = folder / "contig-project.twp";
    SaveProjectFile(path, *project);
    const std::string kept =
        FileBytes(std::string(QV_TEST_SOURCE_DIR) + "/expected/contig-project.twp");
    ASSERT_FALSE(kept.empty());
    const std::string saved = FileBytes(path);
    ASSERT_EQ(saved.size(), kept.size());
    const auto differ = std::mismatch(saved.begin(), saved.end(), kept.begin());
    EXPECT_TRUE(differ.first == saved.end())
        << "the bytes differ from offset " << (differ.first - saved.begin());
}

}  // namespace
