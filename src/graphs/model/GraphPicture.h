#pragma once

// The graph manager's pictures: all graphs, or the selected ones, laid out on one page as wide
// as the graph area and drawn into a context in device pixels, for the clipboard or for a
// placeable metafile file. The manager owns one and hands it out as `Picture()`.

#include <memory>
#include <string>

#include "graphs/model/PrintLayout.h"
#include "platform/Result.h"
#include "platform/draw/Metafile.h"

namespace graphs {

class CDataManager;

class GraphPicture {
public:
    explicit GraphPicture(CDataManager& manager) : manager_(manager) {}
    GraphPicture(const GraphPicture&) = delete;
    GraphPicture& operator=(const GraphPicture&) = delete;

    // The layout of a picture of all graphs, or of the selected ones: why there is none when
    // no graph is selected or the layout cannot be made.
    platform::Result<std::unique_ptr<CPrintLayout>> PreparePicture(bool selectedOnly);
    // The picture's size in screen pixels.
    static CSize PictureSize(const CPrintLayout& layout);
    // Draws the picture of the layout into a context in device pixels (MM_TEXT).
    void DrawPicture(platform::DeviceContext& dc, const CPrintLayout& layout);
    // Writes the picture as a placeable metafile file; the file is replaced only once complete.
    platform::Status SaveToFile(const std::string& path, bool selectedOnly);
    // What measures the texts of metafile pictures (fixed-pitch measures when none is given).
    void SetPictureMeasurer(std::shared_ptr<const platform::TextMeasurer> measurer) {
        measurer_ = std::move(measurer);
    }

private:
    CDataManager& manager_;
    std::shared_ptr<const platform::TextMeasurer> measurer_;
};

}  // namespace graphs
