#pragma once

// The progress of a project file being read: once the reading looks to take a while, the work
// window shows (it may not have been shown yet at start-up) with a modal progress dialog over it
// that names the file and has a Cancel button. From then on each report lets the events in, so
// that the windows repaint and Cancel can be pressed, while the dialog's modality keeps the
// user's input from everything else. A quick reading shows nothing.

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <chrono>
#include <functional>
#include <string>

class QWidget;

namespace app {

class ProjectLoadProgress {
public:
    // How long a reading may take, done or foreseen, before it shows.
    static constexpr std::chrono::milliseconds kShowAfter{300};

    // `showWindow` shows the work window and gives it (null: none) for the dialog to stand over.
    explicit ProjectLoadProgress(std::function<QWidget*()> showWindow,
                                 std::chrono::milliseconds showAfter = kShowAfter);
    ~ProjectLoadProgress();
    ProjectLoadProgress(const ProjectLoadProgress&) = delete;
    ProjectLoadProgress& operator=(const ProjectLoadProgress&) = delete;

    // The file about to be read.
    void Begin(const std::string& path);
    // The percentage read; false once the user cancelled.
    bool Report(int percent);
    // The reading ended: the dialog goes.
    void End();

    // The file being read.
    const std::string& Path() const { return path_; }
    // The dialog once the reading shows; null otherwise.
    QProgressDialog* Dialog() const { return dialog_; }

private:
    bool LooksLong(int percent) const;
    void Show();

    std::function<QWidget*()> showWindow_;
    std::chrono::milliseconds showAfter_;
    std::string path_;
    QElapsedTimer started_;
    QPointer<QProgressDialog> dialog_;
};

}  // namespace app
