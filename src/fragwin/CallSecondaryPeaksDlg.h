#pragma once

// The dialog "Secondary Peaks Search": the threshold of secondary base calling on a vertical
// slider (100 % at the top, 30 % at the bottom), whether N bases and edited bases may be
// replaced, and Load and Save of secondary-peak setup files (".cps"). The record handed in
// changes only on OK.

#include <string>

#include "app/api/TWDialog.h"
#include "records/fragwin/CallPeaksSettings.h"

namespace uikit {
class FileDialogService;
}  // namespace uikit
class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

namespace fragwin {

class CCallSecondaryPeaksDlg : public app::CTWDialog {
public:
    static constexpr int kTemplateId = 199;
    static constexpr const char* kFilter =
        "Call Secondary Peaks Setup Files (*.cps)|*.cps|All Files (*.*)|*.*||";
    static constexpr const char* kDefaultFileName = "default.cps";
    // The slider's positions; a position p stands for the threshold kPositionSum - p.
    static constexpr int kLowestPercent = 30;
    static constexpr int kHighestPercent = 100;
    static constexpr int kPositionSum = kLowestPercent + kHighestPercent;
    static constexpr int kTickStep = 5;

    // `frames` and `files` (which answers Load and Save) must outlive the dialog.
    CCallSecondaryPeaksDlg(const app::TopFrames& frames, uikit::FileDialogService& files,
                           QWidget* parent = nullptr);
    ~CCallSecondaryPeaksDlg() override;

    // The record shown, and changed on OK; set before the run. Null: the dialog shows its
    // controls' defaults and changes nothing.
    void SetSettings(CallPeaksSettings* settings) { settings_ = settings; }

    // Runs OnInitDialog once, then the modal run.
    int DoModal() override;
    // Shows the record in the controls; done by DoModal and by tests that show the dialog
    // without a modal run.
    void OnInitDialog();
    void accept() override;

    // The values the controls show, as a record.
    CallPeaksSettings Shown() const;
    // Shows a setup file's values (the record changes only through OK). False when nothing was
    // read: silently for a file that cannot be opened, with a message for one that holds no
    // secondary-peak settings.
    bool LoadFromFile(const std::string& path);
    // Writes the values shown as a setup file; false with a message when it cannot be written.
    bool SaveToFile(const std::string& path);

    QSlider* Slider() const { return slider_; }
    QLabel* ValueLabel() const { return value_; }
    QCheckBox* ReplaceNsCheck() const { return replaceNs_; }
    QCheckBox* ReplaceEditedCheck() const { return replaceEdited_; }
    QPushButton* LoadButton() const { return load_; }
    QPushButton* SaveButton() const { return save_; }
    QPushButton* OkButton() const { return ok_; }

private:
    void Show(const CallPeaksSettings& settings);
    void ShowValue();
    void OnLoad();
    void OnSave();

    uikit::FileDialogService& files_;
    CallPeaksSettings* settings_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* value_ = nullptr;
    QCheckBox* replaceNs_ = nullptr;
    QCheckBox* replaceEdited_ = nullptr;
    QPushButton* load_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* ok_ = nullptr;
    bool initialised_ = false;
};

// The threshold as the percentage texts show it: "70%".
std::string PercentText(int percent);

}  // namespace fragwin
