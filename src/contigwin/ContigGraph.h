#pragma once

// The contig graph, the upper part of the contig window's Graph pane: a to-scale map of the
// working contig with a column ruler along the bottom and, stacked upwards in placement order,
// one arrow per placed read pointing along its strand, its description above it. The user
// selects columns with the mouse, chooses a read with a click and drags a read with Ctrl held;
// moves and reverse complements are not made here but asked of the frame (which has the
// Alignment pane make them, with their undo) through notices to the frame's sink.

#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "contigwin/FragPosGraph.h"
#include "contigwin/model/ContigGraphMath.h"
#include "platform/Geometry.h"
#include "records/contigwin/DocumentNotices.h"

class CKyContig;
class CKySeqFragPos;

namespace platform {
class DeviceContext;
class MessageSink;
}  // namespace platform

namespace contigwin {

class CContigDoc;

// The sender of the Graph pane's notices (its pane number in the contig window).
inline constexpr notices::WindowId kGraphPaneSender = 1;

// One placed read's row.
struct GraphRow {
    notices::FragmentKey key = 0;
    std::int32_t itemId = 0;
    CRect arrow;  // client coordinates
    bool visible = false;
    bool selected = false;
    ArrowStyle style;
    std::string description;
};

class CContigGraph : public QWidget {
    Q_OBJECT
public:
    // The document and the sink must outlive the graph.
    CContigGraph(CContigDoc& doc, platform::MessageSink& frame, QWidget* parent = nullptr);

    // The rows again from the contig (opened, reloaded, a read moved or turned).
    void Rebind();
    const std::vector<GraphRow>& Rows() const { return rows_; }

    // --- Zoom and scrolling ---------------------------------------------------------------
    void SetZoomX(double zoom);
    void SetZoomY(double zoom);
    double ZoomX() const { return zoomX_; }
    double ZoomY() const { return zoomY_; }
    bool CanZoomX(bool in) const;
    bool CanZoomY(bool in) const;
    // The first visible column (the weight strip's scrolling).
    void SetFirstColumn(std::int32_t first);
    const contigwin::VisibleColumns& Visible() const { return visible_; }
    // The bar that scrolls the rows while they are higher than the graph.
    QScrollBar& VerticalBar() { return *vertBar_; }
    std::int32_t ArrowHeight() const { return layout_.thickness; }
    double ColumnWidth() const { return columnWidth_; }
    std::int32_t Length() const { return length_; }

    // --- Selection ------------------------------------------------------------------------
    // Selects the columns first..second - 1 (either order) and tells the frame; with echo the
    // weight strip shows them too. Nothing when the pair is the selection already.
    void SetSelection(std::int32_t first, std::int32_t second, bool echo);
    bool HasSelection() const;
    // The selection ordered, end exclusive; -1, -1 without one.
    std::pair<std::int32_t, std::int32_t> GetSelection() const;
    // Marks the read of the placement with that item id as the chosen one.
    void SelectFragment(std::int32_t itemId);
    const CKySeqFragPos* SelectedPlacement() const;

    // --- Moves ----------------------------------------------------------------------------
    bool IsTracking() const { return mode_ != Mode::kIdle; }
    bool IsDraggingFragment() const { return mode_ == Mode::kDrag; }
    std::optional<DragPosition> GetDragPosition() const;
    // Ends a selection or a drag; a dragged read stays where it is.
    void CancelTracking();
    // Asks for a move of the dragged (or, with useSelected, the chosen) read by the shift,
    // clamped to the columns the others leave it.
    void MoveFragment(std::int32_t shift, bool useSelected);
    bool CanMoveSelected(std::int32_t direction) const;
    // The Move Fragment dialog's range for the chosen read.
    std::optional<contigwin::ShiftRange> SelectedMoveRange() const;
    void ReverseSelectedFragment();
    // After the Alignment pane changed the contig.
    void OnFragmentChanged(const notices::AlignmentChangeNotice& notice);

    // --- Drawing --------------------------------------------------------------------------
    // Draws the graph into the rectangle of an output (picture or page): the columns the
    // screen shows, or the selected ones.
    void DrawOutput(platform::DeviceContext& dc, const CRect& target, bool selectionOnly,
                    bool printing) const;

    // While the button is held: the tip beside the cursor (empty while none shows), and the
    // direction the columns scroll by themselves (1 right, -1 left, 0 not).
    QString TrackingTip() const;
    int AutoScrollDirection() const { return scrollDirection_; }

    // The weight strip hears the selection (echo) and the visible columns.
    std::function<void(std::int32_t first, std::int32_t last)> onSelectionEcho;
    std::function<void()> onViewChanged;
    // The pane hears a double click on a read (already chosen) and a popup asked for at a
    // screen point, over a read's arrow or not.
    std::function<void()> onOpenRead;
    std::function<void(QPoint global, bool overRead)> onPopup;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A read's description as the tip of its arrow.
    bool event(QEvent* event) override;

private:
    enum class Mode { kIdle, kSelect, kDrag };
    // What one drawing of the graph stands on.
    struct Layout {
        CRect client;
        CRect graphArea;
        std::int32_t bandHeight = 0;
        double columnWidth = 1.0;
        double rowHeight = 1.0;
        std::int32_t thickness = 2;
        contigwin::VisibleColumns visible;
        std::int32_t step = 1;
        bool printing = false;
        // Pixels the rows stand lower than at the bottom of the scroll range (0 or negative
        // counts up from the highest rows).
        std::int32_t vertOffset = 0;
    };

    const CKyContig& Contig() const;
    Layout MakeLayout(const CRect& client, std::int32_t bandHeight, std::int32_t first,
                      std::optional<std::int32_t> last, bool printing) const;
    void Recompute();
    // The vertical bar's range from the rows' total height; the offset follows its position.
    void SyncVerticalBar();
    // Each row's arrow, visibility and clip marks in the layout.
    void PlaceRows(const Layout& layout, std::vector<GraphRow>& rows) const;
    void Draw(platform::DeviceContext& dc, const Layout& layout,
              const std::vector<GraphRow>& rows) const;
    void DrawRuler(platform::DeviceContext& dc, const Layout& layout) const;
    void DrawRows(platform::DeviceContext& dc, const Layout& layout,
                  const std::vector<GraphRow>& rows) const;
    std::int32_t ColumnAt(int x) const;
    GraphRow* RowAt(QPoint point);
    const GraphRow* FindRow(std::int32_t itemId) const;
    void Send(notices::ObjectChangeCode code, std::any record) const;
    void ChooseRow(GraphRow& row);
    void StartDrag(GraphRow& row, int x);
    void DragTo(int x);
    // The tip at the cursor, with the text of the moment; hidden when the button is let go.
    void ShowTip(QPoint cursor);
    void HideTip();
    // Starts or stops the scrolling timer for a cursor at x; each tick scrolls one column.
    void FollowEdge(int x);
    void StopAutoScroll();
    void AutoScrollTick();

    CContigDoc& doc_;
    platform::MessageSink& frame_;
    CFragColors colors_;
    std::vector<GraphRow> rows_;
    Layout layout_;
    std::int32_t length_ = 0;
    double columnWidth_ = 1.0;
    double zoomX_ = 1.0;
    double zoomY_ = 1.0;
    // Whether opening raised zoom y until the arrows were thick enough.
    bool openingZoomDone_ = false;
    QScrollBar* vertBar_;
    std::int32_t vertOffset_ = 0;
    std::int32_t first_ = 0;
    contigwin::VisibleColumns visible_;
    Mode mode_ = Mode::kIdle;
    std::int32_t selStart_ = notices::kNoPosition;
    std::int32_t selEnd_ = notices::kNoPosition;
    std::int32_t anchor_ = notices::kNoPosition;
    // The drag.
    std::optional<notices::FragmentKey> dragKey_;
    std::int32_t grabColumn_ = 0;
    contigwin::MoveLimits limits_;
    DragPosition drag_;
    // While the button is held.
    QLabel* tip_;
    QTimer* scrollTimer_;
    int scrollDirection_ = 0;
    QPoint lastCursor_;
};

}  // namespace contigwin
