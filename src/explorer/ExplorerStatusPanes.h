#pragma once

// The explorer's status texts: the info bar's two panes under the toolbar (the set tree's view
// and the current set) and the status bar's message pane, with the progress bar shown beside it
// while a project file loads. The frame makes one with its panes and updates it while idle.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "explorer/model/ExplorerState.h"

class QLabel;
class QProgressBar;
class QStatusBar;
class QWidget;

namespace explorer {

class ExplorerStatusPanes {
public:
    // Makes the two panes in the info bar (the mode pane first, `modeWidth` wide) and the
    // message pane in the status bar.
    ExplorerStatusPanes(QWidget& infoBar, QStatusBar& statusBar, int modeWidth);
    ExplorerStatusPanes(const ExplorerStatusPanes&) = delete;
    ExplorerStatusPanes& operator=(const ExplorerStatusPanes&) = delete;

    // The mode pane is as wide as the tree pane under it.
    void SetModeWidth(int width);
    // Shows the texts of the input and of the tree's view; the message pane keeps its text
    // while the left button is held down, unless the text is about a project that is gone (the
    // window system may report the button held long after a drop from another program).
    void Show(const ExplorerStatusInput& input, int treeView);
    // Runs `update` at the commands' idle interval while the window is visible.
    void UpdateWhileIdle(QWidget& window, std::function<void()> update);
    QString ModeText() const;
    QString SetText() const;
    QString MessageText() const;

    void BeginLoadProgress(const std::string& path);
    void SetLoadProgress(std::uint32_t percent);
    void EndLoadProgress();

private:
    QStatusBar& statusBar_;
    QLabel* mode_;
    QLabel* set_;
    QLabel* message_;
    QProgressBar* progress_ = nullptr;
    // The project the message pane's text is about.
    std::optional<std::uint64_t> messageProject_;
};

}  // namespace explorer
