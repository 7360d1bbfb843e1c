/*
 * Fills the explorer's command table with handlers for objects, the clipboard and the two settings
 * sheets, each usually paired with an update function that decides whether the command is enabled.
 * Registration captures no view or project: a handler takes them from the context it is called
 * with, passes the work to the object functions, and has the view reload when they report a
 * change. Pasted objects go through a before-and-after comparison of keys, so that just the new
 * ones end up selected. Renaming comes in two halves: the command opens the label editor, and
 * EndObjectRename later receives the typed text.
 */
#include "explorer/ObjectCommandGroup.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdint>
#include <set>
#include <vector>

#include "app/api/AppShell.h"
#include "app/model/ProjectDocument.h"
#include "explorer/ExplorerCommandTable.h"
#include "explorer/ExplorerOptionsSheet.h"
#include "explorer/ExplorerView.h"
#include "explorer/ObjListBox.h"
#include "explorer/ObjectCommands.h"
#include "explorer/ObjectListModel.h"
#include "explorer/WindowOpenProgress.h"
#include "explorer/model/ExplorerAdapter.h"
#include "explorer/model/ExplorerState.h"
#include "explorer/model/ObjectExchange.h"
#include "explorer/model/ObjectList.h"
#include "explorer/model/ObjectRules.h"
#include "sequencing/project/ObjectNames.h"

namespace explorer {

namespace {

using platform::qt::CommandState;

// Ties a command's enabled state to a rule over the objects it would act on. The rule is a plain
// function pointer held by value, so the stored update function depends on nothing local, and the
// object context is built anew at each update.
void EnableWhen(ExplorerCommandTable& table, app::cmd::Id id,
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
    // There are two window kinds, so a type that is not a contig counts as a fragment here.
    const bool contig = IsContigType(object->m_type);
    return context.Hub().HasWindowTemplate(contig ? app::ObjectWindowKind::contig
                                                  : app::ObjectWindowKind::fragment);
}

// The list shows the same set again with its new contents.
void RefreshList(ExplorerView& view) {
    view.RefreshAll();
}

// The list's display commands and the options they toggle.
struct ShowCommand {
    app::cmd::Id id;
    ListShowOption option;
};
constexpr ShowCommand kShowCommands[] = {{app::cmd::kShowContigs, ListShowOption::contigs},
                                         {app::cmd::kExpandContigs, ListShowOption::expandContigs},
                                         {app::cmd::kShowUnassembled, ListShowOption::unassembled},
                                         {app::cmd::kShowOther, ListShowOption::otherFragments}};

QClipboard& Clipboard() {
    return *QGuiApplication::clipboard();
}

}  // namespace

// The token is made on the first call and stays the same until the program ends. Copy and paste
// both pass it on; a fresh token per call would leave the two with different values.
const ExchangeToken& RunExchangeToken() {
    static const ExchangeToken token = ExchangeToken::MakeRandom();
    return token;
}

void RegisterObjectCommands(ExplorerCommandTable& table) {
    using namespace app::cmd;
    // Open and Edit act on windows of objects: without their templates they stay disabled.
    table.Command(kOpen, [](ExplorerCommandContext& context) {
        // The progress object lives on this handler's stack and OpenObjects gets its address, so
        // it lasts until the opening returns.
        WindowOpenProgress progress(context.DialogParent());
        OpenObjects(ObjectContextOf(context), context.App(), &progress);
    });
    table.Update(kOpen, [](ExplorerCommandContext& context, CommandState& state) {
        const ObjectCommandContext objects = ObjectContextOf(context);
        // One object stands for the whole selection: the context object or the first one. When
        // there is neither, HasWindowFor gets null and the command is disabled.
        state.enabled = CanOpenObject(objects) && HasWindowFor(context, ContextOrFirst(objects));
    });
    table.Command(kEdit, [](ExplorerCommandContext& context) {
        ExplorerView& view = context.View();
        if (EditObject(ObjectContextOf(context), context.App(), context.DialogParent())) {
            RefreshList(view);
        }
    });
    EnableWhen(table, kEdit, CanOpenObject);

    table.Command(kProperties, [](ExplorerCommandContext& context) {
        // Whether the caller attached data to the command picks the mode; the data itself is not
        // read here.
        const int mode = context.Data() != nullptr ? 1 : 0;
        ShowObjectProperties(ObjectContextOf(context), mode, context.State().dataKind,
                             context.App(), context.DialogParent());
    });
    EnableWhen(table, kProperties, CanShowProperties);

    // Rename opens the name of the object for editing; the edit's end renames it.
    table.Command(kRename, [](ExplorerCommandContext& context) {
        const ObjectCommandContext objects = ObjectContextOf(context);
        ExplorerView& view = context.View();
        // The active pane decides which label is edited. In the list the focused object comes
        // before the context or first one; in the tree the item under the context menu comes
        // before the selected one.
        if (objects.listActive) {
            view.BeginListRename(objects.focused != nullptr ? objects.focused
                                                            : ContextOrFirst(objects));
        } else {
            view.BeginSetRename(objects.contextItem != nullptr ? objects.contextItem
                                                               : objects.treeSelected);
        }
    });
    EnableWhen(table, kRename, CanRenameObject);

    table.Command(kDelete, [](ExplorerCommandContext& context) {
        ExplorerView& view = context.View();
        // The view can go to the main set at two points: when DeleteObjects calls back, and again
        // here once it returns true.
        if (DeleteObjects(ObjectContextOf(context), context.App(),
                          [&view] { view.ShowMainSet(); })) {
            view.ShowMainSet();
        }
    });
    EnableWhen(table, kDelete, CanDeleteObjects);

    table.Command(kReverseComplement, [](ExplorerCommandContext& context) {
        ExplorerView& view = context.View();
        if (MakeReverseComplement(ObjectContextOf(context), -1, context.App())) {
            view.ShowMainSet();
        }
    });
    EnableWhen(table, kReverseComplement, CanReverseComplement);

    // The list's display flags.
    for (const ShowCommand command : kShowCommands) {
        // The option is copied out because the lambdas below are kept in the table after the loop
        // variable is gone.
        const ListShowOption option = command.option;
        table.Command(command.id, [option](ExplorerCommandContext& context) {
            ExplorerView& view = context.View();
            ObjectListModel& model = view.List().Model();
            // The flags live in the list model, and the update function below reads its check mark
            // from the same place, so the mark and the list's setting cannot drift apart. Setting
            // them is followed by a refresh to show the list under the new flags.
            model.SetShowFlags(ToggleShowFlag(model.List().GetShowFlags(), option));
            RefreshList(view);
        });
        table.Update(command.id, [option](ExplorerCommandContext& context, CommandState& state) {
            state.enabled = true;
            state.checked =
                IsShowFlagChecked(context.View().List().Model().List().GetShowFlags(), option);
        });
    }
}

void RegisterClipboardCommands(ExplorerCommandTable& table) {
    using namespace app::cmd;
    table.Command(kCopy, [](ExplorerCommandContext& context) {
        const ExplorerState& state = context.State();
        CopyObjects(ObjectContextOf(context), RunExchangeToken(), state.dataKind, state.setType,
                    state.setName, context.App(), Clipboard());
    });
    EnableWhen(table, kCopy, CanCopyObjects);
    table.Command(kPaste, [](ExplorerCommandContext& context) {
        app::Application& application = context.App();
        // The lambda may hold the application by reference because ShowAddedToMainSet calls it
        // before returning.
        ShowAddedToMainSet(context.View(), application, [&application] {
            return PasteFromClipboard(Clipboard(), RunExchangeToken(), -1, application);
        });
    });
    table.Update(kPaste, [](ExplorerCommandContext& context, CommandState& state) {
        // Qt may return null here when the clipboard offers no data, so the pointer is tested
        // before DropActionFor dereferences it.
        const QMimeData* data = Clipboard().mimeData();
        state.enabled = !context.State().setName.empty() && data != nullptr &&
                        DropActionFor(*data) != Qt::IgnoreAction;
    });
    // Undo and Cut have nothing to do in the explorer: the group leaves them disabled.
}

// Runs the given addition, then shows the main set with just the new objects selected and the
// first of them focused. With A and B held before and A, B and C shown after, only C is selected.
// An object whose key was already held does not count as new.
bool ShowAddedToMainSet(ExplorerView& view, app::Application& application,
                        const std::function<bool()>& add) {
    // The objects held before, by their keys: in another project every object is new.
    std::set<ObjectKey> held;
    ExplorerEntryList entries;
    // Without a project, or when the entries cannot be collected, the held set stays empty and
    // every object shown afterwards counts as added.
    if (const CKySeqProject* project = application.GetProject();
        project != nullptr &&
        CollectChildEntries(project, objMainSet,
                            StateSetDescriptor(ExplorerState(1, objMainSet, nullptr)), entries)) {
        for (const CObjInfo* entry : entries) {
            // Keys are kept rather than pointers, since the addition may replace the descriptors.
            held.insert(ObjectKey::Of(*entry));
        }
    }
    // Must be read before the addition runs; a different value afterwards means the held keys
    // belong to another project and are dropped.
    const std::uint64_t generation = application.Session().GetGeneration();
    // On failure the view, its selection and the focus stay as they were.
    if (!add()) {
        return false;
    }
    // The list has to be rebuilt before the loop below, which collects pointers to the objects it
    // shows now.
    view.ShowMainSet();
    if (application.Session().GetGeneration() != generation) {
        held.clear();
    }
    CXObjListBox& list = view.List();
    const CObjectList& shown = list.Model().List();
    std::vector<const CObjInfo*> added;
    for (int index = 0; index < shown.GetCount(); ++index) {
        if (!held.contains(shown.GetKeyAt(index))) {
            added.push_back(shown.GetObjectAt(index));
        }
    }
    // Clearing first keeps a selection that was already there from mixing with the added objects.
    list.UnselectAll();
    list.SelectObjects(added, true);
    if (!added.empty()) {
        list.FocusData(added.front());
    }
    view.FocusList();
    return true;
}

// The column layout is saved before the sheet opens, and stays saved even when the sheet returns
// false. The state is copied, so the kind and set type passed on do not depend on the view's state
// changing meanwhile.
void RunOptionsSheet(ExplorerCommandContext& context) {
    ExplorerView& view = context.View();
    const ExplorerState state = context.State();
    view.SaveColumnLayout();
    if (ShowOptionsSheet(context.App(), state.dataKind, state.setType, true,
                         context.DialogParent())) {
        view.RefreshAll();
    }
}

void RegisterSheetCommands(ExplorerCommandTable& table) {
    using namespace app::cmd;
    table.Command(kOptions, RunOptionsSheet);
    table.Update(kOptions,
                 [](ExplorerCommandContext&, CommandState& state) { state.enabled = true; });
    table.Command(kColumns, [](ExplorerCommandContext& context) {
        ExplorerView& view = context.View();
        const ExplorerState state = context.State();
        view.SaveColumnLayout();
        if (ShowColumnsSheet(context.App(), state.dataKind, state.setType,
                             context.DialogParent())) {
            view.RefreshAll();
        }
    });
    // Columns can be chosen only while the list is in details mode.
    table.Update(kColumns, [](ExplorerCommandContext& context, CommandState& state) {
        state.enabled = context.View().GetViewMode() == CObjectList::modeDetails;
    });
}

// Takes the text typed into a label and either refreshes the view or reopens the editor; an
// outcome other than renamed or refused changes nothing here. A context without data means the
// edit was made on a set item in the tree, otherwise in the list.
void EndObjectRename(ExplorerCommandContext& context, const CObjInfo& object,
                     const std::string& name) {
    ExplorerView& view = context.View();
    const bool setItem = context.Data() == nullptr;
    const LabelEditResult result =
        EndObjectLabelEdit(object, name.c_str(), setItem, context.App(), context.DialogParent());
    if (result.outcome == LabelEditResult::renamed) {
        view.RefreshAfterRename(object, name);
    } else if (result.outcome == LabelEditResult::refused) {
        // The editor opens again on the object, so the user can correct the name.
        if (setItem) {
            view.BeginSetRename(&object);
        } else {
            // The list's object is looked up again by its type and its present name, the refused
            // one not having been applied, so the editor opens on the descriptor the project holds
            // now.
            view.BeginListRename(
                FindExplorerObject(context.App().GetProject(), object.m_type, object.m_name));
        }
    }
}

}  // namespace explorer
