/*
 * Fills a CKyMol from the header, sequence and organism lines of a flat-file entry, and builds the
 * sequence groups, base counts and organism text for writing one. A reading starts with
 * StartFlatFileEntry, pulls its lines through NextEntryLine and ends with FinishFlatFileEntry,
 * which measures the collected sequence and picks the result. The molecule itself carries the
 * state between these calls, while the caller keeps the line, the pending flag and the line count.
 * SplitOrganismText serves OrganismText as a check: the stored text is split again to see whether
 * it still matches the molecule's lists.
 */
#include "moldata/flatfile/FlatFileLines.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "moldata/flatfile/FlatFileWords.h"
#include "moldata/model/KyMol.h"
#include "moldata/stream/KyStream.h"
#include "moldata/stream/LineText.h"
#include "moldata/stream/LineTokenizer.h"

using line_text::Trim;

namespace {

// A tab is not among the separators, so a word may hold one.
bool IsWordSeparator(char c) {
    return c == ' ' || c == '\f' || c == '\r' || c == '\n';
}

// Splits one organism part ("name (common name)") into the organism and common-name lists,
// keeping both at the same positions.
void AddOrganismPart(std::string_view part, std::vector<std::string>& organisms,
                     std::vector<std::string>& commonNames) {
    std::size_t open = part.find('(');
    // Without "(", or with one as the last character, the part is kept whole as an organism, and
    // an empty common name holds its position in the other list.
    if (open == std::string_view::npos || open + 1 == part.size()) {
        organisms.emplace_back(part);
        commonNames.emplace_back();
        return;
    }
    organisms.emplace_back(Trim(part.substr(0, open)));
    std::string previous;
    for (int step = 0;; ++step) {
        const std::size_t close = part.find(')', open + 1);
        const std::string common = close == std::string_view::npos
                                       ? previous
                                       : std::string(Trim(part.substr(open + 1, close - open - 1)));
        // A further pair of parentheses belongs to no new organism, so an empty one is added to
        // keep the lists level: "rice (Oryza) (paddy)" gives "rice" and "" beside "Oryza" and
        // "paddy".
        if (step > 0) {
            organisms.emplace_back();
        }
        commonNames.push_back(common);
        previous = common;
        if (close == std::string_view::npos || close + 1 == part.size()) {
            return;
        }
        open = part.find('(', close + 1);
        if (open == std::string_view::npos) {
            return;
        }
    }
}

// The length a header states with its unit: the number before "bp" or "aa" (any case), as in
// "698 bp" or "365 AA."; nothing when the words are no such pair.
std::optional<std::int32_t> StatedLength(std::string_view number, std::string_view unit) {
    const std::string lower = line_text::ToLower(unit);
    if ((lower != "bp" && lower != "aa") || number.empty()) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    // from_chars reports an overflowing number as an error and stops at the first character that
    // is no digit. The end test therefore refuses "12a", and the sign test refuses "-5".
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Takes lines numbered at either end: "61 ACGT ttga 120" appends "acgtttga", since 61 is skipped
// as the first word and 120 ends the line. Symbols are added to what `sequence` already holds, so
// a caller can pass it line after line.
void AppendSequenceWords(std::string_view line, std::string& sequence) {
    std::size_t pos = 0;
    bool first = true;
    while (pos < line.size()) {
        while (pos < line.size() && IsWordSeparator(line[pos])) {
            ++pos;
        }
        const std::size_t start = pos;
        while (pos < line.size() && !IsWordSeparator(line[pos])) {
            ++pos;
        }
        if (start == pos) {
            break;
        }
        const std::string_view word = line.substr(start, pos - start);
        if (line_text::ToInt(word) != 0) {
            if (first) {
                // Only the opening word may be a skipped number. Once a word has been handled, the
                // next number ends the line.
                first = false;
                continue;
            }
            return;
        }
        first = false;
        for (const char c : word) {
            // The cast comes first because std::tolower is undefined for a negative char.
            sequence += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
}

// With 25 symbols and start 0 the groups hold 10, 10 and 5 symbols, so the line has 28 characters
// with its blanks. A start at or past the end gives an empty line.
std::string SequenceGroups(std::string_view sequence, std::size_t start) {
    std::string line;
    const std::size_t end = std::min(sequence.size(), start + 60);
    for (std::size_t group = start; group < end; group += 10) {
        line.append(sequence.substr(group, std::min<std::size_t>(10, end - group)));
        line += ' ';
    }
    return line;
}

bool StartFlatFileEntry(CKyMol& molecule, std::string_view nucleotideDb,
                        std::string_view proteinDb) {
    molecule.Clear();
    molecule.m_xdata.Reset();
    // The type is read after Clear, so what m_type holds at that point decides the database, the
    // symbol kind and the division. A nucleotide entry gets its division later, from
    // ReadHeaderWords.
    const bool protein = molecule.m_type == CKyMol::proteinMolecule;
    molecule.m_linear = 1;
    molecule.m_rna = 0;
    molecule.m_seq_kind = CKyMol::nucleotides;
    if (protein) {
        molecule.m_seq_kind = CKyMol::aminoAcids;
        molecule.m_division = "PRT";
    }
    molecule.m_origdb = protein ? proteinDb : nucleotideDb;
    return protein;
}

bool NextEntryLine(CKyStream& stream, std::string& line, bool& pending, int& lineCount) {
    // The pending line is already in `line` and was counted when it was read, so it is handed out
    // once more without touching the stream or the count.
    if (pending) {
        pending = false;
        return true;
    }
    if (!stream.ReadLine(line)) {
        return false;
    }
    ++lineCount;
    return true;
}

SeqReadResult FinishFlatFileEntry(CKyMol& molecule, bool headerSeen, std::string_view keywordText,
                                  std::string_view lineageText) {
    // The length is set before the tests, so a refused entry has it too. A missing header outranks
    // a missing name, and that outranks a missing sequence.
    molecule.m_length = static_cast<std::int32_t>(molecule.m_sequence.size());
    if (!headerSeen) {
        return seqReadNoMore;
    }
    if (molecule.m_name.empty()) {
        return seqReadNoName;
    }
    if (molecule.m_length == 0) {
        return seqReadNoSequence;
    }
    molecule.CompleteFlatFileEntry(keywordText, lineageText);
    return seqReadMolecule;
}

// The five counts add up to the length of the text, since a symbol such as "u" or "n" goes to
// `others`.
BaseCounts CountBases(std::string_view sequence) {
    BaseCounts counts;
    for (const char c : sequence) {
        switch (c) {
            case 'a':
            case 'A':
                ++counts.a;
                break;
            case 'c':
            case 'C':
                ++counts.c;
                break;
            case 'g':
            case 'G':
                ++counts.g;
                break;
            case 't':
            case 'T':
                ++counts.t;
                break;
            default:
                ++counts.others;
                break;
        }
    }
    return counts;
}

// A refusal returns at once: the name and the fields set so far stay in the molecule, and the
// refusing word does not reach `other`.
SeqReadResult ReadHeaderWords(CKyMol& molecule, CLineTokenizer& words, std::string_view delimiters,
                              bool protein, const std::function<void(std::string_view)>& other) {
    const auto name = words.Next(delimiters);
    if (!name) {
        return seqReadNoName;
    }
    molecule.m_name = line_text::Replace(*name, '\\', ' ');
    std::string_view previous;
    while (const auto more = words.Next(delimiters)) {
        // The unit that ends the line carries the line's full stop: "365 AA.", "1859 BP.".
        std::string_view kind = *more;
        // A lone "." is left as it is, so that `kind` never becomes empty.
        if (kind.size() > 1 && kind.ends_with('.')) {
            kind.remove_suffix(1);
        }
        // The number stands before its unit, so the test needs the word of the round before: for
        // "698 bp" the length is taken when "bp" arrives and `previous` holds "698".
        if (const std::optional<std::int32_t> length = StatedLength(previous, kind)) {
            molecule.m_stated_length = *length;
        }
        previous = *more;
        if (!protein && IsMoleculeKindWord(2, kind)) {
            return seqReadProteinForNucleic;
        }
        if (protein && IsMoleculeKindWord(1, kind)) {
            return seqReadNucleicForProtein;
        }
        if (!protein) {
            if (line_text::ToLower(*more) == "circular") {
                molecule.m_linear = 0;
            }
            if (more->find("RNA") != std::string_view::npos) {
                molecule.m_rna = 1;
            }
            if (IsDivisionCode(*more)) {
                molecule.m_division = std::string(*more);
            }
        }
        other(*more);
    }
    return seqReadMolecule;
}

void SplitOrganismText(std::string_view text, std::vector<std::string>& organisms,
                       std::vector<std::string>& commonNames) {
    CLineTokenizer pieces(text);
    while (const auto piece = pieces.Next(".,;\f\r\n")) {
        std::string_view rest = *piece;
        for (;;) {
            // The search is case-sensitive, so "Candida" stays whole, while "Oryza sativa (rice)
            // AND Zea mays (maize)" gives two organisms with their common names.
            const std::size_t and_ = rest.find("AND");
            const std::string_view part = Trim(rest.substr(0, and_));
            if (!part.empty()) {
                AddOrganismPart(part, organisms, commonNames);
            }
            if (and_ == std::string_view::npos) {
                break;
            }
            rest = rest.substr(and_ + 3);
        }
    }
}

std::string OrganismText(const CKyMol& mol) {
    std::vector<std::string> organisms;
    std::vector<std::string> commonNames;
    SplitOrganismText(mol.m_organism_text, organisms, commonNames);
    // Both lists must equal a fresh split of the stored text. Once either was changed, the old
    // text no longer describes the molecule and a new one is built from the lists.
    if (!mol.m_organism_text.empty() && organisms == mol.m_organisms &&
        commonNames == mol.m_common_names) {
        return mol.m_organism_text;
    }
    std::string text;
    for (std::size_t i = 0; i < mol.m_organisms.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += mol.m_organisms[i];
        // The common names may be fewer than the organisms, so the index is tested before use.
        if (i < mol.m_common_names.size() && !mol.m_common_names[i].empty()) {
            text += " (" + mol.m_common_names[i] + ")";
        }
    }
    return text;
}
