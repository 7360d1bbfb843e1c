#pragma once

// The input files written for the tools that were started. A tool may hand its files on to a
// program that reads them after the tool itself has ended (a script that starts a viewer in the
// background), so a run's files stay until the same tool runs again, whose files take their
// place, or until the program ends (the keeper is destroyed).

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

    // Keeps the files of the run of the tool that started now; the files of its run before go.
    void Keep(const std::string& tool, std::vector<std::string> files);
    // How many files are kept.
    std::size_t Count() const;

private:
    std::map<std::string, std::vector<std::string>> runs_;  // the last run's files of each tool
};

// Removes the files (those of a run that did not start).
void RemoveToolInputFiles(const std::vector<std::string>& files);

}  // namespace app
