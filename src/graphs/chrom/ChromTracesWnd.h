#pragma once

// The traces of one fragment in a window: a graph manager window over the chromatogram's
// manager with the four trace graphs filling its graph area, zoomed so that the base letters
// fit their spacing, collapsed to the letters or expanded to the traces, printed in strips and
// exported as pictures, without a base row. The chromatogram pane sets its traces up the same
// way and keeps its base row over them.

#include <QWidget>
#include <memory>
#include <string>

#include "graphs/chrom/model/ChromoGraphDataManager.h"
#include "graphs/framework/DataManagerWnd.h"
#include "platform/Result.h"

class CKySeqFrag;

namespace graphs {

class ChromTracesWnd final : public QWidget {
    Q_OBJECT
public:
    // The traces of `fragment` (not owned; it must outlive the window); `optionFlags` as the
    // manager's (frame kept, description areas, vertical scale areas).
    explicit ChromTracesWnd(CKySeqFrag* fragment, int optionFlags = kAllOptions,
                            QWidget* parent = nullptr);
    ~ChromTracesWnd() override;

    static constexpr int kAllOptions = CChromoGraphDataManager::kKeepFrame |
                                       CChromoGraphDataManager::kDescriptionAreas |
                                       CChromoGraphDataManager::kVertScaleAreas;

    // Whether the fragment has traces to show; without them the window shows a notice.
    bool HasTraceData() const { return hasTraceData_; }
    CChromoGraphDataManager& Manager() { return *manager_; }
    CDataManagerWnd& ManagerWindow() { return *window_; }

    // Pixels per position: the scale becomes the number of positions times the zoom.
    void SetZoom(double zoom);
    double GetZoom() const { return zoom_; }
    // Shows the traces at the fit zoom, or collapses them to one pixel per position.
    void ShowTraces(bool show);

    // Prints every page to a PDF file; the pages printed.
    platform::Result<int> PrintToPdf(const std::string& path);
    // The picture of the traces as a placeable metafile file, and on the clipboard.
    platform::Status SavePicture(const std::string& path);
    platform::Status CopyPicture();
    // The window as a user sees it, painted into an image.
    QImage Grab();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FitTraces();

    CKySeqFrag* fragment_;
    bool hasTraceData_;
    double zoom_ = 1.0;
    bool tracesShown_ = true;
    CChromoGraphDataManager* manager_;  // owned by the manager window
    CDataManagerWnd* window_;           // a child of this window
};

}  // namespace graphs
