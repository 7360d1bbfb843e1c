#pragma once

// The values of the consensus weight strip: for every consensus column, the mean pair weight of
// the covering reads' symbols against the consensus symbol there, with the least and greatest
// value seen. The values are kept so that an edit recomputes only the columns it touched.

#include <cstdint>
#include <optional>
#include <vector>

class CKyContig;
class CWeightTable;

namespace contigwin {

class ContigWeights {
public:
    // Recomputes the columns first..end - 1 of the contig (first -1 means 0; end -1, or beyond
    // the consensus, means its length). The values grow with the consensus and never shrink;
    // the least and greatest value only widen.
    void Recalc(const CKyContig& contig, const CWeightTable& table, std::int32_t first = -1,
                std::int32_t end = -1);

    const std::vector<double>& Values() const { return values_; }
    double Value(std::int32_t column) const;
    std::optional<double> Minimum() const { return minimum_; }
    std::optional<double> Maximum() const { return maximum_; }

private:
    std::vector<double> values_;
    std::optional<double> minimum_;
    std::optional<double> maximum_;
};

}  // namespace contigwin
