#include "fragwin/model/SequenceFind.h"

#include <algorithm>

#include "sequencing/util/Iupac.h"

namespace fragwin {

platform::Result<FindHit> FindInSequence(std::string_view sequence, const FindRequest& request,
                                         std::optional<SymbolRange> selection, std::int32_t caret) {
    if (!IsValidNucleotideString(request.pattern)) {
        return platform::Failure{kInvalidSearchSymbols};
    }
    caret = std::max(caret, 0);
    // The searched part runs from `start` up to, not including, `end`.
    std::int32_t start = 0;
    std::int32_t end = 0;
    if (request.down) {
        start = selection ? selection->first + 1 : caret;
        end = static_cast<std::int32_t>(sequence.size());
    } else {
        end = selection ? selection->last : caret;
    }
    // An end of 0 would stand for the whole sequence: nothing lies before the start.
    if (end <= start) {
        return platform::Failure{kSearchNotFound};
    }
    if (!FindSequencePattern(sequence, request.pattern, start, end, request.down,
                             request.complementary, request.ambiguous, false)) {
        return platform::Failure{kSearchNotFound};
    }
    return FindHit{{start, end}, request.down ? start : end};
}

platform::Result<std::int32_t> FindAmbiguityFrom(std::string_view sequence, std::int32_t caret,
                                                 bool next) {
    const auto length = static_cast<std::int32_t>(sequence.size());
    // Behind the last symbol, the search back starts with the last one.
    if (!next && caret >= length && length > 0) {
        if (IsAmbiguousBase(sequence.back())) {
            return length - 1;
        }
        caret = length - 1;
    }
    std::int32_t position = std::max(next ? caret + 1 : caret, 0);
    if (!FindNextAmbiguity(sequence, position, next)) {
        return platform::Failure{kNoMoreAmbiguities};
    }
    return position;
}

}  // namespace fragwin
