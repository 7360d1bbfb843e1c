// The bytes of a saved project file: a small contig project, its reads carrying traces whose
// samples run through every width of number, saved after an edit in its contig window, writes
// exactly the bytes of the file kept beside this test. That file was written by the program
// itself; a change to how the project is written must leave every byte of it as it stands, so
// that older builds keep reading what newer ones save. Read back, the kept file is the project
// that wrote it, and saving it again gives its bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ContigModelTestSupport.h"
#include "contigwin/model/ContigDocModel.h"
#include "platform/ByteStream.h"
#include "sequencing/host/SequencingHost.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

namespace {

using contig_test::kUserEdit;
using contigwin::ContigDocModel;

constexpr int kTraceSamplesPerBase = 10;
// A fixed time for every record that keeps one, as a clock would stamp it.
constexpr std::int32_t kFixedStamp = 1700000000;

class YesSaveHost final : public contigwin::ContigSaveHost {
public:
    void FragmentWrittenBack(notices::FragmentKey) override {}
    void ProjectChanged() override {}
    std::int32_t AskSaveChanges(const std::string&) override { return SequencingHost::IdYes; }
};

using test_support::FileContents;

// The file kept beside this test, as the program wrote it.
std::string KeptFile() {
    return FileContents(std::string(QV_TEST_SOURCE_DIR) + "/expected/contig-project.twp");
}

// Whether the file at `path` holds exactly the kept file's bytes; where they part when not.
::testing::AssertionResult HoldsTheKeptBytes(const std::string& path) {
    const std::string kept = KeptFile();
    const std::string saved = FileContents(path);
    if (kept.empty()) {
        return ::testing::AssertionFailure() << "the kept file cannot be read";
    }
    if (saved.size() != kept.size()) {
        return ::testing::AssertionFailure()
               << saved.size() << " bytes saved, " << kept.size() << " kept";
    }
    const auto differ = std::mismatch(saved.begin(), saved.end(), kept.begin());
    if (differ.first != saved.end()) {
        return ::testing::AssertionFailure()
               << "the bytes differ from offset " << (differ.first - saved.begin());
    }
    return ::testing::AssertionSuccess();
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

    // The project of the test, as saved: the two reads assembled, a consensus base replaced
    // in the contig window and saved, and the contig's copies of the reads marked to be written
    // with it; the window's document, or null when a step failed.
    ContigDocModel* EditAndSavePair() {
        CKySeqFrag& forward = AddTracedRead("forward", "ACGTTGCAACGGTACCATGGATCCAGTACTGGAA");
        CKySeqFrag& reverse = AddTracedRead("reverse", "TTCCAGTACTGGATCCATGGTACCGTTGCAACG");
        CKyContig* contig = AssemblePair({&forward, &reverse});
        if (contig == nullptr) {
            return nullptr;
        }
        // An edit in the contig window, saved: the contig's copies of the reads are written
        // with their traces on the window's grid.
        doc_ = std::make_unique<ContigDocModel>(editHost_, saveHost_);
        doc_->SetContig(*project, *contig);
        const std::int32_t consensusKey = doc_->Copy().Contig().m_id;
        if (!doc_->Copy().EditRow(consensusKey, [](baserow::RowEditor& r) {
                r.ReplaceRange(4, 4, 'N', kUserEdit);
            })) {
            return nullptr;
        }
        doc_->Save();
        StampFixedTimes(*contig);
        // Copies the contig keeps apart from the project's reads are written with the contig:
        // the placed ones on the window's grid of samples per column.
        for (auto* copies : {&contig->m_placed, &contig->m_sources}) {
            if (copies->empty()) {
                return nullptr;
            }
            for (const auto& copy : *copies) {
                copy->SetChanged(true);
            }
        }
        return doc_.get();
    }

    CAssembly* assembly_ = nullptr;
    contig_test::FakeEditHost editHost_;
    YesSaveHost saveHost_;
    std::unique_ptr<ContigDocModel> doc_;
};

TEST_F(SavedProjectBytesTest, ContigProjectSavesTheBytesOfItsKeptFile) {
    ASSERT_NE(EditAndSavePair(), nullptr);
    const test_support::TempFolder folder;
    const std::string path = folder / "contig-project.twp";
    SaveProjectFile(path, *project);
    EXPECT_TRUE(HoldsTheKeptBytes(path));
}

// The kept file, read back, holds the reads with their bases and traces and the contig with
// its edit, as the project that wrote it; saved again, it gives the kept bytes.
TEST_F(SavedProjectBytesTest, TheKeptFileReadsBackAsTheProjectThatWroteIt) {
    ContigDocModel* doc = EditAndSavePair();
    ASSERT_NE(doc, nullptr);
    const std::string kept = KeptFile();
    ASSERT_FALSE(kept.empty());
    CKySeqProject reopened;
    {
        platform::MemFile file(kept.data(), kept.size());
        ReadProjectFile(file, reopened);
    }

    ASSERT_EQ(reopened.GetFragmentList()->size(), project->GetFragmentList()->size());
    for (const auto& written : *project->GetFragmentList()) {
        SCOPED_TRACE(written->m_name);
        const CKySeqFrag* read = reopened.FindFragmentByKey(written->m_key);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->m_name, written->m_name);
        EXPECT_EQ(read->m_sequence, written->m_sequence);
        ASSERT_NE(read->m_chrom, nullptr);
        EXPECT_EQ(read->m_chrom->GetTraceA(), written->m_chrom->GetTraceA());
        EXPECT_EQ(read->m_chrom->GetTraceT(), written->m_chrom->GetTraceT());
        EXPECT_EQ(read->m_chrom->GetPeaks(), written->m_chrom->GetPeaks());
    }
    const CKyContig& contig = doc->Copy().Contig();
    const CKyContig* read = reopened.FindContigById(contig.m_id_text);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_consensus, contig.m_consensus);
    EXPECT_EQ(read->m_consensus[4], 'N');
    EXPECT_TRUE(contig_test::ReadsEqualRows(reopened, doc->Copy()));

    const test_support::TempFolder folder;
    const std::string path = folder / "again.twp";
    SaveProjectFile(path, reopened);
    EXPECT_TRUE(HoldsTheKeptBytes(path));
}

}  // namespace
