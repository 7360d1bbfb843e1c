#pragma once

// The notices that tie the base-call rows, panes, frames and documents of the fragment and
// contig windows to each other and to the main frame: the two message numbers, their codes and
// the record each code carries. A notice names windows, fragments and contigs by key or id,
// never by pointer, so that no notice outlives what a save or reload frees; columns and base
// positions are full 32-bit values, so that contigs longer than 32 767 columns never wrap. The
// senders and the one decoder of each code in each window that hears it are tabled in
// docs/architecture.md ("Notices"); the main frame's is app::MainFrameNotices.

#include <any>
#include <cstdint>
#include <string>

namespace notices {

// An object changed or was chosen: pane-to-frame notices inside a contig window, and at the
// main frame the news that a project fragment was written back.
inline constexpr int kObjectChange = 2124;
// Notices of a row, a chromatogram lane or a pane to the windows above it.
inline constexpr int kPaneNotify = 2224;

// Codes of kObjectChange.
enum ObjectChangeCode : int {
    kPaneItem = 0,          // PaneItemNotice
    kColumnRange = 1,       // ColumnRangeNotice
    kFragmentWritten = 2,   // the project fragment's key
    kAlignmentChanged = 3,  // AlignmentChangeNotice
    kRefreshExplorer = 4,   // bool: true now, false when the explorer is next activated
    kFragmentDrag = 5,      // FragmentDragNotice
    kFragmentMove = 6,      // FragmentMoveRequest
    kFragmentReverse = 7,   // FragmentReverseRequest
};

// Codes of kPaneNotify.
enum PaneNotifyCode : int {
    kBaseSelection = 0,  // BaseRangeNotice
    kBasesEdited = 1,    // BaseRangeNotice
    kDeleteBases = 2,    // BaseRangeNotice, first three fields; the Sequence pane's Cut and
                         // Delete reach the frame through its delete listener instead
    kPasteBases = 3,     // CPasteBuffer; the Sequence pane's Paste reaches the frame through
                         // its paste listener instead
    kTraceScrolled = 4,  // scroll position in trace samples
    kZoomIn = 5,
    kZoomOut = 6,
    kRefreshExplorerNow = 7,  // the explorer rebuilt now; the documents call their host's
                              // RefreshExplorer instead
    kEditPermission = 8,      // 1 editing allowed, 0 refused
    kEditPiece = 9,           // CEditSnapshot
    kRowFocused = 10,         // the fragment key
    kRowUnfocused = 11,       // the fragment's name
    kContigChanged = 12,      // the contig's id; a contig changed outside its window reaches
                              // it through SequencingHost::ReloadContigWindow instead
    kAlignmentOffset = 13,    // AlignmentOffsetQuery
    kAlignmentCaret = 14,     // AlignmentCaretQuery
    kBlockMoved = 15,         // BlockMoveNotice
};

// Identifies the window that sent a notice (its pane or row id within its frame).
using WindowId = std::int32_t;
// The key shared by a placement, its placed copy and the project fragment; the consensus of a
// contig window carries the contig's id.
using FragmentKey = std::int32_t;

// Item ids of PaneItemNotice besides placements and the contig: the Info pane's heading.
inline constexpr std::int32_t kHeadingItem = -1;
// A column or base position that stands for none.
inline constexpr std::int32_t kNoPosition = -1;

struct PaneItemNotice {
    WindowId sender = 0;
    std::int32_t itemId = kHeadingItem;
};

struct ColumnRangeNotice {
    WindowId sender = 0;
    std::int32_t firstColumn = kNoPosition;
    std::int32_t secondColumn = kNoPosition;
};

// Kind of an AlignmentChangeNotice: 0 to 2 the base edit's kind, 3 a move or reverse.
enum AlignmentChangeKind : std::int32_t {
    kEditDelete = 0,
    kEditInsert = 1,
    kEditReplace = 2,
    kPlacementChanged = 3
};

struct AlignmentChangeNotice {
    WindowId sender = 0;
    FragmentKey key = 0;
    std::int32_t kind = kPlacementChanged;
    std::int32_t first = kNoPosition;
    std::int32_t last = kNoPosition;
};

struct FragmentDragNotice {
    WindowId sender = 0;
    FragmentKey key = 0;
    std::int32_t newFirstColumn = kNoPosition;
    std::int32_t newLastColumn = kNoPosition;
    std::int32_t shift = 0;
};

struct FragmentMoveRequest {
    WindowId sender = 0;
    FragmentKey key = 0;
    std::int32_t offset = 0;  // columns
};

struct FragmentReverseRequest {
    WindowId sender = 0;
    FragmentKey key = 0;
};

struct BaseRangeNotice {
    WindowId sender = 0;
    std::int32_t first = kNoPosition;
    std::int32_t last = kNoPosition;
    FragmentKey key = 0;
};

struct CPasteBuffer {
    WindowId sender = 0;
    std::string text;
    std::int32_t position = 0;
};

struct CEditSnapshot {
    WindowId sender = 0;
    std::int32_t kind = kEditDelete;  // 0 delete, 1 insert, 2 replace
    std::int32_t first = kNoPosition;
    std::int32_t last = kNoPosition;
    std::string letters;  // the letters now at first..last (insert, replace)
    FragmentKey key = 0;
};

struct BlockMoveNotice {
    std::int32_t first = kNoPosition;  // the block before the move
    std::int32_t last = kNoPosition;
    std::int32_t delta = 0;
    FragmentKey key = 0;
};

struct AlignmentOffsetQuery {
    std::int32_t firstVisibleColumn = 0;
    std::int32_t selectionStart = kNoPosition;
    std::int32_t selectionEnd = kNoPosition;
    bool answered = false;
};

struct AlignmentCaretQuery {
    std::int32_t firstVisibleColumn = 0;
    std::int32_t caretColumn = kNoPosition;
    bool answered = false;
};

// A notice's record, sent by value or as a pointer to the sender's; null for another type.
template <class Record>
const Record* RecordOf(const std::any& record) {
    if (const auto* value = std::any_cast<Record>(&record)) {
        return value;
    }
    if (const auto* pointer = std::any_cast<const Record*>(&record)) {
        return *pointer;
    }
    if (const auto* pointer = std::any_cast<Record*>(&record)) {
        return *pointer;
    }
    return nullptr;
}

}  // namespace notices
