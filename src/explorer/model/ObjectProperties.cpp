/*
 * Builds what a properties sheet shows for a set or a selection, and the tree of an assembly's
 * parents or descendants. A single object gets its rows from AddColumnRows on both paths, so they
 * list the same columns. The sheet only carries a flag that relatives are to be shown, set for
 * assemblies; CollectRelatives builds the tree in a separate call.
 */
#include "explorer/model/ObjectProperties.h"

#include "explorer/model/ExplorerAdapter.h"
#include "explorer/model/ExplorerColumns.h"
#include "sequencing/project/KySeqProject.h"

namespace explorer {

namespace {

void AddColumnRows(const CKySeqProject* project, int dataKind, const CObjInfo& object,
                   ObjectPropertySheet& sheet) {
    sheet.rows.emplace_back("Name", object.m_name);
    std::vector<std::string> titles;
    // The columns depend on the object's type and the data kind. Each title serves both as the key
    // to the column id and as the row's label.
    GetExplorerColumns(object.m_type, dataKind, titles);
    for (const std::string& title : titles) {
        CDBFieldDef column;
        column.m_title = title;
        if (!GetExplorerColumnId(title, column)) {
            continue;  // a title without a column id is left out
        }
        sheet.rows.emplace_back(title, GetExplorerCellText(project, object, column));
    }
}

void AddRelatives(const CKySeqProject* project, int dataKind, const CObjInfo& object, bool parents,
                  int depth, RelativesNode& node) {
    // The limit ends the recursion even if the relations lead back to an earlier assembly. Depth 0
    // is the root's call, so the tree has at most kMaxRelativesDepth levels below the root.
    if (depth >= kMaxRelativesDepth) {
        return;
    }
    ExplorerEntryList next;
    if (parents) {
        CollectParentAssembly(project, dataKind, object, next);
    } else {
        CollectChildAssemblies(project, dataKind, object, next);
    }
    for (const CObjInfo* relative : next) {
        RelativesNode child{*relative, {}};
        // The child's own subtree must be complete before the child is moved into its parent.
        AddRelatives(project, dataKind, *relative, parents, depth + 1, child);
        node.children.push_back(std::move(child));
    }
}

}  // namespace

ObjectPropertySheet MakeSetProperties(const CKySeqProject* project, int dataKind,
                                      const CObjInfo& object) {
    ObjectPropertySheet sheet;
    sheet.iconType = object.m_type;
    std::string base;
    // The main set is known by its name, not its type, and gets two counts in place of the column
    // rows.
    if (object.m_name == CKySeqProject::kMainSetName) {
        base = GetItemTypeNoun(object.m_type, true, true);
        sheet.typeText = "Project";
        sheet.rows.emplace_back("Number of fragments", std::to_string(GetExplorerItemCount(
                                                           project, object.m_type, object.m_name)));
        sheet.rows.emplace_back(
            "Number of assemblies",
            std::to_string(GetExplorerChildCount(project, object.m_type, object.m_name)));
    } else {
        base = object.m_name;
        sheet.typeText = GetItemTypeNoun(object.m_type, false, true);
        AddColumnRows(project, dataKind, object, sheet);
        sheet.showRelatives = object.m_type == objAssembly;
    }
    sheet.nameText = base;
    sheet.caption = base + " Properties";
    return sheet;
}

ObjectPropertySheet MakeSelectionProperties(const CKySeqProject* project, int dataKind,
                                            const std::vector<const CObjInfo*>& selection) {
    ObjectPropertySheet sheet;
    // Only the first item is tested for null because only the first is read; without it the sheet
    // stays as constructed.
    if (selection.empty() || selection.front() == nullptr) {
        return sheet;
    }
    const CObjInfo& first = *selection.front();
    sheet.iconType = first.m_type;
    if (selection.size() == 1) {
        sheet.nameText = first.m_name;
        sheet.caption = first.m_name + " Properties";
        sheet.typeText = GetItemTypeNoun(first.m_type, false, true);
        AddColumnRows(project, dataKind, first, sheet);
        sheet.showRelatives = first.m_type == objAssembly;
        return sheet;
    }
    // For several items, the icon, the type and the caption follow the first, whatever the others
    // are. Three items starting with "A" give the caption "A,... Properties" and the single row
    // "Number of items" with 3.
    const std::string count = std::to_string(selection.size());
    sheet.nameText = count + " " + GetItemTypeNoun(first.m_type, true, true);
    sheet.caption = first.m_name + ",... Properties";
    sheet.typeText = GetItemTypeNoun(first.m_type, true, false);
    sheet.rows.emplace_back("Number of items", count);
    return sheet;
}

std::string RelativesHeading(const CObjInfo& assembly, bool parents) {
    return (parents ? "Parents of " : "Descendants of ") + assembly.m_name + ":";
}

std::vector<RelativesNode> CollectRelatives(const CKySeqProject* project, int dataKind,
                                            const CObjInfo& assembly, bool parents) {
    RelativesNode root{assembly, {}};
    AddRelatives(project, dataKind, assembly, parents, 0, root);
    // An assembly without relatives gives an empty result; otherwise the result is one root, the
    // assembly itself, with its relatives below it.
    if (root.children.empty()) {
        return {};
    }
    return {std::move(root)};
}

}  // namespace explorer
