#pragma once

// The settings dialogs of the two trimmers as data: the end trimmer's three groups of lines,
// each a row of check boxes, edits and labels bound to the settings' values with the ranges
// checked when the dialog's data are taken; and the vector trimmer's five values. The dialogs
// build themselves from these tables, and the values go in and out through them.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/Result.h"
#include "sequencing/trim/FragEndTimSettings.h"
#include "sequencing/trim/FragVecTimSettings.h"

namespace explorer {

// One piece of a line of the end trimmer's dialog.
struct EndTrimPiece {
    enum class Kind { check, edit, label };
    Kind kind;
    int controlId;  // 0 for a label
    const char* text;
    std::int32_t CFragEndTimSettings::*member;  // null for a label
    // Checked when the data are taken; the widest range for an edit checked only as an integer.
    std::int32_t minimum;
    std::int32_t maximum;
};

struct EndTrimLine {
    int group;  // index into EndTrimGroups()
    std::span<const EndTrimPiece> pieces;
};

std::span<const char* const> EndTrimGroups();
std::span<const EndTrimLine> EndTrimLines();

// An edit of the vector trimmer's dialog: its control, the label before and after it, the value.
struct VectorTrimField {
    int controlId;
    const char* before;
    const char* after;
    std::int32_t CFragVecTimSettings::*member;
};
std::span<const VectorTrimField> VectorTrimFields();

// The value of an edit's text checked against the piece's range.
platform::Result<std::int32_t> TakeEndTrimValue(const EndTrimPiece& piece, std::string_view text);

}  // namespace explorer
