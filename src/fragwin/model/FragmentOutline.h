#pragma once

// The outline of a fragment in its Info pane: a heading line that opens the Edit dialog on a
// double click, then folders of its general description with the notes its features ask for,
// comments, proprietary and standard database fields, references, a protein's analysis, its
// features by type (those the map shows, then the imported ones it does not) and the run data of
// its chromatogram. Each feature's folder and lines carry the number of the feature in the list
// of ranges the builder collects, so that a line names its feature by value, never by pointer.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "textview/model/HeadingLine.h"
#include "textview/model/MoleculeDescription.h"

class CKyFeature;
class CKySeqFrag;

namespace fragwin {

// The positions of one feature as the molecule gives them: 1-based, inclusive.
struct FeatureRange {
    std::int32_t start = 0;
    std::int32_t end = 0;
};

// The item data of the feature at the index of the builder's ranges, and back (-1: none).
inline std::intptr_t FeatureItemData(std::size_t index) {
    return static_cast<std::intptr_t>(index) + 1;
}
inline std::ptrdiff_t FeatureIndexOf(std::intptr_t itemData) {
    return itemData > 0 ? static_cast<std::ptrdiff_t>(itemData - 1) : -1;
}

// One line of the label and the list's texts joined by "; "; nothing for an empty list.
void AddJoinedListLine(textview::CBaseTVOutputStream& out, const std::vector<std::string>& list,
                       std::string_view label);

// The heading line (textview::kHeadingItemData) runs the Edit action on a double click.
class CXTVOutputFragStream : public textview::CHeadingOutputStream {
public:
    using CHeadingOutputStream::CHeadingOutputStream;

    // Writes the whole outline of the fragment into the current group.
    void WriteFragment(const CKySeqFrag& fragment);
    // The features written, by item data (FeatureIndexOf).
    const std::vector<FeatureRange>& Features() const { return features_; }
    // Feature folders that could not be made; their lines went into their type's folder.
    int FolderFailures() const { return folderFailures_; }

private:
    struct CountOfType;
    void WriteGeneralDescription(const CKySeqFrag& fragment, const std::vector<CountOfType>& mapped,
                                 const std::vector<CountOfType>& unmapped);
    void WriteStandardFields(const CKySeqFrag& fragment);
    void WriteFeatureSection(std::string_view caption, const std::vector<CountOfType>& records);
    void WriteFeature(const CKyFeature& feature);
    void WriteChromatogramData(const CKySeqFrag& fragment);

    std::vector<FeatureRange> features_;
    int folderFailures_ = 0;
};

}  // namespace fragwin
