/*
 * Supplies the starting view settings and moves them through an archive. One routine serves both
 * directions, so its member order is the stored order, which differs from the declaration order:
 * m_gap_chromatogram comes last.
 */
#include "records/fragwin/FragViewSettings.h"

#include "moldata/archive/RhArchive.h"

FragViewSettings FragViewSettings::Defaults() {
    FragViewSettings s;
    s.m_block_length = 5;
    s.m_blocks_per_line = 10;
    s.m_dont_count_gaps = 0;
    s.m_gap_chromatogram = 1;
    s.m_complementary_search = 0;
    s.m_ambiguous_search = 0;
    s.m_three_letter_code = 1;
    s.m_two_strands = 0;
    s.m_layout = defaultLayout;
    return s;
}

void SerializeFragViewSettings(FragViewSettings& s, CRhArchive& ar) {
    ar.Exchange(s.m_block_length).Exchange(s.m_blocks_per_line);
    ar.Exchange(s.m_dont_count_gaps).Exchange(s.m_complementary_search);
    ar.Exchange(s.m_ambiguous_search).Exchange(s.m_three_letter_code);
    // Members added later: each is read only when the stored record has it.
    if (ar.IsEndOfObject()) {
        // The fallbacks are assigned explicitly because s may already hold other values; they
        // match those in Defaults() and should stay in step with it.
        s.m_two_strands = 0;
        s.m_layout = FragViewSettings::defaultLayout;
        s.m_gap_chromatogram = 1;
        return;
    }
    ar.Exchange(s.m_two_strands);
    if (ar.IsEndOfObject()) {
        // A record that ends here keeps its stored m_two_strands and takes "{(0,1),2}" and 1 for
        // the rest.
        s.m_layout = FragViewSettings::defaultLayout;
        s.m_gap_chromatogram = 1;
        return;
    }
    ar.Exchange(s.m_layout);
    if (ar.IsEndOfObject()) {
        s.m_gap_chromatogram = 1;
        return;
    }
    ar.Exchange(s.m_gap_chromatogram);
}

void ExchangeFragViewSettings(CRhArchive& ar, FragViewSettings& settings) {
    ar.XObject(settings, &SerializeFragViewSettings, "FragViewSettings");
}
