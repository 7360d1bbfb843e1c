#pragma once

// The fragment window's Info pane: the Info view (textview/InfoTextView.h) of the document's
// working fragment. Find on Sequence works on a feature's line, and the mouse wheel leaves the
// pane where it is.
//
// The slot that hosts it (fragwin/frame/InfoPaneSlot) implements fragwin::FragmentInfoHost,
// calls OnInitialUpdate once and OnUpdate at every change of its document that the frame passes
// on. The frame puts Commands() in its route while the pane is active, merges the folder
// commands' menu kPaneMenu into its menu bar and shows the pane toolbar of kViewToolBarType
// while the pane is active.

#include "fragwin/model/FragmentInfoController.h"
#include "textview/InfoTextView.h"
#include "textview/TextPaneMenus.h"

namespace fragwin {

class FragmentInfoHost;

class CFragmentInfoView : public textview::InfoTextView<FragmentInfoController> {
    Q_OBJECT

public:
    // The main frame's pane toolbar while the pane is active, and the menu its frame merges.
    static constexpr int kViewToolBarType = 1;
    static constexpr int kPaneMenu = textview::kFolderCommandsMenu;

    // The host must outlive the pane.
    explicit CFragmentInfoView(FragmentInfoHost& host, QWidget* parent = nullptr);

    // An edit, its undo or redo changed the fragment's bases in its window.
    void FollowChange() { controller_.FollowChange(); }

protected:
    void Wheel(int) override {}
};

}  // namespace fragwin
