#pragma once

// The display colours of base letters that the fragment's windows, the traces and the shell
// share: A green, C blue, N light blue, T red, any other letter (G among them) black, and the
// colour of trimmed and edited bases. Colours are 0x00BBGGRR with the palette-relative flag.

#include <cstdint>

std::uint32_t BaseDisplayColor(char letter);
// Teal.
std::uint32_t TrimDisplayColor();
