#pragma once

// Small text helpers of the sequence-text readers and the format detector: cutting a line into
// pieces at a set of delimiters, lower-casing, and reading a leading decimal number.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace seq_text {

// The pieces of `text` between the delimiters; runs of delimiters count as one cut, so no piece
// is empty.
std::vector<std::string_view> Tokens(std::string_view text, std::string_view delimiters);
// The leading decimal number of the text as the C runtime's atol reads it (leading blanks and
// tabs skipped, an optional sign, digits up to the first other character), held to the 32-bit
// range; 0 when the text does not begin with a number.
std::int32_t LeadingNumber(std::string_view text);
// True when the word begins with a number other than 0 (position numbers in sequence lines).
inline bool IsNonZeroNumber(std::string_view word) {
    return LeadingNumber(word) != 0;
}
// ASCII letters lower- or upper-cased; every other byte (Windows-1252 letters too) kept.
char ToLowerAscii(char c);
char ToUpperAscii(char c);
std::string Lowered(std::string_view text);
// True when the text holds nothing but blanks (an empty text too).
bool IsBlank(std::string_view text);
// The text without leading and trailing blanks.
std::string_view TrimmedBlanks(std::string_view text);

}  // namespace seq_text
