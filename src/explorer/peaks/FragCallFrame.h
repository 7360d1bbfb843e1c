#pragma once

// The secondary-peak window, "Call secondary peaks": a top-level window over the fragments
// selected in the explorer. Its top bar holds the two replacement options and the threshold
// slider of the application's settings (changed at once, the threshold when the user lets the
// slider go) and the buttons that check every fragment or none; its left pane lists the
// fragments with check marks, its right pane previews what calling would change in the fragment
// under the caret; OK calls the peaks of the checked fragments and writes those that changed
// back, Cancel (or Esc) closes without changing any. The window is the explorer's own, above it;
// while it is open the explorer is disabled and each listed fragment's window, and the contig
// windows that hold the fragment, are read-only.
// Calculations run on copies through a runner; their results are taken in on the GUI thread
// and dropped once the window is gone.

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "explorer/peaks/FragCallFrameView.h"
#include "explorer/peaks/model/PeakCallJob.h"
#include "explorer/peaks/model/PeakCallLocks.h"
#include "explorer/peaks/model/PeakCallSession.h"
#include "explorer/tools/HubWindowLocks.h"
#include "explorer/tools/ToolWindowOwner.h"
#include "platform/qt/Commands.h"
#include "platform/qt/CoolMenuManager.h"
#include "records/explorer/ObjInfo.h"
#include "resources/ProgramImages.h"

namespace uikit {
class FileDialogService;
}  // namespace uikit
class QLabel;
class QListWidget;
class QMenu;
class QListWidgetItem;
class QSlider;
class QSplitter;

namespace app {
class Application;
class MainFrameHub;
}  // namespace app

namespace explorer {

class FragCallPreview;

class FragCallFrame final : public QWidget, private FragCallWindow {
public:
    // Where the window's calculations run: on a worker thread, or at once (tests).
    enum class Worker { thread, inlined };

    // Opens the window over the selection's fragments (contigs, fragments the project does not
    // hold and fragments whose lock the user refused are not listed); null without an open
    // project. `owner` is disabled while the window is open; `files` answers the preview's
    // camera. Everything given must outlive the window, which deletes itself when closed.
    static FragCallFrame* Open(app::Application& application, app::MainFrameHub& hub,
                               uikit::FileDialogService& files,
                               const std::vector<CObjInfo>& selection, QWidget* owner,
                               Worker worker = Worker::thread);
    ~FragCallFrame() override;

    platform::qt::CommandActions& Actions() { return *m_actions; }
    explorer::PeakCallSession& Session() { return *m_session; }
    QListWidget* List() const { return m_list; }
    QSlider* Slider() const { return m_slider; }
    QLabel* ThresholdLabel() const { return m_threshold; }
    FragCallPreview* Preview() const { return m_preview; }
    // Brings the preview's status bar up to date (as its idle update does).
    void UpdateStatus() override;
    // The preview's popup, brought up to date (shown at the cursor on a right click).
    QMenu* PreviewMenu();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    PeakCallSession& CallSession() override { return *m_session; }
    FragCallPreview& PreviewPane() override { return *m_preview; }
    void UpdateCommands() override;
    void Disable() override { setEnabled(false); }
    void CloseWindow() override { close(); }

    FragCallFrame(app::Application& application, app::MainFrameHub& hub,
                  uikit::FileDialogService& files, CKySeqProject& project, QWidget* owner,
                  Worker worker);
    void BuildBars();
    QWidget* BuildTopBar();
    QWidget* BuildBottomBar();
    void BuildPanes();
    // The list takes a quarter of the width, the preview the rest.
    void SizePanes();
    // The widths that show every read's name and a whole row of the preview with its status
    // texts; and the window's size that shows them.
    int ListWidth() const;
    QSize ContentSize() const;
    void FillList(const std::vector<CObjInfo>& listed);
    void OnSlider(explorer::SliderEvent event);
    // The user checked or unchecked a read.
    void OnItemChanged(QListWidgetItem* item);
    void ShowCheckMarks() override;
    void ShowPreview();

    app::Application& m_app;
    app::MainFrameHub& m_hub;
    uikit::FileDialogService& m_files;
    ToolWindowOwner m_owner;
    HubWindowLocks m_windowLocks;
    explorer::PeakCallLocks m_locks;
    FragCallFrameView m_view{*this, m_app, m_hub};
    platform::qt::CommandTarget m_target;
    platform::qt::CommandActions* m_actions = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_threshold = nullptr;
    QSplitter* m_splitter = nullptr;
    QListWidget* m_list = nullptr;
    FragCallPreview* m_preview = nullptr;
    QMenu* m_previewMenu = nullptr;
    bool m_showingChecks = false;  // the list takes the session's check marks
    // Gives the popup's commands their images.
    platform::qt::CCoolMenuManager m_menuManager{resources::ProgramImage};
    std::unique_ptr<explorer::PeakCallSession> m_session;
    // Destroyed first: the runner waits for a calculation still running, whose posted result
    // then goes with the window.
    std::unique_ptr<explorer::PeakCallRunner> m_runner;
};

}  // namespace explorer
