// The suite's line-coded molecule text: a molecule as lines of a decimal code and values, each
// value followed by "|".

#include <memory>

#include "moldata/model/KyMol.h"
#include "moldata/model/SeqReadResult.h"
#include "moldata/stream/KyStream.h"
#include "moldata/stream/SeqTextTokens.h"

namespace {

using seq_text::LeadingNumber;
using seq_text::Tokens;

// Codes of the molecule block.
constexpr std::int32_t kNoMolecule = 207;
constexpr std::int32_t kSequence = 209;
constexpr std::int32_t kMoleculeEnd = 210;
// Opens a molecule: the lines after it go to ReadCodedHeader until kHeaderEnd.
constexpr std::int32_t kMoleculeStart = 212;
constexpr std::int32_t kHeaderEnd = 24;
// Closes each sub-block inside the header: comments, feature, creator and user field alike.
constexpr std::int32_t kBlockEnd = 50;

// One line cut at "|", form feed, CR and LF: its code (0 for a first piece that is no number)
// and its values.
struct CodedLine {
    std::string text;
    // The views point into `text`, so they are good only until the next line is read into it, and
    // a copied CodedLine would still point into the text of the one it came from.
    std::vector<std::string_view> pieces;  // into text; the code first

    std::int32_t code() const { return pieces.empty() ? 0 : LeadingNumber(pieces.front()); }
    bool hasValue() const { return pieces.size() > 1; }
    // Gives the first value only. A missing value reads as empty here and as 0 in number(), so a
    // caller that must tell the two apart asks hasValue() first.
    std::string value() const { return hasValue() ? std::string(pieces[1]) : std::string(); }
    std::int32_t number() const { return hasValue() ? LeadingNumber(pieces[1]) : 0; }
    // Each value in order.
    void AppendValues(std::vector<std::string>& list, std::string_view prefix = {}) const {
        // Starts at 1 because piece 0 is the code. With the prefix "ORVREPLTYPE|" a value "x" is
        // stored as "ORVREPLTYPE|x".
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            list.push_back(std::string(prefix) + std::string(pieces[i]));
        }
    }
};

// The next line that holds at least one piece; false at the end of the stream. Every line read
// raises the counter.
bool ReadCodedLine(CKyStream& stream, std::int32_t& lineCount, CodedLine& line) {
    while (stream.ReadLine(line.text)) {
        // Counted before the test for pieces, so skipped lines keep the count in step with the
        // stream.
        ++lineCount;
        line.pieces = Tokens(line.text, "|\f\r\n");
        if (!line.pieces.empty()) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Scans for a molecule start, lets ReadCodedHeader take the lines up to the header's end, then
// gathers sequence lines until the molecule's end or the end of the stream. Codes that do not fit
// the current stage are passed over, so lines before the first start do no harm to the reading.
SeqReadResult CKyMol::ReadCodedText(CKyStream& stream, std::int32_t& lineCount) {
    Clear();
    m_xdata.Reset();
    m_linear = 1;
    m_rna = 0;
    m_seq_kind = m_type == proteinMolecule ? aminoAcids : nucleotides;
    bool headerRead = false;
    // Set only by an accepted header. Until then sequence lines and molecule ends are ignored,
    // which also skips the remains of a header that was refused.
    bool takingSequence = false;
    CodedLine line;
    while (ReadCodedLine(stream, lineCount, line)) {
        const std::int32_t code = line.code();
        if (code == kNoMolecule) {
            // Leaves at once, without the length, name and sequence steps below.
            return seqReadNoMore;
        }
        if (code == kMoleculeEnd && takingSequence) {
            break;
        }
        if (code == kSequence && takingSequence) {
            // The pieces are joined as written, with no change of case, and only the first value
            // of the line is used.
            m_sequence += line.value();
        } else if (code == kMoleculeStart) {
            takingSequence = false;
            if (ReadCodedHeader(stream, lineCount)) {
                headerRead = true;
                takingSequence = true;
            }
        }
    }
    // Replaces the length the header stated under code 33, so the stored length agrees with the
    // symbols actually read.
    m_length = static_cast<std::int32_t>(m_sequence.size());
    if (!headerRead) {
        return seqReadNoMore;
    }
    // The sequence is tested before the name here, the reverse of FinishFlatFileEntry, so an entry
    // lacking both is reported as having no sequence.
    if (m_sequence.empty()) {
        return seqReadNoSequence;
    }
    if (m_name.empty()) {
        return seqReadNoName;
    }
    // The author is completed before the owner is copied from it. When both names are missing, the
    // owner therefore becomes "UNKNOWN" as well.
    if (m_author.m_name.empty()) {
        m_author.m_name = "UNKNOWN";
    }
    if (m_owner.m_name.empty()) {
        m_owner.CopyFrom(m_author);
    }
    return seqReadMolecule;
}

// Works in two stages: the first switch hands sub-blocks to their own readers and collects list
// values, and the second sets single fields. Repeated list codes add to their list, while a
// repeated single code replaces the earlier value. True needs both the header's end code and a
// name.
bool CKyMol::ReadCodedHeader(CKyStream& stream, std::int32_t& lineCount) {
    CodedLine line;
    while (ReadCodedLine(stream, lineCount, line)) {
        const std::int32_t code = line.code();
        if (code == kHeaderEnd) {
            return !m_name.empty();
        }
        // Sub-blocks, and the codes whose every value counts.
        switch (code) {
            // A sub-block's reader consumes its lines up to and including the block end, so codes
            // inside the block are not mistaken for header codes. The `continue` goes on with the
            // next line of the loop, past the second switch.
            case 255:
                ReadCodedCreator(stream, lineCount, m_author);
                continue;
            case 256:
                ReadCodedCreator(stream, lineCount, m_owner);
                continue;
            case 45:
                ReadCodedFeature(stream, lineCount);
                continue;
            case 254:
                ReadCodedUserField(stream, lineCount);
                continue;
            case 250:
                ReadCodedComments(stream, lineCount);
                continue;
            case 42:
                // Codes 42, 43 and 1019 fill the same list. The prefix keeps the first two apart,
                // and 1019 adds its values without one.
                line.AppendValues(m_orvlspecifics, "ORVREPLTYPE|");
                continue;
            case 43:
                line.AppendValues(m_orvlspecifics, "ORVEXTCHREPL|");
                continue;
            case 44:
                line.AppendValues(m_keywords);
                continue;
            case 1009:
                line.AppendValues(m_reference_lines);
                continue;
            case 1010:
                line.AppendValues(m_accessions);
                continue;
            case 1011:
                line.AppendValues(m_gene_lines);
                continue;
            case 1012:
                line.AppendValues(m_origdbsrclines);
                continue;
            case 1013:
                line.AppendValues(m_db_refs);
                continue;
            case 1014:
                line.AppendValues(m_gene_names);
                continue;
            case 1015:
                line.AppendValues(m_organisms);
                continue;
            case 1016:
                line.AppendValues(m_common_names);
                continue;
            case 1017:
                line.AppendValues(m_organelles);
                continue;
            case 1018:
                line.AppendValues(m_lineage);
                continue;
            case 1019:
                line.AppendValues(m_orvlspecifics);
                continue;
            default:
                break;
        }
        // From here on a code without a value leaves its field as it was instead of emptying it or
        // setting it to 0.
        if (!line.hasValue()) {
            continue;
        }
        switch (code) {
            case 25:
                m_name = line.value();
                break;
            case 278:
                m_origdb = line.value();
                break;
            case 27:
                m_linear = line.number();
                break;
            case 28:
                m_rna = line.number();
                break;
            case 29: {
                const std::int32_t kind = line.number();
                // A molecule without a type takes it from the file: 2 makes it a protein, any
                // other number a nucleotide molecule. A type already set is kept, and only a
                // contradiction refuses the header: 2 for a nucleotide molecule or 0 for a
                // protein. A kind of 1 passes with either.
                if (m_type == 0) {
                    m_type = kind == 2 ? proteinMolecule : nucleotideMolecule;
                } else if ((m_type == nucleotideMolecule && kind == 2) ||
                           (m_type == proteinMolecule && kind == 0)) {
                    // The rest of this header stays unread in the stream. ReadCodedText then
                    // passes over those lines while it looks for another start.
                    return false;
                }
                break;
            }
            case 33:
                // Holds only until the sequence has been read, when ReadCodedText sets the length
                // from the symbols.
                m_length = line.number();
                break;
            case 236:
                m_created = line.number();
                break;
            case 237:
                m_modified = line.number();
                break;
            case 34:
                m_description = line.value();
                break;
            case 1001:
                m_ssbm_value = line.number();
                break;
            case 1002:
                m_id = line.value();
                break;
            case 1003:
                m_alt_id = line.value();
                break;
            case 1004:
                m_data_class = line.value();
                break;
            case 1005:
                m_nid = line.value();
                break;
            case 1006:
                m_date = line.value();
                break;
            case 1007:
                m_source = line.value();
                break;
            case 1008:
                m_division = line.value();
                break;
            default:
                break;
        }
    }
    // The stream ended before the header's end code, so the header is refused even if a name was
    // found.
    return false;
}

// Adds each comment as its line is read, so the comments already taken stay even when the stream
// ends before the block does. The feature and user field readers, by contrast, drop an unfinished
// block.
void CKyMol::ReadCodedComments(CKyStream& stream, std::int32_t& lineCount) {
    CodedLine line;
    while (ReadCodedLine(stream, lineCount, line)) {
        const std::int32_t code = line.code();
        if (code == kBlockEnd) {
            return;
        }
        if (code == 248) {
            // The rest of the line after its first "|", which may hold further "|".
            const std::size_t bar = line.text.find('|');
            // Taken from the whole line instead of its pieces, which were cut at each bar:
            // "248|a|b" gives "a|b". A line without a bar still adds an empty comment.
            std::string text = bar == std::string::npos ? std::string() : line.text.substr(bar + 1);
            // Cuts at the first form feed. Without one, find gives npos, which erase would answer
            // with an exception, so the size is used and nothing is removed.
            text.erase(std::min(text.find('\f'), text.size()));
            m_comments.push_back(std::move(text));
        }
    }
}

// The feature is built apart from the molecule and handed over only at the block end, so a block
// cut short by the end of the stream leaves no half-filled feature in the list.
void CKyMol::ReadCodedFeature(CKyStream& stream, std::int32_t& lineCount) {
    auto feature = std::make_unique<CKyFeature>();
    CodedLine line;
    while (ReadCodedLine(stream, lineCount, line)) {
        const std::int32_t code = line.code();
        if (code == kBlockEnd) {
            m_features.push_back(std::move(feature));
            return;
        }
        if (code == 286) {
            // One line may carry several qualifiers and the code may come again, so the values add
            // up. The single fields below keep the last value given.
            line.AppendValues(feature->m_qualifiers);
            continue;
        }
        if (!line.hasValue()) {
            continue;
        }
        switch (code) {
            case 51:
                // The block gives one type number, and both type fields start out equal to it.
                feature->m_feature_type = feature->m_alt_type = line.number();
                break;
            case 52:
                feature->m_name = line.value();
                break;
            case 53:
                feature->m_complement = line.number();
                break;
            case 54:
                feature->m_description = line.value();
                break;
            case 55:
                feature->m_start = line.number();
                break;
            case 56:
                feature->m_end = line.number();
                break;
            case 281:
                feature->m_imported = line.number();
                break;
            case 282:
                feature->m_usable = line.number();
                break;
            case 283:
                feature->m_start_exact = line.number();
                break;
            case 284:
                feature->m_end_exact = line.number();
                break;
            case 285:
                feature->m_location = line.value();
                break;
            default:
                break;
        }
    }
}

// Serves the author and the owner alike, with `record` naming the one to fill. The values gather
// in a local record first, so `record` stays untouched if the stream ends before the block does.
void CKyMol::ReadCodedCreator(CKyStream& stream, std::int32_t& lineCount, CCreatorData& record) {
    CCreatorData read;
    CodedLine line;
    while (ReadCodedLine(stream, lineCount, line)) {
        const std::int32_t code = line.code();
        if (code == kBlockEnd) {
            // Copied in one step at the block end. A block with no values at all still reaches
            // this copy, with the record as it was default-constructed.
            record.CopyFrom(read);
            return;
        }
        if (!line.hasValue()) {
            continue;
        }
        switch (code) {
            case 224:
                read.m_name = line.value();
                break;
            case 225:
                read.m_phone = line.value();
                break;
            case 226:
                read.m_fax = line.value();
                break;
            case 227:
                read.m_email = line.value();
                break;
            case 228:
                read.m_ftp = line.value();
                break;
            case 229:
                read.m_www = line.value();
                break;
            case 230:
                read.m_address1 = line.value();
                break;
            case 231:
                read.m_address2 = line.value();
                break;
            case 232:
                read.m_address3 = line.value();
                break;
            case 233:
                read.m_address4 = line.value();
                break;
            default:
                break;
        }
    }
}

// The codes may come in any order, since each one touches its own member. A field is added at the
// block end whether or not it was given a name, a type or values.
void CKyMol::ReadCodedUserField(CKyStream& stream, std::int32_t& lineCount) {
    auto field = std::make_unique<CUserField>();
    CodedLine line;
    while (ReadCodedLine(stream, lineCount, line)) {
        const std::int32_t code = line.code();
        if (code == kBlockEnd) {
            m_user_fields.push_back(std::move(field));
            return;
        }
        if (code == 253) {
            // Values from repeated lines are appended in the order read, while a repeated name or
            // type replaces the one before.
            line.AppendValues(field->m_values);
        } else if (code == 251 && line.hasValue()) {
            field->m_name = line.value();
        } else if (code == 252 && line.hasValue()) {
            field->m_type = line.number();
        }
    }
}
