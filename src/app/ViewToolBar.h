#pragma once

// The main frame's pane toolbar: a kit toolbar that also carries combo boxes (the fragment
// sequence pane's font name and size), and the combo box that reports Enter as an edit. The
// combos' changes go to whoever the frame names (the active view), and to the commands of the
// window whose buttons the bar carries: a new choice or Enter runs the box's command there, and
// that window's update of the command, on its idle round, fills and enables the box.

#include <QComboBox>
#include <QMetaObject>
#include <QPointer>
#include <QToolBar>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform::qt {
class CommandActions;
}

namespace app {

// Combo notification codes as the views receive them.
inline constexpr int kComboSelectionChanged = 1;
inline constexpr int kComboEditUpdate = 6;

// A combo box that reports Enter in its edit field as an edit update.
class CKyComboBoxEx final : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> onEnter;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class CViewToolBar final : public QToolBar {
public:
    // Receives (control id, notification code) of the embedded combos.
    using Notify = std::function<void(std::uint32_t id, int code)>;

    explicit CViewToolBar(const QString& title, QWidget* parent = nullptr);

    void SetNotify(Notify notify) { notify_ = std::move(notify); }
    // Adds a combo (editable or a drop-down list) with the id and width; the toolbar owns it.
    QComboBox* AddComboBox(std::uint32_t id, int width, bool editable);
    // The embedded control of the id, or null.
    QComboBox* FindControl(std::uint32_t id) const;
    // Shows the control with the width, after the toolbar's buttons.
    bool PlaceControl(std::uint32_t id, int width);
    void HideControls();
    // Whether the control of the id is placed on the bar.
    bool IsControlShown(std::uint32_t id) const;
    // The commands the boxes run from now on (null: none): each box gets an action of its id
    // among them, whose state the box follows.
    void BindControls(platform::qt::CommandActions* commands);

private:
    struct Control {
        std::uint32_t id;
        QComboBox* combo;
        QAction* action;
    };

    // A new choice in the box of the id, or Enter in its edit field.
    void Choose(std::uint32_t id, int code);

    Notify notify_;
    std::vector<Control> controls_;
    QPointer<platform::qt::CommandActions> commands_;
    std::vector<QMetaObject::Connection> bound_;
};

}  // namespace app
