#pragma once

// The areas of a trace graph: the data area draws the trace as a curve (dotted where samples
// were inserted with inserted bases) with its base line over the data positions, the scale area
// the original base calls under the traces, the vertical scale the trace range.

#include "graphs/model/Areas.h"

namespace graphs {

class CChromoDataArea final : public CDataArea {
public:
    void Draw(CGraphDrawContext* context) override;

protected:
    void DrawLinear(CGraphDrawContext* context) override;
};

class CChromoScaleArea final : public CScaleArea {
public:
    void Draw(CGraphDrawContext* context) override;
};

class CChromoVertScaleArea final : public CVertArea {
public:
    void Draw(CGraphDrawContext* context) override;
};

// The pixel ends of the line under the data positions of a graph (its leading blanks to its
// trailing blanks) in a drawing rectangle; false when they are out of view.
bool DataRangeLine(const CGraphDrawContext& context, int* x0, int* x1);

}  // namespace graphs
