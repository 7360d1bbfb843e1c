#pragma once

// The fragment window's answers for the base row of its Chromatogram pane: whether the window
// is modified after an edit, an undo or a redo of the row (it stays modified while the changes
// it holds besides the row's edits are unsaved, which it keeps here beside the row's history),
// the row's questions in the program's message boxes over the window, and the undo level.

#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>

#include "fragwin/model/FragmentUnsavedState.h"
#include "graphs/chrom/ChromRowLinks.h"

class CAssemblySettings;
class QWidget;

namespace app {
class TopFrames;
}

namespace fragwin {

class CFragmentDoc;
class FragmentDocPanes;

class FragmentRowOwner final : public graphs::ChromRowOwner {
public:
    // `settings` (may be null: no undo bound) holds the undo level; the document, the panes
    // (their display changes), the frames and the settings must outlive this object; the
    // questions are asked over `window`.
    FragmentRowOwner(CFragmentDoc& document, const FragmentDocPanes& panes,
                     const app::TopFrames& frames, const CAssemblySettings* settings,
                     QWidget& window);

    // The row's undo history, once the pane that holds the row is made (null: no row); it must
    // outlive this object.
    void Track(const baserow::UndoHistory* rowHistory);
    // Whether the window holds changes not yet saved (null without a row).
    const FragmentUnsavedState* UnsavedState() const { return unsaved_.get(); }

    // The changes besides the row's edits, and the save or reload that leaves none.
    void PropertiesEdited();
    void FragmentChangedOutsideRow();
    void Saved();

    // --- graphs::ChromRowOwner ---
    void SetEditsModified(bool modified) override;
    baserow::AssemblyAnswer AskAssemblyEdit(const std::string& question,
                                            const std::string& objectWord) override;
    bool AskFeatureMapEdit(const std::string& text) override;
    std::int32_t GetUndoLevel() const override;

private:
    CFragmentDoc& document_;
    const FragmentDocPanes& panes_;
    const app::TopFrames& frames_;
    const CAssemblySettings* settings_;
    QPointer<QWidget> window_;
    std::unique_ptr<FragmentUnsavedState> unsaved_;
};

}  // namespace fragwin
