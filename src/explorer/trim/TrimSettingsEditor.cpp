/*
 * Edits a settings copy in a modal dialog built for that one call: the copy fills the dialog and
 * is overwritten from it only after OK.
 */
#include "explorer/trim/TrimSettingsEditor.h"

#include "explorer/trim/FragEndTrimmerSettingsDialog.h"
#include "explorer/trim/FragVecTrimSettingsDialog.h"

using uikit::CWyvDialog;

namespace explorer {

bool TrimSettingsEditor::EditEndSettings(CFragEndTimSettings& copy) {
    CFragEndTrimmerSettingsDialog dialog(m_frames, m_files, m_parent);
    dialog.SetSettings(copy);
    // Any result but IdOk returns false with the copy as it came in.
    if (dialog.DoModal() != CWyvDialog::IdOk) {
        return false;
    }
    copy = dialog.GetSettings();
    return true;
}

bool TrimSettingsEditor::EditVectorSettings(CFragVecTimSettings& copy) {
    FragVecTrimSettingsDialog dialog(m_frames, m_files, m_profile, m_parent);
    dialog.SetSettings(copy);
    if (dialog.DoModal() != CWyvDialog::IdOk) {
        return false;
    }
    copy = dialog.GetSettings();
    return true;
}

}  // namespace explorer
