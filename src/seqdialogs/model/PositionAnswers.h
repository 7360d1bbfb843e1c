#pragma once

// What the position dialogs ask and answer, without the dialogs: Set Selection's two positions
// (1-based, in either order) and Set Caret Position's one, each with the box that counts them
// without gaps.

#include <cstdint>

namespace seqdialogs {

struct SelectionAnswer {
    std::int32_t from = 0;
    std::int32_t to = 0;
    bool dontCountGaps = false;
};

struct CaretAnswer {
    std::int32_t position = 0;
    bool dontCountGaps = false;
};

}  // namespace seqdialogs
