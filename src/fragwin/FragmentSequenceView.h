#pragma once

// The fragment window's Sequence pane: one sequence viewer over the document's working fragment,
// filling the pane. It applies the fragment's viewer settings (grouping, blocks per line,
// amino-acid code, strands) and stores the user's changes of them back, carries the pane's
// display commands (strands, grouping, translations, ambiguity search) and hands every change of
// the bases on: keys the viewer does not use go to the key listener, deletions and pastes to the
// edit listener (the frame performs them in the chromatogram pane's base row), and a changed
// selection to the selection listener. Its own commands (SequencePaneCommands) carry the fonts,
// styles and colours of ranges, blocks per line, cut and paste, the picture copy and printing;
// the font boxes and the Color button are the main frame's pane toolbar, which the pane may be
// handed.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "fragwin/FragmentPanes.h"
#include "fragwin/SequencePaneCommands.h"
#include "fragwin/model/FragmentPositions.h"
#include "platform/Result.h"
#include "records/contigwin/DocumentNotices.h"

class CKySeqFrag;
namespace uikit {
class FileDialogService;
}  // namespace uikit
class QKeyEvent;
class QPoint;

namespace app {
class PaneToolBar;
class TopFrames;
}  // namespace app

namespace platform {
class PrintJob;
}

namespace platform::qt {
class CommandTarget;
}

namespace SequenceViewer {
class CFragMolSeqManager;
}

namespace fragwin {

class CFragmentDoc;

class CFragmentSequenceView final : public QWidget,
                                    public FragmentSequencePane,
                                    public SequencePaneCommandView {
public:
    // Letters per ribbon line the viewer is created with, before the settings apply.
    static constexpr int kInitialRibbonWidth = 50;

    using SelectionListener = std::function<void(std::int32_t first, std::int32_t last)>;
    // Hears the keys the viewer does not use, as the base row's key codes (RowKeyCode).
    using KeyListener = std::function<void(int rowKey)>;
    using DeleteListener = std::function<void(std::int32_t first, std::int32_t last)>;
    using PasteListener = std::function<void(const notices::CPasteBuffer& buffer)>;
    // Asked to show the pane's popup menu at the point (screen coordinates).
    using ContextMenuListener = std::function<void(const QPoint& globalPosition)>;

    // The document and the top frames (over which the pane's messages show) must outlive the
    // pane.
    CFragmentSequenceView(CFragmentDoc& document, const app::TopFrames& frames,
                          QWidget* parent = nullptr);
    ~CFragmentSequenceView() override;

    void SetSelectionListener(SelectionListener listener);
    void SetKeyListener(KeyListener listener) { keyListener_ = std::move(listener); }
    void SetDeleteListener(DeleteListener listener) { deleteListener_ = std::move(listener); }
    void SetPasteListener(PasteListener listener) { pasteListener_ = std::move(listener); }
    void SetContextMenuListener(ContextMenuListener listener) {
        contextMenuListener_ = std::move(listener);
    }
    // The main frame's pane toolbar (may be null: none) and where the picture copy asks for a
    // file (may be null: only the clipboard); both must outlive the pane.
    void SetPaneToolBar(app::PaneToolBar* toolbar) { toolbar_ = toolbar; }
    app::PaneToolBar* PaneToolBar() const override { return toolbar_; }
    void SetFiles(uikit::FileDialogService* files) { files_ = files; }
    uikit::FileDialogService* Files() const override { return files_; }
    CFragmentDoc& Document() const override { return document_; }
    QWidget* Widget() override { return this; }
    const app::TopFrames& Frames() const override { return frames_; }
    // The pane's own commands, first on the window's route while the pane is active.
    const platform::qt::CommandTarget& Commands() const { return *commands_; }

    // The working fragment changed as a whole: its display attributes and settings are applied
    // and the viewer reads it anew.
    void OnUpdate();
    void ApplyViewSettings() override;

    // --- For the frame ---
    // Selects first..last (in either order; -1, -1 clears) when it differs from the selection.
    void SelectRange(std::int32_t first, std::int32_t last) override;
    // The viewer reads the fragment anew; the caret goes to `position` when it lay after it.
    void RefreshFrom(std::int32_t position);
    std::int32_t GetCaret() const override;
    // Puts the caret on the position without scrolling; with `scroll` it is brought into view.
    void SetCaret(std::int32_t position, bool scroll = false) override;
    std::optional<SymbolRange> GetSelection() const override;
    std::int32_t SequenceLength() const override;
    // The viewer's attributes follow an edit of `count` bases at `position`.
    void OnSequenceEdit(std::int32_t position, std::int32_t count, bool inserted);
    std::int32_t DisplayChangeCount() const;
    void ResetDisplayChanges();
    // Stores the viewer's fonts, colours and translations in the fragment.
    void StoreDisplayAttributes(CKySeqFrag& fragment) const;

    // --- The pane's commands ---
    void ToggleTwoStrands() override;
    bool IsTwoStrands() const override;
    // Groups of 3, 5, 10 or 20 keep about the line's width; 1 changes the display only.
    void GroupBy(int size) override;
    void NoGrouping() override;
    int GroupSize() const override;
    void ToggleAminoAcidCode() override;
    bool IsOneLetterCode() const override;
    void TranslateDirect() override;
    void TranslateComplementary() override;
    void ClearTranslations() override;
    // Selects the next (or previous) ambiguity code from the caret; false when there is none.
    bool FindAmbiguous(bool next) override;
    // Sends the selection (or the base at the caret) to the delete listener, caret kept.
    void DeleteAtCaret() override;
    // The Delete command as the pane's menus show it, and whether it may run.
    DeleteCommand DeleteCommandState() const override;
    platform::Status CopySelectedText() override;
    bool CanDeleteAtCaret() const;
    // Copies the selection as text, then hands it to the delete listener; false without a
    // selection.
    bool CutSelection() override;
    // Whether the selection may be cut: the document may be edited and both ends are set.
    bool CanCut() const override;
    // Where a paste goes: the selection's lower end, else the caret (the start without one).
    std::int32_t PastePosition() const override;
    // The first sequence that a sequence reader finds in the text, handed to the paste listener
    // for the paste position; the reason when no reader takes the text.
    platform::Status PasteSequenceText(const std::string& text) override;

    // Blocks per line as Set Number of Blocks proposes them: the line's width in groups.
    int BlocksPerLine() const override;
    // A line of `blocks` groups (without grouping, groups of 1 from now on), stored in the
    // settings.
    void SetBlocksPerLine(int blocks) override;

    // While on, the font boxes, the styles, Color and Format Selection are enabled.
    bool IsFormattingMode() const override { return formatting_; }
    void ToggleFormattingMode() override { formatting_ = !formatting_; }
    // A style bit over the selection (or the caret's base without one): off when it is on
    // over the whole range, else on.
    void ToggleStyle(int bit) override;

    // The selection (or the whole sequence) as text and RTF on the clipboard, or written to the
    // file as RTF when its extension is "rtf" in any case, else as plain text.
    platform::Status CopyToClipboard(bool selectionOnly) override;
    platform::Status SaveToFile(const std::string& path, bool selectionOnly) override;

    // The ribbons as a print job, and printed into a PDF file (its page count).
    std::unique_ptr<platform::PrintJob> MakePrintJob();
    platform::Result<int> PrintToPdf(const std::string& path);

    SequenceViewer::CFragMolSeqManager* Viewer() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class SeqViewer;
    void CreateViewer();
    // The fragment's and the document's modified flags after a change of the stored settings.
    void MarkSettingsChanged();

    CFragmentDoc& document_;
    const app::TopFrames& frames_;
    std::unique_ptr<SeqViewer> viewer_;
    SelectionListener selectionListener_;
    KeyListener keyListener_;
    DeleteListener deleteListener_;
    PasteListener pasteListener_;
    ContextMenuListener contextMenuListener_;
    app::PaneToolBar* toolbar_ = nullptr;
    uikit::FileDialogService* files_ = nullptr;
    std::unique_ptr<platform::qt::CommandTarget> commands_;
    bool formatting_ = false;
};

}  // namespace fragwin
