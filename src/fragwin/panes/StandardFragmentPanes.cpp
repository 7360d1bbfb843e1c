#include "fragwin/panes/StandardFragmentPanes.h"

#include <QPointer>

#include "app/api/TWDialog.h"
#include "fragwin/info/FragmentInfoView.h"
#include "fragwin/panes/FragmentChromoView.h"

using app::TwMessageSink;

namespace fragwin {

namespace {

// The Info pane as the window sees it: the outline view filled at once, its warnings shown in
// the program's message box over it.
class InfoPane final : public FragmentInfoPane {
public:
    explicit InfoPane(const FragmentPaneContext& context)
        : view_(new CFragmentInfoView(context.infoHost, context.parent)),
          messages_(context.frames, view_) {
        view_->SetMessages(&messages_);
        view_->setWindowTitle(QStringLiteral("Info pane"));
        view_->UseDesktop(context.printerSetup);
        view_->OnInitialUpdate();
    }

    QWidget* Widget() override { return view_; }
    const platform::qt::CommandTarget* Commands() const override { return &view_->Commands(); }
    void Rebuild() override { view_->OnUpdate(0); }

    ~InfoPane() override {
        if (view_) {
            view_->SetMessages(nullptr);
        }
    }
    InfoPane(const InfoPane&) = delete;
    InfoPane& operator=(const InfoPane&) = delete;

private:
    QPointer<CFragmentInfoView> view_;  // owned by its parent widget
    TwMessageSink messages_;
};

}  // namespace

FragmentPaneFactories StandardFragmentPanes() {
    FragmentPaneFactories panes;
    panes.info = [](const FragmentPaneContext& context) -> std::unique_ptr<FragmentInfoPane> {
        return std::make_unique<InfoPane>(context);
    };
    panes.chromatogram =
        [](const FragmentPaneContext& context) -> std::unique_ptr<FragmentChromPane> {
        return std::make_unique<CFragmentChromoView>(context);
    };
    return panes;
}

}  // namespace fragwin
