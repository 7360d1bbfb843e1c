// The engine's entry over project reads: contigs made, filtered and named, their placements
// and consensus, and the ends of a run (success, nothing assembled, cancel).

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sequencing/assembly/CapEngine.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/AssemblySettings.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/traces/KySCFFile.h"
#include "tests/sequencing/assembly/CapTestData.h"

namespace {

using FragmentList = std::vector<std::unique_ptr<CKySeqFrag>>;
using ContigList = std::vector<std::unique_ptr<CKyContig>>;

// Test double that counts the run's outcomes and can ask for a cancel from inside a progress
// report. Because the request is made during the callback, a test stops the run at a chosen stage
// without threads or timing.
class Listener : public CapListener {
public:
    explicit Listener(CapCancelEvent& cancel) : m_cancel(cancel) {}
    void OnCapInProgress(const CapProgress& progress) override {
        last = progress.Text();
        // The short circuit makes seen count only the reports whose text matches, so cancelAtCount
        // = 2 means the second such report, whatever other reports come between. The equality sets
        // the event once, not again on later matches.
        if (last == cancelAtText && ++seen == cancelAtCount) {
            m_cancel.Set();
        }
    }
    void OnCapSuccess() override { ++successes; }
    void OnCapFailure() override { ++failures; }

    // After a cancelled run this tells how far the listener was still being called.
    std::string last;
    std::string cancelAtText;  // a cancel is asked at this report's cancelAtCount-th time
    int cancelAtCount = 1;
    int seen = 0;
    int successes = 0;
    int failures = 0;

private:
    // Not owned; the event must outlive the listener.
    CapCancelEvent& m_cancel;
};

// A project whose reads the runs copy.
class CapAssembleTest : public testing::Test {
protected:
    CapAssembleTest() {
        m_settings.SetDefaults();
        m_project = std::make_unique<CKySeqProject>();
    }

    CKySeqFrag& AddRead(const std::string& name, const std::string& bases) {
        auto frag = std::make_unique<CKySeqFrag>(1, bases, "", name);
        frag->RebuildComplement();
        return AddToProject(std::move(frag));
    }

    // Puts the read in the project and a copy of it in the job, and returns the job's copy. Tests
    // can then alter what the engine reads without changing the project's own read. The reference
    // stays valid while m_job grows, since each read has its own heap object, but not after
    // m_job.clear().
    CKySeqFrag& AddToProject(std::unique_ptr<CKySeqFrag> frag) {
        frag->AssignNewId(*m_project);
        // Taken before the move, which leaves frag empty; the copy for the job is made through
        // this reference once the project holds the read.
        CKySeqFrag& added = *frag;
        EXPECT_TRUE(m_project->AddFragment(std::move(frag)));
        m_job.push_back(std::make_unique<CKySeqFrag>(added));
        return *m_job.back();
    }

    // Each call makes a new engine, but the progress, cancel event and listener belong to the
    // fixture. Listener counts therefore add up over the runs of one test, and a cancel request
    // still set would reach the next run.
    bool Run(ContigList& contigs) {
        CapEngine engine(m_progress, m_cancel, &m_listener);
        return engine.CapAssemble(m_job, m_settings, contigs, *m_project);
    }

    CAssemblySettings m_settings;
    std::unique_ptr<CKySeqProject> m_project;
    FragmentList m_job;
    CapProgress m_progress;
    CapCancelEvent m_cancel;
    // Declared after m_cancel, so the event is constructed before the listener that refers to it
    // and destroyed after it.
    Listener m_listener{m_cancel};
};

using cap_test::Random;

// The contig's rows as the project makes them from its placements, checked against the
// placements and the consensus: each row fills its columns, and each consensus column is what
// the rows hold there (gaps when they outnumber letters, else the most frequent base, N when
// A, C, G and T are equally frequent).
void ExpectRowsMakeTheConsensus(CKyContig& contig, const ContigSources& project) {
    // Must come first: the rows looked up below are the ones made here from the placements. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    contig.RefreshFragmentCopies(project);
    ASSERT_EQ(contig.m_placed.size(), contig.m_placements.size());
    // Slots per consensus column: A, C, G, T, any other letter, gap.
    std::vector<std::array<std::int32_t, 6>> counts(contig.m_consensus.size());
    for (const auto& placement : contig.m_placements) {
        const CKySeqFrag* row = contig.FindPlacedFragment(*placement);
        ASSERT_NE(row, nullptr);
        // m_end is inclusive: a read placed at 0 to 399 has a row of 400 characters, gaps
        // included.
        ASSERT_EQ(static_cast<std::int32_t>(row->m_sequence.size()),
                  placement->m_end - placement->m_start + 1)
            << row->m_name;
        for (std::size_t k = 0; k < row->m_sequence.size(); ++k) {
            const char c = row->m_sequence[k];
            // at() throws if a row runs past the end of the consensus, instead of counting outside
            // the vector.
            auto& n = counts.at(static_cast<std::size_t>(placement->m_start) + k);
            ++n[c == 'A' ? 0 : c == 'C' ? 1 : c == 'G' ? 2 : c == 'T' ? 3 : c == '-' ? 5 : 4];
        }
    }
    std::string rebuilt;
    for (const auto& n : counts) {
        // Gaps need a strict majority over all letters, N included: two letters against two gaps
        // still give a letter.
        if (n[0] + n[1] + n[2] + n[3] + n[4] < n[5]) {
            // This also takes in columns with no A, C, G or T at all, such as one holding only N,
            // where the four counts are all 0.
            rebuilt.push_back('-');
        } else if (n[0] == n[1] && n[1] == n[2] && n[2] == n[3]) {
            rebuilt.push_back('N');
        } else {
            // max_element returns the first of equal counts, so a tie goes to the earlier letter:
            // A 1 and C 1 give A. The search stops before the slots for other letters and gaps.
            rebuilt.push_back("ACGT"[std::max_element(n.begin(), n.begin() + 4) - n.begin()]);
        }
    }
    EXPECT_EQ(rebuilt, contig.m_consensus);
}

TEST_F(CapAssembleTest, ChainWithAReversedMiddleReadMakesOneNamedContig) {
    std::mt19937 rng(51);
    const std::string g = Random(rng, 900);
    // Shares no stretch with the others and is added first, so the test also shows that a read
    // left alone takes no contig number.
    AddRead("lone", Random(rng, 400));
    CKySeqFrag& a = AddRead("A", g.substr(0, 400));
    // A covers 0 to 399, B 300 to 649 and C 550 to 899 of g. A and C do not meet, so only B, given
    // as its reverse complement, can join them, through 100 bases on either side.
    CKySeqFrag& b = AddRead("B", cap_test::ReverseComplement(g.substr(300, 350)));
    CKySeqFrag& c = AddRead("C", g.substr(550, 350));
    // Expected back as m_kind 1 in this read's placement; the other two keep 0.
    c.SetFromContig(1);
    b.m_complement.clear();  // a stale complement is made again from the bases
    ContigList contigs;
    ASSERT_TRUE(Run(contigs));
    EXPECT_EQ(m_listener.successes, 1);
    EXPECT_EQ(m_listener.failures, 0);
    ASSERT_EQ(contigs.size(), 1u);
    CKyContig& contig = *contigs[0];
    EXPECT_EQ(contig.m_name, "Contig 1");
    EXPECT_EQ(contig.m_consensus, g);
    EXPECT_GT(contig.m_id, 0);
    EXPECT_EQ(contig.m_id_text, std::to_string(contig.m_id));
    EXPECT_NE(contig.m_created, 0);
    ASSERT_EQ(contig.m_placements.size(), 3u);
    struct Expected {
        const CKySeqFrag* read;
        std::int32_t start;
        std::int32_t end;
        std::int32_t reversed;
        std::int32_t kind;
    };
    const Expected expected[] = {{&a, 0, 399, 0, 0}, {&b, 300, 649, 1, 0}, {&c, 550, 899, 0, 1}};
    // Starting from the contig's id makes the first comparison check that the contig drew its id
    // before its placements did.
    std::int32_t lastItem = contig.m_id;
    for (const Expected& e : expected) {
        const CKySeqFragPos* p = contig.FindPlacementByKey(e.read->m_key);
        ASSERT_NE(p, nullptr) << e.read->m_name;
        EXPECT_EQ(p->m_id, e.read->m_id);
        EXPECT_EQ(p->m_start, e.start) << e.read->m_name;
        EXPECT_EQ(p->m_end, e.end) << e.read->m_name;
        EXPECT_EQ(p->m_reversed, e.reversed) << e.read->m_name;
        EXPECT_EQ(p->m_kind, e.kind) << e.read->m_name;
        EXPECT_TRUE(p->m_gaps.empty());
        // Item ids are drawn after the contig's, in placement order.
        EXPECT_GT(p->m_item_id, lastItem);
        lastItem = p->m_item_id;
    }
    ExpectRowsMakeTheConsensus(contig, *m_project);
}

TEST_F(CapAssembleTest, SeveralContigsAreNumberedInTheOrderOfTheirFirstReads) {
    std::mt19937 rng(52);
    const std::string g1 = Random(rng, 600);
    const std::string g2 = Random(rng, 600);
    // The g2 read comes first in the job, so g2 must become Contig 1 although its partner is added
    // last. The two reads of each sequence share 100 bases, 250 to 349.
    AddRead("second 1", g2.substr(0, 350));
    AddRead("first 1", g1.substr(0, 350));
    AddRead("first 2", g1.substr(250, 350));
    AddRead("second 2", g2.substr(250, 350));
    ContigList contigs;
    ASSERT_TRUE(Run(contigs));
    ASSERT_EQ(contigs.size(), 2u);
    EXPECT_EQ(contigs[0]->m_name, "Contig 1");
    EXPECT_EQ(contigs[0]->m_consensus, g2);
    EXPECT_EQ(contigs[1]->m_name, "Contig 2");
    EXPECT_EQ(contigs[1]->m_consensus, g1);
    EXPECT_NE(contigs[0]->m_id, contigs[1]->m_id);
}

TEST_F(CapAssembleTest, RealReadsOfOneAmpliconMakeOneContig) {
    std::set<std::int32_t> keys;
    for (const char* name :
         {"000256_11cF", "000256_11cR", "000310_11cF", "000310_11cR", "000416_11cF",
          "000416_11cR", "000437_11cF", "000437_11cR", "000465_11cF", "000465_11cR",
          "000555_11cF", "000555_11cR", "000906_11cF", "000906_11cR", "001135_11cF",
          "001135_11cR", "001321_11cF", "001321_11cR", "002461_11cF", "002461_11cR"}) {
        CKySCFFile reader;
        ASSERT_TRUE(reader.Open(std::string(QV_TESTDATA_DIR) + "/mutations/" + name + ".scf"));
        auto frag = std::make_unique<CKySeqFrag>();
        ASSERT_TRUE(frag->LoadFromChromoFile(reader, *m_project)) << name;
        // Done before the complement is rebuilt, so that both strands are made from the same
        // upper-case bases.
        frag->UpperCaseSequences();
        frag->RebuildComplement();
        frag->BuildBaseMap();
        keys.insert(AddToProject(std::move(frag)).m_key);
    }
    ContigList contigs;
    ASSERT_TRUE(Run(contigs));
    ASSERT_EQ(contigs.size(), 1u);
    CKyContig& contig = *contigs[0];
    EXPECT_EQ(contig.m_name, "Contig 1");
    ASSERT_EQ(contig.m_placements.size(), 20u);
    std::set<std::int32_t> placed;
    for (const auto& p : contig.m_placements) {
        placed.insert(p->m_key);
    }
    // The sets alone would hide a read placed twice; the count of 20 placements above covers that.
    EXPECT_EQ(placed, keys);
    // No true sequence is at hand for these reads, so the consensus is checked against the
    // contig's own rows.
    ExpectRowsMakeTheConsensus(contig, *m_project);
}

TEST_F(CapAssembleTest, NothingAssembledFailsAndLeavesTheListAsItWas) {
    std::mt19937 rng(53);
    AddRead("a", Random(rng, 300));
    AddRead("b", Random(rng, 300));
    ContigList contigs;
    // A contig already in the list shows that a failed run neither clears, replaces nor adds to
    // it; the pointer comparison below tells the same object from an equal new one.
    contigs.push_back(std::make_unique<CKyContig>());
    const CKyContig* before = contigs[0].get();
    EXPECT_FALSE(Run(contigs));
    EXPECT_EQ(m_listener.failures, 1);
    EXPECT_EQ(m_listener.successes, 0);
    ASSERT_EQ(contigs.size(), 1u);
    EXPECT_EQ(contigs[0].get(), before);
    // No reads at all.
    m_job.clear();
    EXPECT_FALSE(Run(contigs));
    EXPECT_EQ(m_listener.failures, 2);
}

TEST_F(CapAssembleTest, CancelFailsTheRunAlsoAfterItsLastReport) {
    std::mt19937 rng(54);
    const std::string g = Random(rng, 600);
    AddRead("a", g.substr(0, 350));
    AddRead("b", g.substr(250, 350));
    // Asked at the end of Step 1, the cancel is seen by the next report; asked at the run's
    // last report (after Step 2), by the final test.
    const std::pair<const char*, int> cases[] = {{"End of comparisons", 1},
                                                 {"Constructing contigs", 2}};
    for (const auto& [at, count] : cases) {
        SCOPED_TRACE(at);
        m_listener.cancelAtText = at;
        m_listener.cancelAtCount = count;
        // Without this reset the first case would leave seen at 1, and the second would cancel at
        // the first "Constructing contigs" instead of the second.
        m_listener.seen = 0;
        ContigList contigs;
        EXPECT_FALSE(Run(contigs));
        EXPECT_TRUE(contigs.empty());
        // No further report reached the listener once the cancel was asked.
        EXPECT_EQ(m_listener.last, at);
        m_listener.cancelAtText.clear();
    }
    // A cancelled run ends through OnCapFailure, once per run.
    EXPECT_EQ(m_listener.failures, 2);
    EXPECT_EQ(m_listener.successes, 0);
    // The requests were used up.
    ContigList contigs;
    EXPECT_TRUE(Run(contigs));
}

}  // namespace
