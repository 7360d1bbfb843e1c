#pragma once

// The explorer's commands on the project as a file and on sequence files as a group of its
// command table: open, close, save, save as, revert, print (with its preview and setup), the
// additions of fragments from files and the exports of one object. Each finds what it acts on
// from the routed context and brings the window up to date afterwards.

#include <string>
#include <vector>

#include "platform/Result.h"

namespace app {
class Application;
}

class QWidget;

namespace explorer {

class ExplorerCommandContext;
class ExplorerCommandTable;

void RegisterProjectFileCommands(ExplorerCommandTable& table);

// Imports the files in order, making a project when none is open (the message box reports
// problems), and shows the main set when the last one was imported.
void ImportFragmentFiles(ExplorerCommandContext& context, const std::vector<std::string>& paths);

// The project tree printed into a PDF file; the pages written.
platform::Result<int> PrintProjectTreeToPdf(app::Application& application, const std::string& path);

}  // namespace explorer
