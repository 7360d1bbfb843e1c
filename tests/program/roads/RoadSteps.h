#pragma once

// The steps of a road through the program's windows, as the random roads choose them and as a
// road that found a fault is kept written out: each step is an action with the objects it acts
// on (read keys, contig ids), a place and a choice of the action's own, and the user's replies
// to the boxes it raises, one character each, in the order they come:
//   'Y' Yes, 'N' No, 'C' Cancel, 'O' OK (to a message box; a reply the box does not offer gives
//   way to the first of Cancel, No and OK that it does), 'y' Yes, 'n' No, 'r' read-only (to a
//   window's edit question).
// A written-out road replays the same steps with the same replies whatever the random choices of
// a later version of the roads would be.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace roads {

enum class Act : std::uint8_t {
    openRead,           // keys: the read
    openContig,         // keys: the contig
    typeIntoRead,       // keys: the read's window; at: the base; variant: letter, +4 overwrite
    typeIntoReadRow,    // keys: the contig's window, the read; at: the row's column offset
    typeIntoConsensus,  // keys: the contig's window; at: the column offset
    minimiseOrRestore,  // keys: the window's kind (0 read, 1 contig) and key
    saveRead,           // keys: the read's window (Ctrl+S)
    closeRead,          // keys: the read's window
    revertRead,         // keys: the read's window; variant: 0 to saved, 1 to experimental
    undoRedo,           // keys: the window's kind and key; variant % 8: undos (at least one),
                        // variant / 8: a redo after them
    saveContig,         // keys: the contig's window (Ctrl+S)
    closeContig,        // keys: the contig's window
    dismissAssembly,    // keys: a contig of the assembly
    deleteRead,         // keys: the reads, selected together
    deleteContig,       // keys: the contig
    assemble,           // keys: the reads, in the set of the contig `at` (0: the main set)
    tool,               // keys: the read; variant % 4: the tool (0 ends, 1 vector, 2 peaks);
                        // variant / 4: how it closes (0 OK, 1 Esc, 2 Cancel)
    closeAndOpenProject,
    closeAll,       // keys: the window's kind and key whose File menu's Close All is used
    revertProject,  // Revert to Saved Project
    handedProject,  // a second start hands the project's file over
    // The explorer's roads:
    editObject,    // keys: kind (0 read, 1 contig), id; variant: 0 OK with a new description,
                   // 1 OK with a new name too, 2 Cancel
    renameInList,  // keys: kind, id; variant: 0 a new name, 1 another read's name, 2 Escape
    renameInTree,  // keys: a contig of the assembly; variant as renameInList
    saveProject,
    saveProjectAs,          // variant: which of the road's other files
    openOtherProject,       // variant: which of the road's files
    openRecent,             // variant: which of the road's files
    addFragments,           // variant: which read's file (Walker::ReadFiles)
    dropReads,              // variant: which read's file
    dropProject,            // variant: which of the road's files
    dropReadsOnRead,        // keys: the reads dragged, then the read they are dropped on
    reverseComplementRead,  // keys: the read
    // The windows' roads:
    reverseRowInContig,  // keys: the contig's window, the read
    blockMoveInContig,   // keys: the contig's window, the read; at: where two gaps go into the
                         // row, the three bases after them then moved left over them (variant
                         // 1 or 2 columns), or, variant 0, moved right over nothing
    saveReadAs,          // keys: the read's window; variant: 0 Cancel, else a new name
    callPeaksInRead,     // keys: the read's window; variant: 0 Cancel, else 30 + the threshold
    viewOptionInRead,    // keys: the read's window; variant: 0 Cancel, else the option + 1
    runUserTool,         // keys: kind and key of the window in front, or none (the explorer,
                         // on the read `at`)
    // The program's roads:
    handedRead,  // variant: which read's file
    exitProgram,
    closeMainFrame,
    endSession,  // variant: 0 the session ends (the program starts again), 1 another program
                 // cancels the logout and the program goes on
    count
};

struct Step {
    Act act;
    std::vector<std::int32_t> keys;
    std::int32_t at = 0;
    std::int32_t variant = 0;
    std::string replies;
};

const char* ActName(Act act);

// The step as a line of C++ that a written-out road holds.
std::ostream& operator<<(std::ostream& out, const Step& step);

}  // namespace roads
