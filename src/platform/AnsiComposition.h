#pragma once

// Canonical composition as far as the program's text (Windows-1252) is concerned. Some file
// systems and programs write an accented letter as its base letter followed by a combining mark
// ("e" and U+0301 for "é"); the program's text holds only the precomposed letter. This puts the
// characters of a decoded name into the composed form the program's text can hold, so that both
// spellings of a name become the same text:
// - a base letter and a combining mark that together are a character of Windows-1252 (the
//   letters with grave, acute, circumflex, tilde, diaeresis, ring, cedilla or caron that it
//   holds) become that character, by the rules of canonical composition: the marks after a
//   letter are taken in the order of their combining classes, and a mark is blocked by an
//   earlier mark of the same class that stayed;
// - a character that is canonically the same as one of Windows-1252 (the Angstrom and Kelvin
//   signs, the Greek question mark, the combining grave and acute tone marks, ...) becomes it.
// Compositions into characters that Windows-1252 cannot hold are not made: such a mark stays
// after its letter, which keeps the letter that the program's text can show. Combining classes
// are known for the combining diacritical marks (U+0300 to U+036F); any other character counts
// as a letter of its own.

#include <vector>

namespace platform {

void ComposeForAnsi(std::vector<char32_t>& characters);

}  // namespace platform
