#pragma once

// What the cases of a widget suite leave of the application's state for the next case, checked
// and cleared: the cases of a suite run in one process, in whatever order a run gives them, so
// a mouse button a case left pressed, text it left on the clipboard or a window it left open
// would reach the next case (a drag where it clicks, a paste of what it never copied, keys that
// go to the wrong window). Before every case the mouse buttons are up, the clipboard is empty
// and no top-level window is shown; a case that leaves a window shown or a button pressed fails,
// naming them. The widget suites' main installs it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <string>

namespace test_support {

class CleanWidgetState final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        ReleaseButtons();
        HideWindows();
        QApplication::clipboard()->clear(QClipboard::Clipboard);
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        // Windows closed with a deletion posted for later are gone once the posted deletions
        // run, as they would in the next round of events.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const std::string windows = ShownWindows();
        if (!windows.empty()) {
            ADD_FAILURE() << "the case left windows open: " << windows;
        }
        if (Pressed() != Qt::NoButton) {
            ADD_FAILURE() << "the case left mouse buttons pressed (0x" << std::hex
                          << Pressed().toInt() << std::dec << ")";
        }
        ReleaseButtons();
        HideWindows();
    }

private:
    // The buttons down for the application and for the test library, which presses them for
    // the mouse events it sends after.
    static Qt::MouseButtons Pressed() {
        return QGuiApplication::mouseButtons() | QTestPrivate::qtestMouseButtons;
    }

    // Lets every pressed button go, as the mouse lets it go over a window of the test's own.
    static void ReleaseButtons() {
        const Qt::MouseButtons pressed = Pressed();
        if (pressed == Qt::NoButton) {
            return;
        }
        QWindow window;
        window.resize(10, 10);
        for (int bit = 0; bit < 32; ++bit) {
            const auto button = static_cast<Qt::MouseButton>(1u << bit);
            if (pressed.testFlag(button)) {
                QTestPrivate::qtestMouseButtons.setFlag(button, true);
                QTest::mouseRelease(&window, button, Qt::NoModifier, QPoint(5, 5));
            }
        }
        QTestPrivate::qtestMouseButtons = Qt::NoButton;
    }

    // The top-level windows shown, each by its class and title.
    static std::string ShownWindows() {
        std::string shown;
        for (const QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible()) {
                shown += (shown.empty() ? "" : ", ") +
                         std::string(widget->metaObject()->className()) + " \"" +
                         widget->windowTitle().toStdString() + "\"";
            }
        }
        return shown;
    }

    // Hides the windows still shown, without asking them to close (a question in their close
    // would wait for an answer): whoever owns them deletes them.
    static void HideWindows() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible()) {
                widget->hide();
            }
        }
    }
};

}  // namespace test_support
