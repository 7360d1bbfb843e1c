#pragma once

// Starts a planned tool: a program with its argument list through QProcess (never a shell,
// detached: the program does not wait for the tool), or a file, http or https link opened by
// the desktop.

#include "app/tools/model/ToolCommandLine.h"
#include "platform/Result.h"

class ToolLauncher {
public:
    virtual ~ToolLauncher() = default;
    // The reason when the tool could not be started.
    virtual platform::Status Launch(const ToolLaunch& launch) = 0;
};

class SystemToolLauncher final : public ToolLauncher {
public:
    platform::Status Launch(const ToolLaunch& launch) override;
};
