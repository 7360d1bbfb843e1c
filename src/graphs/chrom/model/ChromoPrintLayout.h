#pragma once

// The print layout of a chromatogram: the page layout of its graphs with the strips the traces
// are printed in and their height.

#include "graphs/chrom/model/ChromMath.h"
#include "graphs/model/PrintLayout.h"

namespace graphs {

class CChromoPrintLayout final : public CPrintLayout {
public:
    using CPrintLayout::CPrintLayout;

    void SetStrips(const chrom::StripPlan& plan, int stripHeight) {
        plan_ = plan;
        stripHeight_ = stripHeight;
    }
    const chrom::StripPlan& GetPlan() const { return plan_; }
    // A strip's height: the traces, the base-number line and the ruler space.
    int GetStripHeight() const { return stripHeight_; }

private:
    chrom::StripPlan plan_;
    int stripHeight_ = 0;
};

}  // namespace graphs
