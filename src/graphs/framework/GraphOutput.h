#pragma once

// The graph manager's printing and pictures on Qt: a print job that the print loop runs on a
// printer, a preview or a PDF file, and the graphs' picture for the clipboard as SVG and PNG.

#include <QMimeData>
#include <memory>
#include <optional>

#include "graphs/model/DataManager.h"
#include "platform/Result.h"
#include "platform/print/PrintJob.h"

namespace graphs {

// Prints the manager's graphs through its own page steps, whichever kind of manager it is.
class CGraphPrintJob final : public platform::PrintJob {
public:
    explicit CGraphPrintJob(CDataManager& manager) : manager_(manager) {}

    // Lays the pages out; a layout that cannot be made prints no page.
    void OnBeginPrinting(platform::DeviceContext& dc, platform::CPrintInfo& info) override;
    void OnPrint(platform::DeviceContext& dc, platform::CPrintInfo& info) override;
    void OnEndPrinting(platform::DeviceContext& dc, platform::CPrintInfo& info) override;
    // The page count the layout gave; 0 when it could not be made.
    int GetPageCount() const { return pages_; }

private:
    CDataManager& manager_;
    int pages_ = 0;
};

// The picture of all graphs or of the selected ones in both clipboard forms, limited to the
// positions when they are given; why there is none when no graph is selected or the layout
// cannot be made.
platform::Result<std::unique_ptr<QMimeData>> GraphPictureMimeData(
    CDataManager& manager, bool selectedOnly,
    std::optional<PicturePositions> positions = std::nullopt);
// Puts the picture on the clipboard.
platform::Status CopyGraphsToClipboard(CDataManager& manager, bool selectedOnly,
                                       std::optional<PicturePositions> positions = std::nullopt);

}  // namespace graphs
