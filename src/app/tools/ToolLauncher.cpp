#include "app/tools/ToolLauncher.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include "platform/qt/AnsiText.h"

namespace app {

platform::Status SystemToolLauncher::Launch(const ToolLaunch& launch) {
    if (launch.kind == ToolLaunch::Kind::open) {
        const QUrl url(platform::qt::FromAnsi(launch.url), QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || (scheme != "file" && scheme != "http" && scheme != "https")) {
            return platform::Failure{"Only file, http and https links are opened: " + launch.url};
        }
        if (!QDesktopServices::openUrl(url)) {
            return platform::Failure{"Command error: " + launch.url};
        }
        return platform::Done{};
    }
    QStringList arguments;
    for (const std::string& argument : launch.arguments) {
        arguments.push_back(platform::qt::FromAnsi(argument));
    }
    QProcess process;
    process.setProgram(QFile::decodeName(QByteArray::fromStdString(launch.program)));
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!process.startDetached()) {
        std::string command = launch.program;
        for (const std::string& argument : launch.arguments) {
            command += " " + argument;
        }
        return platform::Failure{"Command error: " + command};
    }
    return platform::Done{};
}

}  // namespace app
