#pragma once

// The alignment as a text listing, for the clipboard: a position line, then one line per lane
// with its name, its position number and its letters, wrapped into blocks of N columns with an
// empty line between blocks; in plain text or as an RTF document whose letters keep their
// colours. Text is Windows-1252; lines end in CR LF.

#include <functional>
#include <string>
#include <vector>

namespace lanes {

// One lane of the listing.
struct ListingLane {
    std::string title;
    // The lane's position number at a column; below 0 it is shown after a bullet.
    std::function<int(int column)> number;
    // The lane's letters of the columns first..first + count - 1, a space where the lane has
    // none; with `rtf`, coloured letters as RTF groups.
    std::function<std::string(int first, int count, bool rtf)> letters;
};

struct ListingOptions {
    int start = 0;  // the columns start..end - 1
    int end = 0;
    bool wrap = true;
    int blockLength = 50;  // a block length of 0 or less does not wrap
    int nameLimit = -1;    // longest name written, in characters; -1 for no limit
};

// The longest title, in characters.
int MaxNameLength(const std::vector<ListingLane>& lanes);

// One lane's line: the name right-aligned in `nameWidth`, the number label right-aligned in
// `numberWidth`, a space, the letters of `count` columns from `position`; with `rtf` a "\par"
// line end follows.
std::string FormatLaneLine(const ListingLane& lane, int nameWidth, int numberWidth, int position,
                           int count, int nameLimit, bool rtf);

// The listing as plain text (`rtf` false) or as the body of an RTF document.
std::string WriteAlignmentText(const std::vector<ListingLane>& lanes, const ListingOptions& options,
                               bool rtf);
// The listing as a whole RTF document in Courier New of 10 points with the standard colour
// table.
std::string WriteAlignmentRtf(const std::vector<ListingLane>& lanes, const ListingOptions& options);

}  // namespace lanes
