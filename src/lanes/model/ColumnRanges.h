#pragma once

// Column ranges in the two forms the contig window uses: the alignment control and its lanes
// speak of half-open ranges of column boundaries (start included, end excluded, either end -1
// for none), the rows and the contig model of inclusive ranges (first and last column). These
// are the one place the forms are converted.

namespace lanes {

inline constexpr int kNoColumn = -1;

struct HalfOpenRange {
    int start = kNoColumn;
    int end = kNoColumn;
    bool operator==(const HalfOpenRange&) const = default;
};

struct InclusiveRange {
    int first = kNoColumn;
    int last = kNoColumn;
    bool operator==(const InclusiveRange&) const = default;
};

// The columns a half-open range covers, lowest first, whatever its direction; none for a range
// with an end of -1 or of zero width.
InclusiveRange ToInclusive(HalfOpenRange range);
// The half-open range of the columns first..last (in either order); none for none.
HalfOpenRange ToHalfOpen(InclusiveRange range);

}  // namespace lanes
