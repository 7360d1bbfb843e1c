/*
 * Encodes an indentation and an image index in the text of a combo entry and takes them out again,
 * and maps texts and item data to image indexes. Parsing only answers numbers and an offset into
 * the entry, and stripping cuts the text at that offset.
 */
#include "explorer/model/IconTextEntry.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace explorer {

std::string FormatIconTextEntry(std::string_view text, int image, int indent) {
    std::string entry(static_cast<std::size_t>(std::max(0, indent)), ' ');
    if (image >= 0)
        entry += "[" + std::to_string(image) + "] ";
    entry += text;
    return entry;
}

namespace {

// The number at the start of the text as C's atoi reads it, saturated instead of overflowing.
int LeadingNumber(std::string_view text) {
    // Text without leading digits gives 0, so a first word "[ab]" parses as image 0.
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    // Capping after each digit keeps the next multiplication by ten within long long, however many
    // digits follow.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX);
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

IconTextEntry ParseIconTextEntry(std::string_view entry) {
    IconTextEntry result;
    while (result.position < entry.size() && entry[result.position] == ' ')
        ++result.position;
    result.indent = static_cast<int>(result.position);
    // Without a blank, find answers npos, and the minimum turns it into the entry's end. For "
    // [2] Text" the indentation ends at 2, the word at 5, and the text starts at 6.
    const std::size_t end = std::min(entry.find(' ', result.position), entry.size());
    const std::string_view word = entry.substr(result.position, end - result.position);
    if (word.size() >= 3 && word.front() == '[' && word.back() == ']') {
        result.image = LeadingNumber(word.substr(1, word.size() - 2));
        result.position = end < entry.size() ? end + 1 : end;
    }
    return result;
}

std::string StripIconTextEntry(std::string_view entry) {
    return std::string(entry.substr(ParseIconTextEntry(entry).position));
}

int TableTypeImageOf(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static constexpr std::string_view kWords[] = {"MOLECULE", "ENZYME", "OLIGO", "MARK"};
    // The order of the words decides, not their place in the text: "mark of an oligo" gives 3.
    for (std::size_t i = 0; i < std::size(kWords); ++i) {
        if (upper.find(kWords[i]) != std::string::npos)
            return static_cast<int>(i) + 1;
    }
    return -1;
}

int TableComboImageOf(std::int64_t itemData) {
    return itemData < 0 || itemData > 20 ? 0 : static_cast<int>(itemData);
}

}  // namespace explorer
