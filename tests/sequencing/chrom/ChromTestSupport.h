#pragma once

// Small chromatograms for tests, and an owner with a base map.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "moldata/archive/RhArchive.h"
#include "platform/ByteStream.h"
#include "sequencing/chrom/KyChromData.h"

namespace chrom_test {

inline constexpr std::uint16_t B = SAMPLE_NO_SIGNAL;

struct MapOwner final : ChromatogramOwner {
    std::vector<std::int32_t> map;
    const std::vector<std::int32_t>& GetBaseMap() const override { return map; }
};

// A chromatogram whose A trace holds the values; C, G and T hold A + 1, A + 2 and A + 3 so the
// traces can be told apart (a blank sample is blank in all four).
inline CKyChromData MakeChrom(const std::vector<std::uint16_t>& a,
                              std::vector<std::int32_t> edited = {},
                              std::vector<std::int32_t> original = {}) {
    auto plus = [&a](int k) {
        std::vector<std::uint16_t> t;
        for (const std::uint16_t v : a) {
            t.push_back(v == B ? B : static_cast<std::uint16_t>(v + k));
        }
        return t;
    };
    CKyChromData chrom;
    chrom.SetTraces(a, plus(1), plus(2), plus(3));
    chrom.SetPeaks(std::move(edited), std::move(original));
    return chrom;
}

// The A trace 10, 20, 30, ... of n samples.
std::vector<std::uint16_t> Ramp(std::size_t n);

// True when the four traces and the flags have one length.
bool HasOneLength(const CKyChromData& c);

std::string Store(CObject& obj);

// Reads the object, with `context` as the archive's context (the project being read).
template <class T>
std::unique_ptr<T> Load(const std::string& text, CObject* context = nullptr) {
    platform::MemFile file(text.data(), text.size());
    std::unique_ptr<T> obj;
    CRhArchive ar(file, CRhArchive::load);
    ar.SetContext(context);
    ar.XObjectPtr(obj);
    return obj;
}

}  // namespace chrom_test
