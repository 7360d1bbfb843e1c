#include "contigwin/model/ContigWeights.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "records/contigwin/WeightTable.h"
#include "sequencing/contig/KyContig.h"

namespace contigwin {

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
    std::unordered_map<std::string_view, std::vector<const CKySeqFragPos*>> reaching;
    for (const auto& p : contig.m_placements) {
        if (p->m_start < end && p->m_end >= first) {
            reaching[p->m_id].push_back(p.get());
        }
    }
    std::vector<std::pair<const CKySeqFragPos*, const std::string*>> rows;
    for (const auto& copy : contig.m_placed) {
        const auto found = reaching.find(copy->m_id);
        if (found == reaching.end()) {
            continue;
        }
        for (const CKySeqFragPos* p : found->second) {
            rows.emplace_back(p, &copy->m_sequence);
        }
        reaching.erase(found);
    }
    // Each read adds its weights to the columns it covers: the work follows the bases, not the
    // columns times the reads.
    const auto span = static_cast<std::size_t>(std::max(end - first, 0));
    std::vector<std::int64_t> sums(span, 0);
    std::vector<std::int32_t> counts(span, 0);
    for (const auto& [p, text] : rows) {
        const std::int32_t from = std::max(first, p->m_start);
        const std::int32_t to =
            std::min({end - 1, p->m_end, p->m_start + static_cast<std::int32_t>(text->size()) - 1});
        for (std::int32_t c = from; c <= to; ++c) {
            const auto at = static_cast<std::size_t>(c - first);
            sums[at] += table.GetWeight((*text)[static_cast<std::size_t>(c - p->m_start)],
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
