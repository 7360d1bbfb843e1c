#pragma once

// The main frame as its own commands see it: its bars and its area of fragment and contig
// windows. The main frame implements it; app/MainFrameCommands.h is written against it.

namespace app {

class MainFrameView {
public:
    virtual ~MainFrameView() = default;

    // The Standard toolbar (a band of the rebar with the advanced look) and the status bar.
    virtual bool IsMainToolBarShown() const = 0;
    virtual void ToggleMainToolBar() = 0;
    virtual bool IsStatusBarShown() const = 0;
    virtual void ToggleStatusBar() = 0;
    // The fragment and contig windows inside the frame.
    virtual bool HasDocumentWindows() const = 0;
    virtual void CascadeWindows() = 0;
    virtual void TileWindows() = 0;
    // Closes the frame as the user does.
    virtual void CloseWindow() = 0;
};

}  // namespace app
