#pragma once

// How a second start of the program hands its files to the program already running in the same
// desktop session: the running program listens on a local socket in the user's private folder,
// named after the session's display, so that a start on another display runs a program of its
// own; a second start connects,
// sends one text command a line ("[open("path")]", "[print("path")]", "[printto(...)]"), waits
// for the running program's answer to each, and ends. Anything else on the socket is dropped.
// The answers come one a line as the commands are carried out, so that a second start whose
// program ended before the first answer takes its files back: once that program's socket has
// gone, it runs the program itself with them.

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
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

// The running program's end of the channel. It only reads and keeps: the commands that one
// later start sends on its connection are one hand-over, kept in the order received with a weak
// hold on the connection, until the program carries them out when it is at rest (never inside
// the socket's own signal, and never inside a dialog of the program's). The answers go back to a
// sender still connected, each as soon as its command was carried out but the hand-over's last,
// which waits until the program is done with the hand-over (its user may still be reading what
// the files raised); a sender that has gone is never read from or written to again, but what it
// handed over is still carried out (its user asked for it). What waits when the server goes is
// never carried out: its senders learn it, their connections closed unanswered.
class InstanceServer : public QObject {
    Q_OBJECT

public:
    // Told, for each command of a hand-over in turn, whether it was carried out.
    using CarriedOut = std::function<void(bool done)>;
    // Carries out the commands of one hand-over, in order, telling `carriedOut` of each as soon
    // as it is done (the sender is told); a command it does not tell of was not carried out.
    using Handler =
        std::function<void(const std::vector<ShellCommandText>&, const CarriedOut& carriedOut)>;

    explicit InstanceServer(QObject* parent = nullptr);
    ~InstanceServer() override;

    // Listens at the path. A socket left there by a program that has ended is removed first; the
    // reason when another program listens there or the socket cannot be made.
    platform::Status Listen(const QString& path);

    // Whether a hand-over waits to be carried out.
    bool HasWaiting() const { return !waiting_.empty(); }
    // The commands of the oldest waiting hand-over, as far as they have come; none when nothing
    // waits.
    std::vector<ShellCommandText> NextCommands() const;
    // Carries out the oldest waiting hand-over with the handler and answers its sender, when it
    // is still connected. Lines that are no command are refused without reaching the handler.
    void CarryOutNext(const Handler& handler);

    // The longest line taken; a longer one ends the connection.
    static constexpr qsizetype kMaxLine = 64 * 1024;

private:
    // The lines of one hand-over, and the connection its answers go to.
    struct HandOver {
        QPointer<QLocalSocket> sender;
        std::vector<QByteArray> lines;
    };

    // A hand-over's commands, and for each of its lines the index of its command (nothing for a
    // line that is no command).
    struct Parsed {
        std::vector<ShellCommandText> commands;
        std::vector<std::optional<std::size_t>> commandOfLine;
    };
    static Parsed Parse(const HandOver& handOver);

    void OnNewConnection();
    // Takes the complete lines the socket holds into its waiting hand-over.
    void ReadLines(QLocalSocket* socket);

    // The connections' sockets are its children.
    QLocalServer server_;
    std::deque<HandOver> waiting_;
};

// What became of commands that a running program took.
enum class HandedOver {
    taken,     // it carried out every one
    refused,   // it could not carry out one or more (and told its user)
    cutOff,    // it ended after it had carried out some, before it answered every one
    notTaken,  // each program that took them ended before it carried out any
};

// Hands the commands to the program listening at the path and waits for its answers as long as
// it runs: its user may take any time over a question that a command raises. A program that
// ends before its first answer has left them (what ends a program keeps it from carrying out a
// hand-over; one killed while it carried them out took what it had opened with it): they are
// handed to the program that listens there then, if any. The reason, and nothing handed over,
// when none listens there (within `connectTimeoutMs`; this start is then to run the program
// itself, as a first start, also after a program ended before it took them) or a command cannot
// be written as one line (a name with a double quote or a line break).
platform::Result<HandedOver> ForwardToRunningInstance(const QString& path,
                                                      const std::vector<ShellCommandText>& commands,
                                                      int connectTimeoutMs = 5000);

// The most programs one start's commands go to when each ends before it answered any; then the
// start gives up (they were not taken).
inline constexpr int kHandOverAttempts = 3;

// The exit status of a start whose commands were handed over: 0 when every one was carried
// out, 1 when one failed or the running program ended first.
int HandOverExitStatus(HandedOver handedOver);
// What a start whose commands were not all carried out says on its standard error; empty when
// they were.
std::string HandOverFailureText(HandedOver handedOver);

}  // namespace app
