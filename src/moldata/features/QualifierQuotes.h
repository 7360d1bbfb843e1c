#pragma once

// How a feature table quotes a qualifier's value, the one rule for every qualifier the writers
// write and the readers read: a quoted value stands between double quotes, and a double quote
// inside it is written twice. The writers quote a note so (and the type number of
// "/orvlfkey="); a label is written bare, as feature tables write labels. The readers take every
// value back so, a note, a label, a gene or a product alike, whether it fills one line or runs
// over several.

#include <string>
#include <string_view>
#include <vector>

// The value between double quotes, every double quote inside it written twice.
std::string QuotedQualifierValue(std::string_view value);

// A value written bare, without quotes: as it stands, unless it opens with a double quote, which
// would read as the quote of a quoted value: such a value is quoted.
std::string BareQualifierValue(std::string_view value);

// The text of a value from the lines it was written on (the first line's text after "=", then
// each continuation line's). A value that opens with a double quote is quoted: that quote and the
// one that closes the last line are dropped, a doubled quote reads as one and any other quote as
// a blank. Any other value is bare: its quotes stand as written. Each line is trimmed, and the
// lines are joined by a blank.
std::string UnquotedQualifierValue(const std::vector<std::string>& lines);
// The text of a value from its one line.
std::string UnquotedQualifierValue(std::string_view value);
