#include "moldata/genetics/EnzymeList.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "moldata/flatfile/SeqTextTokens.h"
#include "moldata/model/KyEnz.h"
#include "moldata/stream/KyStream.h"

namespace {

using seq_text::Tokens;
using seq_text::ToLowerAscii;

std::string_view Trimmed(std::string_view text) {
    return seq_text::TrimmedBlanks(text);
}

std::int64_t LeadingNumber(std::string_view text) {
    return seq_text::LeadingNumber(text);
}

std::int32_t ToInt32(std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::min(std::max(value, low), high));
}

// A cut after c bases of the site, as the position of the first base after it (no position 0).
std::int32_t TopStrandCut(std::int64_t c) {
    return ToInt32(c >= 0 ? c + 1 : c);
}

// A cut after n bases of the complementary strand, counted from its 5' end, which faces the
// last base of a site of `length` bases.
std::int32_t ComplementaryStrandCut(std::int64_t n, std::int64_t length) {
    return ToInt32(length + 1 - n - (n > length ? 1 : 0));
}

// The member of an author or owner record that a suite key names, or null.
std::string* CreatorMember(CCreatorData& record, std::string_view field) {
    if (field == "NAME")
        return &record.m_name;
    if (field == "TEL")
        return &record.m_phone;
    if (field == "FAX")
        return &record.m_fax;
    if (field == "EML")
        return &record.m_email;
    if (field == "FTP")
        return &record.m_ftp;
    if (field == "WWW")
        return &record.m_www;
    if (field == "AD1")
        return &record.m_address1;
    if (field == "AD2")
        return &record.m_address2;
    if (field == "AD3")
        return &record.m_address3;
    if (field == "AD4")
        return &record.m_address4;
    return nullptr;
}

// The suite keys an enzyme entry carries in its comment lines: the creation stamp, the author
// and owner records, user fields and keywords (ATCC references are collected into `atcc`, and
// the keyword "ATCC" added once). `values` are the pieces of the line after the key. False when
// the key is not one of these or lacks its values.
// TODO(flat files): the suite comment block's own key parser replaces this once it exists.
bool ParseEnzymeKey(CKyEnz& enzyme, std::string_view key,
                    const std::vector<std::string_view>& values, std::string& atcc) {
    if (values.empty()) {
        return false;
    }
    const std::string first(values.front());
    if (key == "ORVDATE") {
        enzyme.m_created = ToInt32(LeadingNumber(first));
        return true;
    }
    if (key.starts_with("ORVOAUTHOR")) {
        if (std::string* member = CreatorMember(enzyme.m_owner, key.substr(10))) {
            *member = first;
            return true;
        }
        return false;
    }
    if (key.starts_with("ORVAUTHOR")) {
        if (std::string* member = CreatorMember(enzyme.m_author, key.substr(9))) {
            *member = first;
            return true;
        }
        return false;
    }
    if (key == "ORVUDF") {
        if (values.size() < 2) {
            return false;
        }
        const std::int32_t type = ToInt32(LeadingNumber(values[1]));
        if (type != 0) {
            auto field = std::make_unique<CUserField>(first, type);
            for (std::size_t i = 2; i < values.size(); ++i) {
                field->m_values.emplace_back(values[i]);
            }
            enzyme.m_user_fields.push_back(std::move(field));
        }
        return true;
    }
    if (key == "ORVKW") {
        if (first.find("ATCC ") != std::string::npos) {
            atcc = atcc.empty() ? first : atcc + ", " + first;
            if (std::find(enzyme.m_keywords.begin(), enzyme.m_keywords.end(), "ATCC") ==
                enzyme.m_keywords.end()) {
                enzyme.m_keywords.emplace_back("ATCC");
            }
        } else {
            enzyme.m_keywords.push_back(first);
        }
        return true;
    }
    return false;
}

}  // namespace

char ComplementBaseLetter(char letter) {
    static constexpr std::string_view kFrom = "atgcrymkbvdhnswuATGCRYMKBVDHNSWU";
    static constexpr std::string_view kTo = "tacgyrkmvbhdnswaTACGYRKMVBHDNSWA";
    const std::size_t at = kFrom.find(letter);
    return at == std::string_view::npos || letter == '\0' ? letter : kTo[at];
}

bool IsPalindromicSite(std::string_view site) {
    std::string lower(site);
    for (char& c : lower) {
        c = ToLowerAscii(c);
        if (c == 'u') {
            c = 't';
        }
    }
    for (std::size_t i = 0, j = lower.size(); i < j; ++i) {
        --j;
        if (ComplementBaseLetter(lower[i]) != lower[j]) {
            return false;
        }
        if (i == j) {
            break;
        }
    }
    return true;
}

bool CKyEnz::ReadEnzymeEntry(CKyStream& stream) {
    bool open = false;
    bool keySeen = false;
    std::string atcc;  // collected and not kept
    std::string line;
    while (stream.ReadLine(line)) {
        if (line.size() < 2) {
            continue;
        }
        const std::string code = line.substr(0, 2);
        const std::string_view value = std::string_view(line).substr(2);
        if (code == "//") {
            if (m_owner.m_name.empty()) {
                m_owner = m_author;
            }
            return true;
        }
        if (code == "ID") {
            m_name = std::string(Trimmed(value));
            open = true;
            continue;
        }
        if (!open) {
            continue;
        }
        if (code == "RS") {
            if (value.find('?') != std::string_view::npos) {
                continue;
            }
            // The site ends at a blank or comma; the cuts and complementary site follow.
            const std::vector<std::string_view> first = Tokens(value, " ,\f\r\n");
            if (first.empty()) {
                continue;
            }
            const std::size_t afterSite =
                static_cast<std::size_t>(first.front().data() - value.data()) +
                first.front().size();
            const std::vector<std::string_view> rest = Tokens(value.substr(afterSite), " ;,\f\r\n");
            m_site = std::string(first.front());
            for (char& c : m_site) {
                c = ToLowerAscii(c);
            }
            if (rest.empty()) {
                continue;
            }
            m_cut = TopStrandCut(LeadingNumber(rest[0]));
            if (!IsPalindromicSite(m_site) && rest.size() >= 3) {
                m_cut2 = ComplementaryStrandCut(LeadingNumber(rest[2]),
                                                static_cast<std::int64_t>(m_site.size()));
            }
        } else if (code == "OS") {
            m_description = std::string(Trimmed(value));
        } else if (code == "CC") {
            const std::vector<std::string_view> pieces = Tokens(value, "|\f\r\n");
            if (pieces.empty()) {
                continue;
            }
            std::string_view key = pieces.front();
            key.remove_prefix(std::min(key.find_first_not_of(' '), key.size()));
            const std::vector<std::string_view> values(pieces.begin() + 1, pieces.end());
            if (!key.empty() && ParseEnzymeKey(*this, key, values, atcc)) {
                keySeen = true;
            } else if (!keySeen) {
                m_comments.emplace_back(Trimmed(pieces.front()));
            }
        }
    }
    return false;
}
