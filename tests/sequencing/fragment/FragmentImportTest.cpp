// Real trace files read into fragments as the import does it: load, check the peaks, build the
// base map; the result is consistent and survives the archive.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "moldata/archive/RhArchive.h"
#include "records/fragwin/CallPeaksSettings.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/traces/KyABIFile.h"
#include "sequencing/traces/KySCFFile.h"
#include "sequencing/util/ObjectIds.h"
#include "tests/sequencing/chrom/ChromTestSupport.h"
#include "tests/support/CoreArchiveClasses.h"

namespace {

// The directory is set by the build, and the paths below are joined to it with a slash.
const std::string testdata = QV_TESTDATA_DIR;

// Returns null if the file cannot be opened or loaded, so callers must check the result before
// they use it.
std::unique_ptr<CKySeqFrag> Import(CKyChromoFile& reader, const std::string& path) {
    if (!reader.Open(path)) {
        return nullptr;
    }
    auto frag = std::make_unique<CKySeqFrag>();
    ObjectIdCounter ids;
    if (!frag->LoadFromChromoFile(reader, ids)) {
        return nullptr;
    }
    // The check reports without ending the import: the fatal ASSERT macros cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(frag->CheckPeaksMatchBases()) << path;
    // The order matters: the complement and the base map are made from the sequence, so its
    // letters must be final first.
    frag->UpperCaseSequences();
    frag->RebuildComplement();
    frag->BuildBaseMap();
    return frag;
}

// The arrays run in parallel: one map entry and one peak for each working base, one original peak
// for each original letter, and equal sample counts in the four traces and the flags. The fragment
// must have a chromatogram, as the pointer is used unchecked.
void ExpectConsistent(const CKySeqFrag& frag, const std::string& what) {
    const CKyChromData& chrom = *frag.GetChromData();
    EXPECT_EQ(frag.m_base_map.size(), frag.m_sequence.size()) << what;
    EXPECT_EQ(chrom.GetPeaks().size(), frag.m_sequence.size()) << what;
    EXPECT_EQ(chrom.GetOrigPeaks().size(), frag.m_original.size()) << what;
    const std::size_t samples = chrom.GetTraceA().size();
    EXPECT_GT(samples, 0u) << what;
    EXPECT_EQ(chrom.GetTraceC().size(), samples) << what;
    EXPECT_EQ(chrom.GetTraceG().size(), samples) << what;
    EXPECT_EQ(chrom.GetTraceT().size(), samples) << what;
    EXPECT_EQ(chrom.GetSampleFlags().size(), samples) << what;
}

TEST(FragmentImport, RealTracesMakeConsistentFragmentsThatArchive) {
    // The archive classes have to be registered before a fragment is stored or read back.
    RegisterArchiveClasses();
    struct Case {
        std::string path;
        // The reader is named for each case because the directory does not tell it: an .ab1 file
        // also lies under scf.
        bool abif;
    };
    std::vector<Case> cases = {
        {"abi/310.ab1", true},
        {"abi/3100.ab1", true},
        {"abi/3730.ab1", true},
        {"scf/heterozygous.ab1", true},
        {"scf/heterozygous.scf", false},
        {"mutations/000256_11cF.scf", false},
        {"mutations/002461_11cR.scf", false},
    };
    for (const Case& c : cases) {
        CKyABIFile abif;
        CKySCFFile scf;
        // The cast gives both branches the common base class; without it the conditional would
        // have two unrelated reader types.
        CKyChromoFile& reader = c.abif ? static_cast<CKyChromoFile&>(abif) : scf;
        auto frag = Import(reader, testdata + "/" + c.path);
        ASSERT_NE(frag, nullptr) << c.path;
        ExpectConsistent(*frag, c.path);
        const std::string bytes = chrom_test::Store(*frag);
        CKySeqFrag read;
        platform::MemFile file(bytes.data(), bytes.size());
        CRhArchive ar(file, CRhArchive::load);
        ar.XObjectByClass(nullptr, read);
        ExpectConsistent(read, c.path + " (read back)");
        EXPECT_EQ(read.m_sequence, frag->m_sequence);
        EXPECT_EQ(read.GetChromData()->GetTraceG(), frag->GetChromData()->GetTraceG());
        // Storing the fragment again must give the same bytes, which also covers stored fields
        // that are not compared one by one above.
        EXPECT_EQ(chrom_test::Store(read), bytes) << c.path;
    }
}

TEST(FragmentImport, FilesThatAreNoTracesAreRefusedWithAReason) {
    for (const char* name : {"abi/fake.ab1", "abi/test.fsa"}) {
        CKyABIFile reader;
        // The fragment is made here and not through Import, so that it can still be looked at
        // after the refusal.
        auto frag = std::make_unique<CKySeqFrag>();
        ObjectIdCounter ids;
        // Loading is only tried once the file has opened, and a refusal at either step counts.
        const bool loaded =
            reader.Open(testdata + "/" + name) && frag->LoadFromChromoFile(reader, ids);
        EXPECT_FALSE(loaded) << name;
        const std::string reason = reader.GetErrorText();
        EXPECT_FALSE(reason.empty()) << name;
        // A refused file must not leave a half-filled chromatogram in the fragment.
        EXPECT_EQ(frag->GetChromData(), nullptr);
    }
}

}  // namespace

namespace {

// The same read in two formats, through the two readers, gets the same secondary-peak calls.
TEST(FragmentImport, SecondaryPeaksAgreeAcrossFormats) {
    // Both files are imported anew for each percentage, because calling the peaks rewrites the
    // sequence.
    for (const std::int32_t percent : {80, 50, 30}) {
        CKyABIFile abif;
        CKySCFFile scf;
        auto fromAbif = Import(abif, testdata + "/scf/heterozygous.ab1");
        auto fromScf = Import(scf, testdata + "/scf/heterozygous.scf");
        ASSERT_NE(fromAbif, nullptr);
        ASSERT_NE(fromScf, nullptr);
        // The calls can only be compared if both readers delivered the same bases to begin with.
        ASSERT_EQ(fromAbif->m_sequence, fromScf->m_sequence);
        const std::string before = fromAbif->m_sequence;
        CallPeaksSettings settings;
        settings.m_min_percent = percent;
        const std::int32_t changedAbif = fromAbif->CallSecondaryPeaks(&settings);
        const std::int32_t changedScf = fromScf->CallSecondaryPeaks(&settings);
        EXPECT_EQ(changedAbif, changedScf) << percent;
        EXPECT_EQ(fromAbif->m_sequence, fromScf->m_sequence) << percent;
        // Every changed base became an ambiguity code and was counted once.
        std::int32_t differing = 0;
        // The index serves both strings, as a call replaces letters in place and leaves the length
        // alone.
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (before[i] != fromAbif->m_sequence[i]) {
                ++differing;
                // These are the standard codes for two, three or any of the four bases; a plain A,
                // C, G or T would not be an ambiguity call.
                EXPECT_NE(std::string("RYMKSWHBVDN").find(fromAbif->m_sequence[i]),
                          std::string::npos);
            }
        }
        EXPECT_EQ(differing, changedAbif) << percent;
        // Without this the test would also pass if neither fragment got any call.
        EXPECT_GT(changedAbif, 0) << percent;
    }
}

}  // namespace
