#pragma once

// The base row's key table: which key codes edit, move the caret or zoom. Letters
// arrive as their key codes, so a typed base is always an upper-case letter.

#include <cstdint>

#include "platform/InputCodes.h"

namespace baserow {

// The codes of the shared keys the row reads (a letter's code is its character).
inline constexpr int kVkBack = platform::KeyCode(platform::NavKey::backspace);
inline constexpr int kVkShift = platform::KeyCode(platform::NavKey::shift);
inline constexpr int kVkControl = platform::KeyCode(platform::NavKey::control);
inline constexpr int kVkSpace = platform::KeyCode(platform::NavKey::space);
inline constexpr int kVkLeft = platform::KeyCode(platform::NavKey::left);
inline constexpr int kVkRight = platform::KeyCode(platform::NavKey::right);
inline constexpr int kVkDelete = platform::KeyCode(platform::NavKey::del);
inline constexpr int kVkOpenBracket = platform::KeyCode(platform::NavKey::openBracket);
inline constexpr int kVkCloseBracket = platform::KeyCode(platform::NavKey::closeBracket);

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

// A key the row reads, looked at once: what it does and, for a letter, the letter it types.
struct RowKey {
    RowKeyAction action = RowKeyAction::kNone;
    char letter = '\0';

    // Backspace, Delete, Space and the letters change the row; the other keys move the caret,
    // zoom or do nothing.
    bool Edits() const {
        return action == RowKeyAction::kBackspace || action == RowKeyAction::kDelete ||
               action == RowKeyAction::kSpace || action == RowKeyAction::kLetter;
    }
};

// The row's key for a shared key code (a letter's code is its character); kNone for a key the
// row does not read.
RowKey RowKeyOf(int virtualKey);
// Whether the key held with the modifiers belongs to the menus and shortcuts rather than to a
// row: an edit key (a letter, Space, Backspace, Delete) held with Ctrl, Alt or Meta. The keys
// that move the caret, a block or the zoom stay the row's (Ctrl moves a block).
bool IsShortcutKey(int virtualKey, platform::KeyModifiers held);
// The row's key for a shared key code held with the modifiers; kNone for a shortcut's key.
RowKey RowKeyOf(int virtualKey, platform::KeyModifiers held);
RowKeyAction ClassifyRowKey(int virtualKey);

// The code the row reads for a shared key: the keys above and the letters; 0 for any other key.
int RowKeyCode(platform::NavKey key);

// Whether the letter is one the user may type into a base row (the nucleotide codes).
bool IsTypedBaseLetter(char letter);

}  // namespace baserow
