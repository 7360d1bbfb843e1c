#pragma once

// The consensus weight strip, the lower part of the Graph pane: for every visible consensus
// column the mean pair weight of the covering reads against the consensus there, drawn as a
// green line over the same columns as the contig graph above, with a zero line. Columns
// selected in the strip are selected in the graph, and the graph's selection is shown here.

#include <QWidget>
#include <cstdint>
#include <functional>

#include "contigwin/model/ContigWeights.h"
#include "platform/Geometry.h"
#include "platform/draw/DrawTypes.h"
#include "records/contigwin/DocumentNotices.h"

namespace platform {
class DeviceContext;
}

namespace contigwin {

class CContigDoc;
class CContigGraph;

class CContigWeightStrip : public QWidget {
    Q_OBJECT
public:
    // The strip's colour.
    static constexpr COLORREF kLineColor = RGB(0, 128, 0);

    // The document and the graph must outlive the strip.
    CContigWeightStrip(CContigDoc& doc, CContigGraph& graph, QWidget* parent = nullptr);

    const contigwin::ContigWeights& Weights() const { return weights_; }
    // Every column computed again (a new weight table, a reloaded contig).
    void RecalcWeights();
    // After the Alignment pane changed the contig: the columns the change touched.
    void OnFragmentChanged(const notices::AlignmentChangeNotice& notice);
    // The graph's selection, first..last inclusive (-1, -1 for none); only shown.
    void SetSelection(std::int32_t first, std::int32_t last);
    std::pair<std::int32_t, std::int32_t> Selection() const { return {selFirst_, selLast_}; }

    // Draws the strip into the rectangle of an output, over the columns the graph shows.
    void DrawOutput(platform::DeviceContext& dc, const CRect& target) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Draw(platform::DeviceContext& dc, const CRect& rect, double columnWidth) const;
    std::int32_t ColumnAt(int x) const;
    // A selection made here goes to the graph.
    void SelectInGraph(std::int32_t a, std::int32_t b);

    CContigDoc& doc_;
    CContigGraph& graph_;
    contigwin::ContigWeights weights_;
    std::int32_t selFirst_ = notices::kNoPosition;
    std::int32_t selLast_ = notices::kNoPosition;
    std::int32_t anchor_ = notices::kNoPosition;
    bool selecting_ = false;
};

}  // namespace contigwin
