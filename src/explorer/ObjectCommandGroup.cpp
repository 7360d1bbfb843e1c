#include "explorer/ObjectCommandGroup.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "app/api/AppShell.h"
#include "explorer/ExplorerCommandTable.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ExplorerOptionsSheet.h"
#include "explorer/ObjListBox.h"
#include "explorer/ObjectCommands.h"
#include "explorer/ObjectListModel.h"
#include "explorer/model/ExplorerAdapter.h"
#include "explorer/model/ObjectExchange.h"
#include "explorer/model/ObjectRules.h"

namespace explorer {
namespace {

using platform::qt::CommandState;

void EnableWhen(ExplorerCommandTable& table, explorer_cmd::Id id,
                bool (*rule)(const ObjectCommandContext&)) {
    table.Update(id, [rule](ExplorerCommandContext& context, CommandState& state) {
        state.enabled = rule(ObjectContextOf(context));
    });
}

// Whether the object's window can be opened: the program has the window's template.
bool HasWindowFor(ExplorerCommandContext& context, const CObjInfo* object) {
    if (object == nullptr) {
        return false;
    }
    const bool contig = IsContigType(object->m_type);
    return context.Hub().HasWindowTemplate(contig ? app::ObjectWindowKind::contig
                                                  : app::ObjectWindowKind::fragment);
}

// The list shows the same set again with its new contents.
void RefreshList(CExplorerFrame& frame) {
    frame.RefreshAll();
}

QClipboard& Clipboard() {
    return *QGuiApplication::clipboard();
}

}  // namespace

const ExchangeToken& RunExchangeToken() {
    static const ExchangeToken token = ExchangeToken::MakeRandom();
    return token;
}

void RegisterObjectCommands(ExplorerCommandTable& table) {
    using namespace explorer_cmd;
    // Open and Edit act on windows of objects: without their templates they stay disabled.
    table.Command(kOpen, [](ExplorerCommandContext& context) {
        OpenObjects(ObjectContextOf(context), context.App());
    });
    table.Update(kOpen, [](ExplorerCommandContext& context, CommandState& state) {
        const ObjectCommandContext objects = ObjectContextOf(context);
        state.enabled = CanOpenObject(objects) && HasWindowFor(context, ContextOrFirst(objects));
    });
    table.Command(kEdit, [](ExplorerCommandContext& context) {
        CExplorerFrame& frame = context.Frame();
        if (EditObject(ObjectContextOf(context), context.App(), context.DialogParent())) {
            RefreshList(frame);
        }
    });
    EnableWhen(table, kEdit, CanOpenObject);

    table.Command(kProperties, [](ExplorerCommandContext& context) {
        const int mode = context.Data() != nullptr ? 1 : 0;
        ShowObjectProperties(ObjectContextOf(context), mode, context.State().dataKind,
                             context.App(), &context.Frame());
    });
    EnableWhen(table, kProperties, CanShowProperties);

    // Rename opens the name of the object for editing; the edit's end renames it.
    table.Command(kRename, [](ExplorerCommandContext& context) {
        const ObjectCommandContext objects = ObjectContextOf(context);
        CExplorerFrame& frame = context.Frame();
        if (objects.listActive) {
            frame.BeginListRename(objects.focused != nullptr ? objects.focused
                                                             : ContextOrFirst(objects));
        } else {
            frame.BeginSetRename(objects.contextItem != nullptr ? objects.contextItem
                                                                : objects.treeSelected);
        }
    });
    EnableWhen(table, kRename, CanRenameObject);

    table.Command(kDelete, [](ExplorerCommandContext& context) {
        CExplorerFrame& frame = context.Frame();
        if (DeleteObjects(ObjectContextOf(context), context.App())) {
            frame.ShowMainSet();
        }
    });
    EnableWhen(table, kDelete, CanDeleteObjects);

    table.Command(kReverseComplement, [](ExplorerCommandContext& context) {
        CExplorerFrame& frame = context.Frame();
        if (MakeReverseComplement(ObjectContextOf(context), -1, context.App())) {
            frame.ShowMainSet();
        }
    });
    EnableWhen(table, kReverseComplement, CanReverseComplement);

    // The list's display flags.
    for (const Id id : {kShowContigs, kExpandContigs, kShowUnassembled, kShowOther}) {
        table.Command(id, [id](ExplorerCommandContext& context) {
            CExplorerFrame& frame = context.Frame();
            ObjectListModel& model = frame.List().Model();
            model.SetShowFlags(ToggleShowFlag(model.List().GetShowFlags(), static_cast<int>(id)));
            RefreshList(frame);
        });
        table.Update(id, [id](ExplorerCommandContext& context, CommandState& state) {
            state.enabled = true;
            state.checked = IsShowFlagChecked(context.Frame().List().Model().List().GetShowFlags(),
                                              static_cast<int>(id));
        });
    }
}

void RegisterClipboardCommands(ExplorerCommandTable& table) {
    using namespace explorer_cmd;
    table.Command(kCopy, [](ExplorerCommandContext& context) {
        const ExplorerState& state = context.State();
        CopyObjects(ObjectContextOf(context), RunExchangeToken(), state.dataKind, state.setType,
                    state.setName, context.App(), Clipboard());
    });
    EnableWhen(table, kCopy, CanCopyObjects);
    table.Command(kPaste, [](ExplorerCommandContext& context) {
        CExplorerFrame& frame = context.Frame();
        if (PasteFromClipboard(Clipboard(), RunExchangeToken(), -1, context.App())) {
            frame.ShowMainSet();
        }
    });
    table.Update(kPaste, [](ExplorerCommandContext& context, CommandState& state) {
        const QMimeData* data = Clipboard().mimeData();
        state.enabled = !context.State().setName.empty() && data != nullptr &&
                        DropActionFor(*data) != Qt::IgnoreAction;
    });
    // Undo and Cut have nothing to do in the explorer: the group leaves them disabled.
}

void RegisterSheetCommands(ExplorerCommandTable& table) {
    using namespace explorer_cmd;
    table.Command(kOptions, [](ExplorerCommandContext& context) {
        CExplorerFrame& frame = context.Frame();
        const ExplorerState state = context.State();
        frame.SaveColumnLayout();
        if (ShowOptionsSheet(context.App(), state.dataKind, state.setType, true, &frame)) {
            frame.RefreshAll();
        }
    });
    table.Update(kOptions,
                 [](ExplorerCommandContext&, CommandState& state) { state.enabled = true; });
    table.Command(kColumns, [](ExplorerCommandContext& context) {
        CExplorerFrame& frame = context.Frame();
        const ExplorerState state = context.State();
        frame.SaveColumnLayout();
        if (ShowColumnsSheet(context.App(), state.dataKind, state.setType, &frame)) {
            frame.RefreshAll();
        }
    });
    table.Update(kColumns, [](ExplorerCommandContext& context, CommandState& state) {
        state.enabled = context.Frame().GetViewMode() == 2;
    });
}

void EndObjectRename(ExplorerCommandContext& context, const CObjInfo& object,
                     const std::string& name) {
    CExplorerFrame& frame = context.Frame();
    const bool setItem = context.Data() == nullptr;
    const LabelEditResult result =
        EndObjectLabelEdit(object, name.c_str(), setItem, context.App(), context.DialogParent());
    if (result.outcome == LabelEditResult::renamed) {
        frame.RefreshAll();
    } else if (result.outcome == LabelEditResult::refused) {
        // The editor opens again on the object, so the user can correct the name.
        if (setItem) {
            frame.BeginSetRename(&object);
        } else {
            frame.BeginListRename(
                FindExplorerObject(context.App().GetProject(), object.m_type, object.m_name));
        }
    }
}

}  // namespace explorer
