#pragma once

// What the graph windows' benchmarks share: paging through a manager's range, turning round at
// its ends, with the repaint each page brings.

#include <benchmark/benchmark.h>

#include "graphs/model/DataManager.h"

namespace graph_bench {

// One page scroll and `repaint` per iteration.
template <class Repaint>
void PageThrough(benchmark::State& state, graphs::CDataManager& m, Repaint repaint) {
    bool forward = true;
    for (auto _ : state) {
        const int before = m.GetFirstVisible();
        m.HorzScroll().DoScroll(forward ? graphs::ScrollCode::PageDown : graphs::ScrollCode::PageUp,
                                0);
        if (m.GetFirstVisible() == before) {
            forward = !forward;  // at an end of the range: turn round
        }
        repaint();
    }
}

}  // namespace graph_bench
