#pragma once

// The contig viewer settings record: how a contig window shows its contig. The application
// keeps one as the default for new contigs and every contig carries its own copy.

#include <cstdint>
#include <string>

#include "platform/ByteStream.h"
#include "records/contigwin/WeightTable.h"

class CRhArchive;

class ContigViewSettings {
public:
    // The layout of the contig window's panes when a record holds none.
    static constexpr char kDefaultPanesLayout[] = "{(0,1),2}";

    // The default weight table and an empty layout. The two flags start at 0; every user sets
    // them (the application from its settings, a contig from the application's record, the
    // readers from the file).
    ContigViewSettings() = default;

    // The record "ContigViewSettings" in both directions: the two flags, the 171 weights of the
    // lower triangle in display order, and the layout (absent in older records: the default).
    void Exchange(CRhArchive& ar);

    bool operator==(const ContigViewSettings&) const = default;

    std::int32_t m_show_as_graph = 0;    // 1: alignment rows show their chromatograms as graphs
    std::int32_t m_dont_count_gaps = 0;  // 1: Set Caret and Set Selection skip gap symbols
    CWeightTable m_weights;              // pair weights of the consensus weight strip
    std::string m_panes_layout;          // layout of the contig window's panes
};

// A contig viewer setup file (".csf"): a text archive whose one root object is the record.
// Reading throws the archive's exceptions on a file that holds no such record.
void ReadContigViewSettingsFile(platform::ByteSource& file, ContigViewSettings& settings);
void WriteContigViewSettingsFile(platform::ByteSink& file, ContigViewSettings& settings);
