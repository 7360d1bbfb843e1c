#include "textview/model/HeadingLine.h"

namespace textview {

bool CActionLinePar::OnDoubleClick(int, OutlineView*) {
    if (onAction_) {
        const std::function<void()> action = onAction_;
        action();
    }
    return true;
}

void AddLabeledLine(CBaseTVOutputStream& out, std::string_view label, const std::string& value) {
    if (!value.empty())
        out.AddFormattedLine(std::string(label) + value);
}

}  // namespace textview
