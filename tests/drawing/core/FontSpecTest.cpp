// Font description texts: the fields, their defaults, and descriptions that name no font.

#include "platform/draw/FontSpec.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// The expected values stand in the order of the description's own fields: face, height, bold,
// italic, underline. The third is the exception: the description holds a flag, and the case holds
// the weight that comes out of it.
struct SpecCase {
    const char* spec;
    const char* face;
    std::int32_t height;
    std::int32_t weight;
    int italic;
    int underline;
};

// A field that is missing, empty or not a number takes its default, and a sixth field is ignored.
// A number is read past leading spaces up to the first other character, so " 9px" gives 9. A
// nonzero third field means bold, even -3. The flags keep one byte: 257 is 0x101 and gives 1, 511
// is 0x1FF and gives 255. Faces are cut to 31 characters.
TEST(FontSpec, DescriptionsAsATable) {
    const SpecCase cases[] = {
        {"Small Fonts;11;0;0;0", "Small Fonts", 11, FW_THIN, 0, 0},
        {"", "Arial", 10, FW_THIN, 0, 0},
        {"Courier New;abc", "Courier New", 10, FW_THIN, 0, 0},
        {"Courier New;14;1", "Courier New", 14, FW_BOLD, 0, 0},
        {"Times;12;-3;1;1", "Times", 12, FW_BOLD, 1, 1},
        {";-13", "Arial", -13, FW_THIN, 0, 0},
        {"Arial; 9px;0", "Arial", 9, FW_THIN, 0, 0},
        {"Arial;8;0;257;511", "Arial", 8, FW_THIN, 1, 255},  // the low byte
        {"Arial;8;;;", "Arial", 8, FW_THIN, 0, 0},
        {"Arial;8;0;0;0;extra", "Arial", 8, FW_THIN, 0, 0},
        {"Helvetica", "Helvetica", 10, FW_THIN, 0, 0},
        {"A face name that is much longer than thirty-one characters;9",
         "A face name that is much longer", 9, FW_THIN, 0, 0},
    };
    for (const SpecCase& c : cases) {
        const std::optional<LogFont> font = ParseFontSpec(c.spec);
        // Stops the test here, since the checks below dereference the optional.
        ASSERT_TRUE(font.has_value()) << c.spec;
        EXPECT_EQ(font->faceName, c.face) << c.spec;
        EXPECT_EQ(font->height, c.height) << c.spec;
        EXPECT_EQ(font->weight, c.weight) << c.spec;
        EXPECT_EQ(font->italic, c.italic) << c.spec;
        EXPECT_EQ(font->underline, c.underline) << c.spec;
        EXPECT_EQ(font->charSet, ANSI_CHARSET);
        EXPECT_EQ(font->escapement, 0);
    }
}

TEST(FontSpec, ADescriptionThatNamesNoFontGivesTheDefaultFont) {
    const char* const broken[] = {
        "Arial;99999999999999999999",  // beyond the number's range
        "Arial;40000",                 // no font is that large
        "Arial;-40000",
        "Arial;10;99999999999999999999",
        "Ari\001al;10",  // control characters in the face
    };
    for (const char* spec : broken) {
        EXPECT_FALSE(ParseFontSpec(spec).has_value()) << spec;
        CFont font;
        // Parsing reports the failure, but creation falls back to the default font, so the caller
        // still holds a usable one.
        CreateFontFromSpec(font, spec);
        ASSERT_TRUE(font.HasFont()) << spec;
        EXPECT_EQ(font.GetLogFont(), DefaultSpecFont()) << spec;
    }
}

TEST(FontSpec, TheFontObjectMustBeEmptyAndTheDescriptionReadsBack) {
    CFont font;
    CreateFontFromSpec(font, "Small Fonts;11;0;0;0");
    CreateFontFromSpec(font, "Times;20;1;0;0");  // held already: unchanged
    EXPECT_EQ(font.GetLogFont().faceName, "Small Fonts");
    LogFont bold = font.GetLogFont();
    bold.weight = FW_BOLD;
    bold.underline = 1;
    const GraphFontSpec spec = FormatFontSpec(bold);
    EXPECT_EQ(spec, "Small Fonts;11;1;0;1");
    // The round trip is exact because the fields that the text cannot carry, such as the character
    // set, still have the values that parsing gives them.
    EXPECT_EQ(ParseFontSpec(spec), bold);
}

}  // namespace
