#pragma once

// The site marks of a vector entry as one line of text, for the tests of the polylinker edits
// with and without the editor.

#include <string>

#include "sequencing/trim/ContaminationDesc.h"

namespace polylinker_test {

// "label@position[*]" for every mark in order, "*" when checked.
inline std::string MarksOf(const CContaminationDesc& entry) {
    std::string text;
    for (const auto& mark : entry.GetMarks()) {
        text += (text.empty() ? "" : " ") + mark->m_label + "@" +
                std::to_string(mark->m_mark_position) + (mark->m_user_value != 0 ? "*" : "");
    }
    return text;
}

}  // namespace polylinker_test
