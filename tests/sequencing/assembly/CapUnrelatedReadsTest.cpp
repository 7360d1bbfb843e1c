// The assembly engine with reads it must not join: an empty read, real reads of unrelated
// samples, and reads of random bases, alone and among reads that do belong together.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "sequencing/assembly/CapEngine.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/traces/KyABIFile.h"
#include "sequencing/traces/KySCFFile.h"
#include "sequencing/trim/FragEndTrimmer.h"
#include "sequencing/util/ObjectIds.h"
#include "tests/sequencing/assembly/CapTestData.h"

namespace {

using Fragments = std::vector<std::unique_ptr<CKySeqFrag>>;

const std::filesystem::path kTestDataFolder = QV_TESTDATA_DIR;

// A trace file's read as the import makes it, with its ends trimmed at the default settings
// when `trim` is set (the trimmed bases taken out of the working sequence); none when the file
// does not load.
std::unique_ptr<CKySeqFrag> LoadTrace(const std::filesystem::path& path, bool trim,
                                      ObjectIdSource& ids) {
    std::unique_ptr<CKyChromoFile> reader;
    if (path.extension() == ".scf") {
        reader = std::make_unique<CKySCFFile>();
    } else {
        reader = std::make_unique<CKyABIFile>();
    }
    auto frag = std::make_unique<CKySeqFrag>();
    if (!reader->Open(path.string()) || !frag->LoadFromChromoFile(*reader, ids)) {
        return nullptr;
    }
    frag->m_name = path.filename().string();
    frag->UpperCaseSequences();
    frag->RebuildComplement();
    frag->BuildBaseMap();
    if (trim) {
        CFragEndTimSettings settings;
        CFragEndTrimmer trimmer;
        trimmer.SetSettings(&settings);
        trimmer.SetFragment(frag.get());
        trimmer.Trim(nullptr, 0);
        const std::int32_t left = trimmer.GetLeftTrim();
        const std::int32_t right = trimmer.GetRightTrim();
        frag->TrimRight(right, 1, 1);
        frag->TrimLeft(left, 1, 1);
        frag->ApplyOperations();
        frag->RebuildComplement();
    }
    return frag;
}

std::vector<CapFragmentView> ViewsOf(const Fragments& reads) {
    std::vector<CapFragmentView> views;
    for (const auto& frag : reads) {
        views.push_back({frag->m_name, frag->m_sequence, frag->m_complement});
    }
    return views;
}

// One run up to the rendered chains, with every kernel or the portable code alone.
struct UnrelatedRun {
    CapProgress progress;
    CapCancelEvent cancel;
    CapEngine engine{progress, cancel, nullptr};
    std::vector<CapContigLayout> contigs;
    bool ok = false;

    explicit UnrelatedRun(const std::vector<CapFragmentView>& views, bool vector = true) {
        engine.SetVectorKernels(vector);
        ok = engine.CapRunContigs(views, cap_test::Defaults(), contigs);
    }

    // The contigs of two reads or more.
    std::vector<CapContigLayout> Assembled() const {
        std::vector<CapContigLayout> out;
        std::copy_if(contigs.begin(), contigs.end(), std::back_inserter(out),
                     [](const CapContigLayout& c) { return c.placements.size() >= 2; });
        return out;
    }

    // Whether some overlap record holds the read.
    bool HasRecordOf(std::int32_t read) const {
        return std::any_of(engine.Overlaps().begin(), engine.Overlaps().end(),
                           [read](const CapOverlap& r) { return r.x == read || r.y == read; });
    }
};

TEST(CapUnrelatedReads, AnEmptyReadAndThreeUnrelatedTraceReads) {
    // Three traces of different samples, whose best local alignments with each other score no
    // better than those with shuffled copies, and one whose bases the end trimmer removes
    // entirely. No pair overlaps, so no record is made and nothing is assembled, with the vector
    // kernels as with the portable code.
    ObjectIdCounter ids;
    Fragments reads;
    for (const char* name : {"3100.ab1", "3730.ab1", "A6_1-DB3.ab1", "empty.ab1"}) {
        reads.push_back(LoadTrace(kTestDataFolder / "abi" / name, true, ids));
        ASSERT_NE(reads.back(), nullptr) << name;
    }
    ASSERT_TRUE(reads[3]->m_sequence.empty());
    for (const bool vector : {true, false}) {
        SCOPED_TRACE(vector ? "vector kernels" : "portable code");
        UnrelatedRun run(ViewsOf(reads), vector);
        ASSERT_TRUE(run.ok);
        EXPECT_TRUE(run.engine.Overlaps().empty());
        EXPECT_TRUE(run.Assembled().empty());
        // Through the entry over the reads: no contig, so the run fails.
        CapEngine engine(run.progress, run.cancel, nullptr);
        engine.SetVectorKernels(vector);
        std::vector<std::unique_ptr<CKyContig>> contigs;
        EXPECT_FALSE(engine.CapAssemble(reads, cap_test::Defaults(), contigs, ids));
        EXPECT_TRUE(contigs.empty());
    }
}

TEST(CapUnrelatedReads, TheAmpliconsContigTakesNoOtherTraceRead) {
    // The 20 reads of one amplicon with every other trace of the test data that loads (the empty
    // one among them), untrimmed and trimmed: the amplicon's reads make one contig, which holds
    // no other read, and no record holds the empty read.
    std::vector<std::filesystem::path> amplicon;
    std::vector<std::filesystem::path> others;
    for (const char* folder : {"mutations", "abi", "scf"}) {
        for (const auto& entry : std::filesystem::directory_iterator(kTestDataFolder / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".scf" || ext == ".ab1" || ext == ".fsa") {
                (std::string(folder) == "mutations" ? amplicon : others).push_back(entry.path());
            }
        }
    }
    std::sort(amplicon.begin(), amplicon.end());
    std::sort(others.begin(), others.end());
    ASSERT_EQ(amplicon.size(), 20u);
    for (const bool trim : {false, true}) {
        SCOPED_TRACE(trim ? "trimmed" : "untrimmed");
        ObjectIdCounter ids;
        Fragments reads;
        for (const auto& path : amplicon) {
            reads.push_back(LoadTrace(path, trim, ids));
            ASSERT_NE(reads.back(), nullptr) << path;
        }
        std::int32_t empty = -1;
        for (const auto& path : others) {
            if (auto frag = LoadTrace(path, trim, ids)) {
                if (path.filename() == "empty.ab1") {
                    empty = static_cast<std::int32_t>(reads.size());
                }
                reads.push_back(std::move(frag));
            }
        }
        ASSERT_GE(reads.size(), 27u);
        ASSERT_GE(empty, 0);
        UnrelatedRun run(ViewsOf(reads));
        ASSERT_TRUE(run.ok);
        const auto assembled = run.Assembled();
        const auto holdsFirst =
            std::find_if(assembled.begin(), assembled.end(), [](const CapContigLayout& c) {
                return std::any_of(c.placements.begin(), c.placements.end(),
                                   [](const CapPlacement& p) { return p.fragment == 0; });
            });
        ASSERT_NE(holdsFirst, assembled.end());
        std::set<std::int32_t> placed;
        for (const CapPlacement& p : holdsFirst->placements) {
            placed.insert(p.fragment);
        }
        std::set<std::int32_t> want;
        for (std::int32_t k = 0; k < 20; ++k) {
            want.insert(k);
        }
        EXPECT_EQ(placed, want);
        EXPECT_FALSE(run.HasRecordOf(empty));
    }
}

TEST(CapUnrelatedReads, RandomReadsAreNeverJoined) {
    // Reads of random bases, 300 to 1 100 long and with N-rich ends like the genome's reads,
    // among the reads of a simulated genome: no record holds one, and the genome's contigs are
    // exactly those its reads make alone.
    for (std::uint32_t seed = 41; seed < 51; ++seed) {
        SCOPED_TRACE(seed);
        const auto sim = cap_test::SimulatedProjectWithOrigins(40, seed);
        std::mt19937 rng(seed ^ 0x2545f491u);  // another stream than the genome's
        std::vector<cap_test::TestRead> reads;
        std::vector<std::int32_t> genomeRead;  // of each read: its index alone, -1 for random
        for (std::size_t k = 0; k < sim.reads.size(); ++k) {
            while (rng() % 3 == 0) {
                std::string bases = cap_test::Random(rng, 300 + rng() % 801);
                const std::size_t head = 15 + rng() % 21;
                const std::size_t tail = 30 + rng() % 41;
                for (std::size_t b = 0; b < bases.size(); ++b) {
                    if ((b < head || b + tail >= bases.size()) && rng() % 4 == 0) {
                        bases[b] = 'N';
                    }
                }
                reads.push_back(cap_test::MakeRead("random", bases));
                genomeRead.push_back(-1);
            }
            reads.push_back(sim.reads[k]);
            genomeRead.push_back(static_cast<std::int32_t>(k));
        }
        ASSERT_GE(reads.size(), sim.reads.size() + 10);
        const UnrelatedRun alone(cap_test::Views(sim.reads));
        const UnrelatedRun mixed(cap_test::Views(reads));
        ASSERT_TRUE(alone.ok);
        ASSERT_TRUE(mixed.ok);
        for (std::size_t k = 0; k < reads.size(); ++k) {
            if (genomeRead[k] < 0) {
                EXPECT_FALSE(mixed.HasRecordOf(static_cast<std::int32_t>(k))) << k;
            }
        }
        std::vector<CapContigLayout> renamed = mixed.Assembled();
        for (CapContigLayout& c : renamed) {
            for (CapPlacement& p : c.placements) {
                p.fragment = genomeRead[static_cast<std::size_t>(p.fragment)];
            }
        }
        const std::vector<CapContigLayout> want = alone.Assembled();
        ASSERT_EQ(renamed.size(), want.size());
        for (std::size_t c = 0; c < want.size(); ++c) {
            EXPECT_EQ(renamed[c].consensus, want[c].consensus);
            EXPECT_EQ(renamed[c].placements, want[c].placements);
        }
    }
}

}  // namespace
