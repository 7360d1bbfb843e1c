#pragma once

// The fragment window's panes as the frame and its commands see them: the Sequence pane, which the
// window makes itself, and the places it keeps for its Info pane and its Chromatogram pane,
// which their own libraries build. Each is a small interface of what the frame asks of the pane;
// for the Info and Chromatogram panes the window is handed a factory that makes the pane for a
// document. Without a factory the pane's
// place stays empty, and the commands that need the pane are disabled.
//
// A pane reports to the frame through the frame's message sink, with the pane notices of the
// document windows (selection changed, sequence changed, edit notice, focus, edit permission).

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fragwin/model/FragmentPositions.h"
#include "platform/Result.h"
#include "records/contigwin/DocumentNotices.h"

namespace app {
class TopFrames;
}

namespace baserow {
class UndoHistory;
}

class CAssemblySettings;

namespace uikit {
class CWyvTipOwner;
}  // namespace uikit

namespace platform {
class MessageSink;
class PrinterSetup;
}  // namespace platform

namespace platform::qt {
class CommandTarget;
}

namespace fragwin {

class CFragmentDoc;
class FragmentPrinter;
class FragmentRowOwner;

// The Info pane: the fragment's data as an outline of text.
class FragmentInfoPane {
public:
    virtual ~FragmentInfoPane() = default;
    virtual QWidget* Widget() = 0;
    // The pane's commands, first on the window's route while the pane is active.
    virtual const platform::qt::CommandTarget* Commands() const = 0;
    // Builds its text anew from the working fragment.
    virtual void Rebuild() = 0;
    // Follows an edit of the working fragment's bases, its undo or redo: the text is built
    // anew with the folders open that were open, and the caret line where it was.
    virtual void FollowChange() = 0;
};

// The Sequence pane as the frame and its commands see it: the letters of the working fragment
// with its selection and caret, the display choices the window's commands switch, and the
// deletion and copy of its letters.
class FragmentSequencePane {
public:
    virtual ~FragmentSequencePane() = default;
    virtual QWidget* Widget() = 0;

    // The selection (none without one) and caret; SelectRange takes first..last in either order
    // (-1, -1 clears), SetCaret brings the caret into view with `scroll`.
    virtual std::optional<SymbolRange> GetSelection() const = 0;
    virtual void SelectRange(std::int32_t first, std::int32_t last) = 0;
    virtual std::int32_t GetCaret() const = 0;
    virtual void SetCaret(std::int32_t position, bool scroll = false) = 0;
    virtual std::int32_t SequenceLength() const = 0;

    // The fragment's viewer settings applied anew.
    virtual void ApplyViewSettings() = 0;
    virtual void ToggleTwoStrands() = 0;
    virtual bool IsTwoStrands() const = 0;
    virtual void GroupBy(int size) = 0;
    virtual void NoGrouping() = 0;
    virtual int GroupSize() const = 0;
    virtual void ToggleAminoAcidCode() = 0;
    virtual bool IsOneLetterCode() const = 0;
    virtual void TranslateDirect() = 0;
    virtual void TranslateComplementary() = 0;
    virtual void ClearTranslations() = 0;
    // Selects the next (or previous) ambiguity code from the caret; false when there is none.
    virtual bool FindAmbiguous(bool next) = 0;

    // The selection (or the base at the caret) deleted through the base row, and the Delete
    // command as the menus show it.
    virtual void DeleteAtCaret() = 0;
    virtual DeleteCommand DeleteCommandState() const = 0;
    // The selected letters as text on the clipboard; the reason when nothing was copied.
    virtual platform::Status CopySelectedText() = 0;
};

// The Chromatogram pane: the traces with the editable base row, which carries out every base
// edit of the window and keeps its one undo list.
class FragmentChromPane {
public:
    virtual ~FragmentChromPane() = default;
    virtual QWidget* Widget() = 0;
    // The pane's commands, first on the window's route while the pane is active.
    virtual const platform::qt::CommandTarget* Commands() const = 0;

    // The base row's selection (-1, -1 when none) and caret.
    virtual void GetSelection(std::int32_t& first, std::int32_t& last) const = 0;
    virtual void SetSelection(std::int32_t first, std::int32_t last) = 0;
    virtual std::int32_t GetCaret() const = 0;
    virtual void SetCaret(std::int32_t position) = 0;
    virtual void ScrollToBase(std::int32_t position) = 0;

    // Edits on behalf of another pane, recorded for undo; each sends its notices.
    virtual bool ProcessKey(int key) = 0;
    virtual void DeleteRange(std::int32_t first, std::int32_t last) = 0;
    virtual void Paste(const notices::CPasteBuffer& buffer) = 0;
    // Leaves the typing run, so that the next key starts a new one.
    virtual void EndTypingRun() = 0;
    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
    virtual std::string UndoName() const = 0;
    virtual std::string RedoName() const = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual void ClearUndoHistory() = 0;
    // The row's undo history (null without trace data), and its clean point set to now: the
    // window saved or reloaded its fragment.
    virtual const baserow::UndoHistory* EditHistory() const = 0;
    virtual void MarkEditsSaved() = 0;

    // The base row's edit permission and outside lock, and its edit flags.
    virtual void SetEditOptions(bool editable, bool lock) = 0;
    // An action outside the window holds the base row read-only, or lets it go.
    virtual void SetOutsideLock(bool locked) = 0;
    virtual bool IsEditAllowed() const = 0;
    virtual std::int32_t GetEditFlags() const = 0;
    virtual void SetEditFlags(std::int32_t flags) = 0;
    // Reloads the working fragment and repaints.
    virtual void Refresh() = 0;
    // Shows the working fragment's name as the caption over the traces.
    virtual void RenewCaption() = 0;
};

// What a factory is handed: the document, the frame's sink that receives the pane's notices,
// the window's answers for the base row's edits, the parent widget and the window over which
// the panes' dialogs show, the window's printer (never null from the frame), the printer setup
// the Info pane's prints start from and the tip window that the Chromatogram pane hides before
// it changes (both may be null), and the application's settings with the circular warning's
// (may be null: the warning shown).
struct FragmentPaneContext {
    CFragmentDoc& document;
    platform::MessageSink& frame;
    FragmentRowOwner& rowOwner;
    // The program's top frames, over which the panes' messages show.
    const app::TopFrames& frames;
    QWidget* parent = nullptr;
    QWidget* window = nullptr;
    FragmentPrinter* printer = nullptr;
    platform::PrinterSetup* printerSetup = nullptr;
    uikit::CWyvTipOwner* tips = nullptr;
    CAssemblySettings* settings = nullptr;
};

using InfoPaneFactory =
    std::function<std::unique_ptr<FragmentInfoPane>(const FragmentPaneContext& context)>;
using ChromPaneFactory =
    std::function<std::unique_ptr<FragmentChromPane>(const FragmentPaneContext& context)>;

struct FragmentPaneFactories {
    InfoPaneFactory info;
    ChromPaneFactory chromatogram;
};

}  // namespace fragwin
