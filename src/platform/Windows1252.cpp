#include "platform/Windows1252.h"

#include <array>
#include <cstddef>
#include <vector>

#include "platform/AnsiComposition.h"

namespace platform {

namespace {

// The characters of the bytes 0x80 to 0x9F; the others are those of their own number.
constexpr unsigned char kHighRowStart = 0x80;
constexpr std::array<char16_t, 32> kHighRow = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
constexpr char32_t kLastByteCharacter = 0xFF;

// What stands, while a name is decoded, for bytes that are no character: the replacement
// character, which the program's text cannot hold.
constexpr char32_t kNoCharacter = 0xFFFD;

constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationTag = 0x80;

bool IsHighRow(char32_t c) {
    return c >= kHighRowStart && c < kHighRowStart + kHighRow.size();
}

// The UTF-8 character that begins at `at`: its code point and length, or, for bytes that are no
// character, code point 0 and the length of the bytes passed over (the lead byte and the
// continuation bytes that fit it).
struct Decoded {
    char32_t character = 0;
    std::size_t length = 1;
    bool valid = false;
};

Decoded DecodeAt(std::string_view name, std::size_t at) {
    const auto lead = static_cast<unsigned char>(name[at]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    // The number of continuation bytes and the range the first of them must fall in (which
    // refuses overlong forms, surrogates and code points past U+10FFFF).
    std::size_t more = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t character = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        character = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        character = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {};
    }
    std::size_t length = 1;
    for (; length <= more; ++length) {
        if (at + length >= name.size()) {
            return {0, length, false};
        }
        const auto next = static_cast<unsigned char>(name[at + length]);
        const bool fits = length == 1 ? next >= low && next <= high
                                      : (next & kContinuationMask) == kContinuationTag;
        if (!fits) {
            return {0, length, false};
        }
        character = (character << 6) | (next & 0x3F);
    }
    return {character, length, true};
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

char32_t CharacterOfAnsiByte(unsigned char byte) {
    return IsHighRow(byte) ? kHighRow[byte - kHighRowStart] : byte;
}

char ByteOfCharacter(char32_t character) {
    if (character <= kLastByteCharacter && !IsHighRow(character)) {
        return static_cast<char>(character);
    }
    for (std::size_t i = 0; i < kHighRow.size(); ++i) {
        if (kHighRow[i] == character) {
            return static_cast<char>(kHighRowStart + i);
        }
    }
    return kNoAnsiByte;
}

std::string TextOfFileName(std::string_view name) {
    std::vector<char32_t> characters;
    characters.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        const Decoded decoded = DecodeAt(name, at);
        characters.push_back(decoded.valid ? decoded.character : kNoCharacter);
        at += decoded.length;
    }
    // A letter written as its base and a combining mark reads as the letter written whole.
    ComposeForAnsi(characters);
    std::string text;
    text.reserve(characters.size());
    for (const char32_t character : characters) {
        text += ByteOfCharacter(character);
    }
    return text;
}

std::string FileNameOfText(std::string_view text) {
    std::string name;
    name.reserve(text.size());
    for (const char byte : text) {
        AppendUtf8(name, CharacterOfAnsiByte(static_cast<unsigned char>(byte)));
    }
    return name;
}

std::string TitleOfPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return TextOfFileName(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace platform
