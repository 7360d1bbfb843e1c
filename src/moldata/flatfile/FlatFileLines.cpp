#include "moldata/flatfile/FlatFileLines.h"

#include <algorithm>
#include <cctype>

#include "moldata/flatfile/FlatFileWords.h"
#include "moldata/model/KyMol.h"
#include "moldata/stream/LineText.h"
#include "moldata/stream/LineTokenizer.h"

namespace {

bool IsWordSeparator(char c) {
    return c == ' ' || c == '\f' || c == '\r' || c == '\n';
}

}  // namespace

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
                first = false;
                continue;
            }
            return;
        }
        first = false;
        for (const char c : word) {
            sequence += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
}

std::string SequenceGroups(std::string_view sequence, std::size_t start) {
    std::string line;
    const std::size_t end = std::min(sequence.size(), start + 60);
    for (std::size_t group = start; group < end; group += 10) {
        line.append(sequence.substr(group, std::min<std::size_t>(10, end - group)));
        line += ' ';
    }
    return line;
}

SeqReadResult ReadHeaderWords(CKyMol& molecule, CLineTokenizer& words, std::string_view delimiters,
                              bool protein, const std::function<void(std::string_view)>& other) {
    const auto name = words.Next(delimiters);
    if (!name) {
        return seqReadNoName;
    }
    molecule.m_name = line_text::Replace(*name, '\\', ' ');
    while (const auto more = words.Next(delimiters)) {
        if (!protein && IsMoleculeKindWord(2, *more)) {
            return seqReadProteinForNucleic;
        }
        if (protein && IsMoleculeKindWord(1, *more)) {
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
