#pragma once

// The chromatogram pane of a fragment: a lane window that holds the traces' graph manager
// window with the four traces A, C, G and T and, over their caption line, the editable base
// row, kept in step: traces and row scroll, zoom, select and show the caret together. It sizes
// the traces and the row, grows the zoom to the fit zoom on a resize, collapses to the letters
// and expands again, passes the wheel to the traces and the focus to the row, prints the traces
// in strips, and forwards the edit, undo, caret, selection and blank operations of its owner to
// the row and the manager. Without a chromatogram it shows "No chromatogram data" and every
// operation answers a neutral value. The fragment window's chromatogram view hosts one; a
// contig alignment row is one too.

#include <QPointer>
#include <memory>
#include <optional>
#include <string>

#include "baserow/model/RowEditView.h"
#include "baserow/model/UndoRecords.h"
#include "graphs/chrom/ChromRowLinks.h"
#include "graphs/chrom/model/ChromoGraphDataManager.h"
#include "lanes/ScrollWnd.h"
#include "platform/Result.h"
#include "platform/print/PrintJob.h"

class CKySeqFrag;
namespace uikit {
class CWyvTipOwner;
}  // namespace uikit

namespace baserow {
class CEditableSequence;
}

namespace graphs {

class CDataManagerWnd;

class CChromoGraphWnd : public lanes::CScrollWnd {
    Q_OBJECT
public:
    static constexpr int kAllOptions = CChromoGraphDataManager::kKeepFrame |
                                       CChromoGraphDataManager::kDescriptionAreas |
                                       CChromoGraphDataManager::kVertScaleAreas;
    static constexpr const char* kNoDataText = "No chromatogram data";

    // The pane of a fragment (not owned; it must outlive the pane).
    explicit CChromoGraphWnd(CKySeqFrag* fragment = nullptr);
    // A lane of an alignment: its title and first column counted from 1.
    CChromoGraphWnd(CKySeqFrag* fragment, std::string title, int firstColumn);
    ~CChromoGraphWnd() override;

    // Shows the pane in the parent over the rectangle with the traces' manager, which it keeps
    // (the traces' window owns it); false, and no window, without a fragment or a manager.
    bool Create(const QRect& rect, QWidget* parent,
                std::unique_ptr<CChromoGraphDataManager> manager);
    // Asked before Create: the pane is created hidden and makes the traces' window only when
    // EnsureTraces is called (an alignment lane calls it when it first comes on screen), so that
    // a pane never seen costs no window. Until then the blanks, scroll step and edit permission
    // given are kept and applied then.
    void DeferTraces() { deferTraces_ = true; }
    // Makes the traces' window of a deferred pane, once.
    void EnsureTraces();
    // The fragment has a chromatogram to show.
    bool HasTraceData() const { return hasTraceData_; }
    // The traces' window is made and can be asked and drawn.
    bool TracesReady() const { return hasTraceData_ && window_ != nullptr; }
    CKySeqFrag* GetMolecule() const { return fragment_; }
    // Null before Create.
    CChromoGraphDataManager* Manager() const { return manager_; }
    CDataManagerWnd* ManagerWindow() const { return window_; }
    // The tip window the traces hide before the wheel and a button press change them; none by
    // default. It holds for the traces' window also when that is made later.
    void SetTipOwner(uikit::CWyvTipOwner* tips);
    // Null without trace data.
    baserow::CEditableSequence* BaseRow() const { return row_.get(); }

    // --- Printing --------------------------------------------------------------------------
    // The print job of the traces in strips with the working bases above them; the manager's
    // printing flag is set from its first step to its last.
    std::unique_ptr<platform::PrintJob> MakePrintJob();
    // Prints every page to a PDF file; the pages printed.
    platform::Result<int> PrintToPdf(const std::string& path);

    // --- Zoom and traces -------------------------------------------------------------------
    void SetZoom(double zoom);
    double GetZoom() const;
    double GetFitZoom() const;
    // The owner's answer to the zoom notices (the row's "[" and "]" keys, an alignment row's
    // wheel): a step in up to the largest zoom, or out down to the fit zoom.
    void ZoomStep(bool zoomIn);
    void ShowTraces(bool show);
    void CollapseTraces();
    void ExpandTraces();
    void SetExpandedHeight(int height) { expandedHeight_ = height; }
    // Sets the point count again after the fragment changed, and repaints.
    void Refresh();
    void RedrawAll();
    QRect GetBaseRowRect() const { return rowRect_; }
    int GetScaleAreaHeight() const;
    int GetTitleHeight() const;

    // --- Selection and caret ---------------------------------------------------------------
    // Selects bases from..to in the row (-1, -1 clears) unless the row has that range already.
    void SetSelection(int from, int to, bool scroll, bool notify);
    void GetSelection(int* from, int* to) const;
    bool HasSelection() const;
    // -1 without trace data.
    int GetCaret() const;
    void SetCaret(int position);
    void ScrollToBase(int position);
    // -1 without trace data.
    int GetPixelsPerBase() const;

    // --- Notify windows and owner ----------------------------------------------------------
    void SetNotifyWindow(platform::MessageSink* sink);
    void SetSecondNotifyWindow(platform::MessageSink* sink);
    void SetRowOwner(ChromRowOwner* owner);

    // --- Edits, undo and the clipboard -----------------------------------------------------
    bool DeleteRange(int from, int to, bool notify);
    platform::Status PasteText(int position, char letter, bool notify);
    platform::Status Paste(const notices::CPasteBuffer& buffer, bool notify);
    bool CanCopy() const { return HasSelection(); }
    bool Copy();
    bool CanCut() const;
    bool Cut();
    // The selection, or the base at the caret, with the caret left where it was.
    void DeleteSelection();
    bool MoveBlock(int from, int to, int delta);
    bool ProcessKey(int virtualKey);
    platform::Status ExportPicture(bool selectionOnly, bool toFile);
    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    std::string GetUndoText() const;
    std::string GetRedoText() const;
    // The kind of the newest element; kNone without one or without trace data.
    baserow::UndoKind GetUndoType() const;
    baserow::UndoKind GetRedoType() const;
    void ClearUndoHistory();
    bool ConfirmEdit();
    bool IsReadOnly() const;
    void SetEditPermission(int permission, bool lock);
    // An action outside the window holds its base row read-only, or lets it go.
    void SetOutsideLock(bool locked);
    // The row's edit flags and context; the flags also go to the fragment.
    void SetDisplayFlags(int flags, int contextKind);
    void GetDisplayFlags(int* flags, int* contextKind) const;

    // --- Blanks and manager ----------------------------------------------------------------
    void SetLeadingBlanks(int n);
    void SetTrailingBlanks(int n);
    void SetBlanks(int leading, int trailing);
    void ShiftLeadingBlanks(int delta);
    void ShiftTrailingBlanks(int delta);
    void GrowLeadingBlanks(int delta);
    void GrowTrailingBlanks(int delta);
    int GetLeadingBlanks() const;
    int GetTrailingBlanks() const;
    void SetScrollStep(int step);
    void UpdateCaption();
    void SetOptionFlags(int flags) { optionFlags_ = flags; }
    int GetOptionFlags() const { return optionFlags_; }
    // Whether the wheel over the traces scrolls and zooms them; off, it passes to the parent.
    void SetWheelEnabled(bool enabled);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // Lays the traces and the row out over the pane's size.
    virtual void OnSize(int cx, int cy);

private:
    void BuildTraces();
    void PlaceTraces(int cx, int height);
    void PlaceRow();
    // The blanks, scroll step and edit permission given before the traces' window was made.
    void ApplyPending();

    CKySeqFrag* fragment_ = nullptr;
    CChromoGraphDataManager* manager_ = nullptr;  // owned by the traces' window
    QPointer<CDataManagerWnd> window_;
    uikit::CWyvTipOwner* tips_ = nullptr;
    std::unique_ptr<ChromRowHost> host_;
    std::unique_ptr<baserow::CEditableSequence> row_;
    std::unique_ptr<EditableRowLink> link_;
    platform::MessageSink* notify_ = nullptr;
    platform::MessageSink* secondNotify_ = nullptr;
    QRect rowRect_;
    int expandedHeight_ = 0;
    double zoom_ = 1.0;
    bool hasTraceData_ = false;
    bool tracesShown_ = true;
    bool wheelEnabled_ = true;
    int optionFlags_ = kAllOptions;
    // A deferred pane's manager until its window is made, and what it is to apply then.
    bool deferTraces_ = false;
    std::unique_ptr<CChromoGraphDataManager> pendingManager_;
    struct PendingBlanks {
        int leading = 0;
        int trailing = 0;
    };
    std::optional<PendingBlanks> pendingBlanks_;
    std::optional<int> pendingScrollStep_;
    struct PendingPermission {
        int permission = 0;
        bool lock = false;
    };
    std::optional<PendingPermission> pendingPermission_;
    std::optional<bool> pendingOutsideLock_;
};

}  // namespace graphs
