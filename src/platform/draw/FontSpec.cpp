/*
 * Turns font description texts into LogFont values and back. ParseFontSpec splits the text, starts
 * from the default font and overwrites what the fields supply; CreateFontFromSpec falls back to
 * that same default when parsing gives nothing. FormatFontSpec writes the fields in the order the
 * parser reads them.
 */
#include "platform/draw/FontSpec.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

// The largest font height a description may give, in either sign; larger ones make no font.
constexpr long kMaxHeight = 16384;

// Keeps empty fields and yields at least one: "a;;b" gives three, an empty text gives one empty
// field. The views point into `spec`, which must outlive them.
std::vector<std::string_view> Fields(std::string_view spec) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = spec.find(';', start);
        fields.push_back(spec.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return fields;
        }
        start = end + 1;
    }
}

// A numeric field as strtol reads it (base 10, leading blanks and a sign allowed, stopping at
// the first other character): nothing when no digit can be read; `overflow` is set when the
// number does not fit.
std::optional<long> Number(std::string_view field, bool& overflow) {
    // strtol needs a terminating NUL, which a view into the middle of the description lacks.
    const std::string text(field);
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol leaves errno alone on success, so an old ERANGE would otherwise pass for an overflow.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin) {
        return std::nullopt;
    }
    if (errno == ERANGE) {
        overflow = true;
    }
    return value;
}

}  // namespace

LogFont DefaultSpecFont() {
    LogFont font;
    font.faceName = "Arial";
    font.height = 10;
    font.weight = FW_THIN;
    font.charSet = ANSI_CHARSET;
    return font;
}

std::optional<LogFont> ParseFontSpec(std::string_view spec) {
    const std::vector<std::string_view> fields = Fields(spec);
    // Fields beyond the end read as empty, so a short description needs no special case.
    auto field = [&](std::size_t k) { return k < fields.size() ? fields[k] : std::string_view(); };
    LogFont font = DefaultSpecFont();
    // Shared by all numeric fields and only ever set, so the single test at the end catches an
    // overflow in whichever field it happened.
    bool overflow = false;

    if (!field(0).empty()) {
        for (const char c : field(0)) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                return std::nullopt;
            }
        }
        // The control character test has already covered the whole name; only then is it cut to 31
        // bytes.
        font.faceName = std::string(field(0).substr(0, LF_FACESIZE - 1));
    }
    if (const auto height = Number(field(1), overflow)) {
        if (*height > kMaxHeight || *height < -kMaxHeight) {
            return std::nullopt;
        }
        font.height = static_cast<std::int32_t>(*height);
    }
    if (const auto bold = Number(field(2), overflow)) {
        // Boldness is kept as two weights only: 0 gives FW_THIN, any other number FW_BOLD.
        font.weight = *bold == 0 ? FW_THIN : FW_BOLD;
    }
    if (const auto italic = Number(field(3), overflow)) {
        font.italic = static_cast<std::uint8_t>(*italic & 0xFF);
    }
    if (const auto underline = Number(field(4), overflow)) {
        font.underline = static_cast<std::uint8_t>(*underline & 0xFF);
    }
    if (overflow) {
        return std::nullopt;
    }
    return font;
}

void CreateFontFromSpec(CFont& font, std::string_view spec) {
    // The result is ignored on purpose: a font already held stays in place.
    font.CreateFontIndirect(ParseFontSpec(spec).value_or(DefaultSpecFont()));
}

GraphFontSpec FormatFontSpec(const LogFont& font) {
    // Weights below FW_BOLD are written as "0" and read back as FW_THIN, so a weight of 400
    // returns as 100.
    return font.faceName + ";" + std::to_string(font.height) + ";" +
           (font.weight >= FW_BOLD ? "1" : "0") + ";" + std::to_string(font.italic) + ";" +
           std::to_string(font.underline);
}

}  // namespace platform
