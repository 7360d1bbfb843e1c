/*
 * Ties each assembly command to a handler that runs it and a rule that enables it. Both read the
 * same object context, so a command is offered for what its handler will act on. The handlers
 * leave the work to the assembly functions and the tool windows, and move the explorer to another
 * set only when that work reports success.
 */
#include "explorer/assembly/AssemblyCommandGroup.h"

#include <QWidget>

#include "app/api/AppShell.h"
#include "explorer/ExplorerCommandTable.h"
#include "explorer/ExplorerView.h"
#include "explorer/assembly/AssemblyCommands.h"
#include "explorer/model/AssemblyCommandRules.h"
#include "explorer/model/ExplorerAdapter.h"
#include "explorer/tools/ToolWindows.h"
#include "sequencing/project/ObjectNames.h"

namespace explorer {

namespace {

// The rule is captured by value as a function pointer, so it stays usable after this call has
// returned, and it is asked again at each update.
void EnableWhen(ExplorerCommandTable& table, app::cmd::Id id,
                bool (*rule)(const ObjectCommandContext&)) {
    table.Update(id, [rule](ExplorerCommandContext& context, platform::qt::CommandState& state) {
        state.enabled = rule(ObjectContextOf(context));
    });
}

// The counterpart of EnableWhen for rules that return the object to act on: finding one enables
// the command. The handlers call the same function to get that object.
template <class Target>
void EnableWhenTarget(ExplorerCommandTable& table, app::cmd::Id id, Target target) {
    table.Update(id, [target](ExplorerCommandContext& context, platform::qt::CommandState& state) {
        state.enabled = target(ObjectContextOf(context)).has_value();
    });
}

void Assemble(ExplorerCommandContext& context) {
    // Copies are passed on, so the launch does not depend on the context's pointers while its
    // modal dialog runs.
    std::vector<CObjInfo> selection;
    for (const CObjInfo* object : ObjectContextOf(context).selection) {
        selection.push_back(*object);
    }
    AssembleAndShow(context.View(), context.App(), context.DialogParent(), selection);
}

}  // namespace

bool AssembleAndShow(ExplorerView& view, app::Application& application, QWidget* parent,
                     const std::vector<CObjInfo>& objects) {
    // Taken before the launch, because the name and type of the set on show decide where the new
    // assembly belongs.
    const ExplorerState shown = view.GetState();
    const AssemblyLaunchResult result =
        AssembleFragments(application, parent, objects, shown.setName, shown.setType);
    if (!result.added) {
        return false;
    }
    // The new assembly is shown with its contigs.
    ExplorerState next = view.GetState();
    next.setType = objAssembly;
    next.setName = result.showSet;
    next.keepTree = false;
    view.ApplyState(next);
    return true;
}

void StartTrimming(ExplorerCommandContext& context, TrimMode mode) {
    std::vector<CObjInfo> selection;
    for (const CObjInfo* object : ObjectContextOf(context).selection) {
        selection.push_back(*object);
    }
    QWidget* parent = context.DialogParent();
    // The tool window gets the top-level window around the dialog parent, or null when there is no
    // parent.
    OpenFragTrimWindow(context.App(), context.Hub(), context.FileDialogs(), selection, mode,
                       parent != nullptr ? parent->window() : nullptr);
}

// Trimming needs a rule of its own, as it depends on the hub having a template for fragment
// windows as well as on the objects.
void EnableTrimming(ExplorerCommandTable& table, app::cmd::Id id) {
    table.Update(id, [](ExplorerCommandContext& context, platform::qt::CommandState& state) {
        state.enabled =
            CanStartTrimming(ObjectContextOf(context),
                             context.Hub().HasWindowTemplate(app::ObjectWindowKind::fragment));
    });
}

void StartPeakCalling(ExplorerCommandContext& context) {
    const ObjectCommandContext& scope = ObjectContextOf(context);
    // The enabling rule is checked again, so a run that arrives while it does not hold opens
    // nothing.
    if (!CanCallPeaks(scope)) {
        return;
    }
    QWidget* parent = context.DialogParent();
    OpenFragCallWindow(context.App(), context.Hub(), context.FileDialogs(),
                       PeakCallSelection(scope), parent != nullptr ? parent->window() : nullptr);
}

void RegisterAssemblyCommands(ExplorerCommandTable& table) {
    using namespace app::cmd;
    table.Command(kCallPeaks, StartPeakCalling);
    EnableWhen(table, kCallPeaks, CanCallPeaks);
    table.Command(kTrimEnds,
                  [](ExplorerCommandContext& context) { StartTrimming(context, TrimMode::ends); });
    EnableTrimming(table, kTrimEnds);
    table.Command(kTrimVector, [](ExplorerCommandContext& context) {
        StartTrimming(context, TrimMode::vector);
    });
    EnableTrimming(table, kTrimVector);

    table.Command(kAssemble, Assemble);
    EnableWhen(table, kAssemble, CanAssembleSelection);

    table.Command(kAssemblySetup, [](ExplorerCommandContext& context) {
        RunAssemblySetup(context.App(), context.DialogParent(), context.FileDialogs());
    });
    table.Update(kAssemblySetup, [](ExplorerCommandContext&, platform::qt::CommandState& state) {
        // Setup needs neither a selection nor a project: without a project RunAssemblySetup works
        // on the application's own settings.
        state.enabled = true;
    });

    table.Command(kDismissAssembly, [](ExplorerCommandContext& context) {
        // The target is held as a copy, so its name can still be used while the dismissal removes
        // the assembly.
        const std::optional<CObjInfo> assembly = DismissTarget(ObjectContextOf(context));
        ExplorerView& view = context.View();
        // Without a target no question is asked. When the user declines, or the assembly is still
        // there afterwards, the view stays on the set it shows.
        if (assembly && DismissAssembly(context.App(), assembly->m_name)) {
            view.ShowMainSet();
        }
    });
    EnableWhenTarget(table, kDismissAssembly, DismissTarget);

    // Each step may fail, and the view is touched only after the fragment has been added, so a
    // failed conversion leaves the panes as they were.
    table.Command(kConvertContig, [](ExplorerCommandContext& context) {
        const std::optional<CObjInfo> contig = ConvertTarget(ObjectContextOf(context));
        ExplorerView& view = context.View();
        if (!contig) {
            return;
        }
        const std::optional<CObjInfo> fragment = ConvertContigToFragment(context.App(), *contig);
        if (!fragment) {
            return;
        }
        // The new fragment is the last of the main set: selected, with its name open for
        // editing.
        view.ShowMainSet();
        // BeginListRename takes a pointer, so the entry is looked up in the project by type and
        // name instead of passing the address of the local copy. This comes after ShowMainSet,
        // which brings up the list in which the name is edited.
        const CObjInfo* shown =
            FindExplorerObject(context.App().GetProject(), fragment->m_type, fragment->m_name);
        view.BeginListRename(shown);
    });
    EnableWhenTarget(table, kConvertContig, ConvertTarget);

    table.Command(kAssemblySummary, [](ExplorerCommandContext& context) {
        const std::optional<CObjInfo> assembly = SummaryTarget(ObjectContextOf(context));
        if (assembly) {
            // The result is not needed: writing the file changes nothing that the panes show.
            WriteAssemblySummaryFile(context.App(), context.FileDialogs(), assembly->m_name);
        }
    });
    EnableWhenTarget(table, kAssemblySummary, SummaryTarget);
}

}  // namespace explorer
