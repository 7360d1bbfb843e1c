#pragma once

// Follows the tools menu folder while the program runs: any change of names, sizes or contents
// below it is reported once, after a short quiet time, so that a copy of many files rebuilds the
// menus once. A folder that cannot be watched is tried again every second; meanwhile
// `Outdated` answers true, so that every menu built then shows the folder as it is.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>

namespace app {

class ToolsFolderWatcher final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kQuietTime{300};
    static constexpr std::chrono::milliseconds kRetryInterval{1000};

    explicit ToolsFolderWatcher(QString folder, QObject* parent = nullptr);

signals:
    // Something below the folder changed.
    void changed();

private:
    // Watches the folder, its subfolders and files anew; false when the folder is not there.
    bool Watch();
    void OnChange();
    void OnQuiet();

    QString folder_;
    QFileSystemWatcher watcher_;
    QTimer quiet_;
    QTimer retry_;
    bool watching_ = false;
};

}  // namespace app
