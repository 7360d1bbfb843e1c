#include "sequencing/trim/FragEndTrimmer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/util/ObjectIds.h"

namespace {

// Settings with every rule off.
CFragEndTimSettings NoRules() {
    CFragEndTimSettings s;
    s.m_is5AmbigTrim = 0;
    s.m_is3TrimFirstWithAmbigs = 0;
    s.m_is3TrimLastWithAmbigs = 0;
    s.m_isTrimAmbigs = 0;
    return s;
}

// A clean read of n bases cycling through A, C, G, T.
std::string Clean(std::size_t n) {
    std::string s(n, 'A');
    for (std::size_t i = 0; i < n; ++i) {
        s[i] = "ACGT"[i % 4];
    }
    return s;
}

struct Result {
    std::int32_t left, right;
};

Result TrimWith(const CKySeqFrag& frag, const CFragEndTimSettings& settings) {
    CFragEndTrimmer trimmer;
    trimmer.SetSettings(&settings);
    trimmer.SetFragment(&frag);
    const int found = trimmer.Trim(nullptr, 0);
    EXPECT_EQ(found, (trimmer.GetLeftTrim() > 0 || trimmer.GetRightTrim() > 0) ? 1 : 0);
    return {trimmer.GetLeftTrim(), trimmer.GetRightTrim()};
}

TEST(FragEndTrimmer, RulesOnLetters) {
    struct Case {
        const char* what;
        std::function<std::string()> sequence;
        std::function<void(CFragEndTimSettings&)> settings;
        Result expected;
    };
    const Case cases[] = {
        {"defaults: ten leading Ns, the window from base 8 is clean, then the Ns go",
         [] { return std::string(10, 'N') + Clean(590); },
         [](CFragEndTimSettings&) {},
         {10, 0}},
        {"lower-case letters are judged as upper case",
         [] { return std::string(10, 'n') + Clean(590); },
         [](CFragEndTimSettings&) {},
         {10, 0}},
        {"the 5' window rule stays within the first quarter",
         [] { return std::string(100, 'N'); },
         [](CFragEndTimSettings& s) { s.m_is5AmbigTrim = 1; },
         {0, 0}},
        {"the first failing 3' window keeps its first base",
         [] {
             std::string s = Clean(300);
             s[150] = s[151] = s[152] = 'N';
             return s;
         },
         [](CFragEndTimSettings& s) { s.m_is3TrimFirstWithAmbigs = 1; },
         {0, 171}},
        {"the last clean 3' window",
         [] {
             std::string s = Clean(200);
             for (int i = 170; i < 200; i += 2)
                 s[static_cast<std::size_t>(i)] = 'N';
             return s;
         },
         [](CFragEndTimSettings& s) { s.m_is3TrimLastWithAmbigs = 1; },
         {0, 26}},
        {"a sequence shorter than the last window is not searched",
         [] { return std::string(10, 'N'); },
         [](CFragEndTimSettings& s) { s.m_is3TrimLastWithAmbigs = 1; },
         {0, 0}},
        {"the longest remaining length keeps the first bases",
         [] { return Clean(700); },
         [](CFragEndTimSettings& s) {
             s.m_isMaxLengthTrim = 1;
             s.m_nMaxLength = 400;
         },
         {0, 300}},
        {"a fixed 5' trim",
         [] { return Clean(50); },
         [](CFragEndTimSettings& s) {
             s.m_is5AlwaysTrim = 1;
             s.m_n5AlwaysTrim = 7;
         },
         {7, 0}},
        {"a poly-T run of exactly the length is removed",
         [] { return std::string(10, 'T') + "G" + Clean(40); },
         [](CFragEndTimSettings& s) { s.m_isTrimPolyAT = 1; },
         {10, 0}},
        {"a poly-T run one shorter is kept",
         [] { return std::string(9, 'T') + "G" + Clean(40); },
         [](CFragEndTimSettings& s) { s.m_isTrimPolyAT = 1; },
         {0, 0}},
        {"a 3' poly-A run grows the right trim",
         [] { return "G" + Clean(40) + std::string(12, 'A'); },
         [](CFragEndTimSettings& s) { s.m_isTrimPolyAT = 1; },
         {0, 12}},
        {"ambiguous letters at both new ends",
         [] { return "NRY" + Clean(20) + "NNK"; },
         [](CFragEndTimSettings& s) { s.m_isTrimAmbigs = 1; },
         {3, 3}},
        {"trims that meet leave nothing, with the left count standing",
         [] { return Clean(30) + std::string(70, 'A'); },
         [](CFragEndTimSettings& s) {
             s.m_is5AlwaysTrim = 1;
             s.m_n5AlwaysTrim = 60;
             s.m_isTrimPolyAT = 1;
         },
         {100, 0}},
        {"a fixed trim longer than the read",
         [] { return Clean(20); },
         [](CFragEndTimSettings& s) {
             s.m_is5AlwaysTrim = 1;
             s.m_n5AlwaysTrim = 50;
         },
         {20, 0}},
        {"an empty read", [] { return std::string(); }, [](CFragEndTimSettings&) {}, {0, 0}},
    };
    for (const Case& c : cases) {
        CKySeqFrag frag(1, c.sequence(), "", "");
        CFragEndTimSettings settings = std::string(c.what).rfind("defaults", 0) == 0 ||
                                               std::string(c.what).rfind("lower", 0) == 0
                                           ? CFragEndTimSettings()
                                           : NoRules();
        c.settings(settings);
        const Result r = TrimWith(frag, settings);
        EXPECT_EQ(r.left, c.expected.left) << c.what;
        EXPECT_EQ(r.right, c.expected.right) << c.what;
    }
}

// A read whose letter traces are 1000 at the peaks of `strong` bases and 100 elsewhere.
CKySeqFrag TracedRead(const std::string& bases, const std::function<std::uint16_t(int)>& height) {
    CKySeqFrag frag(1, bases, "", "");
    frag.m_has_chrom = 1;
    frag.m_chrom = std::make_unique<CKyChromData>();
    const std::size_t samples = bases.size() * 10;
    CKyChromData::Trace tr[4] = {CKyChromData::Trace(samples, 0), CKyChromData::Trace(samples, 0),
                                 CKyChromData::Trace(samples, 0), CKyChromData::Trace(samples, 0)};
    CKyChromData::Peaks peaks;
    for (std::size_t i = 0; i < bases.size(); ++i) {
        const std::size_t peak = i * 10 + 5;
        peaks.push_back(static_cast<std::int32_t>(peak));
        const std::size_t dye = std::string("ACGT").find(bases[i]);
        for (std::size_t k = peak - 1; k <= peak + 1; ++k) {
            tr[dye][k] = height(static_cast<int>(i));
        }
    }
    EXPECT_TRUE(frag.m_chrom->SetTraces(tr[0], tr[1], tr[2], tr[3]));
    frag.m_chrom->SetPeaks(peaks, peaks);
    frag.m_original = bases;
    frag.BuildBaseMap();
    return frag;
}

TEST(FragEndTrimmer, RulesOnTraces) {
    // Five off-scale bases at the start, then normal ones, then weak ones from base 60.
    const auto height = [](int i) -> std::uint16_t { return i < 5 ? 1000 : (i < 60 ? 600 : 100); };
    const CKySeqFrag frag = TracedRead(Clean(100), height);

    CFragEndTimSettings blobs = NoRules();
    blobs.m_is5TrimBlobs = 1;
    blobs.m_n5TrimBlobsBasesOffScale = 5;
    EXPECT_EQ(TrimWith(frag, blobs).left, 5);
    blobs.m_n5TrimBlobsBasesOffScale = 6;
    EXPECT_EQ(TrimWith(frag, blobs).left, 0);

    CFragEndTimSettings weak = NoRules();
    weak.m_is3TrimPeaks = 1;
    weak.m_n3TrimPeaks = 20;
    weak.m_n3TrimPeaksPercentOfHighestVal = 25;  // below 250 is weak
    EXPECT_EQ(TrimWith(frag, weak).right, 40);
    weak.m_n3TrimPeaks = 41;  // no run that long
    EXPECT_EQ(TrimWith(frag, weak).right, 0);

    // Without trace data the trace rules find nothing.
    CKySeqFrag plain(1, Clean(100), "", "");
    ObjectIdCounter ids;
    plain.CreateSyntheticChromatogram(ids);
    blobs.m_n5TrimBlobsBasesOffScale = 1;
    weak.m_n3TrimPeaks = 1;
    EXPECT_EQ(TrimWith(plain, blobs).left, 0);
    EXPECT_EQ(TrimWith(plain, weak).right, 0);
}

TEST(FragEndTrimmer, WithoutAFragment) {
    CFragEndTrimmer trimmer;
    EXPECT_EQ(trimmer.Trim(nullptr, 0), 0);
    EXPECT_EQ(trimmer.GetRemainingLength(1, 1), 0);
}

}  // namespace
