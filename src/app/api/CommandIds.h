#pragma once

// The program's command ids: every menu item, toolbar button, key, status pane and bar control
// that a frame routes has its number here, under one name, and nowhere else. The numbers are
// those the program has always used (the framework's standard commands among them), so that the
// tools and anything else that sends a command by number keep reaching it. Frames, their command
// groups and the application take their ids from this table. Window-free models below the shell
// never see these numbers: they keep their own enums (without numbers), or their callers hand
// them the ids.

#include "platform/qt/CommandId.h"

namespace app::cmd {

using Id = platform::qt::CommandId;

// --- The framework's standard commands, bars and panes, shared by every frame ---------------

inline constexpr Id kFileClose = 57602;
inline constexpr Id kFilePrintSetup = 57606;
inline constexpr Id kWindowArrange = 57649;
inline constexpr Id kWindowCascade = 57650;
inline constexpr Id kWindowTile = 57651;
inline constexpr Id kAppAbout = 57664;
inline constexpr Id kAppExit = 57665;
inline constexpr Id kHelpFinder = 57667;
inline constexpr Id kContextHelp = 57669;
inline constexpr Id kHelp = 57670;
inline constexpr Id kViewToolBar = 59392;    // the explorer's toolbar, the main frame's Standard
inline constexpr Id kViewStatusBar = 59393;  // the status bar
inline constexpr Id kMessagePane = 61403;    // the status bar's message pane

// --- The document windows (fragment and contig): the same command in either window ----------

// The framework's Save of the document.
inline constexpr Id kFileSave = 57603;
inline constexpr Id kViewOptions = 32969;
inline constexpr Id kEditPaneLayout = 33005;
inline constexpr Id kShowMaximized = 33015;
// The hidden items of the View menu between which the active pane's menu stands.
inline constexpr Id kPaneMenuStart = 32959;
inline constexpr Id kPaneMenuEnd = 32961;

// --- The main frame ---------------------------------------------------------------------------

// The status bar's panes of the active view.
inline constexpr Id kPanePosition = 32948;
inline constexpr Id kPaneSelection = 32947;
// The combos of the pane toolbar over the fragment sequence pane.
inline constexpr Id kFontNameCombo = 32938;
inline constexpr Id kFontSizeCombo = 32934;

// --- The explorer -----------------------------------------------------------------------------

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

// Object commands and the list's display options.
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

// Clipboard, and the menu of a right-button drop.
inline constexpr Id kUndo = 33870;
inline constexpr Id kCut = 33838;
inline constexpr Id kCopy = 33839;
inline constexpr Id kPaste = 33840;
inline constexpr Id kDropCopyHere = 33844;
inline constexpr Id kDropMoveHere = 33845;
inline constexpr Id kDropCancel = 33846;

// The explorer's state and its frame.
inline constexpr Id kHistoryView = 33847;
inline constexpr Id kContentView = 33848;
inline constexpr Id kOptions = 33791;
inline constexpr Id kColumns = 33822;
inline constexpr Id kFind = 31823;
inline constexpr Id kOpenSet = 33810;
inline constexpr Id kShowSetTypeFirst = 33801;  // 33801 to 33808: set types 1 to 8
inline constexpr Id kShowSetTypeLast = 33808;
inline constexpr Id kViewList = 33771;
inline constexpr Id kViewLargeIcons = 33772;
inline constexpr Id kViewSmallIcons = 33773;
inline constexpr Id kViewDetails = 33774;
inline constexpr Id kSortByFirst = 33776;  // 33776 to 33783: the list's columns 1 to 8
inline constexpr Id kSortByLast = 33783;
inline constexpr Id kRefresh = 33785;
inline constexpr Id kSortAscending = 33787;
inline constexpr Id kSortDescending = 33788;
inline constexpr Id kTableCombo = 33790;
inline constexpr Id kFocusTableCombo = 33819;
inline constexpr Id kSelectAll = 33841;
inline constexpr Id kInvertSelection = 33842;
inline constexpr Id kCamera = 33871;

// The explorer's status panes besides the message pane.
inline constexpr Id kSetPane = 59140;
inline constexpr Id kModePane = 59141;

// --- The outline text view and the Info panes built on it -------------------------------------

inline constexpr Id kToggleFolder = 30409;
inline constexpr Id kExpandOneLevel = 30410;
inline constexpr Id kExpandBranch = 30412;
inline constexpr Id kCollapseAround = 30413;
inline constexpr Id kCollapseBranch = 30415;
inline constexpr Id kSelectFolder = 30416;
inline constexpr Id kTextCamera = 30417;
// Zoom of a chromatogram pane.
inline constexpr Id kZoomIn = 32882;
inline constexpr Id kZoomOut = 32883;
inline constexpr Id kEditProperties = 32951;  // handled by the Info panes
inline constexpr Id kFindOnSequence = 32975;  // handled by the Info panes
inline constexpr Id kFilePrint = 57607;
inline constexpr Id kFilePrintDirect = 57608;
inline constexpr Id kFilePrintPreview = 57609;
inline constexpr Id kEditCopy = 57634;
inline constexpr Id kEditCut = 57635;
inline constexpr Id kEditSelectAll = 57642;
// Edit commands of the panes that edit bases; the Info panes show them disabled, so that the
// frame's own do not act while an Info pane is active.
inline constexpr Id kEditPaste = 57637;
inline constexpr Id kEditDelete = 32906;
inline constexpr Id kEditUndo = 57643;
inline constexpr Id kEditRedo = 57644;

// --- The contig window's alignment pane, and the panes of every object window ----------------

inline constexpr Id kNextPane = 57680;
inline constexpr Id kPrevPane = 57681;
inline constexpr Id kShowChromatogramFor = 32950;
inline constexpr Id kShowAllChromatograms = 32963;
inline constexpr Id kHideAllChromatograms = 32964;
inline constexpr Id kFindPreviousAmbiguous = 32977;
inline constexpr Id kFindNextAmbiguous = 32978;
inline constexpr Id kMoveFragment = 33018;
inline constexpr Id kReverseComplementFragment = 33022;
inline constexpr Id kBlockRight = 33024;
inline constexpr Id kBlockLeft = 33027;
inline constexpr Id kFragmentLeft = 33028;
inline constexpr Id kFragmentRight = 33029;

// --- The contig window's Graph pane ------------------------------------------------------------

inline constexpr Id kGraphZoomIn = 32879;
inline constexpr Id kGraphZoomOut = 32880;
inline constexpr Id kGraphFitToScreen = 32881;
// Opens the window of the read chosen in the graph.
inline constexpr Id kOpenFragment = 32946;

// --- The fragment window ----------------------------------------------------------------------

// The document's commands.
inline constexpr Id kFragmentSaveAs = 57604;
inline constexpr Id kFragmentRevertToSaved = 32965;
inline constexpr Id kFragmentRevertToExperimental = 32981;
inline constexpr Id kFragmentCallPeaks = 32989;
// Edits (Undo, Redo, Paste and Delete are the edit commands above) are carried out by the
// chromatogram pane's base row whichever pane the user works in.
inline constexpr Id kEditFind = 32903;
// The frame's panes, layout and options.
inline constexpr Id kViewWindowToolBar = 32927;
inline constexpr Id kViewPaneToolBar = 32928;
inline constexpr Id kInfoPane = 32920;
inline constexpr Id kSequencePane = 32917;
inline constexpr Id kChromatogramPane = 32922;
// The sequence pane's commands (Next Pane and Previous Pane are the alignment pane's above).
inline constexpr Id kSequenceFindPrevAmbiguous = 32954;
inline constexpr Id kSequenceFindNextAmbiguous = 32955;
inline constexpr Id kShowTwoStrands = 32887;
inline constexpr Id kShowOneLetterCode = 32956;
inline constexpr Id kTranslateDirect = 32908;
inline constexpr Id kTranslateComplementary = 32953;
inline constexpr Id kClearTranslations = 32888;
inline constexpr Id kSetNumberOfBlocks = 32905;
inline constexpr Id kGroupBy1 = 32907;
inline constexpr Id kGroupBy3 = 32892;
inline constexpr Id kGroupBy5 = 32893;
inline constexpr Id kGroupBy10 = 32894;
inline constexpr Id kGroupBy20 = 32895;
// The sequence pane's formatting: the mode, the styles, the font dialog, the colour menu under
// the Color button and its colours (1083 and 1092 lie in the range but have no colour).
inline constexpr Id kFormattingMode = 32972;
inline constexpr Id kFontBold = 32935;
inline constexpr Id kFontUnderline = 32936;
inline constexpr Id kFontItalic = 32937;
inline constexpr Id kFormatSelection = 32962;
inline constexpr Id kFontColor = 32976;
inline constexpr Id kColourBlack = 1079;
inline constexpr Id kColourGray50 = 1080;
inline constexpr Id kColourDarkRed = 1081;
inline constexpr Id kColourDarkYellow = 1082;
inline constexpr Id kColourTeal = 1084;
inline constexpr Id kColourDarkBlue = 1085;
inline constexpr Id kColourViolet = 1086;
inline constexpr Id kColourWhite = 1087;
inline constexpr Id kColourGray25 = 1088;
inline constexpr Id kColourRed = 1089;
inline constexpr Id kColourYellow = 1090;
inline constexpr Id kColourBrightGreen = 1091;
inline constexpr Id kColourBlue = 1093;
inline constexpr Id kColourPink = 1094;
inline constexpr Id kColourGreen = 1095;
inline constexpr Id kColourTurquoise = 1096;
inline constexpr Id kNoGrouping = 32896;

// --- The contig window -----------------------------------------------------------------------

// Save, View Options, Edit Pane Layout, Show Maximized, Close and the status panes are the
// commands above.
inline constexpr Id kContigInfoPane = 32923;
inline constexpr Id kContigGraphPane = 32924;
inline constexpr Id kContigAlignmentPane = 32925;
inline constexpr Id kContigViewWindowToolBar = 32926;
inline constexpr Id kContigViewPaneToolBar = 32929;

// --- The trimming window ---------------------------------------------------------------------

inline constexpr Id kTrimCalculate = 33000;
inline constexpr Id kTrimSettings = 32982;
inline constexpr Id kTrimAndExit = 32983;
inline constexpr Id kTrimSelectAll = 32984;
inline constexpr Id kTrimDisplaySequence = 32985;
inline constexpr Id kTrimClose = 32986;  // Esc
inline constexpr Id kTrimUnselectAll = 32987;

// --- The tool windows (trimming, secondary peaks) ----------------------------------------------

inline constexpr Id kToolOk = 1;      // the bottom bar's OK, and Enter
inline constexpr Id kToolCancel = 2;  // the bottom bar's Cancel

// --- The secondary-peak window ----------------------------------------------------------------

inline constexpr Id kCallPeaksReplaceNs = 33001;
inline constexpr Id kCallPeaksReplaceEdited = 33002;
inline constexpr Id kCallPeaksSelectAll = 32992;
inline constexpr Id kCallPeaksUnselectAll = 32993;

// --- The polylinker editor of the vector trimming settings ------------------------------------

inline constexpr Id kPolylinkerAddEnzymeSites = 32995;
inline constexpr Id kPolylinkerSelectAllPoints = 32996;
inline constexpr Id kPolylinkerUnselectAllPoints = 32997;
inline constexpr Id kPolylinkerRemoveAllPoints = 32998;
inline constexpr Id kPolylinkerRemoveSelectedPoints = 33016;

// --- The user tools ---------------------------------------------------------------------------

// The tools menu numbers its tools from a range of ids of its own, which its window-free tool
// tree allocates and menus and routing treat as tool commands: ToolCommandIds
// (app/tools/model/ToolCommandIds.h) is where that range is kept.

}  // namespace app::cmd
