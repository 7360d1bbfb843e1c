/*
 * Checks how the sequence viewer's property items and signals become stored records and come back.
 * Property lists are built with Item, then converted between the viewer's classes and the stored
 * ones, or archived through a base pointer. Signals are archived the same way, and the signal list
 * is checked for refusing duplicates and for copying deeply. The tests that archive share a
 * fixture that registers the classes; the signal list test uses no archive and does without it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "moldata/MoldataArchiveClasses.h"
#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhArchiveException.h"
#include "records/seqviewer/AnlzPropList.h"
#include "records/seqviewer/SeqviewerArchiveClasses.h"
#include "records/seqviewer/Signal.h"
#include "tests/support/ArchiveText.h"

namespace {

using SequenceViewer::CSignal;
using SequenceViewer::CSignalList;
using test_support::Crlf;
using test_support::LoadText;
using test_support::StoreText;

class StoredViewerClasses : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one.
    static void SetUpTestSuite() {
        RegisterMoldataArchiveClasses();
        RegisterSeqviewerArchiveClasses();
    }
};

// Serves the viewer's items and the stored ones alike, since both have m_from, m_to and m_value.
// The kind is not set here: it has to come from the item's own class.
template <class T, class V>
std::unique_ptr<T> Item(std::int32_t from, std::int32_t to, V value) {
    auto item = std::make_unique<T>();
    item->m_from = from;
    item->m_to = to;
    item->m_value = value;
    return item;
}

TEST_F(StoredViewerClasses, PropertyListConvertsBothWays) {
    SequenceViewer::CPropList viewer;
    viewer.Append(Item<SequenceViewer::CFontNameItem>(0, 9, std::string("Arial")));
    viewer.Append(Item<SequenceViewer::CFontColorItem>(5, 7, 0x02FF0000u));
    viewer.Append(Item<SequenceViewer::CXLATItem>(10, 99, -2));

    CAnlzPropList stored;
    ASSERT_TRUE(stored.FromViewerList(viewer));
    ASSERT_EQ(stored.items().size(), 3u);
    // The converted items are of the stored classes, not the viewer's.
    EXPECT_NE(dynamic_cast<CAnlzFontColorItem*>(stored.items()[1].get()), nullptr);

    SequenceViewer::CPropList back;
    back.Append(Item<SequenceViewer::CFontSizeItem>(1, 2, 12));  // replaced
    ASSERT_TRUE(stored.ToViewerList(back));
    // Four items here would mean that the conversion appended to the list instead of replacing its
    // content.
    ASSERT_EQ(back.items().size(), 3u);
    // Font name is 1, font color 8 and XLAT 16, in the order the items were appended.
    const std::int32_t kinds[] = {1, 8, 16};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.items()[i]->m_kind, kinds[i]);
        EXPECT_EQ(back.items()[i]->m_from, viewer.items()[i]->m_from);
        EXPECT_EQ(back.items()[i]->m_to, viewer.items()[i]->m_to);
        // The way back has to restore the viewer's own classes, not leave the stored ones in the
        // list.
        EXPECT_EQ(back.items()[i]->GetRuntimeClass().className,
                  viewer.items()[i]->GetRuntimeClass().className);
    }
    EXPECT_EQ(static_cast<SequenceViewer::CXLATItem&>(*back.items()[2]).m_value, -2);

    CAnlzPropList empty;
    // Converting an empty list counts as success.
    EXPECT_TRUE(empty.FromViewerList(SequenceViewer::CPropList()));
    EXPECT_TRUE(empty.items().empty());
}

TEST_F(StoredViewerClasses, PropertyListArchivesEveryItemKind) {
    CAnlzPropList list;
    list.Append(Item<CAnlzFontNameItem>(0, 4, std::string("Courier New")));
    list.Append(Item<CAnlzFontSizeItem>(1, 2, 13));
    list.Append(Item<CAnlzFontMaskItem>(3, 3, 4));
    list.Append(Item<CAnlzFontColorItem>(0, 0, 0xFF00FF00u));
    list.Append(Item<CAnlzXLATItem>(6, 8, 3));
    std::unique_ptr<CObject> root = std::make_unique<CAnlzPropList>();
    // The source here is itself a stored list, which FromViewerList accepts too. Its items go into
    // the list behind root, because XObjectPtr works on a CObject pointer.
    ASSERT_TRUE(static_cast<CAnlzPropList&>(*root).FromViewerList(list));
    const std::string bytes = StoreText([&](CRhArchive& ar) { ar.XObjectPtr(root); });
    // The items sit in a nested record that opens with their count, 5. The color is written as a
    // signed number: 0xFF00FF00 is 4278255360, and less 2^32 that gives -16711936.
    EXPECT_EQ(bytes, Crlf("\nobj|AnlzPropList"
                          "\nobj|Object*|5"
                          "\nobj|AnlzFontNameItem|0|4|Courier New"
                          "\nend"
                          "\nobj|AnlzFontSizeItem|1|2|13"
                          "\nend"
                          "\nobj|AnlzFontMaskItem|3|3|4"
                          "\nend"
                          "\nobj|AnlzFontColorItem|0|0|-16711936"
                          "\nend"
                          "\nobj|AnlzXLATItem|6|8|3"
                          "\nend"
                          "\nend"
                          "\nend"));
    std::unique_ptr<CObject> read;
    LoadText(bytes, [&](CRhArchive& ar) { ar.XObjectPtr(read); });
    auto* readList = dynamic_cast<CAnlzPropList*>(read.get());
    ASSERT_NE(readList, nullptr);
    ASSERT_EQ(readList->items().size(), 5u);
    EXPECT_EQ(static_cast<CAnlzFontColorItem&>(*readList->items()[3]).m_value, 0xFF00FF00u);
    EXPECT_EQ(readList->items()[4]->m_kind, SequenceViewer::CPropListItem::kindXlat);
    // Storing what was read must give the same bytes, which also covers the members not compared
    // one by one.
    EXPECT_EQ(StoreText([&](CRhArchive& ar) { ar.XObjectPtr(read); }), bytes);
}

TEST_F(StoredViewerClasses, SignalsArchiveWithoutFrameOrSide) {
    CSignal s(10, 5, 7, 1, "EcoRI", 42, 0x02000080u);
    s.m_rect = {1, 2, 3, 4};
    // Frame and side get values other than the 0 and false expected after loading, so the checks
    // below show that neither was stored.
    s.m_frame = -2;
    s.m_fixed_side = true;
    std::unique_ptr<CObject> ptr = std::make_unique<CSignal>(s);
    const std::string bytes = StoreText([&](CRhArchive& ar) { ar.XObjectPtr(ptr); });
    // The color 0x02000080 appears in decimal, 33554560; the 1 after it is the kind, read back as
    // kindBracket.
    EXPECT_EQ(bytes, Crlf("\nobj|Signal|1|2|3|4|0|0|0|10|5|7|EcoRI|33554560|1|42|5\nend"));
    std::unique_ptr<CObject> read;
    LoadText(bytes, [&](CRhArchive& ar) { ar.XObjectPtr(read); });
    auto* r = dynamic_cast<CSignal*>(read.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_mark_position, 7);
    EXPECT_EQ(r->m_user_value, 42u);
    EXPECT_EQ(r->m_kind, CSignal::kindBracket);
    EXPECT_EQ(r->m_frame, 0);
    EXPECT_FALSE(r->m_fixed_side);
}

TEST(SignalList, AddUniqueAndCopies) {
    CSignalList list;
    EXPECT_EQ(list.AddUnique(std::make_unique<CSignal>(1, 2, 3, 0, "a", 0, 0)), nullptr);
    // Same mark position, start, length and label: refused and handed back.
    auto refused = list.AddUnique(std::make_unique<CSignal>(1, 2, 3, 1, "a", 9, 5));
    // AddUnique returns null when it takes the signal and the signal itself when it refuses. Kind,
    // user value and color differ here, so they do not count in the comparison.
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(list.size(), 1u);
    // Only the mark position differs, 4 against 3, and that is enough to be added.
    EXPECT_EQ(list.AddUnique(std::make_unique<CSignal>(1, 2, 4, 0, "a", 0, 0)), nullptr);
    EXPECT_EQ(list.size(), 2u);

    list[0].m_frame = 3;
    list[0].m_rect = {1, 1, 5, 5};
    CSignalList copy(list);
    ASSERT_EQ(copy.size(), 2u);
    // The copy owns signals of its own, and their frame starts again at 0 although the source has
    // 3.
    EXPECT_NE(&copy[0], &list[0]);
    EXPECT_EQ(copy[0].m_frame, 0);
    copy.ClearLayouts();
    EXPECT_TRUE(copy[0].m_rect.IsRectNull());
    // Clearing the copy's layouts must not reach the rectangles of the source list.
    EXPECT_FALSE(list[0].m_rect.IsRectNull());
}

}  // namespace
