// A second start hands its files to the running program over the local socket: the commands of
// one start arrive in order as one hand-over, which waits until the program carries it out, and
// are answered; a socket left by an ended program is taken over; what is no command is dropped; a
// sender that gives up before or while its hand-over is carried out leaves the program running,
// its files still carried out; each command is answered once carried out; the second start
// learns whether every command was carried out, and takes its files back when the program ended
// before it carried out any.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/InstanceChannel.h"
#include "app/ProjectDialogs.h"
#include "app/model/PrivateFolder.h"
#include "tests/support/TempFolder.h"

using app::CSeqCommandLineInfo;
using app::DisplayFileKey;
using app::HandedOver;
using app::PrivateProgramFolder;
using app::ShellCommandText;

using uikit::FileDialogNameFilter;
using uikit::FileDialogRequest;

namespace {

using test_support::TempFolder;

// Runs the GUI thread's events until the future is ready (or 10 s passed), carrying out the
// hand-overs that wait at each turn as the program does when it is at rest.
template <class T>
T Await(std::future<T>& future, const std::vector<app::InstanceServer*>& servers = {},
        const app::InstanceServer::Handler& handler = {}) {
    QElapsedTimer timer;
    timer.start();
    while (future.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready &&
           timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        for (app::InstanceServer* server : servers) {
            while (server->HasWaiting()) {
                server->CarryOutNext(handler);
            }
        }
    }
    return future.get();
}

// A program listening at `server` that acts on each connection once two lines have come on it.
void OnTwoLines(QLocalServer& server, const std::function<void(QLocalSocket&)>& act) {
    QObject::connect(&server, &QLocalServer::newConnection, &server, [&server, act] {
        QLocalSocket* socket = server.nextPendingConnection();
        auto lines = std::make_shared<int>(0);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, lines, act] {
            while (socket->canReadLine()) {
                socket->readLine();
                if (++*lines == 2) {
                    act(*socket);
                }
            }
        });
    });
}

ShellCommandText Open(const std::string& path) {
    ShellCommandText command;
    command.command = CSeqCommandLineInfo::FileOpen;
    command.fileName = path;
    return command;
}

bool SameCommand(const ShellCommandText& a, const ShellCommandText& b) {
    return a.command == b.command && a.fileName == b.fileName && a.printerName == b.printerName &&
           a.driverName == b.driverName && a.portName == b.portName;
}

class InstanceChannelTest : public ::testing::Test {
protected:
    InstanceChannelTest() {
        const auto privateFolder = PrivateProgramFolder(folder.path());
        EXPECT_TRUE(privateFolder);
        path = app::InstanceSocketPath(privateFolder.value(), DisplayFileKey(nullptr, ":9"));
    }

    platform::Result<HandedOver> Forward(const std::vector<ShellCommandText>& commands) {
        std::future<platform::Result<HandedOver>> sent = std::async(std::launch::async, [&] {
            return app::ForwardToRunningInstance(path, commands, 5000);
        });
        return Await(sent, {&server}, handler);
    }

    TempFolder folder;
    QString path;
    std::vector<ShellCommandText> received;
    int handOvers = 0;
    app::InstanceServer::Handler handler = [this](const std::vector<ShellCommandText>& commands,
                                                  const app::InstanceServer::CarriedOut& done) {
        ++handOvers;
        for (const ShellCommandText& command : commands) {
            received.push_back(command);
            done(command.fileName != "/refused");
        }
    };
    app::InstanceServer server;
};

TEST_F(InstanceChannelTest, CommandsArriveInOrder) {
    ASSERT_TRUE(server.Listen(path));
    ShellCommandText print = Open("/data/reads/with blank & (brackets).scf");
    print.command = CSeqCommandLineInfo::FilePrint;
    ShellCommandText printTo = Open("/data/project.twp");
    printTo.command = CSeqCommandLineInfo::FilePrintTo;
    printTo.printerName = "Laser";
    printTo.driverName = "winspool";
    printTo.portName = "LPT1:";
    const std::vector<ShellCommandText> commands = {Open("/data/a.twp"), print, printTo,
                                                    Open("/refused"), Open("/data/\xe9t\xe9.gb")};
    const platform::Result<HandedOver> sent = Forward(commands);
    ASSERT_TRUE(sent) << sent.reason();
    EXPECT_EQ(sent.value(), HandedOver::refused);
    // The commands of one start are one hand-over.
    EXPECT_EQ(handOvers, 1);
    ASSERT_EQ(received.size(), commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_TRUE(SameCommand(received[i], commands[i])) << received[i].fileName;
    }

    // A second hand-over on a new connection.
    const platform::Result<HandedOver> again = Forward({Open("/data/b.twp")});
    ASSERT_TRUE(again) << again.reason();
    EXPECT_EQ(again.value(), HandedOver::taken);
    EXPECT_EQ(received.back().fileName, "/data/b.twp");
}

// A second start learns what became of its files, and says it in its exit status: carried out,
// refused by the running program (which told its user), or left when the running program ended
// after it had opened some (this start never opens them itself).
TEST_F(InstanceChannelTest, TheSecondStartsExitStatusSaysWhetherItsFilesWereOpened) {
    ASSERT_TRUE(server.Listen(path));
    struct Case {
        std::vector<ShellCommandText> commands;
        HandedOver outcome;
        int exitStatus;
    };
    const Case cases[] = {
        {{Open("/data/a.scf"), Open("/data/b.scf")}, HandedOver::taken, 0},
        {{Open("/refused"), Open("/data/b.scf")}, HandedOver::refused, 1},
        {{Open("/data/a.scf"), Open("/refused")}, HandedOver::refused, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commands.front().fileName);
        const platform::Result<HandedOver> sent = Forward(c.commands);
        ASSERT_TRUE(sent) << sent.reason();
        EXPECT_EQ(sent.value(), c.outcome);
        EXPECT_EQ(app::HandOverExitStatus(sent.value()), c.exitStatus);
        EXPECT_EQ(app::HandOverFailureText(sent.value()).empty(), c.exitStatus == 0);
    }

    // Programs that take the connection and, once both lines are in, answer as they say and end
    // without the other answers, listening on.
    struct Ending {
        QByteArray answers;
        HandedOver outcome;
        int connections;
    };
    const Ending endings[] = {
        // It had opened the first file: that one is not opened again.
        {"1\n", HandedOver::cutOff, 1},
        // Each program that takes them ends before it opened any: the start gives up.
        {"", HandedOver::notTaken, app::kHandOverAttempts},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.answers.toStdString());
        QLocalServer ending;
        const QString endingPath = path + "-ending";
        ASSERT_TRUE(ending.listen(endingPath));
        int connections = 0;
        OnTwoLines(ending, [&e, &connections](QLocalSocket& socket) {
            ++connections;
            socket.write(e.answers);
            socket.flush();
            socket.close();
        });
        std::future<platform::Result<HandedOver>> sent = std::async(std::launch::async, [&] {
            return app::ForwardToRunningInstance(endingPath,
                                                 {Open("/data/a.scf"), Open("/data/b.scf")}, 5000);
        });
        const platform::Result<HandedOver> cut = Await(sent);
        ASSERT_TRUE(cut) << cut.reason();
        EXPECT_EQ(cut.value(), e.outcome);
        EXPECT_EQ(connections, e.connections);
        EXPECT_EQ(app::HandOverExitStatus(cut.value()), 1);
        EXPECT_FALSE(app::HandOverFailureText(cut.value()).empty());
    }
}

// The files of a start whose running program ends before it took them (its user chose Exit
// while they waited) are this start's again: it runs the program itself when no program listens
// any more, and hands them to the one that listens by then; either way they are opened once.
TEST_F(InstanceChannelTest, FilesThatAProgramEndedWithoutTakingAreThisStartsAgain) {
    {
        SCOPED_TRACE("no program listens any more");
        auto ending = std::make_unique<app::InstanceServer>();
        ASSERT_TRUE(ending->Listen(path));
        std::future<platform::Result<HandedOver>> sent = std::async(std::launch::async, [&] {
            return app::ForwardToRunningInstance(path, {Open("/data/a.twp"), Open("/data/b.scf")},
                                                 5000);
        });
        QElapsedTimer timer;
        timer.start();
        while (ending->NextCommands().size() < 2 && timer.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        ASSERT_EQ(ending->NextCommands().size(), 2u);
        ending.reset();  // as the program ends, the hand-over still waiting
        const platform::Result<HandedOver> left = Await(sent);
        EXPECT_FALSE(left) << "handed over, with the outcome " << static_cast<int>(left.value());
    }
    {
        SCOPED_TRACE("another program listens by then");
        QLocalServer ending;
        ASSERT_TRUE(ending.listen(path));
        OnTwoLines(ending, [&](QLocalSocket& socket) {
            // Its socket goes first, and the next program listens before this connection closes.
            ending.close();
            ASSERT_TRUE(server.Listen(path));
            socket.close();
        });
        const platform::Result<HandedOver> sent =
            Forward({Open("/data/a.twp"), Open("/data/b.scf")});
        ASSERT_TRUE(sent) << sent.reason();
        EXPECT_EQ(sent.value(), HandedOver::taken);
        EXPECT_EQ(handOvers, 1);
        ASSERT_EQ(received.size(), 2u);
        EXPECT_EQ(received[0].fileName, "/data/a.twp");
        EXPECT_EQ(received[1].fileName, "/data/b.scf");
    }
}

// The program answers each file as soon as it was opened: a program that is killed after it had
// opened the first of two (its connection cut) leaves the second start knowing that the first
// was opened, so that it opens none of them again and fails.
TEST_F(InstanceChannelTest, EachFileIsAnsweredOnceOpened) {
    ASSERT_TRUE(server.Listen(path));
    const app::InstanceServer::Handler killedAfterTheFirst =
        [this](const std::vector<ShellCommandText>& commands,
               const app::InstanceServer::CarriedOut& done) {
            ++handOvers;
            received.push_back(commands.front());
            done(true);
            for (QLocalSocket* socket : server.findChildren<QLocalSocket*>()) {
                socket->abort();
            }
        };
    std::future<platform::Result<HandedOver>> sent = std::async(std::launch::async, [&] {
        return app::ForwardToRunningInstance(path, {Open("/data/a.scf"), Open("/data/b.scf")},
                                             5000);
    });
    const platform::Result<HandedOver> cut = Await(sent, {&server}, killedAfterTheFirst);
    ASSERT_TRUE(cut) << cut.reason();
    EXPECT_EQ(cut.value(), HandedOver::cutOff);
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(app::HandOverExitStatus(cut.value()), 1);
}

// A sender that gives up while its hand-over waits for the program, or while the program carries
// it out with a loop of its own running (the message box of a damaged read), its socket going
// then: its files are still carried out (its user asked for them), nothing is read from or
// written to the connection that has gone, and the program goes on taking later starts.
TEST(InstanceChannelSenderGone, ASenderThatGivesUpLeavesTheProgramRunningAndItsFilesAreTaken) {
    enum class GivesUp { whileWaiting, whileCarriedOut };
    for (const GivesUp givesUp : {GivesUp::whileWaiting, GivesUp::whileCarriedOut}) {
        SCOPED_TRACE(givesUp == GivesUp::whileWaiting ? "while waiting" : "while carried out");
        TempFolder folder;
        const auto privateFolder = PrivateProgramFolder(folder.path());
        ASSERT_TRUE(privateFolder);
        const QString path =
            app::InstanceSocketPath(privateFolder.value(), DisplayFileKey(nullptr, ":9"));
        app::InstanceServer server;
        ASSERT_TRUE(server.Listen(path));
        const auto connected = [&server] {
            return !server.findChildren<QLocalSocket*>().isEmpty();
        };
        std::atomic<bool> mayGiveUp{false};
        std::atomic<bool> gone{false};
        std::vector<std::string> carriedOut;
        const app::InstanceServer::Handler handler =
            [&](const std::vector<ShellCommandText>& commands,
                const app::InstanceServer::CarriedOut& done) {
                for (const ShellCommandText& command : commands) {
                    carriedOut.push_back(command.fileName);
                }
                if (givesUp == GivesUp::whileCarriedOut &&
                    commands.front().fileName == "/data/damaged.scf") {
                    // As a message box does: its own loop, here until the sender has gone and its
                    // socket with it.
                    mayGiveUp = true;
                    QEventLoop question;
                    QTimer look;
                    QObject::connect(&look, &QTimer::timeout, [&] {
                        if (gone && !connected()) {
                            question.quit();
                        }
                    });
                    look.start(5);
                    QTimer::singleShot(10000, &question, &QEventLoop::quit);
                    question.exec();
                }
                for (std::size_t i = 0; i < commands.size(); ++i) {
                    done(true);
                }
            };

        std::future<std::string> sender = std::async(std::launch::async, [&] {
            QLocalSocket socket;
            socket.connectToServer(path);
            if (!socket.waitForConnected(5000)) {
                return std::string("not connected");
            }
            socket.write("[open(\"/data/damaged.scf\")]\n[open(\"/data/good.scf\")]\n");
            socket.flush();
            QElapsedTimer waited;
            waited.start();
            while (!mayGiveUp && waited.elapsed() < 10000) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            // Gives up, as a start that is ended does.
            socket.abort();
            gone = true;
            return std::string(mayGiveUp ? "gave up" : "never asked");
        });
        // The program is busy until the hand-over is in (and, while waiting, until the sender's
        // socket has gone): then it carries it out.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000 && !server.HasWaiting()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        ASSERT_TRUE(server.HasWaiting());
        if (givesUp == GivesUp::whileWaiting) {
            mayGiveUp = true;
            while (timer.elapsed() < 10000 && (!gone || connected())) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            }
            ASSERT_FALSE(connected());
        }
        server.CarryOutNext(handler);
        EXPECT_EQ(Await(sender), "gave up");
        EXPECT_EQ(carriedOut, (std::vector<std::string>{"/data/damaged.scf", "/data/good.scf"}));
        EXPECT_FALSE(server.HasWaiting());

        std::future<platform::Result<HandedOver>> next = std::async(std::launch::async, [&] {
            return app::ForwardToRunningInstance(path, {Open("/data/next.scf")}, 5000);
        });
        const platform::Result<HandedOver> taken = Await(next, {&server}, handler);
        ASSERT_TRUE(taken) << taken.reason();
        EXPECT_EQ(taken.value(), HandedOver::taken);
        EXPECT_EQ(carriedOut.back(), "/data/next.scf");
    }
}

TEST_F(InstanceChannelTest, NothingListeningMeansThisStartRunsTheProgram) {
    const platform::Result<HandedOver> sent = Forward({Open("/data/a.twp")});
    EXPECT_FALSE(sent);
    // Names that cannot travel as one line are refused before anything is sent.
    ASSERT_TRUE(server.Listen(path));
    EXPECT_FALSE(Forward({Open("/data/new\nline.twp")}));
    EXPECT_FALSE(Forward({Open("/data/quote\".twp")}));
    EXPECT_TRUE(received.empty());
}

// A socket file left by a program that ended is taken over; one that a running program listens
// on is not.
TEST_F(InstanceChannelTest, AStaleSocketIsTakenOverALiveOneIsNot) {
    const std::string socketPath = path.toStdString();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);  // the file stays, no one listens

    ASSERT_TRUE(server.Listen(path));
    app::InstanceServer second;
    const platform::Status again = second.Listen(path);
    EXPECT_FALSE(again);
    ASSERT_TRUE(Forward({Open("/data/a.twp")}));
    EXPECT_EQ(received.size(), 1u);
}

// Lines that are no command are answered as refused and never reach the program; a line longer
// than any command ends the connection.
TEST_F(InstanceChannelTest, WhatIsNoCommandIsDropped) {
    ASSERT_TRUE(server.Listen(path));
    std::future<std::string> answers = std::async(std::launch::async, [&] {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (!socket.waitForConnected(5000)) {
            return std::string("not connected");
        }
        socket.write("[open(\"/unclosed)]\nrm -rf /\n[delete(\"/x\")]\n");
        std::string got;
        while (got.size() < 6 && socket.waitForReadyRead(5000)) {
            got += socket.readAll().toStdString();
        }
        socket.write(QByteArray(app::InstanceServer::kMaxLine + 10, 'x'));
        socket.write("\n");
        socket.flush();
        while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(5000)) {
            got += socket.readAll().toStdString();
        }
        return got + (socket.state() == QLocalSocket::ConnectedState ? "open" : "closed");
    });
    EXPECT_EQ(Await(answers, {&server}, handler), "0\n0\n0\nclosed");
    EXPECT_TRUE(received.empty());
}

// A start on one display reaches the program of that display only: each display has a channel
// of its own in the user's private folder.
TEST(InstanceChannelDisplays, EachDisplayHasAChannelOfItsOwn) {
    TempFolder folder;
    const auto privateFolder = PrivateProgramFolder(folder.path());
    ASSERT_TRUE(privateFolder);
    const QString first =
        app::InstanceSocketPath(privateFolder.value(), DisplayFileKey(nullptr, ":1"));
    const QString second =
        app::InstanceSocketPath(privateFolder.value(), DisplayFileKey(nullptr, ":2.0"));
    ASSERT_NE(first, second);
    std::vector<std::string> onFirst;
    std::vector<std::string> onSecond;
    const auto into = [](std::vector<std::string>& files) {
        return [&files](const std::vector<ShellCommandText>& commands,
                        const app::InstanceServer::CarriedOut& done) {
            for (const ShellCommandText& command : commands) {
                files.push_back(command.fileName);
                done(true);
            }
        };
    };
    app::InstanceServer firstProgram;
    app::InstanceServer secondProgram;
    ASSERT_TRUE(firstProgram.Listen(first));
    // The first display's program does not keep the second display's from starting.
    ASSERT_TRUE(secondProgram.Listen(second));

    const auto forward = [&](const QString& path, const std::string& file) {
        app::InstanceServer& program = path == first ? firstProgram : secondProgram;
        std::future<platform::Result<HandedOver>> sent = std::async(std::launch::async, [&] {
            return app::ForwardToRunningInstance(path, {Open(file)}, 5000);
        });
        return Await(sent, {&program}, into(path == first ? onFirst : onSecond));
    };
    ASSERT_TRUE(forward(second, "/data/second.twp"));
    ASSERT_TRUE(forward(first, "/data/first.twp"));
    EXPECT_EQ(onFirst, std::vector<std::string>{"/data/first.twp"});
    EXPECT_EQ(onSecond, std::vector<std::string>{"/data/second.twp"});
    // Both sockets stand in the private folder.
    for (const QString& path : {first, second}) {
        EXPECT_EQ(std::filesystem::path(path.toStdString()).parent_path(), privateFolder.value());
    }
}

// The display's name as part of a socket's name: the Wayland display before the X display, the
// screens of one X display as one, and nothing that could leave the folder.
TEST(InstanceChannelDisplays, TheDisplaysKeyStaysInsideTheFolder) {
    struct Case {
        const char* wayland;
        const char* x;
        const char* key;
    };
    const Case cases[] = {
        {nullptr, ":0", ".3a0"},
        {nullptr, ":0.1", ".3a0"},
        {"", ":1", ".3a1"},
        {"wayland-0", ":0", "wayland-0"},
        {nullptr, "host.example:10.0", "host.2eexample.3a10"},
        {"../../etc/passwd", nullptr, ".2e.2e.2f.2e.2e.2fetc.2fpasswd"},
        {nullptr, "..", ".2e.2e"},
        {nullptr, nullptr, "none"},
        {"", "", "none"},
        {nullptr, "\xe9:3", ".e9.3a3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayFileKey(c.wayland, c.x), c.key) << (c.x != nullptr ? c.x : "-");
    }
    // A long name is shortened to a digest of it, the same every time and another for another.
    const std::string longName = "/run/user/1000/" + std::string(200, 'w');
    std::string otherName = longName;
    otherName.back() = 'x';
    const std::string key = DisplayFileKey(longName.c_str(), nullptr);
    EXPECT_LE(key.size(), 40u);
    EXPECT_EQ(key.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string::npos)
        << key;
    EXPECT_EQ(DisplayFileKey(longName.c_str(), nullptr), key);
    EXPECT_NE(DisplayFileKey(otherName.c_str(), nullptr), key);
}

TEST(CommandsToForward, FilesAreMadeAbsolute) {
    CSeqCommandLineInfo open;
    open.ParseCommandLine({"project.twp", "../reads/a.scf", "/abs/b.gb"});
    const auto commands = app::CommandsToForward(open, "/home/user/work");
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].fileName, "/home/user/work/project.twp");
    EXPECT_EQ(commands[1].fileName, "/home/user/reads/a.scf");
    EXPECT_EQ(commands[2].fileName, "/abs/b.gb");
    EXPECT_EQ(commands[0].command, CSeqCommandLineInfo::FileOpen);

    CSeqCommandLineInfo printTo;
    printTo.ParseCommandLine({"/pt", "p.twp", "Laser", "drv", "port"});
    const auto print = app::CommandsToForward(printTo, "/w");
    ASSERT_EQ(print.size(), 1u);
    EXPECT_EQ(print[0].command, CSeqCommandLineInfo::FilePrintTo);
    EXPECT_EQ(print[0].fileName, "/w/p.twp");
    EXPECT_EQ(print[0].printerName, "Laser");
    EXPECT_EQ(print[0].portName, "port");

    CSeqCommandLineInfo plain;
    plain.ParseCommandLine({});
    EXPECT_TRUE(app::CommandsToForward(plain, "/w").empty());
}

TEST(ProjectFileDialog, OffersProjectsThenAllFiles) {
    const FileDialogRequest request =
        app::ProjectFileDialogRequest(FileDialogRequest::save, "Untitled.twp");
    ASSERT_EQ(request.entries.size(), 2u);
    EXPECT_EQ(FileDialogNameFilter(request.entries[0]), "Tarnwickglade project (*.twp)");
    EXPECT_EQ(request.entries[1].name, "All Files (*.*)");
    EXPECT_EQ(request.defaultSuffixes, (std::vector<std::string>{"twp", ""}));
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(request.initialPath, "Untitled.twp");
    EXPECT_TRUE(app::ProjectFileDialogRequest(FileDialogRequest::open, "").fileMustExist);
}

}  // namespace
