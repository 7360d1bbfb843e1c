#pragma once

// The end trimmer's settings dialog "Fragment Ends Trimming Settings" (193): its three groups of
// check boxes and edits over a copy of the settings, the ranges checked when OK or Save to File
// takes the values, and setup files (".esf") loaded into the fields or written from them.

#include <map>

#include "app/api/TWDialog.h"
#include "sequencing/trim/FragEndTimSettings.h"

namespace uikit {
class FileDialogService;
}  // namespace uikit
class QCheckBox;
class QLineEdit;

namespace explorer {

class CFragEndTrimmerSettingsDialog final : public app::CTWDialog {
public:
    static constexpr int kTemplateId = 193;

    // `files` and `frames` must outlive the dialog.
    CFragEndTrimmerSettingsDialog(const app::TopFrames& frames, uikit::FileDialogService& files,
                                  QWidget* parent);

    // The fields show the values.
    void SetSettings(const CFragEndTimSettings& settings);
    // The values OK took.
    const CFragEndTimSettings& GetSettings() const { return m_settings; }

    QCheckBox* Check(int controlId) const;
    QLineEdit* Edit(int controlId) const;

    // "&Load from File ..." and "&Save to File...".
    void LoadFromFile();
    void SaveToFile();
    // OK: takes the fields (a refused value keeps the dialog open) and ends the dialog.
    void accept() override;

protected:
private:
    // Takes every field into `settings`; a failed check shows its message, focuses the edit
    // and answers false.
    bool TakeFields(CFragEndTimSettings& settings);

    uikit::FileDialogService& m_files;
    CFragEndTimSettings m_settings;
    std::map<int, QCheckBox*> m_checks;
    std::map<int, QLineEdit*> m_edits;
};

}  // namespace explorer
