#pragma once

// The Chromatogram pane's commands: undo and redo naming the row's newest element, the clipboard
// commands naming the bases they act on, paste of clipboard text in any sequence format, delete,
// select all, zoom, find and the ambiguity search, the picture copy and printing; and the pane's
// context menu as data.

#include <span>
#include <string>

#include "fragwin/FragmentPanes.h"
#include "platform/Result.h"
#include "platform/qt/CommandMenus.h"

namespace graphs {
class CChromoGraphWnd;
}

namespace platform::qt {
class CommandTarget;
}

namespace fragwin {

class CFragmentDoc;

// The Chromatogram pane as its commands see it: the pane the frame knows, with the actions only
// its commands reach.
class ChromPaneCommandView : public FragmentChromPane {
public:
    // Null when the chromatogram window could not be made.
    virtual graphs::CChromoGraphWnd* Window() const = 0;
    virtual CFragmentDoc& Document() const = 0;
    // The program's top frames, over which the pane's messages show.
    virtual const app::TopFrames& Frames() const = 0;
    // The first sequence of clipboard text a sequence reader recognises, pasted at the selection
    // or the caret; the reason when no reader takes the text.
    virtual platform::Status PasteSequenceText(const std::string& text) = 0;
    // The whole picture to the clipboard or, through a file dialog, to a file.
    virtual platform::Status CopyPicture(bool toFile) = 0;
    // The traces and bases printed, or shown in the print preview.
    virtual void Print(bool preview) = 0;
    // The find dialog, opened unless it is open; the next (or previous) ambiguity letter.
    virtual void OpenFind() = 0;
    virtual bool IsFindOpen() const = 0;
    virtual platform::Status FindAmbiguous(bool next) = 0;
};

void RegisterChromPaneCommands(platform::qt::CommandTarget& target, ChromPaneCommandView& pane);

// The pane's context menu.
const platform::qt::MenuItemSpec& ChromPaneContextMenu();

}  // namespace fragwin
