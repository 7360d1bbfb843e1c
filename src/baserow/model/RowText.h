#pragma once

// The base row's text going out and coming in: the selected letters for the clipboard, the check
// of pasted letters against the fragment's kind, and the trace range a picture of a selection
// is limited to.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Result.h"

class CKySeqFrag;

namespace baserow {

// The letters of bases lo..hi (either order) of the working sequence; empty when the range
// does not lie inside it.
std::string SelectedLetters(const CKySeqFrag& fragment, std::int32_t first, std::int32_t last);

// The pasted text upper-cased, or the reason it does not fit the fragment: a nucleotide
// fragment takes the nucleotide codes and "-", a protein fragment the amino-acid codes and "-".
platform::Result<std::string> CheckPastedLetters(const CKySeqFrag& fragment,
                                                 const std::string& text);

// Whether base i is drawn in the edit colour: a base the user inserted, or one whose letter
// differs from the read's letter it maps to.
bool IsEditedLetter(const CKySeqFrag& fragment, std::int32_t i);

// The data positions a picture of bases lo..hi is limited to: their peaks, widened by one
// position on each side that has room.
struct TraceRange {
    std::int32_t from = -1;
    std::int32_t to = -1;
};
TraceRange PictureRange(const std::vector<std::int32_t>& peaks, std::int32_t first,
                        std::int32_t last, std::int32_t pointCount);

}  // namespace baserow
