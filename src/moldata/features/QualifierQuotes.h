#pragma once

// How a feature table quotes a qualifier's value: the value stands between double quotes, and a
// double quote inside it is written twice. The writers quote a note so, and the readers take a
// note so back, whether it fills one line or runs over several.

#include <string>
#include <string_view>
#include <vector>

// The value between double quotes, every double quote inside it written twice.
std::string QuotedQualifierValue(std::string_view value);

// The text of a quoted value from the lines it was written on (the first line's text after "=",
// then each continuation line's): the quote that opens the first line and the one that closes the
// last are dropped, a doubled quote reads as one and any other quote as a blank; each line is
// trimmed, and the lines are joined by a blank.
std::string UnquotedQualifierValue(const std::vector<std::string>& lines);
