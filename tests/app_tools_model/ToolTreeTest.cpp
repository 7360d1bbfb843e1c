/*
 * Checks the tools menu model against real files: a test writes tool files into a temporary
 * folder, has ToolTree::Rebuild scan it and compares the nodes, command ids and menu paths with
 * what the files should give. Further tests cover what the tree rests on: the command id table,
 * the menu order file, the permission check and the path and name helpers. The scan passes over
 * entries that other users may write to, so the fixture sets file modes itself. Ids follow the
 * scan order, so adding a tool file to a test can shift the ids it expects.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "app/tools/model/MenuOrder.h"
#include "app/tools/model/ToolTree.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

using app::CheckToolsFolder;
using app::CMenuOrder;
using app::CToolNode;
using app::ReadMenuOrderFile;
using app::ResolveToolPath;
using app::SanitizeToolName;
using app::ToolCommandIds;
using app::toolItemInternetShortcut;
using app::toolItemProgram;
using app::toolItemUnit;
using app::toolPathAsIs;
using app::toolPathProgramFolder;
using app::toolPathToolsFolder;
using app::toolRunScript;
using app::ToolTree;
using app::UrlEncode;
using app::WriteMenuOrderFile;

namespace {

using test_support::TempFolder;
using test_support::WriteFile;

// A tools folder with its menu folder, and helpers that put tool files into it.
class ToolsFolder {
public:
    // create_directories leaves the mode to the umask, which may allow group writing;
    // CheckToolsFolder refuses a folder with mode 0770, so the mode is set explicitly.
    ToolsFolder() {
        std::filesystem::create_directories(menu());
        ::chmod(menu().c_str(), 0700);
    }

    std::string tools() const { return folder_.path(); }
    std::string menu() const { return folder_ / "Menu"; }

    // The command goes into the file exactly as given, outer blanks included, so a test can see
    // what the reader trims.
    void Unit(const std::string& relative, int inputType, const std::string& target,
              const std::string& command = "") {
        Write(relative, "[ToolUnitShortcut]\r\nInputType=" + std::to_string(inputType) +
                            "\r\nTarget=" + target + "\r\nDescription=d\r\nCommand=" + command +
                            "\r\n");
    }
    void Shortcut(const std::string& relative, const std::string& url) {
        Write(relative, "[InternetShortcut]\r\nURL=" + url + "\r\n");
    }
    // Write leaves the file at 0600, so the owner's execute bit has to be set after it; the other
    // way round it would be lost again.
    void Program(const std::string& relative) {
        Write(relative, "#!/bin/sh\nexit 0\n");
        ::chmod((menu() + "/" + relative).c_str(), 0700);
    }
    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = std::filesystem::path(menu()) / relative;
        // Climbs from the file's folder to the menu folder, which is left out: each parent path is
        // shorter, and the loop ends once the length is down to that of menu(). For
        // Sub/Deeper/Deep.tq the first pass creates both folders and sets the mode of Deeper; the
        // second finds Sub in place and sets its mode.
        for (std::filesystem::path p = path.parent_path(); p.string().size() > menu().size();
             p = p.parent_path()) {
            std::filesystem::create_directories(p);
            ::chmod(p.c_str(), 0700);
        }
        WriteFile(path.string(), text);
        ::chmod(path.c_str(), 0600);
    }

private:
    TempFolder folder_;
};

// The tree as lines "menu path #index id" (folders "menu path/"), in menu order.
std::vector<std::string> Lines(const CToolNode& node) {
    std::vector<std::string> lines;
    for (const auto& child : node.m_children) {
        if (child->IsFolder()) {
            lines.push_back(child->m_menuPath + "/");
            // The temporary vector lives until the loop ends, so its strings can be moved out.
            // Appending them right after the folder's own line gives a depth-first listing.
            for (std::string& line : Lines(*child)) {
                lines.push_back(std::move(line));
            }
        } else {
            lines.push_back(child->m_menuPath + " #" + std::to_string(child->m_index) + " " +
                            std::to_string(child->m_commandId));
        }
    }
    return lines;
}

TEST(ToolTreeScan, FolderTreeBecomesMenuTreeWithIdsInScanOrder) {
    ToolsFolder folder;
    folder.Unit("Align/Pairs.tq", 18, "/usr/bin/true");
    folder.Unit("Align/Blast.tq", 17, "/usr/bin/true");
    folder.Shortcut("Home page.url", "https://example.org/");
    folder.Program("run-me");
    folder.Unit("Sub/Deeper/Deep.tq", 0, "/usr/bin/true");
    folder.Write("notes.txt", "not a tool");                          // no reader takes it
    folder.Write("Broken.tq", "[ToolUnitShortcut]\r\nTarget=x\r\n");  // no InputType
    // Unlike Broken.tq this text has an InputType, so it is the leading dot of the name that keeps
    // it out.
    folder.Write(".hidden.tq", "[ToolUnitShortcut]\r\nInputType=0\r\nTarget=x\r\n");
    // A folder with no tool anywhere below it gets no node, whether it is empty, holds only
    // another empty folder or, like the next one, holds a file that is no tool.
    std::filesystem::create_directories(folder.menu() + "/Empty/Inner");
    folder.Write("Only text/readme.txt", "nothing");

    ToolTree tree;
    // Scan order and menu order differ here: in bytes 'S' (0x53) comes before 'r' (0x72), so Deep
    // is read fourth and run-me fifth, while the menu ignores case and puts run-me before Sub.
    tree.Rebuild(folder.tools(), folder.menu());

    // Folders and files sort together by name, ignoring case (files with their type's
    // extension); indexes follow the scan: each folder's entries in byte order, depth first.
    EXPECT_EQ(Lines(tree.Root()), (std::vector<std::string>{
                                      "Align/",
                                      "Align|Blast #1 44445",
                                      "Align|Pairs #2 44446",
                                      "Home page #3 44447",
                                      "run-me #5 44449",
                                      "Sub/",
                                      "Sub|Deeper/",
                                      "Sub|Deeper|Deep #4 44448",
                                  }));
    EXPECT_EQ(tree.ToolCount(), 5);
    const CToolNode* blast = tree.FindByCommand(44445);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->m_toolData.m_inputType, 17);
    EXPECT_EQ(blast->m_toolData.m_itemType, toolItemUnit);
    EXPECT_EQ(tree.FindByPath("Home page")->m_toolData.m_target, "https://example.org/");
    // The shortcut file has no description of its own, so the URL serves as both target and
    // description.
    EXPECT_EQ(tree.FindByPath("Home page")->m_toolData.m_description, "https://example.org/");
    EXPECT_EQ(tree.FindByPath("run-me")->m_toolData.m_itemType, toolItemProgram);
    // Five tools take 44445 to 44449, so the next id belongs to no node.
    EXPECT_EQ(tree.FindByCommand(44450), nullptr);
}

// The file system names files in UTF-8: the menu shows a tool's and a folder's name as the
// program's text, and the tool's menu path keeps the names that find its file again.
TEST(ToolTreeScan, NamesBeyondAsciiShowAsTheProgramsTextAndTheirPathsFindTheFiles) {
    ToolsFolder folder;
    // In UTF-8 the letter ü is the two bytes C3 BC; in the program's text it is the single byte
    // FC. The checks below expect FC in m_name and C3 BC in menu paths.
    folder.Unit("Ausrichtung \xC3\xBC/J\xC3\xBCrgen.tq", 18, "/usr/bin/true");
    folder.Program("\xC3\xA9t\xC3\xA9");
    ToolTree tree;
    tree.Rebuild(folder.tools(), folder.menu());

    ASSERT_EQ(tree.Root().m_children.size(), 2u);
    const CToolNode& align = *tree.Root().m_children[0];
    EXPECT_EQ(align.m_name, "Ausrichtung \xFC");
    ASSERT_EQ(align.m_children.size(), 1u);
    EXPECT_EQ(align.m_children[0]->m_name, "J\xFCrgen");
    const CToolNode* unit = tree.FindByPath("Ausrichtung \xC3\xBC|J\xC3\xBCrgen");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->m_toolData.m_inputType, 18);
    const CToolNode& program = *tree.Root().m_children[1];
    EXPECT_EQ(program.m_name, "\xE9t\xE9");
    // A program file supplies no description, so the shown name stands in for it. The target keeps
    // the UTF-8 bytes, as it has to name the file on disk.
    EXPECT_EQ(program.m_toolData.m_description, "\xE9t\xE9");
    EXPECT_EQ(program.m_toolData.m_target, folder.menu() + "/\xC3\xA9t\xC3\xA9");
}

// Names the program's text writes alike ("ж" and "ш" both become "?") are two tools, and two
// folders, each with its own file; a name the program's text holds ("é") keeps its own as well.
TEST(ToolTreeScan, NamesAlikeAsTheProgramsTextStayApartByTheirFiles) {
    const std::string kNames[] = {"\xD0\xB6", "\xD1\x88", "\xC3\xA9", "plain"};
    ToolsFolder folder;
    for (const std::string& name : kNames) {
        folder.Program(name);
        folder.Unit("Group " + name + "/" + name + ".tq", 0, "/usr/bin/true");
    }
    ToolTree tree;
    tree.Rebuild(folder.tools(), folder.menu());

    // Each name makes one program at the top and one unit in a folder of its own: 2 * 4 = 8 tools.
    EXPECT_EQ(tree.ToolCount(), 2 * static_cast<int>(std::size(kNames)));
    std::size_t folders = 0;
    for (const auto& child : tree.Root().m_children) {
        if (child->IsFolder()) {
            ++folders;
            // Had two folders been merged because their shown names match, one node would hold two
            // children and the folder count would fall short of 4.
            EXPECT_EQ(child->m_children.size(), 1u) << child->m_menuPath;
        }
    }
    EXPECT_EQ(folders, std::size(kNames));
    for (const std::string& name : kNames) {
        const CToolNode* program = tree.FindByPath(name);
        ASSERT_NE(program, nullptr) << name;
        // A node that is merely not null could still be the one of the other name shown as "?";
        // the target proves that the path led to the right file.
        EXPECT_EQ(program->m_toolData.m_target, folder.menu() + "/" + name);
        EXPECT_NE(tree.FindByPath("Group " + name + "|" + name), nullptr) << name;
    }
}

TEST(ToolTreeScan, EmptyMenuFolderGivesNoTools) {
    ToolsFolder folder;
    std::filesystem::create_directories(folder.menu() + "/Align");
    ToolTree tree;
    tree.Rebuild(folder.tools(), folder.menu());
    // The empty Align folder is dropped, so the root has no entry that would open onto nothing.
    EXPECT_TRUE(tree.Root().m_children.empty());
    EXPECT_EQ(tree.ToolCount(), 0);
}

TEST(ToolTreeScan, UnitAndShortcutOfOneTitleAreTwoCommandsUnitFirst) {
    ToolsFolder folder;
    // The shortcut is written first so that the order in the menu cannot come from the order of
    // creation: with the extensions taken into the comparison, Search.tq sorts before Search.url.
    folder.Shortcut("Search.url", "http://example.org/");
    folder.Unit("Search.tq", 0, "/usr/bin/true");
    ToolTree tree;
    tree.Rebuild(folder.tools(), folder.menu());
    ASSERT_EQ(tree.Root().m_children.size(), 2u);
    EXPECT_EQ(tree.Root().m_children[0]->m_toolData.m_itemType, toolItemUnit);
    EXPECT_EQ(tree.Root().m_children[1]->m_toolData.m_itemType, toolItemInternetShortcut);
    // The extension takes part in sorting but not in the shown name, so the item type is what
    // tells the two nodes apart here.
    EXPECT_EQ(tree.Root().m_children[0]->m_name, tree.Root().m_children[1]->m_name);
}

TEST(ToolTreeScan, UnitCommandLosesBlanksAndScriptsRunThroughTheHost) {
    ToolsFolder folder;
    // The script's extension is in capitals and still has to give toolRunScript. Of the command's
    // blanks only the outer ones go; the one between %1 and %6 separates two arguments and stays.
    folder.Unit("Script.tq", 1, "~Scripts\\count.SS", "   %1 %6   ");
    ToolTree tree;
    tree.Rebuild(folder.tools(), folder.menu());
    const CToolNode* tool = tree.FindByPath("Script");
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->m_toolData.m_command, "%1 %6");
    EXPECT_EQ(tool->m_toolData.m_runKind, toolRunScript);
}

// Tools past the 61st carry commands too, each its own, up to the end of the tool command range.
TEST(ToolTreeScan, ManyToolsAllCarryDistinctCommands) {
    ToolsFolder folder;
    for (int i = 0; i < 70; ++i) {
        char name[16];
        // Three digits make byte order equal to number order, so T000 gets index 1 and T069 index
        // 70; without the zeros T10 would be scanned before T2. A name takes 7 characters and the
        // terminator, well within the buffer.
        std::snprintf(name, sizeof name, "T%03d.tq", i);
        folder.Unit(name, 0, "/usr/bin/true");
    }
    ToolTree tree;
    tree.Rebuild(folder.tools(), folder.menu());
    EXPECT_EQ(tree.ToolCount(), 70);
    EXPECT_EQ(tree.ToolsWithoutCommand(), 0);
    const CToolNode* last = tree.FindByPath("T069");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->m_commandId, 44444u + 70u);
    // T061 is the 62nd tool in the scan, the first one past the 61st, and its id has to lead back
    // to the same node.
    EXPECT_EQ(tree.FindByCommand(44444 + 62), tree.FindByPath("T061"));
    EXPECT_EQ(tree.CommandIds().CommandToToolIndex(44444 + 70), 70);
}

TEST(ToolCommandIdTable, GrowsUpToTheEndOfTheRangeAndNoFurther) {
    ToolCommandIds ids;
    // Tool indexes start at 1, which leaves 0 free to mean that an id has no tool.
    EXPECT_EQ(ids.CommandToToolIndex(44445), 0);  // not yet handed out
    // Asking for the highest index hands out the ids below it as well: 44445 gave 0 just before
    // and gives 1 right after.
    EXPECT_EQ(ids.IdForIndex(ToolCommandIds::kMaxTools), ToolCommandIds::kLastId);
    EXPECT_EQ(ids.CommandToToolIndex(44445), 1);
    // An index outside 1 to kMaxTools gets no id at all, neither a wrapped nor a reused one.
    EXPECT_EQ(ids.IdForIndex(ToolCommandIds::kMaxTools + 1), std::nullopt);
    EXPECT_EQ(ids.IdForIndex(0), std::nullopt);
    EXPECT_EQ(ids.CommandToToolIndex(44444), 0);
}

// An order record puts the entry with the key "a" first whatever its name, and reaches into
// subfolders through their records.
TEST(ToolMenuOrder, KeysOverrideNamesAndRoundTripThroughTheFile) {
    ToolsFolder folder;
    folder.Unit("Alpha.tq", 0, "/usr/bin/true");
    folder.Unit("Zeta.tq", 0, "/usr/bin/true");
    folder.Unit("Group/Beta.tq", 0, "/usr/bin/true");
    folder.Unit("Group/Omega.tq", 0, "/usr/bin/true");

    auto order = std::make_unique<CMenuOrder>();
    // The case of the names differs from that of the files on purpose: lookups in the order ignore
    // it, and the key "A" reads back as "a".
    order->GetOrCreateSubOrder("ZETA.tq").SetKey("A");
    order->GetOrCreateSubOrder("group").GetOrCreateSubOrder("omega.tq").SetKey("0");
    // The name of this file matters: Rebuild is given only the two folders and takes the order
    // from MenuOrder.ini in the tools folder.
    const std::string path = folder.tools() + "/MenuOrder.ini";
    ASSERT_TRUE(WriteMenuOrderFile(path, order).ok());

    std::unique_ptr<CMenuOrder> read = ReadMenuOrderFile(path);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->SubOrderCount(), 2u);
    ASSERT_NE(read->GetSubOrder("zeta.tq"), nullptr);
    EXPECT_EQ(read->GetSubOrder("zeta.tq")->GetKey(), "a");
    EXPECT_EQ(read->GetSubOrder("Group")->GetSubOrder("Omega.tq")->GetKey(), "0");
    // An entry without a record sorts by its own name, so an order file may cover just some of the
    // entries.
    EXPECT_EQ(read->KeyFor("Alpha.tq"), "Alpha.tq");
    // Written again, the record gives the same file.
    const std::string again = folder.tools() + "/again.ini";
    ASSERT_TRUE(WriteMenuOrderFile(again, read).ok());
    // Comparing the bytes also catches a field lost in reading that the getters above do not look
    // at.
    EXPECT_EQ(test_support::FileContents(path), test_support::FileContents(again));

    ToolTree tree;
    tree.Rebuild(folder.tools(), folder.menu());
    // Zeta sorts as "a", ahead of "Alpha.tq", and Omega as "0", ahead of "Beta.tq". The keys move
    // the lines only: ids still follow the scan, so Zeta comes first and keeps index 4.
    EXPECT_EQ(Lines(tree.Root()), (std::vector<std::string>{
                                      "Zeta #4 44448",
                                      "Alpha #1 44445",
                                      "Group/",
                                      "Group|Omega #3 44447",
                                      "Group|Beta #2 44446",
                                  }));
}

TEST(ToolMenuOrder, DamagedOrMissingFileLeavesTheMenuSortedByNames) {
    ToolsFolder folder;
    folder.Unit("B.tq", 0, "/usr/bin/true");
    folder.Unit("A.tq", 0, "/usr/bin/true");
    // The quoted name is never closed, so reading has to fail. Rebuild must then go on without an
    // order instead of giving an empty menu.
    WriteFile(folder.tools() + "/MenuOrder.ini", "obj|MenuOrder|\"unterminated");
    ToolTree tree;
    tree.Rebuild(folder.tools(), folder.menu());
    ASSERT_EQ(tree.Root().m_children.size(), 2u);
    EXPECT_EQ(tree.Root().m_children[0]->m_name, "A");
    EXPECT_EQ(ReadMenuOrderFile(folder.tools() + "/MenuOrder.ini"), nullptr);
    EXPECT_EQ(ReadMenuOrderFile(folder.tools() + "/missing.ini"), nullptr);
}

// Tools that other users could change are not used: a tools folder they may write to is
// refused, and items or folders they may write to are passed over.
TEST(ToolFolderSafety, FoldersAndItemsWritableByOthersAreRefused) {
    ToolsFolder folder;
    folder.Unit("Mine.tq", 0, "/usr/bin/true");
    folder.Unit("Planted.tq", 0, "/usr/bin/true");
    // Inner.tq itself keeps mode 0600; only its folder is opened up below. That is enough to rule
    // it out, because whoever may write to a folder can replace the files in it.
    folder.Unit("Shared/Inner.tq", 0, "/usr/bin/true");
    ::chmod((folder.menu() + "/Planted.tq").c_str(), 0622);
    ::chmod((folder.menu() + "/Shared").c_str(), 0777);
    ToolTree tree;
    tree.Rebuild(folder.tools(), folder.menu());
    // The refused folder leaves no line of its own either, not even an empty "Shared/".
    EXPECT_EQ(Lines(tree.Root()), (std::vector<std::string>{"Mine #1 44445"}));

    // The menu folder is still at 0700 here, so loose modes of entries inside it do not count
    // against the folder itself.
    EXPECT_TRUE(CheckToolsFolder(folder.menu()).ok());
    ::chmod(folder.menu().c_str(), 0770);
    // Mode 0770 gives nothing to users outside the group, so write permission for the group alone
    // is enough for a refusal.
    const platform::Status refused = CheckToolsFolder(folder.menu());
    EXPECT_EQ(refused.reason(), "The tools folder " + folder.menu() +
                                    " may be changed by other users; its tools are not used.");
    EXPECT_FALSE(CheckToolsFolder(folder.menu() + "/missing").ok());
}

TEST(ToolPaths, TildeTargetsResolveAgainstProgramAndToolsFolders) {
    // The prefix "~..\" stands for the program folder and is cut off, while the rest keeps its
    // backslashes. A bare "~" stands for the tools folder, and a path without a tilde is left as
    // it is.
    EXPECT_EQ(ResolveToolPath("~..\\bin\\x").path, "bin\\x");
    EXPECT_EQ(ResolveToolPath("~..\\bin\\x").base, toolPathProgramFolder);
    EXPECT_EQ(ResolveToolPath("~tool.ss").base, toolPathToolsFolder);
    EXPECT_EQ(ResolveToolPath("/usr/bin/x").base, toolPathAsIs);
    std::string name = "a/b:c?d*e\"f<g>h\\i";
    SanitizeToolName(name);
    // Eight characters are replaced one for one, so the name keeps its length.
    EXPECT_EQ(name, "a-b-c-d-e-f-g-h-i");
    // The input is single-byte text, so E4 becomes one escape, in lower-case hex. A blank turns
    // into a plus, parentheses pass through, and the ampersand is escaped because it would
    // otherwise separate two query parameters.
    EXPECT_EQ(UrlEncode("a b\xE4(x)&"), "a+b%e4(x)%26");
}

}  // namespace
