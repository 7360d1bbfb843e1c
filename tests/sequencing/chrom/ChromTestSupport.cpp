/*
 * Builds ascending test traces, checks that traces and flags agree in length, and stores an object
 * as text for comparison or reloading.
 */
#include "tests/sequencing/chrom/ChromTestSupport.h"

namespace chrom_test {

std::vector<std::uint16_t> Ramp(std::size_t n) {
    std::vector<std::uint16_t> a;
    for (std::size_t i = 0; i < n; ++i) {
        a.push_back(static_cast<std::uint16_t>(10 * (i + 1)));
    }
    return a;
}

bool HasOneLength(const CKyChromData& c) {
    const std::size_t n = c.GetTraceA().size();
    return c.GetTraceC().size() == n && c.GetTraceG().size() == n && c.GetTraceT().size() == n &&
           c.GetSampleFlags().size() == n;
}

std::string Store(CObject& obj) {
    platform::MemFile file;
    {
        // The archive is destroyed before the bytes are taken, so output from its destructor is
        // included.
        CRhArchive ar(file, CRhArchive::store);
        ar.XObjectByClass(nullptr, obj);
    }
    return std::string(file.Data().begin(), file.Data().end());
}

}  // namespace chrom_test
