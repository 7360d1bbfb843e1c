#include "contigwin/info/ContigInfoView.h"

#include "textview/TextPaneCommands.h"

namespace contiginfo {

CContigInfoView::CContigInfoView(ContigInfoHost& host, QWidget* parent)
    : CTextView(parent), controller_(Outline(), host) {
    textview::RegisterInfoPaneCommands(
        CommandsToExtend(),
        {[this] { return controller_.CanEditProperties(); }, [this] { EditProperties(); },
         [this] { return controller_.CanFindOnSequence(); }, [this] { OnFindOnSequence(); }});
}

void CContigInfoView::OnUpdate(int) {
    CTextView::OnUpdate(0);
}

}  // namespace contiginfo
