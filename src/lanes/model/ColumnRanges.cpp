/*
 * Converts between the two range forms by sorting the ends and moving the upper one by a column.
 */
#include "lanes/model/ColumnRanges.h"

#include <algorithm>

namespace lanes {

InclusiveRange ToInclusive(HalfOpenRange range) {
    if (range.start == kNoColumn || range.end == kNoColumn || range.start == range.end) {
        return {};
    }
    // A range dragged backwards, {7, 3}, covers columns 3 to 6.
    return {std::min(range.start, range.end), std::max(range.start, range.end) - 1};
}

HalfOpenRange ToHalfOpen(InclusiveRange range) {
    if (range.first == kNoColumn || range.last == kNoColumn) {
        return {};
    }
    return {std::min(range.first, range.last), std::max(range.first, range.last) + 1};
}

}  // namespace lanes
