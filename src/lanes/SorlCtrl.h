#pragma once

// The alignment control: one widget that stacks any number of lanes (CScrollWnd and its
// subclasses) and scrolls them together, horizontally by column and vertically by whole lanes.
// Left of the lanes it paints a name column and a number column. Lanes are pinned to the top,
// scroll, or are pinned to the bottom. It keeps the column selection, the lane selection and
// the rubber-band block selection, and reports what the user does through its signals, which
// carry lane ids and full-width columns.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lanes/LetterCells.h"
#include "lanes/ScrollWnd.h"
#include "lanes/TextWidths.h"
#include "lanes/model/LaneList.h"
#include "lanes/model/ScrollMath.h"
#include "lanes/model/SelectionRules.h"

class QMimeData;
class QRubberBand;
class QScrollBar;
class QTimer;
namespace uikit {
class WyvMessageSink;
}  // namespace uikit

namespace lanes {

class CTextWnd;

// Control style bits.
inline constexpr unsigned kStyleScroll = 0x1;
inline constexpr unsigned kStyleFit = 0x2;
inline constexpr unsigned kStyleNames = 0x4;
inline constexpr unsigned kStyleNumbers = 0x8;
inline constexpr unsigned kStyleNoLabelSelect = 0x10;
inline constexpr unsigned kStyleMultiSelect = 0x20;
inline constexpr unsigned kStyleTopNotSelectable = 0x40;
inline constexpr unsigned kStyleBottomNotSelectable = 0x80;
inline constexpr unsigned kStyleWholeLabel = 0x100;
inline constexpr unsigned kStyleNoFocusRect = 0x200;
inline constexpr unsigned kStyleDeleteCurrent = 0x400;
inline constexpr unsigned kStyleDeleteSelected = 0x800;
inline constexpr unsigned kStyleNoLaneDrag = 0x1000;
inline constexpr unsigned kStyleTipsMask = 0x70000;
inline constexpr unsigned kStyleTipsFollow = 0x20000;
inline constexpr unsigned kStyleNoTips = 0x40000;
inline constexpr unsigned kStyleNoColumnSelect = 0x100000;
inline constexpr unsigned kStyleNoRangeMarks = 0x400000;
inline constexpr unsigned kStyleBlockSelect = 0x800000;
inline constexpr unsigned kStyleNoClickDrag = 0x1000000;
inline constexpr unsigned kStyleAlwaysControl = 0x2000000;
inline constexpr unsigned kDefaultCtrlStyle = 0x1040D;

// One lane's block range, saved by the host and put back by the lane's title.
struct BlockSelectionEntry {
    std::string name;
    int start = kNoColumn;
    int end = kNoColumn;
    bool operator==(const BlockSelectionEntry&) const = default;
};

class CSorlCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CSorlCtrl(QWidget* parent = nullptr);
    ~CSorlCtrl() override;

    // --- Lanes -------------------------------------------------------------------------------
    // Takes the lane (made a child of the control) and files it in its group.
    void AddPane(std::unique_ptr<CScrollWnd> lane);
    // Takes the lane (made a child of the control) and files it right after `after`, in the
    // group of `after`; at the end of its own group when `after` is not in the list.
    void AddPaneAfter(std::unique_ptr<CScrollWnd> lane, const CScrollWnd& after);
    // Takes the lane out; deletes it when asked, else hands it back.
    std::unique_ptr<CScrollWnd> RemovePane(CScrollWnd* lane, bool destroy);
    void ReinsertPane(CScrollWnd* lane);
    void RemoveAllPanes();
    CScrollWnd* FindPaneByName(const std::string& name) const;
    CScrollWnd* FindPaneById(int id) const;
    // The lane at the height y (control coordinates), searched from the end of the list.
    CScrollWnd* LaneFromPoint(int y) const;
    int GetLaneIndex(const CScrollWnd* lane) const { return lanes_.IndexInGroup(lane); }
    const LaneList<CScrollWnd>& Lanes() const { return lanes_; }
    CTextWnd* FillerLane() const { return filler_; }
    // The letter pictures the text lanes share.
    LetterCells& Cells() { return cells_; }

    // --- Geometry ------------------------------------------------------------------------------
    // The longest lane's end with the number column, else 0; taken at the last layout, so a
    // host that changes a lane's content lays the control out again.
    int GetLength() const { return HasStyle(kStyleNumbers) ? length_ : 0; }
    int GetFirstColumn() const { return firstColumn_; }
    void SetFirstColumn(int column) { firstColumn_ = column; }
    int GetVisibleColumns() const { return visibleColumns_; }
    int GetFirstLane() const { return firstLane_; }
    void SetFirstLane(int index) { firstLane_ = index; }
    double GetScale() const { return scale_; }
    void SetHorzScale(int pixels) { scale_ = pixels; }
    int GetDataMargin() const { return kDataMargin; }
    unsigned GetStyle() const { return style_; }
    unsigned HasStyle(unsigned mask) const { return style_ & mask; }
    unsigned SetStyle(unsigned bits);
    unsigned ModifyStyle(unsigned remove, unsigned add);
    QRect NameRect() const { return nameRect_; }
    QRect NumberRect() const { return numberRect_; }
    QRect DataRect() const { return dataRect_; }
    QRect GetLaneLabelRect(const CScrollWnd* lane) const;
    // The data columns from the top section's top to the bottom section's bottom.
    QRect GetLaneArea() const;
    // The column under a control x, through the filler lane.
    int ColumnFromPoint(int x) const;

    void RecalcLayout();
    void Relayout(bool redraw);
    void ScrollToColumn(int column);
    bool EnsureColumnVisible(int column);
    // Scrolls the lanes up or down, as little as it takes, so that the scrolling lanes from
    // `first` to `last` (the same lane for one) show whole; `first` goes to the top when they
    // cannot all show. Nothing for lanes not in the scrolling group.
    void EnsureLanesVisible(const CScrollWnd* first, const CScrollWnd* last);
    // A horizontal scroll code (ScrollCode) with the position it carries.
    void OnHScroll(int code, int position);
    void OnVScroll(int code, int position);
    QScrollBar* HorizontalBar() const { return hbar_; }
    QScrollBar* VerticalBar() const { return vbar_; }

    // --- Column selection -------------------------------------------------------------------
    HalfOpenRange GetSelection() const { return {anchor_, end_}; }
    void SetSelectionRange(int anchor, int end);
    bool HasSelection() const;
    void ClearSelection(bool notify);
    void StartSelectionAt(int column);
    void SetSelection(int start, int end, bool centreEnd);
    void SetSelectionEx(int start, int end, int mode);
    bool CanSelectColumn(int column) const;
    int GetCaret() const { return caret_; }
    void SetCaret(int column);
    void RemoveCaret();

    // Called by the lanes' mouse handlers.
    void BeginCaretDrag(int column);
    bool ExtendSelection(int column);
    void BeginRangeSelect(CScrollWnd* lane);
    void BeginBlockSelect(int column, QPoint pointInControl, CScrollWnd* lane);
    void NormalizeSelection(int column);
    void EndDrag();
    // A mouse move during a drag, in control coordinates.
    void TrackMouse(QPoint point, Qt::KeyboardModifiers modifiers);
    void EndBlockSelect();
    bool IsColumnDrag() const { return columnDrag_; }
    bool IsBandActive() const { return bandActive_; }

    // --- Lane selection -----------------------------------------------------------------------
    void SelectPane(CScrollWnd* lane, unsigned flags, bool notify);
    void SetPaneSelected(CScrollWnd* lane, bool selected, bool notify);
    void SelectLaneAt(QPoint point, unsigned flags);
    void SelectPaneByName(const std::string& name, bool notify);
    CScrollWnd* GetCurrentPane() const { return current_; }
    CScrollWnd* GetAnchorPane() const { return anchorPane_; }
    CScrollWnd* GetActivePane() const;
    std::vector<CScrollWnd*> GetSelectedPanes() const;

    // --- Block selection ------------------------------------------------------------------------
    std::vector<BlockSelectionEntry> GetBlockSelection() const;
    bool HasMultiBlockSelection() const;
    void RestoreBlockSelection(const std::vector<BlockSelectionEntry>& entries);

    // --- Tool tips ----------------------------------------------------------------------------
    // The host's text for a point of a lane: (lane id, column, x, y in the lane) -> text.
    using PaneTextProvider = std::function<std::string(int, int, int, int)>;
    void SetPaneTextProvider(PaneTextProvider provider) { paneText_ = std::move(provider); }
    // The host's text, at most kMaxTipText characters; empty without a host.
    std::string RequestPaneText(const CScrollWnd& lane, int column, QPoint point) const;
    static constexpr std::size_t kMaxTipText = 255;

    // Drops every lane's tool tip; lanes added later get theirs again.
    void DisableLaneTips();

    // --- Printing and the picture copy ----------------------------------------------------------
    // The x pixel at which the lanes want the letter of a column, -1 for no wish: the answer of
    // the last lane of the list, the one whose wish counts.
    int BroadcastToPanes(int column) const;
    const PrintSettings& GetPrintSettings() const { return printSettings_; }
    void SetPrintSettings(const PrintSettings& settings) { printSettings_ = settings; }
    // The settings are stored in hundredths of a millimetre and read in tenths.
    void SetPrintMargins(int left, int top, int right, int bottom);
    void SetHeaderHeight(int height) { printSettings_.headerHeight = height; }
    void SetFooterHeight(int height) { printSettings_.footerHeight = height; }
    void SetSectionTitleHeight(int height) { printSettings_.sectionTitleHeight = height; }
    int GetPrintLeftMargin() const { return PrintSettings::Tenths(printSettings_.left); }
    int GetPrintRightMargin() const { return PrintSettings::Tenths(printSettings_.right); }
    int GetPrintTopMargin() const { return PrintSettings::Tenths(printSettings_.top); }
    int GetPrintBottomMargin() const { return PrintSettings::Tenths(printSettings_.bottom); }
    int GetHeaderHeight() const { return PrintSettings::Tenths(printSettings_.headerHeight); }
    int GetFooterHeight() const { return PrintSettings::Tenths(printSettings_.footerHeight); }
    int GetSectionTitleHeight() const {
        return PrintSettings::Tenths(printSettings_.sectionTitleHeight);
    }

    // The longest lane name shown, in characters; -1 for no limit.
    int GetNameLimit() const { return nameLimit_; }
    void SetNameLimit(int characters) { nameLimit_ = characters; }
    // The label font of printed pages (tenths of a millimetre).
    const platform::LogFont& GetPrintFont() const { return printFont_; }
    // The widths of the name and number columns: on screen in pixels, printed (`print`) in the
    // units of `dc`, measured in the print font.
    int GetNameColumnWidth(bool print, platform::DeviceContext* dc) const;
    int GetNumberColumnWidth(bool print, platform::DeviceContext* dc) const;

    // The printed width of one column, at most `limit` unless limit is -1.
    double GetColumnWidth(double limit) const;
    // The columns a section of `width` holds.
    int ColumnsInWidth(int width) const;
    int GetSectionCount(int columnsPerSection) const;
    // The columns of a section in fit mode: the visible ones, or all before the first layout.
    int FittedColumns() const;
    // The printed height of the lanes, each at most `cap` high.
    int GetPrintHeight(int cap) const;
    // The pages one section needs when it is split between pages of `pageHeight`.
    int GetSplitPageCount(int pageHeight) const;
    // One page of sections that share a page, and one page of a section split over pages (page
    // from 1). The page starts below the top margin and the header band.
    void PrintStackedPage(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                          PrintLayout& layout);
    void PrintPagedSection(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                           PrintLayout& layout, int page);
    // The lane that began the last page printed of a split section; null after its last lane.
    CScrollWnd* GetStopLane() const { return stopLane_; }
    void SetStopLane(CScrollWnd* lane) { stopLane_ = lane; }

    // --- The camera copy ------------------------------------------------------------------------
    // The longest title in characters: class 0 counts all lanes, class 1 the lanes of the text
    // copy; another class counts none.
    int GetMaxNameLength(int laneClass) const;
    // The listing of the lanes of the text copy over all columns (`whole`) or the selected ones,
    // wrapped into blocks of `blockLength` columns when `wrap` is set.
    std::string WriteAlignmentText(bool whole, bool wrap, int blockLength) const;
    // The same listing as an RTF document whose letters keep their colours.
    std::string WriteAlignmentRtf(bool whole, bool wrap, int blockLength) const;
    // Where the picture of the lanes puts names, numbers and columns.
    CopyLayout GetCopyLayout() const;
    // Draws every lane, in list order, into the picture of the layout, y growing upwards from
    // 0 at its top.
    void DrawPicture(platform::DeviceContext& dc, CopyLayout& layout);
    // The listing as plain text and as RTF ("text/plain", "text/rtf").
    std::unique_ptr<QMimeData> TextMimeData(bool whole, bool wrap, int blockLength) const;
    // The picture of the lanes as SVG and PNG ("image/svg+xml", "image/png").
    std::unique_ptr<QMimeData> PictureMimeData();
    // Put them on the clipboard; false without a clipboard.
    bool CopyAsText(bool whole, bool wrap, int blockLength);
    bool CopyAsMetafile();
    // Asks for the format, range and wrapping, then copies; false when cancelled. The dialog's
    // refusals go to `messages`.
    bool CopyCamera(bool allowMetafile, bool allowText, uikit::WyvMessageSink& messages);

    // Moves the lane into `group` (0x10, 0x20, 0x40) before the lane at `index` of that group,
    // at the end of the list when the group has fewer lanes; nothing for index -1.
    void MovePane(CScrollWnd* lane, int index, unsigned group);

    // Keys forwarded by the host (Qt key codes).
    void OnKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

signals:
    void paneSelected(int laneId, bool selected);
    void selectionChanged(int laneId, int first, int second);
    void caretSet(int column);
    void rangeSelectStarted(int start, int end, int laneId);
    void selectionCleared();
    void doubleClicked(int laneId, int x, int y);
    void mouseMoved(int laneId, int x, int y, int column);
    // The lanes scrolled by a scroll code; `column` is the first visible column after the
    // scroll, whatever the code.
    void scrolled(int code, int column);
    void deleteCurrentLane(int laneId);
    void deleteSelectedLanes(int count);
    void dragEnded(bool band);
    void paneMoved(int laneId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    static constexpr int kDataMargin = 5;

    void ComputeColumns();
    // The name, number and data columns side by side, the first two of these widths.
    void PlaceColumns(int nameWidth, int numberWidth);
    void ComputeSections();
    void FitScale(bool force);
    void ComputeBars();
    void PositionLanes();
    // Takes the lane and files it at the place (at the end of its group for kNoPos).
    void FileLane(std::unique_ptr<CScrollWnd> lane, LaneList<CScrollWnd>::Pos place);
    int NameColumnWidth() const;
    int NumberColumnWidth() const;
    std::vector<int> ScrollingHeights() const;
    VisibleLanes ScrollingVisible() const;
    void DrawLaneLabel(QPainter& painter, const CScrollWnd* lane);
    void DrawLabels(QPainter& painter);
    void ScrollPanes(int count, bool towardsHigher);
    void UpdateLanes();
    // Every lane draws the caret at the caret column, or takes it away from there.
    void DrawCaretOnLanes();
    void RedrawSelectionChange(int a, int b);
    void ContinueLaneDrag(QPoint point);
    void DropLane(QPoint point, bool control);
    void TrackBand(QPoint point);
    void AutoScrollStep();
    void CentreOn(int column);
    void ForgetLane(const CScrollWnd* lane);
    std::vector<CScrollWnd*> AllPainted() const;
    int IdOf(const CScrollWnd* lane) const { return lane == nullptr ? 0 : lane->LaneId(); }

    int LongestLane() const;
    // The section title " Section n" at the layout's y; the height it takes.
    int PrintSectionTitle(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                          const PrintLayout& layout) const;
    std::vector<int> PrintedHeights(int cap) const;
    // Which lanes a later page of a split section prints again: the rulers.
    std::vector<bool> RepeatedOnEveryPage() const;
    // The lane that begins each page of a section split over pages of `pageHeight`.
    std::vector<int> SplitPageStarts(int pageHeight) const;
    // A title cut to the name limit, with "..." when a limit is set.
    std::string LimitedTitle(const std::string& title) const;
    struct ListingParts;
    ListingParts ListingOf(bool whole, bool wrap, int blockLength) const;

    LaneList<CScrollWnd> lanes_;
    PaneTextProvider paneText_;
    PrintSettings printSettings_;
    LetterCells cells_;
    int length_ = 0;
    CTextWnd* filler_ = nullptr;
    QWidget* sepTop_ = nullptr;
    QWidget* sepBottom_ = nullptr;
    QWidget* bumperTop_ = nullptr;
    QWidget* bumperBottom_ = nullptr;
    QScrollBar* hbar_ = nullptr;
    QScrollBar* vbar_ = nullptr;
    QRubberBand* band_ = nullptr;
    QTimer* autoScroll_ = nullptr;

    double scale_ = 0.0;
    CScrollWnd* current_ = nullptr;
    CScrollWnd* anchorPane_ = nullptr;
    CScrollWnd* rangeLane_ = nullptr;
    CScrollWnd* dragged_ = nullptr;
    bool columnDrag_ = false;
    int anchor_ = kNoColumn;
    int end_ = kNoColumn;
    int caret_ = kNoColumn;
    bool bandActive_ = false;
    QPoint bandAnchor_;
    QPoint bandCorner_;
    bool laneDrag_ = false;
    QPoint dragStart_;
    QPoint dragPoint_;
    QRect dragRect_;
    bool showDragRect_ = false;
    QPoint autoPoint_;
    Qt::KeyboardModifiers autoModifiers_;
    int firstColumn_ = 0;
    int visibleColumns_ = 0;
    int firstLane_ = 0;
    unsigned style_ = kDefaultCtrlStyle;
    int nextLaneId_ = 1000;
    QRect nameRect_, numberRect_, dataRect_, topSection_, bottomSection_;
    bool hbarNeeded_ = false;
    bool vbarNeeded_ = false;
    platform::LogFont labelFont_;
    platform::LogFont printFont_;
    int nameLimit_ = -1;
    mutable TextWidths nameWidths_;
    CScrollWnd* stopLane_ = nullptr;
};

}  // namespace lanes
