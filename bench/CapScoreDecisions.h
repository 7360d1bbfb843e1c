#pragma once

// What the assembly engine decided about the reads of a simulated set, set against where the
// reads truly lie: the pairs that truly overlap and the verdict of each, the hosts and joins made
// and refused (all of them, and those between reads that ended in different contigs), which
// refused joins were passed over by a join of two reads on either side, and for the first small
// contigs every decision about their reads.

#include <cstdint>
#include <string>
#include <vector>

#include "sequencing/assembly/CapContigTypes.h"
#include "tests/sequencing/assembly/CapTestData.h"

namespace cap_bench {

class DecisionReport {
public:
    DecisionReport(const cap_test::SimulatedReads& set, const std::vector<CapContigLayout>& contigs,
                   const cap_test::DecisionLog& log);

    void Print() const;

private:
    // Where a read truly lies.
    std::int64_t Start(std::int32_t r) const;
    std::int64_t End(std::int32_t r) const;
    std::int64_t TrueOverlap(std::int32_t a, std::int32_t b) const;
    // Whether the read reads the genome forward in the orientation (1 forward, 0 reversed).
    bool Forward(std::int32_t r, int orientation) const;
    bool Within(std::int32_t inner, std::int32_t outer) const;
    // Whether a dovetail record has its reads on one strand with Y before X.
    bool RightWay(const CapOverlap& r) const;
    bool Apart(std::int32_t a, std::int32_t b) const;

    void PrintPairs() const;
    void PrintHostsAndJoins() const;
    void PrintPassedOver() const;
    void PrintSmallContigs() const;
    std::string Describe(std::int32_t r) const;

    const cap_test::SimulatedReads& m_set;
    const std::vector<CapContigLayout>& m_contigs;
    const cap_test::DecisionLog& m_log;
    std::vector<std::int32_t> m_contigOf;  // of each read; -1 when it stayed single
    // For each join refused because an end was taken: the index of the join that took it.
    std::vector<std::int32_t> m_takenBy;
};

}  // namespace cap_bench
