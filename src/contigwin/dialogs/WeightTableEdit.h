#pragma once

// The contig window's View Options dialog ("Contig Viewing Options"): the pair-weight table in
// a record grid, how alignment rows show (text or graph), whether Set Caret and Set Selection
// count gaps, and Load and Save of contig viewer setup files (".csf").

#include <memory>
#include <string>

#include "app/api/TWDialog.h"
#include "contigwin/model/ContigFrameRules.h"
#include "records/contigwin/ContigViewSettings.h"
#include "records/contigwin/WeightTable.h"

namespace uikit {
class CGridCtrl;
class FileDialogService;
}  // namespace uikit
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace contigwin {

class CWeightTableEdit : public app::CTWDialog {
public:
    static constexpr int kTemplateId = 179;
    static constexpr const char* kFilter =
        "Contig View Setup Files (*.csf)|*.csf|All Files (*.*)|*.*||";

    // `files` answers the Load and Save buttons; both must outlive the dialog.
    CWeightTableEdit(const CWeightTable& weights, const app::TopFrames& frames,
                     uikit::FileDialogService& files, QWidget* parent = nullptr);
    ~CWeightTableEdit() override;

    // Set before the run, read after OK.
    int m_dont_count_gaps = 0;   // check box "Do not count gaps..."
    int m_show_as_graph = -1;    // 0 "Text", 1 "Graph", -1 neither
    int m_graph_available = 0;   // enables "Graph"
    std::string m_panes_layout;  // saved with the setup file, never loaded from one
    const CWeightTable& Weights() const { return weights_; }

    // The controls from the members (false) or the members from the controls (true).
    bool UpdateData(bool saveAndValidate);
    // Reads a setup file into the dialog: the flags and the weights, not the layout. False
    // (with a message for a file that is not a setup file) when nothing was read.
    bool LoadFromFile(const std::string& path);
    // Writes the dialog's record as a setup file; false with a message when it cannot be.
    bool SaveToFile(const std::string& path);

    uikit::CGridCtrl* Grid() const { return grid_; }
    QPushButton* LoadButton() const { return load_; }
    QPushButton* SaveButton() const { return save_; }
    QPushButton* OkButton() const { return ok_; }
    QRadioButton* TextRadio() const { return text_; }
    QRadioButton* GraphRadio() const { return graph_; }
    QCheckBox* GapsCheck() const { return gaps_; }

    // Runs OnInitDialog once, then the modal run.
    int DoModal() override;
    // Creates and fills the grid and sets the controls; done by DoModal and by tests that show
    // the dialog without a modal run.
    void OnInitDialog();

    void accept() override;

private:
    void CreateGrid();
    void OnLoad();
    void OnSave();
    // The edit check of a weight cell.
    bool CheckWeight(const std::string& text, int column, int row);

    CWeightTable weights_;
    uikit::FileDialogService& files_;
    uikit::CGridCtrl* grid_ = nullptr;
    QGroupBox* table_ = nullptr;
    QVBoxLayout* tableLayout_ = nullptr;
    QRadioButton* text_ = nullptr;
    QRadioButton* graph_ = nullptr;
    QCheckBox* gaps_ = nullptr;
    QPushButton* load_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* ok_ = nullptr;
    bool initialised_ = false;
};

// The dialog over the answer, modal over `parent`, its Graph choice enabled when
// `graphAvailable`: on OK the answer as the user left it and true; false on Cancel.
bool AskViewOptions(contigwin::ViewOptionsAnswer& answer, bool graphAvailable,
                    const app::TopFrames& frames, uikit::FileDialogService& files, QWidget* parent);

}  // namespace contigwin
