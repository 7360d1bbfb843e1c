#pragma once

// The commands' view of the secondary-peak window: the two replacement options of the
// application's settings, checking every listed fragment or none, OK (call the peaks of the
// checked fragments and write them back) and Cancel; and the preview pane: the fragment it
// shows, its caret and selection, its status texts, the application's do-not-count-gaps choice
// of the position dialogs, and its copy, print preview and camera. The frame implements it;
// tests fake it.

#include <QString>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/Result.h"

class CKySeqFrag;
namespace app {
class TopFrames;
}

namespace explorer {

class FragCallView {
public:
    virtual ~FragCallView() = default;

    // The settings' replace-Ns and replace-edited flags.
    virtual bool ReplacesNs() const = 0;
    virtual bool ReplacesEdited() const = 0;
    // Inverts a flag in the application's settings and calculates the preview again.
    virtual void ToggleReplaceNs() = 0;
    virtual void ToggleReplaceEdited() = 0;
    // Checks or unchecks every listed fragment.
    virtual void CheckAll(bool checked) = 0;
    // Calls the peaks of the checked fragments, writes those that changed back and closes.
    virtual void ApplyAndClose() = 0;
    // Closes without changing a fragment.
    virtual void CloseWindow() = 0;

    // --- The preview pane ---
    // The fragment the preview shows (empty before the first preview).
    virtual const CKySeqFrag& Previewed() const = 0;
    // The caret (-1: none) and the selection's ends as set (-1, -1: none).
    virtual std::int32_t PreviewCaret() const = 0;
    virtual std::pair<std::int32_t, std::int32_t> PreviewSelection() const = 0;
    // Clears the selection and puts the caret on the symbol, scrolled into view.
    virtual void PutPreviewCaret(std::int32_t position) = 0;
    // Selects the symbols from `first` to `last`, both included.
    virtual void SelectPreview(std::int32_t first, std::int32_t last) = 0;
    // The preview becomes the active pane and its status bar is brought up to date at once.
    virtual void ActivatePreview() = 0;
    // The peak count pane's text.
    virtual QString PeakStatus() = 0;
    // The application's do-not-count-gaps choice; storing it saves the application's settings.
    virtual bool DontCountGaps() const = 0;
    virtual void StoreDontCountGaps(bool dontCount) = 0;
    // The program's frames, which the window's questions and dialogs stand over.
    virtual const app::TopFrames& Frames() const = 0;
    // Shows a warning over the window.
    virtual void ShowWarning(const std::string& text) = 0;
    // The selection's symbols on the clipboard as text.
    virtual platform::Status CopyPreviewSelection() = 0;
    // The preview's pages, headed with the fragment's name, in the print preview.
    virtual void PrintPreview() = 0;
    // The camera: the sequence or its selection to the clipboard or into a file.
    virtual void RunCamera() = 0;
};

}  // namespace explorer
