/*
 * Presents a list of panes in a status bar: the first pane with id 0 uses the bar's own message
 * area, and the others each get a label. Setting indicators rebuilds the whole list; later changes
 * are stored in the pane and then drawn by ShowPane. A timer, started when a router is set, asks
 * for each command's state and redraws the panes that changed. The mouse handlers sink a command
 * pane while it is pressed and send its command on release. Indexes count panes, not labels, and
 * the message pane makes the two differ.
 */
#include "uikit/WyvStatusBar.h"

#include <QLabel>
#include <QMouseEvent>

using platform::qt::CommandRouter;
using platform::qt::CommandState;

namespace uikit {

CWyvStatusBar::CWyvStatusBar(QWidget* parent) : QStatusBar(parent) {
    setMinimumHeight(MinimumHeight);
    idleTimer_.setInterval(platform::qt::CommandActions::IdleInterval);
    QObject::connect(&idleTimer_, &QTimer::timeout, this, [this] {
        // A hidden bar keeps its timer running but asks no update handlers.
        if (isVisible()) {
            UpdatePanes();
        }
    });
}

// Each pane starts afresh: text, style, command and width set earlier are lost, and callers must
// set them again.
void CWyvStatusBar::Rebuild(std::span<const CommandId> ids) {
    for (Pane& pane : panes_) {
        if (pane.label != nullptr) {
            removeWidget(pane.label);
            delete pane.label;  // a child of the bar, deleted before the bar forgets it
        }
    }
    panes_.clear();
    clearMessage();
    bool messagePane = false;
    for (const CommandId id : ids) {
        Pane pane;
        pane.id = id;
        // Only the first 0 becomes the message pane: ids 0, 5, 0 give the message pane and then
        // two labels.
        if (id == 0 && !messagePane) {
            messagePane = true;
            pane.style = PaneNoBorders | PaneStretch;
        } else {
            pane.label = new QLabel(this);  // owned by the bar
            // Mouse events pass through the label to the bar, whose handlers do the hit test in
            // the bar's coordinates.
            pane.label->setAttribute(Qt::WA_TransparentForMouseEvents);
            pane.label->setObjectName(QStringLiteral("pane%1").arg(id));
            addPermanentWidget(pane.label);
        }
        panes_.push_back(pane);
    }
    for (const Pane& pane : panes_) {
        ShowPane(pane);
    }
}

bool CWyvStatusBar::SetIndicators(std::span<const CommandId> ids) {
    if (ids.empty()) {
        return false;
    }
    // A press in progress names an index of the old list, so it ends before the list is replaced.
    pressed_ = -1;
    Rebuild(ids);
    return true;
}

bool CWyvStatusBar::SetIndicatorsEx(std::span<const CommandId> ids,
                                    std::span<const CommandId> commands) {
    // The lengths are compared first, so a mismatch returns before SetIndicators can change
    // anything. Two empty lists match in length and fail in SetIndicators.
    if (ids.size() != commands.size() || !SetIndicators(ids)) {
        return false;
    }
    // The flag stays set if SetIndicators is called later, but the rebuilt panes then have command
    // 0 and HitTest finds no button.
    hasCommands_ = true;
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        Pane& pane = panes_[i];
        pane.command = commands[i];
        if (pane.command != 0) {
            pane.style |= PanePopout;
        } else {
            pane.style &= ~PanePopout;
        }
        ShowPane(pane);
    }
    return true;
}

bool CWyvStatusBar::ClearPanes(std::span<const CommandId> ids) {
    childPanes_.assign(ids.begin(), ids.end());
    for (const CommandId id : ids) {
        const int index = CommandToIndex(id);
        if (index < 0) {
            // Panes listed before the unknown id have already been emptied and stay so.
            return false;
        }
        SetPaneText(index, QString());
    }
    return true;
}

void CWyvStatusBar::SetCommandRouter(CommandRouter router) {
    // A second call replaces the router and restarts the interval.
    router_.emplace(std::move(router));
    idleTimer_.start();
}

int CWyvStatusBar::CommandToIndex(CommandId id) const {
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        if (panes_[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

CWyvStatusBar::CommandId CWyvStatusBar::PaneId(int index) const {
    return index >= 0 && index < PaneCount() ? panes_[index].id : 0;
}

unsigned CWyvStatusBar::PaneStyle(int index) const {
    return index >= 0 && index < PaneCount() ? panes_[index].style : 0;
}

int CWyvStatusBar::PaneWidth(int index) const {
    return ItemRect(index).width();
}

void CWyvStatusBar::SetPaneInfo(int index, CommandId id, unsigned style, int width) {
    if (index < 0 || index >= PaneCount()) {
        return;
    }
    Pane& pane = panes_[index];
    pane.id = id;
    pane.style = style;
    if (pane.label != nullptr && (style & PaneStretch) != 0) {
        // At least the width, and whatever room the other panes leave.
        pane.label->setMinimumWidth(width);
        pane.label->setMaximumWidth(QWIDGETSIZE_MAX);
        // The bar's widget index counts labels only. With the message pane first, pane 2 has one
        // label before it and goes in at 1.
        int labelsBefore = 0;
        for (int i = 0; i < index; ++i) {
            labelsBefore += panes_[i].label != nullptr ? 1 : 0;
        }
        // A widget gets its stretch factor on insertion, so the label is taken out and put back
        // with factor 1. Removing it also hides it, hence the show() afterwards.
        removeWidget(pane.label);
        insertPermanentWidget(labelsBefore, pane.label, 1);
        pane.label->show();
    } else if (pane.label != nullptr) {
        // This also undoes earlier growth; ShowPane below widens the label again if the text needs
        // it.
        pane.label->setFixedWidth(width);
    }
    ShowPane(pane);
}

void CWyvStatusBar::SetPaneStyle(int index, unsigned style) {
    if (index < 0 || index >= PaneCount()) {
        return;
    }
    // The style changes the look and whether the pane grows with its text; the label's stretch
    // factor in the bar is set by SetPaneInfo alone.
    panes_[index].style = style;
    ShowPane(panes_[index]);
}

bool CWyvStatusBar::SetPaneText(int index, const QString& text) {
    if (index < 0 || index >= PaneCount()) {
        return false;
    }
    panes_[index].text = text;
    ShowPane(panes_[index]);
    return true;
}

QString CWyvStatusBar::PaneText(int index) const {
    return index >= 0 && index < PaneCount() ? panes_[index].text : QString();
}

QRect CWyvStatusBar::ItemRect(int index) const {
    if (index < 0 || index >= PaneCount()) {
        return {};
    }
    const Pane& pane = panes_[index];
    if (pane.label != nullptr) {
        return pane.label->geometry();
    }
    // The message pane: the room left of the other panes.
    int right = width();
    // Labels at x 380 and 440 in a bar 500 wide leave the message pane 380. While the bar itself
    // is not shown no label counts as visible, and the pane spans the whole width.
    for (const Pane& other : panes_) {
        if (other.label != nullptr && other.label->isVisible()) {
            right = std::min(right, other.label->x());
        }
    }
    return QRect(0, 0, right, height());
}

void CWyvStatusBar::ShowPane(const Pane& pane) {
    // Disabling only blanks the display: the pane keeps its text, which shows again once it is
    // enabled.
    const bool disabled = (pane.style & PaneDisabled) != 0;
    if (pane.label == nullptr) {
        if (disabled || pane.text.isEmpty()) {
            clearMessage();
        } else {
            showMessage(pane.text);
        }
        return;
    }
    int frame = QFrame::Panel | QFrame::Sunken;
    // PaneNoBorders wins when PanePopout is set as well.
    if ((pane.style & PaneNoBorders) != 0) {
        frame = QFrame::NoFrame;
    } else if ((pane.style & PanePopout) != 0) {
        frame = QFrame::Panel | QFrame::Raised;
    }
    pane.label->setFrameStyle(frame);
    pane.label->setText(disabled ? QString() : pane.text);
    FitPaneToText(pane);
}

void CWyvStatusBar::FitPaneToText(const Pane& pane) {
    QLabel* label = pane.label;
    if (label == nullptr || (pane.style & PaneStretch) != 0) {
        return;
    }
    const int needed = label->sizeHint().width();
    // setFixedWidth sets the minimum too, so minimumWidth() is the width fixed last. A pane of 60
    // whose text needs 72 becomes 72, and stays 72 when a later text needs 50.
    if (needed > label->minimumWidth()) {
        label->setFixedWidth(needed);
    }
}

void CWyvStatusBar::UpdatePanes() {
    if (!router_) {
        return;
    }
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        Pane& pane = panes_[i];
        // Id 0 stands for no command here, so the router is not asked about such panes.
        if (pane.id == 0) {
            continue;
        }
        CommandState current;
        current.enabled = (pane.style & PaneDisabled) == 0;
        const CommandState state = router_->Update(pane.id, current);
        const unsigned style =
            state.enabled ? pane.style & ~PaneDisabled : pane.style | PaneDisabled;
        // This runs on each timer tick, so a pane is redrawn only when its style or text differs.
        // A state without text leaves the pane's text alone.
        if (style != pane.style || (state.text && *state.text != pane.text)) {
            pane.style = style;
            if (state.text) {
                pane.text = *state.text;
            }
            ShowPane(pane);
        }
    }
}

int CWyvStatusBar::HitTest(QPoint at) const {
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        const Pane& pane = panes_[i];
        // ShowPressed refuses disabled and borderless panes as well, so a pane that cannot look
        // pressed is not hit.
        if (pane.command != 0 && (pane.style & (PaneDisabled | PaneNoBorders)) == 0 &&
            ItemRect(static_cast<int>(i)).contains(at)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CWyvStatusBar::ShowPressed(int index, bool pressed) {
    if (index < 0 || index >= PaneCount()) {
        return;
    }
    Pane& pane = panes_[index];
    if ((pane.style & (PaneDisabled | PaneNoBorders)) != 0) {
        return;
    }
    // The pressed look is just the absence of PanePopout, for which ShowPane draws a sunken frame.
    pane.style = pressed ? pane.style & ~PanePopout : pane.style | PanePopout;
    ShowPane(pane);
}

void CWyvStatusBar::mousePressEvent(QMouseEvent* event) {
    if (hasCommands_ && event->button() == Qt::LeftButton) {
        const int index = HitTest(event->position().toPoint());
        if (index >= 0) {
            // The bar keeps the mouse until the button is released.
            pressed_ = index;
            pressedLook_ = true;
            ShowPressed(index, true);
            return;
        }
    }
    QStatusBar::mousePressEvent(event);
}

void CWyvStatusBar::mouseMoveEvent(QMouseEvent* event) {
    if (pressed_ >= 0) {
        const bool inside = ItemRect(pressed_).contains(event->position().toPoint());
        // pressedLook_ records whether the pane is drawn sunken, so it is redrawn only when the
        // pointer crosses its edge, either way.
        if (inside != pressedLook_) {
            pressedLook_ = inside;
            ShowPressed(pressed_, inside);
        }
        return;
    }
    QStatusBar::mouseMoveEvent(event);
}

void CWyvStatusBar::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button during a press goes to the base class, and the press goes on.
    if (pressed_ < 0 || event->button() != Qt::LeftButton) {
        QStatusBar::mouseReleaseEvent(event);
        return;
    }
    const int index = pressed_;
    // The press is over before the command runs, so a command that sets new indicators or opens a
    // dialog finds none pending.
    pressed_ = -1;
    // Dragging off the pane before the release cancels the command, since the move handler has
    // cleared this flag.
    if (pressedLook_) {
        pressedLook_ = false;
        ShowPressed(index, false);
        if (router_) {
            router_->Execute(panes_[index].command);
        }
    }
}

}  // namespace uikit
