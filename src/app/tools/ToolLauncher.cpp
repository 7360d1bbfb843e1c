#include "app/tools/ToolLauncher.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <chrono>
#include <csignal>

#include "platform/qt/AnsiText.h"

namespace app {

namespace {

// How often a program is looked for where the system gives no descriptor of it.
constexpr std::chrono::milliseconds kEndPollInterval{1000};

// A descriptor that becomes readable when the process has ended; -1 with errno set when the
// system gives none.
int ProcessDescriptor(qint64 pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
#else
    errno = ENOSYS;
    return -1;
#endif
}

}  // namespace

// Follows a started program, which is not this process's child (it is started detached), to
// its end: through a descriptor of the process, or by asking once a second whether it is still
// there.
class SystemToolLauncher::EndWatch final : public QObject {
public:
    EndWatch(qint64 pid, std::function<void()> ended) : pid_(pid), ended_(std::move(ended)) {
        fd_ = ProcessDescriptor(pid);
        if (fd_ >= 0) {
            notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
            connect(notifier_, &QSocketNotifier::activated, this, [this] { End(); });
        } else if (errno == ESRCH) {
            QTimer::singleShot(0, this, [this] { End(); });
        } else {
            poll_ = new QTimer(this);
            poll_->setInterval(kEndPollInterval);
            connect(poll_, &QTimer::timeout, this, [this] {
                if (::kill(static_cast<pid_t>(pid_), 0) != 0 && errno == ESRCH) {
                    End();
                }
            });
            poll_->start();
        }
    }
    ~EndWatch() override {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    EndWatch(const EndWatch&) = delete;
    EndWatch& operator=(const EndWatch&) = delete;

    bool HasEnded() const { return ended_ == nullptr; }

private:
    void End() {
        if (notifier_ != nullptr) {
            notifier_->setEnabled(false);
        }
        if (poll_ != nullptr) {
            poll_->stop();
        }
        if (ended_) {
            const std::function<void()> ended = std::move(ended_);
            ended_ = nullptr;
            ended();
        }
    }

    qint64 pid_;
    std::function<void()> ended_;
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* poll_ = nullptr;
};

SystemToolLauncher::SystemToolLauncher() = default;
SystemToolLauncher::~SystemToolLauncher() = default;

platform::Status SystemToolLauncher::Launch(const ToolLaunch& launch, std::function<void()> ended) {
    std::erase_if(watches_, [](const auto& watch) { return watch->HasEnded(); });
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
    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        std::string command = launch.program;
        for (const std::string& argument : launch.arguments) {
            command += " " + argument;
        }
        return platform::Failure{"Command error: " + command};
    }
    if (ended) {
        watches_.push_back(std::make_unique<EndWatch>(pid, std::move(ended)));
    }
    return platform::Done{};
}

}  // namespace app
