#pragma once

// The contig window's Info pane: the Info view (textview/InfoTextView.h) of the document's
// working contig. Find on Sequence works on a read's line or the heading, the pane prints, and
// the mouse wheel scrolls it. After every edit, undo and redo in the window it follows the
// change with the open folders, the caret line and the first line shown kept.
//
// The frame that hosts it implements contigwin::ContigInfoHost, puts Commands() in its route
// while the pane is active, calls OnInitialUpdate once and OnUpdate at every change of its
// document, merges the folder commands' menu kPaneMenu into its menu bar and shows the pane
// toolbar of kViewToolBarType while the pane is active.

#include <cstdint>

#include "contigwin/info/model/ContigInfoController.h"
#include "textview/InfoTextView.h"
#include "textview/TextPaneMenus.h"

namespace contigwin {

class CContigInfoView : public textview::InfoTextView<ContigInfoController> {
    Q_OBJECT

public:
    // The main frame's pane toolbar while the pane is active, and the menu its frame merges.
    static constexpr int kViewToolBarType = 4;
    static constexpr int kPaneMenu = textview::kFolderCommandsMenuCopy;

    // The host must outlive the pane.
    explicit CContigInfoView(ContigInfoHost& host, QWidget* parent = nullptr);

    void SelectLinesWithItemId(std::int32_t id) { controller_.SelectLinesWithItemId(id); }
    // An edit, its undo or redo changed the contig in its window.
    void FollowChange() { controller_.FollowChange(); }
};

}  // namespace contigwin
