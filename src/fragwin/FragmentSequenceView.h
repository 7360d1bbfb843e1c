#pragma once

// The fragment window's Sequence pane: one sequence viewer over the document's working fragment,
// filling the pane. It applies the fragment's viewer settings (grouping, blocks per line,
// amino-acid code, strands) and stores the user's changes of them back, carries the pane's
// display commands (strands, grouping, translations, ambiguity search) and hands every change of
// the bases on: keys the viewer does not use go to the key listener, deletions and pastes to the
// edit listener (the frame performs them in the chromatogram pane's base row), and a changed
// selection to the selection listener.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "fragwin/model/FragmentPositions.h"

class CKySeqFrag;
class QKeyEvent;

namespace SequenceViewer {
class CFragMolSeqManager;
}

namespace fragwin {

class CFragmentDoc;

class CFragmentSequenceView final : public QWidget {
public:
    // Letters per ribbon line the viewer is created with, before the settings apply.
    static constexpr int kInitialRibbonWidth = 50;

    using SelectionListener = std::function<void(std::int32_t first, std::int32_t last)>;
    using KeyListener = std::function<void(int key)>;
    using DeleteListener = std::function<void(std::int32_t first, std::int32_t last)>;

    // The document must outlive the pane.
    explicit CFragmentSequenceView(CFragmentDoc& document, QWidget* parent = nullptr);
    ~CFragmentSequenceView() override;

    void SetSelectionListener(SelectionListener listener);
    void SetKeyListener(KeyListener listener) { keyListener_ = std::move(listener); }
    void SetDeleteListener(DeleteListener listener) { deleteListener_ = std::move(listener); }

    // The working fragment changed as a whole: its display attributes and settings are applied
    // and the viewer reads it anew.
    void OnUpdate();
    void ApplyViewSettings();

    // --- For the frame ---
    // Selects first..last (in either order; -1, -1 clears) when it differs from the selection.
    void SelectRange(std::int32_t first, std::int32_t last);
    // The viewer reads the fragment anew; the caret goes to `position` when it lay after it.
    void RefreshFrom(std::int32_t position);
    std::int32_t GetCaret() const;
    // Puts the caret on the position without scrolling; with `scroll` it is brought into view.
    void SetCaret(std::int32_t position, bool scroll = false);
    std::optional<SymbolRange> GetSelection() const;
    std::int32_t SequenceLength() const;
    // The viewer's attributes follow an edit of `count` bases at `position`.
    void OnSequenceEdit(std::int32_t position, std::int32_t count, bool inserted);
    std::int32_t DisplayChangeCount() const;
    void ResetDisplayChanges();
    // Stores the viewer's fonts, colours and translations in the fragment.
    void StoreDisplayAttributes(CKySeqFrag& fragment) const;

    // --- The pane's commands ---
    void ToggleTwoStrands();
    bool IsTwoStrands() const;
    // Groups of 3, 5, 10 or 20 keep about the line's width; 1 changes the display only.
    void GroupBy(int size);
    void NoGrouping();
    int GroupSize() const;
    void ToggleAminoAcidCode();
    bool IsOneLetterCode() const;
    void TranslateDirect();
    void TranslateComplementary();
    void ClearTranslations();
    // Selects the next (or previous) ambiguity code from the caret; false when there is none.
    bool FindAmbiguous(bool next);
    // Sends the selection (or the base at the caret) to the delete listener, caret kept.
    void DeleteAtCaret();
    bool CanDeleteAtCaret() const;

    SequenceViewer::CFragMolSeqManager* Viewer() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class SeqViewer;
    void CreateViewer();
    // The fragment's and the document's modified flags after a change of the stored settings.
    void MarkSettingsChanged();

    CFragmentDoc& document_;
    std::unique_ptr<SeqViewer> viewer_;
    SelectionListener selectionListener_;
    KeyListener keyListener_;
    DeleteListener deleteListener_;
};

}  // namespace fragwin
