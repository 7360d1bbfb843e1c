#pragma once

// The trimming window: a top-level window over the reads selected in the explorer, one strip per
// read, that calculates end or vector trims behind a progress dialog, lets the user uncheck
// ends, and writes the checked trims into the project's fragments. The window is the explorer's
// own, above it. While it is open the explorer is disabled and each listed read's fragment
// window, and the contig windows that show the read, are locked read-only through the main frame;
// closing releases them and enables the explorer.

#include <QWidget>
#include <memory>
#include <vector>

#include "explorer/model/TrimStrips.h"
#include "explorer/tools/HubWindowLocks.h"
#include "explorer/tools/ToolWindowOwner.h"
#include "explorer/trim/FragTrimView.h"
#include "platform/qt/Commands.h"

class CFragTrimSettings;
namespace uikit {
class FileDialogService;
}  // namespace uikit
class QLabel;
class QVBoxLayout;

namespace app {
class Application;
class MainFrameHub;
}  // namespace app

namespace explorer {

class FragTrimStrip;

class FragTrimFrame final : public QWidget, private FragTrimView {
public:
    // Opens the window over the selection, or answers null and shows nothing when no read could
    // be listed (none selected, none in the project, every lock refused). `owner` is disabled
    // while the window is open. Everything given must outlive the window, which deletes itself
    // when closed; `worker` is where its calculations run.
    static FragTrimFrame* Open(app::Application& application, app::MainFrameHub& hub,
                               uikit::FileDialogService& files,
                               const std::vector<CObjInfo>& selection, TrimMode mode,
                               QWidget* owner,
                               TrimCalculation::Worker worker = TrimCalculation::Worker::thread);
    ~FragTrimFrame() override;

    platform::qt::CommandActions& Actions() { return *m_actions; }
    const std::vector<FragTrimStrip*>& Strips() const { return m_strips; }
    QLabel* Label() const { return m_label; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // A read whose windows were locked.
    struct Locked {
        std::int32_t key;
        std::vector<std::int32_t> contigs;
    };

    FragTrimFrame(app::Application& application, app::MainFrameHub& hub,
                  uikit::FileDialogService& files, TrimMode mode, QWidget* owner,
                  TrimCalculation::Worker worker);
    void BuildBars();
    // The size that shows the bars and every read's strip whole.
    QSize ContentSize() const;
    // Locks the read's windows; false (nothing left locked) when the user skipped it.
    bool Lock(std::int32_t key, Locked& locked);
    void Release(const Locked& locked);
    // Ends every lock this window holds, once.
    void ReleaseLocks();
    void ShowRead(FragTrimStrip& strip);

    // FragTrimView
    void Calculate() override;
    void EditSettings() override;
    void CheckAll(bool checked) override;
    bool IsCalculated() const override { return m_calculated; }
    int DisplayMode() const override { return m_displayMode; }
    void SetDisplayMode(int mode) override;
    void TrimAndExit() override;
    void CloseWindow() override;

    app::Application& m_app;
    app::MainFrameHub& m_hub;
    uikit::FileDialogService& m_files;
    TrimMode m_mode;
    ToolWindowOwner m_owner;
    HubWindowLocks m_locks;
    TrimCalculation::Worker m_worker;
    std::unique_ptr<CFragTrimSettings> m_settings;
    std::vector<Locked> m_locked;
    // The locks a double click on a strip took on the window it showed, one for each.
    std::vector<std::int32_t> m_shownReads;
    std::vector<FragTrimStrip*> m_strips;
    platform::qt::CommandTarget m_target;
    platform::qt::CommandActions* m_actions = nullptr;
    QVBoxLayout* m_stripColumn = nullptr;
    QLabel* m_label = nullptr;
    bool m_calculated = false;
    int m_displayMode = 0;
};

}  // namespace explorer
