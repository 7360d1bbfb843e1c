/*
 * Passes colour questions on to the shared display-colour functions and answers letter questions
 * by looking characters up in fixed sets.
 */
#include "app/model/BaseLetters.h"

#include <algorithm>

#include "records/fragwin/BaseColors.h"

namespace app {

COLORREF GetBaseColor(char letter) {
    return BaseDisplayColor(letter);
}

COLORREF GetTrimColor() {
    return TrimDisplayColor();
}

COLORREF GetMarkColor(int type) {
    return MarkDisplayColor(type);
}

bool IsAmbiguityLetter(char letter) {
    return letter != '\0' && std::string_view("RYMKSWHBVD").find(letter) != std::string_view::npos;
}

bool IsNucleotideText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        // The lookup is case-sensitive, so both cases are listed. One other character, even a
        // blank or an ambiguity letter such as R, makes the whole text fail.
        return std::string_view("\r\nACGNTacgnt").find(c) != std::string_view::npos && c != '\0';
    });
}

void RemoveLineBreaks(std::string& text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
}

}  // namespace app
