#pragma once

// The labels a picture or a printed page of the alignment control recorded: for each lane drawn,
// the cells of its name and of its number ("(12)", "(•12)"; printed with a blank after it),
// which are written at the lane's top, in device units.

#include <map>
#include <string>
#include <vector>

#include "platform/draw/RecordingDc.h"

namespace test_support {

struct PictureLabel {
    std::string name;
    CRect nameCell;
    std::string number;
    CRect numberCell;
};

// The lanes whose name and number were both drawn, top to bottom, taking a recorded text for a
// name when it is one of `names` (a name the picture cut shows as its first letters and "...").
inline std::vector<PictureLabel> PictureLabels(const platform::RecordingDc& picture,
                                               const std::vector<std::string>& names) {
    const auto isName = [&names](const std::string& text) {
        for (const std::string& name : names) {
            const bool cut = text.size() > 3 && text.ends_with("...") &&
                             name.starts_with(text.substr(0, text.size() - 3));
            if (text == name || cut) {
                return true;
            }
        }
        return false;
    };
    std::map<int, PictureLabel> byTop;
    std::map<int, int> found;  // the labels' parts found at each top: 1 name, 2 number
    for (const platform::RecordingDc::Op& op : picture.ops()) {
        if (op.kind != platform::RecordingDc::Op::Kind::text) {
            continue;
        }
        const std::string& text = op.text.text;
        PictureLabel& label = byTop[op.rect.top];
        if (text.size() > 2 && text.front() == '(' &&
            (text.ends_with(")") || text.ends_with(") "))) {
            label.number = text;
            label.numberCell = op.rect;
            found[op.rect.top] |= 2;
        } else if (isName(text)) {
            label.name = text;
            label.nameCell = op.rect;
            found[op.rect.top] |= 1;
        }
    }
    std::vector<PictureLabel> labels;
    for (const auto& [top, label] : byTop) {
        if (found[top] == 3) {
            labels.push_back(label);
        }
    }
    return labels;
}

}  // namespace test_support
