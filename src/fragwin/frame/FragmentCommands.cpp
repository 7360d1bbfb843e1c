/*
 * Connects command ids to actions and update callbacks that work on one FragmentView. The
 * registration functions run once, but their lambdas keep references to the view and its document,
 * so both must live as long as the target can call them. Panes are fetched anew at each call
 * because either may be null. Undo and Redo are carried out by the Chromatogram pane, with the
 * caret lent to it and taken back. Changed view options are stored in the working fragment first,
 * and only then are the panes, the document and the view told.
 */
#include "fragwin/frame/FragmentCommands.h"

#include <utility>

#include "app/api/CommandIds.h"
#include "app/api/PaneLayoutView.h"
#include "app/api/TWDialog.h"
#include "fragwin/FragmentPanes.h"
#include "fragwin/FragmentPrinting.h"
#include "fragwin/FragmentQuestions.h"
#include "fragwin/frame/FragmentView.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/model/FragmentFrameRules.h"
#include "fragwin/model/FragmentPositions.h"
#include "fragwin/model/SequenceFind.h"
#include "platform/print/PrintJob.h"
#include "platform/qt/Commands.h"

namespace fragwin {

namespace cmd = app::cmd;
using platform::qt::CommandState;
using platform::qt::CommandTarget;

namespace {

using Pane = FragmentView::Pane;

// Sets nothing but the enabled state; commands that also show a tick or a changing text use
// OnUpdate directly. The predicate runs at each update, so it must look up current state rather
// than keep a copy.
void Enable(CommandTarget& target, cmd::Id id, std::function<bool()> enabled) {
    target.OnUpdate(
        id, [enabled = std::move(enabled)](CommandState& state) { state.enabled = enabled(); });
}

bool DontCountGaps(FragmentView& view) {
    return view.Document().Fragment().m_view_settings.m_dont_count_gaps != 0;
}

// Writes only the flag into the working fragment; unlike ViewOptions, it sends no change notice
// after it.
void StoreDontCountGaps(FragmentView& view, bool dontCountGaps) {
    view.Document().GetFragment()->m_view_settings.m_dont_count_gaps = dontCountGaps ? 1 : 0;
}

// The caret of the active pane: the Sequence pane's when it is active, else the
// Chromatogram pane's (the Sequence pane's when there is none).
std::int32_t ActiveCaret(FragmentView& view) {
    FragmentSequencePane* sequence = view.SequencePane();
    FragmentChromPane* chrom = view.ChromPane();
    // The Info pane counts as not Sequence here, so with it active the Chromatogram pane's caret
    // is the one reported.
    if (view.ActivePane() != Pane::sequence && chrom != nullptr) {
        return chrom->GetCaret();
    }
    // Without either pane the answer is -1, which callers such as the position status text must
    // accept as no caret.
    return sequence != nullptr ? sequence->GetCaret() : -1;
}

// Proposes the present selection, asks, and selects what the answer amounts to in the Sequence
// pane. A cancelled question leaves both the selection and the stored gap flag alone.
void SetSelection(FragmentView& view) {
    FragmentSequencePane* sequence = view.SequencePane();
    if (sequence == nullptr) {
        return;
    }
    const CKySeqFrag& fragment = view.Document().Fragment();
    const SymbolRange proposal =
        ProposeSelection(fragment, sequence->GetSelection(), DontCountGaps(view));
    const auto answer =
        view.Questions().AskSelection({proposal.first, proposal.last, DontCountGaps(view)});
    if (!answer) {
        return;
    }
    // The numbers are read with the flag from the answer, not the stored one, because the user may
    // have switched gap counting in the same dialog.
    if (auto range = TakeSelection(fragment, answer->from, answer->to, answer->dontCountGaps)) {
        sequence->SelectRange(range->first, range->last);
    }
    // Kept even when the range was refused, so the next question opens with the user's latest
    // choice.
    StoreDontCountGaps(view, answer->dontCountGaps);
}

// Needs the Sequence pane even if the caret then goes to the Chromatogram pane, because the old
// selection is cleared there.
void SetCaretPosition(FragmentView& view) {
    FragmentSequencePane* sequence = view.SequencePane();
    if (sequence == nullptr) {
        return;
    }
    const auto answer =
        view.Questions().AskCaretPosition({ProposeCaret(ActiveCaret(view)), DontCountGaps(view)});
    if (!answer) {
        return;
    }
    const auto target =
        TakeCaret(view.Document().Fragment(), answer->position, answer->dontCountGaps);
    if (target) {
        // The pair -1, -1 clears the selection, so no old range stays beside the new caret.
        sequence->SelectRange(-1, -1);
        FragmentChromPane* chrom = view.ChromPane();
        // This is the same choice as in ActiveCaret, so the caret that was proposed is the one
        // that moves. The two tests must be changed together.
        if (view.ActivePane() == Pane::sequence || chrom == nullptr) {
            sequence->SetCaret(*target, true);
        } else {
            // Here the scrolling to the base is a call of its own, made after the caret is placed.
            chrom->SetCaret(*target);
            chrom->ScrollToBase(*target);
        }
    }
    StoreDontCountGaps(view, answer->dontCountGaps);
}

void ViewOptions(FragmentView& view) {
    CFragmentDoc& doc = view.Document();
    const auto settings = view.Questions().AskViewSettings(doc.Fragment().m_view_settings);
    // Cancel and an OK without a change end alike, so looking at the options does not mark the
    // document as changed.
    if (!settings || *settings == doc.Fragment().m_view_settings) {
        return;
    }
    // Must come before the calls below: they are handed no settings, so the new values have to be
    // in the fragment when they run.
    doc.GetFragment()->m_view_settings = *settings;
    if (FragmentSequencePane* sequence = view.SequencePane()) {
        sequence->ApplyViewSettings();
    }
    view.ApplyGapChromatogramFlag();
    doc.MarkSettingsChanged();
    view.FragmentChangedOutsideRow();
    view.KeepViewSettingsAsDefaults();
}

// The settings dialog on the application's record, then the calling on the working fragment.
void CallSecondaryPeaks(FragmentView& view) {
    const auto settings = view.Questions().AskPeakSettings(view.PeakSettings());
    if (!settings) {
        return;
    }
    // The settings are kept for the next run whatever the calling finds; only a result above 0 is
    // announced as a change to the fragment.
    view.PeakSettings() = *settings;
    if (view.Document().CallSecondaryPeaks(view.PeakSettings()) > 0) {
        view.FragmentChangedOutsideRow();
    }
}

// One Find Next of the Sequence pane's find dialog: the hit is selected with the caret on it,
// brought into view; a refusal or a miss is said in the pane's own message box.
void FindInSequencePane(FragmentView& view, const FindRequest& request) {
    FragmentSequencePane* sequence = view.SequencePane();
    if (sequence == nullptr) {
        return;
    }
    // Takes both the selection and the caret as they are now, so each Find Next can go on from the
    // hit the previous one left selected.
    const platform::Result<FindHit> hit =
        FindInSequence(view.Document().Fragment().m_sequence, request, sequence->GetSelection(),
                       sequence->GetCaret());
    if (!hit) {
        const platform::MessageBoxType type{platform::MessageButtons::Ok,
                                            platform::MessageIcon::None, 0};
        TwMessageBox(view.Frames(), hit.reason(), type);
        return;
    }
    // The range is set first and the caret second, so the caret of the hit is the one that stands
    // at the end.
    sequence->SelectRange(hit.value().range.first, hit.value().range.last);
    sequence->SetCaret(hit.value().caret, true);
}

void OpenSequenceFind(FragmentView& view) {
    FragmentSequencePane* sequence = view.SequencePane();
    if (sequence == nullptr) {
        return;
    }
    // The callback is used after this function has returned. It therefore holds the view and not
    // the pane, and FindInSequencePane fetches the pane again and checks it for each search.
    view.SequenceFind().Open(
        StartingFindRequest(view.Document().Fragment().m_view_settings), sequence->Widget(),
        [&view](const FindRequest& request) { FindInSequencePane(view, request); });
}

// Print and Print Preview of the Sequence pane; the other panes print on their own routes.
void PrintSequencePane(FragmentView& view, bool preview) {
    FragmentSequencePane* sequence = view.SequencePane();
    // The test is needed although the command has an update: that update leaves printing enabled
    // while another pane is active, and the command may then arrive here.
    if (view.ActivePane() != Pane::sequence || sequence == nullptr) {
        return;
    }
    // A null job means there is nothing to print. The job lives only for this block, so
    // PrintPaneJob must have finished with it when it returns.
    if (const std::unique_ptr<platform::PrintJob> job = view.SequencePrintJob()) {
        PrintPaneJob(view.Printer(), sequence->Widget(), view.Frames(), *job, preview);
    }
}

// The tick follows the pane that is really active, not the last command chosen, so it stays right
// when the pane is changed by other means. Choosing the active pane again does nothing.
void RegisterPaneCommand(CommandTarget& target, FragmentView& view, cmd::Id id, Pane pane) {
    target.OnCommand(id, [&view, pane] {
        if (view.ActivePane() != pane) {
            view.ActivatePane(pane);
        }
    });
    target.OnUpdate(
        id, [&view, pane](CommandState& state) { state.checked = view.ActivePane() == pane; });
}

}  // namespace

// Runs an edit on the Chromatogram pane as if it had been made at the Sequence pane's caret.
// Without both panes the action is not run at all.
void EditForSequencePane(FragmentView& view,
                         const std::function<void(FragmentChromPane&)>& action) {
    FragmentSequencePane* sequence = view.SequencePane();
    FragmentChromPane* chrom = view.ChromPane();
    if (sequence == nullptr || chrom == nullptr) {
        return;
    }
    // The caret is copied over before the action, so the edit starts from the Sequence pane's
    // position. It is copied back afterwards because the action may move it: if it starts at 12
    // and the action leaves 11, both panes end at 11.
    chrom->SetCaret(sequence->GetCaret());
    action(*chrom);
    sequence->SetCaret(chrom->GetCaret());
}

// Most actions here go straight to the document, and the matching predicate asks the same
// document, so the rules for what is allowed stay there. Close and Print Setup have no predicate.
void RegisterFragmentDocumentCommands(CommandTarget& target, FragmentView& view) {
    CFragmentDoc& doc = view.Document();
    target.OnCommand(cmd::kFileSave, [&doc] { doc.OnFileSave(); });
    Enable(target, cmd::kFileSave, [&doc] { return doc.CanSave(); });
    target.OnCommand(cmd::kFragmentSaveAs, [&doc] { doc.OnFileSaveAs(); });
    Enable(target, cmd::kFragmentSaveAs, [&doc] { return doc.CanSaveAs(); });
    target.OnCommand(cmd::kFragmentRevertToSaved, [&doc] { doc.OnRevertToSaved(); });
    Enable(target, cmd::kFragmentRevertToSaved, [&doc] { return doc.CanRevertToSaved(); });
    target.OnCommand(cmd::kFragmentRevertToExperimental, [&doc] { doc.OnRevertToExperimental(); });
    Enable(target, cmd::kFragmentRevertToExperimental,
           [&doc] { return doc.CanRevertToExperimental(); });
    target.OnCommand(cmd::kFileClose, [&view] { view.CloseWindow(); });
    target.OnCommand(cmd::kFragmentCallPeaks, [&view] { CallSecondaryPeaks(view); });
    Enable(target, cmd::kFragmentCallPeaks, [&doc] { return doc.CanCallSecondaryPeaks(); });
    target.OnCommand(cmd::kFilePrintSetup, [&view] { view.Printer().Setup(); });
}

void RegisterFragmentFrameCommands(CommandTarget& target, FragmentView& view) {
    RegisterPaneCommand(target, view, cmd::kInfoPane, Pane::info);
    RegisterPaneCommand(target, view, cmd::kSequencePane, Pane::sequence);
    RegisterPaneCommand(target, view, cmd::kChromatogramPane, Pane::chromatogram);
    // The neighbour is worked out when the command runs, from the pane active at that moment.
    target.OnCommand(cmd::kNextPane, [&view] { view.ActivatePane(NextPane(view.ActivePane())); });
    target.OnCommand(cmd::kPrevPane,
                     [&view] { view.ActivatePane(PreviousPane(view.ActivePane())); });

    target.OnCommand(cmd::kViewOptions, [&view] { ViewOptions(view); });
    Enable(target, cmd::kViewOptions, [&view] { return view.Document().IsEditable(); });

    // The pane layout becomes the read's and the application's; a window the user may not edit
    // is never marked modified for it, and a layout editor left with Cancel changes nothing.
    const auto storeLayout = [&view] {
        // Holds only the reference to the view and fetches the document at each call, so it does
        // not depend on locals of this function.
        CFragmentDoc& doc = view.Document();
        // Stored before KeepViewSettingsAsDefaults, so that the defaults are taken from a record
        // that already has the new layout.
        doc.GetFragment()->m_view_settings.m_layout = view.Layout().LayoutString();
        view.KeepViewSettingsAsDefaults();
        if (doc.IsEditable()) {
            doc.MarkChanged(false);
            view.FragmentChangedOutsideRow();
        }
    };
    app::RegisterPaneLayoutCommands(target, view.Layout(), storeLayout);

    // The status panes, with the dialogs behind the selection and position panes.
    target.OnCommand(cmd::kPaneSelection, [&view] { SetSelection(view); });
    // A missing Sequence pane is passed on as no selection, so the text is set in either case.
    target.OnUpdate(cmd::kPaneSelection, [&view](CommandState& state) {
        FragmentSequencePane* sequence = view.SequencePane();
        state.text = QString::fromStdString(
            SelectionStatusText(view.Document().Fragment(),
                                sequence != nullptr ? sequence->GetSelection() : std::nullopt));
    });
    target.OnCommand(cmd::kPanePosition, [&view] { SetCaretPosition(view); });
    target.OnUpdate(cmd::kPanePosition, [&view](CommandState& state) {
        state.text = QString::fromStdString(
            PositionStatusText(view.Document().Fragment(), ActiveCaret(view)));
    });
    target.OnUpdate(cmd::kMessagePane, [&view](CommandState& state) {
        FragmentSequencePane* sequence = view.SequencePane();
        // The text is cleared rather than left alone, otherwise the range of the Sequence pane
        // would stay on show after a change to another pane.
        if (view.ActivePane() != Pane::sequence || sequence == nullptr) {
            state.text = QString();
            return;
        }
        state.text = QString::fromStdString(RangeStatusText(
            view.Document().Fragment(), sequence->GetSelection(), sequence->GetCaret()));
    });

    // Find and printing belong to the panes: here the Sequence pane's, printed with the window's
    // printer. Find is disabled while the Info pane or no pane is active.
    target.OnCommand(cmd::kEditFind, [&view] {
        if (view.ActivePane() == Pane::sequence) {
            OpenSequenceFind(view);
        }
    });
    target.OnUpdate(cmd::kEditFind, [&view](CommandState& state) {
        state.enabled = view.ActivePane() == Pane::sequence && view.SequencePane() != nullptr;
        // The tick depends on the enabled state just set, so an open find dialog shows no tick
        // while another pane is active.
        state.checked = state.enabled && view.SequenceFind().IsOpen();
    });
    for (const bool preview : {false, true}) {
        const cmd::Id id = preview ? cmd::kFilePrintPreview : cmd::kFilePrint;
        // One handler serves both commands, with false for Print and true for Print Preview. The
        // flag is captured by value because the loop variable is gone when the command runs.
        target.OnCommand(id, [&view, preview] { PrintSequencePane(view, preview); });
        // The update decides only for the Sequence pane: the other panes' routes reach their
        // own printing first, and the Info pane's leaves its commands enabled.
        Enable(target, id, [&view] {
            // The job is asked for only to see whether there is one, so SequencePrintJob is called
            // at updates as well as when printing.
            return view.ActivePane() != Pane::sequence || view.SequencePrintJob() != nullptr;
        });
    }

    // Undo and Redo of the base row, also while the Sequence pane is active; the items name the
    // newest element (their keys stay on the actions).
    target.OnCommand(cmd::kEditUndo, [&view] {
        EditForSequencePane(view, [](FragmentChromPane& chrom) { chrom.Undo(); });
    });
    target.OnUpdate(cmd::kEditUndo, [&view](CommandState& state) {
        FragmentChromPane* chrom = view.ChromPane();
        // UndoName is asked for only when this is true, which covers both a missing pane and an
        // empty undo list. A name of Typing would give the text "&Undo Typing".
        state.enabled = chrom != nullptr && chrom->CanUndo();
        state.text = state.enabled ? QString::fromStdString("&Undo " + chrom->UndoName())
                                   : QStringLiteral("&Undo");
    });
    target.OnCommand(cmd::kEditRedo, [&view] {
        EditForSequencePane(view, [](FragmentChromPane& chrom) { chrom.Redo(); });
    });
    target.OnUpdate(cmd::kEditRedo, [&view](CommandState& state) {
        FragmentChromPane* chrom = view.ChromPane();
        // As for Undo, the enabled state guards the use of the pane pointer in the text below.
        state.enabled = chrom != nullptr && chrom->CanRedo();
        state.text = state.enabled ? QString::fromStdString("&Redo " + chrom->RedoName())
                                   : QStringLiteral("&Redo");
    });
}

void RegisterSequencePaneCommands(CommandTarget& target, FragmentView& view) {
    // Looks the pane up at each call, so commands registered once keep working when the pane comes
    // or goes. The lambda is copied into the callbacks and holds only the view reference.
    const auto pane = [&view] { return view.SequencePane(); };
    // Wraps an action so that it does nothing without a Sequence pane. The target is captured by
    // reference for use during this registration only; the stored inner lambda has its own copies
    // of the lookup and the action.
    const auto onPane = [&target, pane](cmd::Id id, auto action) {
        target.OnCommand(id, [pane, action] {
            if (FragmentSequencePane* sequence = pane()) {
                action(*sequence);
            }
        });
    };
    onPane(cmd::kShowTwoStrands, [](FragmentSequencePane& s) { s.ToggleTwoStrands(); });
    target.OnUpdate(cmd::kShowTwoStrands, [pane](CommandState& state) {
        state.enabled = pane() != nullptr;
        // The enabled state comes first in the test, so the pane is dereferenced only when it
        // exists. The updates below rely on the same order.
        state.checked = state.enabled && pane()->IsTwoStrands();
    });
    onPane(cmd::kShowOneLetterCode, [](FragmentSequencePane& s) { s.ToggleAminoAcidCode(); });
    target.OnUpdate(cmd::kShowOneLetterCode, [pane](CommandState& state) {
        state.enabled = pane() != nullptr;
        state.checked = state.enabled && pane()->IsOneLetterCode();
    });
    // The size serves both the action and the tick; 0 stands for no grouping in the table and in
    // the comparison with GroupSize.
    const std::pair<cmd::Id, int> groups[] = {{cmd::kGroupBy1, 1},   {cmd::kGroupBy3, 3},
                                              {cmd::kGroupBy5, 5},   {cmd::kGroupBy10, 10},
                                              {cmd::kGroupBy20, 20}, {cmd::kNoGrouping, 0}};
    for (const auto& [id, size] : groups) {
        // The init capture makes a copy under the same name: C++17 does not let a lambda capture a
        // structured binding directly, and the table is gone when the command runs.
        onPane(id, [size = size](FragmentSequencePane& s) {
            if (size == 0) {
                s.NoGrouping();
            } else {
                s.GroupBy(size);
            }
        });
        target.OnUpdate(id, [pane, size = size](CommandState& state) {
            state.enabled = pane() != nullptr;
            // At most one entry is ticked, since the sizes differ: 10 ticks only Group by 10, and
            // a size outside the table, such as 7, ticks none.
            state.checked = state.enabled && pane()->GroupSize() == size;
        });
    }
    // Shared by both translation commands, which need a range to work on. Clear Translations gets
    // no such condition.
    const auto withSelection = [pane] {
        return pane() != nullptr && pane()->GetSelection().has_value();
    };
    onPane(cmd::kTranslateDirect, [](FragmentSequencePane& s) { s.TranslateDirect(); });
    Enable(target, cmd::kTranslateDirect, withSelection);
    onPane(cmd::kTranslateComplementary,
           [](FragmentSequencePane& s) { s.TranslateComplementary(); });
    Enable(target, cmd::kTranslateComplementary, withSelection);
    onPane(cmd::kClearTranslations, [](FragmentSequencePane& s) { s.ClearTranslations(); });
    for (const cmd::Id id : {cmd::kSequenceFindNextAmbiguous, cmd::kSequenceFindPrevAmbiguous}) {
        // Both commands share the loop body, so the direction is fixed here, once for each id, and
        // kept in the callback.
        const bool next = id == cmd::kSequenceFindNextAmbiguous;
        onPane(id, [&view, next](FragmentSequencePane& s) {
            if (!s.FindAmbiguous(next)) {
                TwMessageBox(view.Frames(), fragwin::kNoMoreAmbiguities);
            }
        });
    }
    // Deletion through the base row: only while there is one to carry it out.
    onPane(cmd::kEditDelete, [](FragmentSequencePane& s) { s.DeleteAtCaret(); });
    target.OnUpdate(cmd::kEditDelete, [&view, pane](CommandState& state) {
        const FragmentSequencePane* sequence = pane();
        // The pane is asked for its delete state only when both panes exist; otherwise a disabled
        // plain Delete stands in, so a text naming an earlier target does not stay in the menu.
        const DeleteCommand command = sequence != nullptr && view.ChromPane() != nullptr
                                          ? sequence->DeleteCommandState()
                                          : DeleteCommand{false, "&Delete"};
        state.enabled = command.enabled;
        state.text = QString::fromStdString(command.text);
    });
    // Copy puts the selected letters on the clipboard as text.
    onPane(cmd::kEditCopy, [&view](FragmentSequencePane& s) {
        // Only a failure is reported, with its reason; a successful copy says nothing.
        if (const platform::Status copied = s.CopySelectedText(); !copied) {
            TwMessageBox(view.Frames(), copied.reason());
        }
    });
    target.OnUpdate(cmd::kEditCopy, [pane](CommandState& state) {
        const auto selection = pane() != nullptr ? pane()->GetSelection() : std::nullopt;
        state.enabled = selection.has_value();
        // Positions are stored from 0 and shown from 1, with the last base included: a selection
        // of 0 to 9 reads "from 1 bp to 10 bp".
        state.text = selection ? QStringLiteral("&Copy sequence from %1 bp to %2 bp")
                                     .arg(selection->first + 1)
                                     .arg(selection->last + 1)
                               : QStringLiteral("&Copy");
    });
    onPane(cmd::kEditSelectAll,
           [](FragmentSequencePane& s) { s.SelectRange(0, s.SequenceLength() - 1); });
}

}  // namespace fragwin
