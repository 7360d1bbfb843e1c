// EMBL (nucleotide) and SWISS-PROT (protein) entries: reading one into a molecule and writing one
// from it.

#include <algorithm>
#include <cstdio>

#include "moldata/features/FeatureLines.h"
#include "moldata/flatfile/FlatFileLines.h"
#include "moldata/flatfile/FlatFileWords.h"
#include "moldata/flatfile/SuiteComments.h"
#include "moldata/model/KyMol.h"
#include "moldata/stream/KyStream.h"
#include "moldata/stream/LineText.h"
#include "moldata/stream/LineTokenizer.h"

using namespace line_text;

namespace {

// Reads and writes entries whose lines begin with a two-letter code. ReadEMBL takes the code off
// each line and uses it to choose where the text goes: straight into the molecule, or into local
// keyword, organism and lineage strings that are split up only once the loop is over. Feature
// tables and display data are read by helpers that take further lines from the same stream.
// WriteEMBL goes the other way, building each line from the molecule's fields, with m_type
// choosing between the protein and nucleotide layouts.
constexpr std::size_t emblTextColumn = 5;  // 0-based: column 6

bool IsReferenceCode(std::string_view code) {
    for (const std::string_view reference : {"RN", "RP", "RC", "RX", "RA", "RT", "RL"}) {
        if (code == reference) {
            return true;
        }
    }
    return false;
}

// The OS line's text: the organism text, which a protein's line ends with a full stop.
std::string OrganismLineText(const CKyMol& mol, bool protein) {
    std::string text = OrganismText(mol);
    // The stop is added only where none stands, so a text that already ends in one does not get a
    // second.
    if (protein && !text.ends_with('.')) {
        text += '.';
    }
    return text;
}

}  // namespace

SeqReadResult CKyMol::ReadEMBL(CKyStream& stream, int& lineCount,
                               const DisplayDataReader& displayData) {
    const bool protein = StartFlatFileEntry(*this, "EMBL", "SWISS-PROT");

    bool idSeen = false;
    bool suiteData = false;
    std::string keywordText;
    std::string organismText;
    std::string lineageText;
    std::string line;
    bool pending = false;
    while (NextEntryLine(stream, line, pending, lineCount)) {
        // The code is cut out and blanked by position further down, which needs at least two
        // characters.
        if (line.size() < 2) {
            continue;
        }
        if (!idSeen) {
            // Until an ID line has been handled, text in front of "ID   " is cut away, so "xxID
            // ABC" is read as "ID   ABC".
            const std::size_t at = line.find("ID   ");
            if (at != std::string::npos && at > 0) {
                line.erase(0, at);
            }
        }
        if (line.starts_with("FT")) {
            // Features are read with the lineage gathered so far, so OC lines have an effect here
            // only when they come before the table. On false the loop ends, but the entry still
            // goes through the completion below.
            if (!ReadEMBLFeatures(stream, line, ClassifyLineage(lineageText), lineCount)) {
                break;
            }
            // The line now holds what ended the feature table. With pending set, the next turn
            // handles it instead of reading past it.
            pending = true;
            continue;
        }
        const std::string code = line.substr(0, 2);
        // Reference lines are stored with their code, so a copy is taken before the code is
        // blanked.
        const std::string original = line;
        // Blanking the code rather than erasing it keeps the columns in place, which the CC branch
        // relies on. The text below is a view into this line and is good only until the line is
        // changed or read into again.
        line[0] = ' ';
        line[1] = ' ';
        const std::string_view text = TrimLeft(line);
        if (code == "//") {
            break;
        }
        if (code == "ID") {
            idSeen = true;
            CLineTokenizer words(text);
            const SeqReadResult read =
                ReadHeaderWords(*this, words, " ;\f\r\n", protein, [this](std::string_view word) {
                    if (IsEmblDataClass(word)) {
                        m_data_class = std::string(word);
                    }
                });
            // A header that yields no molecule ends the read at once, without the completion step.
            if (read != seqReadMolecule) {
                return read;
            }
        } else if (code == "AC") {
            CLineTokenizer words(text);
            while (const auto number = words.Next(" ;\f\r\n")) {
                m_accessions.emplace_back(*number);
            }
        } else if (code == "NI") {
            if (!protein) {
                m_nid = std::string(TrimRight(text));
            }
        } else if (code == "DE") {
            AppendText(m_description, text);
        } else if (code == "DT") {
            CLineTokenizer words(text);
            if (const auto date = words.Next(" (\f\r\n")) {
                // An entry can have several DT lines, and the latest date wins: 01-JAN-1990
                // followed by 05-MAR-1995 leaves the second. The first date is taken without a
                // comparison, as there is nothing to compare it with.
                if (m_date.empty() || IsLaterFlatFileDate(*date, m_date)) {
                    m_date = std::string(*date);
                }
            }
        } else if (code == "GN") {
            if (protein) {
                // The line is kept as it stands for WriteEMBL, and also split into names: "HBA1 OR
                // HBA2." gives HBA1 and HBA2.
                m_gene_lines.emplace_back(TrimRight(text));
                CLineTokenizer words(text);
                while (const auto gene = words.Next(" ().\f\r\n")) {
                    if (*gene != "OR" && *gene != "AND") {
                        m_gene_names.emplace_back(*gene);
                    }
                }
            }
        } else if (code == "KW") {
            // Keywords, organism and lineage may run over several lines, so they are joined here
            // and split after the loop.
            AppendText(keywordText, text);
        } else if (code == "OS") {
            AppendText(organismText, text);
        } else if (code == "OC") {
            AppendText(lineageText, text);
        } else if (code == "OG") {
            // The text ends at its first full stop, so the one WriteEMBL adds for a protein does
            // not become part of the name.
            const std::string_view organelle = text.substr(0, text.find_first_of(".\f\r\n"));
            m_organelles.emplace_back(Trim(organelle));
        } else if (IsReferenceCode(code)) {
            m_reference_lines.push_back(original);
        } else if (code == "DR") {
            m_db_refs.emplace_back(Trim(line));
        } else if (code == "CC") {
            CLineTokenizer words(line);
            const auto piece = words.Next("|\f\r\n");
            if (!piece) {
                continue;
            }
            const std::string_view candidate = TrimLeft(*piece);
            // Once one suite line has been met, suiteData stays set, and later CC lines that are
            // not keys are no longer stored as comments.
            if (ParseSuiteKey(candidate, words)) {
                suiteData = true;
            } else if (candidate == suiteDisplayDataKey) {
                suiteData = true;
            } else if (candidate == suiteDisplayDataMarker) {
                suiteData = true;
                // The callback reads its lines from the stream itself, given the prefix they
                // carry. With no callback set, those lines come back through this loop instead.
                if (displayData && !displayData(stream, "CC   ")) {
                    return seqReadDisplayDataFailed;
                }
            } else if (!suiteData && candidate.find(suiteBanner) == std::string_view::npos &&
                       candidate.find(suiteWebAddress) == std::string_view::npos) {
                // Taken by column rather than trimmed on the left, so a comment keeps its
                // indentation beyond column 6.
                m_comments.emplace_back(TrimRight(From(line, emblTextColumn)));
            }
        } else if (code == "SQ") {
            // These lines bypass NextEntryLine, so they are counted here. The sequence is the last
            // part read: whatever ends this loop also ends the entry.
            while (stream.ReadLine(line)) {
                ++lineCount;
                if (line.find("//") != std::string::npos || line.starts_with("ID")) {
                    break;
                }
                AppendSequenceWords(line, m_sequence);
            }
            break;
        }
    }

    const SeqReadResult result = FinishFlatFileEntry(*this, idSeen, keywordText, lineageText);
    if (result != seqReadMolecule) {
        return result;
    }
    SplitOrganismText(organismText, m_organisms, m_common_names);
    // The full stop that ends a SWISS-PROT OS line belongs to the line, not to the organism.
    m_organism_text = organismText;
    if (protein && m_organism_text.ends_with('.')) {
        m_organism_text.pop_back();
    }
    return seqReadMolecule;
}

void CKyMol::WriteEMBL(CKyStream& stream, int /*authorMode*/, int /*ownerMode*/) {
    const bool protein = m_type == proteinMolecule;
    // A blank would split the name in two when the ID line is read as words, so "my clone" is
    // written as "my\clone".
    const std::string name = Replace(OneLine(m_name), ' ', '\\');
    const std::string dataClass = m_data_class.empty() ? "STANDARD" : OneLine(m_data_class);
    std::string line = "ID   " + name + " ";
    if (protein) {
        // With a ten-character name the line is 16 long here, and padding to 20 puts the data
        // class at column 21.
        PadTo(line, 20);
        line += dataClass + ";";
        PadTo(line, 35);
        line += "PRT;   " + std::to_string(m_length) + " AA.";
    } else {
        PadTo(line, 15);
        line += ToLower(dataClass) + "; ";
        if (m_linear == 0) {
            line += "circular ";
        }
        line += m_rna == 1 ? "RNA;" : "DNA;";
        line += " ";
        line += m_division.empty() ? std::string("   ") : OneLine(m_division);
        line += "; " + std::to_string(m_length) + " BP.";
    }
    stream.WriteLine(line);
    if (!m_accessions.empty()) {
        // Each number brings its own leading blank, which completes the five-character prefix: "AC
        // X1; X2;".
        std::string accession = "AC  ";
        for (const std::string& number : m_accessions) {
            accession += " " + OneLine(number) + ";";
        }
        stream.WriteLine(accession);
    }
    if (!protein && !m_nid.empty()) {
        stream.WriteLine("NI   " + OneLine(m_nid));
    }
    if (!m_date.empty()) {
        stream.WriteLine("DT   " + OneLine(m_date));
    }
    // This changes the molecule's own description, not a copy, which is one reason the method
    // cannot be const.
    TrimRightInPlace(m_description);
    if (protein && !m_description.empty() && m_description.back() != '.') {
        m_description += '.';
    }
    if (!m_description.empty()) {
        stream.WriteLine("DE   " + OneLine(m_description));
    }
    if (!m_keywords.empty()) {
        stream.WriteLine("KW   " + OneLine(JoinWith(m_keywords, "; ")) + ".");
    }
    if (protein) {
        // Only the kept lines are written, so a name found only in m_gene_names does not show up
        // here.
        WritePrefixedLines(stream, "GN   ", "GN   ", m_gene_lines);
    }
    if (!m_organisms.empty()) {
        stream.WriteLine("OS   " + OneLine(OrganismLineText(*this, protein)));
    }
    if (!m_lineage.empty()) {
        stream.WriteLine("OC   " + OneLine(JoinWith(m_lineage, "; ")) + ".");
    }
    for (const std::string& organelle : m_organelles) {
        stream.WriteLine("OG   " + OneLine(organelle) + (protein ? "." : ""));
    }
    WriteSuiteCommentBlock(stream, *this, SuiteBlockFormat::embl);
    for (const std::string& reference : m_db_refs) {
        stream.WriteLine("DR   " + OneLine(reference));
    }

    if (!m_features.empty()) {
        if (!protein) {
            // ReadEMBL has no branch for FH, so these two heading lines are passed over when the
            // entry is read back.
            stream.WriteLine("FH   Key             Location/Qualifiers");
            stream.WriteLine("FH");
        }
        for (const auto& feature : m_features) {
            if (protein) {
                WriteProteinFeatureLine(stream, *feature);
            } else {
                WriteFeatureLines(stream, "FT", *feature, *this);
            }
        }
    }
    if (protein) {
        // The stated length is m_length, while the lines below are cut from m_sequence, so the two
        // must agree before the call.
        stream.WriteLine("SQ   SEQUENCE   " + std::to_string(m_length) + " AA;");
    } else {
        const BaseCounts counts = CountBases(m_sequence);
        std::string sq = "SQ   Sequence " + std::to_string(m_length) + " BP; " +
                         std::to_string(counts.a) + " A; " + std::to_string(counts.c) + " C; " +
                         std::to_string(counts.g) + " G; " + std::to_string(counts.t) + " T;";
        if (counts.others > 0) {
            sq += " " + std::to_string(counts.others) + " other;";
        }
        stream.WriteLine(sq);
    }
    for (std::size_t start = 0; start < m_sequence.size(); start += 60) {
        std::string piece = OneLine(SequenceGroups(m_sequence, start));
        piece = protein ? ToUpper(piece) : ToLower(piece);
        std::string sequenceLine = "     " + piece;
        // The number is the position of the line's last symbol: 130 symbols give 60, 120 and 130.
        const std::string position = std::to_string(std::min(m_sequence.size(), start + 60));
        // The position is set to end in column 80: a 70-character line with position 60 gets 80 -
        // 70 - 2 = 8 blanks. The test also keeps the unsigned subtraction from wrapping round on a
        // longer line.
        if (sequenceLine.size() + position.size() < 80) {
            sequenceLine.append(80 - sequenceLine.size() - position.size(), ' ');
        }
        stream.WriteLine(sequenceLine + position);
    }
    stream.WriteLine("//");
}
