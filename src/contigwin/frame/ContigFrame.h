#pragma once

// The contig window's frame: its three panes on the document windows' skeleton (placed by the
// contig's layout, or the default one when that does not parse), each pane reporting to the
// frame through a message receiver of its own: a chosen fragment, a column range or a change of
// the alignment goes on to the switchboard (ContigSwitchboard), which calls the other panes as
// the window's notice table says. The Info and Graph panes come from the factories the frame is
// handed; without one the pane's place stays empty.

#include <QMainWindow>
#include <memory>
#include <optional>
#include <string>

#include "contigwin/ContigAlignmentView.h"
#include "contigwin/ContigDoc.h"
#include "contigwin/frame/ContigFrameContext.h"
#include "contigwin/frame/ContigPanes.h"
#include "contigwin/frame/ContigView.h"
#include "platform/Message.h"
#include "platform/qt/MessageReceiver.h"

namespace app {
class PaneFrame;
}  // namespace app

namespace platform::qt {
class CommandActions;
class CommandTarget;
}  // namespace platform::qt

namespace contigwin {

class ContigSwitchboard;

class CContigFrame final : public QMainWindow, public ContigView, public ContigDocWindow {
public:
    // The profile section of the pane layouts.
    static constexpr const char* kProfileSection = "ContigViewerFrame";
    // The layouts the layout editor offers, as pairs of name and layout.
    static constexpr const char* kLayoutPresets = "Standard|{(0,1),2}|Classic|{[0,1],2}";

    // The document must outlive the frame; the frame binds itself to it as its window.
    CContigFrame(CContigDoc& document, ContigFrameContext context, QWidget* parent = nullptr);
    ~CContigFrame() override;

    platform::qt::CommandActions& Actions();
    CContigAlignmentView& Alignment() { return *alignment_; }
    ContigInfoPane* InfoPane() { return info_.get(); }
    // The next close asks no save question.
    void SkipNextSaveQuestion();
    // The window became the active one (the focus entered it): the main frame's toolbars show
    // its buttons and the View menu the active pane's menu.
    void OnFrameActivated();

    // --- ContigView ---
    CContigDoc& Document() override { return document_; }
    bool HasPane(Pane pane) const override { return PaneWidget(pane) != nullptr; }
    Pane ActivePane() const override;
    void ActivatePane(Pane pane) override;
    std::optional<contigwin::ColumnRange> GetColumnSelection() const override;
    std::optional<contigwin::DragPosition> GraphDragPosition() const override;
    void SelectColumns(contigwin::ColumnRange range) override;
    ContigPaneView& AlignmentPane() override { return *alignment_; }
    void RecomputeWeights() override;
    void KeepViewSettingsAsDefaults() override;
    app::PaneLayoutView& Layout() override;
    bool AskViewOptions(contigwin::ViewOptionsAnswer& answer, bool graphAvailable) override;
    std::optional<SelectionAnswer> AskSelection(const SelectionAnswer& proposal) override;
    bool CanPrint(Pane pane) const override;
    void Print(Pane pane, PrintMode mode) override;
    bool CanCopyCamera(Pane pane) const override;
    void CopyCamera(Pane pane) override;
    bool CanPrintSetup() const override { return static_cast<bool>(context_.printSetup); }
    void PrintSetup() override;
    void CloseWindow() override;

    // --- ContigDocWindow ---
    void SetWindowTitle(const std::string& title) override;
    void SetEditable(bool editable, bool lock) override;
    void BringForward() override;
    void CloseWithoutQuestion() override;
    QWidget* DialogParent() override { return this; }
    void ContigSaved() override;
    QWidget* FrameWidget() override { return this; }
    app::WindowSelection AlignmentSelection() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* PaneWidget(Pane pane) const;
    void CreatePanes();
    // The pane's notices: object changes go through the switchboard, a focused row makes the
    // alignment the active pane.
    void Listen(platform::qt::MessageReceiver& receiver, Pane sender);
    void OnPaneNotify(const platform::Message& message);

    CContigDoc& document_;
    ContigFrameContext context_;
    // Where each pane's notices reach the frame.
    platform::qt::MessageReceiver infoNotices_;
    platform::qt::MessageReceiver graphNotices_;
    platform::qt::MessageReceiver alignmentNotices_;
    std::unique_ptr<ContigInfoPane> info_;
    std::unique_ptr<ContigGraphPane> graph_;
    CContigAlignmentView* alignment_ = nullptr;  // owned by the frame's widgets
    std::unique_ptr<app::PaneFrame> skeleton_;
    std::unique_ptr<platform::qt::CommandTarget> alignmentHistory_;
    std::unique_ptr<platform::qt::CommandTarget> frameCommands_;
    std::unique_ptr<ContigSwitchboard> switchboard_;
    QMetaObject::Connection graphFocus_;
};

}  // namespace contigwin
