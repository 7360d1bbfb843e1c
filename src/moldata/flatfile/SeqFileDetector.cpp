#include "moldata/flatfile/SeqFileDetector.h"

#include <algorithm>
#include <array>
#include <string>

#include "moldata/flatfile/FlatFileWords.h"
#include "moldata/stream/KyFile.h"
#include "moldata/stream/KyStream.h"
#include "moldata/stream/SeqTextTokens.h"

namespace {

using seq_text::IsNonZeroNumber;
using seq_text::Lowered;
using seq_text::Tokens;

constexpr std::string_view kWordDelimiters = " \f\r\n";
constexpr std::string_view kIdLineDelimiters = " ;\f\r\n";
// How much of the file is looked at for NUL bytes before any line is read.
constexpr std::uint32_t kBinaryProbeBytes = 4096;

bool Holds(std::string_view line, std::string_view text) {
    return line.find(text) != std::string_view::npos;
}

bool IsBinaryLine(std::string_view line) {
    return Holds(line, std::string_view("\0", 1));
}

// Control characters other than tab, line ends and form feed; text files hold next to none.
bool IsControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f';
}

// True when the next bytes of the stream are no text: they hold a NUL byte, or control
// characters in more than one byte of a hundred (and more than a handful). The position is kept.
bool StartsWithBinary(CKyStream& stream) {
    const std::int64_t start = stream.GetPosition();
    std::array<char, kBinaryProbeBytes> probe{};
    const std::uint32_t got = stream.Read(probe.data(), kBinaryProbeBytes);
    stream.Seek(start, CKyFile::begin);
    const auto end = probe.begin() + got;
    if (std::find(probe.begin(), end, '\0') != end) {
        return true;
    }
    const auto controls =
        static_cast<std::uint32_t>(std::count_if(probe.begin(), end, IsControlByte));
    return controls > 4 && controls * 100 > got;
}

bool IsGcgHeader(std::string_view line) {
    return Holds(line, "Length") && Holds(line, "Check") && Holds(line, "Type");
}

struct Scan {
    SeqMoleculeKind kind = seqKindUnknown;
    bool binary = false;
};

Scan ScanKind(CKyStream& stream, std::initializer_list<std::string_view> stops) {
    Scan scan;
    std::string line;
    while (stream.ReadLine(line)) {
        if (IsBinaryLine(line)) {
            scan.binary = true;
            return scan;
        }
        if (std::any_of(stops.begin(), stops.end(),
                        [&line](std::string_view stop) { return Holds(line, stop); })) {
            return scan;
        }
        if (Holds(line, "Length") || Holds(line, "Check") || Holds(line, "Type")) {
            continue;
        }
        for (const std::string_view word : Tokens(line, kWordDelimiters)) {
            if (IsNonZeroNumber(word)) {
                continue;
            }
            const std::string lower = Lowered(word);
            if (IsNucleotideWord(lower)) {
                if (scan.kind != seqKindProtein) {
                    scan.kind = seqKindNucleotide;
                }
            } else if (IsProteinWord(lower)) {
                scan.kind = seqKindProtein;
            }
        }
    }
    return scan;
}

}  // namespace

bool IsNucleotideWord(std::string_view word) {
    if (Holds(word, "u") && Holds(word, "t")) {
        return false;
    }
    return word.find_first_not_of("nagctu") == std::string_view::npos;
}

bool IsProteinWord(std::string_view word) {
    return word.find_first_not_of("xflsy*cwphqrimtnkvadeg") == std::string_view::npos;
}

bool HoldsAminoAcidOnlyLetters(std::string_view symbols) {
    // The amino acids' letters that no nucleotide code ("nagcturywsmkbdhv") shares.
    constexpr std::string_view kAminoAcidOnly = "efilpqzEFILPQZ";
    return symbols.find_first_of(kAminoAcidOnly) != std::string_view::npos;
}

SeqMoleculeKind ScanMoleculeKind(CKyStream& stream, std::initializer_list<std::string_view> stops) {
    return ScanKind(stream, stops).kind;
}

SeqFileDetection DetectSeqFileFormat(CKyStream& stream) {
    SeqFileDetection found;
    if (StartsWithBinary(stream)) {
        return found;
    }
    std::string line;
    while (stream.ReadLine(line)) {
        if (IsBinaryLine(line)) {
            return found;
        }
        if (Holds(line, "@552656AS34@") || Holds(line, "@752656AS34@")) {
            return {seqKindProtein, seqFormatCoded, true};
        }
        if (Holds(line, "@551656AS34@") || Holds(line, "@751656AS34@")) {
            return {seqKindNucleotide, seqFormatCoded, true};
        }
        if (line.starts_with('>')) {
            found.format = seqFormatFasta;
            break;
        }
        const bool locus = Holds(line, "LOCUS");
        const bool id = Holds(line, "ID   ");
        if (locus || id) {
            found.format = id ? seqFormatEmbl : seqFormatGenBank;
            // The EMBL reader cuts an ID line at ";" as well ("PRT;" names a protein).
            const std::vector<std::string_view> words =
                Tokens(line, id ? kIdLineDelimiters : kWordDelimiters);
            for (std::size_t i = 2; i < words.size(); ++i) {
                if (IsMoleculeKindWord(seqKindProtein, words[i])) {
                    found.kind = seqKindProtein;
                    return found;
                }
                if (IsMoleculeKindWord(seqKindNucleotide, words[i])) {
                    found.kind = seqKindNucleotide;
                    return found;
                }
            }
            break;
        }
    }
    if (found.format == seqFormatFasta) {
        const Scan scan = ScanKind(stream, {"//", ">"});
        if (scan.binary) {
            return {};
        }
        found.kind = scan.kind;
    } else if (found.format != seqFormatNone) {
        bool sequenceBlock = false;
        while (stream.ReadLine(line)) {
            if (IsBinaryLine(line)) {
                return {};
            }
            if (Holds(line, "ORIGIN") || Holds(line, "SQ   ") || IsGcgHeader(line)) {
                sequenceBlock = true;
                break;
            }
        }
        if (!sequenceBlock) {
            // A header with no sequence after it is some other text (an enzyme list's ID lines,
            // for one): there is nothing a sequence reader could take.
            return {};
        }
        const Scan scan = ScanKind(stream, {"LOCUS", "ID   ", "//"});
        if (scan.binary) {
            return {};
        }
        found.kind = scan.kind;
    }
    return found;
}
