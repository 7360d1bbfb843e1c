#include "app/model/BaseLetters.h"

#include <algorithm>

COLORREF GetBaseColor(char letter) {
    switch (letter) {
        case 'A':
            return PaletteRgb(0, 130, 16);
        case 'C':
            return PaletteRgb(0, 0, 214);
        case 'N':
            return PaletteRgb(0, 170, 239);
        case 'T':
            return PaletteRgb(222, 8, 0);
        default:
            return PaletteRgb(0, 0, 0);
    }
}

COLORREF GetTrimColor() {
    return PaletteRgb(0, 128, 128);
}

COLORREF GetMarkColor(int type) {
    switch (type) {
        case 0:
            return PaletteRgb(255, 0, 0);
        case 1:
            return PaletteRgb(0, 130, 16);
        case 2:
            return PaletteRgb(0, 0, 255);
        default:
            return PaletteRgb(0, 0, 0);
    }
}

bool IsAmbiguityLetter(char letter) {
    return letter != '\0' && std::string_view("RYMKSWHBVD").find(letter) != std::string_view::npos;
}

bool IsNucleotideText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::string_view("\r\nACGNTacgnt").find(c) != std::string_view::npos && c != '\0';
    });
}

void RemoveLineBreaks(std::string& text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
}
