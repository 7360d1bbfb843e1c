#pragma once

// The heading line of an object's outline in an Info pane (a fragment's or a contig's): a line
// in the heading's font and icons, carrying the item data that stands for the object itself,
// that runs the object's Edit dialog on a double click, and the stream that writes it; and the
// labeled lines both outlines write.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "textview/model/LineParagraphs.h"
#include "textview/model/MoleculeDescription.h"
#include "textview/model/TVOutputStream.h"

namespace textview {

// Item data of the heading line; lines that stand for nothing carry 0.
inline constexpr std::intptr_t kHeadingItemData = -1;
// The heading's font kind and icons.
inline constexpr int kHeadingFont = 2;
inline constexpr int kHeadingIcon1 = 3;
inline constexpr int kHeadingIcon2 = 12;

// A line that runs an action on a double click, which counts as handled.
class CActionLinePar : public CLinePar {
public:
    CActionLinePar(ParagraphResources& resources, std::intptr_t itemData,
                   std::function<void()> onAction)
        : CLinePar(resources, itemData), onAction_(std::move(onAction)) {}

    // The action may refill the outline and so delete this line: it runs from a copy, and the
    // line is not touched after it.
    bool OnDoubleClick(int index, OutlineView* view) override;

private:
    std::function<void()> onAction_;
};

// An object's outline as it is written: its heading line (AddLineEx) runs the object's Edit
// action on a double click.
class CHeadingOutputStream : public CTVOutputStream {
public:
    using CTVOutputStream::CTVOutputStream;

    // What a double click on the heading runs.
    void SetEditAction(std::function<void()> onEdit) { onEdit_ = std::move(onEdit); }
    // A heading line of the font kind and icons, appended.
    CParagraph* AddLineEx(std::string_view text, int fontKind, int icon1, int icon2,
                          std::intptr_t itemData);

private:
    std::function<void()> onEdit_;
};

// One line of the label and value; nothing for an empty value.
void AddLabeledLine(CBaseTVOutputStream& out, std::string_view label, const std::string& value);

}  // namespace textview
