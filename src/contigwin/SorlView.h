#pragma once

// A pane that hosts one alignment control filling it. It turns the control's signals into
// virtual callbacks with the lanes themselves as arguments, so that a derived pane (the contig
// alignment pane) reacts to lane selection, caret, column selection, mouse, tip and scroll
// events by overriding them; it forwards keys and Edit Copy to the control and offers its
// selection operations to the panes built on it. It prints the alignment: the page count, the
// page header and footer, and the control's sections on each page.
//
// Its members are defined in:
// - SorlView.cpp: the control's signals as callbacks, the selection and Edit Copy;
// - SorlViewPrint.cpp: the printing.

#include <QWidget>

#include <memory>
#include <string>

#include "contigwin/model/AlignmentPages.h"
#include "lanes/ScrollWnd.h"
#include "lanes/SorlCtrl.h"
#include "platform/Result.h"
#include "platform/print/PrintJob.h"

namespace uikit {
class WyvMessageSink;
}  // namespace uikit

namespace contigwin {

class CSorlView : public QWidget {
    Q_OBJECT
public:
    // The id the hosted control carries among the pane's children.
    static constexpr int kControlId = 999;

    explicit CSorlView(QWidget* parent = nullptr);
    ~CSorlView() override;

    lanes::CSorlCtrl* GetCtrl() const { return ctrl_; }

    // --- The control's operations for the panes built on the host ----------------------------
    void AddPane(std::unique_ptr<lanes::CScrollWnd> lane);
    // The first selected lane; null without one.
    lanes::CScrollWnd* GetActivePane() const;
    void SelectLaneAt(QPoint point, unsigned keyFlags);
    lanes::HalfOpenRange GetSelection() const;
    void SelectPaneByName(const std::string& name, bool notify);
    void SetSelection(int start, int end, bool centreEnd);
    void SetSelectionEx(int start, int end, int mode);
    lanes::CScrollWnd* FindPaneByName(const std::string& name) const;
    void ClearSelection(bool notify);

    // --- Edit Copy -------------------------------------------------------------------------------
    // Enabled while the control has a column selection and a current lane.
    bool CanEditCopy() const;
    // The current lane's letters in the selected columns as text on the clipboard; false when
    // there was nothing to copy.
    bool EditCopy();

    // --- The camera copy ---------------------------------------------------------------------
    // The Camera command: asks for picture or text and copies; false when cancelled. The
    // dialog's refusals go to `messages`.
    virtual bool CopyCamera(uikit::WyvMessageSink& messages);
    // The picture of the lanes ("image/svg+xml" and "image/png") on the clipboard.
    bool CopyPicture();

    // --- Printing ----------------------------------------------------------------------------
    // A job the print loop runs on a printer, the preview or a PDF file; it prints this view,
    // which must outlive it.
    std::unique_ptr<platform::PrintJob> MakePrintJob();
    // Writes every page to a PDF file; the pages written, or why none were.
    platform::Result<int> PrintToPdf(const std::string& path);
    // The page count of the last job.
    const contigwin::AlignmentPages& PageValues() const { return pages_; }

    // The margins and bands of the page, in tenths of a millimetre.
    virtual int GetHeaderHeight() const;
    virtual int GetFooterHeight() const;
    virtual int GetPrintLeftMargin() const;
    virtual int GetPrintRightMargin() const;
    virtual int GetPrintTopMargin() const;
    virtual int GetPrintBottomMargin() const;
    // Stores the margins and bands, in hundredths of a millimetre, in the control.
    virtual void SetPrintLayout(int left, int top, int right, int bottom, int header, int footer);

    // The print job's steps.
    void ComputePageCount(platform::DeviceContext& dc, platform::CPrintInfo& info);
    void PrintPage(platform::DeviceContext& dc, platform::CPrintInfo& info);
    void EndPrinting();

protected:
    // The page header: date and time at the left, "Alignment" in the middle, the page number at
    // the right, and a line under them. The footer draws nothing.
    virtual void DrawHeader(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                            const CRect& rect);
    virtual void DrawFooter(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                            const CRect& rect);

    // Before the lanes are printed or drawn into a picture: a pane brings the lanes it keeps up
    // to date only while on screen up to date. Nothing by default.
    virtual void PrepareLanesForOutput() {}

    // The control's notices; each does nothing unless a pane overrides it.
    virtual void OnPaneSelected(lanes::CScrollWnd* lane, bool selected);
    virtual void OnSelectionChanged(lanes::CScrollWnd* lane, int first, int second);
    virtual void OnCaretSet(int column);
    virtual void OnRangeSelectStart(int start, int end, lanes::CScrollWnd* lane);
    virtual void OnLaneDoubleClick(lanes::CScrollWnd* lane, int x, int y);
    virtual void OnLaneMouseMove(lanes::CScrollWnd* lane, int x, int y, int column);
    // The user asked to delete the lane; only for a lane without lane style 0x1000.
    virtual void OnDeletePane(lanes::CScrollWnd* lane);
    // The tip for a point of a lane; empty by default (no tip).
    virtual std::string OnGetPaneText(lanes::CScrollWnd* lane, int column, int x, int y);
    // The lanes scrolled; `column` is their first visible column after the scroll.
    virtual void OnScrolled(int code, int column);
    virtual void OnDragEnd(bool band);
    virtual void OnSelectionCleared();
    virtual void OnPaneMoved(lanes::CScrollWnd* lane);

    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ConnectControl();
    void PrintPageBody(platform::DeviceContext& dc, platform::CPrintInfo& info);
    lanes::PrintLayout FillPrintLayout() const;

    lanes::CSorlCtrl* ctrl_ = nullptr;
    contigwin::AlignmentPages pages_;
};

}  // namespace contigwin
