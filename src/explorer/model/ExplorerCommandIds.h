/*
 * Gives names to the numeric command ids that menus, toolbar and keys send, so that handlers and
 * the code that enables commands agree on them. Most stand alone, some mark the ends of a range,
 * and the arrays at the end gather ids that are treated as a group. The ids are not in numeric
 * order, so check the whole list before adding one: two commands with the same number could not be
 * told apart.
 */
#pragma once

// The numbers of the explorer's commands, as its menus, toolbar and keys give them, and the
// groups of commands whose handlers come from elsewhere.

#include <array>
#include <cstdint>

namespace explorer_cmd {

using Id = std::uint32_t;

// Project file, import and export.
inline constexpr Id kOpenProject = 33868;
inline constexpr Id kCloseProject = 33863;
inline constexpr Id kSave = 33866;
inline constexpr Id kSaveAs = 33865;
inline constexpr Id kRevert = 33877;
inline constexpr Id kPrint = 33864;
inline constexpr Id kPrintPreview = 33862;
inline constexpr Id kPrintSetup = 33869;
inline constexpr Id kAddGenBank = 33853;
inline constexpr Id kAddFasta = 33854;
inline constexpr Id kAddAbi = 33855;
inline constexpr Id kAddScf = 33876;
inline constexpr Id kAddAlf = 33880;
inline constexpr Id kAddEmbl = 33856;
inline constexpr Id kAddText = 33878;
inline constexpr Id kExportGenBank = 33857;
inline constexpr Id kExportFasta = 33858;
inline constexpr Id kExportEmbl = 33859;
inline constexpr Id kExportText = 33872;

// Assembly and fragment tools.
inline constexpr Id kConvertContig = 33860;
inline constexpr Id kAssemble = 33799;
inline constexpr Id kAssemblySetup = 33867;
inline constexpr Id kTrimEnds = 33874;
inline constexpr Id kTrimVector = 33875;
inline constexpr Id kCallPeaks = 33879;
inline constexpr Id kDismissAssembly = 33798;
inline constexpr Id kAssemblySummary = 33861;

// Object commands and list display options.
inline constexpr Id kOpen = 33796;
inline constexpr Id kEdit = 33816;
inline constexpr Id kProperties = 33792;
inline constexpr Id kRename = 33793;
inline constexpr Id kDelete = 33794;
inline constexpr Id kReverseComplement = 33873;
inline constexpr Id kShowContigs = 33851;
inline constexpr Id kExpandContigs = 33852;
inline constexpr Id kShowUnassembled = 33849;
inline constexpr Id kShowOther = 33850;

// Clipboard.
inline constexpr Id kUndo = 33870;
inline constexpr Id kCut = 33838;
inline constexpr Id kCopy = 33839;
inline constexpr Id kPaste = 33840;

// The state and the frame.
inline constexpr Id kHistoryView = 33847;
inline constexpr Id kContentView = 33848;
inline constexpr Id kOptions = 33791;
inline constexpr Id kColumns = 33822;
inline constexpr Id kFind = 31823;
inline constexpr Id kOpenSet = 33810;
// The set type follows from the distance to the first id: 33802 - 33801 + 1 = 2, an assembly. The
// ids must therefore stay consecutive and in the order of the set types.
inline constexpr Id kShowSetTypeFirst = 33801;  // 33801 to 33808: set types 1 to 8
inline constexpr Id kShowSetTypeLast = 33808;
inline constexpr Id kViewList = 33771;
inline constexpr Id kViewLargeIcons = 33772;
inline constexpr Id kViewSmallIcons = 33773;
inline constexpr Id kViewDetails = 33774;
// Both ends belong to the range, which makes eight ids, 33776 to 33783. No other command here may
// take a number between them.
inline constexpr Id kSortByFirst = 33776;
inline constexpr Id kSortByLast = 33783;
inline constexpr Id kRefresh = 33785;
inline constexpr Id kSortAscending = 33787;
inline constexpr Id kSortDescending = 33788;
inline constexpr Id kTableCombo = 33790;
inline constexpr Id kFocusTableCombo = 33819;
inline constexpr Id kSelectAll = 33841;
inline constexpr Id kInvertSelection = 33842;
inline constexpr Id kCamera = 33871;
inline constexpr Id kExit = 57665;
inline constexpr Id kAbout = 57664;
inline constexpr Id kToggleToolBar = 59392;
inline constexpr Id kToggleStatusBar = 59393;

// The status panes.
inline constexpr Id kMessagePane = 61403;
inline constexpr Id kSetPane = 59140;
inline constexpr Id kModePane = 59141;

// Groups whose handlers other parts of the program register; until then they are disabled.
inline constexpr std::array<Id, 8> kAssemblyCommands{
    kAssemble,  kAssemblySetup,   kTrimEnds,      kTrimVector,
    kCallPeaks, kDismissAssembly, kConvertContig, kAssemblySummary};
// The size is written out by hand. With a longer list of ids the code does not compile, but with a
// shorter one the remaining places are silently filled with id 0, so change the number whenever a
// command is added or removed.
inline constexpr std::array<Id, 10> kObjectCommands{
    kOpen,        kEdit,          kProperties,      kRename,   kDelete, kReverseComplement,
    kShowContigs, kExpandContigs, kShowUnassembled, kShowOther};
inline constexpr std::array<Id, 4> kClipboardCommands{kUndo, kCut, kCopy, kPaste};
// These two ids are defined among the state and frame commands above but are grouped here; a
// command's section does not decide its group.
inline constexpr std::array<Id, 2> kSheetCommands{kOptions, kColumns};

}  // namespace explorer_cmd
