/*
 * Implements grid columns, cell values and records, and converts between typed text and typed
 * values. A field keeps only text and a type tag, so numbers are formatted on construction and
 * parsed again when needed. Both parsers trim blanks first and accept only a complete number;
 * NormalizeGridText relies on them to give equal values one spelling.
 */
#include "uikit/model/GridRecords.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/NumberText.h"

namespace uikit {

CColumn::CColumn(const GridColumnDesc& desc, GridValidateFn fn) : validate_(std::move(fn)) {
    SetDesc(desc);
}

void CColumn::SetDesc(const GridColumnDesc& desc) {
    headerAlign_ = desc.headerAlign;
    cellAlign_ = desc.cellAlign;
    title_ = desc.title;
    type_ = desc.type;
    width_ = desc.width;
    // With -1 the current background stays, so describing a column again keeps a colour set in
    // between.
    if (desc.background != -1)
        back_ = static_cast<COLORREF>(desc.background);
}

COLORREF CColumn::SetBackColor(COLORREF color) {
    const COLORREF old = back_;
    back_ = color;
    return old;
}

CField::CField(int value) : text_(std::to_string(value)), type_(kGridInteger) {}

CField::CField(double value, int precision)
    : text_(platform::FormatNumber(value, {platform::NumberStyle::fixed, precision})),
      type_(kGridDouble) {}

std::optional<std::string> CGridRecord::GetFieldText(int index) const {
    if (const CField* f = GetField(index))
        return f->GetText();
    return std::nullopt;
}

// The pointer goes into the fields_ vector, so adding a field to the record can leave it dangling.
CField* CGridRecord::GetField(int index) {
    if (index < 0 || index >= GetFieldCount())
        return nullptr;
    return &fields_[static_cast<std::size_t>(index)];
}

const CField* CGridRecord::GetField(int index) const {
    if (index < 0 || index >= GetFieldCount())
        return nullptr;
    return &fields_[static_cast<std::size_t>(index)];
}

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<std::int32_t> ParseGridInteger(const std::string& text) {
    const std::string t = Trimmed(text);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    // Nothing follows the optional sign: the text was empty, blank or a lone "-".
    if (i == t.size())
        return std::nullopt;
    for (std::size_t k = i; k < t.size(); ++k)
        if (t[k] < '0' || t[k] > '9')
            return std::nullopt;
    // strtoll sets errno on overflow but does not clear it on success. ERANGE catches what exceeds
    // 64 bits, the comparisons what exceeds 32, such as 2147483648.
    errno = 0;
    const long long v = std::strtoll(t.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::optional<double> ParseGridDouble(const std::string& text) {
    const std::string t = Trimmed(text);
    if (t.empty())
        return std::nullopt;
    // Only plain decimal forms: no hexadecimal, infinity or NaN.
    for (char c : t)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    // The filter still lets through text such as "1-2", so the number read must also cover the
    // whole text.
    const platform::NumberPrefix number = platform::ReadNumber(t);
    if (!number.Covers(t) || !number.inRange || !std::isfinite(number.value))
        return std::nullopt;
    return number.value;
}

// As an integer, " +007" becomes "7", while "12a" stays as typed.
std::string NormalizeGridText(GridFieldType type, const std::string& text) {
    if (type == kGridInteger) {
        if (auto v = ParseGridInteger(text))
            return std::to_string(*v);
    } else if (type == kGridDouble) {
        if (auto v = ParseGridDouble(text))
            return platform::FormatNumber(
                *v, {platform::NumberStyle::general, std::numeric_limits<double>::digits10});
    }
    return text;
}

}  // namespace uikit
