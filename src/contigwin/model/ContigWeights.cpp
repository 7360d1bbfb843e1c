#include "contigwin/model/ContigWeights.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "records/contigwin/WeightTable.h"
#include "sequencing/contig/KyContig.h"

namespace contigwin {

namespace {

// The table's weight of every byte of a read against each consensus byte, found by two array
// lookups: the strip adds one for every base of every read.
class ByteWeights {
public:
    explicit ByteWeights(const CWeightTable& table) {
        // Row 0 stands for a consensus byte the table does not hold: 0 against anything.
        rowOf_.fill(0);
        for (int s = 0; s < CWeightTable::kSymbolCount; ++s) {
            const char symbol = CWeightTable::kWeightAlphabet[s];
            const auto row = static_cast<std::size_t>(s + 1);
            rowOf_[static_cast<unsigned char>(symbol)] = static_cast<std::uint8_t>(row);
            for (std::size_t b = 0; b < kBytes; ++b) {
                weights_[row][b] = table.GetWeight(static_cast<char>(b), symbol);
            }
        }
    }
    std::int32_t Of(char read, char consensus) const {
        return weights_[rowOf_[static_cast<unsigned char>(consensus)]]
                       [static_cast<unsigned char>(read)];
    }

private:
    static constexpr std::size_t kBytes = 256;
    std::array<std::uint8_t, kBytes> rowOf_{};
    std::array<std::array<std::int32_t, kBytes>, CWeightTable::kSymbolCount + 1> weights_{};
};

}  // namespace

void ContigWeights::Recalc(const CKyContig& contig, const CWeightTable& table, std::int32_t first,
                           std::int32_t end) {
    const auto length = static_cast<std::int32_t>(contig.m_consensus.size());
    if (static_cast<std::int32_t>(values_.size()) < length) {
        values_.resize(static_cast<std::size_t>(length), 0.0);
    }
    first = first < 0 ? 0 : first;
    end = end < 0 || end > length ? length : end;
    // Only the placements that reach the columns count; their copies are found by one pass
    // over the copies (the first copy with a placement's id is its copy), not one search each.
    // The weights are whole numbers, so the sums do not depend on the order of the rows.
    std::unordered_map<std::string_view, const std::string*> copyOf;
    for (const auto& p : contig.m_placements) {
        if (p->m_start < end && p->m_end >= first) {
            copyOf.emplace(p->m_id, nullptr);
        }
    }
    for (const auto& copy : contig.m_placed) {
        const auto found = copyOf.find(copy->m_id);
        if (found != copyOf.end() && found->second == nullptr) {
            found->second = &copy->m_sequence;
        }
    }
    // Each read adds its weights to the columns it covers: the work follows the bases, not the
    // columns times the reads.
    const ByteWeights weights(table);
    const auto span = static_cast<std::size_t>(std::max(end - first, 0));
    std::vector<std::int64_t> sums(span, 0);
    std::vector<std::int32_t> counts(span, 0);
    for (const auto& p : contig.m_placements) {
        if (p->m_start >= end || p->m_end < first) {
            continue;
        }
        const std::string* text = copyOf.find(p->m_id)->second;
        if (text == nullptr) {
            continue;
        }
        const std::int32_t from = std::max(first, p->m_start);
        const std::int32_t to =
            std::min({end - 1, p->m_end, p->m_start + static_cast<std::int32_t>(text->size()) - 1});
        for (std::int32_t c = from; c <= to; ++c) {
            const auto at = static_cast<std::size_t>(c - first);
            sums[at] += weights.Of((*text)[static_cast<std::size_t>(c - p->m_start)],
                                   contig.m_consensus[static_cast<std::size_t>(c)]);
            ++counts[at];
        }
    }
    for (std::int32_t c = first; c < end; ++c) {
        const auto at = static_cast<std::size_t>(c - first);
        const double value = counts[at] > 0 ? static_cast<double>(sums[at]) / counts[at] : 0.0;
        values_[static_cast<std::size_t>(c)] = value;
        if (!minimum_ || value < *minimum_) {
            minimum_ = value;
        }
        if (!maximum_ || value > *maximum_) {
            maximum_ = value;
        }
    }
}

double ContigWeights::Value(std::int32_t column) const {
    return column >= 0 && column < static_cast<std::int32_t>(values_.size())
               ? values_[static_cast<std::size_t>(column)]
               : 0.0;
}

}  // namespace contigwin
