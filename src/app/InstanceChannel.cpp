#include "app/InstanceChannel.h"

#include <QByteArray>
#include <QLocalSocket>

#include <filesystem>
#include <optional>

namespace app {

namespace {

constexpr char kTaken = '1';
constexpr char kRefused = '0';

std::string Absolute(const std::string& path, const std::string& workingFolder) {
    if (path.empty() || path.front() == '/') {
        return path;
    }
    return (std::filesystem::path(workingFolder) / path).lexically_normal().string();
}

void Answer(const QPointer<QLocalSocket>& sender, const std::vector<bool>& answers) {
    if (answers.empty() || !sender || sender->state() != QLocalSocket::ConnectedState) {
        return;  // no one waits for the answers
    }
    QByteArray text;
    for (const bool done : answers) {
        text.append(done ? kTaken : kRefused);
        text.append('\n');
    }
    sender->write(text);
    sender->flush();
}

// The answers to one hand-over's lines, sent in order as they become known: a line that is no
// command is known to be refused, a command once it was carried out or not.
class Answers {
public:
    Answers(QPointer<QLocalSocket> sender, std::vector<std::optional<std::size_t>> commandOfLine)
        : sender_(std::move(sender)), commandOfLine_(std::move(commandOfLine)) {}

    // The next command was carried out, or not: what is known goes, but for the last line.
    void CarriedOut(bool done) {
        done_.push_back(done);
        Send(commandOfLine_.empty() ? 0 : commandOfLine_.size() - 1);
    }
    // The hand-over is done: every line goes, a command not told of as not carried out.
    void Finish() { Send(commandOfLine_.size()); }

private:
    // Answers the lines before `end` that are known and not answered yet, in order.
    void Send(std::size_t end) {
        std::vector<bool> answers;
        const bool finished = end == commandOfLine_.size();
        for (; answered_ < end; ++answered_) {
            const std::optional<std::size_t>& command = commandOfLine_[answered_];
            if (command && *command >= done_.size() && !finished) {
                break;  // not carried out yet
            }
            answers.push_back(command && *command < done_.size() && done_[*command]);
        }
        // The sender may have gone, its socket with it, while the commands were carried out.
        Answer(sender_, answers);
    }

    QPointer<QLocalSocket> sender_;
    std::vector<std::optional<std::size_t>> commandOfLine_;
    std::vector<bool> done_;    // of the commands, in order
    std::size_t answered_ = 0;  // of the lines
};

}  // namespace

QString InstanceSocketPath(const std::string& privateFolder, const std::string& displayKey) {
    return QString::fromLocal8Bit(privateFolder + "/instance-" + displayKey);
}

std::vector<ShellCommandText> CommandsToForward(const CSeqCommandLineInfo& commandLine,
                                                const std::string& workingFolder) {
    std::vector<ShellCommandText> commands;
    switch (commandLine.m_nShellCommand) {
        case CSeqCommandLineInfo::FileOpen:
            for (const std::string& name : commandLine.m_fileNames) {
                ShellCommandText command;
                command.command = CSeqCommandLineInfo::FileOpen;
                command.fileName = Absolute(name, workingFolder);
                commands.push_back(std::move(command));
            }
            break;
        case CSeqCommandLineInfo::FilePrint:
        case CSeqCommandLineInfo::FilePrintTo:
            if (!commandLine.m_strFileName.empty()) {
                ShellCommandText command;
                command.command = commandLine.m_nShellCommand;
                command.fileName = Absolute(commandLine.m_strFileName, workingFolder);
                command.printerName = commandLine.m_strPrinterName;
                command.driverName = commandLine.m_strDriverName;
                command.portName = commandLine.m_strPortName;
                commands.push_back(std::move(command));
            }
            break;
        default:
            break;
    }
    return commands;
}

// --- The running program's end ----------------------------------------------------------------

InstanceServer::InstanceServer(QObject* parent) : QObject(parent), server_(this) {
    connect(&server_, &QLocalServer::newConnection, this, &InstanceServer::OnNewConnection);
}

InstanceServer::~InstanceServer() {
    // The connections close with the server, their senders learning that the program ended;
    // nothing of theirs comes back here.
    for (QLocalSocket* socket : server_.findChildren<QLocalSocket*>()) {
        socket->disconnect(this);
    }
}

platform::Status InstanceServer::Listen(const QString& path) {
    // No access options: with them the socket would be made elsewhere and renamed over the
    // path, taking it from a program that listens there. The private folder keeps others out.
    if (server_.listen(path)) {
        return platform::Done{};
    }
    if (server_.serverError() == QAbstractSocket::AddressInUseError) {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(1000)) {
            probe.disconnectFromServer();
            return platform::Failure{"another program listens at " + path.toStdString()};
        }
        // Left by a program that has ended.
        QLocalServer::removeServer(path);
        if (server_.listen(path)) {
            return platform::Done{};
        }
    }
    return platform::Failure{path.toStdString() + ": " + server_.errorString().toStdString()};
}

void InstanceServer::OnNewConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadLines(socket); });
        // What the sender wrote before it went is still taken; then the socket goes.
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            ReadLines(socket);
            socket->deleteLater();
        });
        ReadLines(socket);
    }
}

void InstanceServer::ReadLines(QLocalSocket* socket) {
    // Lines that come while the sender's earlier ones wait join them: one hand-over.
    HandOver* handOver = nullptr;
    for (HandOver& waiting : waiting_) {
        if (waiting.sender == socket) {
            handOver = &waiting;
        }
    }
    while (socket->canReadLine()) {
        QByteArray line = socket->readLine(kMaxLine + 2);
        if (!line.endsWith('\n')) {
            socket->abort();  // longer than any command
            return;
        }
        line.chop(1);
        if (handOver == nullptr) {
            waiting_.push_back({socket, {}});
            handOver = &waiting_.back();
        }
        handOver->lines.push_back(std::move(line));
    }
    if (socket->bytesAvailable() > kMaxLine) {
        socket->abort();
    }
}

InstanceServer::Parsed InstanceServer::Parse(const HandOver& handOver) {
    Parsed parsed;
    for (const QByteArray& line : handOver.lines) {
        const std::optional<ShellCommandText> command =
            ParseShellCommandText(std::string(line.constData(), line.size()));
        parsed.commandOfLine.push_back(command ? std::optional(parsed.commands.size())
                                               : std::nullopt);
        if (command) {
            parsed.commands.push_back(*command);
        }
    }
    return parsed;
}

std::vector<ShellCommandText> InstanceServer::NextCommands() const {
    return waiting_.empty() ? std::vector<ShellCommandText>{} : Parse(waiting_.front()).commands;
}

void InstanceServer::CarryOutNext(const Handler& handler) {
    if (waiting_.empty()) {
        return;
    }
    const HandOver handOver = std::move(waiting_.front());
    waiting_.pop_front();
    Parsed parsed = Parse(handOver);
    Answers answers(handOver.sender, std::move(parsed.commandOfLine));
    if (!parsed.commands.empty() && handler) {
        handler(parsed.commands, [&answers](bool done) { answers.CarriedOut(done); });
    }
    answers.Finish();
}

// --- A second start's end ---------------------------------------------------------------------

namespace {

// Sends the commands' lines to the program listening at the path and waits for its answers to
// them, as long as it runs.
platform::Result<HandedOver> SendOnce(const QString& path, const QByteArray& message,
                                      const std::vector<ShellCommandText>& commands,
                                      int connectTimeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(connectTimeoutMs)) {
        return platform::Failure{"no program listens at " + path.toStdString()};
    }
    socket.write(message);
    socket.flush();  // the rest goes while the answers are awaited
    // The commands are the running program's now: its answers are awaited as long as it runs
    // (the socket closes when it ends).
    constexpr int kAsLongAsItRuns = -1;
    std::size_t answered = 0;
    bool refused = false;
    while (answered < commands.size()) {
        if (!socket.canReadLine() && !socket.waitForReadyRead(kAsLongAsItRuns)) {
            return answered == 0 ? HandedOver::notTaken : HandedOver::cutOff;
        }
        while (socket.canReadLine() && answered < commands.size()) {
            refused = !socket.readLine().startsWith(kTaken) || refused;
            ++answered;
        }
    }
    socket.disconnectFromServer();
    return refused ? HandedOver::refused : HandedOver::taken;
}

}  // namespace

platform::Result<HandedOver> ForwardToRunningInstance(const QString& path,
                                                      const std::vector<ShellCommandText>& commands,
                                                      int connectTimeoutMs) {
    QByteArray message;
    for (const ShellCommandText& command : commands) {
        const std::optional<std::string> text = FormatShellCommandText(command);
        if (!text || text->find_first_of("\r\n") != std::string::npos ||
            static_cast<qsizetype>(text->size()) > InstanceServer::kMaxLine) {
            return platform::Failure{"cannot hand over " + command.fileName};
        }
        message.append(text->data(), static_cast<qsizetype>(text->size()));
        message.append('\n');
    }
    // A program that ended before it took them has closed its socket first: the next attempt
    // finds the one that listens now, or none, and then this start runs the program itself.
    platform::Result<HandedOver> handedOver = HandedOver::notTaken;
    for (int attempt = 0; attempt < kHandOverAttempts; ++attempt) {
        handedOver = SendOnce(path, message, commands, connectTimeoutMs);
        if (!handedOver || handedOver.value() != HandedOver::notTaken) {
            break;
        }
    }
    return handedOver;
}

int HandOverExitStatus(HandedOver handedOver) {
    constexpr int kCarriedOut = 0;
    constexpr int kFailed = 1;
    return handedOver == HandedOver::taken ? kCarriedOut : kFailed;
}

std::string HandOverFailureText(HandedOver handedOver) {
    switch (handedOver) {
        case HandedOver::taken:
            break;
        case HandedOver::refused:
            return "The running program could not open every file of the command line.";
        case HandedOver::cutOff:
            return "The running program ended before it had opened every file of the command "
                   "line.";
        case HandedOver::notTaken:
            return "The running program ended before it had opened the files of the command "
                   "line.";
    }
    return {};
}

}  // namespace app
