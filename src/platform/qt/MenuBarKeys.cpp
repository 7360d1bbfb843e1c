#include "platform/qt/MenuBarKeys.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace platform::qt {

namespace {

// The property in which a menu's title keeps the text it was given, with its Alt letter.
constexpr const char* kTitleProperty = "qvMenuTitle";
// The property that marks a bar whose menus are watched for Esc.
constexpr const char* kEscapeWatchProperty = "qvEscapeWatch";

// Watches the bar's menus for Esc and, once a menu has closed with it, leaves the bar's
// keyboard mode as a second Esc does, which gives the focus back to where it was.
class EscapeWatch final : public QObject {
public:
    explicit EscapeWatch(QMenuBar& bar) : QObject(&bar), bar_(bar) {
        bar.installEventFilter(this);
        for (QAction* action : bar.actions()) {
            Watch(action->menu());
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &bar_ && event->type() == QEvent::ActionAdded) {
            Watch(static_cast<QActionEvent*>(event)->action()->menu());
        } else if (event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
                   qobject_cast<QMenu*>(watched) != nullptr) {
            // The menu closes first; then the bar takes the focus for its keyboard mode.
            QTimer::singleShot(0, this, [bar = QPointer<QMenuBar>(&bar_)] {
                if (bar != nullptr && bar->hasFocus() &&
                    QApplication::activePopupWidget() == nullptr) {
                    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(bar, &escape);
                }
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Watch(QMenu* menu) {
        if (menu != nullptr) {
            menu->installEventFilter(this);
        }
    }

    QMenuBar& bar_;
};

// The Alt letter of a menu title ("&View" gives 'V'), or none.
QChar MnemonicOf(const QString& title) {
    for (qsizetype i = 0; i + 1 < title.size(); ++i) {
        if (title[i] == u'&') {
            if (title[i + 1] != u'&') {
                return title[i + 1].toUpper();
            }
            ++i;  // "&&" is an ampersand shown
        }
    }
    return {};
}

// The title without its Alt letter: the marking '&' goes, "&&" stays.
QString WithoutMnemonic(const QString& title) {
    QString plain;
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (title[i] == u'&' && i + 1 < title.size() && title[i + 1] != u'&') {
            continue;
        }
        plain += title[i];
        if (title[i] == u'&' && i + 1 < title.size()) {
            plain += title[++i];
        }
    }
    return plain;
}

}  // namespace

void ReturnFocusOnMenuEscape(QMenuBar& bar) {
    if (!bar.property(kEscapeWatchProperty).toBool()) {
        bar.setProperty(kEscapeWatchProperty, true);
        new EscapeWatch(bar);  // owned by the bar
    }
}

void YieldMnemonics(QMenuBar& bar, const QMenuBar* front) {
    QSet<QChar> taken;
    if (front != nullptr) {
        for (const QAction* action : front->actions()) {
            if (const QChar letter = MnemonicOf(action->text()); !letter.isNull()) {
                taken.insert(letter);
            }
        }
    }
    for (QAction* action : bar.actions()) {
        if (action->menu() == nullptr) {
            continue;
        }
        if (!action->property(kTitleProperty).isValid()) {
            action->setProperty(kTitleProperty, action->text());
        }
        const QString title = action->property(kTitleProperty).toString();
        const QString shown = taken.contains(MnemonicOf(title)) ? WithoutMnemonic(title) : title;
        if (action->text() != shown) {
            action->setText(shown);
        }
    }
}

}  // namespace platform::qt
