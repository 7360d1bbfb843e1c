#pragma once

// Keeps the messages Qt writes (its warnings on standard error) while it lives, for tests of
// what a user would see printed; each message goes on to the handler that was there before.

#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

namespace test_support {

class QtMessages {
public:
    QtMessages() : previous_(qInstallMessageHandler(&Keep)) { Current() = this; }
    ~QtMessages() {
        qInstallMessageHandler(previous_);
        Current() = nullptr;
    }
    QtMessages(const QtMessages&) = delete;
    QtMessages& operator=(const QtMessages&) = delete;

    const std::vector<std::string>& Texts() const { return texts_; }

private:
    // Qt's handler is a plain function: it finds the keeper through this.
    static QtMessages*& Current() {
        static QtMessages* current = nullptr;
        return current;
    }
    static void Keep(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        QtMessages* keeper = Current();
        if (keeper == nullptr) {
            return;
        }
        keeper->texts_.push_back(text.toStdString());
        if (keeper->previous_ != nullptr) {
            keeper->previous_(type, context, text);
        }
    }

    QtMessageHandler previous_;
    std::vector<std::string> texts_;
};

}  // namespace test_support
