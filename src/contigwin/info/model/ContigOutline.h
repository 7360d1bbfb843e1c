#pragma once

// The outline of a contig in its Info pane: a heading line with the contig's name and number of
// reads that opens the Edit dialog on a double click, a folder of its general description, a
// folder of its comment lines, and a folder with one line per placed read. A read's line carries
// the placement's item id, so that the panes of the window name a read by that id; the heading
// carries -1 and every other line 0.

#include <cstdint>
#include <functional>
#include <string_view>

#include "textview/model/HeadingLine.h"
#include "textview/model/MoleculeDescription.h"

class CKyContig;
class ContigSources;

namespace contiginfo {

// The heading's item data, which stands for the contig itself.
inline constexpr std::intptr_t kHeadingItemData = textview::kHeadingItemData;

// The heading line: a double click runs the Edit action and counts as handled.
class CEditDialogContigLinePar final : public textview::CActionLinePar {
public:
    using CActionLinePar::CActionLinePar;
};

class CXTVOutputContStream : public textview::CTVOutputStream {
public:
    using CTVOutputStream::CTVOutputStream;

    // What a double click on the heading runs.
    void SetEditAction(std::function<void()> onEdit) { onEdit_ = std::move(onEdit); }
    // A heading line of the font kind and icons, appended.
    textview::CParagraph* AddLineEx(std::string_view text, int fontKind, int icon1, int icon2,
                                    std::intptr_t itemData);

    // Writes the whole outline of the contig into the current group; the reads' names come
    // from the project that holds them.
    void WriteContig(const CKyContig& contig, const ContigSources& project);

private:
    void WriteGeneralDescription(const CKyContig& contig);

    std::function<void()> onEdit_;
};

}  // namespace contiginfo
