#pragma once

// The places the contig window keeps for its Info pane and its Graph pane, which their own
// libraries build: each is a small interface of what the frame asks of the pane (the Graph
// pane's is its library's ContigGraphPane), made by a factory the window is handed. Without a
// factory the pane's place stays empty. A pane reports to the frame through the message sink it
// is given, with the object-change notices.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "contigwin/ContigGraphPane.h"

namespace platform {
class MessageSink;
}

namespace platform::qt {
class CommandTarget;
}

namespace contigwin {

class CContigDoc;

// The Info pane: the contig's data as an outline of text.
class ContigInfoPane {
public:
    virtual ~ContigInfoPane() = default;
    virtual QWidget* Widget() = 0;
    // The pane's commands, first on the route while it is active; may be null.
    virtual const platform::qt::CommandTarget* Commands() const = 0;
    // Selects exactly the visible lines of the item (a placement's item id).
    virtual void SelectLinesWithItemId(std::int32_t id) = 0;
    // Writes the outline anew (after a save changed the contig's dates).
    virtual void Rebuild() {}
    // The window changed the contig (an edit, its undo or redo): the outline shows it, the
    // folders the user opened still open.
    virtual void FollowChange() {}
};

using ContigInfoPaneFactory = std::function<std::unique_ptr<ContigInfoPane>(
    CContigDoc& document, platform::MessageSink& frame, QWidget* parent)>;

struct ContigPaneFactories {
    ContigInfoPaneFactory info;
    ContigGraphPaneFactory graph;
};

}  // namespace contigwin
