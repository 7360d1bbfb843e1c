#pragma once

// The contig window's Info pane: an outline text view of the document's working contig, refilled
// from scratch at every update of the document, with every folder closed and the heading as the
// caret, and after every edit, undo and redo in the window with the open folders, the caret line
// and the first line shown kept. Its commands: Edit (also a double click on the heading) on the
// contig's name, description and comment lines, Find on Sequence on a read's line or the heading,
// the view's Camera copy, printing, folder commands and Copy; Paste, Delete, Undo and Redo show
// disabled. The mouse wheel scrolls it.
//
// The frame that hosts it implements contiginfo::ContigInfoHost, puts Commands() in its route
// while the pane is active, calls OnInitialUpdate once and OnUpdate at every change of its
// document, merges the folder commands' menu kPaneMenu into its menu bar and shows the pane
// toolbar of kViewToolBarType while the pane is active.

#include "contigwin/info/model/ContigInfoController.h"
#include "textview/BaseTextView.h"
#include "textview/TextPaneMenus.h"

namespace contiginfo {

class CContigInfoView : public textview::CTextView {
    Q_OBJECT

public:
    // The main frame's pane toolbar while the pane is active, and the menu its frame merges.
    static constexpr int kViewToolBarType = 4;
    static constexpr int kPaneMenu = textview::kFolderCommandsMenuCopy;

    // The host must outlive the pane.
    explicit CContigInfoView(ContigInfoHost& host, QWidget* parent = nullptr);

    // Every update of the document refills the pane, whatever its hint.
    void OnUpdate(int hint);

    void EditProperties() { controller_.EditProperties(); }
    void OnFindOnSequence() { controller_.FindOnSequence(); }
    void SelectLinesWithItemId(std::int32_t id) { controller_.SelectLinesWithItemId(id); }
    // An edit, its undo or redo changed the contig in its window.
    void FollowChange() { controller_.FollowChange(); }

protected:
    void FillContents() override { controller_.Fill(); }

private:
    ContigInfoController controller_;
};

}  // namespace contiginfo
