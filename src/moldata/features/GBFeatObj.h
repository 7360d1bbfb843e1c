#pragma once

// The flat-file readers' working record for one feature: the lines of one feature-table entry
// (a GenBank/EMBL feature with its qualifiers, or a SWISS-PROT site line) collected until the
// next entry, then turned into a feature type.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CKyFeature;
class CLineTokenizer;

// Counts the features of a list whose names begin with a given base, looking at each feature
// once per base. Valid while the list only grows at its end, as it does while one feature table
// is read.
class CFeatureNameCounter {
public:
    int CountWithPrefix(const std::vector<std::unique_ptr<CKyFeature>>& features,
                        const std::string& base);

private:
    struct Tally {
        std::size_t scanned = 0;
        int count = 0;
    };
    std::map<std::string, Tally> m_tallies;
};

// Reads a site location of the current SWISS-PROT layout, "start..end" or one position (which
// is start and end): each a number, optionally led by "<", ">" or "?", which clears its exact
// flag ("?" alone reads as 0). False, with nothing changed, for any other text.
bool ReadSiteLocation(std::string_view word, std::int32_t& start, std::int32_t& end,
                      std::int32_t& startExact, std::int32_t& endExact);

class CGBFeatObj {
public:
    // Modes.
    static constexpr int modeNone = 0;
    static constexpr int modeSite = 1;     // a SWISS-PROT site line
    static constexpr int modeFeature = 2;  // a GenBank or EMBL feature line

    CGBFeatObj() = default;

    // Every text empty, no qualifier lines, no types, mode, positions and flag 0, both ends exact.
    void Reset();
    // A key, and either a site line or a location text.
    bool IsComplete() const;
    // Removes the blanks at the start of the location text.
    void EndLocation();
    // Resolves the feature type (the file's own, else the classifier's) and, when the record
    // names none, makes a default label. False when the record yields no feature.
    // `counter`, when given, stands for the scan of the list that numbers default labels.
    bool Finish(const std::vector<std::unique_ptr<CKyFeature>>& features, std::int32_t moleculeType,
                int organismClass, CFeatureNameCounter* counter = nullptr);
    // The label from "#label " in the note, else the type's short name, the gene (nucleotide
    // molecules) and the record's number or the next free one.
    void MakeDefaultLabel(const std::vector<std::unique_ptr<CKyFeature>>& features,
                          std::int32_t moleculeType, CFeatureNameCounter* counter = nullptr);
    // How a SWISS-PROT feature line gives a site's positions.
    enum class SiteLayout {
        none,      // not as a site line does: no positions where they belong
        twoWords,  // start and end as two words, the description after them
        location,  // the current layout: one word in column 22, "start..end" or one position,
                   // with qualifier lines after it; the word becomes the location text
    };
    // Reads the positions of the site line `line` from the tokenizer, which stands after its key:
    // start and end as two words and the description after them, or, when `locations` allows
    // it, the one location word of the current layout. A position is a number, optionally led
    // by "<", ">" or "?", which clears the start-exact or end-exact flag ("?" alone reads as 0).
    // SiteLayout::none, with the record reset, when the line gives its positions in neither way.
    SiteLayout ReadSiteLine(std::string_view line, CLineTokenizer& tokenizer, bool locations);
    // Begins one more "/note" of the feature with the text after its "=" as written (empty for a
    // line without one). A feature keeps every note it is given: Finish joins them, in their
    // order, into the note.
    void StartNote(std::string_view value);
    // A continuation line of the note begun last.
    void ContinueNote(std::string_view line);

    std::string m_location;
    std::string m_feature_text;  // the key, with "|"-separated qualifiers for the classifier
    std::string m_label;
    std::string m_note;  // a site's description; the "/note" lines joined once finished
    std::string m_gene;
    std::string m_number;
    std::vector<std::string> m_qualifiers;  // kept qualifier lines
    std::int32_t m_resolved_type = -1;
    std::int32_t m_file_type = -1;  // given by "/orvlfkey=" or "ORVLFKEY:"; -1 none
    std::int32_t m_mode = modeNone;
    std::int32_t m_start = 0;
    std::int32_t m_end = 0;
    std::int32_t m_complement = 0;  // the readers leave it 0: the location text keeps the strand
    std::int32_t m_start_exact = 1;
    std::int32_t m_end_exact = 1;

private:
    // The notes of the "/note" lines, quotes undone, the empty ones left out.
    std::vector<std::string> Notes() const;

    // The "/note" qualifiers read so far, each as the lines it was written on.
    std::vector<std::vector<std::string>> m_note_lines;
};
