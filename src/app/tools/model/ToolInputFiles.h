#pragma once

// The input files written for the tools that were started: each run's files are kept while its
// tool runs and removed when it has ended, and whatever is left goes when the program ends (the
// keeper is destroyed), so that the user's private folder does not fill with them.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace app {

class ToolInputFiles {
public:
    ToolInputFiles() = default;
    ~ToolInputFiles();
    ToolInputFiles(const ToolInputFiles&) = delete;
    ToolInputFiles& operator=(const ToolInputFiles&) = delete;

    // Keeps the files of one run; the run's number for Release.
    std::uint64_t Keep(std::vector<std::string> files);
    // Removes the files of the run (its tool has ended, or it never started); nothing for a run
    // released before.
    void Release(std::uint64_t run);
    // How many files are kept.
    std::size_t Count() const;

private:
    std::map<std::uint64_t, std::vector<std::string>> runs_;
    std::uint64_t next_ = 1;
};

}  // namespace app
