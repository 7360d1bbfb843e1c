/*
 * Turns a planned launch into either a link handed to the desktop or a detached process. Arguments
 * are converted piece by piece and passed as a list, so no quoting is applied. Both routes report
 * failure as a status holding the link or command.
 */
#include "app/tools/ToolLauncher.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include "platform/qt/AnsiText.h"

namespace app {

QString ProcessArgument(const ToolArgument& argument) {
    QString text;
    for (const ToolArgument::Piece& piece : argument.Pieces()) {
        // Pieces join without a separator: text "-in=" and path "/tmp/a b" become the single
        // argument "-in=/tmp/a b".
        text += piece.kind == ToolArgument::Kind::path
                    ? QFile::decodeName(QByteArray::fromStdString(piece.value))
                    : platform::qt::FromAnsi(piece.value);
    }
    return text;
}

QStringList ProcessArguments(const ToolLaunch& launch) {
    QStringList arguments;
    for (const ToolArgument& argument : launch.arguments) {
        arguments.push_back(ProcessArgument(argument));
    }
    return arguments;
}

platform::Status SystemToolLauncher::Launch(const ToolLaunch& launch) {
    if (launch.kind == ToolLaunch::Kind::open) {
        const QUrl url(platform::qt::FromAnsi(launch.url), QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        // Strict parsing rejects malformed links, and a link without a scheme fails here too,
        // before the desktop sees it.
        if (!url.isValid() || (scheme != "file" && scheme != "http" && scheme != "https")) {
            return platform::Failure{"Only file, http and https links are opened: " + launch.url};
        }
        if (!QDesktopServices::openUrl(url)) {
            return platform::Failure{"Command error: " + launch.url};
        }
        return platform::Done{};
    }
    QProcess process;
    process.setProgram(QFile::decodeName(QByteArray::fromStdString(launch.program)));
    process.setArguments(ProcessArguments(launch));
    // A tool that reads standard input gets end of file at once instead of sharing this program's
    // input.
    process.setStandardInputFile(QProcess::nullDevice());
    if (!process.startDetached()) {
        return platform::Failure{"Command error: " + ShownCommand(launch)};
    }
    return platform::Done{};
}

}  // namespace app
