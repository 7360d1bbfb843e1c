#pragma once

// Lanes of signals beside the sequence: CSignalLane holds signals laid out along the ribbon
// and draws their shapes and writes their text rows; CFLane is a lane of features or sites.
// A signal's layout (its box, shape extent and mark) is made once by the ribbon and cached in
// the signal, in pixels while the ribbon draws and in character cells while it writes text.

#include <vector>

#include "seqviewer/Ribbon.h"
#include "seqviewer/model/SignalLayout.h"

namespace SequenceViewer {

class CSignalLane : public CLane {
public:
    bool WriteText(CLaneWriter& writer) override;

    // Draws the shape of one signal in its box.
    void DrawSignalShape(CDrawParams& params, const CSignal& signal, const CRect& box) const;
    // Appends a signal the lane does not own; in pixels the lane grows to its box.
    void Append(CSignal* signal);
    const std::vector<CSignal*>& Signals() const { return signals_; }

protected:
    // The box of a signal in the lane drawn in params: from the lane's top, or against its
    // bottom, cut to the lane.
    CRect BoxOf(const CDrawParams& params, const CSignal& signal, bool fromTop) const;
    // One text row: trailing blanks dropped, nothing for an empty row.
    void WriteLine(CLaneWriter& writer, const std::string& row) const;

    std::vector<CSignal*> signals_;
};

// A lane of features or sites (kind 2 above the sequence, 3 below it, 6 sites above).
class CFLane final : public CSignalLane {
public:
    explicit CFLane(int laneKind) { kind = laneKind; }
    bool Layout(platform::DeviceContext& dc) override;
    void Draw(CDrawParams& params) override;
};

// Lays out a feature or site signal along the ribbon (once: a laid-out signal is kept): clips
// it to the ribbon and sets its box, shape extent and mark, widened for the label measured in
// dc's font (or in characters while the ribbon writes text). None when clipping refuses it.
std::optional<SignalBox> LayOutSignal(CSignal& signal, const CRibbon& ribbon,
                                      platform::DeviceContext& dc);

}  // namespace SequenceViewer
