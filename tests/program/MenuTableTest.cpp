// The menus, toolbars and keys of both frames of a started program against a fixed table: each
// item's text, shortcut and command in its place, each toolbar button's text and command and
// whether it stays pressed, and every key of the frame; and every item and button showing the
// image of its command, which really loads on the platform the program runs on.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "contigwin/ContigGraphMenus.h"
#include "contigwin/frame/ContigFrame.h"
#include "contigwin/frame/ContigMenus.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ExplorerMenus.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/frame/FragmentMenus.h"
#include "fragwin/model/FragmentDoc.h"
#include "platform/Profile.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/LooseFragmentHost.h"
#include "uikit/WyvToolBar.h"

using contigwin::CContigDoc;
using contigwin::CContigFrame;
using contigwin::ContigFrameContext;
using contigwin::ContigPaneMenuOf;
using contigwin::ContigPaneToolBar;
using contigwin::ContigWindowToolBar;

namespace menu_table_test {

using namespace app::cmd;
using Lines = std::vector<std::string>;

// --- What the frames show, as lines ---------------------------------------------------------

// A menu item "text [shortcut] #id", indented two spaces per level; a separator "--"; a
// submenu "title >" before its items.
std::string Item(int depth, const std::string& text, Id id, const std::string& shortcut = "") {
    // The expected tables and the lines read from the live menus both go through this function, so
    // layout and spacing cannot make them differ. An empty shortcut leaves out the brackets:
    // Item(1, "&Save", kSave, "Ctrl+S") starts with two spaces and "&Save [Ctrl+S] #", while
    // Item(1, "&Close Project", kCloseProject) goes straight from the text to " #".
    return std::string(static_cast<std::size_t>(2 * depth), ' ') + text +
           (shortcut.empty() ? "" : " [" + shortcut + "]") + " #" + std::to_string(id);
}
// The depth counts for separators too: Separator(2) has four leading spaces and Separator(1) two,
// so a separator that ends up in the parent menu instead of the submenu fails the comparison.
std::string Separator(int depth) {
    return std::string(static_cast<std::size_t>(2 * depth), ' ') + "--";
}
// The suffix is exactly two characters long, and the context menu test cuts those two off again to
// get the title back. Change both together.
std::string Submenu(int depth, const std::string& title) {
    return std::string(static_cast<std::size_t>(2 * depth), ' ') + title + " >";
}
// A toolbar button "text #id", with " (check)" when it stays pressed; a separator "|".
std::string Button(const std::string& text, Id id, bool checkable = false) {
    // The check mark tells whether the button can stay pressed, not whether it is pressed now, so
    // the tables do not depend on the current view state.
    return text + " #" + std::to_string(id) + (checkable ? " (check)" : "");
}
// A key "shortcut: text #id"; a key of no command has no id.
std::string Key(const std::string& keys, const std::string& text) {
    // With an empty text the line still ends in a colon and a space: Key("F6", "") gives "F6: ".
    return keys + ": " + text;
}
// Builds on the overload without an id, so the two kinds of key line differ only in the " #id" at
// the end.
std::string Key(const std::string& keys, const std::string& text, Id id) {
    return Key(keys, text) + " #" + std::to_string(id);
}

// Portable text spells a key the same way on every platform and in every language, as in "Ctrl+S",
// which lets one table serve all of them. An action without a shortcut gives an empty string,
// which Item takes as no shortcut.
std::string ShortcutOf(const QAction& action) {
    return action.shortcut().toString(QKeySequence::PortableText).toStdString();
}

// Walks the menu depth first, so the items of a submenu directly follow its title line, one level
// deeper. The result has the same flat form as the tables in the tests.
void AppendMenu(const QMenu& menu, int depth, Lines& lines) {
    for (const QAction* action : menu.actions()) {
        // Separators are sorted out first and submenus second, because both are actions as well
        // and would otherwise be listed as ordinary items with an empty or unrelated text and id.
        if (action->isSeparator()) {
            lines.push_back(Separator(depth));
        } else if (const QMenu* submenu = action->menu()) {
            // An empty submenu leaves just this title line; "Recent &Files" shows up that way in
            // the explorer's table.
            lines.push_back(Submenu(depth, submenu->title().toStdString()));
            AppendMenu(*submenu, depth + 1, lines);
        } else {
            // An action that carries no number as its data is listed with id 0, so a lost command
            // id shows as a differing line instead of going unnoticed.
            lines.push_back(Item(depth, action->text().toStdString(), action->data().toUInt(),
                                 ShortcutOf(*action)));
        }
    }
}

// The menu's own title comes first at depth 0 and its items start at depth 1, which is why the
// tables for single menus also open with a Submenu(0, ...) line.
Lines MenuLines(const QMenu& menu) {
    Lines lines{Submenu(0, menu.title().toStdString())};
    AppendMenu(menu, 1, lines);
    return lines;
}

// Joins the menus in the order of the bar, so swapping two whole menus fails as well. Each entry
// of the bar has to open a menu, because the menu is dereferenced directly.
Lines MenuBarLines(const QMenuBar& bar) {
    Lines lines;
    for (const QAction* action : bar.actions()) {
        const Lines menu = MenuLines(*action->menu());
        lines.insert(lines.end(), menu.begin(), menu.end());
    }
    return lines;
}

// Reads the icon text, the short label of a button, and not the menu text: the command shown as
// "&Open Project..." in the menu is "Open" on the toolbar.
Lines ToolBarLines(const QToolBar& bar) {
    Lines lines;
    for (const QAction* action : bar.actions()) {
        lines.push_back(action->isSeparator()
                            ? "|"
                            : Button(action->iconText().toStdString(), action->data().toUInt(),
                                     action->isCheckable()));
    }
    return lines;
}

// The keys of the frame's actions, in the order of their key sequences.
Lines KeyLines(const QWidget& frame) {
    // Looks at the actions attached to the frame widget itself, not at the menus, so keys without
    // a menu item are found too. An action with several shortcuts gives one line for each of them.
    Lines lines;
    for (const QAction* action : frame.actions()) {
        for (const QKeySequence& keys : action->shortcuts()) {
            const std::string text = keys.toString(QKeySequence::PortableText).toStdString();
            // Whether data is present decides the form of the line, not its value. Converting
            // missing data to a number would give 0 and print a command id that does not exist.
            lines.push_back(action->data().isValid()
                                ? Key(text, action->text().toStdString(), action->data().toUInt())
                                : Key(text, action->text().toStdString()));
        }
    }
    // The sort makes the result independent of the order in which the frame adds its actions. It
    // compares whole lines character by character, so "Del" comes after "Ctrl+Z" and "Shift+F6"
    // after "F6"; a new line in a key table has to be put at its sorted place.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The frame's own popup of the title (its context menus).
const QMenu* PopupOf(const QWidget& frame, const QString& title) {
    // The search stops at the frame's own children because titles can repeat: "&Project" is the
    // title of a menu in the explorer's bar and also of a much shorter context menu.
    for (const QMenu* menu : frame.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        if (menu->title() == title) {
            return menu;
        }
    }
    // A missing popup is reported as null, which lets the caller fail with the title that was
    // looked for.
    return nullptr;
}

// --- The images of the commands ------------------------------------------------------------

constexpr int kMenuImageSize = 16;

// Where an item shows, for the failure message.
struct ShownAction {
    // A path of titles such as "&Edit > &Undo", beginning with "popup " or "toolbar " when the
    // item is not in the menu bar.
    std::string where;
    // Borrowed from the menu or toolbar that holds it, so the list must not be used after the
    // frame is gone or a menu has been refilled.
    const QAction* action;
};

// Adds to the caller's list, so several menus can be gathered into one. A submenu lengthens the
// path and contributes its items but not its own entry, so no image is required of a line that
// merely opens a submenu.
void CollectMenu(const QMenu& menu, const std::string& where, std::vector<ShownAction>& out) {
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            continue;
        }
        if (const QMenu* submenu = action->menu()) {
            CollectMenu(*submenu, where + " > " + submenu->title().toStdString(), out);
            continue;
        }
        out.push_back({where + " > " + action->text().toStdString(), action});
    }
}

// Every menu item of the frame's menu bar and popups and every button of its toolbars.
std::vector<ShownAction> ShownActions(const QMainWindow& frame) {
    // The three sources are gathered separately because the same command can stand in several of
    // them, and each place has to show the image by itself.
    std::vector<ShownAction> shown;
    for (const QAction* action : frame.menuBar()->actions()) {
        CollectMenu(*action->menu(), action->menu()->title().toStdString(), shown);
    }
    for (const QMenu* popup : frame.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        CollectMenu(*popup, "popup " + popup->title().toStdString(), shown);
    }
    // Unlike the popups, toolbars are looked for at every depth below the frame.
    for (const QToolBar* bar : frame.findChildren<QToolBar*>()) {
        for (const QAction* action : bar->actions()) {
            // Only buttons that carry a command id are taken; toolbar entries without data have no
            // command whose image could be expected.
            if (!action->isSeparator() && action->data().isValid()) {
                // The image test counts toolbar buttons by the "toolbar" at the start of this
                // text, so the prefix must stay in step with that check.
                shown.push_back({"toolbar " + bar->objectName().toStdString() + " > " +
                                     action->iconText().toStdString(),
                                 action});
            }
        }
    }
    return shown;
}

// Whether the item shows a drawn image, and a greyed one when its command is disabled.
bool ShowsAnImage(const QAction& action) {
    // The image is rendered to pixels, not just looked up, because an icon object can exist
    // although its picture never loaded.
    const QIcon icon = action.icon();
    const QImage image = icon.pixmap(kMenuImageSize, kMenuImageSize).toImage();
    // Three conditions fail here: no picture at all, an icon that menus are told to hide, and a
    // disabled rendering equal to the normal one, which would leave a disabled command looking
    // enabled. The null test comes first, so the later comparison works on a real image.
    if (image.isNull() || !action.isIconVisibleInMenu() ||
        icon.pixmap(kMenuImageSize, QIcon::Disabled).toImage() == image) {
        return false;
    }
    // One pixel that is not fully transparent is enough. A picture of the right size but
    // completely transparent runs through both loops and counts as no image.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                return true;
            }
        }
    }
    return false;
}

// --- The program ------------------------------------------------------------------------------

class MenuTable : public ::testing::Test {
protected:
    // The order matters: the factory is set before the program starts, and the explorer is asked
    // for only after a successful start. A failed assertion here makes the framework skip the test
    // body, so the tests can use the explorer pointer without checking it again.
    void SetUp() override {
        application.SetExplorerFactory(program_test::RealExplorer());
        ASSERT_TRUE(application.InitInstance());
        explorer = program_test::ExplorerOf(application);
        ASSERT_NE(explorer, nullptr);
    }
    // Runs while the fixture's members still exist, so the program exits before its folders go
    // away. The framework calls it even after a failed SetUp.
    void TearDown() override { EXPECT_TRUE(application.ExitInstance()); }

    // Must be declared before the application, whose initializer calls Options on it. Members are
    // destroyed in reverse order, so the folders also outlive the application.
    app_test::AppFolders folders;
    app::SequenceApp application{folders.Options({})};
    // Borrowed from the running program; the fixture does not delete it.
    explorer::CExplorerFrame* explorer = nullptr;
};

// Reads the bar of a freshly started program without choosing a pane first. The next test
// activates the list and gets a different Edit menu, so this table holds for the starting state
// only.
TEST_F(MenuTable, TheExplorersMenusWithTheSetTreeActive) {
    // Under "Arrange &Icons" the sort commands from kSortByFirst to kSortByLast have eight places,
    // of which only the first has a text here. The other seven are listed with an empty text and
    // their ids, so they are part of the comparison too.
    const Lines bar{
        Submenu(0, "&Project"),
        Item(1, "&Open Project...", kOpenProject, "Ctrl+O"),
        Item(1, "&Close Project", kCloseProject),
        Separator(1),
        Item(1, "&Save", kSave, "Ctrl+S"),
        Item(1, "Save &As...", kSaveAs),
        Item(1, "&Revert to Saved Project", kRevert),
        Separator(1),
        Submenu(1, "A&dd Fragments"),
        Item(2, "From &GenBank file...", kAddGenBank),
        Item(2, "From &FASTA file...", kAddFasta),
        Item(2, "From &ABI file...", kAddAbi),
        Item(2, "From &SCF file...", kAddScf),
        Item(2, "From A&LF file...", kAddAlf),
        Item(2, "From &EMBL file...", kAddEmbl),
        Item(2, "From &Text file...", kAddText),
        Submenu(1, "E&xport Item"),
        Item(2, "To &GenBank file...", kExportGenBank),
        Item(2, "To &FASTA file...", kExportFasta),
        Item(2, "To &EMBL file...", kExportEmbl),
        Item(1, "Conver&t Contig to Fragment", kConvertContig),
        Separator(1),
        Item(1, "&Print...", kPrint, "Ctrl+P"),
        Item(1, "Print Pre&view", kPrintPreview),
        Item(1, "P&rint Setup...", kPrintSetup),
        Separator(1),
        Submenu(1, "Recent &Files"),
        Separator(1),
        Item(1, "&Exit", kAppExit),
        Submenu(0, "&Edit"),
        Item(1, "&Undo", kUndo, "Ctrl+Z"),
        Separator(1),
        Item(1, "Cu&t", kCut, "Ctrl+X"),
        Item(1, "&Copy", kCopy, "Ctrl+C"),
        Item(1, "&Paste", kPaste, "Ctrl+V"),
        Separator(1),
        Item(1, "D&ismiss Assembly", kDismissAssembly),
        Item(1, "Re&name", kRename, "F2"),
        Item(1, "P&roperties...", kProperties, "Alt+Return"),
        Separator(1),
        Item(1, "Ca&mera...", kCamera),
        Submenu(0, "&View"),
        Item(1, "&Toolbar", kViewToolBar),
        Item(1, "&Status Bar", kViewStatusBar),
        Separator(1),
        Item(1, "Show &Contigs", kShowContigs),
        Item(1, "&Expand Contigs", kExpandContigs),
        Item(1, "Show &Unassembled Fragments", kShowUnassembled),
        Item(1, "Show Ot&her Fragments", kShowOther),
        Separator(1),
        Item(1, "Lar&ge Icons", kViewLargeIcons),
        Item(1, "S&mall Icons", kViewSmallIcons),
        Item(1, "&List", kViewList),
        Item(1, "&Details", kViewDetails),
        Separator(1),
        Submenu(1, "Arrange &Icons"),
        Item(2, "Sort &Ascending", kSortAscending),
        Item(2, "Sort &Descending", kSortDescending),
        Separator(2),
        Item(2, "by Name", kSortByFirst),
        Item(2, "", kSortByFirst + 1),
        Item(2, "", kSortByFirst + 2),
        Item(2, "", kSortByFirst + 3),
        Item(2, "", kSortByFirst + 4),
        Item(2, "", kSortByFirst + 5),
        Item(2, "", kSortByFirst + 6),
        Item(2, "", kSortByLast),
        Separator(1),
        Item(1, "&Refresh", kRefresh, "F5"),
        Item(1, "&Options...", kOptions),
        Submenu(0, "A&ssemble"),
        Item(1, "&Assemble Selected Fragments", kAssemble),
        Item(1, "Assembly &Setup...", kAssemblySetup),
        Submenu(0, "&Help"),
        Item(1, "&About Tarnwickglade...", kAppAbout),
    };
    // Both lists are compared as a whole, so a missing, extra or moved item fails just like a
    // wrong text, shortcut or id.
    EXPECT_EQ(MenuBarLines(*explorer->menuBar()), bar);
}

TEST_F(MenuTable, TheExplorersEditMenuWithTheListActiveAndItsContextMenus) {
    // Has to come before the menu is read, because the content of the Edit menu depends on the
    // active pane.
    explorer->SetActivePane(explorer::CExplorerFrame::Pane::list);
    // Compared with the starting state, "D&ismiss Assembly" is gone, and deleting, the two
    // selection commands and the three commands for selected fragments have joined. Undo, the
    // clipboard commands, renaming, properties and the camera stand in both.
    const Lines edit{
        Submenu(0, "&Edit"),
        Item(1, "&Undo", kUndo, "Ctrl+Z"),
        Separator(1),
        Item(1, "Cu&t", kCut, "Ctrl+X"),
        Item(1, "&Copy", kCopy, "Ctrl+C"),
        Item(1, "&Paste", kPaste, "Ctrl+V"),
        Separator(1),
        Item(1, "&Delete from Project", kDelete, "Del"),
        Item(1, "Re&name", kRename, "F2"),
        Item(1, "P&roperties...", kProperties, "Alt+Return"),
        Separator(1),
        Item(1, "Select &All", kSelectAll, "Ctrl+A"),
        Item(1, "&Invert Selection", kInvertSelection),
        Separator(1),
        Item(1, "&Trim Selected Fragments Ends...", kTrimEnds),
        Item(1, "Trim Selected Fragments For &Vector Contamination...", kTrimVector),
        Item(1, "Ca&ll Secondary Peaks For Selected Fragments...", kCallPeaks),
        Separator(1),
        Item(1, "Ca&mera...", kCamera),
    };
    // Index 1 is the second menu of the bar, after "&Project"; the position has to change if a
    // menu is inserted before Edit.
    EXPECT_EQ(MenuLines(*explorer->menuBar()->actions().at(1)->menu()), edit);

    // The first line of each of these four tables does double duty: it is compared like the
    // others, and the loop below takes from it the title by which the popup is found.
    const Lines project{
        Submenu(0, "&Project"),
        Submenu(1, "A&dd Fragments"),
        Item(2, "From &GenBank file...", kAddGenBank),
        Item(2, "From &FASTA file...", kAddFasta),
        Item(2, "From &ABI file...", kAddAbi),
        Item(2, "From &SCF file...", kAddScf),
        Item(2, "From A&LF file...", kAddAlf),
        Item(2, "From &EMBL file...", kAddEmbl),
        Item(2, "From &Text file...", kAddText),
        Separator(1),
        Item(1, "&Print...", kPrint, "Ctrl+P"),
    };
    const Lines assembly{
        Submenu(0, "&Assembly"),
        Item(1, "D&ismiss Assembly", kDismissAssembly),
        Item(1, "Assembly S&ummary...", kAssemblySummary),
        Separator(1),
        Item(1, "&Copy", kCopy, "Ctrl+C"),
        Item(1, "Re&name", kRename, "F2"),
        Item(1, "P&roperties...", kProperties, "Alt+Return"),
    };
    const Lines fragment{
        Submenu(0, "&Fragment"),
        Item(1, "&Open", kOpen),
        Item(1, "&Edit...", kEdit),
        Item(1, "&Make reverse complement", kReverseComplement),
        Submenu(1, "E&xport Fragment"),
        Item(2, "To &GenBank file...", kExportGenBank),
        Item(2, "To &FASTA file...", kExportFasta),
        Item(2, "To &EMBL file...", kExportEmbl),
        Item(2, "&Sequence to text file...", kExportText),
        Separator(1),
        Item(1, "&Copy", kCopy, "Ctrl+C"),
        Item(1, "&Delete from Project", kDelete, "Del"),
        Item(1, "Re&name", kRename, "F2"),
        Item(1, "P&roperties...", kProperties, "Alt+Return"),
    };
    // Differs from the fragment popup in its first part: it offers the conversion to a fragment
    // instead of editing and reverse complement, and its submenu speaks of a contig. The export
    // formats and the last four commands are the same.
    const Lines contig{
        Submenu(0, "&Contig"),
        Item(1, "&Open", kOpen),
        Item(1, "Conver&t Contig to Fragment", kConvertContig),
        Submenu(1, "E&xport Contig"),
        Item(2, "To &GenBank file...", kExportGenBank),
        Item(2, "To &FASTA file...", kExportFasta),
        Item(2, "To &EMBL file...", kExportEmbl),
        Item(2, "&Sequence to text file...", kExportText),
        Separator(1),
        Item(1, "&Copy", kCopy, "Ctrl+C"),
        Item(1, "&Delete from Project", kDelete, "Del"),
        Item(1, "Re&name", kRename, "F2"),
        Item(1, "P&roperties...", kProperties, "Alt+Return"),
    };
    // The loop runs over pointers, so the tables are not copied.
    for (const Lines* popup : {&project, &assembly, &fragment, &contig}) {
        // Cuts the " >" that Submenu added: "&Project >" has 10 characters, and the first 8 are
        // the title "&Project". This works because the line has depth 0 and therefore no indent in
        // front.
        const std::string title = popup->front().substr(0, popup->front().size() - 2);
        const QMenu* menu = PopupOf(*explorer, QString::fromStdString(title));
        // Stops the test here, since the next line dereferences the menu, and names the popup that
        // was not found.
        ASSERT_NE(menu, nullptr) << title;
        EXPECT_EQ(MenuLines(*menu), *popup);
    }
}

// Checks the button labels and the keys together. The expected buttons also record which commands
// are switches: the history and content views, the four list styles and the four filters stay
// pressed, while the rest act once.
TEST_F(MenuTable, TheExplorersToolbarAndKeys) {
    const Lines buttons{
        Button("Open", kOpenProject),
        Button("Save", kSave),
        "|",
        Button("History", kHistoryView, true),
        Button("Content", kContentView, true),
        "|",
        Button("Assemble", kAssemble),
        Button("Dismiss", kDismissAssembly),
        Button("Setup", kAssemblySetup),
        "|",
        Button("Copy", kCopy),
        Button("Paste", kPaste),
        "|",
        Button("Rename", kRename),
        Button("Delete", kDelete),
        Button("Properties", kProperties),
        "|",
        Button("Large", kViewLargeIcons, true),
        Button("Small", kViewSmallIcons, true),
        Button("List", kViewList, true),
        Button("Details", kViewDetails, true),
        "|",
        Button("Contigs", kShowContigs, true),
        Button("Expand", kExpandContigs, true),
        Button("Unassembled", kShowUnassembled, true),
        Button("Other", kShowOther, true),
        "|",
        Button("Camera", kCamera),
    };
    // The toolbar is found by its object name, so the string has to match the name the frame gives
    // it.
    EXPECT_EQ(ToolBarLines(*explorer->findChild<QToolBar*>("ExplorerToolBar")), buttons);
    // F3 and F4 belong to commands that have no item in the explorer's menu bar, and the two F6
    // keys carry no command id at all. "Del" and "Ctrl+A" are present although the list was not
    // made active here, so the keys do not come and go with the Edit menu.
    const Lines keys{
        Key("Alt+Return", "P&roperties...", kProperties),
        Key("Ctrl+A", "Select &All", kSelectAll),
        Key("Ctrl+C", "&Copy", kCopy),
        Key("Ctrl+O", "&Open Project...", kOpenProject),
        Key("Ctrl+P", "&Print...", kPrint),
        Key("Ctrl+S", "&Save", kSave),
        Key("Ctrl+V", "&Paste", kPaste),
        Key("Ctrl+X", "Cu&t", kCut),
        Key("Ctrl+Z", "&Undo", kUndo),
        Key("Del", "&Delete from Project", kDelete),
        Key("F2", "Re&name", kRename),
        Key("F3", "Find", kFind),
        Key("F4", "Table", kFocusTableCombo),
        Key("F5", "&Refresh", kRefresh),
        Key("F6", ""),
        Key("Shift+F6", ""),
    };
    EXPECT_EQ(KeyLines(*explorer), keys);
}

// The main frame is a window apart from the explorer, with a much smaller set of commands. Even
// where a menu title is the same, as with "&View", the content differs, so it needs tables of its
// own.
TEST_F(MenuTable, TheMainFramesMenusToolbarAndKeys) {
    app::MainFrame& main = *application.Frame();
    const Lines bar{
        Submenu(0, "&File"),
        Item(1, "P&rint Setup...", kFilePrintSetup),
        Separator(1),
        Item(1, "&Close", kFileClose),
        Submenu(0, "&View"),
        Item(1, "Main &Toolbar", kViewToolBar),
        Item(1, "&Status Bar", kViewStatusBar),
        Submenu(0, "&Window"),
        Item(1, "&Cascade", kWindowCascade),
        Item(1, "&Tile", kWindowTile),
        Item(1, "&Arrange Icons", kWindowArrange),
        Submenu(0, "&Help"),
        Item(1, "&Help Topics", kHelpFinder),
        Separator(1),
        Item(1, "&About Tarnwickglade...", kAppAbout),
    };
    EXPECT_EQ(MenuBarLines(*main.menuBar()), bar);
    const Lines buttons{
        Button("Print Setup", kFilePrintSetup),
        "|",
        Button("About Tarnwickglade", kAppAbout),
    };
    EXPECT_EQ(ToolBarLines(*main.StandardToolBar()), buttons);
    // The main frame's commands have no keys of their own.
    EXPECT_EQ(KeyLines(main), Lines{});
}

// Builds a fragment window directly from a small document instead of opening one through the
// program. The locals are declared in the order in which they depend on each other, and the frame
// comes last, so it is destroyed first, while its document and profile still exist.
TEST_F(MenuTable, TheFragmentWindowsMenusAndKeys) {
    fragwin_test::LooseHost host;
    fragwin::CFragmentDoc document(host);
    CKySeqFrag read(0, "ACGT", "1", "read");
    // The settings are filled in before the fragment is handed to the document, so the frame built
    // later starts from the default view.
    read.m_view_settings = FragViewSettings::Defaults();
    // The document receives the address of the local fragment, so the fragment has to stay in
    // place while the frame is being read.
    document.SetFragment(&read);
    platform::MemoryProfile profile;
    fragwin::FragmentFrameContext context;
    context.frames = &application;
    context.profile = &profile;
    // The context is moved into the frame, so its fields must be complete before this line and it
    // is not used afterwards.
    const fragwin::CFragmentFrame frame(document, std::move(context));
    // The two items with empty text, kPaneMenuStart and kPaneMenuEnd, are neighbours here, so no
    // pane menu is inserted in this state. The contig window's table shows the same markers with
    // the items of a pane between them.
    const Lines bar{
        Submenu(0, "&Fragment"),
        Item(1, "&Save", kFileSave, "Ctrl+S"),
        Item(1, "Save &As...", kFragmentSaveAs),
        Item(1, "Rever&t To Saved", kFragmentRevertToSaved),
        Item(1, "&Close", kFileClose),
        Separator(1),
        Item(1, "Revert To &Experimental", kFragmentRevertToExperimental),
        Separator(1),
        Item(1, "&Print...", kFilePrint, "Ctrl+P"),
        Item(1, "Print Pre&view", kFilePrintPreview),
        Item(1, "P&rint Setup...", kFilePrintSetup),
        Separator(1),
        Item(1, "C&lose All", kAppExit),
        Submenu(0, "&Edit"),
        Item(1, "&Undo", kEditUndo, "Ctrl+Z"),
        Item(1, "&Redo", kEditRedo, "Ctrl+R"),
        Separator(1),
        Item(1, "Cu&t", kEditCut, "Ctrl+X"),
        Item(1, "&Copy", kEditCopy, "Ctrl+C"),
        Item(1, "&Paste", kEditPaste, "Ctrl+V"),
        Item(1, "&Delete", kEditDelete, "Del"),
        Item(1, "Select &All", kEditSelectAll, "Ctrl+A"),
        Separator(1),
        Item(1, "&Find...", kEditFind),
        Separator(1),
        Item(1, "Ca&ll Secondary Peaks...", kFragmentCallPeaks),
        Separator(1),
        Item(1, "Ca&mera...", kTextCamera),
        Submenu(0, "&View"),
        Item(1, "&Window Toolbar", kViewWindowToolBar),
        Item(1, "&Pane Toolbar", kViewPaneToolBar),
        Item(1, "", kPaneMenuStart),
        Item(1, "", kPaneMenuEnd),
        Item(1, "&View Options...", kViewOptions),
        Separator(1),
        Item(1, "&Edit Pane Layout...", kEditPaneLayout),
        Item(1, "Sho&w Maximized", kShowMaximized, "Alt+F6"),
        Separator(1),
        Submenu(1, "P&anes"),
        Item(2, "Te&xt pane", kInfoPane),
        Item(2, "&Sequence pane", kSequencePane),
        Item(2, "&Chromatogram pane", kChromatogramPane),
    };
    EXPECT_EQ(MenuBarLines(*frame.menuBar()), bar);
    // These are the ten shortcuts shown in the menus plus F6 and Shift+F6, which have no menu
    // item. Here the two pane keys carry command ids, unlike in the explorer.
    const Lines keys{
        Key("Alt+F6", "Sho&w Maximized", kShowMaximized),
        Key("Ctrl+A", "Select &All", kEditSelectAll),
        Key("Ctrl+C", "&Copy", kEditCopy),
        Key("Ctrl+P", "&Print...", kFilePrint),
        Key("Ctrl+R", "&Redo", kEditRedo),
        Key("Ctrl+S", "&Save", kFileSave),
        Key("Ctrl+V", "&Paste", kEditPaste),
        Key("Ctrl+X", "Cu&t", kEditCut),
        Key("Ctrl+Z", "&Undo", kEditUndo),
        Key("Del", "&Delete", kEditDelete),
        Key("F6", "Next Pane", kNextPane),
        Key("Shift+F6", "Previous Pane", kPrevPane),
    };
    EXPECT_EQ(KeyLines(frame), keys);
}

// Follows the pattern of the fragment window: a small document, a context and a frame declared
// last. This window opens with a pane whose menu is already merged into "&View", so the table also
// proves where the merged items are placed.
TEST_F(MenuTable, TheContigWindowsMenusAndKeys) {
    CKySeqProject project;
    // The document needs a message sink to be constructed. This one answers 0 and drops what is
    // posted, so nothing reaches the real main frame. It is declared before the document and so
    // outlives it.
    class NoMainFrame final : public platform::MessageSink {
    public:
        platform::MessageResult Send(platform::Message) override { return 0; }
        void Post(platform::Message) override {}
    } mainFrame;
    CContigDoc document(project, mainFrame);
    CKyContig contig;
    // Name and consensus are set before SetContig, so the document gets a contig that is already
    // filled.
    contig.m_name = "contig";
    contig.m_consensus = "ACGT";
    document.SetContig(contig);
    platform::MemoryProfile profile;
    ContigFrameContext context;
    context.frames = &application;
    context.profile = &profile;
    const CContigFrame frame(document, std::move(context));
    // Compared with the fragment window, the first menu has no "Save As" and no reverting, and the
    // Edit menu has neither "Find" nor the secondary peaks. The toolbar switches in "&View" also
    // have ids of their own here.
    const Lines bar{
        Submenu(0, "&Contig"),
        Item(1, "&Save", kFileSave, "Ctrl+S"),
        Item(1, "&Close", kFileClose),
        Separator(1),
        Item(1, "&Print...", kFilePrint, "Ctrl+P"),
        Item(1, "Print Pre&view", kFilePrintPreview),
        Item(1, "P&rint Setup...", kFilePrintSetup),
        Separator(1),
        Item(1, "C&lose All", kAppExit),
        Submenu(0, "&Edit"),
        Item(1, "&Undo", kEditUndo, "Ctrl+Z"),
        Item(1, "&Redo", kEditRedo, "Ctrl+R"),
        Separator(1),
        Item(1, "Cu&t", kEditCut, "Ctrl+X"),
        Item(1, "&Copy", kEditCopy, "Ctrl+C"),
        Item(1, "&Paste", kEditPaste, "Ctrl+V"),
        Item(1, "&Delete", kEditDelete, "Del"),
        Item(1, "Select &All", kEditSelectAll, "Ctrl+A"),
        Separator(1),
        Item(1, "Ca&mera...", kTextCamera),
        Submenu(0, "&View"),
        Item(1, "&Window Toolbar", kContigViewWindowToolBar),
        Item(1, "&Pane Toolbar", kContigViewPaneToolBar),
        Item(1, "", kPaneMenuStart),
        // The window opens with its alignment active, whose menu stands between the markers.
        Item(1, "Find &Previous Ambiguous", kFindPreviousAmbiguous),
        Item(1, "Find &Next Ambiguous", kFindNextAmbiguous),
        Separator(1),
        Item(1, "Mo&ve Fragment...", kMoveFragment),
        Item(1, "&Reverse Complement Fragment", kReverseComplementFragment),
        Separator(1),
        Item(1, "Show All Chromatograms", kShowAllChromatograms),
        Item(1, "Hide All Chromatograms", kHideAllChromatograms),
        Item(1, "", kPaneMenuEnd),
        Item(1, "&View Options...", kViewOptions),
        Separator(1),
        Item(1, "&Edit Pane Layout...", kEditPaneLayout),
        Item(1, "Sho&w Maximized", kShowMaximized, "Alt+F6"),
        Separator(1),
        Submenu(1, "P&anes"),
        Item(2, "Te&xt pane", kContigInfoPane),
        Item(2, "&Graph pane", kContigGraphPane),
        Item(2, "&Alignment pane", kContigAlignmentPane),
    };
    EXPECT_EQ(MenuBarLines(*frame.menuBar()), bar);
    // The same keys as in the fragment window, because the menu items that only one of the two
    // windows has come without shortcuts.
    const Lines keys{
        Key("Alt+F6", "Sho&w Maximized", kShowMaximized),
        Key("Ctrl+A", "Select &All", kEditSelectAll),
        Key("Ctrl+C", "&Copy", kEditCopy),
        Key("Ctrl+P", "&Print...", kFilePrint),
        Key("Ctrl+R", "&Redo", kEditRedo),
        Key("Ctrl+S", "&Save", kFileSave),
        Key("Ctrl+V", "&Paste", kEditPaste),
        Key("Ctrl+X", "Cu&t", kEditCut),
        Key("Ctrl+Z", "&Undo", kEditUndo),
        Key("Del", "&Delete", kEditDelete),
        Key("F6", "Next Pane", kNextPane),
        Key("Shift+F6", "Previous Pane", kPrevPane),
    };
    EXPECT_EQ(KeyLines(frame), keys);
}

// Checks the menu and toolbar descriptions without opening a window, so the menus of panes that
// are not active at the start are covered too. Menus are built into real ones and read back;
// toolbars are read straight from their specifications.
TEST_F(MenuTable, ThePaneMenusAndPaneToolbarsOfTheObjectWindows) {
    QWidget window;
    // The router is given a list of targets that is always empty. That is enough here, because the
    // menus are only built and read and no command is run.
    platform::qt::CommandActions actions(
        platform::qt::CommandRouter(
            [] { return std::vector<const platform::qt::CommandTarget*>{}; }),
        &window);
    const platform::qt::CommandMenuBuilder builder(actions);
    // The menu is built without a parent, so the unique pointer owns it and deletes it on return;
    // the lines are copies of the texts and stay valid. The specification must not be null, which
    // is why panes without a menu are checked by comparing the pointer itself.
    const auto lines = [&](const platform::qt::MenuItemSpec* menu) {
        std::unique_ptr<QMenu> built(builder.BuildMenu(*menu, nullptr));
        return MenuLines(*built);
    };
    // A specification with id 0 is a separator, so a real button must not use that id. The result
    // has the same form as the lines read from a live toolbar.
    const auto buttons = [](std::span<const platform::qt::ToolButtonSpec> specs) {
        Lines out;
        for (const platform::qt::ToolButtonSpec& spec : specs) {
            out.push_back(spec.id == 0 ? "|" : Button(spec.text, spec.id, spec.checkable));
        }
        return out;
    };
    // One table for both windows: pane 1 of the fragment window and pane 4 of the contig window
    // must offer the same folder commands, so a change to just one of them fails.
    const Lines folderMenu{
        Submenu(0, "Folders"),
        Item(1, "&Expand One Level", kExpandOneLevel),
        Item(1, "Expand &Branch", kExpandBranch),
        Separator(1),
        Item(1, "&Collapse Branch", kCollapseBranch),
        Item(1, "Collapse A&round", kCollapseAround),
        Separator(1),
        Item(1, "&Toggle Folder", kToggleFolder),
        Item(1, "&Select Folder", kSelectFolder),
    };
    const Lines folderButtons{Button("Expand", kExpandOneLevel),
                              Button("Collapse", kCollapseBranch), Button("Toggle", kToggleFolder)};
    EXPECT_EQ(lines(fragwin::FragmentPaneMenuOf(1)), folderMenu);
    EXPECT_EQ(lines(ContigPaneMenuOf(4)), folderMenu);
    // The title is compared like the items, so "Dummy" is expected literally, here and for two
    // more panes. The table records texts and ids but not which items can be checked; for commands
    // that also have a button, the toolbar table below covers that.
    EXPECT_EQ(lines(fragwin::FragmentPaneMenuOf(2)),
              (Lines{
                  Submenu(0, "Dummy"),
                  Item(1, "Find &Previous Ambiguous", kSequenceFindPrevAmbiguous),
                  Item(1, "Find &Next Ambiguous", kSequenceFindNextAmbiguous),
                  Separator(1),
                  Item(1, "Show T&wo Strands", kShowTwoStrands),
                  Item(1, "Show 1-&Letter AA Code", kShowOneLetterCode),
                  Separator(1),
                  Item(1, "&Translate Direct Strand", kTranslateDirect),
                  Item(1, "Translate &Complementary Strand", kTranslateComplementary),
                  Item(1, "Clea&r All Translations", kClearTranslations),
                  Separator(1),
                  Submenu(1, "&Grouping"),
                  Item(2, "&Set Number of Blocks...", kSetNumberOfBlocks),
                  Separator(2),
                  Item(2, "Group By &1", kGroupBy1),
                  Item(2, "Group By &3", kGroupBy3),
                  Item(2, "Group By &5", kGroupBy5),
                  Item(2, "Group By 1&0", kGroupBy10),
                  Item(2, "Group By &20", kGroupBy20),
                  Separator(2),
                  Item(2, "&No Grouping", kNoGrouping),
                  Separator(1),
                  Item(1, "Formatting &mode", kFormattingMode),
                  Item(1, "&Bold", kFontBold),
                  Item(1, "&Italic", kFontItalic),
                  Item(1, "&Underline", kFontUnderline),
                  Item(1, "&Format Selection...", kFormatSelection),
              }));
    EXPECT_EQ(
        lines(fragwin::FragmentPaneMenuOf(3)),
        (Lines{Submenu(0, "Dummy"), Item(1, "Zoom &In", kZoomIn), Item(1, "Zoom &Out", kZoomOut)}));
    // The graph has zoom commands of its own: the labels resemble those of the fragment pane, but
    // the ids differ, and "Zoom O&ut" has its access key on another letter.
    EXPECT_EQ(
        lines(ContigPaneMenuOf(5)),
        (Lines{Submenu(0, "Dummy"), Item(1, "Zoom &In", kGraphZoomIn),
               Item(1, "Zoom O&ut", kGraphZoomOut), Item(1, "&Fit to Screen", kGraphFitToScreen)}));
    // These are the items that stand between the pane markers in the contig window's "&View" menu,
    // here with their own title and without the markers.
    EXPECT_EQ(lines(ContigPaneMenuOf(6)),
              (Lines{Submenu(0, "&Alignment"),
                     Item(1, "Find &Previous Ambiguous", kFindPreviousAmbiguous),
                     Item(1, "Find &Next Ambiguous", kFindNextAmbiguous), Separator(1),
                     Item(1, "Mo&ve Fragment...", kMoveFragment),
                     Item(1, "&Reverse Complement Fragment", kReverseComplementFragment),
                     Separator(1), Item(1, "Show All Chromatograms", kShowAllChromatograms),
                     Item(1, "Hide All Chromatograms", kHideAllChromatograms)}));
    // A pane number without a menu gives null, not an empty menu. Callers have to check for it
    // before they build anything.
    EXPECT_EQ(fragwin::FragmentPaneMenuOf(0), nullptr);
    EXPECT_EQ(ContigPaneMenuOf(3), nullptr);

    // The window toolbars and the pane toolbars.
    EXPECT_EQ(buttons(fragwin::FragmentWindowToolBar()),
              (Lines{Button("Text", kInfoPane, true), Button("Sequence", kSequencePane, true),
                     Button("Chromatogram", kChromatogramPane, true)}));
    EXPECT_EQ(buttons(ContigWindowToolBar()),
              (Lines{Button("Text", kContigInfoPane, true), Button("Graph", kContigGraphPane, true),
                     Button("Alignment", kContigAlignmentPane, true)}));
    EXPECT_EQ(buttons(fragwin::FragmentPaneToolBar(1)), folderButtons);
    EXPECT_EQ(buttons(ContigPaneToolBar(4)), folderButtons);
    // "Color" is the one formatting button that does not stay pressed, and its command has no item
    // in the menu of this pane. Translation and grouping are in the menu but have no buttons.
    EXPECT_EQ(buttons(fragwin::FragmentPaneToolBar(2)),
              (Lines{Button("Previous Ambiguous", kSequenceFindPrevAmbiguous),
                     Button("Next Ambiguous", kSequenceFindNextAmbiguous), "|",
                     Button("Two Strands", kShowTwoStrands, true), "|",
                     Button("Formatting mode", kFormattingMode, true),
                     Button("Bold", kFontBold, true), Button("Italic", kFontItalic, true),
                     Button("Underline", kFontUnderline, true), Button("Color", kFontColor)}));
    EXPECT_EQ(buttons(fragwin::FragmentPaneToolBar(3)),
              (Lines{Button("Zoom In", kZoomIn), Button("Zoom Out", kZoomOut)}));
    EXPECT_EQ(buttons(ContigPaneToolBar(5)),
              (Lines{Button("Zoom In", kGraphZoomIn), Button("Zoom Out", kGraphZoomOut),
                     Button("Fit to Screen", kGraphFitToScreen)}));
    // The pane's menu also offers moving and reverse complementing a fragment; these two have no
    // button.
    EXPECT_EQ(buttons(ContigPaneToolBar(6)),
              (Lines{Button("Previous Ambiguous", kFindPreviousAmbiguous),
                     Button("Next Ambiguous", kFindNextAmbiguous), "|",
                     Button("Show Chromatograms", kShowAllChromatograms),
                     Button("Hide Chromatograms", kHideAllChromatograms)}));
}

// The popups are compared as bare id lists, so their texts are not checked here.
TEST_F(MenuTable, TheContigGraphPanesPopupsListTheirCommandsWithoutSeparators) {
    // The popups name their commands by id; 0 stands for a separator.
    const auto ids = [](const platform::qt::MenuItemSpec& menu) {
        // Separators are kept as 0 instead of being skipped. That is what makes the test
        // meaningful: a separator added to a popup appears as an extra 0 and breaks the
        // comparison.
        std::vector<Id> out;
        for (const platform::qt::MenuItemSpec& item : menu.items) {
            out.push_back(item.kind == platform::qt::MenuItemSpec::Kind::separator ? 0 : item.id);
        }
        return out;
    };
    const std::vector<Id> graph{kFilePrintPreview, kTextCamera,   kEditCopy,        kEditSelectAll,
                                kGraphZoomIn,      kGraphZoomOut, kGraphFitToScreen};
    EXPECT_EQ(ids(contigwin::ContigGraphPopup()), graph);
    // The popup over a read is the graph's popup with three commands for that read in front, so 3
    // + 7 = 10 ids. Deriving it from the first list keeps the common part equal in both.
    std::vector<Id> read{kOpenFragment, kMoveFragment, kReverseComplementFragment};
    read.insert(read.end(), graph.begin(), graph.end());
    EXPECT_EQ(ids(contigwin::ContigGraphReadPopup()), read);
}

// Walks everything the main frame and the explorer show and renders each image, so a picture
// missing in a single place is reported with its path.
TEST_F(MenuTable, EveryMenuItemAndToolbarButtonOfEveryFrameShowsItsCommandsImage) {
    // The recent files' entries too, filled as the menu shows.
    application.AddToRecentFiles("/data/recent.twp");
    auto* recent = explorer->menuBar()->findChild<QMenu*>(explorer::kRecentFilesMenuName);
    ASSERT_NE(recent, nullptr);
    // The menu is never opened in the test, so the signal that fills it is sent by hand. This has
    // to happen before the actions are gathered, otherwise the entry would be missing from the
    // check.
    emit recent->aboutToShow();
    // Exactly one entry proves that the menu was filled and that the program started without
    // recent files of its own.
    ASSERT_EQ(recent->actions().size(), 1);
    // The casts give both pointers one common type, which the braced list needs for its element
    // type to be deduced.
    for (const QMainWindow* frame : {static_cast<const QMainWindow*>(application.Frame()),
                                     static_cast<const QMainWindow*>(explorer)}) {
        // Adds the frame's name to each failure below, as the paths alone can be equal in both
        // frames, for example for "&Help".
        SCOPED_TRACE(frame->objectName().toStdString());
        const std::vector<ShownAction> shown = ShownActions(*frame);
        // Without this and the button count at the end, a frame whose menus or toolbars were not
        // found would pass with nothing checked.
        ASSERT_FALSE(shown.empty());
        int toolbarButtons = 0;
        for (const ShownAction& item : shown) {
            // An expectation and not an assertion, so one run lists every item without a proper
            // image.
            EXPECT_TRUE(ShowsAnImage(*item.action)) << item.where;
            toolbarButtons += item.where.starts_with("toolbar") ? 1 : 0;
        }
        EXPECT_GT(toolbarButtons, 0);
    }
}

// Images are compared within one toolbar, where the user tells the buttons apart by them. The same
// picture may appear on both toolbars, because the list starts empty for each bar.
TEST_F(MenuTable, DistinctCommandsOfAToolbarShowDistinctImages) {
    const std::vector<const QToolBar*> bars{application.Frame()->StandardToolBar(),
                                            explorer->findChild<QToolBar*>("ExplorerToolBar")};
    for (const QToolBar* bar : bars) {
        // Covers the lookup by name in the list above, which gives null when the explorer has no
        // toolbar of that name.
        ASSERT_NE(bar, nullptr);
        std::vector<std::pair<std::string, QImage>> images;
        for (const QAction* action : bar->actions()) {
            if (action->isSeparator()) {
                continue;
            }
            // The comparison is by pixels, so two icons loaded from different files but looking
            // the same still fail. Two buttons whose images are both missing count as equal and
            // fail too.
            const QImage image = action->icon().pixmap(kMenuImageSize).toImage();
            // Each button is compared with those before it, so every pair is checked once: the
            // explorer's 21 buttons make 21 * 20 / 2 = 210 comparisons. The message names both
            // buttons of a pair.
            for (const auto& [text, other] : images) {
                EXPECT_NE(image, other) << action->iconText().toStdString() << " and " << text;
            }
            // Added only after the comparison, otherwise each image would be compared with itself
            // and fail.
            images.emplace_back(action->iconText().toStdString(), image);
        }
    }
}

}  // namespace menu_table_test
