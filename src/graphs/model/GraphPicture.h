#pragma once

// The graph manager's pictures: all graphs, or the selected ones, laid out on one page as wide
// as the graph area and drawn into a context in device pixels, for the clipboard or for a
// placeable metafile file. The manager owns one, hands it itself as its GraphPictureHost, and
// hands the pictures out as `Picture()`.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "graphs/model/PrintLayout.h"
#include "platform/Result.h"
#include "platform/draw/AnisotropicDC.h"
#include "platform/draw/Metafile.h"

namespace graphs {

class CDatagram;

// What a picture needs of the graph manager: what its layout needs, whether a graph is selected
// and the manager has a window, the graph area and the scale, and the graphs drawn for an output
// and laid out on the screen again.
class GraphPictureHost : public PrintLayoutHost {
public:
    virtual bool HasWindow() const = 0;
    virtual int GetSelectedCount() const = 0;
    // The client area the graphs are laid out in.
    virtual CRect GetGraphArea() const = 0;
    virtual int GetScale() const = 0;
    virtual int GetFirstVisible() const = 0;
    virtual int GetPointCount() const = 0;
    // Draws a graph of a picture, at the horizontal factor 1, laid out in the rectangle on the
    // output from the data position `first` on, at the scale that the screen's and the output's
    // data-area widths give.
    virtual void DrawGraphForPicture(
        platform::CAnisotropicDC& dc, CDatagram& graph, const CRect& rect, int first,
        const std::function<int(int screenWidth, int outputWidth)>& scale) = 0;
    virtual void RecalcLayout() = 0;
};

// The data positions a picture is limited to, both ends included.
struct PicturePositions {
    int from = 0;
    int to = 0;
};

class GraphPicture {
public:
    // The manager must outlive its pictures.
    explicit GraphPicture(GraphPictureHost& manager) : manager_(manager) {}
    GraphPicture(const GraphPicture&) = delete;
    GraphPicture& operator=(const GraphPicture&) = delete;

    // The layout of a picture of all graphs, or of the selected ones: why there is none when
    // no graph is selected or the layout cannot be made.
    platform::Result<std::unique_ptr<CPrintLayout>> PreparePicture(bool selectedOnly);
    // The picture's size in screen pixels.
    static CSize PictureSize(const CPrintLayout& layout);
    // Draws the picture of the layout into a context in device pixels (MM_TEXT): the graphs as
    // the screen shows them, or only the positions given, across the graphs' whole data width.
    void DrawPicture(platform::DeviceContext& dc, const CPrintLayout& layout,
                     std::optional<PicturePositions> positions = std::nullopt);
    // Writes the picture as a placeable metafile file; the file is replaced only once complete.
    platform::Status SaveToFile(const std::string& path, bool selectedOnly,
                                std::optional<PicturePositions> positions = std::nullopt);
    // What measures the texts of metafile pictures (fixed-pitch measures when none is given).
    void SetPictureMeasurer(std::shared_ptr<const platform::TextMeasurer> measurer) {
        measurer_ = std::move(measurer);
    }

private:
    GraphPictureHost& manager_;
    std::shared_ptr<const platform::TextMeasurer> measurer_;
};

}  // namespace graphs
