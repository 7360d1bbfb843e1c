/*
 * Widens the frame once, at its first showing, by the width its list's columns still lack.
 */
#include "explorer/ExplorerOpeningSize.h"

#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <algorithm>

#include "explorer/ObjListBox.h"

namespace explorer {

void ExplorerOpeningSize::OnShown(QMainWindow& frame, const CXObjListBox& list) {
    if (openedOnce_) {
        return;
    }
    // Set before the other returns, so a frame first shown maximized is not widened later either.
    openedOnce_ = true;
    if (frame.isMaximized() || frame.isFullScreen()) {
        return;
    }
    // The panes take their places at the frame's size before the list is measured.
    frame.layout()->activate();
    const int missing = list.MissingColumnsWidth();
    if (missing == 0) {
        return;
    }
    int wanted = frame.width() + missing;
    if (const QScreen* shown = frame.screen()) {
        // frame.width() leaves out the window border: 1000 wide, 300 missing, 1200 available and a
        // border of 16 give 1184.
        const int border = frame.frameGeometry().width() - frame.width();
        wanted = std::min(wanted, shown->availableGeometry().width() - border);
    }
    // Never narrows a frame that is already wider than the screen allows.
    frame.resize(std::max(wanted, frame.width()), frame.height());
}

}  // namespace explorer
