#pragma once

// How a second start of the program hands its files to the program already running in the same
// desktop session: the running program listens on a local socket in the user's private folder,
// named after the session's display, so that a start on another display runs a program of its
// own; a second start connects,
// sends one text command a line ("[open("path")]", "[print("path")]", "[printto(...)]"), waits
// until each was taken, and ends. Anything else on the socket is dropped.

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "app/model/SeqCommandLine.h"
#include "platform/Result.h"

class QLocalSocket;

namespace app {

// The socket's path in the user's private folder for the display (DisplayFileKey).
QString InstanceSocketPath(const std::string& privateFolder, const std::string& displayKey);

// The commands that a start with this command line hands over: every file of a plain start, or
// the print command's file, each made absolute against `workingFolder` (the running program
// works in another folder). Empty for a start without files.
std::vector<ShellCommandText> CommandsToForward(const CSeqCommandLineInfo& commandLine,
                                                const std::string& workingFolder);

// The running program's end of the channel: calls the handler on the GUI thread for each
// command received, in order.
class InstanceServer : public QObject {
    Q_OBJECT

public:
    // Carries out one command; false when it failed (the sender is told).
    using Handler = std::function<bool(const ShellCommandText&)>;

    explicit InstanceServer(Handler handler, QObject* parent = nullptr);
    ~InstanceServer() override;

    // Listens at the path. A socket left there by a program that has ended is removed first; the
    // reason when another program listens there or the socket cannot be made.
    platform::Status Listen(const QString& path);

    // The longest line taken; a longer one ends the connection.
    static constexpr qsizetype kMaxLine = 64 * 1024;

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);

    Handler handler_;
    QLocalServer server_;
};

// Hands the commands to the program listening at the path: true when it took every one (within
// `timeoutMs` in all). The reason when none listens there, a command cannot be written as one
// line (a name with a double quote or a line break), or the program did not answer.
platform::Status ForwardToRunningInstance(const QString& path,
                                          const std::vector<ShellCommandText>& commands,
                                          int timeoutMs = 5000);

}  // namespace app
