#pragma once

// The view an Info pane is: an outline text view of the pane's object, over a controller that
// fills the outline and carries out Edit and Find on Sequence. Every update of the document
// refills the outline from scratch, whatever its hint, with every folder closed and the heading
// as the caret. Its commands: Edit (also a double click on the heading) on the object's name,
// description and comment lines, Find on Sequence, the view's Camera copy, folder commands and
// Copy, with Paste, Delete, Undo and Redo shown disabled (textview/TextPaneCommands.h). The
// contig and fragment windows' Info views are this view over their controllers.

#include "textview/BaseTextView.h"
#include "textview/TextPaneCommands.h"

namespace textview {

// `Logic` is made of the view's outline and the pane's host, and answers Fill, EditProperties,
// CanEditProperties, FindOnSequence and CanFindOnSequence.
template <class Logic>
class InfoTextView : public CTextView {
public:
    // The host must outlive the pane.
    template <class Host>
    explicit InfoTextView(Host& host, QWidget* parent = nullptr)
        : CTextView(parent), controller_(Outline(), host) {
        RegisterInfoPaneCommands(
            CommandsToExtend(),
            {[this] { return controller_.CanEditProperties(); }, [this] { EditProperties(); },
             [this] { return controller_.CanFindOnSequence(); }, [this] { OnFindOnSequence(); }});
    }

    // Every update of the document refills the pane, whatever its hint.
    void OnUpdate(int) { CTextView::OnUpdate(0); }

    void EditProperties() { controller_.EditProperties(); }
    void OnFindOnSequence() { controller_.FindOnSequence(); }

protected:
    void FillContents() override { controller_.Fill(); }

    Logic controller_;
};

}  // namespace textview
