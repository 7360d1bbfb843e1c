#pragma once

// The shift the Move Fragment dialog takes: a whole number of columns between the least and the
// greatest shift the contig allows, and the note that tells the user the range.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace contigwin {

// The dialog's note with the range filled in: "Enter a negative value to move the fragment to
// the left\nThe valid move range is from -12 to 40 bp".
std::string MoveRangeNote(std::int32_t least, std::int32_t greatest);

// The shift the text gives, blanks around it allowed; the message the user sees when it is no
// whole number ("Please enter an integer.") or lies outside least..greatest ("Please enter an
// integer between -12 and 40.").
platform::Result<std::int32_t> ReadMoveShift(std::string_view text, std::int32_t least,
                                             std::int32_t greatest);

}  // namespace contigwin
