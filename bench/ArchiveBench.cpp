// Throughput of writing and reading archive text: a list of objects with numbers, short and
// long strings and number arrays, the shape of a project's fragments.

#include <benchmark/benchmark.h>

#include <mutex>
#include <string>
#include <vector>

#include "moldata/archive/RhArchive.h"
#include "platform/ByteStream.h"

namespace {

class Sample : public CObject {
    RH_OBJECT(Sample, CObject)

public:
    std::int32_t id = 0;
    std::string name;
    std::string sequence;
    std::vector<std::int16_t> trace;
    std::vector<double> weights;

    // One chain of calls serves storing and loading alike, so the order of the members here is
    // their order in the archive. A new member added to the chain takes part in both directions at
    // once.
    void Exchange(CRhArchive& ar) {
        ar.XMember(id).XMember(name).XMember(sequence).XArray(trace).XArray(weights);
    }
};

// Both benchmarks call this, and the library may enter each of them several times, so the flag
// keeps the registration to one per process.
void Register() {
    static std::once_flag once;
    std::call_once(once, [] { RegisterArchiveClass<Sample>("Sample"); });
}

CRhArchive::ObjectList MakeSamples(int count) {
    CRhArchive::ObjectList list;
    for (int i = 0; i < count; ++i) {
        auto s = std::make_unique<Sample>();
        s->id = i;
        s->name = "read_" + std::to_string(i);
        s->sequence.assign(700, "ACGT"[i % 4]);
        s->trace.resize(8000);
        // The values run through 0 to 1999 and so fit 16 bits: for i = 1 and k = 100 it is 3701 %
        // 2000 = 1701.
        for (std::size_t k = 0; k < s->trace.size(); ++k) {
            s->trace[k] = static_cast<std::int16_t>((k * 37 + i) % 2000);
        }
        s->weights.assign(64, 0.125 * i);
        list.push_back(std::move(s));
    }
    return list;
}

void BM_WriteArchive(benchmark::State& state) {
    Register();
    auto list = MakeSamples(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A new file in each pass keeps the size at that of one archive instead of letting it
        // grow.
        platform::MemFile file;
        CRhArchive ar(file, CRhArchive::store);
        ar.XObList(list);
        bytes = file.Data().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteArchive)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_ReadArchive(benchmark::State& state) {
    Register();
    auto list = MakeSamples(static_cast<int>(state.range(0)));
    platform::MemFile file;
    {
        // The inner scope ends the storing archive before any loading archive is opened on the
        // same file.
        CRhArchive ar(file, CRhArchive::store);
        ar.XObList(list);
    }
    for (auto _ : state) {
        // Each pass leaves the position after what it read, so the next must return to the start.
        file.SeekToBegin();
        CRhArchive ar(file, CRhArchive::load);
        CRhArchive::ObjectList read;
        ar.XObList(read);
        benchmark::DoNotOptimize(read.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.Data().size()));
}
BENCHMARK(BM_ReadArchive)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
