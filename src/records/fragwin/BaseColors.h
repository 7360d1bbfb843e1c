#pragma once

// The display colours of base letters that the fragment's windows, the traces and the shell
// share: A green, C blue, N light blue, T red, any other letter (G among them) black, and the
// colour of trimmed and edited bases, and of the marks of edits. Colours are 0x00BBGGRR with the
// palette-relative flag.

#include <cstdint>

// The marks of edits: a deletion red, an insertion green, a replacement blue.
inline constexpr std::uint32_t kDeletionMarkDisplayColor = 0x02000000 | 0x0000FF;
inline constexpr std::uint32_t kInsertionMarkDisplayColor = 0x02000000 | 0x108200;
inline constexpr std::uint32_t kReplacementMarkDisplayColor = 0x02000000 | 0xFF0000;

std::uint32_t BaseDisplayColor(char letter);
// Teal.
std::uint32_t TrimDisplayColor();
// The colour of a mark by its type: 0 deletion, 1 insertion, 2 replacement, any other black.
std::uint32_t MarkDisplayColor(int type);
