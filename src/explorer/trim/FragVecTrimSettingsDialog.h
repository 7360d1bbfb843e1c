#pragma once

// The vector trimmer's settings dialog "Fragment Vector Contamination Trimming Settings" (198)
// over a working copy of the settings: the five values, the list of vectors with their use
// checked (each under its file's own name, an item standing for the entry of its row), the
// polylinker editor over the vector selected in the list (its sequence with the site marks;
// checked marks are the insertion points the trimmer uses) with its buttons, restriction sites
// from enzyme lists, vectors removed with their files, setup files (".vsf") loaded and saved,
// and the vector folder rescanned when the dialog is activated.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/api/TWDialog.h"
#include "sequencing/trim/FragVecTimSettings.h"

namespace explorer {

class CVecMolSeqManager;

}  // namespace explorer

namespace uikit {
class FileDialogService;
}  // namespace uikit
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QVBoxLayout;

namespace platform {
class Profile;
}

namespace explorer {

class FragVecTrimSettingsDialog final : public app::CTWDialog {
public:
    static constexpr int kTemplateId = 198;

    // `frames`, `files` and `profile` must outlive the dialog.
    FragVecTrimSettingsDialog(const app::TopFrames& frames, uikit::FileDialogService& files,
                              platform::Profile& profile, QWidget* parent);
    // The editor goes before the settings whose vector it edits.
    ~FragVecTrimSettingsDialog() override;

    // The working settings become a copy; the fields and the list show it.
    void SetSettings(const CFragVecTimSettings& settings);
    // The working settings with the fields and checks taken and every vector's insertion points
    // rebuilt from its checked marks (after OK).
    const CFragVecTimSettings& GetSettings() const { return m_settings; }

    QLineEdit* Edit(int controlId) const;
    QListWidget* Polylinkers() const { return m_list; }
    // The editor of the vector selected in the list; null while none is selected.
    CVecMolSeqManager* Editor() const { return m_editor; }

    // The dialog's buttons; the editor's do nothing while no editor is open. Add and Remove
    // Insertion Point act at the editor's caret.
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
    // The editor over the vector of the list's current item, or the hint without one.
    void OpenEditor();
    void CloseEditor();
    CContaminationDesc* Current();
    // The entry of the list's item: the entry at its row.
    std::optional<std::size_t> EntryOf(const QListWidgetItem* item) const;
    // The enzyme list file the user chooses; none when cancelled.
    std::optional<std::string> AskEnzymeList();

    uikit::FileDialogService& m_files;
    platform::Profile& m_profile;
    CFragVecTimSettings m_settings;
    std::map<int, QLineEdit*> m_edits;
    QCheckBox* m_autoRefresh = nullptr;
    QListWidget* m_list = nullptr;
    QVBoxLayout* m_editorPlace = nullptr;
    QLabel* m_hint = nullptr;
    CVecMolSeqManager* m_editor = nullptr;
};

}  // namespace explorer
