#pragma once

// The kit's status bar: panes in order, the first pane with id 0 being the message pane, and
// panes that act as push buttons. A pane given a command looks raised; pressing it sinks it,
// and releasing the button over it sends its command along the owner's command routing. The
// panes' texts and enabled state can come from the commands' update handlers.

#include <QStatusBar>
#include <QTimer>
#include <optional>
#include <span>
#include <vector>

#include "platform/qt/Commands.h"

class QLabel;

namespace uikit {

class CWyvStatusBar final : public QStatusBar {
public:
    using CommandId = platform::qt::CommandId;

    // Pane styles.
    static constexpr unsigned PaneNoBorders = 0x0100;
    static constexpr unsigned PanePopout = 0x0200;        // raised
    static constexpr unsigned PaneDisabled = 0x04000000;  // the text is not shown
    static constexpr unsigned PaneStretch = 0x08000000;
    static constexpr int MinimumHeight = 20;

    explicit CWyvStatusBar(QWidget* parent = nullptr);

    // One pane per id, in order; a pane with id 0 is the message pane. False for an empty list.
    bool SetIndicators(std::span<const CommandId> ids);
    // The same with one command per pane (0: no button); panes with a command look raised, the
    // others normal. False, leaving the bar as it was, when the lists differ in length.
    bool SetIndicatorsEx(std::span<const CommandId> ids, std::span<const CommandId> commands);
    // Empties the text of each pane listed; false at the first id that has no pane.
    bool ClearPanes(std::span<const CommandId> ids);
    // Where the commands of button panes go, and whose update handlers fill the panes.
    void SetCommandRouter(platform::qt::CommandRouter router);

    int PaneCount() const { return static_cast<int>(panes_.size()); }
    // The index of the pane with the id, or -1.
    int CommandToIndex(CommandId id) const;
    CommandId PaneId(int index) const;
    unsigned PaneStyle(int index) const;
    // The pane's width in pixels (the message pane takes what the others leave).
    int PaneWidth(int index) const;
    // A pane styled PaneStretch is at least `width` wide and takes the room the others leave;
    // another pane is `width` wide, and wider when its text needs more room (it keeps the
    // widest it needed, so that its neighbours stay in place while its numbers change).
    void SetPaneInfo(int index, CommandId id, unsigned style, int width);
    void SetPaneStyle(int index, unsigned style);
    bool SetPaneText(int index, const QString& text);
    QString PaneText(int index) const;
    // The pane's rectangle in the bar's coordinates; empty for an index out of range.
    QRect ItemRect(int index) const;

    // Runs the panes' update handlers: a disabled command disables its pane, a text replaces
    // the pane's. Done on a short timer while the bar is visible.
    void UpdatePanes();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Pane {
        CommandId id = 0;
        CommandId command = 0;
        unsigned style = 0;
        QString text;
        QLabel* label = nullptr;  // owned by the bar; null for the message pane
    };

    void Rebuild(std::span<const CommandId> ids);
    void ShowPane(const Pane& pane);
    // A pane of its own width grows to show its whole text.
    static void FitPaneToText(const Pane& pane);
    // The button pane under the point, or -1.
    int HitTest(QPoint at) const;
    void ShowPressed(int index, bool pressed);

    std::vector<Pane> panes_;
    std::vector<CommandId> childPanes_;
    std::optional<platform::qt::CommandRouter> router_;
    bool hasCommands_ = false;
    int pressed_ = -1;
    bool pressedLook_ = false;
    QTimer idleTimer_;
};

}  // namespace uikit
