#pragma once

// What the base-call row's undo keeps of a deleted block of bases, so that the fragment can
// put the block back: its positions, letters, map entries, peaks and trace samples.

#include <cstdint>
#include <string>
#include <vector>

struct DeletedBlockRecord {
    std::int32_t m_first = 0;
    std::int32_t m_last = 0;
    std::string m_bases;
    std::string m_orig_bases;
    std::vector<std::int32_t> m_map_part;
    std::vector<std::int32_t> m_peaks;
    std::vector<std::int32_t> m_orig_peaks;
    std::vector<std::uint16_t> m_samples_a;
    std::vector<std::uint16_t> m_samples_c;
    std::vector<std::uint16_t> m_samples_g;
    std::vector<std::uint16_t> m_samples_t;
    std::vector<std::uint8_t> m_sample_flags;
};
