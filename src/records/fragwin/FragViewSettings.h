#pragma once

#include <cstdint>
#include <string>

class CRhArchive;

// How a fragment is shown in its window: grouping of the sequence, translation code, strands,
// gap counting, find-dialog defaults and the pane layout. Every fragment carries one; the
// application holds the current defaults.
class FragViewSettings {
public:
    // The layout taken when a stored record has none.
    static constexpr const char* defaultLayout = "{(0,1),2}";

    std::uint32_t m_block_length = 0;
    std::uint32_t m_blocks_per_line = 0;
    std::int32_t m_dont_count_gaps = 0;
    std::int32_t m_gap_chromatogram = 0;
    std::int32_t m_complementary_search = 0;
    std::int32_t m_ambiguous_search = 0;
    std::int32_t m_three_letter_code = 0;
    std::int32_t m_two_strands = 0;
    std::string m_layout;

    // The application's defaults before any setup file or profile value is read.
    static FragViewSettings Defaults();

    bool operator==(const FragViewSettings&) const = default;
};

// Exchanges the record's members; the record is stored as an embedded object named
// "FragViewSettings". Members added in later versions take their defaults from older files.
void SerializeFragViewSettings(FragViewSettings& settings, CRhArchive& ar);

// Exchanges `settings` as the embedded object "FragViewSettings".
void ExchangeFragViewSettings(CRhArchive& ar, FragViewSettings& settings);
