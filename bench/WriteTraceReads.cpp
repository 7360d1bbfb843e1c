// Writes the simulated trace reads of the contig window's benchmark into a folder as SCF trace
// files, to try the program by hand on a contig of that many reads:
//   write_trace_reads <folder> <reads>
// The folder must exist; files of the same names in it are replaced.

#include <charconv>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "bench/SimulatedTraceReads.h"

namespace {

constexpr int kUsage = 2;
constexpr int kMostReads = 100000;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: write_trace_reads <folder> <reads>\n";
        return kUsage;
    }
    const std::string_view count(argv[2]);
    int reads = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), reads);
    if (error != std::errc() || end != count.data() + count.size() || reads < 1 ||
        reads > kMostReads) {
        std::cerr << "write_trace_reads: the count of reads must be 1 to " << kMostReads << "\n";
        return kUsage;
    }
    if (!std::filesystem::is_directory(argv[1])) {
        std::cerr << "write_trace_reads: no folder " << argv[1] << "\n";
        return kUsage;
    }
    try {
        const auto paths = bench_support::WriteSimulatedTraceFiles(argv[1], reads);
        std::cout << paths.size() << " reads written into " << argv[1] << "\n";
    } catch (const std::exception& e) {
        std::cerr << "write_trace_reads: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
