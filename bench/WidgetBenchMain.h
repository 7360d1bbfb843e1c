#pragma once

// The entry point of the benchmarks that paint widgets: what a benchmark keeps between its runs
// (a started program with its windows) is dropped at the end while the application still stands.

#include <functional>

namespace bench_support {

// `drop` runs once the benchmarks have run, before the application ends.
void AtWidgetsEnd(std::function<void()> drop);

}  // namespace bench_support
