#pragma once

// The two links between a chromatogram's traces and its editable base row, so that traces and
// row scroll, zoom, select and show the caret together: the row seen as the traces need it
// (repaint after a scroll, pixels per base, its marks, a click in the traces selecting in the
// row), and the traces' manager seen as the row's host (the fragment, positions and pixels,
// scrolling, notify windows, blanks and pictures). The pane that holds both makes them.

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "baserow/BaseRowHost.h"
#include "graphs/chrom/model/ChromBaseRowLink.h"
#include "graphs/model/GraphPicture.h"

namespace baserow {
class CEditableSequence;
}

namespace graphs {

class CChromoGraphDataManager;

// What the owner of a chromatogram pane answers for the row's edits; without an owner the pane
// asks its own questions and keeps every undo element.
class ChromRowOwner {
public:
    virtual ~ChromRowOwner() = default;
    virtual void SetEditsModified(bool modified) = 0;
    virtual baserow::AssemblyAnswer AskAssemblyEdit(const std::string& question,
                                                    const std::string& objectWord) = 0;
    virtual bool AskFeatureMapEdit(const std::string& text) = 0;
    // The "Undo level" setting; 0 for no bound.
    virtual std::int32_t GetUndoLevel() const = 0;
};

// The real base row as the traces see it. `client` is the window the traces are painted in:
// a click's graph point is mapped from it onto the row.
class EditableRowLink final : public ChromBaseRowLink {
public:
    EditableRowLink(baserow::CEditableSequence& row, const CChromoGraphDataManager& manager,
                    QWidget& client)
        : row_(row), manager_(manager), client_(&client) {}

    // Places the caret again between its letters and repaints the row.
    void Draw() override;
    int GetBaseWidth() const override;
    // The row keeps its own marks on its own window: it repaints and draws what its queries
    // answer.
    void DrawRangeOnTraces(platform::CAnisotropicDC* dc, int firstColumn, int from,
                           int to) override;
    void DrawCaretOnTraces(platform::CAnisotropicDC* dc, int firstColumn, int caret) override;
    // A click in the traces selects the base above it in the row, as a click on its letter
    // would; the drag goes no further, as the button comes up in the traces.
    void SelectAtPoint(int x, int y) override;
    void GetSelection(int* from, int* to) const override;

private:
    baserow::CEditableSequence& row_;
    const CChromoGraphDataManager& manager_;
    QPointer<QWidget> client_;
};

// The traces' manager as the row's host.
class ChromRowHost final : public baserow::BaseRowHost {
public:
    // `dialogParent` owns the questions asked without an owner.
    ChromRowHost(CChromoGraphDataManager& manager, QWidget& dialogParent)
        : manager_(manager), dialogParent_(&dialogParent) {}

    void SetOwner(ChromRowOwner* owner) { owner_ = owner; }
    void SetSenderId(notices::WindowId id) { senderId_ = id; }

    // RowEditHost
    CKySeqFrag* GetMolecule() const override;
    platform::MessageSink* GetNotifyWindow() const override;
    platform::MessageSink* GetSecondNotifyWindow() const override;
    notices::WindowId GetSenderId() const override { return senderId_; }
    void ShiftTrailingBlanks(std::int32_t delta) override;
    void SetEditsModified(bool modified) override;
    baserow::AssemblyAnswer AskAssemblyEdit(const std::string& question,
                                            const std::string& objectWord) override;
    bool AskFeatureMapEdit(const std::string& text) override;
    void Beep() override;
    std::int32_t GetUndoLevel() const override;

    // BaseRowHost
    std::int32_t GetPointCount() const override;
    std::int32_t GetFirstVisible() const override;
    std::int32_t GetLeadingBlanks() const override;
    std::int32_t GetScale() const override;
    std::int32_t PosToPixel(std::int32_t position) const override;
    std::int32_t PixelToPos(std::int32_t pixel) const override;
    std::int32_t GetScrollStep() const override;
    void SetScrollStep(std::int32_t step) override;
    bool HasHorzScrollBar() const override;
    std::int32_t GetScrollPos() const override;
    void ScrollTo(baserow::RowScroll code, std::int32_t position) override;
    void InvalidateRange(std::int32_t from, std::int32_t to) override;
    void RedrawBand() override;
    platform::LogFont GetFont0() const override;
    bool QueryAlignmentOffset(notices::AlignmentOffsetQuery& query) override;
    bool QueryAlignmentCaret(notices::AlignmentCaretQuery& query) override;
    void SetExportFlag(bool on) override;
    void SetDataSelection(std::int32_t from, std::int32_t to) override;
    // A limited picture shows the data manager's selection across the traces' width.
    platform::Status SaveToFile(const std::string& path, bool limited) override;
    platform::Status CopyPictureToClipboard(bool limited) override;

private:
    // The data manager's selection when the picture is limited to it.
    std::optional<PicturePositions> PictureLimit(bool limited) const;

    CChromoGraphDataManager& manager_;
    QPointer<QWidget> dialogParent_;
    ChromRowOwner* owner_ = nullptr;
    notices::WindowId senderId_ = 0;
};

}  // namespace graphs
