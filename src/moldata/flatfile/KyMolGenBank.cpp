// GenBank (nucleotide) and GenPept (protein) entries: reading one into a molecule and writing one
// from it.

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "moldata/features/FeatureLines.h"
#include "moldata/features/FeatureTypeTable.h"
#include "moldata/flatfile/FlatFileLines.h"
#include "moldata/flatfile/FlatFileWords.h"
#include "moldata/flatfile/SuiteComments.h"
#include "moldata/model/KyMol.h"
#include "moldata/stream/KyStream.h"
#include "moldata/stream/LineText.h"
#include "moldata/stream/LineTokenizer.h"

using namespace line_text;

namespace {

// Reads and writes entries laid out by keyword and column. ReadGenBank sorts lines by their first
// word and their indentation, and remembers the current keyword as a Block so that indented lines
// below it go to the same place. Keywords and lineage gather in local strings, which
// FinishFlatFileEntry receives at the end. WriteGenBank puts the molecule out in the same layout,
// and on the way updates the molecule's date, description and source.
constexpr std::string_view wordDelimiters = " \f\r\n";
constexpr std::size_t genBankTextColumn = 12;  // 0-based: column 13

// The keyword whose lines are being read. A line indented by fewer than five blanks sets it back
// to none before it is sorted, while deeper lines leave it alone and so count as continuations.
enum class Block { none, definition, source, organism, keywords, reference, comment, dbsource };

// These stand two blanks in, which resets the block, so each must be recognised by name to stay
// with its reference.
bool IsReferenceSubKey(std::string_view word) {
    return word == "JOURNAL" || word == "AUTHORS" || word == "TITLE" || word == "MEDLINE" ||
           word == "REMARK";
}

// The text ends in ".": trailing blanks removed, and a full stop added to a text without one.
void EndWithFullStop(std::string& text) {
    TrimRightInPlace(text);
    // An empty text stays empty, so WriteGenBank can still leave out its DEFINITION line.
    if (!text.empty() && text.back() != '.') {
        text += '.';
    }
}

// The modification stamp as the LOCUS line's date, such as 05-JAN-2000; empty when it cannot be
// converted.
std::string LocusDate(DBTime stamp) {
    std::tm fields{};
    if (!FromDBTime(stamp).GetLocalTm(fields)) {
        return {};
    }
    static constexpr const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                             "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    char text[32];
    // The year is counted from 1900, so 100 is printed as 2000. The month starts at 0 for JAN, and
    // the clamp keeps it inside the table.
    std::snprintf(text, sizeof text, "%02d-%s-%04d", fields.tm_mday,
                  months[std::clamp(fields.tm_mon, 0, 11)], fields.tm_year + 1900);
    return text;
}

}  // namespace

SeqReadResult CKyMol::ReadGenBank(CKyStream& stream, int& lineCount,
                                  const DisplayDataReader& displayData) {
    const bool protein = StartFlatFileEntry(*this, "GenBank", "GenPept");

    Block block = Block::none;
    bool suiteData = false;
    bool locusSeen = false;
    std::string keywordText;
    std::string lineageText;
    std::string line;
    bool pending = false;  // the line that ended the feature table is still to be handled
    while (NextEntryLine(stream, line, pending, lineCount)) {
        // A line of twelve characters or fewer has no text at column 13, so it is dealt with here.
        // ORIGIN is let through because the bare keyword starts the sequence. Inside a comment a
        // short line is kept as an empty one; elsewhere it is dropped and the block stays as it
        // was.
        if (line.size() <= 12 && !line.starts_with("ORIGIN")) {
            if (line.starts_with("//")) {
                break;
            }
            if (line.starts_with("COMMENT")) {
                block = Block::comment;
                m_comments.emplace_back();
            } else if (block == Block::comment) {
                m_comments.emplace_back();
            }
            continue;
        }
        if (line.starts_with("FEATURES")) {
            // The helper gets the lineage read so far, so the ORGANISM lines must come before the
            // table to count. It leaves the line that ended the table in place for the next turn.
            if (!ReadGenBankFeatures(stream, line, ClassifyLineage(lineageText), lineCount)) {
                break;
            }
            pending = true;
            continue;
        }
        if (!locusSeen) {
            // Anything in front of the first LOCUS is cut off, so that it becomes the line's first
            // word.
            const std::size_t at = line.find("LOCUS");
            if (at != std::string::npos && at > 0) {
                line.erase(0, at);
            }
        }
        const std::size_t blanks = LeadingBlanks(line);
        // This has to come before the branches below, since many of them accept a line on its
        // block alone. "  ORGANISM" has two blanks and leaves the SOURCE block; a line with twelve
        // blanks continues it.
        if (blanks < 5) {
            block = Block::none;
        }
        CLineTokenizer words(line);
        const auto first = words.Next(wordDelimiters);
        if (!first) {
            // A long line of nothing but blanks is still an empty line of the comment.
            if (block == Block::comment) {
                m_comments.emplace_back();
            }
            continue;
        }
        const std::string_view word = *first;
        const std::string_view text = From(line, genBankTextColumn);
        // A short "//" line has already ended the loop above; this catches one with more text
        // after it.
        if (word == "//") {
            break;
        }
        if (word == "LOCUS") {
            locusSeen = true;
            const SeqReadResult read = ReadHeaderWords(*this, words, wordDelimiters, protein,
                                                       [this](std::string_view value) {
                                                           // Of the words handed to this callback, only one
                                                           // shaped like a date is kept.
                                                           if (IsFlatFileDate(value)) {
                                                               m_date = std::string(value);
                                                           }
                                                       });
            if (read != seqReadMolecule) {
                return read;
            }
        } else if (word == "DEFINITION" || block == Block::definition) {
            block = Block::definition;
            AppendText(m_description, text);
        } else if (word == "ACCESSION") {
            while (const auto number = words.Next(wordDelimiters)) {
                m_accessions.emplace_back(*number);
            }
        } else if ((word == "NID" && !protein) || (word == "PID" && protein)) {
            // One field serves both kinds of molecule, and WriteGenBank picks NID or PID by type.
            m_nid = std::string(TrimRight(text));
        } else if ((word == "DBSOURCE" && protein) || block == Block::dbsource) {
            block = Block::dbsource;
            // Each line is stored separately, so WriteGenBank can put out the same line breaks.
            m_origdbsrclines.emplace_back(text);
        } else if (word == "KEYWORDS" || block == Block::keywords) {
            block = Block::keywords;
            AppendText(keywordText, text);
        } else if (word == "SOURCE" || block == Block::source) {
            block = Block::source;
            AppendText(m_source, text);
        } else if (word == "ORGANISM" && blanks == 2) {
            block = Block::organism;
            m_organisms.emplace_back(TrimRight(text));
        } else if (block == Block::organism) {
            // Lines below ORGANISM hold the lineage, not more of the name.
            AppendText(lineageText, text);
        } else if (word == "REFERENCE" || (IsReferenceSubKey(word) && blanks == 2) ||
                   block == Block::reference) {
            block = Block::reference;
            m_reference_lines.push_back(line);
        } else if (word == "COMMENT" || block == Block::comment) {
            block = Block::comment;
            // The first word is already used up. On a COMMENT line that is the keyword, and the
            // candidate is the text after it up to "|". On a continuation line the first word is
            // part of the comment, which is why the display data tests look at both.
            const auto candidateToken = words.Next("|\f\r\n");
            const std::string_view candidate =
                candidateToken ? TrimLeft(*candidateToken) : std::string_view{};
            if (!candidate.empty() && ParseSuiteKey(candidate, words)) {
                suiteData = true;
            } else if (candidate == suiteDisplayDataKey || word == suiteDisplayDataKey) {
                suiteData = true;
            } else if (candidate == suiteDisplayDataMarker || word == suiteDisplayDataMarker) {
                suiteData = true;
                // The callback takes its lines directly from the stream; a failure there abandons
                // the whole entry.
                if (displayData && !displayData(stream, "COMMENT     ")) {
                    return seqReadDisplayDataFailed;
                }
            } else if (!suiteData) {
                // On a continuation line the first word is missing from the candidate, so the two
                // are joined before the search.
                const std::string joined = std::string(candidate) + std::string(word);
                if (joined.find(suiteBanner) == std::string::npos &&
                    joined.find(suiteWebAddress) == std::string::npos) {
                    m_comments.emplace_back(text);
                }
            }
        } else if (word == "ORIGIN") {
            // Read straight from the stream, so the lines are counted here. The end mark, a new
            // LOCUS or the end of the stream stops it, and the entry is then complete.
            while (stream.ReadLine(line)) {
                ++lineCount;
                if (line.find("//") != std::string::npos ||
                    line.find("LOCUS") != std::string::npos) {
                    break;
                }
                AppendSequenceWords(line, m_sequence);
            }
            break;
        }
    }

    return FinishFlatFileEntry(*this, locusSeen, keywordText, lineageText);
}

void CKyMol::WriteGenBank(CKyStream& stream, int /*authorMode*/, int /*ownerMode*/) {
    const bool protein = m_type == proteinMolecule;

    std::string name = Replace(OneLine(m_name), ' ', '\\');
    // The minimum matters: resizing a shorter name to 10 would pad it with null characters.
    name.resize(std::min<std::size_t>(name.size(), 10));
    std::string line = "LOCUS       " + name;
    const std::string length = std::to_string(m_length);
    if (line.size() + length.size() < 29) {
        line.append(29 - line.size() - length.size(), ' ');
    }
    line += length;
    if (protein) {
        line += " aa ";
    } else {
        line += " bp    ";
        line += m_rna == 1 ? "RNA " : "DNA ";
        if (m_linear == 0) {
            PadTo(line, 42);
            line += "circular";
        }
        PadTo(line, 52);
        line += OneLine(m_division);
    }
    PadTo(line, 62);
    const std::string date = LocusDate(m_modified);
    // The modification date replaces the molecule's own date, except when it cannot be converted
    // or falls in 1980; then the stored date is written.
    if (!date.empty() && !date.ends_with("1980")) {
        m_date = date;
    }
    stream.WriteLine(line + OneLine(m_date));

    EndWithFullStop(m_description);
    if (!m_description.empty()) {
        stream.WriteLine("DEFINITION  " + OneLine(m_description));
    }
    if (!m_accessions.empty()) {
        // Eleven characters, as each number adds a blank in front; the first number then starts at
        // column 13.
        std::string accession = "ACCESSION  ";
        for (const std::string& number : m_accessions) {
            accession += " " + OneLine(number);
        }
        stream.WriteLine(accession);
    }
    if (!m_nid.empty()) {
        stream.WriteLine((protein ? "PID         " : "NID         ") + OneLine(m_nid));
    }
    if (protein) {
        // A protein always has its DBSOURCE keyword, with nothing after it when no lines were
        // kept (a line that short reads back as no line).
        if (m_origdbsrclines.empty()) {
            stream.WriteLine("DBSOURCE    ");
        } else {
            WritePrefixedLines(stream, "DBSOURCE    ", std::string(12, ' '), m_origdbsrclines);
        }
    }
    if (!m_keywords.empty()) {
        stream.WriteLine("KEYWORDS    " + OneLine(JoinWith(m_keywords, "; ")) + ".");
    }
    EndWithFullStop(m_source);
    // SOURCE and ORGANISM are written even when empty, unlike the optional lines around them.
    stream.WriteLine("SOURCE      " + OneLine(m_source));
    stream.WriteLine("  ORGANISM  " + OneLine(OrganismText(*this)));
    if (!m_lineage.empty()) {
        // The twelve blanks make ReadGenBank take this as a continuation of ORGANISM, and so as
        // lineage.
        stream.WriteLine(std::string(12, ' ') + OneLine(JoinWith(m_lineage, "; ")) + ".");
    }
    WriteSuiteCommentBlock(stream, *this, SuiteBlockFormat::genBank);

    if (!m_features.empty()) {
        stream.WriteLine("FEATURES             Location/Qualifiers");
        for (const auto& feature : m_features) {
            WriteFeatureLines(stream, "  ", *feature, *this);
        }
    }
    if (!protein) {
        const BaseCounts counts = CountBases(m_sequence);
        char text[128];
        std::snprintf(text, sizeof text, "BASE COUNT%9lld a %9lld c %9lld g %9lld t ",
                      static_cast<long long>(counts.a), static_cast<long long>(counts.c),
                      static_cast<long long>(counts.g), static_cast<long long>(counts.t));
        // Copied before the buffer is used again for the count of other symbols. ReadGenBank has
        // no branch for this line and passes over it.
        std::string baseCount = text;
        if (counts.others > 0) {
            std::snprintf(text, sizeof text, "%9lld others", static_cast<long long>(counts.others));
            baseCount += text;
        }
        stream.WriteLine(baseCount);
    }
    stream.WriteLine("ORIGIN");
    char number[32];
    for (std::size_t start = 0; start < m_sequence.size(); start += 60) {
        // The number is the position of the line's first symbol, counted from 1: 1, 61, 121.
        std::snprintf(number, sizeof number, "%9zu ", start + 1);
        stream.WriteLine(number + OneLine(SequenceGroups(m_sequence, start)));
    }
    stream.WriteLine("//");
}
