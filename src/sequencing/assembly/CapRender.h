#pragma once

// Renders one chain of the assembly engine as a gapped multiple alignment: column by column, in
// blocks of 60, every read shown against the read it hangs on through its edit script; fills
// the chain's consensus and the placements of its reads.

#include <cstdint>
#include <vector>

#include "sequencing/assembly/CapContigTypes.h"
#include "sequencing/assembly/CapTypes.h"

class CapRenderer {
public:
    static constexpr std::int32_t kBlockColumns = 60;

    // The reads, their layouts and the script store must outlive the renderer.
    CapRenderer(const std::vector<CapFragment>& fragments, const std::vector<CapLayout>& layouts,
                const std::vector<std::int32_t>& scripts);

    // Renders the chain that starts with read `first` into `contig` (emptied first). False when
    // the layout cannot be rendered (it never happens with the engine's layouts).
    bool CapRenderChain(std::int32_t first, CapContigLayout& contig);

    // The number of blanks at the start of a line.
    static std::int32_t CapCountLeadingSpaces(const char* line, std::int32_t length);

private:
    struct Row {
        // This block's symbols: "L" a base, "-" a gap, " " nothing.
        char line[kBlockColumns];
        std::int32_t lineLength = 0;
        char mark = 0;                            // the row's mark in the current column
        const unsigned char* sequence = nullptr;  // oriented, 1-based
        std::int32_t length = 0;
        std::int32_t fragment = 0;
        std::int16_t orientation = 1;
        const std::int32_t* script = nullptr;  // the entries not yet taken
        std::int32_t scriptLeft = 0;
        std::int32_t pending = 0;  // what is left of a gap entry
        bool finished = false;
        // A finished row that still has rows hanging on it: kept in the tree for them.
        bool hollow = false;
        std::int32_t position = 1;  // the next base to show
        char parentOp = 0;          // what the parent shows for the current op: "L" or "-"
        char rowOp = 0;             // what this row shows for it
        std::int32_t firstChild = -1;
        std::int32_t nextSibling = -1;
        std::int32_t parent = -1;
        // The rows that advance with this one in the current column (a list through listNext).
        std::int32_t listHead = -1;
        std::int32_t listTail = -1;
        std::int32_t listNext = -1;
        std::int32_t visit = -1;          // the next child to visit while traversing
        std::int64_t advancing = -1;      // the column in which the row advances
        bool chainEntered = false;        // its chain successor has been entered
        std::int32_t nextContained = -1;  // the next read placed on it to enter
        std::int32_t placement = -1;      // its placement in the contig
        std::int32_t written = 0;         // columns of its placement already written
    };

    // Enters a read as the first child of `parent` (-1 for the root) in the current column.
    std::int32_t CapEnterRow(std::int32_t fragment, std::int32_t parent);
    // Takes the row's next op from its script.
    void CapNextRowOp(std::int32_t row);
    // The column rule over the tree below `root`: each row's mark and list of advancing rows.
    void CapTraverseRows(std::int32_t root);
    // Writes the block's symbols into the placements and the consensus.
    void CapAppendBlock(CapContigLayout& contig);

    void Combine(std::int32_t r, std::int32_t s);
    void Append(std::int32_t r, std::int32_t s);
    void AppendList(std::int32_t r, std::int32_t s);
    // A row that has just finished leaves the tree, or stays hollow while rows hang on it.
    void RowFinished(std::int32_t row);
    void RemoveChild(std::int32_t parent, std::int32_t child);
    // Rows hanging on a finished row whose scripts are done go on with their own bases.
    void FreeChildren(std::int32_t row);
    // Settles a root that has shown its last base; true when the chain is complete.
    bool SettleRoot();

    const std::vector<CapFragment>& m_fragments;
    const std::vector<CapLayout>& m_layouts;
    const std::vector<std::int32_t>& m_scripts;

    std::vector<Row> m_rows;  // kept for reuse across chains
    std::int32_t m_rowCount = 0;
    std::vector<std::int32_t> m_active;  // rows in the order of entry; finished ones leave
    std::vector<std::int32_t> m_stack;
    std::int32_t m_root = -1;
    std::int32_t m_column = 0;       // in the block
    std::int64_t m_columnCount = 0;  // in the chain
    std::int64_t m_budget = 0;       // more columns than this cannot be right
    char m_block[kBlockColumns];     // the block's consensus
};
