#pragma once

// The graph manager's view settings: which areas a new graph has, the defaults of the graphs'
// properties, and the options of what the view shows (trackers, size bars, the band under the
// graphs, the description's width, the ruler's offset) and allows (editing the layout). The
// settings are values alone: the manager owns them, hands them out as `Settings()` and repaints
// what a change needs.

#include <array>

#include "graphs/model/GraphTypes.h"

namespace graphs {

class ViewSettings {
public:
    static constexpr int kDefaultDescriptionWidth = 80;

    // Puts back the options a manager starts with when it is bound to its window, the area flags
    // those of the defaults; the defaults, the output and the ruler's offset are kept.
    void Reset();

    // --- Areas and defaults ----------------------------------------------------------------
    // The area flags of a new graph: the data area, then the defaults' axis, scale and
    // description.
    void ResetAreaFlags();
    void SetAreaFlag(int index, int value);
    int GetAreaFlag(int index) const { return areaFlags_[static_cast<std::size_t>(index)]; }
    const std::array<int, kAreaSlots>& AreaFlags() const { return areaFlags_; }
    // Copies the defaults from props with `set`, else into props.
    void ExchangeDefaults(CGraphProps& props, bool set);
    CGraphProps& Defaults() { return defaults_; }
    const CGraphProps& Defaults() const { return defaults_; }

    // --- Options ---------------------------------------------------------------------------
    bool IsScreenOutput() const { return screenOutput_; }
    void SetScreenOutput(bool screen) { screenOutput_ = screen; }
    bool GetShowTrackers() const { return showTrackers_; }
    void SetShowTrackers(bool show) { showTrackers_ = show; }
    bool GetShowSizeBar() const { return showSizeBars_; }
    bool IsLayoutEditable() const { return layoutEditable_; }
    void SetLayoutEditable(bool editable) { layoutEditable_ = editable; }
    bool IsFrameShown() const { return frameShown_; }
    void SetShowBand(bool show) { frameShown_ = show; }
    int GetDescriptionWidth() const { return descriptionWidth_; }
    void SetDescriptionWidth(int width) { descriptionWidth_ = width; }
    int GetRulerOffset() const { return rulerOffset_; }
    void SetRulerOffset(int offset) { rulerOffset_ = offset; }

private:
    std::array<int, kAreaSlots> areaFlags_{1, 1, 1, 1};
    CGraphProps defaults_;
    bool screenOutput_ = true;
    bool layoutEditable_ = true;
    bool showTrackers_ = true;
    bool frameShown_ = true;
    bool showSizeBars_ = true;
    int descriptionWidth_ = kDefaultDescriptionWidth;
    int rulerOffset_ = 0;
};

}  // namespace graphs
