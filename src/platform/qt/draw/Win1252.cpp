/*
 * Converts between Windows-1252 bytes and UTF-16 units one for one, both directions sharing one
 * table for 0x80 to 0x9F, since everywhere else byte and code point are equal.
 */
#include "platform/qt/draw/Win1252.h"

namespace platform::qtdraw {

namespace {

// The characters of bytes 0x80 to 0x9F; 0 where the code page has none (kept as the byte's
// own code point, as Windows does when it converts them).
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

QString FromWin1252(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (const char c : text) {
        // A plain char may be signed, and then bytes from 0x80 up would compare as negative
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte < 0xA0 && kHigh[byte - 0x80] != 0) {
            out.append(QChar(kHigh[byte - 0x80]));
        } else {
            out.append(QChar(static_cast<char16_t>(byte)));
        }
    }
    return out;
}

std::string ToWin1252(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.push_back(static_cast<char>(u));
            continue;
        }
        // Stays for a unit the code page lacks; a character held as a surrogate pair gives two of
        // them.
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            // U+20AC matches entry 0 and gives 0x80; U+0081 matches the empty entry 1 and gives
            // 0x81, so unassigned bytes survive a round trip.
            if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i)) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.push_back(mapped);
    }
    return out;
}

}  // namespace platform::qtdraw
