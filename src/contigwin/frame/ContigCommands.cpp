/*
 * Registers handlers on a command target that act on the contig window through its ContigView. The
 * handlers read settings from the document's working contig, let the rule functions shape a
 * dialog's proposal and take its answer, and write the result back to the same contig. View
 * Options and layout changes are written first and then announced through MarkSettingsChanged,
 * which also makes them the application's defaults. The handlers hold the view by reference and
 * look up the active pane when they run, so the view must outlive the target.
 */
#include "contigwin/frame/ContigCommands.h"

#include <QString>
#include <utility>

#include "app/api/CommandIds.h"
#include "app/api/PaneLayoutView.h"
#include "contigwin/ContigDoc.h"
#include "contigwin/ContigPaneView.h"
#include "contigwin/frame/ContigView.h"
#include "platform/qt/Commands.h"
#include "sequencing/contig/KyContig.h"

namespace contigwin {

namespace {

namespace cmd = app::cmd;
using contigwin::ContigPane;
using platform::qt::CommandState;
using platform::qt::CommandTarget;

// The window's panes: Info, Graph and Alignment.
constexpr int kPaneCount = 3;

// Returns a reference, so a write through it changes the document's working copy and not a
// temporary.
CKyContig& WorkingContig(ContigView& view) {
    return view.Document().Copy().ContigForSave();
}

// After a change of the contig's settings: the working contig and its document are modified,
// and the settings are the application's from now on. The project changes only when the contig
// is saved into it; a No to the save question leaves it as it was.
void MarkSettingsChanged(ContigView& view) {
    // Callers write the new settings before coming here: the last step copies them out of the
    // working contig, so a later write would miss the defaults.
    WorkingContig(view).SetChanged(true);
    view.Document().Model().MarkSettingsChanged();
    view.Document().SetModifiedFlag(true);
    view.KeepViewSettingsAsDefaults();
}

void StoreLayout(ContigView& view) {
    WorkingContig(view).m_view_settings.m_panes_layout = view.Layout().LayoutString();
    MarkSettingsChanged(view);
}

// Whether the rows show their chromatograms now; for a contig without chromatogram rows, what
// its settings ask for.
bool ChromatogramsShown(ContigView& view, bool& available) {
    const auto state = view.AlignmentPane().Chromatograms();
    const ContigViewSettings& settings = WorkingContig(view).m_view_settings;
    // One chromatogram row is enough, shown or hidden; the stored flag has no say in this.
    available = state && (state->someShown || state->someHidden);
    if (!state) {
        return settings.m_show_as_graph != 0;
    }
    // A mixture counts as not shown: with two rows shown and one hidden both flags are true, so
    // the result is false while `available` is true.
    return state->someShown && !state->someHidden;
}

void ViewOptions(ContigView& view) {
    ContigViewSettings& settings = WorkingContig(view).m_view_settings;
    bool available = false;
    const bool shown = ChromatogramsShown(view, available);
    // A stored graph flag of 1 still gives showAsGraph false here when there is no chromatogram
    // row to show.
    contigwin::ViewOptionsAnswer answer{settings.m_dont_count_gaps != 0,
                                        settings.m_show_as_graph != 0 && available,
                                        settings.m_weights, settings.m_panes_layout};
    // A Cancel, or an answer that makes no change, leaves before anything is written, so the
    // document does not become modified. The comparison gets `shown` as well as the settings
    // because the rows can differ from the stored flag.
    if (!view.AskViewOptions(answer, available) ||
        !contigwin::ViewOptionsChange(settings, shown, answer)) {
        return;
    }
    // `settings` refers into the working contig, so this must come before the recomputation and
    // before the settings are copied as defaults.
    contigwin::TakeViewOptions(settings, answer);
    view.RecomputeWeights();
    if (view.AlignmentPane().Chromatograms()) {
        view.AlignmentPane().ShowAllChromatograms(answer.showAsGraph && available);
    }
    MarkSettingsChanged(view);
}

void SetSelection(ContigView& view) {
    CKyContig& contig = WorkingContig(view);
    const bool dontCountGaps = contig.m_view_settings.m_dont_count_gaps != 0;
    const contigwin::SelectionProposal proposal =
        contigwin::ProposeContigSelection(contig, view.GetColumnSelection(), dontCountGaps);
    // An empty answer is a Cancel: neither the selection nor the gap flag changes.
    const auto answer = view.AskSelection({proposal.from, proposal.to, dontCountGaps});
    if (!answer) {
        return;
    }
    // The columns are worked out with the flag from the answer, not the stored one, since the user
    // may have switched gap counting in the dialog along with the numbers.
    view.SelectColumns(
        contigwin::TakeContigSelection(contig, answer->from, answer->to, answer->dontCountGaps));
    // Kept in the working contig so that the next proposal and the status text start from this
    // choice.
    contig.m_view_settings.m_dont_count_gaps = answer->dontCountGaps ? 1 : 0;
}

void RegisterPaneCommand(CommandTarget& target, ContigView& view, platform::qt::CommandId id,
                         ContigPane pane) {
    target.OnCommand(id, [&view, pane] {
        // Choosing the pane that is already active does nothing.
        if (view.ActivePane() != pane) {
            view.ActivatePane(pane);
        }
    });
    target.OnUpdate(id, [&view, pane](CommandState& s) {
        s.enabled = view.HasPane(pane);
        s.checked = view.ActivePane() == pane;
    });
}

void RegisterStatusPanes(CommandTarget& target, ContigView& view) {
    target.OnCommand(cmd::kPaneSelection, [&view] { SetSelection(view); });
    target.OnUpdate(cmd::kPaneSelection, [&view](CommandState& s) {
        s.text = QString::fromStdString(contigwin::SelectionStatusText(
            WorkingContig(view), view.GetColumnSelection(), view.GraphDragPosition()));
    });
    // The position pane stays in the status bar but is disabled and blank in this window, and a
    // click on it does nothing.
    target.OnCommand(cmd::kPanePosition, [] {});
    target.OnUpdate(cmd::kPanePosition, [](CommandState& s) {
        s.enabled = false;
        s.text = QString();
    });
    target.OnCommand(cmd::kMessagePane, [] {});
    target.OnUpdate(cmd::kMessagePane, [&view](CommandState& s) {
        // Without a range text for the active pane, s.text is left untouched instead of being
        // cleared.
        if (auto text = contigwin::RangeStatusText(view.ActivePane(), view.GetColumnSelection())) {
            s.text = QString::fromStdString(*text);
        }
    });
}

// Print, Print Preview and Camera act on the active pane; Print Setup on the application's
// printer.
void RegisterPrintCommands(CommandTarget& target, ContigView& view) {
    for (const auto& [id, mode] :
         {std::pair{cmd::kFilePrint, ContigView::PrintMode::dialog},
          std::pair{cmd::kFilePrintPreview, ContigView::PrintMode::preview}}) {
        // `mode = mode` makes a copy for the lambda, as C++17 does not allow a structured binding
        // to be captured by its plain name.
        target.OnCommand(id, [&view, mode = mode] { view.Print(view.ActivePane(), mode); });
        target.OnUpdate(id,
                        [&view](CommandState& s) { s.enabled = view.CanPrint(view.ActivePane()); });
    }
    target.OnCommand(cmd::kTextCamera, [&view] { view.CopyCamera(view.ActivePane()); });
    target.OnUpdate(cmd::kTextCamera, [&view](CommandState& s) {
        s.enabled = view.CanCopyCamera(view.ActivePane());
    });
    target.OnCommand(cmd::kFilePrintSetup, [&view] { view.PrintSetup(); });
    target.OnUpdate(cmd::kFilePrintSetup,
                    [&view](CommandState& s) { s.enabled = view.CanPrintSetup(); });
}

}  // namespace

void RegisterContigDocumentCommands(CommandTarget& target, ContigView& view) {
    target.OnCommand(cmd::kFileSave, [&view] { view.Document().Save(); });
    target.OnUpdate(cmd::kFileSave, [&view](CommandState& s) {
        // Both must hold: a read-only contig cannot be saved, and an unchanged one has nothing to
        // save.
        s.enabled = view.Document().IsEditable() && view.Document().IsContigChanged();
    });
    target.OnCommand(cmd::kFileClose, [&view] { view.CloseWindow(); });
}

void RegisterContigFrameCommands(CommandTarget& target, ContigView& view) {
    RegisterPaneCommand(target, view, cmd::kContigInfoPane, ContigPane::info);
    RegisterPaneCommand(target, view, cmd::kContigGraphPane, ContigPane::graph);
    RegisterPaneCommand(target, view, cmd::kContigAlignmentPane, ContigPane::alignment);
    // A missing pane is passed over.
    target.OnCommand(cmd::kNextPane, [&view] {
        ContigPane pane = contigwin::NextPane(view.ActivePane());
        // The first step is already taken, so the loop runs only while it lands on a missing pane.
        // The limit of kPaneCount further steps ends it even if HasPane is false for all of them.
        for (int tries = 0; tries < kPaneCount && !view.HasPane(pane); ++tries) {
            pane = contigwin::NextPane(pane);
        }
        view.ActivatePane(pane);
    });
    target.OnCommand(cmd::kPrevPane, [&view] {
        ContigPane pane = contigwin::PreviousPane(view.ActivePane());
        for (int tries = 0; tries < kPaneCount && !view.HasPane(pane); ++tries) {
            pane = contigwin::PreviousPane(pane);
        }
        view.ActivatePane(pane);
    });
    target.OnCommand(cmd::kViewOptions, [&view] { ViewOptions(view); });
    target.OnUpdate(cmd::kViewOptions,
                    [&view](CommandState& s) { s.enabled = view.Document().IsEditable(); });
    // The callback puts the layout string into the contig, so a layout change also marks the
    // document modified.
    app::RegisterPaneLayoutCommands(
        target, view.Layout(), [&view] { StoreLayout(view); }, "\tAlt+F6");
    RegisterStatusPanes(target, view);
    RegisterPrintCommands(target, view);
}

}  // namespace contigwin
