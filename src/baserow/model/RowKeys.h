#pragma once

// The base row's key table: which virtual-key codes edit, move the caret or zoom. Letters
// arrive as virtual-key codes, so a typed base is always an upper-case letter.

#include <cstdint>

namespace baserow {

// Virtual-key codes the row reads.
inline constexpr int kVkBack = 0x08;
inline constexpr int kVkShift = 0x10;
inline constexpr int kVkControl = 0x11;
inline constexpr int kVkSpace = 0x20;
inline constexpr int kVkLeft = 0x25;
inline constexpr int kVkRight = 0x27;
inline constexpr int kVkDelete = 0x2E;
inline constexpr int kVkOpenBracket = 219;
inline constexpr int kVkCloseBracket = 221;

enum class RowKeyAction {
    kNone,
    kBackspace,
    kDelete,
    kSpace,   // types "-" when the row allows it
    kLetter,  // types the letter
    kLeft,
    kRight,
    kZoomIn,
    kZoomOut,
};

RowKeyAction ClassifyRowKey(int virtualKey);

// Whether the letter is one the user may type into a base row (the nucleotide codes).
bool IsTypedBaseLetter(char letter);

}  // namespace baserow
