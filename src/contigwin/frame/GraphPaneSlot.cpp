/*
 * Adapts the contig graph pane to the interface the frame calls, and supplies the factory that
 * builds it. GraphPaneSlot owns the pane and passes each call on, converting column ranges and
 * popup kinds where the two sides differ. The factory keeps what every pane needs and receives the
 * document, the frame's sink and the parent widget per window.
 */
#include "contigwin/frame/GraphPaneSlot.h"

#include <utility>

#include "app/api/AppShell.h"
#include "contigwin/ContigGraphPane.h"

namespace contigwin {

namespace {

class GraphPaneSlot final : public ContigFrameGraphPane {
public:
    // The pane must not be null: the methods use it without a test.
    explicit GraphPaneSlot(std::unique_ptr<ContigGraphPane> pane) : pane_(std::move(pane)) {}

    QWidget* Widget() override { return pane_->Widget(); }
    const platform::qt::CommandTarget* Commands() const override { return &pane_->Commands(); }
    void MarkFragment(std::int32_t itemId) override { pane_->SelectFragment(itemId); }
    void SelectColumns(std::optional<contigmodel::ColumnRange> range) override {
        // An empty range is ignored, so it does not clear the graph's selection.
        if (range) {
            pane_->SetSelection(range->first, range->end);
        }
    }
    std::optional<contigmodel::ColumnRange> Selection() const override {
        const auto selection = pane_->Selection();
        if (!selection) {
            return std::nullopt;
        }
        // The pane's pair becomes a range field by field: a pair of 5 and 9 gives first 5 and end
        // 9, the same two values SelectColumns passes to SetSelection.
        return contigmodel::ColumnRange{selection->first, selection->second};
    }
    void Refresh() override { pane_->RecalcWeights(); }
    void AlignmentChanged(const notices::AlignmentChangeNotice& notice) override {
        pane_->OnAlignmentChanged(notice);
    }
    void Deactivate() override { pane_->Deactivate(); }
    void SetPopupRequest(std::function<void(QPoint global, bool read)> request) override {
        // The frame only learns whether the popup is for a read, so the other kinds all arrive as
        // false. The request is called without a test and must hold a function.
        pane_->SetPopupRequest([request = std::move(request)](QPoint global, GraphPopup popup) {
            request(global, popup == GraphPopup::read);
        });
    }
    std::optional<contigmodel::DragPosition> DragPosition() const override {
        return pane_->DragPosition();
    }
    bool HasMoveFragmentDialog() const override { return true; }
    void MoveFragmentDialog(std::int32_t itemId) override {
        // The pane's dialog call takes no item, so the read has to be selected first for the id to
        // have any effect.
        pane_->SelectFragment(itemId);
        pane_->MoveFragmentDialog();
    }

private:
    std::unique_ptr<ContigGraphPane> pane_;
};

}  // namespace

ContigFrameGraphPaneFactory MakeGraphPaneFactory(const app::TopFrames& frames,
                                                 ObjectWindowOpener open,
                                                 platform::PrinterSetup* printer) {
    // frames is captured by reference and printer as a plain pointer, so both must outlive the
    // factory. Each call passes open on without moving it, since the factory can build a pane for
    // more than one window.
    return [&frames, open = std::move(open), printer](
               CContigDoc& document, platform::MessageSink& frame,
               QWidget* parent) -> std::unique_ptr<ContigFrameGraphPane> {
        return std::make_unique<GraphPaneSlot>(
            MakeContigGraphPane(document, frame, frames, parent, open, printer));
    };
}

ObjectWindowOpener MainFrameWindowOpener(app::Application& application) {
    return [&application](app::ObjectWindowKind kind, const CObjInfo& object) {
        app::MainFrameHub* hub = application.MainFrame();
        if (hub == nullptr) {
            return;
        }
        hub->OnAppNotify(kind == app::ObjectWindowKind::contig ? app::AppNotify::openContig
                                                               : app::AppNotify::openFragment,
                         object);
    };
}

}  // namespace contigwin
