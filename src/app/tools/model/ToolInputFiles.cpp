#include "app/tools/model/ToolInputFiles.h"

#include <cstdio>

namespace app {

namespace {

void RemoveFiles(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        std::remove(file.c_str());
    }
}

}  // namespace

ToolInputFiles::~ToolInputFiles() {
    for (const auto& [run, files] : runs_) {
        RemoveFiles(files);
    }
}

std::uint64_t ToolInputFiles::Keep(std::vector<std::string> files) {
    const std::uint64_t run = next_++;
    runs_.emplace(run, std::move(files));
    return run;
}

void ToolInputFiles::Release(std::uint64_t run) {
    const auto found = runs_.find(run);
    if (found == runs_.end()) {
        return;
    }
    RemoveFiles(found->second);
    runs_.erase(found);
}

std::size_t ToolInputFiles::Count() const {
    std::size_t count = 0;
    for (const auto& [run, files] : runs_) {
        count += files.size();
    }
    return count;
}

}  // namespace app
