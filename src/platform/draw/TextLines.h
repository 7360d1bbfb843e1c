#pragma once

// The lines DrawText lays a text out in, for the drawing contexts that lay text out themselves:
// split at line feeds unless the format asks for a single line, and with DT_WORDBREAK broken
// between words so that each line fits the rectangle's width.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/draw/DrawTypes.h"

namespace platform {

// The lines of a text, split at line feeds (a carriage return before one is dropped).
inline std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (end == std::string_view::npos) {
            return lines;
        }
        start = end + 1;
    }
}

// The line broken between words so that each piece fits the width, as far as words allow: a word
// wider than the width stands on a line of its own.
template <class Measure>
void WrapLine(std::string_view line, std::int32_t width, const Measure& measure,
              std::vector<std::string_view>& out) {
    while (!line.empty()) {
        std::size_t fit = 0;
        std::size_t pos = 0;
        while (pos < line.size()) {
            std::size_t next = line.find(' ', pos + 1);
            next = next == std::string_view::npos ? line.size() : next;
            if (fit != 0 && measure(line.substr(0, next)) > width)
                break;
            fit = next;
            pos = next;
        }
        out.push_back(line.substr(0, fit));
        line.remove_prefix(fit);
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
    }
}

// The lines of `text` drawn with `format` into a rectangle `width` wide; `measure` gives the
// width of a piece of text in the same units.
template <class Measure>
std::vector<std::string_view> DrawTextLines(std::string_view text, unsigned format,
                                            std::int32_t width, const Measure& measure) {
    if ((format & DT_SINGLELINE) != 0) {
        return {text};
    }
    std::vector<std::string_view> lines = SplitLines(text);
    if ((format & DT_WORDBREAK) == 0) {
        return lines;
    }
    std::vector<std::string_view> wrapped;
    for (const std::string_view line : lines) {
        if (line.empty())
            wrapped.push_back(line);
        WrapLine(line, width, measure, wrapped);
    }
    return wrapped;
}

}  // namespace platform
