#pragma once

// How a second start of the program hands its files to the program already running in the same
// desktop session: the running program listens on a local socket in the user's private folder,
// named after the session's display, so that a start on another display runs a program of its
// own; a second start connects,
// sends one text command a line ("[open("path")]", "[print("path")]", "[printto(...)]"), waits
// for the running program's answer to each, and ends. Anything else on the socket is dropped.

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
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
// command received, in order, one at a time: a command that arrives while the handler runs a
// loop of its own (a message box) waits for its turn. A sender that has gone by the time its
// command's turn comes, or by the time its answer is ready, is left alone.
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
    // A line received, and the socket its answer goes to.
    struct Received {
        QPointer<QLocalSocket> sender;
        QByteArray line;
    };

    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);
    void CarryOutReceived();

    Handler handler_;
    // The connections' sockets are its children.
    QLocalServer server_;
    std::deque<Received> received_;
    bool carryingOut_ = false;
};

// What became of commands that a running program took.
enum class HandedOver {
    taken,    // it carried out every one
    refused,  // it could not carry out one or more (and told its user)
    cutOff,   // it ended before it answered every one
};

// Hands the commands to the program listening at the path and waits for its answers as long as
// it runs: its user may take any time over a question that a command raises. The reason, and
// nothing handed over, when none listens there (within `connectTimeoutMs`) or a command cannot
// be written as one line (a name with a double quote or a line break).
platform::Result<HandedOver> ForwardToRunningInstance(const QString& path,
                                                      const std::vector<ShellCommandText>& commands,
                                                      int connectTimeoutMs = 5000);

// The exit status of a start whose commands were handed over: 0 when every one was carried
// out, 1 when one failed or the running program ended first.
int HandOverExitStatus(HandedOver handedOver);
// What a start whose commands were not all carried out says on its standard error; empty when
// they were.
std::string HandOverFailureText(HandedOver handedOver);

}  // namespace app
