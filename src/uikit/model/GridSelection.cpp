/*
 * Answers which run of rows or columns is selected from two anchor and end pairs, an anchor of -1
 * meaning no run.
 */
#include "uikit/model/GridSelection.h"

#include <algorithm>

namespace uikit {

int GridSelection::GetSelectionType() const {
    if (rowAnchor_ != -1)
        return kRows;
    if (columnAnchor_ != -1)
        return kColumns;
    return kNone;
}

bool GridSelection::GetSelectionRange(int* first, int* last, int type) const {
    const int a = type == kRows ? rowAnchor_ : columnAnchor_;
    const int e = type == kRows ? rowEnd_ : columnEnd_;
    // The end may lie before the anchor: anchor 5 and end 2 give 2 to 5.
    if (a == -1)
        return false;
    *first = std::min(a, e);
    *last = std::max(a, e);
    return true;
}

void GridSelection::ClearSelection(int type) {
    if (type == kNone || type == kRows)
        rowAnchor_ = rowEnd_ = -1;
    if (type == kNone || type == kColumns)
        columnAnchor_ = columnEnd_ = -1;
}

}  // namespace uikit
