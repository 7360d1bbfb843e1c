// The FASTA, plain, numbered and raw sequence texts of a molecule.

#include <algorithm>

#include "moldata/model/KyMol.h"
#include "moldata/model/SeqReadResult.h"
#include "moldata/stream/KyFile.h"
#include "moldata/stream/KyStream.h"
#include "moldata/stream/SeqTextTokens.h"

namespace {

using seq_text::IsBlank;
using seq_text::IsNonZeroNumber;
using seq_text::Lowered;
using seq_text::Tokens;
using seq_text::ToLowerAscii;
using seq_text::ToUpperAscii;

constexpr std::string_view kNucleotideAlphabet = "nagcturywsmkbdhv";
constexpr std::string_view kProteinAlphabet = "xflsy*cwphqrimtnkvadegbz";

// What every sequence-text reader does first: an empty molecule of the caller's kind, linear DNA
// or protein, with nothing kept from a newer program.
void StartRead(CKyMol& mol) {
    mol.Clear();
    mol.m_xdata.Reset();
    mol.m_linear = 1;
    mol.m_rna = 0;
    mol.m_seq_kind =
        mol.m_type == CKyBioObj::proteinMolecule ? CKyBioObj::aminoAcids : CKyBioObj::nucleotides;
}

// The completion of a read molecule: its length, a name, an author and an owner.
void CompleteRead(CKyMol& mol) {
    mol.m_length = static_cast<std::int32_t>(mol.m_sequence.size());
    if (mol.m_name.empty()) {
        mol.m_name = "NONAME";
    }
    if (mol.m_author.m_name.empty()) {
        mol.m_author.m_name = "UNKNOWN";
    }
    if (mol.m_owner.m_name.empty()) {
        mol.m_owner.CopyFrom(mol.m_author);
    }
}

// The name on a FASTA header line: the first word after the first ">", with "\" read as a
// blank and "|" as "_", leading blanks removed.
std::string HeaderName(std::string_view line) {
    const std::size_t mark = line.find('>');
    const std::vector<std::string_view> words = Tokens(line.substr(mark + 1), " \t;\f\r\n");
    if (words.empty()) {
        return {};
    }
    std::string name(words.front());
    std::replace(name.begin(), name.end(), '\\', ' ');
    std::replace(name.begin(), name.end(), '|', '_');
    name.erase(0, std::min(name.find_first_not_of(' '), name.size()));
    return name;
}

// The symbols of the molecule in the case its writers use: nucleotides lower, protein upper.
std::string WrittenSequence(const CKyMol& mol) {
    std::string text = mol.m_sequence;
    const bool protein = mol.m_type == CKyBioObj::proteinMolecule;
    std::transform(text.begin(), text.end(), text.begin(), protein ? ToUpperAscii : ToLowerAscii);
    return text;
}

}  // namespace

SeqReadResult CKyMol::ReadFASTA(CKyStream& stream, std::int32_t& lineCount) {
    StartRead(*this);
    bool header = false;
    bool sequence = false;
    std::string line;
    for (;;) {
        const std::int64_t lineStart = stream.GetPosition();
        if (!stream.ReadLine(line)) {
            break;
        }
        const bool holdsHeaderMark = line.find('>') != std::string::npos;
        if (holdsHeaderMark && sequence) {
            // The next entry's header: left for the next read.
            stream.Seek(lineStart, CKyFile::begin);
            break;
        }
        ++lineCount;
        const std::vector<std::string_view> words = Tokens(line, " \t\f\r\n");
        if (words.empty()) {
            // A blank line, inside an entry or between entries, ends nothing.
            continue;
        }
        if (holdsHeaderMark) {
            header = true;
            if (std::string name = HeaderName(line); !name.empty()) {
                m_name = std::move(name);
            }
            continue;
        }
        if (!header) {
            // Text before the first header belongs to no entry.
            continue;
        }
        sequence = true;
        for (const std::string_view word : words) {
            if (!IsNonZeroNumber(word)) {
                m_sequence += Lowered(word);
            }
        }
    }
    if (!header) {
        return seqReadNoMore;
    }
    if (m_sequence.empty()) {
        m_length = 0;
        return seqReadNoSequence;
    }
    CompleteRead(*this);
    return seqReadMolecule;
}

SeqReadResult CKyMol::ReadPlainSequence(CKyStream& stream, std::int32_t& lineCount) {
    StartRead(*this);
    const std::string_view alphabet =
        m_type == proteinMolecule ? kProteinAlphabet : kNucleotideAlphabet;
    bool started = false;
    std::string line;
    while (stream.ReadLine(line)) {
        ++lineCount;
        if (IsBlank(line)) {
            if (started) {
                break;
            }
            continue;
        }
        started = true;
        for (const char c : line) {
            const char lower = ToLowerAscii(c);
            if (lower == '-' || lower == ' ' || lower == '\t' || (lower >= '0' && lower <= '9')) {
                continue;
            }
            if (lower == '\0' || alphabet.find(lower) == std::string_view::npos) {
                return seqReadIllegalCharacter;
            }
            m_sequence += lower;
        }
    }
    if (m_sequence.empty()) {
        m_length = 0;
        return seqReadNoSequence;
    }
    CompleteRead(*this);
    return seqReadMolecule;
}

void CKyMol::WriteFASTA(CKyStream& stream, int, int) const {
    std::string name = m_name;
    std::replace(name.begin(), name.end(), ' ', '\\');
    // A name never adds lines of its own.
    std::replace(name.begin(), name.end(), '\r', '\\');
    std::replace(name.begin(), name.end(), '\n', '\\');
    stream.WriteLine(">" + name);
    const std::string text = WrittenSequence(*this);
    for (std::size_t at = 0; at < text.size(); at += 70) {
        stream.WriteLine(text.substr(at, 70));
    }
    stream.WriteLine("");
}

void CKyMol::WriteNumberedSequence(CKyStream& stream, int, int) const {
    const std::string text = WrittenSequence(*this);
    for (std::size_t at = 0; at < text.size(); at += 60) {
        const std::string number = std::to_string(at + 1);
        std::string line(number.size() < 9 ? 9 - number.size() : 0, ' ');
        line += number + ' ';
        const std::string_view symbols = std::string_view(text).substr(at, 60);
        for (std::size_t group = 0; group < symbols.size(); group += 10) {
            line += symbols.substr(group, 10);
            line += ' ';
        }
        stream.WriteLine(line);
    }
}

void CKyMol::WriteRawSequence(CKyStream& stream, int, int) const {
    stream.WriteLine(WrittenSequence(*this));
}
