/*
 * Handles the row's letters as text and finds the trace range for a picture. Pasted letters are
 * upper-cased first and then tested against the set for the fragment's type; the nucleotide set is
 * the one typing uses, through IsTypedBaseLetter. The functions change neither the fragment nor
 * the peaks, and bounds are tested before indexing.
 */
#include "baserow/model/RowText.h"

#include <algorithm>
#include <string_view>

#include "baserow/model/RowKeys.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace baserow {

namespace {

// The molecule type of a protein.
constexpr std::int32_t kProteinType = 2;
// J, O and U are absent, so a protein paste that holds one is refused.
constexpr std::string_view kAminoAcidLetters = "ACDEFGHIKLMNPQRSTVWYBZX*";
constexpr char kGapLetter = '-';

char UpperLetter(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool FitsKind(char letter, bool protein) {
    if (letter == kGapLetter) {
        return true;
    }
    return protein ? kAminoAcidLetters.find(letter) != std::string_view::npos
                   : IsTypedBaseLetter(letter);
}

}  // namespace

std::string SelectedLetters(const CKySeqFrag& fragment, std::int32_t first, std::int32_t last) {
    const std::int32_t lo = std::min(first, last);
    const std::int32_t hi = std::max(first, last);
    if (lo < 0 || hi >= static_cast<std::int32_t>(fragment.m_sequence.size())) {
        return {};
    }
    return fragment.m_sequence.substr(static_cast<std::size_t>(lo),
                                      static_cast<std::size_t>(hi - lo + 1));
}

// All or nothing: one unfit character, even a space or a line break, refuses the whole text.
// Otherwise the result has one letter per input character, "ac-g" giving "AC-G", so a caller can
// count positions by its length.
platform::Result<std::string> CheckPastedLetters(const CKySeqFrag& fragment,
                                                 const std::string& text) {
    const bool protein = fragment.m_type == kProteinType;
    std::string letters;
    letters.reserve(text.size());
    for (const char c : text) {
        const char letter = UpperLetter(c);
        if (!FitsKind(letter, protein)) {
            return platform::Failure{std::string("The pasted text holds \"") + c +
                                     "\", which is not a " + (protein ? "protein" : "nucleotide") +
                                     " letter; nothing was pasted."};
        }
        letters.push_back(letter);
    }
    return letters;
}

bool IsEditedLetter(const CKySeqFrag& fragment, std::int32_t i) {
    const std::vector<std::int32_t>& map = fragment.GetBaseMap();
    if (i < 0 || static_cast<std::size_t>(i) >= map.size() ||
        static_cast<std::size_t>(i) >= fragment.m_sequence.size()) {
        return false;
    }
    // A negative entry marks a base with no read letter behind it. An entry past the end of the
    // read's letters counts as edited too, and testing it first keeps the comparison inside
    // m_original.
    const std::int32_t h = map[static_cast<std::size_t>(i)];
    return h < 0 || static_cast<std::size_t>(h) >= fragment.m_original.size() ||
           fragment.m_original[static_cast<std::size_t>(h)] !=
               fragment.m_sequence[static_cast<std::size_t>(i)];
}

TraceRange PictureRange(const std::vector<std::int32_t>& peaks, std::int32_t first,
                        std::int32_t last, std::int32_t pointCount) {
    const std::int32_t lo = std::min(first, last);
    const std::int32_t hi = std::max(first, last);
    if (lo < 0 || static_cast<std::size_t>(hi) >= peaks.size()) {
        return {};
    }
    // With 41 points, peaks 10 and 40 give 9..40: the left end has room to widen, the right end is
    // already the last point.
    TraceRange range{peaks[static_cast<std::size_t>(lo)], peaks[static_cast<std::size_t>(hi)]};
    if (range.from > 0) {
        --range.from;
    }
    if (range.to < pointCount - 1) {
        ++range.to;
    }
    return range;
}

}  // namespace baserow
