// Reading the 20 SCF files of the mutations test data: through the trace library's reader program
// (ReadTraceLibraryRecord, as the program reads them) and with the trace library called directly
// in this process, one file per iteration, so the figures are times per file. The batch figures
// include starting a reader and shutting it down.

#include <benchmark/benchmark.h>

#include <io_lib/Read.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "sequencing/traces/TraceLibraryRecord.h"

namespace {

const std::vector<std::string>& MutationFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> found;
        std::error_code error;
        for (const auto& entry :
             std::filesystem::directory_iterator(QV_TESTDATA_DIR "/mutations", error)) {
            if (entry.path().extension() == ".scf") {
                found.push_back(entry.path().string());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }();
    return files;
}

bool HaveFiles(benchmark::State& state) {
    if (MutationFiles().size() != 20) {
        state.SkipWithError("the 20 SCF files of the mutations test data are missing");
        return false;
    }
    return true;
}

void BM_LibraryInProcess(benchmark::State& state) {
    if (!HaveFiles(state)) {
        return;
    }
    const auto& files = MutationFiles();
    std::vector<std::vector<char>> names;
    for (const std::string& file : files) {
        names.emplace_back(file.begin(), file.end());
        names.back().push_back('\0');
    }
    std::size_t next = 0;
    for (auto _ : state) {
        Read* read = read_reading(names[next].data(), TT_ANY);
        if (read == nullptr) {
            state.SkipWithError("the trace library did not read a file");
            break;
        }
        benchmark::DoNotOptimize(read->NBases);
        read_deallocate(read);
        next = (next + 1) % names.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LibraryInProcess)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ThroughReader(benchmark::State& state) {
    if (!HaveFiles(state)) {
        return;
    }
    const auto& files = MutationFiles();
    // The reader is started before timing.
    if (const auto first = ReadTraceLibraryRecord(files[0]); !first) {
        state.SkipWithError(first.reason().c_str());
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const auto record = ReadTraceLibraryRecord(files[next]);
        if (!record) {
            state.SkipWithError(record.reason().c_str());
            break;
        }
        benchmark::DoNotOptimize(record.value().bases.data());
        next = (next + 1) % files.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ThroughReader)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The 20 files through a reader of their own, started for them and shut down after them.
void BM_BatchWithNewReader(benchmark::State& state) {
    if (!HaveFiles(state)) {
        return;
    }
    const auto& files = MutationFiles();
    const std::string program = trace_library_detail::FindReaderProgram();
    for (auto _ : state) {
        trace_library_detail::TraceLibraryReader reader(program, std::chrono::minutes(1));
        for (const std::string& file : files) {
            const auto record = reader.Read(file);
            if (!record) {
                state.SkipWithError(record.reason().c_str());
                break;
            }
            benchmark::DoNotOptimize(record.value().bases.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.size()));
}
BENCHMARK(BM_BatchWithNewReader)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
