#pragma once

// The contig window's commands, each reaching the window through its view: the document's Save
// and Close; the frame's pane switching, View Options, pane layout, the Set Selection dialog
// behind the "Sel:" status pane and the status panes' texts; Print, Print Preview and Camera of
// the active pane, and Print Setup.

namespace platform::qt {
class CommandTarget;
}

namespace contigwin {

class ContigView;

void RegisterContigDocumentCommands(platform::qt::CommandTarget& target, ContigView& view);
void RegisterContigFrameCommands(platform::qt::CommandTarget& target, ContigView& view);

}  // namespace contigwin
