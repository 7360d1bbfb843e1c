#pragma once

// Starts a planned tool: a program with its argument list through QProcess (never a shell,
// detached: the program does not wait for the tool, which may outlive it), or a file, http or
// https link opened by the desktop. The program started is followed to its end, so that what
// was written for it can go then.

#include <functional>
#include <memory>
#include <vector>

#include "app/tools/model/ToolCommandLine.h"
#include "platform/Result.h"

namespace app {

class ToolLauncher {
public:
    virtual ~ToolLauncher() = default;
    // Starts the tool; `ended` (may be empty) runs later on this thread, once the program
    // started has ended, never for a link or a document the desktop opens. The reason when the
    // tool could not be started (`ended` never runs then).
    virtual platform::Status Launch(const ToolLaunch& launch, std::function<void()> ended) = 0;
};

class SystemToolLauncher final : public ToolLauncher {
public:
    SystemToolLauncher();
    ~SystemToolLauncher() override;
    SystemToolLauncher(const SystemToolLauncher&) = delete;
    SystemToolLauncher& operator=(const SystemToolLauncher&) = delete;

    platform::Status Launch(const ToolLaunch& launch, std::function<void()> ended) override;

private:
    class EndWatch;

    // The programs followed to their end; those that ended are dropped at the next start.
    std::vector<std::unique_ptr<EndWatch>> watches_;
};

}  // namespace app
