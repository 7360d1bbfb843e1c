#include "app/model/SyntaxNodes.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "app/model/SyntaxTree.h"
#include "platform/NumberText.h"

namespace app {

int CSynNode::FitWidth(int available) const {
    std::string text;
    AppendText(text);
    return available - static_cast<int>(text.size());
}

void CSynNode::Write(CSyntaxTree& writer, bool) const {
    AppendText(writer.Line());
}

void CSynNode::AppendText(std::string&) const {}

int CSynList::FitWidth(int available) const {
    if (available < 2)
        return kSynNoFit;
    int left = available - 1;  // "("
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (i > 0)
            --left;  // the blank between items
        left = m_items[i]->FitWidth(left);
        if (left < 1)
            return kSynNoFit;
    }
    return left - 1;  // ")"
}

void CSynList::Write(CSyntaxTree& writer, bool flat) const {
    std::string& line = writer.Line();
    const bool listFlat = flat || FitWidth(writer.Width() - static_cast<int>(line.size())) >= 0;
    line += '(';
    const int indent = static_cast<int>(line.size());
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (i > 0)
            writer.Line() += ' ';
        const int left = writer.Width() - static_cast<int>(writer.Line().size());
        const bool itemFlat = listFlat || m_items[i]->FitWidth(left) >= 0;
        if (!itemFlat && i > 0)
            writer.BreakLine(indent);
        m_items[i]->Write(writer, itemFlat);
    }
    writer.Line() += ')';
}

namespace {

// Columns a character of a string takes at most when written.
int StringCharCost(unsigned char c) {
    if (c < 32 || c >= 127)
        return 4;
    if (c == '"' || c == '\\')
        return 2;
    return 1;
}

}  // namespace

int CSynStr::FitWidth(int available) const {
    int needed = 2;
    for (const char c : m_text)
        needed += StringCharCost(static_cast<unsigned char>(c));
    return needed <= available ? available - needed : kSynNoFit;
}

void CSynStr::AppendText(std::string& text) const {
    text += '"';
    for (const char ch : m_text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\t':
                text += "\\t";
                break;
            case '\n':
                text += "\\n";
                break;
            case '\r':
                text += "\\r";
                break;
            case '"':
            case '\\':
                text += '\\';
                text += ch;
                break;
            default:
                if (c < 32 || c > 126) {
                    char octal[8];
                    std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned>(c));
                    text += octal;
                } else {
                    text += ch;
                }
        }
    }
    text += '"';
}

CSynNodePtr CSynNum::FromSigned(std::int32_t value) {
    CSynNodePtr node(new CSynNum);
    auto& num = static_cast<CSynNum&>(*node);
    num.m_signedValue = value;
    num.m_unsignedValue = static_cast<std::uint32_t>(value);
    num.m_double = value;
    return node;
}

CSynNodePtr CSynNum::FromUnsigned(std::uint32_t value) {
    CSynNodePtr node(new CSynNum);
    auto& num = static_cast<CSynNum&>(*node);
    num.m_signed = false;
    num.m_signedValue = static_cast<std::int32_t>(value);
    num.m_unsignedValue = value;
    num.m_double = value;
    return node;
}

namespace {

// The value truncated toward zero, held in 32 bits (out of range and NaN give the limits or 0,
// never undefined behaviour).
std::int64_t TruncateDouble(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 9.2e18)
        return INT64_MAX;
    if (value <= -9.2e18)
        return INT64_MIN;
    return static_cast<std::int64_t>(value);
}

}  // namespace

CSynNodePtr CSynNum::FromDouble(double value) {
    CSynNodePtr node(new CSynNum);
    auto& num = static_cast<CSynNum&>(*node);
    num.m_integer = false;
    const std::int64_t truncated = TruncateDouble(value);
    num.m_signedValue = static_cast<std::int32_t>(static_cast<std::uint32_t>(truncated));
    num.m_unsignedValue = static_cast<std::uint32_t>(truncated);
    num.m_double = value;
    return node;
}

CSynNodePtr CSynNum::FromToken(const std::string& token) {
    if (token.size() == 1 && token[0] >= '0' && token[0] <= '9')
        return CSynNodePtr(Shared(token[0] - '0'));
    if (token.find('.') != std::string::npos)
        return FromDouble(platform::ReadNumber(token).value);
    // An integer token: scanned as signed and as unsigned 32-bit values (plain digits, in every
    // locale), and as a double. A token that no scan accepts (a lone sign) gives 0.
    CSynNodePtr node(new CSynNum);
    auto& num = static_cast<CSynNum&>(*node);
    long long signedValue = 0;
    unsigned long long unsignedValue = 0;
    num.m_signed = std::sscanf(token.c_str(), "%lld", &signedValue) == 1;
    if (std::sscanf(token.c_str(), "%llu", &unsignedValue) != 1)
        unsignedValue = 0;
    num.m_signedValue = static_cast<std::int32_t>(static_cast<std::uint32_t>(signedValue));
    num.m_unsignedValue = static_cast<std::uint32_t>(unsignedValue);
    num.m_double = platform::ReadNumber(token).value;
    return node;
}

// The small integers every tree shares; they live as long as the program.
struct CSynNum::SharedNumbers {
    CSynNum nodes[20];
    SharedNumbers() {
        for (int i = 0; i < 20; ++i) {
            CSynNum& num = nodes[static_cast<std::size_t>(i)];
            num.m_shared = true;
            num.m_signedValue = i;
            num.m_unsignedValue = static_cast<std::uint32_t>(i);
            num.m_double = i;
        }
    }
};

CSynNode* CSynNum::Shared(int value) {
    static SharedNumbers shared;
    return &shared.nodes[static_cast<std::size_t>(value)];
}

namespace {

// A floating value as a number token that reads back as the same double: the shortest text
// that does, always with a point (a token without one reads as an integer, "2e-12" as 2). An
// infinity is a number beyond every double, which reads back as the infinity; a NaN has no
// number token and stays "nan", which no typed reading takes.
std::string FloatingToken(double value) {
    constexpr const char* kBeyondEveryDouble = "1.0e999";
    if (std::isinf(value))
        return value < 0 ? std::string("-") + kBeyondEveryDouble : kBeyondEveryDouble;
    std::string text = platform::FormatNumber(value, {platform::NumberStyle::shortest});
    if (std::isnan(value) || text.find('.') != std::string::npos)
        return text;
    const std::size_t exponent = text.find('e');
    text.insert(exponent == std::string::npos ? text.size() : exponent, ".0");
    return text;
}

}  // namespace

void CSynNum::AppendText(std::string& text) const {
    if (!m_integer)
        text += FloatingToken(m_double);
    else if (m_signed)
        text += std::to_string(m_signedValue);
    else
        text += std::to_string(m_unsignedValue);
}

namespace {

int DigitCount(int number) {
    return static_cast<int>(std::to_string(number).size());
}

}  // namespace

int CSynRef::FitWidth(int available) const {
    const int left = available - DigitCount(m_number) - 2;
    if (left < 0)
        return kSynNoFit;
    if (m_list == nullptr)
        return left;
    const int afterList = m_list->FitWidth(left);
    return afterList >= 0 ? afterList : kSynNoFit;
}

void CSynRef::Write(CSyntaxTree& writer, bool flat) const {
    writer.Line() += '#';
    writer.Line() += std::to_string(m_number);
    if (m_list == nullptr) {
        writer.Line() += '#';
        return;
    }
    writer.Line() += '=';
    m_list->Write(writer, flat);
}

}  // namespace app
