#include "platform/qt/AnsiText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::qt::FromAnsi;
using platform::qt::ToAnsi;

TEST(AnsiText, EveryByteComesBackUnchanged) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    const QString text = FromAnsi(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToAnsi(text), all);
}

TEST(AnsiText, CharactersOfTheHighRowAndBeyond) {
    struct Case {
        char16_t character;
        unsigned char byte;
    };
    const Case cases[] = {
        {u'\u20AC', 0x80},  // euro sign
        {u'\u0081', 0x81},  // undefined byte: the control character of its number
        {u'\u2026', 0x85},  // ellipsis
        {u'\u0160', 0x8A},  // S with caron
        {u'\u2122', 0x99},  // trade mark
        {u'\u0178', 0x9F},  // Y with diaeresis
        {u'\u00A0', 0xA0},  // no-break space
        {u'\u00E9', 0xE9},  // e acute
        {u'\u00FF', 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(FromAnsi(byte), QString(QChar(c.character)));
        EXPECT_EQ(ToAnsi(QString(QChar(c.character))), byte);
    }
}

TEST(AnsiText, CharactersWithoutAByteBecomeOneQuestionMarkEach) {
    // A character of the C1 row that Windows-1252 puts elsewhere, a CJK character, one outside
    // the basic plane (two UTF-16 units), and a lone surrogate.
    const QString text = QStringLiteral("a\u0080b\u4E2Dc") + QString::fromUcs4(U"\U0001F600") +
                         QChar(0xD800) + QStringLiteral("d");
    EXPECT_EQ(ToAnsi(text), "a?b?c??d");
}

TEST(AnsiText, NulBytesAreKept) {
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(ToAnsi(FromAnsi(withNul)), withNul);
}

}  // namespace
