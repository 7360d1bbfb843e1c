#pragma once

// The search of the fragment window's find dialogs: a pattern of nucleotide letters looked for
// in the working sequence from the pane's selection or caret, down to the end or up to the
// start (it never wraps round), on the direct strand or as its reverse complement, with
// ambiguity letters standing for their bases or only for themselves; and the next or previous
// ambiguity letter from the caret. Failures carry the message the pane shows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fragwin/model/FragmentPositions.h"
#include "platform/Result.h"

namespace fragwin {

inline constexpr const char* kInvalidSearchSymbols = "Invalid symbols in search sequence!";
inline constexpr const char* kSearchNotFound = "Searched sequence not found";
inline constexpr const char* kNoMoreAmbiguities = "No more ambigous symbols in this direction";

// What the find dialog asks for.
struct FindRequest {
    std::string pattern;
    bool down = true;
    // The pattern's reverse complement is looked for.
    bool complementary = false;
    // Ambiguity letters match every base they stand for.
    bool ambiguous = false;
    bool operator==(const FindRequest&) const = default;
};

// A hit: the symbols it covers and where the caret goes (its first symbol searching down, its
// last searching up).
struct FindHit {
    SymbolRange range;
    std::int32_t caret = 0;
    bool operator==(const FindHit&) const = default;
};

// Searches down from behind the selection's first symbol (or from the caret), or up to before
// the selection's last symbol (or the caret). A caret below 0 counts as 0.
platform::Result<FindHit> FindInSequence(std::string_view sequence, const FindRequest& request,
                                         std::optional<SymbolRange> selection, std::int32_t caret);

// The next ambiguity letter behind the caret, or the previous one before it; the message when
// there is none.
platform::Result<std::int32_t> FindAmbiguityFrom(std::string_view sequence, std::int32_t caret,
                                                 bool next);

}  // namespace fragwin
