/*
 * Reads and writes the suite's keyed comment lines in flat files, so that what is written with a
 * molecule can be taken back later. A parser gets the key and a tokenizer standing after it; it
 * takes the first value, offers the key to the bio-object parser that molecules and enzymes share,
 * and then tries its own keys. WriteSuiteCommentBlock does the reverse by calling the small
 * writers in a fixed order. One table of author and owner keys serves both directions.
 */
#include "moldata/flatfile/SuiteComments.h"

#include <algorithm>
#include <array>

#include "moldata/flatfile/FlatFileWords.h"
#include "moldata/model/KyEnz.h"
#include "moldata/model/KyMol.h"
#include "moldata/stream/KyStream.h"
#include "moldata/stream/LineText.h"
#include "moldata/stream/LineTokenizer.h"

using line_text::KeyValue;
using line_text::OneLine;

namespace {

// A value ends at a bar or at the end of the line, so a bar inside a written value would split it
// in two; KeyValue prevents that.
constexpr std::string_view valueDelimiters = "|\f\r\n";

// The ten members of an address record with their keys, in the order the lines are written.
struct CreatorKey {
    const char* author;
    const char* owner;
    // The pointer to member lets one row serve an author record and an owner record, for reading
    // as well as writing.
    std::string CCreatorData::*member;
};

constexpr std::array<CreatorKey, 10> creatorKeys = {{
    {"ORVAUTHORNAME", "ORVOAUTHORNAME", &CCreatorData::m_name},
    {"ORVAUTHORTEL", "ORVOAUTHORTEL", &CCreatorData::m_phone},
    {"ORVAUTHORFAX", "ORVOAUTHORFAX", &CCreatorData::m_fax},
    {"ORVAUTHOREML", "ORVOAUTHOREML", &CCreatorData::m_email},
    {"ORVAUTHORFTP", "ORVOAUTHORFTP", &CCreatorData::m_ftp},
    {"ORVAUTHORWWW", "ORVOAUTHORWWW", &CCreatorData::m_www},
    {"ORVAUTHORAD1", "ORVOAUTHORAD1", &CCreatorData::m_address1},
    {"ORVAUTHORAD2", "ORVOAUTHORAD2", &CCreatorData::m_address2},
    {"ORVAUTHORAD3", "ORVOAUTHORAD3", &CCreatorData::m_address3},
    {"ORVAUTHORAD4", "ORVOAUTHORAD4", &CCreatorData::m_address4},
}};

// The keys that every bio-object's parser knows; `value` is the key's first token.
bool ParseBioObjectKey(CKyBioObj& object, std::string_view key, std::string_view value,
                       CLineTokenizer& values) {
    if (key == "ORVDATE") {
        object.m_created = line_text::ToInt(value);
        return true;
    }
    for (const CreatorKey& creator : creatorKeys) {
        if (key == creator.author) {
            object.m_author.*creator.member = std::string(value);
            return true;
        }
        if (key == creator.owner) {
            object.m_owner.*creator.member = std::string(value);
            return true;
        }
    }
    if (key == "ORVUDF") {
        // The field's name came in as `value`; its type and values are still in the tokenizer.
        // "ORVUDF|Colour|1|red|blue|" gives the name Colour, the type 1 and the values red and
        // blue. Without a type the key counts as not handled.
        const auto type = values.Next(valueDelimiters);
        if (!type) {
            return false;
        }
        const std::int32_t number = line_text::ToInt(*type);
        // A type that reads as 0 drops the field, yet the key counts as handled, so the caller
        // does not treat the line as unknown.
        if (number == 0) {
            return true;
        }
        auto field = std::make_unique<CUserField>(std::string(value), number);
        while (const auto more = values.Next(valueDelimiters)) {
            field->m_values.emplace_back(*more);
        }
        object.m_user_fields.push_back(std::move(field));
        return true;
    }
    return false;
}

void WriteCreatorBlock(CKyStream& stream, const std::string& prefix, const CCreatorData& record,
                       bool owner) {
    for (const CreatorKey& creator : creatorKeys) {
        const std::string& value = record.*creator.member;
        // The name line does not depend on a value here, because both callers test the name first;
        // the other lines appear only when they have something to say.
        if (creator.member == &CCreatorData::m_name || !value.empty()) {
            stream.WriteLine(prefix + (owner ? creator.owner : creator.author) + "|" +
                             KeyValue(value) + "|");
        }
    }
}

}  // namespace

// The first value is taken before the key is looked at, so a key without a value is refused
// whatever it is. After a false result that value is already used up, and the same tokenizer
// cannot simply be offered to another parser.
bool CKyMol::ParseSuiteKey(std::string_view key, CLineTokenizer& values) {
    const auto first = values.Next(valueDelimiters);
    if (!first) {
        return false;
    }
    const std::string_view value = *first;
    if (ParseBioObjectKey(*this, key, value, values)) {
        return true;
    }
    if (key == "ORVNAME") {
        m_name = std::string(value);
    } else if (key == "ORIGDB") {
        m_origdb = std::string(value);
    } else if (key == "ORVREPLTYPE" || key == "ORVEXTCHREPL") {
        // Key and value are kept as one "key|value" entry, which WriteSuiteCommentBlock splits
        // again at its first bar.
        m_orvlspecifics.push_back(std::string(key) + "|" + std::string(value));
    } else if (key == "GBRFLN" || key == "EMBLRFLN" || key == "GPRFLN" || key == "SWPRFLN") {
        // Which of the four keys brought the line is not kept; the writer finds the style again
        // from the text with ReferenceLineStyle.
        m_reference_lines.emplace_back(value);
    } else if (key == "SSBMSPEC") {
        // The values have fixed places: id, alternative id, database, number. NONE fills the place
        // of an empty one and leaves the member as it was, and the nested tests let a line stop
        // after any value.
        if (value != "NONE") {
            m_id = std::string(value);
        }
        if (const auto alt = values.Next(valueDelimiters)) {
            if (*alt != "NONE") {
                m_alt_id = std::string(*alt);
            }
            if (const auto db = values.Next(valueDelimiters)) {
                if (*db != "NONE") {
                    m_origdb = std::string(*db);
                }
                if (const auto number = values.Next(valueDelimiters)) {
                    m_ssbm_value = line_text::ToInt(*number);
                }
            }
        }
    } else if (key == "ORVKW") {
        m_keywords.emplace_back(value);
    } else {
        return false;
    }
    return true;
}

bool ParseEnzymeSuiteKey(CKyEnz& enzyme, std::string_view key, CLineTokenizer& values,
                         std::string& atcc) {
    const auto first = values.Next(valueDelimiters);
    if (!first) {
        return false;
    }
    if (ParseBioObjectKey(enzyme, key, *first, values)) {
        return true;
    }
    if (key != "ORVKW") {
        return false;
    }
    const std::string value(*first);
    // The blank in the search text matters: "ATCC 123" is collected, while a bare "ATCC" is an
    // ordinary keyword. After "ATCC 123" and "ATCC 456", `atcc` holds "ATCC 123, ATCC 456".
    if (value.find("ATCC ") == std::string::npos) {
        enzyme.m_keywords.push_back(value);
        return true;
    }
    atcc = atcc.empty() ? value : atcc + ", " + value;
    if (std::find(enzyme.m_keywords.begin(), enzyme.m_keywords.end(), "ATCC") ==
        enzyme.m_keywords.end()) {
        enzyme.m_keywords.emplace_back("ATCC");
    }
    return true;
}

void DefaultOwnerToAuthor(const CCreatorData& author, CCreatorData& owner) {
    // Only the name decides: an owner with a phone number but no name is cleared before the
    // author's data is copied in.
    if (owner.m_name.empty()) {
        owner.Clear();
        owner.CopyFrom(author);
    }
}

bool ReadDisplayDataBlock(CKyStream& /*stream*/, const std::string& /*prefix*/) {
    return true;
}

void WriteSuiteBanner(CKyStream& stream, const std::string& prefix) {
    stream.WriteLine(prefix + std::string(suiteBanner));
}

void WriteSuiteDate(CKyStream& stream, const std::string& prefix, DBTime stamp) {
    if (stamp != 0) {
        stream.WriteLine(prefix + "ORVDATE|" + std::to_string(stamp) + "|");
    }
}

void WriteSuiteName(CKyStream& stream, const std::string& prefix, const std::string& name) {
    stream.WriteLine(prefix + "ORVNAME|" + KeyValue(name) + "|");
}

std::string WriteAuthorBlock(CKyStream& stream, const std::string& prefix,
                             const CCreatorData& author) {
    if (!author.m_name.empty() && author.m_name != "UNKNOWN") {
        WriteCreatorBlock(stream, prefix, author, false);
    }
    // The name is returned even when no line was written, because WriteOwnerBlock needs it to
    // recognise an owner of the same name.
    return author.m_name;
}

void WriteOwnerBlock(CKyStream& stream, const std::string& prefix, const CCreatorData& owner,
                     const std::string& authorName) {
    // Only names are compared, not the other members. A reader that calls DefaultOwnerToAuthor
    // fills an owner left out here from the author.
    if (!owner.m_name.empty() && owner.m_name != "LOCAL" && owner.m_name != authorName) {
        WriteCreatorBlock(stream, prefix, owner, true);
    }
}

void WriteUserFields(CKyStream& stream, const std::string& prefix,
                     const std::vector<std::unique_ptr<CUserField>>& fields) {
    for (const auto& field : fields) {
        std::string line = prefix + "ORVUDF|" + KeyValue(field->m_name) + "|" +
                           std::to_string(field->m_type) + "|";
        for (const std::string& value : field->m_values) {
            line += KeyValue(value) + "|";
        }
        stream.WriteLine(line);
    }
}

void WritePrefixedLines(CKyStream& stream, const std::string& first, const std::string& next,
                        const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        stream.WriteLine((i == 0 ? first : next) + OneLine(lines[i]));
    }
}

void WriteKeyList(CKyStream& stream, const std::string& first, const std::string& next,
                  const std::string& key, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        stream.WriteLine((i == 0 ? first : next) + key + "|" + KeyValue(values[i]) + "|");
    }
}

// Keyed reference lines come out before the banner, so a reader that waited for the banner before
// looking for keys would miss them.
void WriteSuiteCommentBlock(CKyStream& stream, const CKyMol& molecule, SuiteBlockFormat format) {
    const bool genBank = format == SuiteBlockFormat::genBank;
    const bool protein = molecule.m_type == CKyBioObj::proteinMolecule;
    const std::string prefix = genBank ? "COMMENT     " : "CC   ";
    // "COMMENT" and its five blanks take 12 characters, so the continuation lines align with the
    // text of the first.
    const std::string next = genBank ? std::string(12, ' ') : prefix;

    // Reference lines of the other format ride in keyed comment lines after the comments.
    const int foreignStyle = genBank ? 2 : 1;
    if (ReferenceLineStyle(molecule.m_reference_lines) == foreignStyle) {
        WritePrefixedLines(stream, prefix, next, molecule.m_comments);
        // The key follows the style of the lines, not the format being written: GenBank-style
        // lines in an EMBL file get GPRFLN for a protein and GBRFLN otherwise.
        const std::string key =
            genBank ? (protein ? "SWPRFLN|" : "EMBLRFLN|") : (protein ? "GPRFLN|" : "GBRFLN|");
        for (const std::string& line : molecule.m_reference_lines) {
            stream.WriteLine(prefix + key + KeyValue(line));
        }
    } else {
        for (const std::string& line : molecule.m_reference_lines) {
            // No prefix is added, so these lines must already hold their own line codes.
            stream.WriteLine(OneLine(line));
        }
        WritePrefixedLines(stream, prefix, next, molecule.m_comments);
    }
    WriteSuiteBanner(stream, prefix);
    if (!molecule.m_origdb.empty()) {
        stream.WriteLine(prefix + "ORIGDB|" + KeyValue(molecule.m_origdb));
    }
    WriteSuiteDate(stream, prefix, molecule.m_created);
    if (genBank) {
        WriteSuiteName(stream, prefix, molecule.m_name);
    }
    const std::string authorName = WriteAuthorBlock(stream, prefix, molecule.m_author);
    WriteOwnerBlock(stream, prefix, molecule.m_owner, authorName);
    for (const std::string& entry : molecule.m_orvlspecifics) {
        // An entry is a key, "|" and a value; the value may not add a third part.
        const std::size_t bar = entry.find('|');
        // Only the first bar separates: "ORVREPLTYPE|a|b" goes out as "ORVREPLTYPE|a b".
        stream.WriteLine(prefix + (bar == std::string::npos ? KeyValue(entry)
                                                            : KeyValue(entry.substr(0, bar)) + "|" +
                                                                  KeyValue(entry.substr(bar + 1))));
    }
    // The database alone does not call for this line, as it has its ORIGDB line. With only the
    // alternative id X12 set, the result is "SSBMSPEC|NONE|X12|NONE|0", so each value keeps the
    // place where ParseSuiteKey expects it.
    if (!molecule.m_id.empty() || !molecule.m_alt_id.empty() || molecule.m_ssbm_value != 0) {
        const auto orNone = [](const std::string& text) {
            return text.empty() ? std::string("NONE") : KeyValue(text);
        };
        stream.WriteLine(prefix + "SSBMSPEC|" + orNone(molecule.m_id) + "|" +
                         orNone(molecule.m_alt_id) + "|" + orNone(molecule.m_origdb) + "|" +
                         std::to_string(molecule.m_ssbm_value));
    }
    WriteUserFields(stream, prefix, molecule.m_user_fields);
}
