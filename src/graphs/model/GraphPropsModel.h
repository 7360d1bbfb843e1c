#pragma once

// The window-free side of the graph property page: gathering a property record from a
// manager's graphs, reading the page's threshold text, the three-state scale box, and the
// preview's record, samples and drawing.

#include <array>
#include <string_view>

#include "graphs/model/GraphTypes.h"
#include "platform/draw/AnisotropicDC.h"

namespace graphs {

class CDataManager;
class CDatagram;

// Fills `out` from one graph, from the selected graphs (graph null) or, without graphs, from
// the manager's defaults. Properties on which the graphs differ come out as "leave unchanged".
void GatherGraphProps(CDataManager& manager, CDatagram* graph, CGraphProps& out);

// The threshold of the page's text: set when the text starts with a finite number other than 0.
void ReadThresholdText(std::string_view text, CGraphProps& props);

// The three states of the scale box: 0 unchecked, 1 checked, 2 leave unchanged.
int ToggleScaleState(int state);
// The record's scale area as the box's state, and back.
int ScaleStateOf(int scaleArea);
int ScaleAreaOfState(int state);

// What the preview shows.
struct PreviewProps {
    int scale = 1;
    int vertAxis = 1;
    int description = 1;
    int type = kTypeBar;  // -1: no type chosen
    COLORREF color = PaletteRgb(0, 0, 192);
    bool operator==(const PreviewProps&) const = default;
};

inline constexpr int kPreviewSamples = 45;
using PreviewSamples = std::array<double, kPreviewSamples>;
// Sample values from 0 to 1, drawn once for a preview.
PreviewSamples MakePreviewSamples(unsigned seed);

// Where the preview's parts stand in a control of the given size; `frame` is the window frame's
// thickness.
struct PreviewGeometry {
    int left = 0;
    int right = 0;
    int top = 0;
    int base = 0;
};
PreviewGeometry LayoutPreview(CSize client, const PreviewProps& props, CSize frame);

// Draws the preview: axis, scale, description and a sample graph in the chosen type and colour
// (no graph for the "leave unchanged" colour); parts in the "leave unchanged" state in grey dots.
void DrawGraphPreview(platform::CAnisotropicDC& dc, CSize client, const PreviewProps& props,
                      const PreviewSamples& samples, CSize frame);

}  // namespace graphs
