#pragma once

// The Graph pane of the contig window: the contig graph in its upper three quarters and the
// consensus weight strip in its lower quarter, with the pane's commands (zoom, copy as a
// picture, printing with a header, select all, the read moves and the reverse complement,
// which the frame has the Alignment pane make), and the document's news passed on to both.

#include <QMimeData>
#include <QScrollBar>
#include <memory>
#include <string>

#include "contigwin/ContigDoc.h"
#include "contigwin/ContigGraph.h"
#include "contigwin/ContigGraphPane.h"
#include "contigwin/ContigWeightStrip.h"
#include "platform/Result.h"
#include "platform/print/PrintJob.h"
#include "platform/qt/Commands.h"

namespace uikit {
class FileDialogService;
}  // namespace uikit

namespace contigwin {

class CContigGraphView : public QWidget, public ContigGraphPane, public ContigDocObserver {
    Q_OBJECT
public:
    CContigGraphView(CContigDoc& doc, platform::MessageSink& frame, const app::TopFrames& frames,
                     QWidget* parent = nullptr, ObjectWindowOpener open = {},
                     platform::PrinterSetup* printer = nullptr);
    ~CContigGraphView() override;

    contigwin::CContigGraph& Graph() { return *graph_; }
    contigwin::CContigWeightStrip& Strip() { return *strip_; }
    // The bar under the strip that scrolls both over the columns while zoomed in.
    QScrollBar& ScrollBar() { return *scroll_; }

    // Room for a few rows of arrows over the weight strip, wherever a layout places the pane.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // --- ContigGraphPane ------------------------------------------------------------------
    QWidget* Widget() override { return this; }
    const platform::qt::CommandTarget* Commands() const override { return &commands_; }
    void MarkFragment(std::int32_t itemId) override;
    void SelectColumns(contigwin::ColumnRange range) override;
    void AlignmentChanged(const notices::AlignmentChangeNotice& notice) override;
    void RecomputeWeights() override;
    std::optional<contigwin::ColumnRange> GetSelection() const override;
    std::optional<contigwin::DragPosition> GetDragPosition() const override;
    void Deactivate() override;
    void SetPopupRequest(GraphPopupRequest request) override { popup_ = std::move(request); }
    void MoveFragmentDialog(std::int32_t itemId) override;
    bool CanMoveChosenFragment(std::int32_t direction) const override;
    void MoveChosenFragment(std::int32_t direction) override;

    // --- The pane's own commands ----------------------------------------------------------
    // Zoom In and Zoom Out (rows alone, with Ctrl held) and Fit to Screen.
    void Zoom(bool in, bool rows);
    bool CanZoom(bool in, bool rows) const;
    void FitToScreen();
    // The Move Fragment dialog for the chosen read; on OK the move goes to the frame.
    void MoveChosenFragmentDialog();

    // --- ContigDocObserver ----------------------------------------------------------------
    void OnDocumentUpdate(ContigDocHint hint) override;

    // --- Pictures and printing ------------------------------------------------------------
    // The pane's picture as SVG and PNG: the selected columns of the graph alone, or the
    // visible columns of the graph with the weight strip under it.
    platform::Result<std::unique_ptr<QMimeData>> PictureMimeData(bool selectionOnly) const;
    // Copy: the selected columns (or the whole picture) on the clipboard.
    platform::Status CopyPicture(bool selectionOnly = true) const;
    // The picture as a placeable metafile file; the file is replaced only once it is complete.
    platform::Status SavePicture(const std::string& path, bool selectionOnly) const;
    // The Camera dialog: the whole picture or the selected columns, to the clipboard or into a
    // file chosen with `files` (the document's title proposed as its name).
    platform::Status RunCamera(uikit::FileDialogService& files);
    // The Camera dialog over the pane, a failure shown in a message box.
    void Camera();
    // One page: the time and the document's title over a rule, the graph, the weight strip.
    std::unique_ptr<platform::PrintJob> MakePrintJob() const;
    platform::Result<int> PrintToPdf(const std::string& path) const;
    // Draws the page into the rectangle (device units).
    void DrawPage(platform::DeviceContext& dc, const CRect& page) const;

    // The window of the chosen read (or of the contig placed as an item), through the opener.
    void OpenChosenRead() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void RegisterCommands();
    void RegisterViewCommands();
    // Draws the picture of the pane's size: the selected columns, or the graph over the strip.
    void DrawPicture(platform::DeviceContext& dc, bool selectionOnly) const;
    // The bar's range and position from the graph's visible columns; shown only while the
    // graph shows part of the columns.
    void SyncScrollBar();
    bool CanEditChosen() const;

    CContigDoc& doc_;
    const app::TopFrames& frames_;
    platform::PrinterSetup* printer_;
    std::unique_ptr<contigwin::CContigGraph> graph_;
    std::unique_ptr<contigwin::CContigWeightStrip> strip_;
    QScrollBar* scroll_;
    platform::qt::CommandTarget commands_;
    ObjectWindowOpener open_;
    GraphPopupRequest popup_;
};

}  // namespace contigwin
