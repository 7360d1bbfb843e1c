/*
 * Changes the viewer's display settings and reports back, so that the caller knows when to lay out
 * again.
 */
#include "seqviewer/model/DisplayModes.h"

#include <algorithm>

namespace SequenceViewer {

bool DisplayModes::SetTwoLines(bool on) {
    const bool changed = on != twoLines_;
    twoLines_ = on;
    return changed;
}

bool DisplayModes::SetGroupBy(int symbols) {
    const bool changed = symbols != groupBy_;
    groupBy_ = std::max(symbols, 0);
    return changed;
}

bool DisplayModes::SetTranslateMode(int mode) {
    if ((mode != kOneLetter && mode != kThreeLetters) || mode == translateMode_) {
        return false;
    }
    translateMode_ = mode;
    return true;
}

bool DisplayModes::SetTopology(int topology) {
    const bool changed = topology != topology_;
    topology_ = topology;
    return changed;
}

// The translation code and the topology stay as they are. Nothing is returned, so the caller
// cannot learn from this call whether a mode changed.
void DisplayModes::ResetStrandsAndGroups() {
    twoLines_ = false;
    groupBy_ = 0;
}

}  // namespace SequenceViewer
