/*
 * Moves the contig viewer settings through an archive, one member sequence serving both loading
 * and storing, and wraps that in functions for a whole file.
 */
#include "records/contigwin/ContigViewSettings.h"

#include "moldata/archive/RhArchive.h"

void ContigViewSettings::Exchange(CRhArchive& ar) {
    ar.XMember(m_show_as_graph).XMember(m_dont_count_gaps);
    const char* display = CWeightTable::kDisplayAlphabet;
    for (int i = 0; i < CWeightTable::kSymbolCount; ++i) {
        for (int j = 0; j <= i; ++j) {
            // Weights travel by letter pair because the table stores them in another alphabet
            // order; when storing, the local only carries the value out.
            std::int32_t weight = m_weights.GetWeight(display[j], display[i]);
            ar.XMember(weight);
            if (ar.IsLoading()) {
                m_weights.SetWeight(display[j], display[i], weight);
            }
        }
    }
    // Must stay last: the end of the object shows a missing layout only once all the weights are
    // read.
    if (ar.IsEndOfObject()) {
        m_panes_layout = kDefaultPanesLayout;
    } else {
        ar.XMember(m_panes_layout);
    }
}

void ReadContigViewSettingsFile(platform::ByteSource& file, ContigViewSettings& settings) {
    // Read into a fresh record so that a broken file leaves the caller's record as it was.
    ContigViewSettings read;
    CRhArchive ar(file, CRhArchive::load);
    ar.XObject(read, "ContigViewSettings");
    settings = read;
}

void WriteContigViewSettingsFile(platform::ByteSink& file, ContigViewSettings& settings) {
    CRhArchive ar(file, CRhArchive::store);
    ar.XObject(settings, "ContigViewSettings");
}
