/*
 * Tests the placement of a read in a contig: its archive record, its list of gap offsets and the
 * limits it must keep. Gap lists are built with WithGaps and compared as text through Gaps, where
 * an inactive entry shows in brackets, so one string covers offsets, order and state. Edits and
 * block moves are checked against worked results or against a plain string that undergoes the same
 * change. The random test ties both together: it edits a row and its placement side by side and
 * makes the row again from the read after every step.
 */
#include "sequencing/fragment/KySeqFragPos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhArchiveException.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/util/ObjectIds.h"
#include "tests/sequencing/chrom/ChromTestSupport.h"
#include "tests/support/CoreArchiveClasses.h"

namespace {

// One active and one inactive gap, and a different number in most members, so a record with two
// members swapped would not match the expected text.
CKySeqFragPos Sample() {
    CKySeqFragPos placement;
    placement.m_id = "17";
    placement.m_key = 17;
    placement.m_item_id = 40;
    placement.m_kind = CKySeqFragPos::kindFragment;
    placement.m_start = 10;
    placement.m_end = 19;
    placement.AddGap({2, 1});
    placement.AddGap({5, 0});
    placement.m_reversed = 1;
    placement.m_exchange_id = 3;
    return placement;
}

TEST(KySeqFragPos, ArchiveRecordAndOlderRecords) {
    RegisterArchiveClasses();
    CKySeqFragPos placement = Sample();
    const std::string bytes = chrom_test::Store(placement);
    // The two gap entries stand inside the record, each with its offset and its active mark. The
    // reversed mark and the exchange number follow the closing line of the list, as the final 1
    // and 3.
    const std::string expected =
        "\r\nobj|FragmentPosition|17|17|40|0|0|10|19"
        "\r\nobj|Object*|2"
        "\r\nobj|SymbolOffset|2|1\r\nend"
        "\r\nobj|SymbolOffset|5|0\r\nend"
        "\r\nend|1|3\r\nend";
    EXPECT_EQ(bytes, expected);
    const auto read = chrom_test::Load<CKySeqFragPos>(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_id, "17");
    EXPECT_EQ(read->m_item_id, 40);
    EXPECT_EQ(read->m_end, 19);
    EXPECT_EQ(read->m_gaps, placement.m_gaps);
    EXPECT_TRUE(read->IsReversed());
    EXPECT_EQ(read->m_exchange_id, 3);
    // Storing what was loaded must give the same bytes, which also covers members that have no
    // expectation of their own above.
    EXPECT_EQ(chrom_test::Store(*read), bytes);

    // Written before placements had an exchange number.
    const std::string older =
        "\r\nobj|FragmentPosition|17|17|40|0|0|10|19\r\nobj|Object*|0"
        "\r\nend|0\r\nend";
    // This record ends after the reversed mark, so the exchange number has to fall back to 0
    // instead of making the load fail.
    const auto old = chrom_test::Load<CKySeqFragPos>(older);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->m_exchange_id, 0);
    EXPECT_EQ(old->GetGapCount(), 0);

    // A gap entry of another class is refused.
    const std::string wrong =
        "\r\nobj|FragmentPosition|17|17|40|0|0|10|19\r\nobj|Object*|1"
        "\r\nobj|FragmentOperation|0|A||3|3"
        "\r\nobj|Integer*|0\r\nend\r\nobj|Integer*|0\r\nend"
        "\r\nobj|Integer*|0\r\nend\r\nobj|Integer*|0\r\nend"
        "\r\nobj|Integer*|0\r\nend\r\nobj|Integer*|0\r\nend"
        "\r\nobj|Integer*|0\r\nend\r\nend\r\nend|0\r\nend";
    // Loading must throw, so reaching the next line is a failure. An exception of another type
    // isn't caught here and fails the test as well.
    try {
        chrom_test::Load<CKySeqFragPos>(wrong);
        ADD_FAILURE() << "a placement with an operation for a gap loaded";
    } catch (const CRhArchiveException& e) {
        EXPECT_EQ(e.cause(), CRhArchiveException::badClass);
    }
}

// Walks the index limits of the gap list: reads outside it give -1 or false, and writes outside it
// do no harm to the entries already there.
TEST(KySeqFragPos, GapsCopiesAndIds) {
    CKySeqFragPos placement = Sample();
    EXPECT_EQ(placement.GetGapCount(), 2);
    EXPECT_EQ(placement.GetGapOffset(1), 5);
    EXPECT_EQ(placement.GetGapOffset(2), -1);
    EXPECT_TRUE(placement.IsGapActive(0));
    EXPECT_FALSE(placement.IsGapActive(1));
    EXPECT_FALSE(placement.IsGapActive(-1));
    // HasGap takes an offset in the text, whereas IsGapActive takes an index into the list.
    EXPECT_TRUE(placement.HasGap(2));
    EXPECT_FALSE(placement.HasGap(5)) << "an inactive entry is no gap";
    placement.InsertGap(0, {7, 1});
    // An index past the end appends. The list is now 7, 2, (5), 1; the next call turns the last
    // entry into 0, the one for index 9 changes nothing, and sorting gives 0, 2, (5), 7.
    placement.InsertGap(99, {1, 1});
    placement.SetGapOffset(3, 0);
    placement.SetGapOffset(9, 4);
    placement.SortGaps();
    EXPECT_EQ(placement.GetGapOffset(0), 0);
    EXPECT_EQ(placement.GetGapOffset(3), 7);

    const CKySeqFragPos copy(placement);
    EXPECT_EQ(copy.m_gaps, placement.m_gaps);
    EXPECT_EQ(copy.m_exchange_id, 3);

    ObjectIdCounter ids(70);
    // The counter was started at 70, so the first number it hands out is 71.
    placement.AssignNewItemId(ids);
    EXPECT_EQ(placement.m_item_id, 71);
}

// The offsets of the active gaps, in array order; inactive ones as "(offset)".
std::string Gaps(const CKySeqFragPos& placement) {
    std::string text;
    for (const CSymbolOffset& gap : placement.m_gaps) {
        const std::string offset = std::to_string(gap.m_offset);
        text += (gap.m_active != 0 ? offset : "(" + offset + ")") + " ";
    }
    return text;
}

// The offsets go in as given, without sorting, and all are active. A test that needs an inactive
// entry clears its mark afterwards.
CKySeqFragPos WithGaps(std::vector<std::int32_t> offsets, std::int32_t start = 0,
                       std::int32_t end = 20) {
    CKySeqFragPos placement;
    placement.m_start = start;
    placement.m_end = end;
    for (const std::int32_t g : offsets) {
        placement.AddGap({g, 1});
    }
    return placement;
}

TEST(KySeqFragPos, GapsFollowEditsOfThePlacedText) {
    // A single gap inserted at 5 among gaps at 3 and 7, then positions 2 to 4 deleted.
    CKySeqFragPos placement = WithGaps({3, 7});
    // Mode 1 inserts, mode 0 deletes and mode 2 replaces. Here the gap at 3 lies before the
    // insertion and stays, the one at 7 moves to 8, and the new one is entered between them.
    placement.UpdateGapsForEdit(1, 5, 5, "-");
    EXPECT_EQ(Gaps(placement), "3 5 8 ");
    // Three positions go. The gap at 3 lies within them and becomes inactive at its old offset,
    // while 5 and 8 move down by three to 2 and 5.
    placement.UpdateGapsForEdit(0, 2, 4, "");
    EXPECT_EQ(Gaps(placement), "(3) 2 5 ");
    // An inactive entry is left alone by later edits.
    placement.UpdateGapsForEdit(0, 0, 0, "");
    EXPECT_EQ(Gaps(placement), "(3) 1 4 ");

    struct Case {
        const char* name;
        std::int32_t mode, first, last;
        std::string text;
        std::string gaps;
    };
    // Each case starts from gaps at 2, 3 and 7. Inserting "AC-" at 2 to 4 moves them to 5, 6 and
    // 10 and adds 4 for the inserted "-". A gap at the insertion point moves behind the new text,
    // and ends given in the wrong order are taken as the same range.
    const Case cases[] = {
        {"a letter inserted moves later gaps", 1, 3, 3, "A", "2 4 8 "},
        {"three letters inserted", 1, 2, 4, "AC-", "4 5 6 10 "},
        {"a run of gaps inserted between gaps", 1, 3, 5, "---", "2 3 4 5 6 10 "},
        {"gaps among letters", 1, 8, 11, "A--C", "2 3 7 9 10 "},
        {"a gap inserted in front of all", 1, 0, 0, "-", "0 3 4 8 "},
        {"a gap inserted behind all", 1, 9, 9, "-", "2 3 7 9 "},
        {"a gap inserted at a gap", 1, 3, 3, "-", "2 3 4 8 "},
        {"deletion over the last gap", 0, 6, 9, "", "2 3 (7) "},
        {"deletion given back to front", 0, 3, 2, "", "(2) (3) 5 "},
        {"a replacement changes no gap", 2, 2, 3, "AC", "2 3 7 "},
    };
    for (const Case& c : cases) {
        CKySeqFragPos p = WithGaps({2, 3, 7});
        p.UpdateGapsForEdit(c.mode, c.first, c.last, c.text);
        EXPECT_EQ(Gaps(p), c.gaps) << c.name;
    }

    // Marking keeps the gaps the text still has; an entry already inactive stays so, even where
    // its old offset now holds a "-".
    CKySeqFragPos marked = WithGaps({1, 3, 40, -1});
    marked.m_gaps[1].m_active = 0;
    // Offset 1 holds "-" and stays active. Offset 3 holds one too but was inactive already, and 40
    // and -1 lie outside the text, so they lose their mark without being used as an index.
    marked.MarkGapsFromText("A-C-G");
    EXPECT_EQ(Gaps(marked), "1 (3) (40) (-1) ");
    // The shorter text has a letter at offset 1, so the last active gap goes as well. Marking
    // never changes an offset.
    marked.MarkGapsFromText("AC");
    EXPECT_EQ(Gaps(marked), "(1) (3) (40) (-1) ");

    // The first of two neighbouring gaps deleted: the second takes its offset, and the text a
    // placed copy is made from again has one gap there, as the edited text has.
    CKySeqFragPos run = WithGaps({2, 3});
    // Two entries now share offset 2, one inactive and one active. If marking woke the inactive
    // one, a placed copy would get two gaps where the text has one.
    run.UpdateGapsForEdit(0, 2, 2, "");
    ASSERT_EQ(Gaps(run), "(2) 2 ");
    run.MarkGapsFromText("AC-GT");
    EXPECT_EQ(Gaps(run), "(2) 2 ");
    EXPECT_EQ(run.CountActiveGaps(), 1u);
}

// Moves text[a..b] by n positions, as the block moves of a contig row do.
std::string MoveBlock(std::string text, std::int32_t a, std::int32_t b, std::int32_t n) {
    const std::string block =
        text.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a + 1));
    text.erase(static_cast<std::size_t>(a), block.size());
    text.insert(static_cast<std::size_t>(a + n), block);
    return text;
}

TEST(KySeqFragPos, GapsFollowBlockMovesAndStrandChanges) {
    const std::string text = "AC--GT-TA-CGG";
    struct Case {
        std::int32_t a, b, n;
    };
    // The text has gaps at 2, 3, 6 and 9. Moving 2 to 5 by 3 carries two of them to 5 and 6 and
    // pushes the one at 6 back to 2. One case gives its ends in reverse and the last one moves
    // nothing.
    const Case cases[] = {{0, 1, 2}, {4, 5, -2}, {7, 8, 1}, {10, 12, -1},
                          {2, 5, 3}, {8, 7, -1}, {4, 4, 0}};
    for (const Case& c : cases) {
        std::vector<std::int32_t> offsets;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '-') {
                offsets.push_back(static_cast<std::int32_t>(i));
            }
        }
        CKySeqFragPos placement = WithGaps(offsets);
        placement.ShiftGaps(c.a, c.b, c.n);
        // MoveBlock needs its ends in order, while ShiftGaps is handed them as the case states
        // them.
        const std::string moved = MoveBlock(text, std::min(c.a, c.b), std::max(c.a, c.b), c.n);
        CKySeqFragPos expected;
        for (std::size_t i = 0; i < moved.size(); ++i) {
            if (moved[i] == '-') {
                expected.AddGap({static_cast<std::int32_t>(i), 1});
            }
        }
        // The expected list is read off the moved text from left to right, so ShiftGaps must also
        // leave its entries sorted.
        EXPECT_EQ(Gaps(placement), Gaps(expected)) << c.a << ".." << c.b << " by " << c.n;
    }

    // A placement over columns 10 to 19 with gaps at 2 and 5, turned round.
    CKySeqFragPos turned = WithGaps({5, 2}, 10, 19);
    // Ten columns turn offset g into 9 - g: 5 becomes 4 and 2 becomes 7. Turning back gives 5 and
    // 2 again, which must come out in ascending order.
    turned.Reverse();
    EXPECT_TRUE(turned.IsReversed());
    EXPECT_EQ(Gaps(turned), "4 7 ");
    turned.Reverse();
    EXPECT_FALSE(turned.IsReversed());
    EXPECT_EQ(Gaps(turned), "2 5 ");
}

TEST(KySeqFragPos, RandomGapEditsKeepThePlacementInStepWithItsRow) {
    CKySeqFrag read(1, "ACGTTGCAAGCTTACGATCG", "5", "read");
    read.m_original = read.m_sequence;
    read.RebuildComplement();
    ObjectIdCounter ids;
    read.CreateSyntheticChromatogram(ids);
    read.BuildBaseMap();
    // A fixed seed repeats the same edits in each run, so a failing step number can be found
    // again.
    std::mt19937 random(7);
    for (const bool reversed : {false, true}) {
        CKySeqFragPos placement;
        placement.m_id = "5";
        placement.m_reversed = reversed ? 1 : 0;
        // The row starts as the placed copy itself, so the reversed round begins with the text of
        // the other strand.
        std::string row = read.MakePlacedCopy(placement)->m_sequence;
        for (int step = 0; step < 200; ++step) {
            const auto length = static_cast<std::int32_t>(row.size());
            std::vector<std::int32_t> gapsInRow;
            for (std::int32_t i = 0; i < length; ++i) {
                if (row[static_cast<std::size_t>(i)] == '-') {
                    gapsInRow.push_back(i);
                }
            }
            // Without a gap there is nothing to delete, and the modulo below would divide by zero,
            // so such a row always gets an insertion.
            if (gapsInRow.empty() || random() % 2 == 0) {
                // The extra position lets a gap go behind the last letter. Only "-" is ever put in
                // or taken out, so the read stays as it is and can serve as the source for every
                // step.
                const auto at = static_cast<std::int32_t>(random() % (row.size() + 1));
                row.insert(static_cast<std::size_t>(at), "-");
                placement.UpdateGapsForEdit(1, at, at, "-");
            } else {
                const std::int32_t at = gapsInRow[random() % gapsInRow.size()];
                row.erase(static_cast<std::size_t>(at), 1);
                placement.UpdateGapsForEdit(0, at, at, "");
            }
            // UpdateGapsForEdit is not relied on for the extent: the last column is set here from
            // the row's new length, with the placement starting at column 0.
            placement.m_end = static_cast<std::int32_t>(row.size()) - 1;
            // A save marks the gaps its row still has.
            if (random() % 3 == 0) {
                placement.MarkGapsFromText(row);
            }
            // The row made again from the read through the placement is the edited row.
            ASSERT_EQ(read.MakePlacedCopy(placement)->m_sequence, row) << step;
            // Every gap of the row is an active entry, once, in ascending order.
            std::vector<std::int32_t> active;
            for (std::int32_t i = 0; i < placement.GetGapCount(); ++i) {
                if (placement.IsGapActive(i)) {
                    active.push_back(placement.GetGapOffset(i));
                }
            }
            std::vector<std::int32_t> inRow;
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (row[i] == '-') {
                    inRow.push_back(static_cast<std::int32_t>(i));
                }
            }
            ASSERT_EQ(active, inRow) << step;
        }
    }
}

// What loading lets through: a placement within its contig whose active gaps index its text
// (which may be longer than the read now, or the other way round) and whose inactive gaps,
// left behind by deletions, may lie anywhere a later edit can move them without overflow.
TEST(KySeqFragPos, FitsItsContigAndItsRead) {
    // The furthest an inactive gap may lie from 0 in either direction; the cases accept this
    // offset and refuse the next one up.
    constexpr std::int32_t far = 1 << 30;
    struct Case {
        const char* what;
        std::int32_t start;
        std::int32_t end;
        std::vector<CSymbolOffset> gaps;
        bool fits;
    };
    // A contig of 40 columns, a read of 10 bases.
    const Case cases[] = {
        {"as placed", 5, 16, {{3, 1}, {8, 1}}, true},
        {"from the first to the last column", 0, 39, {}, true},
        {"empty", 7, 6, {}, true},
        {"active gaps at either end of the text", 5, 16, {{0, 1}, {12, 1}}, true},
        {"active gap within a placement longer than the read", 0, 30, {{30, 1}}, true},
        {"inactive gaps far away", 5, 16, {{-far, 0}, {far, 0}}, true},
        {"start before the contig", -1, 10, {}, false},
        {"end past the contig", 30, 40, {}, false},
        {"end before the start", 9, 7, {}, false},
        {"active gap before the text", 5, 16, {{-1, 1}}, false},
        {"active gap past the text", 5, 16, {{13, 1}}, false},
        {"active gap of the least integer", 5, 16, {{INT32_MIN, 1}}, false},
        {"inactive gap too far to move", 5, 16, {{far + 1, 0}}, false},
        {"inactive gap of the least integer", 5, 16, {{INT32_MIN, 0}}, false},
    };
    for (const Case& c : cases) {
        CKySeqFragPos placement;
        placement.m_start = c.start;
        placement.m_end = c.end;
        for (const CSymbolOffset& gap : c.gaps) {
            placement.AddGap(gap);
        }
        EXPECT_EQ(placement.Fits(40, 10), c.fits) << c.what;
    }
    CKySeqFragPos huge;
    // The end is the last column of a contig with 2^30 + 1 columns, so the placement lies within
    // it and only the size of the contig can refuse it.
    huge.m_end = far;
    EXPECT_FALSE(huge.Fits(std::int64_t{far} + 1, 10)) << "a contig beyond any real one";
}

}  // namespace
