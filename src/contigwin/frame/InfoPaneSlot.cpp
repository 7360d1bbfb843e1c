/*
 * Puts the contig outline view into the frame's Info pane place. InfoPaneSlot stands between three
 * parties: the frame calls it as a pane, the view asks it for the contig, its sources and the
 * properties dialog, and the document notifies it of updates. Calls from the frame go on to the
 * view, and the view's requests are answered from the document. The document must outlive the
 * slot, which unregisters itself in its destructor.
 */
#include "contigwin/frame/InfoPaneSlot.h"

#include <QPointer>

#include "app/api/TWDialog.h"
#include "contigwin/ContigDoc.h"
#include "contigwin/info/ContigInfoView.h"
#include "contigwin/info/model/ContigInfoHost.h"
#include "records/explorer/ObjInfo.h"
#include "seqdialogs/FragmentDialogs.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/project/KySeqProject.h"

using app::TwMessageSink;

namespace contigwin {

namespace {

class InfoPaneSlot final : public ContigInfoPane,
                           public contigwin::ContigInfoHost,
                           public ContigDocObserver {
public:
    // The initial update comes after the message sink and printer are set. The slot registers as
    // an observer last, because an update leads to Rebuild, which needs a finished view.
    InfoPaneSlot(CContigDoc& document, platform::MessageSink& frame, const app::TopFrames& frames,
                 platform::PrinterSetup* printer, QWidget* parent)
        : document_(document),
          frame_(frame),
          frames_(frames),
          view_(new contigwin::CContigInfoView(*this, parent)),
          messages_(frames, view_) {
        view_->SetMessages(&messages_);
        view_->setWindowTitle(QStringLiteral("Info pane"));
        view_->UseDesktop(printer);
        view_->OnInitialUpdate();
        document_.AddObserver(this);
    }
    // Observing stops first, so no update can reach a view that is gone. The view is deleted in
    // the body, while messages_, which it points to, still exists. If the parent widget has
    // already destroyed the view, the QPointer is null and the delete does nothing.
    ~InfoPaneSlot() override {
        document_.RemoveObserver(this);
        // The view's host goes: so does the view.
        delete view_.data();
    }
    InfoPaneSlot(const InfoPaneSlot&) = delete;
    InfoPaneSlot& operator=(const InfoPaneSlot&) = delete;

    // --- ContigInfoPane ---
    QWidget* Widget() override { return view_; }
    const platform::qt::CommandTarget* Commands() const override { return &view_->Commands(); }
    void SelectLinesWithItemId(std::int32_t id) override { view_->SelectLinesWithItemId(id); }
    void Rebuild() override { view_->OnUpdate(0); }
    void FollowChange() override { view_->FollowChange(); }

    // --- ContigInfoHost ---
    CKyContig* GetContig() const override { return &document_.Copy().ContigForSave(); }
    const ContigSources& GetSources() const override { return document_.Project(); }
    bool IsEditable() const override { return document_.IsEditable(); }
    std::optional<seqdialogs::FragmentProperties> AskProperties(
        const seqdialogs::FragmentProperties& current) override {
        return seqdialogs::AskProperties(&document_.Project(), objContig, current, frames_, view_);
    }
    // Records the edit at three levels: the contig itself, the document's model and the document's
    // modified flag. Leaving one out would let them disagree about whether there is something to
    // save.
    void PropertiesEdited() override {
        document_.Copy().ContigForSave().SetChanged(true);
        document_.Model().MarkSettingsChanged();
        document_.SetModifiedFlag(true);
    }
    platform::MessageSink* GetFrame() const override { return &frame_; }

    // --- ContigDocObserver ---
    void OnDocumentUpdate(ContigDocHint) override { Rebuild(); }

private:
    CContigDoc& document_;
    platform::MessageSink& frame_;
    const app::TopFrames& frames_;
    // Declared before messages_, whose constructor takes the view.
    QPointer<contigwin::CContigInfoView> view_;  // a child of the frame's client area
    TwMessageSink messages_;  // the view's warnings, in the program's message box over it
};

}  // namespace

ContigInfoPaneFactory MakeInfoPaneFactory(const app::TopFrames& frames,
                                          platform::PrinterSetup* printer) {
    // The slot keeps the frames by reference, so they must outlive the panes as well as the
    // factory.
    return [&frames, printer](CContigDoc& document, platform::MessageSink& frame,
                              QWidget* parent) -> std::unique_ptr<ContigInfoPane> {
        return std::make_unique<InfoPaneSlot>(document, frame, frames, printer, parent);
    };
}

}  // namespace contigwin
