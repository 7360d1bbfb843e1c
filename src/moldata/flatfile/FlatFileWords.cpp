#include "moldata/flatfile/FlatFileWords.h"

#include <algorithm>
#include <cctype>

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool IsMoleculeKindWord(int kind, std::string_view word) {
    switch (kind) {
        case 1:
            return word.find("RNA") != std::string_view::npos ||
                   word.find("DNA") != std::string_view::npos ||
                   EqualsIgnoringCase(word, "circular") || EqualsIgnoringCase(word, "bp");
        case 2:
            return EqualsIgnoringCase(word, "aa") || EqualsIgnoringCase(word, "prt");
        default:
            return false;
    }
}
