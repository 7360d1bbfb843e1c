/*
 * Holds the paths of each tool's last run and deletes the files on replacement or destruction; a
 * deletion that fails is ignored.
 */
#include "app/tools/model/ToolInputFiles.h"

#include <cstdio>

namespace app {

void RemoveToolInputFiles(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        std::remove(file.c_str());
    }
}

ToolInputFiles::~ToolInputFiles() {
    for (const auto& [tool, files] : runs_) {
        RemoveToolInputFiles(files);
    }
}

void ToolInputFiles::Keep(const std::string& tool, std::vector<std::string> files) {
    std::vector<std::string>& kept = runs_[tool];
    // The new paths must differ from the kept ones, whose files are deleted here first.
    RemoveToolInputFiles(kept);
    kept = std::move(files);
}

std::size_t ToolInputFiles::Count() const {
    std::size_t count = 0;
    for (const auto& [tool, files] : runs_) {
        count += files.size();
    }
    return count;
}

}  // namespace app
