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

class CContigGraphView : public QWidget, public ContigGraphPane, public ContigDocObserver {
    Q_OBJECT
public:
    CContigGraphView(CContigDoc& doc, platform::MessageSink& frame, const app::TopFrames& frames,
                     QWidget* parent = nullptr);
    ~CContigGraphView() override;

    contiggraph::CContigGraph& Graph() { return *graph_; }
    contiggraph::CContigWeightStrip& Strip() { return *strip_; }
    // The bar under the strip that scrolls both over the columns while zoomed in.
    QScrollBar& ScrollBar() { return *scroll_; }

    // --- ContigGraphPane ------------------------------------------------------------------
    QWidget* Widget() override { return this; }
    const platform::qt::CommandTarget& Commands() const override { return commands_; }
    void SelectFragment(std::int32_t itemId) override;
    void SetSelection(std::int32_t first, std::int32_t second) override;
    void OnAlignmentChanged(const notices::AlignmentChangeNotice& notice) override;
    std::optional<std::pair<std::int32_t, std::int32_t>> Selection() const override;
    std::optional<contiggraph::DragPosition> DragPosition() const override;
    void RecalcWeights() override;
    void Deactivate() override;
    void Zoom(bool in, bool rows) override;
    bool CanZoom(bool in, bool rows) const override;
    void FitToScreen() override;

    // --- ContigDocObserver ----------------------------------------------------------------
    void OnDocumentUpdate(ContigDocHint hint) override;

    // --- Pictures and printing ------------------------------------------------------------
    // The pane's picture as SVG and PNG: the selected columns of the graph alone, or the
    // visible columns of the graph with the weight strip under it.
    platform::Result<std::unique_ptr<QMimeData>> PictureMimeData(bool selectionOnly) const;
    // Copy: the selected columns on the clipboard.
    platform::Status CopyPicture() const;
    // One page: the time and the document's title over a rule, the graph, the weight strip.
    std::unique_ptr<platform::PrintJob> MakePrintJob() const;
    platform::Result<int> PrintToPdf(const std::string& path) const;
    // Draws the page into the rectangle (device units).
    void DrawPage(platform::DeviceContext& dc, const CRect& page) const;

    // The Move Fragment dialog for the chosen read; on OK the move goes to the frame.
    void MoveFragmentDialog();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RegisterCommands();
    // The bar's range and position from the graph's visible columns; shown only while the
    // graph shows part of the columns.
    void SyncScrollBar();
    bool CanEditChosen() const;

    CContigDoc& doc_;
    const app::TopFrames& frames_;
    std::unique_ptr<contiggraph::CContigGraph> graph_;
    std::unique_ptr<contiggraph::CContigWeightStrip> strip_;
    QScrollBar* scroll_;
    platform::qt::CommandTarget commands_;
};
