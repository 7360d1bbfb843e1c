/*
 * Holds the explorer's menus, toolbar and command images as constant tables. Each public table is
 * a static inside its function, built once and kept until the program ends, so the spans and
 * references handed out stay valid. The tables depend on one another through command ids: an entry
 * that gives an id alone relies on another table, or an earlier entry, for the command's text and
 * key. They therefore have to be built in the documented order. The order of the entries in the
 * menu bar and in the context menus matters too, because the frame picks menus by index.
 */
#include "explorer/ExplorerMenus.h"

#include <array>
#include <vector>

#include "app/api/CommandIds.h"
#include "records/explorer/ObjInfo.h"

namespace explorer {

using namespace app::cmd;
using platform::qt::CommandImage;
using platform::qt::MenuCommand;
using platform::qt::MenuItemSpec;
using platform::qt::MenuSeparator;
using platform::qt::Submenu;
using platform::qt::ToolButtonSpec;

namespace {

// The Project menu's and the main set's context menu's additions from files.
MenuItemSpec AddFragmentsMenu() {
    // Called for the Project menu and again for the main set's context menu. Each call makes a
    // separate spec with the same ids and texts, so a new file format added here appears in both.
    return Submenu(
        "A&dd Fragments",
        {MenuCommand(kAddGenBank, "From &GenBank file..."),
         MenuCommand(kAddFasta, "From &FASTA file..."), MenuCommand(kAddAbi, "From &ABI file..."),
         MenuCommand(kAddScf, "From &SCF file..."), MenuCommand(kAddAlf, "From A&LF file..."),
         MenuCommand(kAddEmbl, "From &EMBL file..."), MenuCommand(kAddText, "From &Text file...")});
}

MenuItemSpec ProjectMenu() {
    // Among the menus, the texts of kPrint, kConvertContig and the three export commands are given
    // here; the context menus repeat just their ids. An entry taken out of this menu would leave
    // those places without a source for the text.
    return Submenu(
        "&Project",
        {MenuCommand(kOpenProject, "&Open Project...", "Ctrl+O"),
         MenuCommand(kCloseProject, "&Close Project"), MenuSeparator(),
         MenuCommand(kSave, "&Save", "Ctrl+S"), MenuCommand(kSaveAs, "Save &As..."),
         MenuCommand(kRevert, "&Revert to Saved Project"), MenuSeparator(), AddFragmentsMenu(),
         Submenu("E&xport Item", {MenuCommand(kExportGenBank, "To &GenBank file..."),
                                  MenuCommand(kExportFasta, "To &FASTA file..."),
                                  MenuCommand(kExportEmbl, "To &EMBL file...")}),
         MenuCommand(kConvertContig, "Conver&t Contig to Fragment"), MenuSeparator(),
         MenuCommand(kPrint, "&Print...", "Ctrl+P"), MenuCommand(kPrintPreview, "Print Pre&view"),
         MenuCommand(kPrintSetup, "P&rint Setup..."), MenuSeparator(),
         // Filled with the recent files each time it shows.
         Submenu("Recent &Files", {}, kRecentFilesMenuName), MenuSeparator(),
         MenuCommand(kAppExit, "&Exit")});
}

// The set tree's Edit menu; the list's follows it.
MenuItemSpec TreeEditMenu() {
    // Has to stay second in the menu bar, because the frame takes the menu at index 1 as the
    // tree's Edit menu. Undo, the clipboard commands, Rename, Properties and Camera get their
    // texts and keys here, and the list's Edit menu refers to them by id.
    return Submenu(
        "&Edit",
        {MenuCommand(kUndo, "&Undo", "Ctrl+Z"), MenuSeparator(),
         MenuCommand(kCut, "Cu&t", "Ctrl+X"), MenuCommand(kCopy, "&Copy", "Ctrl+C"),
         MenuCommand(kPaste, "&Paste", "Ctrl+V"), MenuSeparator(),
         MenuCommand(kDismissAssembly, "D&ismiss Assembly"), MenuCommand(kRename, "Re&name", "F2"),
         MenuCommand(kProperties, "P&roperties...", "Alt+Return"), MenuSeparator(),
         MenuCommand(kCamera, "Ca&mera...")});
}

MenuItemSpec ViewMenu() {
    // The eight sort entries run from kSortByFirst over + 1 to + 6 and end with kSortByLast. The
    // frame looks up an action for each id in that range and shows or hides it by the number of
    // columns, so a wider range needs more entries here. The object name on the Arrange submenu is
    // how the frame finds the menu to hook that up.
    return Submenu(
        "&View",
        {MenuCommand(kViewToolBar, "&Toolbar"), MenuCommand(kViewStatusBar, "&Status Bar"),
         MenuSeparator(), MenuCommand(kShowContigs, "Show &Contigs"),
         MenuCommand(kExpandContigs, "&Expand Contigs"),
         MenuCommand(kShowUnassembled, "Show &Unassembled Fragments"),
         MenuCommand(kShowOther, "Show Ot&her Fragments"), MenuSeparator(),
         MenuCommand(kViewLargeIcons, "Lar&ge Icons"), MenuCommand(kViewSmallIcons, "S&mall Icons"),
         MenuCommand(kViewList, "&List"), MenuCommand(kViewDetails, "&Details"), MenuSeparator(),
         // One "by" item per column of the list: the update handlers give their texts.
         Submenu("Arrange &Icons",
                 {MenuCommand(kSortAscending, "Sort &Ascending"),
                  MenuCommand(kSortDescending, "Sort &Descending"), MenuSeparator(),
                  MenuCommand(kSortByFirst, "by Name"), MenuCommand(kSortByFirst + 1, ""),
                  MenuCommand(kSortByFirst + 2, ""), MenuCommand(kSortByFirst + 3, ""),
                  MenuCommand(kSortByFirst + 4, ""), MenuCommand(kSortByFirst + 5, ""),
                  MenuCommand(kSortByFirst + 6, ""), MenuCommand(kSortByLast, "")},
                 kArrangeMenuName),
         MenuSeparator(), MenuCommand(kRefresh, "&Refresh", "F5"),
         MenuCommand(kOptions, "&Options...")});
}

// The user's tools follow the Assemble menu, before Help.
MenuItemSpec AssembleMenu() {
    // The object name lets the frame find this menu after the build and mark it as the one the
    // tools come after.
    return Submenu("A&ssemble",
                   {MenuCommand(kAssemble, "&Assemble Selected Fragments"),
                    MenuCommand(kAssemblySetup, "Assembly &Setup...")},
                   kAssembleMenuName);
}

MenuItemSpec HelpMenu() {
    return Submenu("&Help", {MenuCommand(kAppAbout, "&About Tarnwickglade...")});
}

// The context menus' export submenu of a fragment or a contig.
MenuItemSpec ExportObjectMenu(const char* title) {
    // The first three exports take their texts from the Project menu. The text file export has no
    // entry there, so its text is given here. The title is the one thing that differs between the
    // fragment's and the contig's submenu.
    return Submenu(
        title, {MenuCommand(kExportGenBank), MenuCommand(kExportFasta), MenuCommand(kExportEmbl),
                MenuCommand(kExportText, "&Sequence to text file...")});
}

}  // namespace

std::span<const MenuItemSpec> ExplorerMenuBar() {
    // The position in this array is the position in the bar. Putting a menu before Edit would make
    // the frame's index 1 point at the wrong one.
    static const std::array<MenuItemSpec, 5> menus{ProjectMenu(), TreeEditMenu(), ViewMenu(),
                                                   AssembleMenu(), HelpMenu()};
    return menus;
}

const MenuItemSpec& ExplorerListEditMenu() {
    // Has the same title as the tree's Edit menu, so the bar looks unchanged when the two are
    // exchanged. Texts are given just for commands the tree's menu lacks, such as Delete, Select
    // All and the trimming commands; the others rely on the bar having been built before.
    static const MenuItemSpec menu = Submenu(
        "&Edit",
        {MenuCommand(kUndo), MenuSeparator(), MenuCommand(kCut), MenuCommand(kCopy),
         MenuCommand(kPaste), MenuSeparator(), MenuCommand(kDelete, "&Delete from Project", "Del"),
         MenuCommand(kRename), MenuCommand(kProperties), MenuSeparator(),
         MenuCommand(kSelectAll, "Select &All", "Ctrl+A"),
         MenuCommand(kInvertSelection, "&Invert Selection"), MenuSeparator(),
         MenuCommand(kTrimEnds, "&Trim Selected Fragments Ends..."),
         MenuCommand(kTrimVector, "Trim Selected Fragments For &Vector Contamination..."),
         MenuCommand(kCallPeaks, "Ca&ll Secondary Peaks For Selected Fragments..."),
         MenuSeparator(), MenuCommand(kCamera)});
    return menu;
}

std::span<const MenuItemSpec> ExplorerKeyCommands() {
    // The lambda runs once, at the first call, because the set type entries come from a loop and
    // cannot be written in an initializer list. Entries without a key, such as kColumns and
    // kOpenSet, carry a text but no shortcut.
    static const std::vector<MenuItemSpec> commands = [] {
        std::vector<MenuItemSpec> keys{
            MenuCommand(kFind, "Find", "F3"), MenuCommand(kFocusTableCombo, "Table", "F4"),
            MenuCommand(kColumns, "&Columns..."), MenuCommand(kOpenSet, "&Open Set")};
        // The set types: the update handlers give their texts.
        for (Id id = kShowSetTypeFirst; id <= kShowSetTypeLast; ++id) {
            keys.push_back(MenuCommand(id, ""));
        }
        return keys;
    }();
    return commands;
}

const MenuItemSpec& ExplorerContextMenuSpec(ExplorerContextMenu menu) {
    // The entries stand in the order of ExplorerContextMenu: project 0, assembly 1, fragment 2,
    // contig 3. The fragment's menu gives kOpen its text and the contig's names it by id alone, so
    // the fragment's has to be built first, as it is when the frame goes through the enum in
    // order.
    static const std::array<MenuItemSpec, 4> menus{
        Submenu("&Project", {AddFragmentsMenu(), MenuSeparator(), MenuCommand(kPrint)}),
        Submenu(
            "&Assembly",
            {MenuCommand(kDismissAssembly), MenuCommand(kAssemblySummary, "Assembly S&ummary..."),
             MenuSeparator(), MenuCommand(kCopy), MenuCommand(kRename), MenuCommand(kProperties)}),
        Submenu("&Fragment",
                {MenuCommand(kOpen, "&Open"), MenuCommand(kEdit, "&Edit..."),
                 MenuCommand(kReverseComplement, "&Make reverse complement"),
                 ExportObjectMenu("E&xport Fragment"), MenuSeparator(), MenuCommand(kCopy),
                 MenuCommand(kDelete), MenuCommand(kRename), MenuCommand(kProperties)}),
        Submenu("&Contig", {MenuCommand(kOpen), MenuCommand(kConvertContig),
                            ExportObjectMenu("E&xport Contig"), MenuSeparator(), MenuCommand(kCopy),
                            MenuCommand(kDelete), MenuCommand(kRename), MenuCommand(kProperties)})};
    // The index is not checked, so the argument has to be one of the four named values.
    return menus[static_cast<std::size_t>(menu)];
}

// Maps the type stored in an object to a menu, and through it to an index: objContigItem gives
// contig, which is entry 3 of the frame's context menus.
ExplorerContextMenu ContextMenuOfType(std::int32_t objectType) {
    switch (objectType) {
        case objMainSet:
            return ExplorerContextMenu::project;
        case objAssembly:
            return ExplorerContextMenu::assembly;
        case objContig:
        case objContigItem:
            return ExplorerContextMenu::contig;
        // Types without a case of their own, unknown ones included, get the fragment's menu, so
        // the result is a valid index for whatever type an object has.
        default:
            return ExplorerContextMenu::fragment;
    }
}

std::span<const ToolButtonSpec> ExplorerToolBar() {
    // Each entry gives the command, the button's label, a flag and the image name. The flag is
    // true for the view and show buttons, whose commands switch what is displayed, and false for
    // those that carry out an action. The empty entries divide the buttons into groups.
    static constexpr ToolButtonSpec buttons[] = {
        {kOpenProject, "Open", false, "open-project"},
        {kSave, "Save", false, "save"},
        {},
        {kHistoryView, "History", true, "history-view"},
        {kContentView, "Content", true, "content-view"},
        {},
        {kAssemble, "Assemble", false, "assemble"},
        {kDismissAssembly, "Dismiss", false, "dismiss-assembly"},
        {kAssemblySetup, "Setup", false, "assembly-setup"},
        {},
        {kCopy, "Copy", false, "copy"},
        {kPaste, "Paste", false, "paste"},
        {},
        {kRename, "Rename", false, "rename"},
        {kDelete, "Delete", false, "delete"},
        {kProperties, "Properties", false, "properties"},
        {},
        {kViewLargeIcons, "Large", true, "large-icons"},
        {kViewSmallIcons, "Small", true, "small-icons"},
        {kViewList, "List", true, "list"},
        {kViewDetails, "Details", true, "details"},
        {},
        {kShowContigs, "Contigs", true, "object-contig"},
        {kExpandContigs, "Expand", true, "expand-contigs"},
        {kShowUnassembled, "Unassembled", true, "object-read-unassembled"},
        {kShowOther, "Other", true, "object-read-idle"},
        {},
        {kCamera, "Camera", false, "camera"}};
    return buttons;
}

std::span<const CommandImage> ExplorerMenuImages() {
    // Several commands may share one image: the GenBank, FASTA, EMBL and text imports use the
    // sequence file's, the ABI, SCF and ALF imports the trace file's. kColumns borrows the image
    // of the toolbar's Details button. A command on a toolbar button names its image in
    // ExplorerToolBar() instead, so one that moves off the toolbar needs an entry here to keep it.
    static const std::vector<CommandImage> images = [] {
        std::vector<CommandImage> list{
            {kCloseProject, "close-project"},
            {kSaveAs, "save-as"},
            {kRevert, "revert"},
            {kAddGenBank, "add-sequence-file"},
            {kAddFasta, "add-sequence-file"},
            {kAddEmbl, "add-sequence-file"},
            {kAddText, "add-sequence-file"},
            {kAddAbi, "add-trace-file"},
            {kAddScf, "add-trace-file"},
            {kAddAlf, "add-trace-file"},
            {kExportGenBank, "export"},
            {kExportFasta, "export"},
            {kExportEmbl, "export"},
            {kExportText, "export-text"},
            {kConvertContig, "convert-contig"},
            {kPrint, "print"},
            {kPrintPreview, "print-preview"},
            {kPrintSetup, "print-setup"},
            {kAppExit, "exit"},
            {kUndo, "undo"},
            {kCut, "cut"},
            {kSelectAll, "select-all"},
            {kInvertSelection, "invert-selection"},
            {kTrimEnds, "trim-ends"},
            {kTrimVector, "trim-vector"},
            {kCallPeaks, "call-peaks"},
            {kViewToolBar, "toolbar"},
            {kViewStatusBar, "status-bar"},
            {kSortAscending, "sort-ascending"},
            {kSortDescending, "sort-descending"},
            {kRefresh, "refresh"},
            {kOptions, "options"},
            {kAppAbout, "about"},
            {kAssemblySummary, "assembly-summary"},
            {kOpen, "open-object"},
            {kEdit, "edit-object"},
            {kReverseComplement, "reverse-complement"},
            {kFind, "find"},
            {kColumns, "details"},
        };
        // The sort commands share one image, added by loop so that the list covers the whole
        // range, both ends included, if the range changes.
        for (Id id = kSortByFirst; id <= kSortByLast; ++id) {
            list.push_back({id, "sort-by-column"});
        }
        return list;
    }();
    return images;
}

}  // namespace explorer
