/*
 * Makes the registration files for the program path, writes those that differ below the user's
 * data folder, and lets the returned paths decide which cache tools to start. A failure while
 * making or writing the files returns first, so no tool runs then.
 */
#include "app/ShellRegistrationUpdate.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "app/model/ShellRegistration.h"
#include "resources/ProgramImages.h"

namespace app {

namespace {

// Starts the tool, when it is installed, on the folder; its result is not awaited.
void StartTool(const char* tool, const std::string& folder) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (!program.isEmpty()) {
        // The folder is passed as an argument of its own, so spaces in it need no quoting.
        QProcess::startDetached(program, QStringList{QString::fromLocal8Bit(folder)});
    }
}

bool AnyEndsWith(const std::vector<std::string>& paths, const std::string& end) {
    for (const std::string& path : paths) {
        if (path.ends_with(end)) {
            return true;
        }
    }
    return false;
}

}  // namespace

platform::Result<std::vector<std::string>> RenewShellRegistration(const std::string& programPath) {
    const platform::Result<std::vector<RegistrationFile>> files = MakeRegistrationFiles(
        programPath,
        [](const std::string& picture) { return resources::ImageSource(picture).toStdString(); });
    // The two results carry different value types, so only the reason is taken over into a new
    // failure.
    if (!files) {
        return platform::Failure{files.reason()};
    }
    const std::string dataFolder = UserDataFolder();
    platform::Result<std::vector<std::string>> written =
        UpdateShellRegistration(dataFolder, files.value());
    if (!written) {
        return written;
    }
    // The suffix of a written path tells which cache is out of date: a list with one ".desktop"
    // path starts only the second tool, an empty list neither.
    if (AnyEndsWith(written.value(), ".xml")) {
        StartTool("update-mime-database", dataFolder + "/mime");
    }
    if (AnyEndsWith(written.value(), ".desktop")) {
        StartTool("update-desktop-database", dataFolder + "/applications");
    }
    return written;
}

}  // namespace app
