#pragma once

// The fragment window's Info pane: an outline text view of the document's working fragment,
// refilled from scratch at every update of the document, with every folder closed and the
// heading as the caret. Its commands: Edit (also a double click on the heading) on the
// fragment's name, description and comment lines, Find on Sequence on a feature's line, the
// view's Camera copy, folder commands and Copy; Cut, Paste, Delete, Undo and Redo show
// disabled. The mouse wheel leaves the pane where it is.
//
// The slot that hosts it (fragwin/frame/InfoPaneSlot) implements fragwin::FragmentInfoHost,
// calls OnInitialUpdate once and OnUpdate at every change of its document that the frame passes
// on. The frame puts Commands() in its route while the pane is active, merges the folder
// commands' menu kPaneMenu into its menu bar and shows the pane toolbar of kViewToolBarType
// while the pane is active.

#include "fragwin/model/FragmentInfoController.h"
#include "textview/BaseTextView.h"
#include "textview/TextPaneMenus.h"

namespace fragwin {

class FragmentInfoHost;

class CFragmentInfoView : public textview::CTextView {
    Q_OBJECT

public:
    // The main frame's pane toolbar while the pane is active, and the menu its frame merges.
    static constexpr int kViewToolBarType = 1;
    static constexpr int kPaneMenu = textview::kFolderCommandsMenu;

    // The host must outlive the pane.
    explicit CFragmentInfoView(FragmentInfoHost& host, QWidget* parent = nullptr);

    // Every update of the document refills the pane, whatever its hint.
    void OnUpdate(int hint);

    void EditProperties() { controller_.EditProperties(); }
    void OnFindOnSequence() { controller_.FindOnSequence(); }
    const FragmentInfoController& Controller() const { return controller_; }

protected:
    void FillContents() override { controller_.Fill(); }
    void Wheel(int) override {}

private:
    FragmentInfoController controller_;
};

}  // namespace fragwin
