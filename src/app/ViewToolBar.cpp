/*
 * Keeps one record per combo box, joining its id, the box and the toolbar action that shows it,
 * and the other methods look boxes up there by id. A user's choice or Enter passes through Choose
 * to notify_ and then to the bound commands. Boxes are added hidden and appear once PlaceControl
 * is called. BindControls connects the boxes that exist at that moment, so they are to be added
 * before it.
 */
#include "app/ViewToolBar.h"

#include <QAction>
#include <QKeyEvent>

#include "platform/qt/Commands.h"

namespace app {

void CKyComboBoxEx::keyPressEvent(QKeyEvent* event) {
    // Qt handles the key first, so onEnter sees the box as that handling left it.
    QComboBox::keyPressEvent(event);
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onEnter) {
        onEnter();
    }
}

CViewToolBar::CViewToolBar(const QString& title, QWidget* parent) : QToolBar(title, parent) {
    // QMainWindow tells toolbars apart by object name when it saves and restores their layout.
    setObjectName(title);
}

QComboBox* CViewToolBar::AddComboBox(std::uint32_t id, int width, bool editable) {
    QComboBox* combo = nullptr;
    if (editable) {
        auto* entry = new CKyComboBoxEx(this);
        entry->setEditable(true);
        entry->onEnter = [this, id] { Choose(id, kComboEditUpdate); };
        // Typing goes to notify_ alone and not through Choose, so a half-typed value does not run
        // the command; Enter does that.
        connect(entry, &QComboBox::editTextChanged, this, [this, id] {
            if (notify_) {
                notify_(id, kComboEditUpdate);
            }
        });
        combo = entry;
    } else {
        combo = new QComboBox(this);
    }
    combo->setFixedWidth(width);
    // The activated signal comes from a user's choice only, so code that fills the box or sets its
    // index does not run the command.
    connect(combo, &QComboBox::activated, this, [this, id] { Choose(id, kComboSelectionChanged); });
    // A widget in a toolbar is shown and hidden through the action addWidget returns, not through
    // the widget itself, so the action is kept with the box.
    QAction* action = addWidget(combo);
    action->setVisible(false);
    controls_.push_back({id, combo, action});
    return combo;
}

QComboBox* CViewToolBar::FindControl(std::uint32_t id) const {
    for (const Control& control : controls_) {
        if (control.id == id) {
            return control.combo;
        }
    }
    return nullptr;
}

bool CViewToolBar::PlaceControl(std::uint32_t id, int width) {
    for (const Control& control : controls_) {
        if (control.id == id) {
            control.combo->setFixedWidth(width);
            control.action->setVisible(true);
            return true;
        }
    }
    return false;
}

void CViewToolBar::HideControls() {
    for (const Control& control : controls_) {
        control.action->setVisible(false);
    }
}

bool CViewToolBar::IsControlShown(std::uint32_t id) const {
    for (const Control& control : controls_) {
        if (control.id == id) {
            return control.action->isVisible();
        }
    }
    return false;
}

void CViewToolBar::BindControls(platform::qt::CommandActions* commands) {
    // Binding the same commands again does nothing once connections exist. While bound_ is empty
    // it goes on, so boxes added since a first, empty binding are still connected.
    if (commands == commands_ && (commands == nullptr || !bound_.empty())) {
        return;
    }
    for (const QMetaObject::Connection& connection : bound_) {
        disconnect(connection);
    }
    bound_.clear();
    commands_ = commands;
    if (commands == nullptr) {
        return;
    }
    for (const Control& control : controls_) {
        QAction* command = commands->Add(control.id, QString());
        QComboBox* combo = control.combo;
        // The signal reports later changes only, so the present state is copied once by hand.
        combo->setEnabled(command->isEnabled());
        bound_.push_back(connect(command, &QAction::enabledChanged, combo, &QWidget::setEnabled));
    }
}

void CViewToolBar::Choose(std::uint32_t id, int code) {
    if (notify_) {
        notify_(id, code);
    }
    // The QPointer turns null when the commands are destroyed, so a choice made after that reaches
    // notify_ alone.
    if (commands_ != nullptr) {
        commands_->Run(id);
    }
}

}  // namespace app
