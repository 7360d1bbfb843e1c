// The metafile recorder and the placeable file: exact sizes, the header's extents and checksum,
// records that an independent reader draws, and refusals that leave no file behind.

#include "platform/draw/Metafile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <tuple>

#include "tests/drawing/core/ProgramRunnerTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

namespace {

using test_support::FileContents;

using namespace platform;

std::uint16_t Word(const ByteArray& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t Long(const ByteArray& b, std::size_t at) {
    return Word(b, at) | (static_cast<std::uint32_t>(Word(b, at + 2)) << 16);
}

// A picture of a frame, a diagonal, a filled triangle and two texts, in a y-up mapping of
// 400 by 300 units.
void DrawPicture(MetafileDc& dc) {
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(0, 300);
    dc.SetWindowExt(400, 300);
    dc.SetViewportExt(400, -300);
    dc.SetBkMode(TRANSPARENT);
    dc.SelectPen({PS_SOLID, 2, RGB(0, 0, 200)});
    dc.SelectBrush({BS_NULL, 0, 0});
    dc.Rectangle(10, 290, 390, 10);
    dc.MoveTo(10, 10);
    dc.LineTo(390, 290);
    dc.SelectBrush({BS_SOLID, RGB(0, 160, 0), 0});
    const CPoint triangle[] = {{300, 50}, {380, 50}, {340, 120}};
    dc.Polygon(triangle, 3);
    LogFont font;
    font.height = -24;
    font.faceName = "Arial";
    dc.SelectFont(font);
    dc.SetTextColor(RGB(200, 0, 0));
    dc.TextOut(40, 250, "Contig 1");
    const std::int32_t spacing[] = {14, 14, 14, 14};
    dc.ExtTextOut(40, 200, 0, nullptr, "ACGT", spacing);
}

// The records after the 18-byte metafile header: their functions, in order; the walk must end
// exactly at the end record.
std::vector<std::uint16_t> RecordFunctions(const ByteArray& metafile) {
    std::vector<std::uint16_t> functions;
    std::size_t at = 18;
    while (at + 6 <= metafile.size()) {
        const std::uint32_t words = Long(metafile, at);
        const std::uint16_t function = Word(metafile, at + 4);
        functions.push_back(function);
        if (words < 3) {
            ADD_FAILURE() << "record of " << words << " words at " << at;
            break;
        }
        at += words * 2;
        if (function == 0) {
            break;
        }
    }
    EXPECT_EQ(at, metafile.size());
    return functions;
}

TEST(Metafile, TheFileIsTheHeaderAndTheMetafileOfExactlyItsOwnSize) {
    MetafileDc dc;
    DrawPicture(dc);
    const Result<ByteArray> metafile = dc.MetafileBytes();
    ASSERT_TRUE(metafile) << metafile.reason();
    const ByteArray& m = metafile.value();
    // The metafile header: in memory, 9 words, version 3.0, its size in words.
    EXPECT_EQ(Word(m, 0), 1);
    EXPECT_EQ(Word(m, 2), 9);
    EXPECT_EQ(Word(m, 4), 0x0300);
    EXPECT_EQ(Long(m, 6) * 2, m.size());
    const std::vector<std::uint16_t> functions = RecordFunctions(m);
    ASSERT_FALSE(functions.empty());
    EXPECT_EQ(functions.back(), 0);  // the end record

    const Result<PlaceableHeader> header = PlaceableHeader::ForSize(400, 300, 96);
    ASSERT_TRUE(header);
    const std::string path = test_support::UniqueTempPath("quorvane-exact.wmf");
    ASSERT_TRUE(dc.SaveToFile(path, header.value()));
    const std::string bytes = FileContents(path);
    std::remove(path.c_str());
    // No padding after the end record.
    ASSERT_EQ(bytes.size(), 22 + m.size());
    EXPECT_EQ(bytes.substr(22), std::string(m.begin(), m.end()));
}

TEST(Metafile, ThePlaceableHeaderHasItsKeyUnitsAndChecksum) {
    const Result<PlaceableHeader> header =
        PlaceableHeader::ForScreenPicture(1024, 768, ReferenceDevice{});
    ASSERT_TRUE(header);
    const ByteArray b = header.value().Bytes();
    ASSERT_EQ(b.size(), 22u);
    EXPECT_EQ(Long(b, 0), 0x9AC6CDD7u);
    EXPECT_EQ(Word(b, 4), 0);
    EXPECT_EQ(Word(b, 10), 14 * 271);  // the whole screen: its millimetres times 14
    EXPECT_EQ(Word(b, 12), 14 * 203);
    EXPECT_EQ(Word(b, 14), 254);
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < 20; i += 2) {
        sum ^= Word(b, i);
    }
    EXPECT_EQ(Word(b, 20), sum);
    EXPECT_EQ(header.value().Checksum(), sum);
}

TEST(Metafile, HeaderExtentsBeyondSixteenBitsUseACoarserUnit) {
    struct Case {
        std::int64_t width, height;
        std::int32_t perInch;
        std::int16_t right, bottom;
        std::uint16_t unitsPerInch;
    };
    const Case cases[] = {
        {32767, 100, 254, 32767, 100, 254},   // fits as it is
        {40000, 1000, 254, 32756, 819, 208},  // 254 × 32767 / 40000 = 208 units per inch
        {100, 70000, 254, 46, 32520, 118},    // the taller side decides
        {65534, 65534, 1000, 32767, 32767, 500},
    };
    for (const Case& c : cases) {
        const Result<PlaceableHeader> h = PlaceableHeader::ForSize(c.width, c.height, c.perInch);
        ASSERT_TRUE(h) << c.width << "x" << c.height;
        EXPECT_EQ(h.value().right, c.right) << c.width << "x" << c.height;
        EXPECT_EQ(h.value().bottom, c.bottom) << c.width << "x" << c.height;
        EXPECT_EQ(h.value().unitsPerInch, c.unitsPerInch) << c.width << "x" << c.height;
        // The physical size stays within a unit of what was asked.
        const double asked = static_cast<double>(c.width) / c.perInch;
        const double kept = static_cast<double>(h.value().right) / h.value().unitsPerInch;
        EXPECT_NEAR(kept, asked, 1.0 / h.value().unitsPerInch + 1e-9);
    }
    // A graph picture of a very tall window: 14 × its millimetres would overflow.
    const Result<PlaceableHeader> tall =
        PlaceableHeader::ForScreenPicture(800, 20000, ReferenceDevice{});
    ASSERT_TRUE(tall);
    EXPECT_LE(tall.value().bottom, 32767);
    EXPECT_LT(tall.value().unitsPerInch, 254);
    EXPECT_GT(tall.value().bottom, 30000);
    // Too large for any unit, or negative.
    EXPECT_FALSE(PlaceableHeader::ForSize(32767LL * 255, 1, 254));
    EXPECT_FALSE(PlaceableHeader::ForSize(-1, 1, 254));
}

TEST(Metafile, CoordinatesBeyondTheRecordsRangeFailAndLeaveTheFileAsItWas) {
    MetafileDc dc;
    dc.MoveTo(0, 0);
    dc.LineTo(40000, 10);
    EXPECT_FALSE(dc.MetafileBytes());
    const std::string path = test_support::UniqueTempPath("quorvane-overflow.wmf");
    {
        std::ofstream old(path, std::ios::binary);
        old << "old picture";
    }
    const Status saved = dc.SaveToFile(path, PlaceableHeader{});
    EXPECT_FALSE(saved);
    EXPECT_NE(saved.reason().find("16-bit"), std::string::npos);
    EXPECT_EQ(FileContents(path), "old picture");
    std::remove(path.c_str());
}

TEST(Metafile, ObjectsAreDeletedOnlyWhenNoSavedStateSelectsThem) {
    MetafileDc dc;
    dc.SelectPen({PS_SOLID, 1, 0});  // slot 0
    dc.SaveDC();
    dc.SelectPen({PS_SOLID, 2, 0});    // slot 1; slot 0 stays for the saved state
    dc.SelectPen({PS_SOLID, 3, 0});    // slot 2; slot 1 is deleted
    ASSERT_TRUE(dc.RestoreDC(-1));     // back to slot 0; slot 2 is deleted
    dc.SelectBrush({BS_SOLID, 0, 0});  // the lowest free slot: 1
    const ByteArray m = dc.MetafileBytes().value();
    std::vector<std::uint16_t> deleted;
    std::vector<std::uint16_t> selected;
    for (std::size_t at = 18; at + 6 <= m.size();) {
        const std::uint32_t words = Long(m, at);
        const std::uint16_t function = Word(m, at + 4);
        if (function == 0x01F0) {
            deleted.push_back(Word(m, at + 6));
        } else if (function == 0x012D) {
            selected.push_back(Word(m, at + 6));
        }
        at += words * 2;
    }
    EXPECT_EQ(deleted, (std::vector<std::uint16_t>{1, 2}));
    EXPECT_EQ(selected, (std::vector<std::uint16_t>{0, 1, 2, 1}));
    EXPECT_EQ(Word(m, 10), 3);  // three slots were needed at most
}

TEST(Metafile, DrawTextIsLaidOutAndRecordedAsTextAtItsPlace) {
    // Fixed-pitch measures: a font of height 20 is 10 units wide per character.
    struct Case {
        unsigned format;
        CRect rect;
        bool yUp;
        CPoint at;
    };
    const Case cases[] = {
        {DT_LEFT | DT_SINGLELINE, {0, 0, 200, 100}, false, {0, 0}},
        {DT_CENTER | DT_SINGLELINE, {0, 0, 200, 100}, false, {80, 0}},
        {DT_RIGHT | DT_SINGLELINE | DT_VCENTER, {0, 0, 200, 100}, false, {160, 40}},
        {DT_RIGHT | DT_SINGLELINE | DT_BOTTOM, {0, 0, 200, 100}, false, {160, 80}},
        // With y up the rectangle's top is its larger y; the text hangs below it.
        {DT_CENTER | DT_SINGLELINE | DT_VCENTER, {0, 100, 200, 0}, true, {80, 60}},
    };
    for (const Case& c : cases) {
        MetafileDc dc;
        if (c.yUp) {
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetViewportExt(1, -1);
        }
        LogFont font;
        font.height = 20;
        dc.SelectFont(font);
        CRect rect = c.rect;
        EXPECT_EQ(dc.DrawText("ACGT", rect, c.format), 20);
        const ByteArray m = dc.MetafileBytes().value();
        // The text record: length, text, y, x.
        bool found = false;
        for (std::size_t at = 18; at + 6 <= m.size();) {
            const std::uint32_t words = Long(m, at);
            if (Word(m, at + 4) == 0x0521) {
                EXPECT_EQ(Word(m, at + 6), 4);
                EXPECT_EQ(std::string(m.begin() + static_cast<long>(at) + 8,
                                      m.begin() + static_cast<long>(at) + 12),
                          "ACGT");
                EXPECT_EQ(static_cast<std::int16_t>(Word(m, at + 12)), c.at.y) << c.format;
                EXPECT_EQ(static_cast<std::int16_t>(Word(m, at + 14)), c.at.x) << c.format;
                found = true;
            }
            at += words * 2;
        }
        EXPECT_TRUE(found);
    }
    // DT_CALCRECT measures without recording text.
    MetafileDc dc;
    CRect rect{10, 10, 10, 10};
    LogFont font;
    font.height = 20;
    dc.SelectFont(font);
    dc.DrawText("ACGT", rect, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(rect, (CRect{10, 10, 50, 30}));
}

// The text records of a metafile in order: their texts and places.
struct TextRecord {
    std::string text;
    CPoint at;
    bool operator==(const TextRecord&) const = default;
};

std::vector<TextRecord> TextRecords(const ByteArray& m) {
    std::vector<TextRecord> out;
    for (std::size_t at = 18; at + 6 <= m.size();) {
        const std::uint32_t words = Long(m, at);
        if (Word(m, at + 4) == 0x0521) {
            const std::size_t length = Word(m, at + 6);
            const std::size_t after = at + 8 + (length + 1) / 2 * 2;
            out.push_back({std::string(m.begin() + static_cast<long>(at) + 8,
                                       m.begin() + static_cast<long>(at + 8 + length)),
                           {static_cast<std::int16_t>(Word(m, after + 2)),
                            static_cast<std::int16_t>(Word(m, after))}});
        }
        if (words == 0) {
            break;
        }
        at += words * 2;
    }
    return out;
}

TEST(Metafile, DrawTextBreaksLinesAsOnAScreen) {
    // Fixed-pitch measures: a font of height 20 is 10 units wide per character.
    struct Case {
        const char* name;
        const char* text;
        unsigned format;
        std::vector<TextRecord> records;
    };
    const std::vector<Case> cases = {
        {"word break", "AC GT TT", DT_LEFT | DT_WORDBREAK, {{"AC GT", {0, 0}}, {"TT", {0, 20}}}},
        {"word break centred",
         "AC GT TT",
         DT_CENTER | DT_WORDBREAK,
         {{"AC GT", {10, 0}}, {"TT", {25, 20}}}},
        {"line feeds", "AC\r\nGT", DT_LEFT, {{"AC", {0, 0}}, {"GT", {0, 20}}}},
        {"one line", "AC GT TT", DT_LEFT | DT_SINGLELINE, {{"AC GT TT", {0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MetafileDc dc;
        LogFont font;
        font.height = 20;
        dc.SelectFont(font);
        CRect rect{0, 0, 70, 100};
        EXPECT_EQ(dc.DrawText(c.text, rect, c.format), 20 * static_cast<int>(c.records.size()));
        EXPECT_EQ(TextRecords(dc.MetafileBytes().value()), c.records);
        CRect measured{0, 0, 70, 0};
        dc.DrawText(c.text, measured, c.format | DT_CALCRECT);
        EXPECT_EQ(measured.bottom, 20 * static_cast<int>(c.records.size()));
    }
}

// An independent reader: the metafile tools' converter draws the file as SVG.
TEST(Metafile, AnIndependentReaderDrawsTheShapesAndTexts) {
    const std::optional<std::string> wmf2svg = drawing_test::FindProgram("wmf2svg");
    if (!wmf2svg) {
        GTEST_SKIP() << "wmf2svg (Debian package libwmf-bin) is not installed";
    }
    MetafileDc dc;
    DrawPicture(dc);
    const Result<PlaceableHeader> header = PlaceableHeader::ForSize(400, 300, 96);
    ASSERT_TRUE(header);
    const std::string folder = test_support::UniqueTempPath("quorvane-wmf2svg");
    std::filesystem::create_directories(folder);
    const std::string wmf = folder + "/picture.wmf";
    const std::string svg = folder + "/picture.svg";
    ASSERT_TRUE(dc.SaveToFile(wmf, header.value()));
    ASSERT_EQ(drawing_test::RunProgram(*wmf2svg, {"-o", svg, wmf}), 0);
    const std::string text = FileContents(svg);
    std::filesystem::remove_all(folder);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find("<svg"), std::string::npos);
    // The frame, the diagonal and the filled triangle, in the pen's blue and the brush's green.
    EXPECT_NE(text.find("<rect"), std::string::npos) << text;
    EXPECT_NE(text.find("<polygon"), std::string::npos) << text;
    EXPECT_NE(text.find("stroke:mediumblue"), std::string::npos) << text;
    EXPECT_NE(text.find("fill:green"), std::string::npos) << text;
    // The diagonal runs from the lower left to the upper right: the picture's y axis points up.
    std::smatch line;
    ASSERT_TRUE(std::regex_search(
        text, line,
        std::regex(R"re(<line x1="([0-9.]+)" y1="([0-9.]+)" x2="([0-9.]+)" y2="([0-9.]+)")re")))
        << text;
    EXPECT_LT(std::stod(line[1]), std::stod(line[3]));
    EXPECT_GT(std::stod(line[2]), std::stod(line[4]));
    // The texts, upright (no mirrored matrix), the title above the bases, and the bases one
    // by one at the spacing given.
    const std::regex textElement(
        R"re(matrix\(1\.0+ -?0\.0+ -?0\.0+ 1\.0+ ([0-9.]+) ([0-9.]+)\)"\s*>([^<]*)</text>)re");
    std::vector<std::tuple<double, double, std::string>> texts;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), textElement);
         it != std::sregex_iterator(); ++it) {
        texts.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]);
    }
    ASSERT_EQ(texts.size(), 5u) << text;
    EXPECT_EQ(std::get<2>(texts[0]), "Contig 1");
    const char* const bases[] = {"A", "C", "G", "T"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(std::get<2>(texts[i + 1]), bases[i]);
        EXPECT_LT(std::get<1>(texts[0]), std::get<1>(texts[i + 1]));
    }
    const double step = std::get<0>(texts[2]) - std::get<0>(texts[1]);
    EXPECT_GT(step, 10.0);
    EXPECT_NEAR(std::get<0>(texts[4]) - std::get<0>(texts[3]), step, 0.01);
}

}  // namespace
