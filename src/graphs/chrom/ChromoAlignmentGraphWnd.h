#pragma once

// One row of a contig alignment with its chromatogram: the chromatogram pane as a lane of the
// alignment control, with its own graph manager. Blank positions before and after the trace
// put each base under its column (9 positions a column); the row follows the alignment's
// horizontal scroll bar, answers its manager's questions for the alignment's first visible
// column, selection and caret so that their marks stand over the traces, maps the control's
// column selection onto its bases, colours N letters, and prints its traces into the
// alignment's printed and pictured bands. The consensus row shows only its letters and marks
// those that are not A, C, G or T.

#include <memory>
#include <string>

#include "graphs/chrom/ChromoGraphWnd.h"
#include "graphs/chrom/model/AlignmentGraphDataManager.h"
#include "platform/Message.h"

namespace graphs {

class CChromoAlignmentGraphWnd final : public CChromoGraphWnd {
    Q_OBJECT
public:
    // The colour of an N in a row's letters.
    static constexpr COLORREF kNLetterColor = RGB(0, 255, 255);

    // What a row shows: a placed fragment's copy (or the consensus) over the lane's columns
    // first .. end - 1 (0-based, as the lanes count them).
    struct Spec {
        CKySeqFrag* fragment = nullptr;  // not owned
        std::string title;
        int firstColumn = 0;
        int endColumn = 0;
        bool consensus = false;
    };
    explicit CChromoAlignmentGraphWnd(const Spec& spec);
    ~CChromoAlignmentGraphWnd() override;

    // Shows the row in its parent (the alignment control) with its own manager.
    bool Create(const QRect& rect, QWidget* parent);
    CAlignmentGraphDataManager* AlignmentManager() const { return manager_; }

    // --- Following the alignment -------------------------------------------------------------
    // Follows the alignment's horizontal scroll bar (a lanes scroll code and the bar's
    // position in columns): the traces' first position becomes the column times the scroll
    // step; nothing for the end of a scroll or when the traces stand there already.
    void SyncHorzScroll(int code, int barPosition);
    // Scrolls the traces, tells the second notify window and redraws the marks.
    void ScrollTo(ScrollCode code, int position);
    // Maps the control's column selection onto the row's bases when (a, b) is not empty.
    void DrawLaneSelection(int a, int b);
    // The control's selection changed away from this selected lane: clears the row's bases.
    void RedrawRange();
    // The marks of a column range and of the control's caret over the traces and the row.
    void DrawControlSelection(int from, int to);
    void RedrawControlSelection();
    // The caret mark of the control's caret column over the traces and the row; the control
    // calls it where the caret stood and where it now stands.
    void DrawCaret() override;
    void SetLaneEnd(int end) { laneEnd_ = end; }

    // --- The lane ------------------------------------------------------------------------------
    int GetEnd() const override { return laneEnd_; }
    std::string_view GetText() const override;
    std::string GetSelectedText() const override;
    COLORREF GetTextColorAt(int index) const override;
    COLORREF GetBackColorAt(int) const override { return lanes::kNoColor; }
    // The x of a column's centre in the traces.
    int GetColumnX(int column) const override;
    // The traces in tenths of a millimetre on a printed page, then the lane's title and number.
    int PrintLane(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                  const lanes::PrintLayout& layout) override;
    // The traces in pixels in the picture copy, then the lane's title and number.
    int DrawForPicture(platform::DeviceContext& dc, const lanes::CopyLayout& layout) override;

protected:
    void OnSize(int cx, int cy) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Answers the manager's questions for the alignment's columns.
    class QueryAnswers final : public platform::ImmediateMessageSink {
    public:
        explicit QueryAnswers(CChromoAlignmentGraphWnd& row) : row_(row) {}
        platform::MessageResult Send(platform::Message message) override;

    private:
        CChromoAlignmentGraphWnd& row_;
    };

    RowStrip StripOf(int left, int top, int columns, double columnWidth, int firstColumn,
                     int height, const platform::LogFont& font) const;

    CAlignmentGraphDataManager* manager_ = nullptr;  // owned by the traces' window
    QueryAnswers answers_{*this};
    int laneEnd_ = 0;
    bool consensus_ = false;
};

}  // namespace graphs
