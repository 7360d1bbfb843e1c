#pragma once

// Helpers of the assembly benchmarks: a digest that tells whether a change kept every result,
// and the peak memory of one run measured in a child process.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace cap_bench {

// A running FNV-1a digest of integers.
class Digest {
public:
    void Mix(std::int64_t v) {
        for (int k = 0; k < 8; ++k) {
            m_h = (m_h ^ static_cast<std::uint32_t>((v >> (8 * k)) & 0xFF)) * 16777619u;
        }
    }
    void Mix(std::initializer_list<std::int64_t> values) {
        for (const std::int64_t v : values) {
            Mix(v);
        }
    }
    double Value() const { return static_cast<double>(m_h % 1000000u); }  // six digits, exact

private:
    std::uint32_t m_h = 2166136261u;
};

// The peak resident memory in MB of a child process that runs `run` once (fork, then wait4).
// The child starts with the parent's pages, so the figure includes what the benchmark holds
// (the reads); -1 when the child could not be made or failed.
template <class Run>
double PeakMegabytesInChild(Run run) {
    const pid_t pid = fork();
    if (pid < 0) {
        return -1;
    }
    if (pid == 0) {
        _exit(run() ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace cap_bench
