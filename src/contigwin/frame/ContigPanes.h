#pragma once

// The places the contig window keeps for its Info pane and its Graph pane, which their own
// libraries build: each is a small interface of what the frame asks of the pane, made by a
// factory the window is handed. Without a factory the pane's place stays empty. A pane reports
// to the frame through the message sink it is given, with the object-change notices.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "contigwin/frame/ContigView.h"
#include "contigwin/model/ContigFrameRules.h"
#include "records/contigwin/DocumentNotices.h"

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
    virtual void Refill() {}
};

// The Graph pane: the contig drawn to scale over the consensus weight strip. It prints and takes
// its Camera pictures with its own commands, first on the route while it is active.
class ContigFrameGraphPane {
public:
    virtual ~ContigFrameGraphPane() = default;
    virtual QWidget* Widget() = 0;
    virtual const platform::qt::CommandTarget* Commands() const = 0;
    virtual void MarkFragment(std::int32_t itemId) = 0;
    virtual void SelectColumns(std::optional<contigmodel::ColumnRange> range) = 0;
    virtual std::optional<contigmodel::ColumnRange> Selection() const = 0;
    // The graph and the weight strip are drawn anew.
    virtual void Refresh() = 0;
    // The alignment pane changed the contig (code 3): the graph and the weight strip follow.
    virtual void AlignmentChanged(const notices::AlignmentChangeNotice&) { Refresh(); }
    // The pane lost the focus to another pane: a selection or drag in progress ends.
    virtual void Deactivate() {}
    // The pane asks for one of its popups at a screen point (`read`: over a read's arrow).
    virtual void SetPopupRequest(std::function<void(QPoint global, bool read)>) {}
    // Where the read being dragged would go; nothing while no read is dragged.
    virtual std::optional<contigmodel::DragPosition> DragPosition() const { return std::nullopt; }
    // The Move Fragment dialog for the read of the placement with that item id, which becomes
    // the chosen one; on OK the pane asks the frame for the move (code 6). Whether the pane
    // has the dialog at all.
    virtual bool HasMoveFragmentDialog() const { return false; }
    virtual void MoveFragmentDialog(std::int32_t /*itemId*/) {}
};

using ContigInfoPaneFactory = std::function<std::unique_ptr<ContigInfoPane>(
    CContigDoc& document, platform::MessageSink& frame, QWidget* parent)>;
using ContigFrameGraphPaneFactory = std::function<std::unique_ptr<ContigFrameGraphPane>(
    CContigDoc& document, platform::MessageSink& frame, QWidget* parent)>;

struct ContigPaneFactories {
    ContigInfoPaneFactory info;
    ContigFrameGraphPaneFactory graph;
};

}  // namespace contigwin
