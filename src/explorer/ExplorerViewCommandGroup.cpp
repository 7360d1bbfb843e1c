#include "explorer/ExplorerViewCommandGroup.h"

#include <QDialog>

#include "app/api/AppShell.h"
#include "app/api/TWDialog.h"
#include "explorer/ExplorerCommandTable.h"
#include "explorer/ExplorerView.h"
#include "explorer/ObjListBox.h"
#include "explorer/ObjectCommandGroup.h"
#include "explorer/SetListBox.h"
#include "explorer/model/ExplorerAdapter.h"
#include "explorer/model/ObjectList.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/WindowDisable.h"
#include "sequencing/host/SequencingHost.h"
#include "uikit/CameraDlg.h"
#include "uikit/MessageDlg.h"
#include "uikit/model/KitMessages.h"

using app::TwMessageBox;

using uikit::CCameraDlg;
using uikit::CMessageDlg;
using uikit::CWyvDialog;
using uikit::MessageDlgTemplate;
using uikit::WyvIsHintOff;
using uikit::WyvMessageBoxWithHint;
using uikit::WyvMessageSink;

namespace explorer {

using app::cmd::Id;
using platform::qt::CommandState;
using platform::qt::FromAnsi;
using namespace app::cmd;

namespace {

// The list's view modes by their commands.
struct ViewModeCommand {
    Id id;
    int mode;
};
constexpr ViewModeCommand kViewModes[] = {{kViewList, CObjectList::modeList},
                                          {kViewDetails, CObjectList::modeDetails},
                                          {kViewLargeIcons, CObjectList::modeLargeIcons},
                                          {kViewSmallIcons, CObjectList::modeSmallIcons}};

// The set tree's item opens in its window: a contig, or a fragment the content view shows.
std::optional<app::ObjectWindowKind> OpenSetKind(ExplorerCommandContext& c) {
    const CObjInfo* set = c.View().GetActiveSetNode();
    if (set == nullptr) {
        return std::nullopt;
    }
    CSubsetInfo info;
    if (!GetExplorerItemInfo(c.App().GetProject(), *set, info) || info.m_isTop) {
        return std::nullopt;
    }
    if (IsContigType(set->m_type)) {
        return app::ObjectWindowKind::contig;
    }
    if (set->m_type == objFragmentUnassembled) {
        return app::ObjectWindowKind::fragment;
    }
    return std::nullopt;
}

void OpenSet(ExplorerCommandContext& c) {
    const std::optional<app::ObjectWindowKind> kind = OpenSetKind(c);
    const CObjInfo* set = c.View().GetActiveSetNode();
    if (!kind || set == nullptr || !c.Hub().HasWindowTemplate(*kind)) {
        return;
    }
    const CObjInfo descriptor = *set;
    c.Hub().OnAppNotify(*kind == app::ObjectWindowKind::contig ? app::AppNotify::openContig
                                                               : app::AppNotify::openFragment,
                        descriptor);
}

// The warning sink of the list's copy to a file.
class HostMessages final : public WyvMessageSink {
public:
    explicit HostMessages(SequencingHost& host) : host_(host) {}
    void ShowWarning(const std::string& text) override {
        host_.TwMessageBox(text, SequencingHost::MbOk | SequencingHost::MbIconWarning, 0);
    }

private:
    SequencingHost& host_;
};

// The hint of the Camera in the other modes, until the user turns it off.
constexpr char kCameraHintKey[] = "CameraUsageTip";
constexpr char kPasteNow[] =
    "Now you can start or switch to another application and paste the copied data there.";
constexpr char kImportNow[] =
    "Now you can start or switch to another application and import the saved data there.";

// The camera dialog over the list, offering the selection when `offerSelection` and there is
// one, with the main frame disabled while it runs; the list's rows, all or the selected ones,
// go to the clipboard or a file as chosen. Whether a copy was made, and where.
enum class CameraCopy { none, clipboard, file };
CameraCopy CopyList(ExplorerCommandContext& c, bool offerSelection) {
    CXObjListBox& list = c.View().List();
    const bool hasSelection = offerSelection && list.GetSelectedCount() > 0;
    CCameraDlg dialog(hasSelection, hasSelection && list.GetSelectedCount() > 1 ? 1 : 0, true,
                      c.DialogParent());
    {
        const platform::qt::ScopedWindowDisable disable(c.Hub().Widget());
        if (dialog.exec() != QDialog::Accepted) {
            return CameraCopy::none;
        }
    }
    const bool selectedOnly = dialog.m_nRange == 1;
    if (dialog.m_bToClipboard) {
        return list.CopyToClipboard(selectedOnly) ? CameraCopy::clipboard : CameraCopy::none;
    }
    HostMessages messages(c.App().Host());
    return list.CopyToFile(selectedOnly, c.FileDialogs(), messages) ? CameraCopy::file
                                                                    : CameraCopy::none;
}

// "Ca&mera...": outside the details mode the hint says that the copy takes the list's columns
// first; "Show Me..." switches to the details mode, offers the columns in the options and
// copies the whole list, saying what to do next.
void RunCamera(ExplorerCommandContext& c) {
    const bool details = c.View().GetViewMode() == CObjectList::modeDetails;
    platform::Profile& suite = c.App().SuiteProfile();
    if (details || WyvIsHintOff(suite, kCameraHintKey) ||
        WyvMessageBoxWithHint(MessageDlgTemplate::CameraUsage(), std::nullopt, std::nullopt,
                              CMessageDlg::FlagCenter, c.DialogParent(), suite,
                              kCameraHintKey) != CWyvDialog::IdOk) {
        CopyList(c, true);
        return;
    }
    c.View().SetViewMode(CObjectList::modeDetails);
    RunOptionsSheet(c);
    const CameraCopy copy = CopyList(c, false);
    if (copy != CameraCopy::none) {
        TwMessageBox(c.App().Frames(), copy == CameraCopy::clipboard ? kPasteNow : kImportNow,
                     {platform::MessageButtons::Ok, platform::MessageIcon::Information});
    }
}

// Sorts the list by the column in the direction (+1, -1) and keeps the layout.
void Sort(ExplorerView& view, int column, int direction) {
    if (column < 0) {
        return;
    }
    view.List().SortByColumn(column, direction);
    view.SaveColumnLayout();
}

void RegisterSortCommands(ExplorerCommandTable& table) {
    for (const Id id : {kSortAscending, kSortDescending}) {
        const int sign = id == kSortAscending ? 1 : -1;
        table.Command(id, [sign](ExplorerCommandContext& c) {
            Sort(c.View(), c.View().List().Model().List().GetSortColumn(), sign);
        });
        table.Update(id, [sign](ExplorerCommandContext& c, CommandState& s) {
            const CObjectList& list = c.View().List().Model().List();
            s.enabled = list.GetSortColumn() >= 0;
            s.checked = s.enabled && list.GetSortDirection(list.GetSortColumn()) == sign;
        });
    }
    // One "by" item per column of the list.
    for (Id id = kSortByFirst; id <= kSortByLast; ++id) {
        const int column = static_cast<int>(id - kSortByFirst);
        table.Command(id, [column](ExplorerCommandContext& c) {
            const CObjectList& list = c.View().List().Model().List();
            const int current = list.GetSortColumn();
            Sort(c.View(), column, current >= 0 ? list.GetSortDirection(current) : 1);
        });
        table.Update(id, [column](ExplorerCommandContext& c, CommandState& s) {
            const std::vector<XObjListColumn>& columns = c.View().Columns();
            const bool exists = column < static_cast<int>(columns.size());
            s.enabled = exists;
            s.checked = exists && c.View().List().Model().List().GetSortColumn() == column;
            if (exists) {
                s.text = "by &" + FromAnsi(columns[column].m_header);
            }
        });
    }
}

}  // namespace

void RegisterStateCommands(ExplorerCommandTable& table) {
    for (const auto& [id, view] : {std::pair{kContentView, ExplorerView::kContentTreeView},
                                   std::pair{kHistoryView, ExplorerView::kHistoryTreeView}}) {
        table.Command(id, [view = view](ExplorerCommandContext& c) { c.View().SetTreeView(view); });
        table.Update(id, [view = view](ExplorerCommandContext& c, CommandState& s) {
            s.checked = c.View().Tree().GetView() == view;
        });
    }

    // The program has no search of objects: the key does nothing, so it is disabled.
    table.Disable(kFind);

    table.Update(kOpenSet, [](ExplorerCommandContext& c, CommandState& s) {
        const std::optional<app::ObjectWindowKind> kind = OpenSetKind(c);
        s.enabled = kind.has_value() && c.Hub().HasWindowTemplate(*kind);
    });
    table.Command(kOpenSet, OpenSet);
}

void RegisterWindowCommands(ExplorerCommandTable& table) {
    for (const ViewModeCommand command : kViewModes) {
        const int mode = command.mode;
        table.Command(command.id,
                      [mode](ExplorerCommandContext& c) { c.View().SetViewMode(mode); });
        table.Update(command.id, [mode](ExplorerCommandContext& c, CommandState& s) {
            s.checked = c.View().GetViewMode() == mode;
        });
    }
    RegisterSortCommands(table);
    // The set types, which no menu of the program carries.
    for (Id id = kShowSetTypeFirst; id <= kShowSetTypeLast; ++id) {
        const auto type = static_cast<std::int32_t>(id - kShowSetTypeFirst + 1);
        table.Command(id, [type](ExplorerCommandContext& c) { c.View().ShowSetType(type); });
        table.Update(id, [type](ExplorerCommandContext& c, CommandState& s) {
            s.text = "&" + FromAnsi(GetItemTypeNoun(type, true, true));
            s.checked = c.View().GetState().setType == type;
        });
    }
    table.Command(kRefresh, [](ExplorerCommandContext& c) { c.View().RefreshAll(); });
    // The keys go on to the list's view.
    table.Command(kSelectAll, [](ExplorerCommandContext& c) {
        c.View().FocusList();
        c.View().List().SelectAll();
    });
    table.Command(kInvertSelection, [](ExplorerCommandContext& c) {
        c.View().FocusList();
        c.View().List().InvertSelection();
    });
    for (const Id id : {kSelectAll, kInvertSelection}) {
        table.Update(id, [](ExplorerCommandContext& c, CommandState& s) {
            s.enabled = c.View().ActivePane() == ExplorerView::Pane::list;
        });
    }
    table.Command(kCamera, RunCamera);
    // The table combo has no window: its key does nothing.
    table.Command(kFocusTableCombo, [](ExplorerCommandContext&) {});
    table.Command(kAppExit, [](ExplorerCommandContext& c) { c.View().CloseWindow(); });
    table.Command(kAppAbout, [](ExplorerCommandContext& c) { c.App().ShowAbout(); });
}

}  // namespace explorer
