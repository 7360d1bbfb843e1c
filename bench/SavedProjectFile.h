#pragma once

// A project of a benchmark with its saved file, made once per size and removed with the
// benchmark, and the file's size as a figure.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace bench_support {

template <class Project>
struct SavedProject {
    SavedProject() = default;
    SavedProject(const SavedProject&) = delete;
    SavedProject& operator=(const SavedProject&) = delete;
    ~SavedProject() {
        if (!path.empty()) {
            std::filesystem::remove(path);
        }
    }
    std::unique_ptr<Project> project;
    std::string path;
};

// The file's size in megabytes as the figure "MB".
inline void ReportFileSize(benchmark::State& state, const std::string& path) {
    constexpr double kBytesPerMB = 1024.0 * 1024.0;
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / kBytesPerMB;
}

}  // namespace bench_support
