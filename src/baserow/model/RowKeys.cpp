/*
 * Turns key codes into what the base row does with them. The one-argument RowKeyOf holds the
 * table, and the overload with modifiers, IsShortcutKey and ClassifyRowKey read it from there.
 * RowKeyCode keeps its own list of codes, so a key added to the table has to be let through there
 * too.
 */
#include "baserow/model/RowKeys.h"

#include <string_view>

namespace baserow {

namespace {

constexpr std::string_view kTypedLetters = "ABCDGHKMNRSTVWY";

}  // namespace

bool IsTypedBaseLetter(char letter) {
    return letter != '\0' && kTypedLetters.find(letter) != std::string_view::npos;
}

RowKey RowKeyOf(int virtualKey) {
    switch (virtualKey) {
        case kVkBack:
            return {RowKeyAction::kBackspace};
        case kVkDelete:
            return {RowKeyAction::kDelete};
        case kVkSpace:
            return {RowKeyAction::kSpace};
        case kVkLeft:
            return {RowKeyAction::kLeft};
        case kVkRight:
            return {RowKeyAction::kRight};
        case kVkOpenBracket:
            return {RowKeyAction::kZoomOut};
        case kVkCloseBracket:
            return {RowKeyAction::kZoomIn};
        default:
            break;
    }
    // The range is tested before the cast, because a larger code could narrow to a letter: 0x141
    // would become 0x41, 'A'.
    if (virtualKey >= 'A' && virtualKey <= 'Z' &&
        IsTypedBaseLetter(static_cast<char>(virtualKey))) {
        return {RowKeyAction::kLetter, static_cast<char>(virtualKey)};
    }
    return {};
}

bool IsShortcutKey(int virtualKey, platform::KeyModifiers held) {
    return held.Command() && RowKeyOf(virtualKey).Edits();
}

RowKey RowKeyOf(int virtualKey, platform::KeyModifiers held) {
    return IsShortcutKey(virtualKey, held) ? RowKey{} : RowKeyOf(virtualKey);
}

RowKeyAction ClassifyRowKey(int virtualKey) {
    return RowKeyOf(virtualKey).action;
}

int RowKeyCode(platform::NavKey key) {
    const int code = platform::KeyCode(key);
    if (platform::LetterOf(key) != '\0') {
        return code;
    }
    // Shift and Control pass although RowKeyOf gives them no action, and so does a letter that
    // types no base, such as E.
    switch (code) {
        case kVkBack:
        case kVkShift:
        case kVkControl:
        case kVkSpace:
        case kVkLeft:
        case kVkRight:
        case kVkDelete:
        case kVkOpenBracket:
        case kVkCloseBracket:
            return code;
        default:
            return 0;
    }
}

}  // namespace baserow
