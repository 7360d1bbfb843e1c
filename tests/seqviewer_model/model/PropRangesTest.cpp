#include "seqviewer/model/PropRanges.h"

#include <gtest/gtest.h>

#include <string>

#include "seqviewer/model/CodonTranslation.h"

namespace SequenceViewer {
namespace {

// The list as "kind[value]:from..to" words in list order; faces and colours show no value.
std::string Describe(const CPropList& list) {
    std::string text;
    for (const auto& item : list.items()) {
        if (!text.empty()) {
            text += ' ';
        }
        switch (item->m_kind) {
            case CPropListItem::kindFace:
                text += "f";
                break;
            case CPropListItem::kindSize:
                text += "s";
                break;
            case CPropListItem::kindMask:
                text += "m" + std::to_string(item->GetValue());
                break;
            case CPropListItem::kindColour:
                text += "c";
                break;
            default:
                text += "x" + std::to_string(item->GetValue());
        }
        text += ":" + std::to_string(item->m_from) + ".." + std::to_string(item->m_to);
    }
    return text;
}

TEST(PropRanges, AddingCutsTheItemsOfTheSameAttribute) {
    CPropList bold;
    AddRange(bold, MakeMaskItem(10, 20, kStyleBold));
    AddRange(bold, MakeMaskItem(15, 30, kStyleBold));
    EXPECT_EQ(Describe(bold), "m1:10..14 m1:15..30");

    // An inner range splits the item; the tail goes to the end, before the new item.
    CPropList faces;
    AddRange(faces, MakeFaceItem(10, 20, "Arial"));
    AddRange(faces, MakeFaceItem(12, 14, "Times"));
    EXPECT_EQ(Describe(faces), "f:10..11 f:15..20 f:12..14");

    // A range over several items cuts the outer ones and drops those inside.
    CPropList colours;
    AddRange(colours, MakeColourItem(0, 5, 1));
    AddRange(colours, MakeColourItem(8, 12, 2));
    AddRange(colours, MakeColourItem(14, 20, 3));
    AddRange(colours, MakeColourItem(3, 15, 4));
    EXPECT_EQ(Describe(colours), "c:0..2 c:16..20 c:3..15");

    // Other attributes, and other style bits, overlap freely; a range on an item's edges
    // replaces it.
    CPropList mixed;
    AddRange(mixed, MakeMaskItem(0, 10, kStyleBold));
    AddRange(mixed, MakeMaskItem(5, 15, kStyleItalic));
    AddRange(mixed, MakeSizeItem(0, 20, 9));
    AddRange(mixed, MakeSizeItem(0, 20, 10));
    EXPECT_EQ(Describe(mixed), "m1:0..10 m2:5..15 s:0..20");
}

TEST(PropRanges, RemovingLeavesTheItemsOutsideTheRange) {
    CPropList list;
    AddRange(list, MakeMaskItem(0, 30, kStyleBold));
    AddRange(list, MakeMaskItem(0, 30, kStyleItalic));
    RemoveRange(list, *MakeMaskItem(10, 20, kStyleBold));
    EXPECT_EQ(Describe(list), "m1:0..9 m2:0..30 m1:21..30");

    AddRange(list, MakeXlatItem(0, 29, 1));
    AddRange(list, MakeColourItem(0, 29, 5));
    RemoveKinds(list, 0, 30, kKindsStyles | kKindsColours);
    EXPECT_EQ(Describe(list), "x1:0..29");
}

TEST(PropRanges, AlignedRemovalKeepsWholeCodons) {
    CPropList list;
    AddRange(list, MakeXlatItem(0, 29, 1));
    AddRange(list, MakeXlatItem(40, 41, 1));
    RemoveAligned(list, *MakeXlatItem(10, 13, 1), 3);
    // The head ends a codon before 10, the tail starts at the codon boundary above 13; an
    // unrelated short item stays.
    EXPECT_EQ(Describe(list), "x1:0..7 x1:40..41 x1:15..29");

    CPropList shortTail;
    AddRange(shortTail, MakeXlatItem(0, 16, 2));
    RemoveAligned(shortTail, *MakeXlatItem(6, 14, 2), 3);
    EXPECT_EQ(Describe(shortTail), "x2:0..3");
}

TEST(PropRanges, InsertionsAndDeletionsAtEveryEdge) {
    const struct {
        SequenceEdit edit;
        int position;
        int count;
        const char* after;
    } cases[] = {
        // An item 5..9 and insertions of 3.
        {SequenceEdit::insert, 4, 3, "c:8..12"},
        {SequenceEdit::insert, 5, 3, "c:8..12"},
        {SequenceEdit::insert, 6, 3, "c:5..12"},
        {SequenceEdit::insert, 9, 3, "c:5..12"},  // before the last symbol: it grows
        {SequenceEdit::insert, 10, 3, "c:5..9"},
        // Deletions of 2: the item keeps exactly its surviving symbols.
        {SequenceEdit::remove, 2, 2, "c:3..7"},
        {SequenceEdit::remove, 3, 2, "c:3..7"},
        {SequenceEdit::remove, 4, 2, "c:4..7"},
        {SequenceEdit::remove, 5, 2, "c:5..7"},
        {SequenceEdit::remove, 7, 2, "c:5..7"},
        {SequenceEdit::remove, 8, 2, "c:5..7"},
        {SequenceEdit::remove, 9, 2, "c:5..8"},
        {SequenceEdit::remove, 10, 2, "c:5..9"},
        {SequenceEdit::remove, 5, 5, ""},
        {SequenceEdit::remove, 4, 7, ""},
        {SequenceEdit::insert, 5, 0, "c:5..9"},
    };
    for (const auto& c : cases) {
        CPropList list;
        AddRange(list, MakeColourItem(5, 9, 1));
        OnEdit(list, c.position, c.count, c.edit);
        EXPECT_EQ(Describe(list), c.after)
            << (c.edit == SequenceEdit::insert ? "insert " : "delete ") << c.count << " at "
            << c.position;
    }

    // Several items at once: the attributes stay on the symbols they were given to.
    CPropList list;
    AddRange(list, MakeFaceItem(3, 8, "Arial"));
    AddRange(list, MakeSizeItem(0, 8, 9));
    AddRange(list, MakeColourItem(0, 3, 1));
    OnEdit(list, 3, 5, SequenceEdit::insert);
    EXPECT_EQ(Describe(list), "f:8..13 s:0..13 c:0..8");

    CPropList removal;
    AddRange(removal, MakeFaceItem(11, 13, "Arial"));
    AddRange(removal, MakeSizeItem(20, 25, 9));
    OnEdit(removal, 10, 5, SequenceEdit::remove);
    EXPECT_EQ(Describe(removal), "s:15..20");
}

TEST(PropRanges, TranslationsMoveWithTheirFrameOrGo) {
    CPropList list;
    AddRange(list, MakeXlatItem(6, 17, 1));
    AddRange(list, MakeXlatItem(30, 41, -2));
    OnEdit(list, 0, 1, SequenceEdit::insert);
    EXPECT_EQ(Describe(list), "x2:7..18 x-2:31..42");
    EXPECT_EQ(FrameOffsetFromPosition(100, 7, false), 2);
    OnEdit(list, 0, 3, SequenceEdit::remove);
    EXPECT_EQ(Describe(list), "x2:4..15 x-2:28..39");

    // An edit inside a translation breaks its reading frame: the translation goes.
    OnEdit(list, 10, 1, SequenceEdit::insert);
    EXPECT_EQ(Describe(list), "x-2:29..40");
    OnEdit(list, 28, 2, SequenceEdit::remove);
    EXPECT_EQ(Describe(list), "");

    const struct {
        int frame;
        int shift;
        int shifted;
    } frames[] = {{1, 1, 2},  {2, 1, 3}, {3, 1, 1},   {1, -1, 3},  {1, -2, 2},
                  {3, -4, 2}, {2, 3, 2}, {-1, 1, -1}, {-3, -2, -3}};
    for (const auto& f : frames) {
        EXPECT_EQ(ShiftedFrame(f.frame, f.shift), f.shifted) << f.frame << " " << f.shift;
    }
}

TEST(PropRanges, TranslationsAcrossTheOrigin) {
    const struct {
        int from;
        int to;
        int frame;
        bool circular;
        const char* items;
    } cases[] = {
        {20, 5, 2, false, "x2:5..20"},
        {5, 20, 2, true, "x2:5..20"},
        // Read on three positions past the end, and the part after the origin starts where the
        // first part's reading frame goes on.
        {90, 9, 1, true, "x1:90..103 x1:-1..9"},
        {91, 9, 2, true, "x2:91..103 x2:0..9"},
        {90, 9, -1, true, "x-1:-2..9 x-1:90..101"},
        {90, 10, -2, true, "x-2:-1..10 x-2:90..100"},
    };
    for (const auto& c : cases) {
        CPropList list;
        ApplyXlatSteps(list, XlatSteps(c.from, c.to, c.frame, 100, c.circular), c.frame);
        EXPECT_EQ(Describe(list), c.items) << c.from << ".." << c.to << " frame " << c.frame;
    }

    CPropList list;
    ApplyXlatSteps(list, XlatSteps(0, 29, 1, 100, false), 1);
    AddRange(list, MakeFaceItem(0, 5, "Arial"));
    RemoveAllXlat(list);
    EXPECT_EQ(Describe(list), "f:0..5");
}

TEST(PropRanges, AttributesOverARange) {
    CPropList list;
    AddRange(list, MakeFaceItem(0, 9, "Arial"));
    AddRange(list, MakeFaceItem(20, 29, "courier NEW"));
    AddRange(list, MakeSizeItem(0, 4, kDefaultSize));
    AddRange(list, MakeColourItem(10, 19, 0xFF));
    AddRange(list, MakeMaskItem(0, 9, kStyleBold));
    AddRange(list, MakeMaskItem(10, 19, kStyleBold));

    const auto arial = FaceOverRange(list, 0, 9);
    EXPECT_FALSE(arial.mixed);
    EXPECT_EQ(arial.value, "Arial");
    EXPECT_TRUE(FaceOverRange(list, 0, 12).mixed);
    EXPECT_FALSE(FaceOverRange(list, 12, 14).value.has_value());
    EXPECT_FALSE(FaceOverRange(list, 12, 14).mixed);
    // The default face under another spelling is the same face.
    EXPECT_FALSE(FaceOverRange(list, 15, 29).mixed);
    EXPECT_EQ(FaceOverRange(list, 15, 29).value, "courier NEW");

    EXPECT_FALSE(SizeOverRange(list, 0, 9).mixed);
    EXPECT_TRUE(ColourOverRange(list, 5, 15).mixed);
    EXPECT_EQ(ColourOverRange(list, 12, 15).value, 0xFFu);
    EXPECT_FALSE(ColourOverRange(list, 0, 5).value.has_value());

    // Two adjacent bold items do not count as one.
    EXPECT_TRUE(IsMaskSetOver(list, kStyleBold, 0, 9));
    EXPECT_FALSE(IsMaskSetOver(list, kStyleBold, 0, 19));
    EXPECT_FALSE(IsMaskSetOver(list, kStyleItalic, 0, 0));

    AddRange(list, MakeMaskItem(5, 5, kStyleItalic));
    SymbolParams params{kDefaultFace, kDefaultSize, kDefaultStyle, kDefaultColour};
    EXPECT_TRUE(ApplyItemsAt(list, 5, params));
    EXPECT_EQ(params.face, "Arial");
    EXPECT_EQ(params.style, kDefaultStyle | kStyleBold | kStyleItalic);
    SymbolParams untouched{kDefaultFace, kDefaultSize, kDefaultStyle, kDefaultColour};
    EXPECT_FALSE(ApplyItemsAt(list, 50, untouched));
    EXPECT_EQ(untouched.face, kDefaultFace);
}

}  // namespace
}  // namespace SequenceViewer
