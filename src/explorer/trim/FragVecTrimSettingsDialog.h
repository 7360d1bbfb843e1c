#pragma once

// The vector trimmer's settings dialog "Fragment Vector Contamination Trimming Settings" (198)
// over a working copy of the settings: the five values, the list of vectors with their use
// checked, the site marks of the vector selected in the list (checked marks are the insertion
// points the trimmer uses) with their buttons, restriction sites from enzyme lists, vectors
// removed with their files, setup files (".vsf") loaded and saved, and the vector folder
// rescanned when the dialog is activated.

#include <memory>

#include "app/api/TWDialog.h"
#include "sequencing/trim/FragVecTimSettings.h"

class FileDialogService;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace platform {
class Profile;
}

class FragVecTrimSettingsDialog final : public CTWDialog {
public:
    static constexpr int kTemplateId = 198;

    // `frames`, `files` and `profile` must outlive the dialog.
    FragVecTrimSettingsDialog(const app::TopFrames& frames, FileDialogService& files,
                              platform::Profile& profile, QWidget* parent);

    // The working settings become a copy; the fields and the list show it.
    void SetSettings(const CFragVecTimSettings& settings);
    // The working settings with the fields and checks taken and every vector's insertion points
    // rebuilt from its checked marks (after OK).
    const CFragVecTimSettings& GetSettings() const { return m_settings; }

    QLineEdit* Edit(int controlId) const;
    QListWidget* Polylinkers() const { return m_list; }
    QListWidget* Sites() const { return m_sites; }
    QSpinBox* Position() const { return m_position; }

    // The dialog's buttons.
    void AddInsertionPoint();
    void RemoveInsertionPoint();
    void SelectAllSites();
    void RemoveSelectedSites();
    void AddEnzymeSites();
    void RemovePolylinkers();
    void LoadSettings();
    void SaveSettings();
    void Rescan();
    // OK: takes the fields (a refused value keeps the dialog open) and ends the dialog.
    void accept() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    bool TakeFields();
    void TakeChecks();
    void FillList();
    void ShowSites();
    CContaminationDesc* Current();

    FileDialogService& m_files;
    platform::Profile& m_profile;
    CFragVecTimSettings m_settings;
    std::map<int, QLineEdit*> m_edits;
    QCheckBox* m_autoRefresh = nullptr;
    QListWidget* m_list = nullptr;
    QListWidget* m_sites = nullptr;
    QLabel* m_hint = nullptr;
    QSpinBox* m_position = nullptr;
    bool m_filling = false;
};
