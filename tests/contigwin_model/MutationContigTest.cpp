// The working copy of a contig assembled from the twenty mutation reads (forward and reverse
// reads of ten patients): its rows, and edits of the consensus and of reads carried through it
// and taken back; long pastes into a read's row.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ContigModelTestSupport.h"
#include "contigwin/model/ContigWorkingCopy.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/support/ArchiveText.h"
#include "tests/support/AssembledProject.h"

namespace {

using contig_test::ExpectConsistent;
using contig_test::kUserEdit;
using contig_test::Seen;
using contig_test::ShownRead;
using contigwin::ContigWorkingCopy;

class MutationContigTest : public ::testing::Test {
protected:
    // One assembled project serves every test: each takes its own working copy of the contig.
    static void SetUpTestSuite() { assembled = test_support::AssembleMutationProject(1); }
    static void TearDownTestSuite() { assembled.reset(); }

    void SetUp() override {
        ASSERT_NE(assembled, nullptr);
        const CAssemblyTree* node = assembled->project().FindAssemblyByName("Assembly 1");
        ASSERT_NE(node, nullptr);
        const auto& contigs = node->GetAssembly()->m_contigs;
        ASSERT_FALSE(contigs.empty());
        contig = std::max_element(contigs.begin(), contigs.end(), [](const auto& a, const auto& b) {
                     return a->m_placements.size() < b->m_placements.size();
                 })->get();
        ASSERT_GE(contig->m_placements.size(), 2u);
        copy.Load(*contig);
    }

    // The rows whose placement covers the column with a base or gap of their text.
    std::vector<const contigwin::ContigRow*> Covering(std::int32_t column) const {
        std::vector<const contigwin::ContigRow*> rows;
        for (const auto& row : copy.FragmentRows()) {
            if (row->Columns().first <= column && column <= row->Columns().last) {
                rows.push_back(row.get());
            }
        }
        return rows;
    }

    // A column covered by the most reads.
    std::int32_t BusiestColumn() const {
        std::int32_t best = 0;
        for (std::int32_t c = 0; c < static_cast<std::int32_t>(copy.Contig().m_consensus.size());
             ++c) {
            if (Covering(c).size() > Covering(best).size()) {
                best = c;
            }
        }
        return best;
    }

    static char LetterAt(const contigwin::ContigRow& row, std::int32_t column) {
        return row.Fragment().m_sequence[static_cast<std::size_t>(column - row.Columns().first)];
    }

    // Everything an edit leaves in the contig: what a user sees, where each read lies with the
    // gaps the contig put into it, and each read as its window shows it.
    std::vector<std::string> Held() const {
        std::vector<std::string> held = Seen(copy);
        for (const auto& row : copy.FragmentRows()) {
            const CKySeqFragPos* p = copy.Contig().FindPlacementByKey(row->Key());
            std::ostringstream line;
            line << row->Name() << " " << p->m_start << ".." << p->m_end << " gaps";
            for (const CSymbolOffset& gap : p->m_gaps) {
                line << " " << gap.m_offset << (gap.m_active != 0 ? "" : "x");
            }
            const contig_test::ReadAsShown read = ShownRead(copy, *row);
            line << " read " << read.bases << " peaks";
            for (const std::int32_t peak : read.peaks) {
                line << " " << peak;
            }
            held.push_back(line.str());
        }
        return held;
    }

    // Every row's read as a save writes it: its bases, base map, edits and chromatogram.
    std::vector<std::string> Saved() const {
        std::vector<std::string> saved;
        for (const auto& row : copy.FragmentRows()) {
            CKySeqFrag read(row->Fragment());
            saved.push_back(
                test_support::StoreText([&read](CRhArchive& ar) { read.Exchange(ar); }));
        }
        return saved;
    }

    // The undo elements the rows keep, and the operations of the records of edits they keep.
    std::pair<std::size_t, std::size_t> Kept() const {
        std::size_t elements = 0;
        std::size_t operations = 0;
        const auto count = [&](const contigwin::ContigRow& row) {
            for (const auto& element : row.Editor().History().UndoList()) {
                ++elements;
                operations += element->editLog ? element->editLog->operations.size() : 0;
            }
        };
        count(copy.ConsensusRow());
        for (const auto& row : copy.FragmentRows()) {
            count(*row);
        }
        return {elements, operations};
    }

    const CKySeqFragPos& Placement(notices::FragmentKey key) const {
        return *copy.Contig().FindPlacementByKey(key);
    }

    // Of the reads before the one that ends last in the contig's list, the one that shares the
    // most columns with it.
    notices::FragmentKey BesideLastRead() const {
        const CKySeqFragPos* beside = contig_test::ReadBesideTheLast(copy.Contig());
        return beside != nullptr ? beside->m_key : 0;
    }

    // The read grows before its last base until it ends a column before the read that ends
    // last: then each letter pasted into it opens a column.
    void EndBeforeLastRead(notices::FragmentKey key) {
        const std::int32_t missing =
            copy.Contig().GetLastPlacement()->m_end - 1 - Placement(key).m_end;
        const std::int32_t at = copy.FindRow(key)->Editor().BaseCount() - 1;
        ASSERT_GT(missing, 0);
        ASSERT_TRUE(copy.EditRow(key, [&](baserow::RowEditor& e) {
            ASSERT_TRUE(
                e.PasteText({0, std::string(static_cast<std::size_t>(missing), 'A'), at}, true)
                    .ok());
        }));
        ASSERT_EQ(Placement(key).m_end, copy.Contig().GetLastPlacement()->m_end - 1);
    }

    static inline std::unique_ptr<test_support::AssembledProject> assembled;
    const CKyContig* contig = nullptr;
    contig_test::FakeEditHost host;
    ContigWorkingCopy copy{host};
};

TEST_F(MutationContigTest, RowsAreMadeFromThePlacements) {
    EXPECT_EQ(copy.FragmentRows().size(), contig->m_placements.size());
    for (const auto& row : copy.FragmentRows()) {
        const CKySeqFragPos* p = contig->FindPlacementByKey(row->Key());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(row->Name(), contigwin::FragmentRowName(row->Fragment().m_name, p->IsReversed()));
    }
    std::string consensus = contig->m_consensus;
    std::transform(consensus.begin(), consensus.end(), consensus.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_EQ(copy.ConsensusRow().Fragment().m_sequence, consensus);
    ExpectConsistent(copy);
    EXPECT_FALSE(copy.IsChanged());
}

TEST_F(MutationContigTest, AConsensusBaseChangesInEveryReadOverItAndNowhereElse) {
    const std::int32_t column = BusiestColumn();
    const auto covering = Covering(column);
    ASSERT_GE(covering.size(), 2u);
    const char letter =
        copy.Contig().m_consensus[static_cast<std::size_t>(column)] == 'A' ? 'C' : 'A';
    const auto before = Seen(copy);
    ASSERT_TRUE(copy.EditRow(contig->m_id, [column, letter](baserow::RowEditor& e) {
        e.ReplaceRange(column, column, letter, kUserEdit);
    }));
    for (const auto& row : copy.FragmentRows()) {
        const bool covers =
            std::find(covering.begin(), covering.end(), row.get()) != covering.end();
        if (covers) {
            EXPECT_EQ(LetterAt(*row, column), letter) << row->Name();
        }
    }
    ExpectConsistent(copy);
    const auto after = Seen(copy);
    std::size_t changedRows = 0;
    for (std::size_t i = 0; i < copy.FragmentRows().size(); ++i) {
        changedRows += after[i] != before[i] ? 1 : 0;
    }
    EXPECT_LE(changedRows, covering.size());  // a read that had the letter already keeps it

    copy.Undo();
    EXPECT_EQ(Seen(copy), before);
    copy.Redo();
    EXPECT_EQ(Seen(copy), after);
}

TEST_F(MutationContigTest, EditsKeepTheAlignmentWholeAndUndoTakesThemBack) {
    const std::int32_t column = BusiestColumn();
    const notices::FragmentKey read = Covering(column).front()->Key();
    const std::int32_t offset = column - copy.FindRow(read)->Columns().first;
    using Edit = std::function<void(baserow::RowEditor&)>;
    struct Case {
        const char* name;
        notices::FragmentKey key;
        Edit edit;
    };
    const Case cases[] = {
        {"consensus columns deleted", contig->m_id,
         [column](baserow::RowEditor& e) { e.DeleteRange(column, column + 2, kUserEdit); }},
        {"consensus letters inserted", contig->m_id,
         [column](baserow::RowEditor& e) {
             ASSERT_TRUE(e.PasteText({0, "GT", column}, true).ok());
         }},
        {"a read's base deleted", read,
         [offset](baserow::RowEditor& e) { e.DeleteRange(offset, offset, kUserEdit); }},
        {"a gap typed into a read", read,
         [offset](baserow::RowEditor& e) {
             ASSERT_TRUE(e.PasteText({0, "-", offset}, true).ok());
         }},
        {"a read's base replaced", read,
         [offset](baserow::RowEditor& e) { e.ReplaceRange(offset, offset, 'T', kUserEdit); }},
    };
    const auto loaded = Seen(copy);
    std::vector<std::vector<std::string>> states{loaded};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(copy.EditRow(c.key, c.edit));
        ExpectConsistent(copy);
        states.push_back(Seen(copy));
    }
    for (auto it = states.rbegin() + 1; it != states.rend(); ++it) {
        copy.Undo();
        EXPECT_EQ(Seen(copy), *it);
        ExpectConsistent(copy);
    }
    EXPECT_FALSE(copy.IsChanged());
    for (std::size_t i = 1; i < states.size(); ++i) {
        copy.Redo();
        EXPECT_EQ(Seen(copy), states[i]);
    }
}

TEST_F(MutationContigTest, MovingAndReversingAReadAndBack) {
    const auto loaded = Seen(copy);
    const notices::FragmentKey read = copy.FragmentRows().back()->Key();
    ASSERT_TRUE(copy.ReverseFragment(read).ok());
    ExpectConsistent(copy);
    if (copy.MoveFragment(read, 1).ok()) {
        ExpectConsistent(copy);
        copy.Undo();
    }
    copy.Undo();
    EXPECT_EQ(Seen(copy), loaded);
    EXPECT_FALSE(copy.IsChanged());
}

// n bases, as a user pastes them.
std::string Bases(std::size_t n) {
    std::string bases;
    for (std::size_t i = 0; i < n; ++i) {
        bases += "ACGT"[(i * 7 + i / 3) % 4];
    }
    return bases;
}

// A paste into a read lands as its letters pasted one by one would; its undo gives back the
// contig as it was and its redo the paste; and what the rows keep to undo it does not grow with
// its length.
TEST_F(MutationContigTest, APasteIntoAReadLandsAsItsLettersOneByOneAndKeepsOneEditPerRow) {
    enum class Road { besideLast, last, overSelection };
    struct Case {
        const char* name;
        Road road;
    };
    const Case cases[] = {
        {"a read that ends a column before the last one, its letters opening columns",
         Road::besideLast},
        {"the read that ends last", Road::last},
        {"over a selection in a read", Road::overSelection},
    };
    constexpr std::size_t kShort = 4;
    constexpr std::size_t kLong = 40;
    constexpr std::int32_t kSelected = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The read, made ready, and where the letters go in it.
        struct Place {
            notices::FragmentKey key;
            std::int32_t at;
        };
        const auto ready = [&]() -> Place {
            copy.Load(*contig);
            if (c.road == Road::last) {
                const CKySeqFragPos& last = *copy.Contig().GetLastPlacement();
                return {last.m_key, (last.m_end - last.m_start) / 2};
            }
            const notices::FragmentKey key = BesideLastRead();
            EXPECT_NE(key, 0);
            EndBeforeLastRead(key);
            const CKySeqFragPos& p = Placement(key);
            const CKySeqFragPos& last = *copy.Contig().GetLastPlacement();
            return {key, (std::max(p.m_start, last.m_start) + p.m_end) / 2 - p.m_start};
        };
        const auto paste = [&](const Place& place, std::int32_t at, const std::string& text,
                               bool selected) {
            contigwin::ContigRow& row = *copy.FindRow(place.key);
            if (selected) {
                row.SetSelection(at, at + kSelected - 1, false, false);
            } else {
                row.SetSelection(-1, -1, false, false);
            }
            return copy.EditRow(place.key, [&](baserow::RowEditor& e) {
                ASSERT_TRUE(e.PasteText({0, text, at}, true).ok());
            });
        };
        const bool selected = c.road == Road::overSelection;
        const std::string text = Bases(kLong);

        // The letters one by one.
        const Place one = ready();
        for (std::size_t i = 0; i < text.size(); ++i) {
            ASSERT_TRUE(paste(one, one.at + static_cast<std::int32_t>(i), text.substr(i, 1),
                              selected && i == 0));
        }
        const auto byLetters = Held();
        const auto savedByLetters = Saved();

        // All at once, taken back and made again.
        const Place place = ready();
        const auto before = Held();
        const auto keptBefore = Kept();
        const std::size_t columns = copy.Contig().m_consensus.size();
        const std::int32_t column = Placement(place.key).m_start + place.at;
        std::vector<const contigwin::ContigRow*> across;
        for (const contigwin::ContigRow* row : Covering(column)) {
            if (row->Key() != place.key && row->Columns().first < column) {
                across.push_back(row);
            }
        }
        ASSERT_TRUE(paste(place, place.at, text, selected));
        const auto pasted = Held();
        EXPECT_EQ(pasted, byLetters);
        // Every read saves as it does after the letters one by one, chromatogram included.
        const auto saved = Saved();
        ASSERT_EQ(saved.size(), savedByLetters.size());
        for (std::size_t i = 0; i < saved.size(); ++i) {
            EXPECT_TRUE(saved[i] == savedByLetters[i]) << copy.FragmentRows()[i]->Name();
        }
        ExpectConsistent(copy);
        // The letters stand in order in the row.
        EXPECT_EQ(copy.FindRow(place.key)->Fragment().m_sequence.substr(
                      static_cast<std::size_t>(place.at), kLong),
                  text);
        if (c.road == Road::besideLast) {
            // Each letter opened a column, with a gap in every read across it.
            EXPECT_EQ(copy.Contig().m_consensus.size(), columns + kLong);
            ASSERT_FALSE(across.empty());
            for (const contigwin::ContigRow* row : across) {
                EXPECT_EQ(row->Fragment().m_sequence.substr(
                              static_cast<std::size_t>(column - row->Columns().first), kLong),
                          std::string(kLong, '-'))
                    << row->Name();
            }
        }
        const auto keptLong = Kept();
        copy.Undo();
        EXPECT_EQ(Held(), before);
        EXPECT_EQ(Kept(), keptBefore);
        copy.Redo();
        EXPECT_EQ(Held(), pasted);

        // A short paste keeps as much to undo as the long one.
        const Place again = ready();
        ASSERT_TRUE(paste(again, again.at, text.substr(0, kShort), selected));
        EXPECT_EQ(Kept(), keptLong);
    }
}

}  // namespace
