#pragma once

// The Graph pane as the contig window's frame hosts it: the widget to place, the pane's
// commands for the frame's route, and the calls the frame's notice router makes. The pane tells
// the frame through the frame's message sink (notices::kObjectChange, sender
// contigwin::kGraphPaneSender): code 0 a read chosen, 1 a column range, 5 a read dragged to a
// new place, 6 a move asked for, 7 a reverse complement asked for.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "records/contigwin/DocumentNotices.h"

class CObjInfo;

namespace app {
class TopFrames;
enum class ObjectWindowKind;
}  // namespace app
namespace platform {
class MessageSink;
class PrintJob;
class PrinterSetup;
namespace qt {
class CommandTarget;
}
}  // namespace platform

namespace contigmodel {
struct DragPosition;
}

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
    virtual const platform::qt::CommandTarget& Commands() const = 0;

    // --- The frame's router ---------------------------------------------------------------
    // Code 0 from the Info or Alignment pane: the read of the placement with that item id is
    // the chosen one.
    virtual void SelectFragment(std::int32_t itemId) = 0;
    // Code 1 from the Info or Alignment pane: the columns first..second - 1, shown in the
    // weight strip too.
    virtual void SetSelection(std::int32_t first, std::int32_t second) = 0;
    // Code 3 from the Alignment pane: the graph and the weight strip follow the change.
    virtual void OnAlignmentChanged(const notices::AlignmentChangeNotice& notice) = 0;

    // --- The frame's other calls ----------------------------------------------------------
    // The selected columns, end exclusive; nothing without a selection.
    virtual std::optional<std::pair<std::int32_t, std::int32_t>> Selection() const = 0;
    // Where the read being dragged would go; nothing while no read is dragged.
    virtual std::optional<contigmodel::DragPosition> DragPosition() const = 0;
    // A new weight table (View Options): every column of the weight strip again.
    virtual void RecalcWeights() = 0;
    // The pane lost the focus to another pane: a selection or drag in progress ends, a
    // dragged read staying where it is.
    virtual void Deactivate() = 0;
    // Zoom In and Zoom Out (rows alone, with Ctrl held) and Fit to Screen.
    virtual void Zoom(bool in, bool rows) = 0;
    virtual bool CanZoom(bool in, bool rows) const = 0;
    virtual void FitToScreen() = 0;
    // The frame shows the pane's popups over its own commands.
    virtual void SetPopupRequest(GraphPopupRequest request) = 0;
    // One page: the time and the document's title over a rule, the graph, the weight strip.
    virtual std::unique_ptr<platform::PrintJob> MakePrintJob() const = 0;
    // The Camera dialog, then the picture to the clipboard or into a file.
    virtual void Camera() = 0;
    // The Move Fragment dialog for the chosen read; on OK the move goes to the frame (code 6).
    virtual void MoveFragmentDialog() = 0;
};

// Opens the window of a project object as the explorer does: a read's fragment window, or the
// window of a contig placed as an item of this one.
using ObjectWindowOpener = std::function<void(app::ObjectWindowKind kind, const CObjInfo& object)>;

// The pane over the document's working copy; `frame` hears its notices, `open` (may be empty)
// opens a read's own window, and prints start from the printer setup (may be null: the default
// printer). The document, the sink, the frames and the setup must outlive the pane.
std::unique_ptr<ContigGraphPane> MakeContigGraphPane(CContigDoc& doc, platform::MessageSink& frame,
                                                     const app::TopFrames& frames, QWidget* parent,
                                                     ObjectWindowOpener open = {},
                                                     platform::PrinterSetup* printer = nullptr);

}  // namespace contigwin
