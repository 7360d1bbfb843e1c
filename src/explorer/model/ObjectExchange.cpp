/*
 * Turns a block of object descriptors into a run of NUL-ended strings and back, and into a line of
 * text and a list of names. Writer and reader share one fixed order, five head strings and then
 * four per object, so a change to one needs the same change in the other. The reader does not
 * compare the token with the run's; its caller does that through IsFrom.
 */
#include "explorer/model/ObjectExchange.h"

#include <charconv>
#include <cstdio>
#include <random>

namespace explorer {

namespace {

std::string Decimal(std::int64_t value) {
    return std::to_string(value);
}

// The whole string as a decimal number (an optional minus sign), nothing else.
bool ParseDecimal(std::string_view text, std::int32_t& value) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    // from_chars skips no blanks, takes no plus sign and reports numbers beyond 32 bits as errors.
    // Comparing ptr with the end refuses a tail, as in "12x".
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Takes NUL-ended strings one by one from a block, never past its end; a last string without
// its NUL ends at the block's end.
class StringReader {
public:
    explicit StringReader(std::string_view bytes) : bytes_(bytes) {}

    bool Next(std::string_view& out) {
        if (pos_ >= bytes_.size()) {
            return false;
        }
        const std::size_t nul = bytes_.find('\0', pos_);
        const std::size_t end = nul == std::string_view::npos ? bytes_.size() : nul;
        out = bytes_.substr(pos_, end - pos_);
        // After a last string without its NUL this lies one past the size, which is why Next tests
        // with >=. For "ab", NUL, "c" the position goes 0, 3, 5.
        pos_ = end + 1;
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

ExchangeToken ExchangeToken::MakeRandom() {
    std::random_device source;
    std::string text;
    // Four draws of eight hex digits each; the zero padding keeps the text at 32 characters.
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(source()));
        text += part;
    }
    return ExchangeToken(text);
}

std::string WriteObjectBlock(const ObjectExchangeBlock& block) {
    std::string out;
    const auto add = [&out](std::string_view s) {
        out.append(s);
        out.push_back('\0');
    };
    add(block.token);
    add(Decimal(block.dataKind));
    add(Decimal(block.setType));
    add(block.setName);
    // A block without objects writes 0 here, which ReadObjectBlock refuses.
    add(Decimal(static_cast<std::int64_t>(block.objects.size())));
    for (const CObjInfo& object : block.objects) {
        add(Decimal(object.m_type));
        add(Decimal(object.m_id));
        add(Decimal(object.m_parent));
        add(object.m_name);
    }
    // The extra NUL reads back as an empty string and so ends the reader's loop over the objects.
    out.push_back('\0');
    return out;
}

platform::Result<ObjectExchangeBlock> ReadObjectBlock(std::string_view bytes) {
    const platform::Failure refused{"Cannot parse Tarnwickglade project-specific data."};
    StringReader reader(bytes);
    std::string_view head[5];
    for (std::string_view& s : head) {
        if (!reader.Next(s)) {
            return refused;
        }
    }
    ObjectExchangeBlock block;
    std::int32_t count = 0;
    block.token = std::string(head[0]);
    // The count is only checked to be at least 1; how many objects are read depends on the strings
    // that follow.
    if (block.token.empty() || !ParseDecimal(head[1], block.dataKind) ||
        !ParseDecimal(head[2], block.setType) || !ParseDecimal(head[4], count) ||
        block.dataKind < 1 || block.dataKind > 2 || block.setType < 1 || block.setType > 8 ||
        count < 1) {
        return refused;
    }
    block.setName = std::string(head[3]);
    std::vector<std::string_view> rest;
    std::string_view s;
    while (reader.Next(s) && !s.empty()) {
        rest.push_back(s);
    }
    // Nine strings give the groups at 0 and 4, and the ninth is left. Groups passed over can leave
    // the block with fewer objects than its count, even none.
    for (std::size_t i = 0; i + 4 <= rest.size(); i += 4) {
        CObjInfo object;
        if (!ParseDecimal(rest[i], object.m_type) || !ParseDecimal(rest[i + 1], object.m_id) ||
            !ParseDecimal(rest[i + 2], object.m_parent) || rest[i + 3].empty()) {
            continue;
        }
        object.m_name = std::string(rest[i + 3]);
        block.objects.push_back(std::move(object));
    }
    return block;
}

// The set type comes before the data kind here, the reverse of the block: type 1, kind 2 and name
// "A" start the line as "1|2|A".
std::string FormatObjectText(const ObjectExchangeBlock& block) {
    std::string text = Decimal(block.setType) + "|" + Decimal(block.dataKind) + "|" + block.setName;
    for (const CObjInfo& object : block.objects) {
        text += "|" + Decimal(object.m_type) + "|" + Decimal(object.m_id) + "|" +
                Decimal(object.m_parent) + "|" + object.m_name;
    }
    return text;
}

std::vector<std::string> ObjectNames(const ObjectExchangeBlock& block) {
    std::vector<std::string> names;
    for (const CObjInfo& object : block.objects) {
        names.push_back(object.m_name);
    }
    return names;
}

}  // namespace explorer
