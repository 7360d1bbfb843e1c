#pragma once

// The Graph pane as the contig window's frame hosts it: the widget to place, the pane's commands
// for the frame's route, and the calls the frame's notice router makes. The pane prints and takes
// its Camera pictures with its own commands. It tells the frame through the frame's message sink
// with the object-change notices (notices::kObjectChange, sender contigwin::kGraphPaneSender):
// kPaneItem a read chosen, kColumnRange a column range, kFragmentDrag a read dragged to a new
// place, kFragmentMove a move asked for, kFragmentReverse a reverse complement asked for.

#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "contigwin/model/ContigFrameRules.h"
#include "records/contigwin/DocumentNotices.h"

class CObjInfo;

namespace app {
class TopFrames;
enum class ObjectWindowKind;
}  // namespace app
namespace platform {
class MessageSink;
class PrinterSetup;
namespace qt {
class CommandTarget;
}
}  // namespace platform

namespace contigwin {

class CContigDoc;

// The pane's two popups: over the graph or the weight strip, and over a read's arrow.
enum class GraphPopup { graph, read };
// Shows the popup at the screen point; its commands go the frame's route.
using GraphPopupRequest = std::function<void(QPoint global, GraphPopup popup)>;

class ContigGraphPane {
public:
    virtual ~ContigGraphPane() = default;

    virtual QWidget* Widget() = 0;
    // The pane's commands, first on the route while it is active; may be null.
    virtual const platform::qt::CommandTarget* Commands() const = 0;

    // --- The frame's router ---------------------------------------------------------------
    // The Info or Alignment pane chose a read (kPaneItem): the read of the placement with that
    // item id is marked as the chosen one.
    virtual void MarkFragment(std::int32_t itemId) = 0;
    // The Info or Alignment pane chose columns (kColumnRange), shown in the weight strip too.
    virtual void SelectColumns(contigwin::ColumnRange range) = 0;
    // The Alignment pane changed the contig (kAlignmentChanged): the graph and the weight strip
    // follow the change.
    virtual void AlignmentChanged(const notices::AlignmentChangeNotice& notice) = 0;
    // The weight strip computes every column anew (a new weight table, or a change of the
    // contig that came without its details).
    virtual void RecomputeWeights() = 0;

    // --- The frame's other calls ----------------------------------------------------------
    // The selected columns; nothing without a selection.
    virtual std::optional<contigwin::ColumnRange> GetSelection() const = 0;
    // Where the read being dragged would go; nothing while no read is dragged.
    virtual std::optional<contigwin::DragPosition> GetDragPosition() const = 0;
    // The pane lost the focus to another pane: a selection or drag in progress ends, a
    // dragged read staying where it is.
    virtual void Deactivate() = 0;
    // The frame shows the pane's popups over its own commands.
    virtual void SetPopupRequest(GraphPopupRequest request) = 0;
    // The Move Fragment dialog for the read of the placement with that item id, which becomes
    // the chosen one; on OK the pane asks the frame for the move (kFragmentMove).
    virtual void MoveFragmentDialog(std::int32_t itemId) = 0;
    // Whether the chosen read may move one column left (direction -1) or right (1): the
    // document is editable and the graph's limits let it; the move asks the frame for it
    // (kFragmentMove).
    virtual bool CanMoveChosenFragment(std::int32_t direction) const = 0;
    virtual void MoveChosenFragment(std::int32_t direction) = 0;
};

// Opens the window of a project object as the explorer does: a read's fragment window, or the
// window of a contig placed as an item of this one.
using ObjectWindowOpener = std::function<void(app::ObjectWindowKind kind, const CObjInfo& object)>;

// Makes the pane over the document's working copy; `frame` hears its notices. The document and
// the sink must outlive the pane.
using ContigGraphPaneFactory = std::function<std::unique_ptr<ContigGraphPane>(
    CContigDoc& document, platform::MessageSink& frame, QWidget* parent)>;

// A factory of the Graph pane for the contig window's template: `open` (may be empty) opens a
// read's own window, and prints start from the printer setup (may be null: the default printer).
// The frames and the setup must outlive the windows.
ContigGraphPaneFactory MakeContigGraphPaneFactory(const app::TopFrames& frames,
                                                  ObjectWindowOpener open = {},
                                                  platform::PrinterSetup* printer = nullptr);

}  // namespace contigwin
