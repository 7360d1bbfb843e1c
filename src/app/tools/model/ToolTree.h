#pragma once

// The tree of the tools menu, mirrored from the tools menu folder: every folder with a usable
// tool below it is a submenu, every tool item file a command. Children are sorted by their
// names with the extension of their item type, or by the keys of the folder's order record;
// tools are numbered from 1 in the order the scan visits them. Each node keeps its file's name
// beside its name as the program's text: two files whose names the program's text writes alike
// ("?" for the letters it has no byte for) are two nodes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/tools/model/MenuOrder.h"
#include "app/tools/model/ToolCommandIds.h"
#include "app/tools/model/ToolData.h"

namespace app {

class CToolNode {
public:
    CToolNode(std::string name, bool folder) : m_name(std::move(name)), m_folder(folder) {}

    bool IsFolder() const { return m_folder; }
    // The child whose sort key equals that of the new item (ignoring case), unless only the
    // letters the program's text lost make their names alike, or a new child inserted at its
    // place in the order, after those of an equal key. `fileName` is the item's file name
    // without its extension, as the file system names it.
    CToolNode& FindOrAddChild(const std::string& name, const std::string& fileName,
                              std::int32_t itemType);
    // Removes the child (with its subtree).
    void RemoveChild(const CToolNode& child);
    // The sort key of a child of this node.
    std::string SortKey(const std::string& name, std::int32_t itemType) const;

    std::string m_name;  // the file's or folder's title, as the program's text
    // The title as the file system names it (its bytes): what the menu shows; empty for the root.
    std::string fileName_;
    // The titles from the top down as the file system names them, joined by "|".
    std::string m_menuPath;
    CToolData m_toolData;
    std::vector<std::unique_ptr<CToolNode>> m_children;
    int m_index = -1;                   // the tool's index; -1 for a folder
    std::uint32_t m_commandId = 0;      // 0 when the tool carries no command
    CMenuOrder* m_menuOrder = nullptr;  // the folder's order record, not owned

private:
    bool m_folder;
};

class ToolTree {
public:
    ToolTree();

    // Rebuilds the tree from the tools menu folder, ordered by "MenuOrder.ini" in the tools
    // folder when it can be read. Hidden entries (names beginning with ".") and entries that
    // users other than their owner may write to are passed over.
    void Rebuild(const std::string& toolsFolder, const std::string& menuFolder);

    const CToolNode& Root() const { return *root_; }
    // The tool of the index or of the command id; null when there is none.
    const CToolNode* FindByIndex(int index) const;
    const CToolNode* FindByCommand(std::uint32_t id) const;
    // The tool at the "|"-separated menu path; null when there is none.
    const CToolNode* FindByPath(const std::string& menuPath) const;
    // How many tools the last rebuild found, and how many of them carry no command.
    int ToolCount() const { return toolCount_; }
    int ToolsWithoutCommand() const { return toolsWithoutCommand_; }
    const ToolCommandIds& CommandIds() const { return ids_; }

private:
    void ScanFolder(CToolNode& node, const std::string& folder, const std::string& menuPath);

    std::unique_ptr<CToolNode> root_;
    std::unique_ptr<CMenuOrder> rootOrder_;
    ToolCommandIds ids_;
    int nextIndex_ = 1;
    int toolCount_ = 0;
    int toolsWithoutCommand_ = 0;
};

}  // namespace app
