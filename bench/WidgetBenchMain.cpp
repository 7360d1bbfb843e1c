// The entry point of the benchmarks that paint widgets: a QApplication on the offscreen
// platform (unless another is asked for), then the benchmarks named on the command line.

#include "bench/WidgetBenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <utility>
#include <vector>

namespace bench_support {

namespace {

std::vector<std::function<void()>>& Drops() {
    static std::vector<std::function<void()>> drops;
    return drops;
}

}  // namespace

void AtWidgetsEnd(std::function<void()> drop) {
    Drops().push_back(std::move(drop));
}

}  // namespace bench_support

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const std::function<void()>& drop : bench_support::Drops()) {
        drop();
    }
    return 0;
}
