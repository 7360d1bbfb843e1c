#pragma once

// Starts a planned tool: a program with its argument list through QProcess (never a shell,
// detached: the program does not wait for the tool, which may outlive it), or a file, http or
// https link opened by the desktop.

#include <QString>
#include <QStringList>

#include "app/tools/model/ToolCommandLine.h"
#include "platform/Result.h"

namespace app {

// An argument as the process gets it: its text through the program's text encoding, its paths'
// bytes as the file system's names.
QString ProcessArgument(const ToolArgument& argument);
QStringList ProcessArguments(const ToolLaunch& launch);

class ToolLauncher {
public:
    virtual ~ToolLauncher() = default;
    // Starts the tool; the reason when it could not be started.
    virtual platform::Status Launch(const ToolLaunch& launch) = 0;
};

class SystemToolLauncher final : public ToolLauncher {
public:
    platform::Status Launch(const ToolLaunch& launch) override;
};

}  // namespace app
