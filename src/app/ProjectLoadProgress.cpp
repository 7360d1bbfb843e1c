/*
 * Times the reading of a project file and decides at each report whether a progress dialog is due.
 * Begin starts the clock, Report creates the dialog once and then feeds it, and End removes it and
 * resets the state for the next file.
 */
#include "app/ProjectLoadProgress.h"

#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/Windows1252.h"
#include "platform/qt/AnsiText.h"

namespace app {

namespace {

constexpr int kPercentMax = 100;
// Shorter readings are too short to foresee their whole length from.
constexpr std::int64_t kLeastForeseeingMs = 50;

}  // namespace

ProjectLoadProgress::ProjectLoadProgress(std::function<QWidget*()> showWindow,
                                         std::chrono::milliseconds showAfter)
    : showWindow_(std::move(showWindow)), showAfter_(showAfter) {}

ProjectLoadProgress::~ProjectLoadProgress() {
    End();
}

void ProjectLoadProgress::Begin(const std::string& path) {
    End();
    path_ = path;
    started_.start();
}

bool ProjectLoadProgress::LooksLong(int percent) const {
    const std::int64_t elapsed = started_.isValid() ? started_.elapsed() : 0;
    if (elapsed >= showAfter_.count()) {
        return true;
    }
    // The percent check also keeps the division below from dividing by zero.
    if (elapsed < kLeastForeseeingMs || percent <= 0) {
        return false;
    }
    // At 60 ms and 10 percent the forecast is 600 ms, which passes a 300 ms limit; at 50 percent
    // it is 120 ms, which does not.
    return elapsed * kPercentMax / percent >= showAfter_.count();
}

void ProjectLoadProgress::Show() {
    QWidget* window = showWindow_ ? showWindow_() : nullptr;
    dialog_ = new QProgressDialog(
        platform::qt::FromAnsi("Opening " + platform::TitleOfPath(path_) + "..."),
        QStringLiteral("Cancel"), 0, kPercentMax, window);
    dialog_->setWindowTitle(QStringLiteral("Open Project"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    // Otherwise the dialog would reset and hide itself on reaching 100, before End.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
    // From the start value on, the dialog shows itself with the next value.
    dialog_->setValue(0);
}

bool ProjectLoadProgress::Report(int percent) {
    if (dialog_ == nullptr) {
        if (!LooksLong(percent)) {
            return true;
        }
        Show();
    }
    if (!dialog_->wasCanceled()) {
        // A modal progress dialog lets the events in as its value changes.
        dialog_->setValue(std::clamp(percent, 0, kPercentMax));
    }
    // Asked again because the Cancel press may have been handled inside setValue.
    return !dialog_->wasCanceled();
}

void ProjectLoadProgress::End() {
    // The QPointer turns null if the parent window has already destroyed the dialog, and deleting
    // null does nothing.
    delete dialog_.data();
    path_.clear();
    started_.invalidate();
}

}  // namespace app
