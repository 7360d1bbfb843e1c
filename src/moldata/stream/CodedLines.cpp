/*
 * Writes and reads records made of text lines, each a numeric code followed by its values. Most
 * writers come in two forms, one for a stream and one for a list of lines; both run through the
 * same templates and differ only in the small adapter that supplies the separator and takes the
 * finished line. Doubles become text in FormatDecimal, which cuts the value into digits and a
 * point position, rounds those digits and puts them together again. The readers only move forward
 * through the stream and stop at the record end code, so values must be asked for in the order in
 * which they were written.
 */
#include "moldata/stream/CodedLines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "moldata/stream/KyStream.h"
#include "platform/NumberText.h"

namespace {

// The code that ends a record.
constexpr std::int32_t kRecordEnd = 50;
// A list line is written once it reaches this many characters and more values follow.
constexpr std::size_t kWrapColumn = 80;
// A text line holds at most this many characters besides the code and the separator.
constexpr std::size_t kTextLineWidth = 79;
// More decimals than a double has digits only add zeros; this keeps the digit count in range.
constexpr std::int32_t kMaxDecimals = 350;

// The templates below need just a static separator and Put from their target.
struct StreamLines {
    static constexpr char separator = '|';
    CKyStream& stream;
    void Put(const std::string& line) { stream.WriteLine(line); }
};

// Holds a reference to the caller's vector and must not outlive it. CutCodedLine does not split at
// this separator, so the readers here take only the stream form apart.
struct ListLines {
    static constexpr char separator = '@';
    std::vector<std::string>& lines;
    void Put(const std::string& line) { lines.push_back(line); }
};

std::string CodeText(std::int32_t code) {
    return std::to_string(code);
}

// Writes one line and never wraps it: code 12 with the value 5 gives 12|5 on a stream and 12@5 in
// a list.
template <class Lines>
void PutValue(Lines& lines, std::int32_t code, const std::string& value) {
    std::string line = CodeText(code);
    line += Lines::separator;
    line += value;
    lines.Put(line);
}

// Writes the values after the code, starting a new line with the code once a line has reached
// the wrap column and more values follow.
template <class Lines>
void PutValues(Lines& lines, std::int32_t code, const std::vector<std::string>& values) {
    // An empty list leaves no trace, not even a line with the code.
    if (values.empty()) {
        return;
    }
    const std::string codeText = CodeText(code);
    std::string line = codeText;
    for (std::size_t i = 0; i < values.size(); ++i) {
        line += Lines::separator;
        line += values[i];
        // The length is tested after a value is added, so a value is never split and a line may
        // run past the column by its last value. The second test prevents a final line that holds
        // only the code.
        if (line.size() >= kWrapColumn && i + 1 < values.size()) {
            lines.Put(line);
            // Repeating the code lets ReadCodedStrings join the wrapped lines into one list again.
            line = codeText;
        }
    }
    lines.Put(line);
}

template <class Lines>
void PutString(Lines& lines, std::int32_t code, const std::string& text, bool writeEmpty) {
    // An empty text that is asked for leaves the code and the separator, as in 12| on a stream.
    if (!text.empty() || writeEmpty) {
        PutValue(lines, code, text);
    }
}

template <class Lines>
void PutText(Lines& lines, std::int32_t code, const std::string& text) {
    // Code 12 leaves a width of 77, so a full line has 2 + 1 + 77 = 80 characters, and a text of
    // 100 is cut into 77 and 23. A 32-bit code takes at most 11 characters, so the width never
    // falls below 68 and the loop moves on. Empty text writes nothing.
    const std::size_t width = kTextLineWidth - CodeText(code).size();
    for (std::size_t start = 0; start < text.size(); start += width) {
        PutValue(lines, code, text.substr(start, width));
    }
}

template <class Lines>
void PutStringList(Lines& lines, std::int32_t code, const std::vector<std::string>& list,
                   bool writeEmpty) {
    std::vector<std::string> values;
    values.reserve(list.size());
    // Empty strings are dropped before wrapping, so that PutValues counts only values that will be
    // written when it looks for more.
    std::copy_if(list.begin(), list.end(), std::back_inserter(values),
                 [writeEmpty](const std::string& s) { return writeEmpty || !s.empty(); });
    PutValues(lines, code, values);
}

// The value's first 17 significant digits without trailing zeros, and the position of the
// decimal point relative to them, as the C runtime's conversion gives them. Zero is "0" at 0.
void SignificantDigits(double magnitude, std::string& digits, int& point) {
    if (magnitude == 0.0) {
        digits = "0";
        point = 0;
        return;
    }
    // One digit before the point and 16 after it make 17, enough to tell any two doubles apart.
    const std::string text =
        platform::FormatNumber(magnitude, {platform::NumberStyle::scientific, 16});
    const std::string_view form = text;
    const std::size_t e = form.find('e');
    digits.assign(1, form[0]);
    digits.append(form.substr(2, e - 2));
    const std::size_t last = digits.find_last_not_of('0');
    digits.erase(last == std::string::npos ? 1 : last + 1);
    // The exponent is expected to carry a sign, as in e+03. It is removed by hand because
    // from_chars does not accept a plus.
    std::string_view exponent = form.substr(e + 1);
    const bool negativeExponent = exponent.front() == '-';
    exponent.remove_prefix(1);
    int value = 0;
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), value);
    // The scientific form has its point after the first digit, while here it is counted from in
    // front of the digits, hence the 1. 1250 gives the digits 125 and point 4, 0.25 gives 25 and
    // point 0, 0.03125 gives 3125 and point -1.
    point = (negativeExponent ? -value : value) + 1;
}

// The digits of the value rounded to `decimals` places after the point, leading zeros left out
// (so none at all for a value that rounds to zero), and the point's position relative to them.
void FixedDigits(const std::string& significant, int significantPoint, int decimals,
                 std::string& digits, int& point) {
    // The number of digits to keep, those before the point included. At 0 the first digit can
    // still round up: 0.75 with no decimals becomes 1. Below 0 the value is too small for that and
    // no digit results.
    const int count = decimals + significantPoint;
    std::string buffer(1, '0');  // room for a carry out of the first digit
    std::size_t next = 0;
    for (int i = 0; i < count; ++i) {
        buffer += next < significant.size() ? significant[next++] : '0';
    }
    point = significantPoint;
    if (count >= 0 && next < significant.size() && significant[next] >= '5') {
        std::size_t k = buffer.size() - 1;
        // 9.996 at two decimals is held as 0999 with a 6 to follow; the carry makes it 1000 and
        // the point moves from 1 to 2, which reads 10.00. The leading 0 always stops this loop.
        while (buffer[k] == '9') {
            buffer[k--] = '0';
        }
        ++buffer[k];
    }
    if (buffer[0] == '1') {
        ++point;
    } else {
        buffer.erase(0, 1);
    }
    digits = std::move(buffer);
}

// atoi: leading white space, a sign and digits; anything else ends the number. Out of range
// values stop at the 32-bit limits.
std::int32_t CodeNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Capped at every digit, so a long run of digits cannot overflow. The cap is one above the
        // largest positive value to let -2147483648 through; the return line trims the positive
        // side.
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), 2147483648LL);
    }
    return static_cast<std::int32_t>(negative ? -value : std::min<std::int64_t>(value, 2147483647));
}

// The pieces of a line between the separators, empty pieces dropped. Like the C tokenizer the
// line ends at a NUL byte.
std::vector<std::string_view> CutCodedLine(const std::string& line) {
    constexpr std::string_view separators("|\f\r\n");
    const std::string_view text(line.c_str());
    std::vector<std::string_view> pieces;
    // Runs of separators count as one, so 12||x gives the pieces 12 and x, and an empty value does
    // not hold its place.
    std::size_t start = text.find_first_not_of(separators);
    while (start != std::string_view::npos) {
        const std::size_t end = text.find_first_of(separators, start);
        // The pieces are views into the caller's line and are good only until that line changes.
        pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        start = end == std::string_view::npos ? end : text.find_first_not_of(separators, end);
    }
    return pieces;
}

std::vector<std::string> NumberValues(std::span<const std::int32_t> values) {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const std::int32_t value : values) {
        texts.push_back(std::to_string(value));
    }
    return texts;
}

std::vector<std::string> NumberValues(std::span<const double> values, std::int32_t decimals) {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const double value : values) {
        texts.push_back(FormatDecimal(value, decimals));
    }
    return texts;
}

}  // namespace

std::string FormatDecimal(double value, std::int32_t decimals) {
    // These must be answered first, since SignificantDigits relies on finding an exponent in the
    // text.
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    std::string significant;
    int significantPoint = 0;
    SignificantDigits(std::fabs(value), significant, significantPoint);

    int places = std::clamp(decimals, 0, kMaxDecimals);
    std::string digits;
    int point = 0;
    FixedDigits(significant, significantPoint, places, digits, point);
    // When rounding leaves no digit, more decimals are tried, up to three. 0.03125 with none asked
    // for has no digit at 0 or 1 places and comes out as 0.03 at 2; 0.0001 still has none at 3 and
    // becomes 0.000.
    while (digits.empty() && places <= 2) {
        ++places;
        FixedDigits(significant, significantPoint, places, digits, point);
    }

    // Negative zero gets no sign because it is not below 0, but a small negative value that rounds
    // away keeps its minus.
    std::string text = value < 0 ? "-" : "";
    if (point == 0) {
        text += "0.";
        text += digits;
    } else if (point < 0) {
        // The zeros between the point and the first digit are put back: digit 3 with point -1
        // gives 0.03.
        text += "0.";
        text.append(static_cast<std::size_t>(-point), '0');
        text += digits;
    } else {
        const std::size_t p = static_cast<std::size_t>(point);
        text += digits.substr(0, p);
        // The point is written even when no decimals follow, so 1250 with none gives "1250.".
        text += '.';
        text += digits.substr(std::min(p, digits.size()));
    }
    return text;
}

// Writes the code alone; with code 50 this is the line at which both readers stop.
void WriteCodedMarker(CKyStream& stream, std::int32_t code) {
    stream.WriteLine(CodeText(code));
}

void WriteCodedInt(CKyStream& stream, std::int32_t code, std::int32_t value) {
    StreamLines lines{stream};
    PutValue(lines, code, std::to_string(value));
}

void WriteCodedLong(CKyStream& stream, std::int32_t code, std::int32_t value) {
    WriteCodedInt(stream, code, value);
}

void WriteCodedDouble(CKyStream& stream, std::int32_t code, double value, std::int32_t decimals) {
    StreamLines lines{stream};
    PutValue(lines, code, FormatDecimal(value, decimals));
}

void WriteCodedString(CKyStream& stream, std::int32_t code, const std::string& text,
                      bool writeEmpty) {
    StreamLines lines{stream};
    PutString(lines, code, text, writeEmpty);
}

void WriteCodedText(CKyStream& stream, std::int32_t code, const std::string& text,
                    bool /*writeEmpty*/) {
    StreamLines lines{stream};
    PutText(lines, code, text);
}

void WriteCodedStringList(CKyStream& stream, std::int32_t code,
                          const std::vector<std::string>& list, bool writeEmpty) {
    StreamLines lines{stream};
    PutStringList(lines, code, list, writeEmpty);
}

void WriteCodedIntArray(CKyStream& stream, std::int32_t code,
                        std::span<const std::int32_t> values) {
    StreamLines lines{stream};
    PutValues(lines, code, NumberValues(values));
}

void WriteCodedDoubleArray(CKyStream& stream, std::int32_t code, std::span<const double> values,
                           std::int32_t decimals) {
    StreamLines lines{stream};
    PutValues(lines, code, NumberValues(values, decimals));
}

void WriteCodedMarker(std::vector<std::string>& lines, std::int32_t code) {
    lines.push_back(CodeText(code));
}

void WriteCodedInt(std::vector<std::string>& lines, std::int32_t code, std::int32_t value) {
    ListLines list{lines};
    PutValue(list, code, std::to_string(value));
}

void WriteCodedLong(std::vector<std::string>& lines, std::int32_t code, std::int32_t value) {
    WriteCodedInt(lines, code, value);
}

void WriteCodedDouble(std::vector<std::string>& lines, std::int32_t code, double value,
                      std::int32_t decimals) {
    ListLines list{lines};
    PutValue(list, code, FormatDecimal(value, decimals));
}

void WriteCodedString(std::vector<std::string>& lines, std::int32_t code, const std::string& text,
                      bool writeEmpty) {
    ListLines list{lines};
    PutString(list, code, text, writeEmpty);
}

void WriteCodedText(std::vector<std::string>& lines, std::int32_t code, const std::string& text,
                    bool /*writeEmpty*/) {
    ListLines list{lines};
    PutText(list, code, text);
}

void WriteCodedStringList(std::vector<std::string>& lines, std::int32_t code,
                          const std::vector<std::string>& list, bool writeEmpty) {
    ListLines target{lines};
    PutStringList(target, code, list, writeEmpty);
}

// Gathers the values of all lines with this code up to the end of the record: 12|a|b and a later
// 12|c give a, b and c. They are added behind what the list already holds. The end line is
// consumed, so the next read starts after it. The end of the stream also ends the search, and the
// caller is not told which it was.
void ReadCodedStrings(std::int32_t code, std::vector<std::string>& list, CKyStream& stream) {
    std::string line;
    while (stream.ReadLine(line)) {
        const std::vector<std::string_view> pieces = CutCodedLine(line);
        // Blank lines give no pieces and have to be skipped before front() is used.
        if (pieces.empty()) {
            continue;
        }
        const std::int32_t lineCode = CodeNumber(pieces.front());
        if (lineCode == kRecordEnd) {
            return;
        }
        if (lineCode == code) {
            list.insert(list.end(), pieces.begin() + 1, pieces.end());
        }
    }
}

// Stops right after the first matching line, so a later value of the same record can be read next.
// On false the value is unchanged, but the stream has already passed the record's end line or run
// out.
bool ReadCodedInt(CKyStream& stream, std::int32_t code, std::int32_t& value) {
    std::string line;
    while (stream.ReadLine(line)) {
        const std::vector<std::string_view> pieces = CutCodedLine(line);
        if (pieces.empty()) {
            continue;
        }
        const std::int32_t lineCode = CodeNumber(pieces.front());
        if (lineCode == kRecordEnd) {
            return false;
        }
        // A line with the code but no value does not count, and the search goes on. Only the first
        // value is taken, and text without leading digits reads as 0.
        if (lineCode == code && pieces.size() > 1) {
            value = CodeNumber(pieces[1]);
            return true;
        }
    }
    return false;
}
