#include "fragwin/info/FragmentInfoView.h"

#include "textview/TextPaneCommands.h"

namespace fragwin {

CFragmentInfoView::CFragmentInfoView(FragmentInfoHost& host, QWidget* parent)
    : CTextView(parent), controller_(Outline(), host) {
    textview::RegisterInfoPaneCommands(
        CommandsToExtend(),
        {[this] { return controller_.CanEditProperties(); }, [this] { EditProperties(); },
         [this] { return controller_.CanFindOnSequence(); }, [this] { OnFindOnSequence(); }});
}

void CFragmentInfoView::OnUpdate(int) {
    CTextView::OnUpdate(0);
}

}  // namespace fragwin
