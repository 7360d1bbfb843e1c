#pragma once

// The input vocabulary the controls share, free of any window system: one code for the keys
// that move a caret or edit, one for what a scroll bar asks, and the modifiers held. A control's
// window-free model reads these; one translation at the window boundary makes them from the
// toolkit's events. The numbers are the ones the program's key and scroll codes have always had,
// so that a code may travel as an integer through interfaces that take one.

namespace platform {

// A navigation or editing key. A letter key is its upper-case character ('A'..'Z').
enum class NavKey : int {
    none = 0,
    backspace = 0x08,
    tab = 0x09,
    shift = 0x10,
    control = 0x11,
    space = 0x20,
    pageUp = 0x21,
    pageDown = 0x22,
    end = 0x23,
    home = 0x24,
    left = 0x25,
    up = 0x26,
    right = 0x27,
    down = 0x28,
    insert = 0x2D,
    del = 0x2E,
    openBracket = 0xDB,
    closeBracket = 0xDD,
};

// The key as an integer code (the letters' codes are their characters).
constexpr int KeyCode(NavKey key) {
    return static_cast<int>(key);
}

// The key of a letter ('A'..'Z').
constexpr NavKey LetterKey(char letter) {
    return static_cast<NavKey>(letter);
}

// The letter a key types, or '\0' for a key that is not a letter.
constexpr char LetterOf(NavKey key) {
    const int code = KeyCode(key);
    return code >= 'A' && code <= 'Z' ? static_cast<char>(code) : '\0';
}

// The eight keys that move a caret: the arrows, Home, End, Page Up and Page Down.
constexpr bool IsCaretKey(NavKey key) {
    switch (key) {
        case NavKey::pageUp:
        case NavKey::pageDown:
        case NavKey::end:
        case NavKey::home:
        case NavKey::left:
        case NavKey::up:
        case NavKey::right:
        case NavKey::down:
            return true;
        default:
            return false;
    }
}

// The modifiers held with a key or a click.
struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
    // Whether Ctrl, Alt or Meta is held: such a key is a menu's or a shortcut's, never text that
    // a key types (a letter, a base).
    constexpr bool Command() const { return ctrl || alt || meta; }
    bool operator==(const KeyModifiers&) const = default;
};

// What a scroll bar asks for: a line or a page back (up, left) or forward, a thumb dragged
// (track) or dropped (position), the first or last position, and the end of a scroll.
enum class ScrollCode : int {
    LineUp = 0,
    LineDown = 1,
    PageUp = 2,
    PageDown = 3,
    ThumbPosition = 4,
    ThumbTrack = 5,
    Top = 6,
    Bottom = 7,
    EndScroll = 8,
};

constexpr int ScrollValue(ScrollCode code) {
    return static_cast<int>(code);
}

// For bars that take a jump to either end as the thumb dropped there (the bar's position then
// stands at that end): Top and Bottom read as ThumbPosition, every other code as itself.
constexpr ScrollCode EndsAsThumb(ScrollCode code) {
    return code == ScrollCode::Top || code == ScrollCode::Bottom ? ScrollCode::ThumbPosition : code;
}

}  // namespace platform
