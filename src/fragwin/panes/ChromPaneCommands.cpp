/*
 * Connects the chromatogram pane's menu commands to the pane and its graph window, and defines the
 * context menu that offers many of them. RegisterChromPaneCommands installs a handler that runs a
 * command and, for nearly all of them, an update that sets its enabled state and text. The
 * handlers keep a reference to the pane, so the pane must live as long as they can be called. They
 * ask for the graph window on each call and allow for its absence, so registration does not need
 * one.
 */
#include "fragwin/panes/ChromPaneCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

#include "app/api/CommandIds.h"
#include "app/api/TWDialog.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/model/FragmentPositions.h"
#include "graphs/chrom/ChromoGraphWnd.h"
#include "graphs/chrom/model/ChromMath.h"
#include "graphs/framework/DataManagerWnd.h"
#include "platform/qt/Commands.h"
#include "uikit/CameraDlg.h"

using app::TwMessageBox;

using uikit::CCameraDlg;

namespace fragwin {

namespace cmd = app::cmd;
using graphs::CChromoGraphWnd;
using platform::qt::CommandState;
using platform::qt::CommandTarget;
using platform::qt::MenuCommand;
using platform::qt::MenuItemSpec;
using platform::qt::MenuSeparator;
using platform::qt::Submenu;

namespace {

// The selection's ends in order; nothing without a selection or with an end of -1.
std::optional<std::pair<int, int>> OrderedSelection(const CChromoGraphWnd& window) {
    if (!window.HasSelection()) {
        return std::nullopt;
    }
    // An end that the window leaves unset stays -1 and is caught below.
    int from = -1;
    int to = -1;
    window.GetSelection(&from, &to);
    if (from == -1 || to == -1) {
        return std::nullopt;
    }
    return std::pair{std::min(from, to), std::max(from, to)};
}

// The range is 0-based and the text 1-based: "&Copy" with 4 and 9 gives "&Copy sequence from 5 bp
// to 10 bp".
QString RangeText(const char* verb, const std::pair<int, int>& range) {
    return QStringLiteral("%1 sequence from %2 bp to %3 bp")
        .arg(QString::fromUtf8(verb))
        .arg(range.first + 1)
        .arg(range.second + 1);
}

void ShowWarning(ChromPaneCommandView& pane, const std::string& text) {
    const platform::MessageBoxType type{platform::MessageButtons::Ok,
                                        platform::MessageIcon::Exclamation, 0};
    TwMessageBox(pane.Frames(), pane.Widget(), text, type);
}

// Copy and Cut name the selected bases; without a selection they are disabled.
void RegisterClipboardCommand(CommandTarget& target, ChromPaneCommandView& pane, cmd::Id id,
                              const char* verb, bool cut) {
    target.OnCommand(id, [&pane, cut] {
        if (CChromoGraphWnd* window = pane.Window()) {
            cut ? window->Cut() : window->Copy();
        }
    });
    // Only the pointer to the verb is captured, not its text, so callers must pass a string that
    // outlives the handler, such as a literal.
    target.OnUpdate(id, [&pane, verb, cut](CommandState& state) {
        CChromoGraphWnd* window = pane.Window();
        const auto range = window != nullptr ? OrderedSelection(*window) : std::nullopt;
        // A range exists only when there is a window, so testing it first also guards the window
        // calls that follow.
        state.enabled = range && (cut ? window->CanCut() : window->CanCopy());
        state.text = state.enabled ? RangeText(verb, *range) : QString::fromUtf8(verb);
    });
}

// Hands the raw ends of the selection to DeleteCommandOf, which orders them and disables the
// command when one is -1. OrderedSelection would not do here: it returns nothing for an unset end,
// and the command would then name the symbol at the caret. Without a window the document is passed
// as not editable, which gives the bare disabled text.
void UpdateDelete(ChromPaneCommandView& pane, CommandState& state) {
    CChromoGraphWnd* window = pane.Window();
    std::optional<SymbolRange> selection;
    if (window != nullptr && window->CanCopy() && window->HasSelection()) {
        int from = -1;
        int to = -1;
        window->GetSelection(&from, &to);
        selection = SymbolRange{from, to};
    }
    const DeleteCommand command = DeleteCommandOf(
        pane.Document().Fragment(), window != nullptr && pane.Document().IsEditable(), selection,
        window != nullptr ? window->GetCaret() : -1);
    state.enabled = command.enabled;
    state.text = QString::fromStdString(command.text);
}

void UpdatePaste(ChromPaneCommandView& pane, CommandState& state) {
    // The disabled state and plain text are set first, so each early return below leaves a
    // complete answer.
    state.enabled = false;
    state.text = QStringLiteral("&Paste");
    CChromoGraphWnd* window = pane.Window();
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (window == nullptr || clipboard->text().isEmpty() || !pane.Document().IsEditable()) {
        return;
    }
    // The text names the caret, or the lower end of a selection if there is one: with ends 9 and 4
    // it reads "&Paste sequence at 5 bp". A selection with an unset end keeps the command
    // disabled.
    int position = window->GetCaret();
    if (window->HasSelection()) {
        const auto range = OrderedSelection(*window);
        if (!range) {
            return;
        }
        position = range->first;
    }
    state.enabled = true;
    state.text = QStringLiteral("&Paste sequence at %1 bp").arg(position + 1);
}

void RegisterHistoryCommands(CommandTarget& target, ChromPaneCommandView& pane) {
    target.OnCommand(cmd::kEditUndo, [&pane] { pane.Undo(); });
    target.OnUpdate(cmd::kEditUndo, [&pane](CommandState& state) {
        state.enabled = pane.CanUndo();
        // The name of the step is asked for only when there is one to undo; otherwise the plain
        // label replaces a text left from before.
        state.text = state.enabled ? QString::fromStdString("&Undo " + pane.UndoName())
                                   : QStringLiteral("&Undo");
    });
    target.OnCommand(cmd::kEditRedo, [&pane] { pane.Redo(); });
    target.OnUpdate(cmd::kEditRedo, [&pane](CommandState& state) {
        state.enabled = pane.CanRedo();
        state.text = state.enabled ? QString::fromStdString("&Redo " + pane.RedoName())
                                   : QStringLiteral("&Redo");
    });
}

void RegisterZoomCommands(CommandTarget& target, ChromPaneCommandView& pane) {
    for (const bool zoomIn : {true, false}) {
        const cmd::Id id = zoomIn ? cmd::kZoomIn : cmd::kZoomOut;
        // The direction is captured by value because the loop variable is gone by the time the
        // command runs.
        target.OnCommand(id, [&pane, zoomIn] {
            if (CChromoGraphWnd* window = pane.Window()) {
                window->ZoomStep(zoomIn);
            }
        });
        target.OnUpdate(id, [&pane, zoomIn](CommandState& state) {
            const CChromoGraphWnd* window = pane.Window();
            // The command is offered only with trace data and when ZoomOnNotice has a zoom to go
            // to from the current one. The window test comes first because the later terms use the
            // window.
            state.enabled =
                window != nullptr && window->HasTraceData() &&
                graphs::chrom::ZoomOnNotice(zoomIn, window->GetZoom(), window->GetFitZoom())
                    .has_value();
        });
    }
}

// The picture copy: the whole picture, to the clipboard or a file.
void RunCamera(ChromPaneCommandView& pane) {
    CCameraDlg dialog(false, 0, true, pane.Widget());
    // Cancelling the dialog ends the command without a copy or a message.
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The dialog's flag stands for the clipboard and is negated for the call, so true asks for a
    // file. A failed copy shows its reason as a warning.
    if (const platform::Status copied = pane.CopyPicture(!dialog.m_bToClipboard); !copied) {
        ShowWarning(pane, copied.reason());
    }
}

void RegisterFindCommands(CommandTarget& target, ChromPaneCommandView& pane) {
    target.OnCommand(cmd::kEditFind, [&pane] { pane.OpenFind(); });
    target.OnUpdate(cmd::kEditFind, [&pane](CommandState& state) {
        // Always enabled; the check mark follows whether the find dialog is open.
        state.enabled = true;
        state.checked = pane.IsFindOpen();
    });
    for (const bool next : {true, false}) {
        const cmd::Id id = next ? cmd::kSequenceFindNextAmbiguous : cmd::kSequenceFindPrevAmbiguous;
        target.OnCommand(id, [&pane, next] {
            // Finding nothing is an ordinary outcome, so the reason appears in a box without the
            // warning icon that ShowWarning uses.
            if (const platform::Status found = pane.FindAmbiguous(next); !found) {
                const platform::MessageBoxType type{platform::MessageButtons::Ok,
                                                    platform::MessageIcon::None, 0};
                TwMessageBox(pane.Frames(), pane.Widget(), found.reason(), type);
            }
        });
        target.OnUpdate(id, [](CommandState& state) { state.enabled = true; });
    }
}

}  // namespace

void RegisterChromPaneCommands(CommandTarget& target, ChromPaneCommandView& pane) {
    RegisterHistoryCommands(target, pane);
    RegisterClipboardCommand(target, pane, cmd::kEditCopy, "&Copy", false);
    RegisterClipboardCommand(target, pane, cmd::kEditCut, "Cu&t", true);
    target.OnCommand(cmd::kEditPaste, [&pane] {
        // The clipboard is read again when the command runs, since its content may have changed
        // after the menu state was computed. Without text nothing happens.
        const QString text = QGuiApplication::clipboard()->text();
        if (text.isEmpty()) {
            return;
        }
        // The pane does the pasting and may refuse; its reason is then shown to the user.
        if (const platform::Status pasted = pane.PasteSequenceText(text.toStdString()); !pasted) {
            ShowWarning(pane, pasted.reason());
        }
    });
    target.OnUpdate(cmd::kEditPaste, [&pane](CommandState& state) { UpdatePaste(pane, state); });
    target.OnCommand(cmd::kEditDelete, [&pane] {
        if (CChromoGraphWnd* window = pane.Window()) {
            window->DeleteSelection();
        }
    });
    target.OnUpdate(cmd::kEditDelete, [&pane](CommandState& state) { UpdateDelete(pane, state); });
    target.OnCommand(cmd::kEditSelectAll, [&pane] {
        // The length counts gaps too, as the selection is made in symbols: a sequence of 500
        // symbols selects 0 to 499.
        const auto length = static_cast<int>(pane.Document().Fragment().m_sequence.size());
        pane.SetSelection(0, length - 1);
    });
    RegisterZoomCommands(target, pane);
    target.OnCommand(cmd::kTextCamera, [&pane] { RunCamera(pane); });
    target.OnUpdate(cmd::kTextCamera,
                    [&pane](CommandState& state) { state.enabled = pane.Window() != nullptr; });
    // Print and preview share one handler and differ only in the captured flag; both need a graph
    // window.
    for (const bool preview : {false, true}) {
        const cmd::Id id = preview ? cmd::kFilePrintPreview : cmd::kFilePrint;
        target.OnCommand(id, [&pane, preview] { pane.Print(preview); });
        target.OnUpdate(id,
                        [&pane](CommandState& state) { state.enabled = pane.Window() != nullptr; });
    }
    RegisterFindCommands(target, pane);
}

const MenuItemSpec& ChromPaneContextMenu() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The labels are the plain ones; the update handlers of Cut, Copy and Paste supply texts with
    // positions.
    static const MenuItemSpec menu = Submenu(
        "Dummy",
        {MenuCommand(cmd::kFilePrintPreview, "Print Pre&view"), MenuSeparator(),
         MenuCommand(cmd::kTextCamera, "Ca&mera..."), MenuCommand(cmd::kEditCut, "Cu&t"),
         MenuCommand(cmd::kEditCopy, "&Copy"), MenuCommand(cmd::kEditPaste, "&Paste"),
         MenuSeparator(), MenuCommand(cmd::kEditSelectAll, "Select &All"), MenuSeparator(),
         MenuCommand(cmd::kZoomIn, "Zoom &In", "]"), MenuCommand(cmd::kZoomOut, "Zoom &Out", "[")});
    return menu;
}

}  // namespace fragwin
