#pragma once

// The user tools menu in the running program: the tools object with the application's side of
// it (the open project, the input of the active top-level frame, the error box) and the menus
// of the frames that show the tools (app::ToolMenus, through which the explorer attaches its
// menu bar and prepares its popups).

#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/ObjectWindowHub.h"
#include "app/api/AppShell.h"
#include "app/tools/AppTools.h"
#include "app/tools/SequenceDataDialog.h"

namespace app {

// Disables the top-level items of the menu bar (or menu) marked with
// ToolMenus::kToolsAfterProperty, so that the tools object takes the first of them as its
// insertion marker when it registers the menu (it enables them again).
void MarkToolsPlace(QWidget& menu);

class ProgramTools final : public ToolHost, public ToolMenus {
public:
    // Where the tools find the active top-level frame and the explorer (null when there is
    // none).
    struct Frames {
        std::function<QWidget*()> active;  // null when no top-level frame is active
        std::function<ExplorerWindow*()> explorer;
        std::function<QWidget*()> mainFrame;
        // The open window the main frame shows now.
        std::function<ObjectWindowHub::OpenWindow()> mainFrameWindow;
    };

    // The tools of the setup; `launcher` null: the system's.
    ProgramTools(Application& application, Frames frames, ToolsSetup setup,
                 std::unique_ptr<ToolLauncher> launcher = nullptr);
    ~ProgramTools() override;
    ProgramTools(const ProgramTools&) = delete;
    ProgramTools& operator=(const ProgramTools&) = delete;

    AppTools& Tools() { return *tools_; }
    // Brings the tool items at the top of the frame's menu bar up to date with what the active
    // frame offers now; done while the program is idle for the active frame.
    void UpdateMenuBar(QWidget& frame);

    // ToolHost
    CKySeqProject* OpenProject() override { return application_.GetProject(); }
    // The explorer gives its selection and current set; the main frame what its current child
    // window shows (a read window its working read and the bases selected, a contig window its
    // working contig and the columns selected); any other frame nothing.
    ToolContext ActiveContext() override;
    void ShowToolError(const std::string& text) override;

    // ToolMenus
    void AttachMenuBar(QWidget& frame) override;
    void DetachMenuBar(QWidget& frame) override;
    void PreparePopup(QWidget& frame, QMenu& popup) override;

private:
    class ExplorerReceiver;

    Application& application_;
    DialogToolUser user_;
    std::unique_ptr<AppTools> tools_;
    Frames frames_;
    std::map<QWidget*, std::unique_ptr<ExplorerReceiver>> receivers_;
    QTimer idle_;
};

}  // namespace app
