#pragma once

// The sequence viewer window: it shows one nucleotide or protein sequence as a column of
// ribbons, each holding a fixed number of consecutive symbols drawn as lanes (position number,
// symbols in their fonts and colours, one or two strands, translations). It owns no sequence:
// it knows the length and pulls symbols, features, sites, translations and edit marks from its
// owner through the virtual callbacks a subclass implements. Ribbons are built lazily for what
// is shown and cached, so a long sequence costs memory in proportion to the view.
//
// It lays the ribbons out, scrolls and paints them, and hands its other jobs to objects it owns:
// its fonts (Fonts()), where the view stands over the ribbons (View()), the caret and the
// selection (Caret()), its display modes, what the mouse and keys do (ViewerInput), printing
// (ViewerPrinting) and, for each export, a ViewerExport; the attributes of ranges are
// Attributes().
//
// Positions are 0-based; a caret position lies before its symbol. Ranges at this interface
// are inclusive: a selection and every setter's from..to name their first and last symbol (-1
// when unset), and on a circular sequence a range whose start is greater than its end runs
// across the origin. The data callbacks alone take half-open ranges: GetText and the signal
// getters are asked for the positions from .. to - 1. A caller that keeps half-open ranges
// converts with SelectionAsHalfOpen (lanes::ToHalfOpen and lanes::ToInclusive).
//
// Its members are defined in:
// - SeqManager.cpp: the layout, the ribbons, the painting, the edits and the copies;
// - SeqManagerInput.cpp: the caret, the selection, the mouse, the keys, the focus and the tips;
// - SeqManagerPrint.cpp: the printing with its header and footer, and the ribbons it prints.

#include <QAbstractScrollArea>
#include <QKeyEvent>

#include <memory>
#include <optional>
#include <string>

#include "lanes/model/ColumnRanges.h"
#include "platform/Result.h"
#include "platform/draw/DeviceContext.h"
#include "platform/print/PrintJob.h"
#include "records/seqviewer/PropList.h"
#include "records/seqviewer/Signal.h"
#include "seqviewer/SeqAttributes.h"
#include "seqviewer/ViewerExport.h"
#include "seqviewer/ViewerInput.h"
#include "seqviewer/ViewerPrinting.h"
#include "seqviewer/model/CaretRules.h"
#include "seqviewer/model/DisplayModes.h"
#include "seqviewer/model/PropRanges.h"
#include "seqviewer/model/RibbonCache.h"
#include "seqviewer/model/RibbonPlacement.h"
#include "seqviewer/model/RibbonView.h"
#include "seqviewer/model/ViewerCaret.h"
#include "seqviewer/model/ViewerFonts.h"

namespace platform::qt {
class WaitCursor;
}

namespace SequenceViewer {

class CDrawParams;
class CLaneWriter;
class CRibbon;

// The colours the viewer paints with, from its window's palette: selected symbols' background
// and text, and the window's background.
struct ViewerColours {
    COLORREF highlight = 0;
    COLORREF highlightText = 0;
    COLORREF window = 0;
};

class CSeqManager : public QAbstractScrollArea,
                    public AttributesHost,
                    public InputHost,
                    public ExportHost,
                    public PrintingHost {
public:
    explicit CSeqManager(QWidget* parent = nullptr);
    ~CSeqManager() override;

    // Shows a sequence of `length` symbols in ribbons of `ribbonWidth` (at least 1).
    void Create(int length, int ribbonWidth);

    // --- What the owner supplies ---------------------------------------------------------
    // The number shown for a position, and back.
    virtual int ToUserPosition(int position) const { return position + 1; }
    virtual int FromUserPosition(int value) const { return value - 1; }
    virtual bool IsProtein() const { return false; }
    // The complement of A is shown as U.
    virtual bool IsRNA() const { return false; }
    // Appends the symbols from..to-1; false when they cannot be given.
    virtual bool GetText(int from, int to, std::string& symbols) const = 0;
    // Append the signals that meet from..to; false skips them.
    virtual bool GetFeatures(int from, int to, CSignalList& list) const = 0;
    virtual bool GetSites(int from, int to, CSignalList& list) const = 0;
    virtual bool GetExtraSignals(int from, int to, CSignalList& list) const = 0;
    virtual bool GetTranslationSignals(int from, int to, CSignalList& list) const = 0;
    virtual bool GetEdits(int from, int to, CSignalList& list) const = 0;
    // Called after the caret moved.
    virtual void OnCaretMoved(int /*position*/) {}
    // A key the viewer does not handle; by default it goes on to the parent window.
    virtual void OnCustomKey(QKeyEvent* event) { event->ignore(); }

    // The look of a position: the attribute items covering it, in list order, over what
    // params holds; false when none covers it.
    virtual bool GetSymbolParams(int position, SymbolParams& params) const;

    // --- Selection -------------------------------------------------------------------------
    // The ends as stored (from may exceed to).
    virtual void GetSelection(int& from, int& to) const;
    // Selects from..to (inclusive; a position outside the sequence counts as unset). With the
    // caret following the selection, the caret moves to the edge that changed.
    void SetSelection(int from, int to) override;
    virtual bool IsInSelection(int position) const;
    bool HasSelection() const override { return caret_.Selection().HasSelection(); }
    // The selection as half-open symbol boundaries, lowest first; none without a selection or
    // for one across the origin, which no half-open range holds.
    lanes::HalfOpenRange SelectionAsHalfOpen() const;
    ExtendMode GetExtendMode() const { return caret_.Selection().mode; }

    // --- Caret ---------------------------------------------------------------------------------
    // The caret and the selection, their anchor and extension.
    const ViewerCaret& Caret() const override { return caret_; }
    int GetCaretPosition() const override { return caret_.Position(); }
    // Puts the caret before the symbol (length: after the last one), scrolling to it when
    // asked; -1 or a position past the end removes it.
    void SetCaretPosition(int position, bool scroll);
    void SetCaret(int position) { SetCaretPosition(position, false); }
    // The caret placement of selection changes: at the end of a linear sequence the caret is
    // drawn after the last symbol and the position recorded is the last symbol's.
    void MoveCaret(int position, bool noScroll);
    // Places the caret at the offset of the ribbon and records it.
    void PlaceCaret(const CRibbon& ribbon, int offset);
    // The same at a spot; with `show` the ribbon is made visible as by EnsureRibbonVisible.
    // Nothing for an empty sequence.
    void PlaceCaretAt(const CaretSpot& spot, bool show) override;
    void EnsureCaretVisible() override;
    // Whether the caret is drawn: the window has the focus.
    bool IsFocused() const;
    // The ribbon start and caret offset under a point of the view; none for an empty sequence.
    std::optional<CaretSpot> HitTest(QPoint point) override;
    // The tool tip over a caret position: its number, or what lies past the end.
    std::string TipAt(int position) const;

    // --- Export ----------------------------------------------------------------------------------
    // The sequence, or the selection only, written by a ViewerExport as text (1), RTF (2) or
    // bare symbols (3). Fails when the selection is asked for and there is none.
    platform::Result<std::string> SaveToMemory(int format, bool selectionOnly);
    // Writes the export into the file at the path through a safe write: on failure the file is
    // left as it was, and the reason is returned. The wait cursor shows meanwhile.
    platform::Status SaveToFile(const std::string& path, int format, bool selectionOnly,
                                platform::qt::WaitCursor& wait);
    // Empties the clipboard and puts the text and RTF exports on it; without a selection (when
    // only the selection is asked for) it stays empty. A failure only without a clipboard.
    platform::Status CopyToClipboard(bool selectionOnly);
    // Empties the clipboard and puts the selection's bare symbols on it as text; without a
    // selection it stays empty and the result says that nothing was copied.
    platform::Status CopyTextToClipboard();
    // The RTF document's head: style sheet, font table, colour table, information block.
    void WriteRTFHeader(CLaneWriter& writer) const override;
    // A writer of the lanes into the sink, in the format (CLaneWriter::Format).
    CLaneWriter Writer(std::string& sink, std::uint16_t format) const override;
    // Writes the text of the ribbon starting at `start` (built when needed) through the writer;
    // false when the writing stops.
    bool WriteRibbon(int start, CLaneWriter& writer) override;

    // --- Printing ------------------------------------------------------------------------------
    // The ribbons print page by page at the screen's scale between a header and a footer,
    // through the viewer's ViewerPrinting. BeginPrinting lays the pages out and sets the job's
    // last page; PrintPage prints the info's current page; EndPrinting drops the layout. The
    // margins come from the print's page setup; without one they are 0.75 inch left and right
    // and 0.5 inch at the top and bottom.
    void BeginPrinting(platform::DeviceContext& printerDc, platform::CPrintInfo& info);
    void PrintPage(platform::DeviceContext& printerDc, const platform::CPrintInfo& info);
    void EndPrinting();
    // The layout of the job being printed; null outside one.
    const CPrintLayout* GetPrintLayout() const { return printing_.Layout(); }
    // The header band, 0.4 inch high under the top margin, and the footer band, 0.3 inch high
    // over the bottom margin, in screen pixels.
    CRect GetHeaderRect() const override;
    CRect GetFooterRect() const override;
    void DrawHeader(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                    const CRect& rect) override;
    // The date and time, and "Page n": the date at the left on odd pages, at the right on even.
    void DrawFooter(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                    const CRect& rect) override;

    // --- Layout and drawing ------------------------------------------------------------------
    // Drops every ribbon and lays the window out again; repaints when asked.
    void Relayout(bool redraw) override;
    // Places the ribbons and the scroll bars for a view of the given size.
    virtual void RecalcLayout(int cx, int cy);
    // The ribbon holding the position, from the cache or built; null for an empty sequence. A
    // caller may keep it: the cache never frees a ribbon that is held.
    std::shared_ptr<CRibbon> GetRibbon(int position);
    // The width of the view that shows a whole ribbon, with the position numbers, the vertical
    // scroll bar and the frame: no ribbon is cut at the right; 0 without a sequence.
    int WholeRibbonWidth();
    // Shows ribbon `index` at the top (as far as the last page allows); whether the vertical
    // bar is needed.
    bool SetTopRibbon(int index) override;
    // Scrolls the ribbon contents sideways; whether the horizontal bar is needed.
    bool HorizontalShift(int pixels);
    // Scrolls so that the ribbon is entirely visible and, sideways, its symbol at the offset.
    void EnsureRibbonVisible(const CRibbon& ribbon, int offset);
    // Paints the view: background and visible ribbons.
    void PaintView(platform::DeviceContext& dc);
    // Repaints the view.
    void UpdateView() override;
    // Draws the visible ribbons into params' context.
    virtual void Draw(CDrawParams& params);

    // --- Display settings ------------------------------------------------------------------
    // Both strands; answers the previous mode.
    bool SetTwoLinesMode(bool on);
    bool IsTwoLinesMode() const { return modes_.IsTwoLines(); }
    // Symbols a group (0: no groups); answers the previous value.
    int SetGroupBy(int symbols);
    int GetGroupSize() const override { return modes_.GroupBy(); }
    void SetRibbonWide(int symbols);
    int GetRibbonWide() const { return view_.Grid().Width(); }
    // Amino acids as 1 or 3 letters; other values are ignored.
    void SetTranslateMode(int mode);
    int GetTranslateMode() const { return modes_.TranslateMode(); }
    // How positions wrap (DisplayModes::Topology).
    void SetTopology(int topology);
    bool IsCircular() const override { return modes_.IsCircular(); }

    // --- Attributes of ranges --------------------------------------------------------------
    SeqAttributes& Attributes() override { return attributes_; }
    const SeqAttributes& Attributes() const { return attributes_; }
    CPropList& GetPropList() override { return propList_; }
    const CPropList& GetPropList() const override { return propList_; }

    // --- Sequence and changes -------------------------------------------------------------
    // A new length after the owner's sequence changed; the ribbons are laid out again.
    void SetLength(int length);
    // After the owner inserted (or deleted) `count` symbols at the position.
    bool OnSequenceEdit(int position, int count, SequenceEdit edit);
    int GetLength() const override { return view_.Grid().Length(); }
    int GetChangeCount() const { return changeCount_; }
    void ResetChangeCount() { changeCount_ = 0; }
    void AddChange(int delta) override;
    // Up to `count` symbols from the position (wrapping on a circular sequence); how many.
    int GetSymbols(int position, int count, std::string& symbols) const;

    // --- What the ribbons read --------------------------------------------------------------
    int GetHorzShift() const { return view_.Shift(); }
    int NumberMargin() const { return fonts_.NumberMargin(); }
    const std::string& SequenceFace() const override { return fonts_.SequenceFace(); }
    int DefaultSize() const override { return fonts_.DefaultSize(); }
    int DefaultStyle() const { return fonts_.DefaultStyle(); }
    const std::string& TranslationFontSpec() const { return fonts_.TranslationFontSpec(); }
    const std::string& FeatureFontSpec() const { return fonts_.FeatureFontSpec(); }
    const std::string& SiteFontSpec() const { return fonts_.SiteFontSpec(); }
    // A context for measuring text outside painting; the number margin is measured on it first.
    platform::DeviceContext& MeasuringContext() const override;
    ViewerFonts& Fonts() const override { return fonts_; }
    bool IsPositionVisible(int position) const;
    // Where the view stands over the ribbons.
    const RibbonView& View() const override { return view_; }
    // The colours of selected symbols and of the background.
    ViewerColours Colours() const;
    // Ribbons held by the cache now.
    std::size_t CachedRibbons() const { return cache_.Size(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    class Measurer;
    void CalcRibbonRects(int width);
    // What the printing asks (SeqManagerPrint.cpp).
    CSize ScreenResolution() const override;
    std::shared_ptr<PrintedRibbon> ViewerRibbon(int position) override;
    std::shared_ptr<PrintedRibbon> BuildRibbon(int start, int length) override;

    RibbonView view_;
    RibbonCache<CRibbon> cache_;
    CPropList propList_;
    mutable ViewerFonts fonts_;
    mutable std::unique_ptr<Measurer> measurer_;
    DisplayModes modes_;
    ViewerPrinting printing_{*this};
    ViewerCaret caret_;
    ViewerInput input_{*this, caret_};
    int changeCount_ = 0;
    bool layoutBusy_ = false;
    SeqAttributes attributes_{*this};
};

}  // namespace SequenceViewer
