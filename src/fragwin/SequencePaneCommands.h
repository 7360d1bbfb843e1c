#pragma once

// The Sequence pane's own commands: blocks per line, the formatting mode with the font boxes of
// the main frame's pane toolbar, the styles, Format Selection and the colour menu under the
// Color button; cut and paste handed to the frame; the picture copy (text and RTF) and printing;
// and the pane's context menu and colour table as data. The pane's display commands that the
// frame carries (strands, grouping, translations) are in FragmentCommands.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "fragwin/model/FragmentPositions.h"
#include "platform/Result.h"
#include "platform/draw/DrawTypes.h"
#include "platform/qt/CommandMenus.h"

namespace uikit {
class FileDialogService;
}  // namespace uikit
class QWidget;

namespace app {
class PaneToolBar;
class TopFrames;
}  // namespace app

namespace platform::qt {
class CommandTarget;
}

namespace SequenceViewer {
class CFragMolSeqManager;
}

namespace fragwin {

class CFragmentDoc;

// The Sequence pane as its own commands see it: the widget their dialogs open over, the viewer
// whose ranges they format, the toolbar and the file dialogs the pane was handed, and the edits
// and copies of the pane's bases.
class SequencePaneCommandView {
public:
    virtual ~SequencePaneCommandView() = default;

    virtual QWidget* Widget() = 0;
    // The program's top frames, which a warning over the pane disables while it is shown.
    virtual const app::TopFrames& Frames() const = 0;
    virtual CFragmentDoc& Document() const = 0;
    virtual SequenceViewer::CFragMolSeqManager* Viewer() const = 0;
    // The main frame's pane toolbar with the font boxes and the Color button (null: none), and
    // where the picture copy asks for a file (null: only the clipboard).
    virtual app::PaneToolBar* PaneToolBar() const = 0;
    virtual uikit::FileDialogService* Files() const = 0;

    // Blocks per line as Set Number of Blocks proposes them, and a line of `blocks` groups.
    virtual int BlocksPerLine() const = 0;
    virtual void SetBlocksPerLine(int blocks) = 0;
    // While on, the font boxes, the styles, Color and Format Selection are enabled.
    virtual bool IsFormattingMode() const = 0;
    virtual void ToggleFormattingMode() = 0;
    // A style bit over the selection (or the caret's base without one).
    virtual void ToggleStyle(int bit) = 0;

    virtual std::optional<SymbolRange> GetSelection() const = 0;
    // Whether the selection may be cut, and the cut (false without a selection).
    virtual bool CanCut() const = 0;
    virtual bool CutSelection() = 0;
    // Where a paste goes, and the first sequence of the clipboard text pasted there; the reason
    // when no reader takes the text.
    virtual std::int32_t PastePosition() const = 0;
    virtual platform::Status PasteSequenceText(const std::string& text) = 0;
    // The selection (or the whole sequence) on the clipboard, or into an RTF or text file.
    virtual platform::Status CopyToClipboard(bool selectionOnly) = 0;
    virtual platform::Status SaveToFile(const std::string& path, bool selectionOnly) = 0;
};

void RegisterSequencePaneOwnCommands(platform::qt::CommandTarget& target,
                                     SequencePaneCommandView& pane);

// The pane's context menu.
const platform::qt::MenuItemSpec& SequencePaneContextMenu();

// One colour of the colour menu: its command, its colour and its text.
struct SequencePaneColour {
    platform::qt::CommandId id;
    COLORREF colour;
    const char* text;
};

// The colour menu's entries in menu order.
std::span<const SequencePaneColour> SequencePaneColours();

// Applies the colour of the command to the selection; false for an id with no colour.
bool ApplySequencePaneColour(SequencePaneCommandView& pane, platform::qt::CommandId id);

}  // namespace fragwin
