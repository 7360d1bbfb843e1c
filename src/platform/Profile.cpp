/*
 * Keeps settings in one in-memory map and matches their names without regard to case. Each read
 * and write first turns section and name into one folded key, so any spelling of a pair reaches
 * the same entry. Strings, integers and binary blocks share that map as plain bytes with no type
 * mark: the last write wins, whatever its kind, and an integer can be read back as its text.
 */
#include "platform/Profile.h"

#include <charconv>

namespace platform {

namespace {

// The lower-case form of a Windows-1252 letter, as the settings store compares names: ASCII,
// the accented capitals 0xC0 to 0xDE (but the multiplication sign 0xD7), and the four capitals
// of the 0x80 row.
char FoldCase(char c) {
    // Where char is signed, 0xC0 and above would be negative and fail the range tests below, hence
    // the unsigned copy.
    const auto byte = static_cast<unsigned char>(c);
    // Capitals here lie 0x20 below their small letters: 0xC9 becomes 0xE9. Folding 0xD7 too would
    // make it equal to 0xF7, the division sign.
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
        return static_cast<char>(byte + 0x20);
    }
    switch (byte) {
        case 0x8A:  // S with caron
        case 0x8C:  // OE ligature
        case 0x8E:  // Z with caron
            return static_cast<char>(byte + 0x10);
        case 0x9F:  // Y with diaeresis
            return static_cast<char>(0xFF);
        default:
            return c;
    }
}

}  // namespace

std::string MemoryProfile::Key(std::string_view section, std::string_view name) {
    std::string key;
    key.reserve(section.size() + name.size() + 1);
    for (const char c : section) {
        key += FoldCase(c);
    }
    // The separator keeps pairs apart that would otherwise run together, such as "ab" with "c" and
    // "a" with "bc".
    key += '\n';
    for (const char c : name) {
        key += FoldCase(c);
    }
    return key;
}

std::optional<std::string> MemoryProfile::GetString(std::string_view section,
                                                    std::string_view name) const {
    const auto it = values_.find(Key(section, name));
    if (it == values_.end()) {
        return std::nullopt;
    }
    return std::string(it->second.begin(), it->second.end());
}

std::optional<std::int32_t> ParseProfileInt(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12x" is refused by the end
    // test. Empty text, a leading space or plus sign, and 2147483648 are refused through ec.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

void MemoryProfile::WriteString(std::string_view section, std::string_view name,
                                std::string_view value) {
    values_[Key(section, name)] = ByteArray(value.begin(), value.end());
}

std::optional<std::int32_t> MemoryProfile::GetInt(std::string_view section,
                                                  std::string_view name) const {
    const auto text = GetString(section, name);
    return text ? ParseProfileInt(*text) : std::nullopt;
}

void MemoryProfile::WriteInt(std::string_view section, std::string_view name, std::int32_t value) {
    WriteString(section, name, std::to_string(value));
}

std::optional<ByteArray> MemoryProfile::GetBinary(std::string_view section,
                                                  std::string_view name) const {
    const auto it = values_.find(Key(section, name));
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void MemoryProfile::WriteBinary(std::string_view section, std::string_view name,
                                const ByteArray& value) {
    values_[Key(section, name)] = value;
}

}  // namespace platform
