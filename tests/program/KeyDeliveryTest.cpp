// How the key sweep hands a stroke to the window system: each of its events goes to the window
// that has the focus when it comes, so that a key whose release closes its window (Space on a
// Cancel button) leaves the events after it (its modifiers let go) to the window that has the
// focus then, and none to the window that is gone.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "tests/program/KeySweeper.h"

namespace key_sweep {
namespace {

// The keys that reach a widget (or a widget inside it) while this lives, pressed or let go, in
// their order.
class KeysReaching final : public QObject {
public:
    explicit KeysReaching(QWidget& widget) : widget_(&widget) {
        QApplication::instance()->installEventFilter(this);
    }

    const std::vector<std::pair<QEvent::Type, int>>& Keys() const { return keys_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
            watched->isWidgetType() && !widget_.isNull() &&
            (watched == widget_.data() || widget_->isAncestorOf(static_cast<QWidget*>(watched)))) {
            keys_.emplace_back(event->type(), static_cast<QKeyEvent*>(event)->key());
        }
        return false;
    }

private:
    QPointer<QWidget> widget_;
    std::vector<std::pair<QEvent::Type, int>> keys_;
};

TEST(KeyDelivery, TheEventsAfterAKeyThatClosesItsWindowGoToTheWindowWithTheFocus) {
    const auto stays = std::make_unique<QWidget>();
    stays->setWindowTitle(QStringLiteral("Stays"));
    stays->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(stays.get()));

    // A window whose Cancel closes it and leaves the focus to the other window, as a tool window
    // gives it back to the window it was opened from.
    auto* closing = new QWidget;
    closing->setAttribute(Qt::WA_DeleteOnClose);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), closing);
    QObject::connect(cancel, &QPushButton::clicked, closing, [closing, window = stays.get()] {
        closing->close();
        window->activateWindow();
    });
    closing->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(closing));
    const QPointer<QWidget> watched = closing;

    const KeysReaching reaching(*stays);
    Type(*cancel, {Qt::Key_Space, Qt::ShiftModifier, QStringLiteral(" ")});

    EXPECT_TRUE(watched.isNull()) << "Shift+Space on Cancel closed its window";
    const std::vector<std::pair<QEvent::Type, int>> shiftLetGo = {
        {QEvent::KeyRelease, Qt::Key_Shift}};
    EXPECT_EQ(reaching.Keys(), shiftLetGo)
        << "Shift, let go after the window closed, goes to the window with the focus";
}

}  // namespace
}  // namespace key_sweep
