#pragma once

// The fragment window's frame: its three panes on the document windows' skeleton (placed by the
// working fragment's layout, or the default one when that does not parse). A pane's notice
// (selection, edit, edit permission) reaches the frame's message receiver and goes on to the
// switchboard (FragmentSwitchboard), which calls the other panes as the window's notice table
// says. The Info and Chromatogram panes come from the factories the frame is handed; without
// one the pane's place stays empty. The base row's owner (FragmentRowOwner) and the commands'
// questions (FragmentQuestionDialogs) are objects of their own; the Info pane is its own host.

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "fragwin/FragmentPanes.h"
#include "fragwin/FragmentPrinting.h"
#include "fragwin/FragmentQuestionDialogs.h"
#include "fragwin/FragmentRowOwner.h"
#include "fragwin/FragmentSequenceView.h"
#include "fragwin/frame/FragmentView.h"
#include "fragwin/model/FragmentDocHost.h"
#include "platform/qt/MessageReceiver.h"
#include "records/fragwin/CallPeaksSettings.h"

class CAssemblySettings;
class FragViewSettings;

namespace app {
class FrameToolBars;
class PaneFrame;
class PaneToolBar;
}  // namespace app

namespace uikit {
class CWyvTipOwner;
}  // namespace uikit

namespace platform {
class PrinterSetup;
class Profile;
}  // namespace platform

namespace platform::qt {
class CommandActions;
class CommandTarget;
}  // namespace platform::qt

namespace fragwin {

class FragmentSwitchboard;

struct FragmentFrameContext {
    const app::TopFrames* frames = nullptr;
    platform::Profile* profile = nullptr;
    uikit::FileDialogService* files = nullptr;
    FragmentPaneFactories panes;
    // The application's settings: the undo level of the base row and the circular warning (may
    // be null: no bound, the warning shown).
    CAssemblySettings* settings = nullptr;
    // The application's commands, last on the route (may be null).
    const platform::qt::CommandTarget* applicationCommands = nullptr;
    // How the window prints (null: through the print dialog, without a printer setup), and the
    // printer setup the Info pane's prints start from (may be null: the default printer).
    FragmentPrinter* printer = nullptr;
    platform::PrinterSetup* printerSetup = nullptr;
    // The application's tip window, which the Chromatogram pane hides before it changes under
    // it (may be null).
    uikit::CWyvTipOwner* tips = nullptr;
    // The application's secondary-peak settings (null: a record of the window's own).
    CallPeaksSettings* callPeaks = nullptr;
    // The main frame's window and pane toolbars (may be null: their commands are disabled).
    app::FrameToolBars* toolBars = nullptr;
    // The main frame's pane toolbar with the Sequence pane's font boxes (may be null: none).
    app::PaneToolBar* paneToolBar = nullptr;
    // The application's viewer settings, which reads imported later take, and how they are
    // saved (may be null and empty: a window's settings stay its read's own).
    FragViewSettings* viewDefaults = nullptr;
    std::function<void()> saveSettings;
};

class CFragmentFrame final : public QMainWindow, public FragmentView, public FragmentDocPanes {
public:
    // The profile section of the pane layouts.
    static constexpr const char* kProfileSection = "FragmentViewerFrame";
    // The layouts the layout editor offers, as pairs of name and layout.
    static constexpr const char* kLayoutPresets = "Standard|{(0,1),2}|Classic|{[0,1],2}";

    // The document must outlive the frame; the frame binds itself to it as its panes.
    CFragmentFrame(CFragmentDoc& document, FragmentFrameContext context, QWidget* parent = nullptr);
    ~CFragmentFrame() override;

    platform::qt::CommandActions& Actions();
    // The next close asks no save question.
    void SkipNextSaveQuestion();
    // The window became the active one (the focus entered it): the main frame's toolbars show
    // its buttons and the View menu the active pane's menu.
    void OnFrameActivated();

    // --- FragmentView ---
    CFragmentDoc& Document() override { return document_; }
    CFragmentSequenceView* SequencePane() override { return sequence_; }
    FragmentChromPane* ChromPane() override { return chrom_.get(); }
    FragmentInfoPane* InfoPane() override { return info_.get(); }
    Pane ActivePane() const override;
    void ActivatePane(Pane pane) override;
    app::PaneLayoutView& Layout() override;
    void ApplyGapChromatogramFlag() override;
    const app::TopFrames& Frames() const override { return *context_.frames; }
    FragmentQuestions& Questions() override { return questions_; }
    void CloseWindow() override;
    PaneFindDialog<CFragmentSeqFindDialog>& SequenceFind() override { return sequenceFind_; }
    FragmentPrinter& Printer() override;
    std::unique_ptr<platform::PrintJob> SequencePrintJob() override;
    CallPeaksSettings& PeakSettings() override;
    void FragmentChangedOutsideRow() override;
    void KeepViewSettingsAsDefaults() override;

    // --- FragmentDocPanes ---
    bool HasSequencePane() const override { return sequence_ != nullptr; }
    std::int32_t DisplayChangeCount() const override;
    void ResetDisplayChanges() override;
    void StoreDisplayAttributes(CKySeqFrag& fragment) override;
    void ClearEditHistory() override;
    void RebuildInfo() override;
    void UpdateViews(int hint) override;
    void SetEditOptions(bool editable, bool lock) override;
    void SetOutsideLock(bool locked) override;
    void TitleChanged(const std::string& title) override;

    // Whether the window holds changes not yet saved (null without a base row).
    const FragmentUnsavedState* UnsavedState() const { return rowOwner_.UnsavedState(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreatePanes();
    void ConnectSequencePane();
    void TypeKey(int key);

    CFragmentDoc& document_;
    FragmentFrameContext context_;
    // The panes' notices reach the switchboard through it.
    platform::qt::MessageReceiver notices_;
    FragmentRowOwner rowOwner_;
    std::unique_ptr<FragmentInfoPane> info_;
    CFragmentSequenceView* sequence_ = nullptr;  // owned by the frame's widgets
    std::unique_ptr<FragmentChromPane> chrom_;
    std::unique_ptr<FragmentSwitchboard> switchboard_;
    std::unique_ptr<app::PaneFrame> skeleton_;
    std::unique_ptr<platform::qt::CommandTarget> frameCommands_;
    PaneFindDialog<CFragmentSeqFindDialog> sequenceFind_;
    FragmentQuestionDialogs questions_;
    DialogPrinter ownPrinter_;
    CallPeaksSettings ownPeakSettings_;
};

}  // namespace fragwin
