#pragma once

// The outline of a contig in its Info pane: a heading line with the contig's name and number of
// reads that opens the Edit dialog on a double click, a folder of its general description, a
// folder of its comment lines, and a folder with one line per placed read. A read's line carries
// the placement's item id, so that the panes of the window name a read by that id; the heading
// carries -1 and every other line 0.

#include <cstdint>
#include <string_view>

#include "textview/model/HeadingLine.h"
#include "textview/model/MoleculeDescription.h"

class CKyContig;
class ContigSources;

namespace contigwin {

// The heading's item data, which stands for the contig itself.
inline constexpr std::intptr_t kHeadingItemData = textview::kHeadingItemData;

// The heading line runs the Edit action on a double click.
class CXTVOutputContStream : public textview::CHeadingOutputStream {
public:
    using CHeadingOutputStream::CHeadingOutputStream;

    // Writes the whole outline of the contig into the current group; the reads' names come
    // from the project that holds them.
    void WriteContig(const CKyContig& contig, const ContigSources& project);

private:
    void WriteGeneralDescription(const CKyContig& contig);
};

}  // namespace contigwin
