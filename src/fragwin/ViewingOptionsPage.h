#pragma once

// The fragment window's View Options dialog ("Fragment Viewing Options"): the grouping of the
// sequence pane, strands, translation code, the find dialogs' defaults and how positions and
// insertions treat gaps, with Load and Save of fragment viewer setup files (".fsf"). It edits a
// copy of one record; the pane layout has no control and is carried through unchanged unless a
// file is loaded, and a file is loaded only when its layout can be used.

#include <string>

#include "app/api/TWDialog.h"
#include "records/fragwin/FragViewSettings.h"

namespace uikit {
class FileDialogService;
}  // namespace uikit
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fragwin {

class CViewingOptionsPage : public app::CTWDialog {
public:
    static constexpr int kTemplateId = 181;
    static constexpr const char* kFilter =
        "Fragment View Setup Files (*.fsf)|*.fsf|All Files (*.*)|*.*||";
    static constexpr const char* kDefaultFileName = "default.fsf";

    // `files` answers the Load and Save buttons; both must outlive the dialog.
    CViewingOptionsPage(const app::TopFrames& frames, uikit::FileDialogService& files,
                        QWidget* parent = nullptr);

    // Set before the run, read after OK. A three-letter code of -1 chooses no radio button.
    FragViewSettings m_settings;

    // The controls from the members (false) or the members from the controls, checked (true).
    bool UpdateData(bool saveAndValidate);
    // Reads a setup file into the dialog; false (with a message unless the file cannot be
    // opened) when nothing was read.
    bool LoadFromFile(const std::string& path);
    // Writes the dialog's values as a setup file; false with a message when it cannot be.
    bool SaveToFile(const std::string& path);

    int DoModal() override;
    void accept() override;

    QLineEdit* BlockLengthEdit() const { return blockLength_; }
    QLineEdit* BlocksPerLineEdit() const { return blocksPerLine_; }
    QCheckBox* TwoStrandsCheck() const { return twoStrands_; }
    QRadioButton* OneLetterRadio() const { return oneLetter_; }
    QRadioButton* ThreeLetterRadio() const { return threeLetter_; }
    QCheckBox* ComplementaryCheck() const { return complementary_; }
    QCheckBox* AmbiguousCheck() const { return ambiguous_; }
    QCheckBox* GapsCheck() const { return dontCountGaps_; }
    QCheckBox* GapChromatogramCheck() const { return gapChromatogram_; }
    QPushButton* LoadButton() const { return load_; }
    QPushButton* SaveButton() const { return save_; }

private:
    void OnLoadFromFile();
    void OnSaveToFile();

    uikit::FileDialogService& files_;
    QLineEdit* blockLength_;
    QLineEdit* blocksPerLine_;
    QCheckBox* twoStrands_;
    QRadioButton* oneLetter_;
    QRadioButton* threeLetter_;
    QCheckBox* complementary_;
    QCheckBox* ambiguous_;
    QCheckBox* dontCountGaps_;
    QCheckBox* gapChromatogram_;
    QPushButton* load_;
    QPushButton* save_;
};

}  // namespace fragwin
