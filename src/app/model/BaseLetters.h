#pragma once

// Questions about nucleotide letters that several windows share: the display colour of a base
// letter, of trimmed parts and of markers, whether a letter is a two- or three-base ambiguity
// code, and which IUPAC letter stands for a set of bases (AmbiguityCodeForBases, from the
// sequencing utilities).

#include <cstdint>
#include <string>
#include <string_view>

#include "sequencing/util/Iupac.h"

// A colour as the program stores it: 0x00BBGGRR, with the palette-relative flag added.
using COLORREF = std::uint32_t;

namespace app {

inline constexpr COLORREF kPaletteRelative = 0x02000000;

// The palette-relative colour of red, green and blue.
constexpr COLORREF PaletteRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return kPaletteRelative | static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) |
           (static_cast<COLORREF>(blue) << 16);
}

// A green, C blue, N light blue, T red; any other character (G, lower case, gaps) black.
COLORREF GetBaseColor(char letter);
// The colour of trimmed parts: teal.
COLORREF GetTrimColor();
// The colour of a marker by its type: 0 red, 1 green, 2 blue, any other black.
COLORREF GetMarkColor(int type);

// True for a letter of "RYMKSWHBVD" (upper case only; N is not one).
bool IsAmbiguityLetter(char letter);
// True when every character is CR, LF or one of A, C, G, N, T in either case (an empty text
// too).
bool IsNucleotideText(std::string_view text);
// Removes every CR and LF.
void RemoveLineBreaks(std::string& text);

}  // namespace app
