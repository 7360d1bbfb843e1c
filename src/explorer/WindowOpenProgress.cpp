#include "explorer/WindowOpenProgress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>

#include "platform/qt/AnsiText.h"

namespace explorer {

WindowOpenProgress::WindowOpenProgress(QWidget* parent, std::chrono::milliseconds showAfter)
    : steps_(parent, QStringLiteral("Open"), showAfter) {}

bool WindowOpenProgress::BeforeWindow(const CObjInfo& object, int done, int count) {
    // The windows opened so far paint; a click or a key waits for the open to end (or for the
    // dialog, which takes them once it shows).
    if (done > 0) {
        // The window just opened came to the front with its frame: the dialog goes over it.
        if (QProgressDialog* dialog = steps_.Dialog()) {
            dialog->raise();
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return steps_.BeforeStep(platform::qt::FromAnsi("Opening " + object.m_name + "..."), done,
                             count);
}

}  // namespace explorer
