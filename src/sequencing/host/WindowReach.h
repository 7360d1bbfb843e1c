#pragma once

// What a change of the project reaches beyond the window or command that makes it, found before
// anything changes: the contigs whose assemblies it dismisses (their open windows close), the
// other contigs that take a read it writes back (their open windows reload), the reads it
// writes back (their open windows reload), and the reads it takes out of the project (their open
// windows close). The window whose own save makes the change is named,
// so that a save that its questions lead to cannot close or reload it under it. Ids are contig
// ids and fragment keys; 0 names no window.

#include <cstdint>
#include <vector>

struct WindowReach {
    std::int32_t savedContig = 0;    // the contig whose window is saving
    std::int32_t savedFragment = 0;  // the read whose window is saving
    std::vector<std::int32_t> dismissed;
    std::vector<std::int32_t> reloaded;
    std::vector<std::int32_t> reloadedFragments;
    std::vector<std::int32_t> removedFragments;
};
