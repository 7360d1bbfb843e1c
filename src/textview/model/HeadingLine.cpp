/*
 * Writes the heading line of an object's outline, whose double click runs the stream's edit
 * action, and appends label and value lines.
 */
#include "textview/model/HeadingLine.h"

#include <memory>

namespace textview {

bool CActionLinePar::OnDoubleClick(int, OutlineView*) {
    if (onAction_) {
        const std::function<void()> action = onAction_;
        action();
    }
    return true;
}

CParagraph* CHeadingOutputStream::AddLineEx(std::string_view text, int fontKind, int icon1,
                                            int icon2, std::intptr_t itemData) {
    // The line takes the edit action as it stands now, so SetEditAction must come before this
    // call.
    auto line = std::make_unique<CActionLinePar>(Resources(), itemData, onEdit_);
    if (!line->SetText(text, fontKind, icon1, icon2))
        throw CResourceException();
    return Insert(std::move(line), nullptr, nullptr);
}

void AddLabeledLine(CBaseTVOutputStream& out, std::string_view label, const std::string& value) {
    if (!value.empty())
        out.AddFormattedLine(std::string(label) + value);
}

}  // namespace textview
