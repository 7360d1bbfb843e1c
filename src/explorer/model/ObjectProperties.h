#pragma once

// What the explorer's properties sheet shows of a set or of the list's selection: the caption,
// the name and type texts of its general page, the property rows, the icon's object type, and
// for an assembly the chains of parent and descendant assemblies.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "records/explorer/ObjInfo.h"

class CKySeqProject;

namespace explorer {

struct ObjectPropertySheet {
    std::string caption;        // the caption base followed by " Properties"
    std::string nameText;       // the general page's name
    std::string typeText;       // the general page's type
    std::int32_t iconType = 0;  // the object type whose image the page shows
    std::vector<std::pair<std::string, std::string>> rows;  // property, value
    bool showRelatives = false;  // an assembly: the "Parents" and "Descendants" pages
};

// The sheet of a set of the tree (or of an object the tree shows): the main set "MAIN" shows
// its numbers of fragments and assemblies; any other object its name and the cells of its
// columns.
ObjectPropertySheet MakeSetProperties(const CKySeqProject* project, int dataKind,
                                      const CObjInfo& object);
// The sheet of the list's selection: one object as above; several their count. Nothing to show
// (an empty caption) for an empty selection.
ObjectPropertySheet MakeSelectionProperties(const CKySeqProject* project, int dataKind,
                                            const std::vector<const CObjInfo*>& selection);

// One assembly in a relatives tree, with its parents or its children below it.
struct RelativesNode {
    CObjInfo object;
    std::vector<RelativesNode> children;
};
inline constexpr int kMaxRelativesDepth = 100;
// The heading: "Parents of NAME:" or "Descendants of NAME:".
std::string RelativesHeading(const CObjInfo& assembly, bool parents);
// The tree of the page: the assembly as its root with its parent chain (parents) or its whole
// subtree (descendants) below, at most kMaxRelativesDepth deep; empty (no root) when the
// assembly has no parent or no child.
std::vector<RelativesNode> CollectRelatives(const CKySeqProject* project, int dataKind,
                                            const CObjInfo& assembly, bool parents);

}  // namespace explorer
