/*
 * Ties the Info view to the fragment window with one object that plays two parts: the pane the
 * frame drives and the host the view asks. The frame's calls go down to the view; the view's
 * requests go to the document, the row owner, the settings or a dialog. The view is made in the
 * constructor and deleted in the destructor, so it does not outlive the host it refers to.
 */
#include "fragwin/frame/InfoPaneSlot.h"

#include <QPointer>

#include "app/api/TWDialog.h"
#include "fragwin/FragmentRowOwner.h"
#include "fragwin/info/FragmentInfoView.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/model/FragmentInfoHost.h"
#include "records/explorer/ObjInfo.h"
#include "seqdialogs/FragmentDialogs.h"
#include "sequencing/project/AssemblySettings.h"

using app::TwMessageSink;
using uikit::CWyvDialog;

using seqdialogs::CCircularWarningDialog;

namespace fragwin {

namespace {

class InfoPaneSlot final : public FragmentInfoPane, public FragmentInfoHost {
public:
    explicit InfoPaneSlot(const FragmentPaneContext& context)
        : document_(context.document),
          frame_(context.frame),
          rowOwner_(context.rowOwner),
          frames_(context.frames),
          window_(context.window),
          settings_(context.settings),
          view_(new CFragmentInfoView(*this, context.parent)),
          messages_(context.frames, view_) {
        // The view gets its messages, title and printer setup before its first update.
        view_->SetMessages(&messages_);
        view_->setWindowTitle(QStringLiteral("Info pane"));
        view_->UseDesktop(context.printerSetup);
        view_->OnInitialUpdate();
    }
    // The view's parent widget may have deleted it already; the QPointer is then null and the
    // delete does nothing.
    ~InfoPaneSlot() override {
        // The view's host goes: so does the view.
        delete view_.data();
    }
    InfoPaneSlot(const InfoPaneSlot&) = delete;
    InfoPaneSlot& operator=(const InfoPaneSlot&) = delete;

    // --- FragmentInfoPane ---
    QWidget* Widget() override { return view_; }
    const platform::qt::CommandTarget* Commands() const override { return &view_->Commands(); }
    void Rebuild() override { view_->OnUpdate(0); }
    void FollowChange() override { view_->FollowChange(); }

    // --- FragmentInfoHost ---
    CKySeqFrag* GetFragment() const override { return document_.GetFragment(); }
    bool IsEditable() const override { return document_.IsEditable(); }
    std::optional<FragmentProperties> AskProperties(const FragmentProperties& current) override {
        return seqdialogs::AskProperties(document_.GetProject(), objFragment, current, frames_,
                                         window_);
    }
    void PropertiesEdited() override {
        // The row owner hears of the edit first. MarkChanged gets false because properties are not
        // bases: the edit alone must not make a save delete assemblies.
        rowOwner_.PropertiesEdited();
        document_.MarkChanged(false);
    }
    platform::MessageSink* GetFrame() const override { return &frame_; }
    notices::WindowId GetPaneId() const override { return kPaneId; }
    bool GetShowCircularWarning() const override {
        // Without settings the warning is shown each time, and SetShowCircularWarning has nowhere
        // to keep a choice.
        return settings_ == nullptr || settings_->m_show_circular_warning != 0;
    }
    void SetShowCircularWarning(bool show) override {
        if (settings_ != nullptr) {
            settings_->m_show_circular_warning = show ? 1 : 0;
        }
    }
    bool RunCircularWarning() override {
        CCircularWarningDialog dialog(frames_, window_);
        // A ticked box counts only together with OK; cancelling the dialog gives false.
        return dialog.DoModal() == CWyvDialog::IdOk && dialog.m_do_not_show_again != 0;
    }

private:
    // The pane's id as the sender of its notices.
    static constexpr notices::WindowId kPaneId = 1;

    CFragmentDoc& document_;
    platform::MessageSink& frame_;
    FragmentRowOwner& rowOwner_;
    const app::TopFrames& frames_;
    QPointer<QWidget> window_;
    CAssemblySettings* settings_;
    // Stands after the members that the host methods use, so these are set when the view is built
    // with this object as its host, and before messages_, which is built from it.
    QPointer<CFragmentInfoView> view_;  // a child of the frame's client area
    TwMessageSink messages_;            // the view's warnings, in the program's message box over it
};

}  // namespace

std::unique_ptr<FragmentInfoPane> MakeInfoPaneSlot(const FragmentPaneContext& context) {
    return std::make_unique<InfoPaneSlot>(context);
}

}  // namespace fragwin
