// The viewer records that fragments and setup files store: fragment viewer settings,
// secondary-peak settings, the storable property list and signals.

#include <gtest/gtest.h>

#include <string>

#include "fragwin/core/CallPeaksSettings.h"
#include "fragwin/core/FragViewSettings.h"
#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhArchiveException.h"
#include "moldata/archive/RhTokenizerException.h"
#include "platform/ByteStream.h"
#include "sequencing/ArchiveClasses.h"
#include "seqviewer/core/AnlzPropList.h"
#include "seqviewer/core/Signal.h"

namespace {

using SequenceViewer::CSignal;
using SequenceViewer::CSignalList;

// Lets expected records be written with plain \n: "\nend" becomes "\r\nend". Text that already
// holds CR LF must not be passed, as its CR would be doubled.
std::string Crlf(const std::string& lines) {
    std::string out;
    for (const char c : lines) {
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return out;
}

// Runs the exchange on a storing archive over a memory file. The bytes are copied out while the
// archive still exists, so the tests count on it having written everything before its destructor
// runs.
template <class Fn>
std::string Store(Fn&& exchange) {
    platform::MemFile file;
    CRhArchive ar(file, CRhArchive::store);
    exchange(ar);
    return std::string(file.Data().begin(), file.Data().end());
}

// The counterpart of Store: the same kind of callback runs on a loading archive. What the exchange
// throws passes through to the caller, which the EXPECT_THROW checks need.
template <class Fn>
void Load(const std::string& bytes, Fn&& exchange) {
    platform::MemFile file(bytes.data(), bytes.size());
    CRhArchive ar(file, CRhArchive::load);
    exchange(ar);
}

TEST(FragViewSettings, WritesItsRecordAndReadsOlderOnes) {
    FragViewSettings s = FragViewSettings::Defaults();
    // These three values differ from the ones a shorter record falls back to (0, "{(0,1),2}" and
    // 1), so a round trip that lost one would show.
    s.m_two_strands = 1;
    s.m_layout = "{0,(1,2)}";
    s.m_gap_chromatogram = 0;
    const std::string bytes = Store([&](CRhArchive& ar) { ExchangeFragViewSettings(ar, s); });
    EXPECT_EQ(bytes, Crlf("\nobj|FragViewSettings|5|10|0|0|0|1|1|{0,(1,2)}|0\nend"));
    FragViewSettings read;
    Load(bytes, [&](CRhArchive& ar) { ExchangeFragViewSettings(ar, read); });
    EXPECT_EQ(read, s);

    struct Case {
        std::string text;
        std::int32_t twoStrands;
        std::string layout;
        std::int32_t gapChromatogram;
    };
    // Each record is one field longer than the one before. The first stops after its sixth value,
    // so the strands, layout and gap settings all take their fallbacks; the last lacks only the
    // gap setting.
    const Case older[] = {
        {"\nobj|FragViewSettings|5|10|0|0|0|1\nend", 0, "{(0,1),2}", 1},
        {"\nobj|FragViewSettings|5|10|0|0|0|1|1\nend", 1, "{(0,1),2}", 1},
        {"\nobj|FragViewSettings|5|10|0|0|0|1|1|{0,1}\nend", 1, "{0,1}", 1},
    };
    for (const Case& c : older) {
        // Starts from the non-default settings, so a load that merely left absent fields alone
        // would keep 1, "{0,(1,2)}" and 0 and fail.
        FragViewSettings r = s;
        Load(Crlf(c.text), [&](CRhArchive& ar) { ExchangeFragViewSettings(ar, r); });
        EXPECT_EQ(r.m_two_strands, c.twoStrands) << c.text;
        EXPECT_EQ(r.m_layout, c.layout) << c.text;
        EXPECT_EQ(r.m_gap_chromatogram, c.gapChromatogram) << c.text;
    }
    // The first six members are required.
    FragViewSettings r;
    EXPECT_THROW(Load(Crlf("\nobj|FragViewSettings|5|10|0|0|0\nend"),
                      [&](CRhArchive& ar) { ExchangeFragViewSettings(ar, r); }),
                 CRhTokenizerException);
}

TEST(CallPeaksSettings, RecordForm) {
    CallPeaksSettings s;
    EXPECT_EQ(s.m_min_percent, 70);
    s.m_replace_ns = 1;
    const std::string bytes = Store([&](CRhArchive& ar) { ExchangeCallPeaksSettings(ar, s); });
    // The name in the record is CallSecondPeaksSettings, not the C++ type's name, so renaming the
    // type must not change it.
    EXPECT_EQ(bytes, Crlf("\nobj|\\23:CallSecondPeaksSettings|70|1|0\nend"));
    CallPeaksSettings read;
    Load(bytes, [&](CRhArchive& ar) { ExchangeCallPeaksSettings(ar, read); });
    EXPECT_EQ(read, s);
    // Two values where the stored form has three: the load throws instead of filling in the last
    // one.
    EXPECT_THROW(Load(Crlf("\nobj|CallSecondPeaksSettings|70|1\nend"),
                      [&](CRhArchive& ar) { ExchangeCallPeaksSettings(ar, read); }),
                 CRhTokenizerException);
}

// Registers the archive classes once, before the first test of the suite, because objects read
// through a CObject pointer are made from the class name in their record.
class StoredViewerClasses : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterArchiveClasses(); }
};

// Serves both the viewer's items and the stored ones: T needs only a default constructor and the
// members m_from, m_to and m_value.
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
    // The colour item keeps its place in the list but is now an object of the stored class.
    EXPECT_NE(dynamic_cast<CAnlzFontColorItem*>(stored.items()[1].get()), nullptr);

    SequenceViewer::CPropList back;
    // Three items after the conversion, not four, show that the target list is emptied first.
    back.Append(Item<SequenceViewer::CFontSizeItem>(1, 2, 12));  // replaced
    ASSERT_TRUE(stored.ToViewerList(back));
    ASSERT_EQ(back.items().size(), 3u);
    // In the order appended: font name 1, font colour 8, XLAT 16.
    const std::int32_t kinds[] = {1, 8, 16};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.items()[i]->m_kind, kinds[i]);
        EXPECT_EQ(back.items()[i]->m_from, viewer.items()[i]->m_from);
        EXPECT_EQ(back.items()[i]->m_to, viewer.items()[i]->m_to);
        EXPECT_EQ(back.items()[i]->GetRuntimeClass().className,
                  viewer.items()[i]->GetRuntimeClass().className);
    }
    EXPECT_EQ(static_cast<SequenceViewer::CXLATItem&>(*back.items()[2]).m_value, -2);

    // An empty list converts successfully, so the result tells success and not whether there were
    // items.
    CAnlzPropList empty;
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
    // Held as a CObject pointer so that XObjectPtr writes the object's class name along with its
    // contents. The stored list is itself accepted as a viewer list, which is how its items are
    // copied here.
    std::unique_ptr<CObject> root = std::make_unique<CAnlzPropList>();
    ASSERT_TRUE(static_cast<CAnlzPropList&>(*root).FromViewerList(list));
    const std::string bytes = Store([&](CRhArchive& ar) { ar.XObjectPtr(root); });
    // The 5 after Object* is the item count, and each item stores its from, to and value. The
    // colour is written as a signed 32-bit number: 0xFF00FF00 is 4278255360, less 4294967296 gives
    // -16711936.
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
    Load(bytes, [&](CRhArchive& ar) { ar.XObjectPtr(read); });
    auto* readList = dynamic_cast<CAnlzPropList*>(read.get());
    ASSERT_NE(readList, nullptr);
    ASSERT_EQ(readList->items().size(), 5u);
    EXPECT_EQ(static_cast<CAnlzFontColorItem&>(*readList->items()[3]).m_value, 0xFF00FF00u);
    // The kind is not among the stored fields, so it has to come from the class that the record
    // names.
    EXPECT_EQ(readList->items()[4]->m_kind, SequenceViewer::CPropListItem::kindXlat);
    EXPECT_EQ(Store([&](CRhArchive& ar) { ar.XObjectPtr(read); }), bytes);
}

TEST_F(StoredViewerClasses, SignalsArchiveWithoutFrameOrSide) {
    CSignal s(10, 5, 7, 1, "EcoRI", 42, 0x02000080u);
    s.m_rect = {1, 2, 3, 4};
    // Frame and side get values other than 0 and false, so that their absence from the record can
    // be seen after loading.
    s.m_frame = -2;
    s.m_fixed_side = true;
    std::unique_ptr<CObject> ptr = std::make_unique<CSignal>(s);
    const std::string bytes = Store([&](CRhArchive& ar) { ar.XObjectPtr(ptr); });
    // The rectangle comes first, and the constructor's last argument, 0x02000080, appears in
    // decimal as 33554560. No field holds the frame's -2.
    EXPECT_EQ(bytes, Crlf("\nobj|Signal|1|2|3|4|0|0|0|10|5|7|EcoRI|33554560|1|42|5\nend"));
    std::unique_ptr<CObject> read;
    Load(bytes, [&](CRhArchive& ar) { ar.XObjectPtr(read); });
    auto* r = dynamic_cast<CSignal*>(read.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_mark_position, 7);
    EXPECT_EQ(r->m_user_value, 42u);
    EXPECT_EQ(r->m_kind, CSignal::kindBracket);
    EXPECT_EQ(r->m_frame, 0);
    EXPECT_FALSE(r->m_fixed_side);
}

TEST(SignalList, AddUniqueAndCopies) {
    // AddUnique takes ownership and returns null when the signal is added; a duplicate comes back
    // to the caller, who then owns it.
    CSignalList list;
    EXPECT_EQ(list.AddUnique(std::make_unique<CSignal>(1, 2, 3, 0, "a", 0, 0)), nullptr);
    // Same mark position, start, length and label: refused and handed back.
    auto refused = list.AddUnique(std::make_unique<CSignal>(1, 2, 3, 1, "a", 9, 5));
    // The refused signal differs in its fourth argument and its last two (1, 9, 5 against 0, 0,
    // 0), which play no part in the comparison.
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(list.size(), 1u);
    // A different mark position, 4 instead of 3, is enough to make the signal a new one.
    EXPECT_EQ(list.AddUnique(std::make_unique<CSignal>(1, 2, 4, 0, "a", 0, 0)), nullptr);
    EXPECT_EQ(list.size(), 2u);

    list[0].m_frame = 3;
    list[0].m_rect = {1, 1, 5, 5};
    CSignalList copy(list);
    ASSERT_EQ(copy.size(), 2u);
    // The copy has signal objects of its own, with the frame back at 0 although the original's is
    // 3.
    EXPECT_NE(&copy[0], &list[0]);
    EXPECT_EQ(copy[0].m_frame, 0);
    // Clearing the copy's layouts must leave the original's rectangle in place, which would fail
    // if the two lists shared their signals.
    copy.ClearLayouts();
    EXPECT_TRUE(copy[0].m_rect.IsRectNull());
    EXPECT_FALSE(list[0].m_rect.IsRectNull());
}

}  // namespace
