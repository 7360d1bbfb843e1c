/*
 * Checks the archive in both directions: objects and plain values are stored, compared with the
 * exact expected text and loaded back, and hand-written texts that are shorter, longer or wrong
 * are loaded directly. The text passes through the in-memory line source and sink. Two small
 * classes, registered by name before the tests run, are what the loader can create beside the
 * collections.
 */
#include <gtest/gtest.h>

#include "app/model/WyvArchive.h"
#include "app/model/WyvCollections.h"
#include "platform/ArchiveException.h"
#include "tests/app_model/TextLinesTestSupport.h"

using app::CMapStringToOb;
using app::CObList;
using app::CStringList;
using app::CWordArray;
using app::CWyvArchive;
using app::RegisterWyvClass;

using platform::CArchiveException;

namespace {

// A registered class with members of each kind; `m_extra` came in a later version.
class Sample : public CObject {
    RH_OBJECT(Sample, CObject)
public:
    // Serves both storing and loading, so the order of these calls is the order of the members in
    // the text. Moving one changes the format and makes the literal texts in the tests below fail.
    void WyvExchange(CWyvArchive& ar) {
        ar.Exchange(m_count).Exchange(m_ratio).Exchange(m_name).Exchange(m_small);
        ar.Exchange(m_box).Exchange(m_point).Exchange(m_size);
        ar.Exchange(m_next);
        // Storing always writes `m_extra`. Loading reads it only if the object's list has an item
        // left; otherwise the -1 from the initialiser stays.
        if (!ar.IsLoading() || !ar.IsEndOfList())
            ar.Exchange(m_extra);
    }

    int m_count = 0;
    double m_ratio = 0;
    std::string m_name;
    unsigned char m_small = 0;
    CRect m_box;
    CPoint m_point;
    CSize m_size;
    std::shared_ptr<CObject> m_next;
    int m_extra = -1;
};

class Other : public CObject {
    RH_OBJECT(Other, CObject)
public:
    // Asks for nothing, so any items in an Other list are left for the archive to pass over.
    void WyvExchange(CWyvArchive&) {}
};

class Registered : public ::testing::Environment {
public:
    void SetUp() override {
        RegisterWyvClass<Sample>("Sample");
        RegisterWyvClass<Other>("Other");
    }
};
// The initialiser runs before main, which gets the environment registered before gtest starts the
// tests. gtest takes ownership of the object, so nothing here deletes it.
const auto* const registered = ::testing::AddGlobalTestEnvironment(new Registered);

template <class Fn>
std::string Store(Fn exchange) {
    StringLineSink sink;
    {
        CWyvArchive ar(sink);
        exchange(ar);
        // Must come before the text is taken: an archive that is dropped without it may leave the
        // sink empty, as the last test shows.
        ar.Close();
    }
    return sink.Text();
}

}  // namespace

TEST(WyvArchive, SharedObjectsRoundTrip) {
    auto first = std::make_shared<Sample>();
    first->m_count = 123;
    first->m_ratio = 2.5;
    first->m_name = "tab\there";
    // Above 127, so a detour through a signed char would come back as -56.
    first->m_small = 200;
    first->m_box = CRect{1, 2, 3, 4};
    first->m_point = CPoint{-5, 6};
    first->m_size = CSize{7, 8};
    first->m_extra = 9;
    auto list = std::make_shared<CObList>();
    // The repeated pointer is written in full once, as `#1=(Sample ...)`, and then as the
    // reference `#1#`; the null pointer becomes `Nil`.
    list->m_items = {first, first, nullptr};

    const std::string text = Store([&](CWyvArchive& ar) {
        std::shared_ptr<CObject> root = list;
        ar.Exchange(root);
    });
    // The layout is compared too, including the space before each line break and the indentation
    // of the lines that follow.
    EXPECT_EQ(text,
              "(SXF \n"
              " #0=(CObList \n"
              "     #1=(Sample 123 2.5 \"tab\\there\" 200 (RECT 1 2 3 4) (POINT -5 6) \n"
              "         (SIZE 7 8) Nil 9) #1# Nil))\n");

    StringLineSource source(text);
    CWyvArchive ar(source);
    std::shared_ptr<CObList> back;
    ar.ExchangeObjectPtr(back, true);
    ar.Close();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->m_items.size(), 3u);
    EXPECT_EQ(back->m_items[0], back->m_items[1]);  // one object for both uses
    EXPECT_EQ(back->m_items[2], nullptr);
    const auto& sample = static_cast<const Sample&>(*back->m_items[0]);
    EXPECT_EQ(sample.m_count, 123);
    EXPECT_EQ(sample.m_ratio, 2.5);
    EXPECT_EQ(sample.m_name, "tab\there");
    EXPECT_EQ(sample.m_small, 200);
    EXPECT_EQ(sample.m_box, (CRect{1, 2, 3, 4}));
    EXPECT_EQ(sample.m_point, (CPoint{-5, 6}));
    EXPECT_EQ(sample.m_size, (CSize{7, 8}));
    EXPECT_EQ(sample.m_extra, 9);
}

TEST(WyvArchive, OlderAndNewerReaders) {
    // A file without the later member gives its default; a file with more members than the
    // reader asks for is read without error.
    StringLineSource older("(SXF (Sample 1 2 \"n\" 3 (RECT 0 0 0 0) (POINT 0 0) (SIZE 0 0) nil))");
    // The list ends after its eighth item, the `nil` for `m_next`, so nothing is left for
    // `m_extra`. The lower-case spelling is accepted although storing writes `Nil`.
    CWyvArchive a(older);
    const std::shared_ptr<CObject> object = a.LoadObject(nullptr);
    EXPECT_EQ(static_cast<const Sample&>(*object).m_extra, -1);
    EXPECT_EQ(static_cast<const Sample&>(*object).m_ratio, 2.0);  // an integer read as a double

    StringLineSource newer(
        "(SXF (Other 1 2 (x)) (Sample 7.9 0 \"\" 0 (RECT 0 0 0 0) (POINT 0 0) "
        "(SIZE 0 0) Nil 4 5 6))");
    CWyvArchive b(newer);
    // Other reads none of its items, yet the next load must start at `(Sample`, so the rest of the
    // list, with the nested `(x)`, has to be skipped.
    EXPECT_NE(b.LoadObject(nullptr), nullptr);
    const std::shared_ptr<CObject> sample = b.LoadObject(&Sample::Runtime());
    EXPECT_EQ(static_cast<const Sample&>(*sample).m_count, 7);  // truncated toward zero
    // Of the extra items 4 goes to `m_extra`, while 5 and 6 are skipped with the object's list.
    // The end seen here is that of the outer list.
    EXPECT_TRUE(b.IsEndOfList());
    b.Close();
}

TEST(WyvArchive, ErrorCauses) {
    struct Case {
        const char* text;
        int cause;
    };
    // Each text is loaded as one Sample object.
    const Case cases[] = {
        {"(SXF (Other))", CArchiveException::badClass},    // not derived from the expected base
        {"(SXF (Unknown))", CArchiveException::badClass},  // not registered
        {"(SXF Something)", CArchiveException::badClass},  // a tag other than Nil
        {"(SXF 12)", CArchiveException::badClass},
        {"(SXF)", CArchiveException::generic},  // nothing left to read
        {"(SXF (Sample \"x\"))", CArchiveException::badClass},
        {"(SXF (Sample 1 2 \"n\"))", CArchiveException::generic},  // members missing
        {"(SXF #0=(Sample 1 2 \"n\" 3 (RECT 0 0 0 0) (POINT 0 0) (SIZE 0 0) #0#))", -1},
    };
    for (const Case& c : cases) {
        // Stays -1 when nothing is thrown, which is how the last case says that its text loads.
        int cause = -1;
        try {
            StringLineSource source(c.text);
            CWyvArchive ar(source);
            std::shared_ptr<CObject> object = ar.LoadObject(&Sample::Runtime());
            // In the last text `#0#` stands inside object 0 itself, so `m_next` owns its own
            // Sample. Without the reset the count would never reach zero and the object would
            // leak.
            if (auto* sample = dynamic_cast<Sample*>(object.get()))
                sample->m_next.reset();  // break the loop the file made
            ar.Close();
        } catch (const CArchiveException& e) {
            cause = e.cause();
        }
        EXPECT_EQ(cause, c.cause) << c.text;
    }

    // Storing an object of an unregistered class, and mixing directions.
    class Unregistered : public CObject {};
    StringLineSink sink;
    CWyvArchive store(sink);
    try {
        store.StoreObject(std::make_shared<Unregistered>(), true);
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.cause(), CArchiveException::badClass);
    }
    try {
        // The same archive is used after the failed store, and must still report the wrong
        // direction with its own cause.
        store.LoadObject(nullptr);
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.cause(), CArchiveException::writeOnly);
    }
    StringLineSource source("(SXF)");
    CWyvArchive load(source);
    try {
        // Even a null object is refused, so the cause comes from the direction and not from the
        // object.
        load.StoreObject(nullptr, false);
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.cause(), CArchiveException::readOnly);
    }
}

TEST(WyvArchive, CollectionsAndValues) {
    const std::string text = Store([](CWyvArchive& ar) {
        auto strings = std::make_shared<CStringList>();
        strings->m_items = {"a", "b c"};
        auto words = std::make_shared<CWordArray>();
        // 65535 is the largest 16-bit value; read as signed it would be -1.
        words->m_items = {1, 65535};
        auto map = std::make_shared<CMapStringToOb>();
        // The map shares the array that is stored just before it, so its entry is written as `#0#`
        // and not as a second copy.
        map->m_items["k"] = words;
        ar.ExchangeObjectBody(*strings);  // a plain list: no reference number
        std::shared_ptr<CObject> b = words, c = map;
        ar.Exchange(b).Exchange(c);
        char letter = -3;
        short small = -30000;
        // Beyond the signed 32-bit maximum of 2147483647, so a detour through int would show.
        unsigned long big = 4000000000u;
        // A power of two, exact in binary, so it can be compared for equality after the round
        // trip.
        float f = 0.25f;
        ar.Exchange(letter).Exchange(small).Exchange(big).Exchange(f);
        // Added last, yet it stands ahead of the list in the text, cut at its newline.
        ar.Comment("written by a test\nsecond line dropped");
    });
    EXPECT_EQ(text,
              ";; written by a test\n"
              "(SXF (CStringList \"a\" \"b c\") #0=(CWordArray 1 65535) \n"
              " #1=(CMapStringToOb \"k\" #0#) -3 -30000 4000000000 0.25)\n");

    StringLineSource source(text);
    CWyvArchive ar(source);
    auto strings = std::make_shared<CStringList>();
    strings->m_items = {"kept"};
    ar.ExchangeObjectBody(*strings);  // an existing object: loading appends
    EXPECT_EQ(strings->m_items, (std::vector<std::string>{"kept", "a", "b c"}));
    std::shared_ptr<CWordArray> words;
    // Has to be loaded before the map, whose `#0#` refers back to this array.
    ar.ExchangeObjectPtr(words, true);
    EXPECT_EQ(words->m_items, (std::vector<std::uint16_t>{1, 65535}));
    std::shared_ptr<CMapStringToOb> map;
    ar.ExchangeObjectPtr(map, true);
    EXPECT_EQ(map->m_items.size(), 1u);
    char letter = 0;
    short small = 0;
    unsigned long big = 0;
    float f = 0;
    ar.Exchange(letter).Exchange(small).Exchange(big).Exchange(f);
    EXPECT_EQ(letter, -3);
    EXPECT_EQ(small, -30000);
    EXPECT_EQ(big, 4000000000u);
    EXPECT_EQ(f, 0.25f);
    EXPECT_TRUE(ar.NextIs(CWyvArchive::kindEnd));
}

TEST(WyvArchive, NothingIsWrittenWhenStoringFails) {
    StringLineSink sink;
    try {
        CWyvArchive ar(sink);
        int value = 5;
        ar.Exchange(value);
        // Leaves the block before any Close, so the archive is destroyed with a value already
        // given to it. The sink must still be empty, which means output cannot reach it as values
        // are exchanged.
        throw std::runtime_error("the caller failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(sink.Text(), "");
}
