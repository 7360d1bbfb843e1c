/*
 * Keeps a file system watch on a folder tree and merges bursts of changes into one signal. Each
 * change restarts the quiet timer; when it runs out, the tree is watched anew and the change is
 * reported. While the folder is missing, a repeating timer looks for it and reports its return.
 */
#include "app/tools/ToolsFolderWatcher.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace app {

ToolsFolderWatcher::ToolsFolderWatcher(QString folder, QObject* parent)
    : QObject(parent), folder_(std::move(folder)) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietTime);
    retry_.setInterval(kRetryInterval);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &ToolsFolderWatcher::OnChange);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &ToolsFolderWatcher::OnChange);
    connect(&quiet_, &QTimer::timeout, this, &ToolsFolderWatcher::OnQuiet);
    connect(&retry_, &QTimer::timeout, this, [this] {
        if (Watch()) {
            retry_.stop();
            emit changed();
        }
    });
    if (!Watch()) {
        retry_.start();
    }
}

bool ToolsFolderWatcher::Watch() {
    // Paths are dropped first so that deleted entries do not linger; removePaths warns about an
    // empty list.
    const QStringList old = watcher_.directories() + watcher_.files();
    if (!old.isEmpty()) {
        watcher_.removePaths(old);
    }
    if (!QFileInfo(folder_).isDir()) {
        watching_ = false;
        return false;
    }
    QStringList paths{folder_};
    // QFileSystemWatcher does not descend into subfolders, so every entry is added by itself.
    QDirIterator it(folder_, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        paths.push_back(it.next());
    }
    watcher_.addPaths(paths);
    watching_ = watcher_.directories().contains(folder_);
    return watching_;
}

void ToolsFolderWatcher::OnChange() {
    // Starting a running timer resets it: changes at 0, 200 and 400 ms give one report at about
    // 700 ms.
    quiet_.start();
}

void ToolsFolderWatcher::OnQuiet() {
    // New folders and files are watched from now on; a folder that went away is looked for
    // again every second.
    if (!Watch()) {
        retry_.start();
    }
    emit changed();
}

}  // namespace app
