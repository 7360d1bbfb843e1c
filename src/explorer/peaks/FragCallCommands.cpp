/*
 * Binds the secondary-peak window's command ids to calls on a FragCallView. Handlers given to
 * OnCommand act, while those given to OnUpdate fill a CommandState with the text, enabled flag or
 * check mark to show. The code keeps no state of its own: the lambdas hold the view by reference
 * and read it afresh on each call. The two position commands share one path: current positions are
 * converted for the dialog, the answer is converted back to sequence positions, and the view is
 * then moved and activated.
 */
#include "explorer/peaks/FragCallCommands.h"

#include <algorithm>
#include <optional>

#include "app/api/CommandIds.h"
#include "explorer/peaks/FragCallView.h"
#include "explorer/peaks/model/PreviewPositions.h"
#include "platform/qt/AnsiText.h"
#include "seqdialogs/PositionDialogs.h"
#include "sequencing/fragment/KySeqFrag.h"

using explorer::CaretForDialog;
using explorer::CaretText;
using explorer::PositionFromDialog;
using explorer::SelectionForDialog;
using explorer::SelectionFromDialog;
using explorer::SelectionText;

namespace explorer {

namespace {

using platform::qt::CommandState;

std::int32_t PreviewLength(const FragCallView& view) {
    return static_cast<std::int32_t>(view.Previewed().m_sequence.size());
}

// A negative end stands for no selection, so both ends must be 0 or more.
bool HasPreviewSelection(const FragCallView& view) {
    const auto [first, last] = view.PreviewSelection();
    return first >= 0 && last >= 0;
}

// After a position dialog's OK: the application keeps the gap choice, and the preview is the
// active pane with its status shown at once.
void FinishPositionDialog(FragCallView& view, bool dontCountGaps) {
    view.StoreDontCountGaps(dontCountGaps);
    view.ActivatePreview();
}

// Cancel returns before anything is touched, so the caret, the gap choice and the active pane stay
// as they were.
void SetPreviewCaret(FragCallView& view) {
    const std::optional<seqdialogs::CaretAnswer> answer = seqdialogs::AskCaretPosition(
        {CaretForDialog(view.PreviewCaret()), view.DontCountGaps()}, view.Frames());
    if (!answer) {
        return;
    }
    // The typed number is read with the gap choice from the answer, not the stored one, since the
    // user may have changed it in the same dialog.
    const std::int32_t position =
        PositionFromDialog(view.Previewed(), answer->position, answer->dontCountGaps);
    // A negative result leaves the caret where it is, yet the gap choice is still stored below.
    if (position >= 0) {
        view.PutPreviewCaret(position);
    }
    FinishPositionDialog(view, answer->dontCountGaps);
}

void SetPreviewSelection(FragCallView& view) {
    const auto [first, last] = view.PreviewSelection();
    const auto [from, to] = SelectionForDialog(view.Previewed(), first, last, view.DontCountGaps());
    const std::optional<seqdialogs::SelectionAnswer> answer =
        seqdialogs::AskSelection({from, to, view.DontCountGaps()}, view.Frames());
    if (!answer) {
        return;
    }
    // Both numbers are converted together under the answered gap choice; a negative lower end
    // means there is nothing to select.
    const auto [lower, higher] =
        SelectionFromDialog(view.Previewed(), answer->from, answer->to, answer->dontCountGaps);
    if (lower >= 0) {
        view.SelectPreview(lower, higher);
    }
    FinishPositionDialog(view, answer->dontCountGaps);
}

void RegisterStatusPanes(platform::qt::CommandTarget& target, FragCallView& view) {
    using namespace app::cmd;
    target.OnUpdate(kMessagePane, [&view](CommandState& state) { state.text = view.PeakStatus(); });
    target.OnCommand(kPanePosition, [&view] { SetPreviewCaret(view); });
    target.OnUpdate(kPanePosition, [&view](CommandState& state) {
        state.text = platform::qt::FromAnsi(CaretText(view.Previewed(), view.PreviewCaret()));
    });
    target.OnCommand(kPaneSelection, [&view] { SetPreviewSelection(view); });
    target.OnUpdate(kPaneSelection, [&view](CommandState& state) {
        const auto [first, last] = view.PreviewSelection();
        state.text = platform::qt::FromAnsi(SelectionText(view.Previewed(), first, last));
    });
}

}  // namespace

void RegisterFragCallCommands(platform::qt::CommandTarget& target, FragCallView& view) {
    using namespace app::cmd;
    target.OnCommand(kCallPeaksReplaceNs, [&view] { view.ToggleReplaceNs(); });
    target.OnUpdate(kCallPeaksReplaceNs, [&view](CommandState& state) {
        state.enabled = true;
        state.checked = view.ReplacesNs();
    });
    target.OnCommand(kCallPeaksReplaceEdited, [&view] { view.ToggleReplaceEdited(); });
    target.OnUpdate(kCallPeaksReplaceEdited, [&view](CommandState& state) {
        state.enabled = true;
        state.checked = view.ReplacesEdited();
    });
    target.OnCommand(kCallPeaksSelectAll, [&view] { view.CheckAll(true); });
    target.OnCommand(kCallPeaksUnselectAll, [&view] { view.CheckAll(false); });
    target.OnCommand(kToolOk, [&view] { view.ApplyAndClose(); });
    target.OnCommand(kToolCancel, [&view] { view.CloseWindow(); });
}

void RegisterFragCallPreviewCommands(platform::qt::CommandTarget& target, FragCallView& view) {
    using namespace app::cmd;
    RegisterStatusPanes(target, view);
    target.OnCommand(kFilePrintPreview, [&view] { view.PrintPreview(); });
    target.OnCommand(kTextCamera, [&view] { view.RunCamera(); });
    // Copy names the selection's positions, counted from 1.
    target.OnCommand(kEditCopy, [&view] {
        if (const platform::Status copied = view.CopyPreviewSelection(); !copied) {
            view.ShowWarning(copied.reason());
        }
    });
    // The ends may come in either order and count from 0, the label from 1: ends 9 and 4 give
    // "from 5 bp to 10 bp".
    target.OnUpdate(kEditCopy, [&view](CommandState& state) {
        state.enabled = HasPreviewSelection(view);
        if (!state.enabled) {
            // Puts the plain name back, so a range from an earlier selection does not linger on
            // the disabled command.
            state.text = QStringLiteral("&Copy");
            return;
        }
        const auto [first, last] = view.PreviewSelection();
        state.text = QStringLiteral("&Copy sequence from %1 bp to %2 bp")
                         .arg(std::min(first, last) + 1)
                         .arg(std::max(first, last) + 1);
    });
    target.OnCommand(kEditSelectAll, [&view] {
        // Both ends are inclusive: 500 bases select 0 to 499. An empty sequence is skipped, as it
        // would ask for 0 to -1.
        if (const std::int32_t length = PreviewLength(view); length > 0) {
            view.SelectPreview(0, length - 1);
        }
    });
}

}  // namespace explorer
