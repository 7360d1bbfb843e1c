/*
 * Mirrors the tools menu folder as a tree of submenus and tools and answers lookups in it. Rebuild
 * reads the order record and starts a fresh root; ScanFolder then descends folder by folder,
 * places the entries through FindOrAddChild and gives the tools their index and command id, after
 * which a last pass counts them. The Find methods search that tree depth first. Rebuild drops the
 * old nodes, so a node pointer obtained before it must not be used afterwards.
 */
#include "app/tools/model/ToolTree.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "platform/TextCase.h"
#include "platform/Windows1252.h"

namespace app {

namespace {

// Orders two keys as a comparison that ignores the case of ASCII letters.
int CompareIgnoringCase(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned bytes, so letters above 127 sort behind the ASCII ones whether or
        // not char is signed.
        const auto ca = static_cast<unsigned char>(platform::AsciiLower(a[i]));
        const auto cb = static_cast<unsigned char>(platform::AsciiLower(b[i]));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    // With a common beginning the shorter key comes first: "Map" before "Maps".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// An empty parent adds no separator: "" and "A" give "A", then "A" and "B" give "A|B".
std::string JoinPath(const std::string& parent, const std::string& title) {
    return parent.empty() ? title : parent + "|" + title;
}

}  // namespace

// The extension is part of the key, so a folder and a tool, or tools of two types, can share a
// title and still be told apart. The order record used is this node's own, not the child's.
std::string CToolNode::SortKey(const std::string& name, std::int32_t itemType) const {
    std::string key = name + std::string(ItemTypeExtension(itemType));
    if (m_menuOrder != nullptr) {
        key = m_menuOrder->KeyFor(key);
    }
    return key;
}

CToolNode& CToolNode::FindOrAddChild(const std::string& name, const std::string& fileName,
                                     std::int32_t itemType) {
    const std::string key = SortKey(name, itemType);
    // The children are already sorted by the same keys, so the first greater key ends the search
    // and marks the place; without one the new node goes to the end. Because keys are worked out
    // anew on each call, m_menuOrder has to be set before the first child is added and kept
    // afterwards.
    auto at = m_children.end();
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        const CToolNode& child = **it;
        const int order =
            CompareIgnoringCase(SortKey(child.m_name, child.m_toolData.m_itemType), key);
        // Names alike only as the program's text ("?" for different letters) are two items.
        const bool lostLetters = CompareIgnoringCase(child.m_name, name) == 0 &&
                                 CompareIgnoringCase(child.fileName_, fileName) != 0;
        if (order == 0 && !lostLetters) {
            return **it;
        }
        if (order > 0) {
            at = it;
            break;
        }
    }
    auto node = std::make_unique<CToolNode>(name, itemType == toolItemNone);
    node->fileName_ = fileName;
    node->m_toolData.m_itemType = itemType;
    return **m_children.insert(at, std::move(node));
}

// Matches by address, not by name, so a sibling with the same title stays. The reference passed in
// is dead once this returns.
void CToolNode::RemoveChild(const CToolNode& child) {
    std::erase_if(m_children, [&](const auto& c) { return c.get() == &child; });
}

ToolTree::ToolTree() : root_(std::make_unique<CToolNode>("Root", true)) {}

void ToolTree::Rebuild(const std::string& toolsFolder, const std::string& menuFolder) {
    nextIndex_ = 1;
    toolCount_ = 0;
    toolsWithoutCommand_ = 0;
    root_ = std::make_unique<CToolNode>("Root", true);
    // The old tree is already gone here: its nodes hold plain pointers into the order record that
    // this assignment frees.
    rootOrder_ = ReadMenuOrderFile((std::filesystem::path(toolsFolder) / "MenuOrder.ini").string());
    root_->m_menuOrder = rootOrder_.get();
    ScanFolder(*root_, menuFolder, "");
    // A std::function, since the lambda has to call itself. Folders are descended into but not
    // counted.
    const std::function<void(const CToolNode&)> count = [&](const CToolNode& node) {
        for (const auto& child : node.m_children) {
            if (child->IsFolder()) {
                count(*child);
            } else {
                ++toolCount_;
                toolsWithoutCommand_ += child->m_commandId == 0 ? 1 : 0;
            }
        }
    };
    count(*root_);
}

void ToolTree::ScanFolder(CToolNode& node, const std::string& folder, const std::string& menuPath) {
    // The entries in name order, so that tools are numbered the same on every file system.
    std::vector<std::filesystem::directory_entry> entries;
    // A folder that can't be opened yields no entries, and an error on the way ends the list with
    // what was read so far; neither throws.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        entries.push_back(*it);
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.path().filename() < b.path().filename();
    });

    for (const auto& entry : entries) {
        const std::string fileName = entry.path().filename().string();
        if (fileName.empty() || fileName.front() == '.') {
            continue;
        }
        if (!IsPrivatelyWritable(entry.path().string())) {
            continue;  // others could change what it runs
        }
        // The name as the program's text orders the menu; the file's own name shows in it, and
        // the path finds the file again.
        const std::string stem = entry.path().stem().string();
        const std::string title = platform::TextOfFileName(stem);
        const std::string path = JoinPath(menuPath, stem);
        // With an error code the type tests return false on failure, so an entry that can't be
        // examined fails both and is skipped.
        std::error_code typeError;
        if (entry.is_directory(typeError)) {
            CToolNode& child = node.FindOrAddChild(title, stem, toolItemNone);
            child.m_menuPath = path;
            // Set before the descent, because the child's own children are sorted by this record
            // while they are added.
            child.m_menuOrder =
                node.m_menuOrder != nullptr ? node.m_menuOrder->GetSubOrder(title) : nullptr;
            ScanFolder(child, entry.path().string(), path);
            // Can only be judged after the descent: a folder without one usable tool at any depth
            // disappears, and so do parents left empty by that.
            if (child.m_children.empty()) {
                node.RemoveChild(child);
            }
            continue;
        }
        if (!entry.is_regular_file(typeError)) {
            continue;
        }
        std::optional<CToolData> tool = ReadToolItem(entry.path().string());
        if (!tool) {
            continue;
        }
        CToolNode& child = node.FindOrAddChild(title, stem, tool->m_itemType);
        if (child.IsFolder()) {
            continue;  // an order key that names a folder
        }
        child.m_menuOrder = node.m_menuOrder != nullptr
                                ? node.m_menuOrder->GetSubOrder(
                                      title + std::string(ItemTypeExtension(tool->m_itemType)))
                                : nullptr;
        child.m_toolData = *tool;
        // Numbered only after every check, so the entries passed over use up no index.
        child.m_index = nextIndex_++;
        child.m_menuPath = path;
        // A tool that gets no id stays in the tree with command 0 and is counted in
        // toolsWithoutCommand_.
        const std::optional<std::uint32_t> id = ids_.IdForIndex(child.m_index);
        child.m_commandId = id.value_or(0);
    }
}

const CToolNode* ToolTree::FindByIndex(int index) const {
    // Folders carry index -1, so a search for -1 would otherwise return the first folder.
    if (index < 1) {
        return nullptr;
    }
    const std::function<const CToolNode*(const CToolNode&)> find =
        [&](const CToolNode& node) -> const CToolNode* {
        for (const auto& child : node.m_children) {
            if (child->m_index == index) {
                return child.get();
            }
            if (const CToolNode* found = find(*child)) {
                return found;
            }
        }
        return nullptr;
    };
    return find(*root_);
}

const CToolNode* ToolTree::FindByCommand(std::uint32_t id) const {
    const int index = ids_.CommandToToolIndex(id);
    const CToolNode* node = FindByIndex(index);
    // The id must also be the one the node carries; an index that merely happens to exist is not
    // enough.
    return node != nullptr && node->m_commandId == id ? node : nullptr;
}

const CToolNode* ToolTree::FindByPath(const std::string& menuPath) const {
    const std::function<const CToolNode*(const CToolNode&)> find =
        [&](const CToolNode& node) -> const CToolNode* {
        for (const auto& child : node.m_children) {
            // The comparison is exact, case included. Paths are built without the extension, so
            // two tools of different types can share one; the first in menu order is returned.
            if (!child->IsFolder() && child->m_menuPath == menuPath) {
                return child.get();
            }
            if (const CToolNode* found = find(*child)) {
                return found;
            }
        }
        return nullptr;
    };
    return find(*root_);
}

}  // namespace app
