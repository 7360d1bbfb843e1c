#include "app/ViewToolBar.h"

#include <QKeyEvent>

namespace app {

void CKyComboBoxEx::keyPressEvent(QKeyEvent* event) {
    QComboBox::keyPressEvent(event);
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onEnter) {
        onEnter();
    }
}

CViewToolBar::CViewToolBar(const QString& title, QWidget* parent) : QToolBar(title, parent) {
    setObjectName(title);
}

QComboBox* CViewToolBar::AddComboBox(std::uint32_t id, int width, bool editable) {
    QComboBox* combo = nullptr;
    if (editable) {
        auto* entry = new CKyComboBoxEx(this);
        entry->setEditable(true);
        entry->onEnter = [this, id] {
            if (notify_) {
                notify_(id, kComboEditUpdate);
            }
        };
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
    connect(combo, &QComboBox::activated, this, [this, id] {
        if (notify_) {
            notify_(id, kComboSelectionChanged);
        }
    });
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

}  // namespace app
