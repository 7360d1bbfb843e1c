#pragma once

// The explorer frame's width as it first opens: wide enough to show every column of its list
// whole, as far as the screen allows. The frame owns one and tells it of each showing.

class QMainWindow;

namespace explorer {

class CXObjListBox;

class ExplorerOpeningSize {
public:
    // The first showing widens the frame to show every column of the list whole, as far as the
    // screen allows; a maximized or full-screen frame keeps its size. Later ones change nothing.
    void OnShown(QMainWindow& frame, const CXObjListBox& list);

private:
    bool openedOnce_ = false;  // the frame was shown once and sized to its list
};

}  // namespace explorer
