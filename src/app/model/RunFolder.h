#pragma once

// The folder of the files this run of the program hands to other programs (the input files of
// the user's tools, the explorer's drag-and-drop files): a folder of its own inside the user's
// private folder, held by this run for as long as it lives, so that another run of the program
// (on another display) never takes its files away. The folder goes with the run. A run that
// ended without removing it (killed, or the machine stopped) leaves it for the next start.

#include <memory>
#include <string>

#include "platform/Result.h"

namespace app {

class RunFolder {
public:
    // Removes the folders of runs that have ended from `privateFolder`, then makes this run's
    // folder there ("run-" and six letters, mode 0700) and takes its hold. The reason when the
    // folder cannot be made or held.
    static platform::Result<std::unique_ptr<RunFolder>> Make(const std::string& privateFolder);

    // Removes the folder with everything in it, and lets go of it.
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    RunFolder(std::string path, int hold) : path_(std::move(path)), hold_(hold) {}

    std::string path_;
    int hold_;  // the folder opened, its lock taken: the system lets go when the run ends
};

}  // namespace app
