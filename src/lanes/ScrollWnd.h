#pragma once

// The base of every lane of the alignment control: one row of the alignment (a ruler, a text
// row, later a base row with its chromatogram) shown as a child widget of the control. A lane
// has no scroll position of its own: it asks its control for the scale, the first visible
// column, the margin, the length and the selections, so that all lanes stay aligned column for
// column. It paints its content, then the selection marks as overlay (inverted range, range
// marks, caret), and turns mouse actions into calls on the control's selection operations.

#include <QWidget>

#include <string>
#include <string_view>

#include "lanes/model/ColumnRanges.h"
#include "lanes/model/LaneLayouts.h"
#include "lanes/model/LaneMath.h"
#include "platform/draw/DrawTypes.h"

namespace platform {
class CPrintInfo;
class DeviceContext;
}  // namespace platform

namespace lanes {

class CSorlCtrl;
class LaneHost;

// Lane style bits.
inline constexpr unsigned kLaneShowsTitle = 0x4;
inline constexpr unsigned kLaneShowsNumber = 0x8;
inline constexpr unsigned kLaneNotSelectable = 0x80;
inline constexpr unsigned kLaneNoInversion = 0x100;
inline constexpr unsigned kLaneNotPrinted = 0x200;
inline constexpr unsigned kLaneNoTextCopy = 0x400;
inline constexpr unsigned kLaneTextCopy = 0x800;
inline constexpr unsigned kLaneKeepsOnDelete = 0x1000;
inline constexpr unsigned kLaneNoDrag = 0x2000;
inline constexpr unsigned kLaneNoTips = 0x4000;
inline constexpr unsigned kDefaultLaneStyle = 0x81F;

// Where a lane draws: its window, a printed page (tenths of a millimetre) or the picture copy
// (pixels); on a page and in the picture y grows upwards.
enum class LaneDrawMode { screen = 0, print = 1, picture = 2 };

class CScrollWnd : public QWidget {
    Q_OBJECT
public:
    CScrollWnd(std::string title, int start, QWidget* parent = nullptr);
    ~CScrollWnd() override;

    // --- What the lane is ------------------------------------------------------------------
    const std::string& GetTitle() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    // The id the control gave the lane when it was added (0 before).
    int LaneId() const { return id_; }

    unsigned LaneStyle() const { return style_; }
    unsigned HasStyle(unsigned mask) const { return style_ & mask; }
    unsigned SetLaneStyle(unsigned style);
    unsigned ModifyLaneStyle(unsigned remove, unsigned add);
    bool IsPinnedTop() const { return (style_ & 0x20) != 0; }
    bool IsPinnedBottom() const { return (style_ & 0x40) != 0; }
    // Moves the lane to another group (0x10, 0x20, 0x40); the control files it again.
    void SetDisplayMode(unsigned group);

    virtual int GetHeight() const { return height_; }
    void SetHeight(int pixels) { height_ = pixels; }
    // Left out of printing (lane style 0x200 clear).
    bool IsLaneVisible() const { return HasStyle(kLaneNotPrinted) == 0; }
    // Takes part in the text copy: 0x800 set and 0x400 clear.
    bool IsPrintableLane() const {
        return HasStyle(kLaneTextCopy) != 0 && HasStyle(kLaneNoTextCopy) == 0;
    }
    // The printed height in tenths of a millimetre, at most `cap` unless cap is -1; 0 for a lane
    // left out of printing.
    int GetHeightMM(int cap) const;

    // The screen font; the text lane takes its height from it. With `alsoPrint` the print font
    // becomes the same font with its pixel height in tenths of a millimetre.
    const platform::LogFont& GetFont() const { return font_; }
    virtual void SetFont(const platform::LogFont& font, bool alsoPrint);
    // The font of printed pages, in tenths of a millimetre.
    const platform::LogFont& GetPrintFont() const { return printFont_; }
    void SetPrintFont(const platform::LogFont& font) { printFont_ = font; }
    // The average character width of the screen font, in pixels: lanes of one font measure
    // the same.
    int GetCharWidth() const;

    // --- Content -----------------------------------------------------------------------------
    virtual int GetStart() const { return start_; }
    // The lane's content moved to start at another column (a moved or edited read).
    void SetStart(int start) { start_ = start; }
    virtual int GetEnd() const { return 0; }
    // The letters from the start column on; empty by default.
    virtual std::string_view GetText() const { return {}; }
    virtual int GetResidueNumber(int column) const;
    virtual COLORREF GetTextColorAt(int) const { return kNoColor; }
    virtual COLORREF GetBackColorAt(int) const { return kNoColor; }
    virtual COLORREF GetPrintTextColorAt(int) const { return kNoColor; }
    virtual COLORREF GetPrintBackColorAt(int) const { return kNoColor; }
    // Where the lane wants the letter of a column drawn (x pixel), -1 for no wish.
    virtual int GetColumnX(int) const { return -1; }
    virtual bool CanSelect(int) const { return true; }
    virtual void NormalizeRange(int& a, int& b) const;
    virtual std::string GetSelectedText() const;
    virtual std::string FormatLaneText(int first, int count, const RtfColors* rtf) const;
    LaneContent Content() const { return {GetStart(), GetEnd()}; }

    // --- The control's view ------------------------------------------------------------------
    CSorlCtrl* GetAlignmentCtrl() const;
    double GetZoom() const;
    int GetFirstVisiblePos() const;
    int GetControlValue() const;  // visible columns
    virtual int GetLeftMargin() const;
    // The pixels of the lane, `width` wide, that the control's columns may take from the left
    // margin on; without a control, the width less the left margin.
    int GetColumnsWidth(int width) const;
    virtual int GetLength() const;
    ColumnView View() const;
    // The lane's client rectangle cut to the control's data width.
    QRect GetDataRect() const;
    int PositionFromX(int x) const;
    int PositionFromXClamped(int x) const;
    // Where the lanes of the control want the letter of a column drawn (x pixel), -1 for no
    // wish or without a control.
    int QueryColumnX(int column) const;
    // The same wish as an offset into the column on a printed page, in tenths of a millimetre;
    // -1 for no wish.
    int QueryPrintColumnX(int column) const;

    // --- Printing and the picture copy --------------------------------------------------------
    // Prints the lane's part of a section at the layout's y and first column; the height used,
    // in tenths of a millimetre. The base prints the title and the number beside the columns.
    virtual int PrintLane(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                          const PrintLayout& layout);
    // Draws the lane into the picture copy at the layout's lane top; the height used, in
    // pixels. The base draws the title and the number beside the columns.
    virtual int DrawForPicture(platform::DeviceContext& dc, const CopyLayout& layout);

    // --- Selection ---------------------------------------------------------------------------
    // The own range in block mode, else the control's column selection.
    HalfOpenRange GetSelection() const;
    bool HasLaneSelection() const;
    bool IsSelected() const { return selected_; }
    void ShowSelection(bool selected);
    virtual void SetLaneSelection(int& a, int& b, bool redraw);
    virtual HalfOpenRange GetLaneSelection() const { return ownRange_; }
    // The lane's own range as the lane keeps it, whatever a subclass shows as its selection.
    HalfOpenRange OwnRange() const { return ownRange_; }
    // Moves the own range's end to the column, without repainting.
    void MoveOwnRangeEnd(int column) { ownRange_.end = column; }
    // Drops the own range; the marks follow the control's state at the next paint.
    void RedrawSelection();
    // The control's caret column changed (drawn where it now stands, taken away where it
    // stood): the base repaints the lane, whose caret follows the control's state.
    virtual void DrawCaret() { update(); }

    // The tool-tip text for a point of the lane, asked of the control's host; empty without a
    // control.
    virtual std::string GetToolText(QPoint point) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    // Paints the lane's content; the base paints nothing.
    virtual void PaintContent(platform::DeviceContext& dc, QPainter& painter);
    // The inverted range, the range marks and the caret, painted last.
    virtual void PaintSelection(platform::DeviceContext& dc);
    // The control the lane stands in, as the lane asks it; null when the lane's parent is not
    // the alignment control.
    LaneHost* Host() const { return host_; }

private:
    friend class CSorlCtrl;

    // The lane passes mouse messages to the control's tool tips.
    bool RelaysTips() const;
    // In the mode where the tip follows the mouse, a shown tip takes the text of the point.
    void FollowTip(QPoint point, QPoint global);
    // The title cut with "..." to a width in the context's units.
    static std::string FitTextWithEllipsis(const platform::DeviceContext& dc, std::string_view text,
                                           int width);
    // Pixels in tenths of a millimetre on this lane's screen.
    int TenthMillimetresX(int pixels) const;
    int TenthMillimetresY(int pixels) const;

    // The parent as the alignment control, kept as the parent changes: the lanes ask it for
    // every column they paint. Null while the parent is no control, and once the control is
    // being destroyed.
    LaneHost* host_ = nullptr;
    std::string title_;
    int start_ = 0;
    int height_ = 0;
    int id_ = 0;
    bool resizeHot_ = false;
    platform::LogFont font_;
    platform::LogFont printFont_;
    // Registered with the control's tool tips (cleared when the control drops its tips).
    bool tipTool_ = false;
    unsigned style_ = kDefaultLaneStyle;
    bool selected_ = false;
    HalfOpenRange ownRange_;
};

// A lane's id, 0 for no lane: what the control's signals carry.
inline int LaneIdOf(const CScrollWnd* lane) {
    return lane == nullptr ? 0 : lane->LaneId();
}

}  // namespace lanes
