/*
 * Works out reading frames and picks single codons out of back-translated text, and hands the
 * translation itself to the genetic code functions. Frames come from a position modulo 3 used as
 * an index into kReadingFrames, whose order the arithmetic depends on.
 */
#include "seqviewer/model/CodonTranslation.h"

#include <algorithm>
#include <iterator>

#include "moldata/genetics/GeneticCode.h"

namespace {

// The remainder of `value` by 3, never negative.
int Mod3(std::int64_t value) {
    // The C++ remainder keeps the sign of the value: -1 % 3 is -1, which the added 3 turns into 2.
    return static_cast<int>(((value % 3) + 3) % 3);
}

}  // namespace

int FrameOffsetFromPosition(int sequenceLength, int position, bool reverse) {
    // Reverse frames fill indexes 0 to 2 backward: with length 10, position 10 gives -1, position
    // 9 gives -2 and position 8 gives -3.
    if (reverse) {
        return kReadingFrames[2 - Mod3(static_cast<std::int64_t>(sequenceLength) - position)];
    }
    return kReadingFrames[Mod3(position) + 3];
}

int FrameIndex(int frame) {
    const auto* found = std::find(std::begin(kReadingFrames), std::end(kReadingFrames), frame);
    return found == std::end(kReadingFrames)
               ? 0
               : static_cast<int>(std::distance(std::begin(kReadingFrames), found));
}

int iupac_to_bit_set(char letter, bool complement) {
    const int set = IupacBaseSet(letter);
    return complement ? ComplementBaseSet(set) : set;
}

int codon_to_aa_index(char b1, char b2, char b3, bool direct) {
    return TranslateCodonIndex(b1, b2, b3, direct);
}

std::string TranslateCodonText(char b1, char b2, char b3, bool direct, int mode) {
    return FormatCodon(b1, b2, b3, direct, mode);
}

void translate_codons(std::string& text, std::int64_t limit, std::int64_t out, std::string_view in,
                      int count, bool direct, int mode) {
    // The callee takes `out` before `limit`, the other way round from this function; both have the
    // same type, so a swap would compile.
    TranslateIntoText(text, out, limit, in, count, direct, mode);
}

char codon_to_aa1(std::string_view codon) {
    return TranslateCodon(codon);
}

int amino_iupac1_to_aa(char letter) {
    const char upper =
        (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
    const std::size_t at = genetic_code::kAminoAcids.find(upper);
    return at == std::string_view::npos || letter == '\0' ? 0 : static_cast<int>(at);
}

int aa_to_codons(char letter, std::string& out) {
    out = BackTranslateAminoAcid(letter);
    return static_cast<int>(out.size() / 3);
}

std::string_view back_translation_codon(int n, std::string_view codons) {
    // Only whole codons count: 7 letters hold two. The result is a view into `codons` and must not
    // outlive its text.
    if (n < 0 || static_cast<std::size_t>(n) >= codons.size() / 3) {
        return {};
    }
    return codons.substr(3 * static_cast<std::size_t>(n), 3);
}
