#pragma once

// Fails the running test when the program tells of a fault of its window rules: a window about
// to close or reload with unsaved edits that its own question was not asked about in the same
// user action (the messages of the category "quorvane.windows", which the program prints
// before it asks the window as a last line). The widget suites' main installs it, so that every
// test that takes such a road fails, naming the window and the road; every message goes on to
// the handler that was there before.

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>
#include <cstring>

namespace test_support {

class WindowRuleFaults {
public:
    static constexpr const char* kCategory = "quorvane.windows";

    static void Install() { Previous() = qInstallMessageHandler(&Handle); }

private:
    static QtMessageHandler& Previous() {
        static QtMessageHandler previous = nullptr;
        return previous;
    }
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type >= QtCriticalMsg && context.category != nullptr &&
            std::strcmp(context.category, kCategory) == 0) {
            ADD_FAILURE() << text.toStdString();
        }
        if (Previous() != nullptr) {
            Previous()(type, context, text);
        }
    }
};

}  // namespace test_support
