/*
 * Edits a working copy of a weight table in a grid, together with two display choices, and loads
 * or saves them as a setup file. Entries in the grid go through CheckWeight, which stores an
 * accepted weight at once, while the radio buttons and the check box reach the members only
 * through UpdateData. DoModal builds the grid on its first run, and loading a file builds it anew
 * from the loaded table. AskViewOptions wraps the dialog and copies the results out only after OK.
 */
#include "contigwin/dialogs/WeightTableEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cerrno>
#include <cstdlib>

#include "platform/DiskFile.h"
#include "platform/FileException.h"
#include "platform/Windows1252.h"
#include "seqdialogs/DialogButtons.h"
#include "uikit/GridCtrl.h"
#include "uikit/model/FileDialog.h"

using app::CTWDialog;

using uikit::CColumn;
using uikit::CGridCtrl;
using uikit::CGridModel;
using uikit::CGridRecord;
using uikit::CWyvDialog;
using uikit::FileDialogRequest;
using uikit::FileDialogService;
using uikit::GridValidateFn;
using uikit::kAlignCenter;
using uikit::kGridInteger;
using uikit::kGridText;
using uikit::kInsertAtEnd;
using uikit::SplitFileDialogFilter;

namespace contigwin {

// Builds the controls around the grid but not the grid itself: the caller sets the public members
// between construction and DoModal, and OnInitDialog then shows them.
CWeightTableEdit::CWeightTableEdit(const CWeightTable& weights, const app::TopFrames& frames,
                                   FileDialogService& files, QWidget* parent)
    : CTWDialog(kTemplateId, frames, parent), weights_(weights), files_(files) {
    setWindowTitle(QStringLiteral("Contig Viewing Options"));
    resize(560, 320);

    table_ = new QGroupBox(QStringLiteral("&Weight Table:"), this);
    tableLayout_ = new QVBoxLayout(table_);

    auto* show = new QGroupBox(QStringLiteral("S&how Alignment As"), this);
    text_ = new QRadioButton(QStringLiteral("&Text"), show);
    graph_ = new QRadioButton(QStringLiteral("&Graph"), show);
    auto* showLayout = new QVBoxLayout(show);
    showLayout->addWidget(text_);
    showLayout->addWidget(graph_);

    auto* gaps = new QGroupBox(QStringLiteral("G&aps"), this);
    gaps_ = new QCheckBox(
        QStringLiteral("&Do not count gaps in\nSet Caret and\nSet Selection\ndialogs"), gaps);
    auto* gapsLayout = new QVBoxLayout(gaps);
    gapsLayout->addWidget(gaps_);

    auto* side = new QVBoxLayout;
    side->addWidget(show);
    side->addWidget(gaps);
    const seqdialogs::SetupFileButtons buttons = seqdialogs::AddSetupFileButtons(
        *this, *side, QStringLiteral("&Load from File..."), [this] { OnLoad(); },
        [this] { OnSave(); });
    load_ = buttons.load;
    save_ = buttons.save;
    ok_ = buttons.ok;
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(side);
}

CWeightTableEdit::~CWeightTableEdit() = default;

int CWeightTableEdit::DoModal() {
    OnInitDialog();
    return CTWDialog::DoModal();
}

void CWeightTableEdit::OnInitDialog() {
    // A second call changes nothing, so the grid and the choices made so far are kept.
    if (initialised_)
        return;
    initialised_ = true;
    CreateGrid();
    graph_->setEnabled(m_graph_available != 0);
    UpdateData(false);
}

void CWeightTableEdit::CreateGrid() {
    // The old grid is deleted at once. From here grid_ stays null until the new grid is filled,
    // and CheckWeight tests it, so a half-built grid is never written to.
    if (grid_) {
        tableLayout_->removeWidget(grid_);
        delete grid_;
        grid_ = nullptr;
    }
    auto* grid = new CGridCtrl(table_);
    CGridModel& model = grid->Model();
    // Column 0 holds the row symbols and stays fixed, so the weights begin at column 1 and column
    // c belongs to display[c - 1].
    model.AddColumn(CColumn({"", kGridText, kAlignCenter, kAlignCenter, 30, -1}));
    model.SetColumnFixed(0, true);
    const std::string display = GetIupacDisplayAlphabet();
    const GridValidateFn check = [this](CGridModel&, const std::string& text, int column, int row) {
        return CheckWeight(text, column, row);
    };
    for (char symbol : display)
        model.AddColumn(CColumn(
            {std::string(1, symbol), kGridInteger, kAlignCenter, kAlignCenter, 30, -1}, check));
    model.Look().SetRowHeight(15);
    for (char r : display) {
        CGridRecord record;
        // The symbol goes in first to fill column 0; the weights must follow in the order in which
        // the columns were added.
        record.AddField(std::string(1, r));
        for (char c : display)
            record.AddIntField(weights_.GetWeight(r, c));
        model.InsertRecord(std::move(record), kInsertAtEnd);
    }
    model.Look().SetStyle(0x0102);
    grid_ = grid;
    tableLayout_->addWidget(grid_);
    grid_->ResetContent();
}

// Both checks and stores: a text that passes as a number is written to weights_ straight away, not
// when the dialog closes.
bool CWeightTableEdit::CheckWeight(const std::string& text, int column, int row) {
    // An empty cell and a lone minus are steps on the way to a number: the edit keeps them, the
    // grid refuses to leave the cell while they stand, and the table keeps its weight.
    if (text.empty() || text == "-")
        return true;
    // strtoll sets errno on failure but does not clear it, so a range error left from before would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The range is tested in 64 bits before the cast, so 3000000000 is refused and does not wrap
    // to a negative weight.
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return false;
    // The number is written back as text and compared with the entry. "007" reads as 7 and "12x"
    // as 12, so neither matches its own text; "-0" fails too, as it comes back as "0".
    const auto weight = static_cast<std::int32_t>(value);
    // Only the plain decimal form: no sign "+", leading zeros, blanks or letters.
    if (std::to_string(weight) != text)
        return false;
    const std::string display = GetIupacDisplayAlphabet();
    // Columns count from 1 because of the symbol column, rows from 0. This also keeps both indexes
    // into `display` in range.
    if (column < 1 || column > static_cast<int>(display.size()) || row < 0 ||
        row >= static_cast<int>(display.size()))
        return false;
    weights_.SetWeight(display[static_cast<std::size_t>(column - 1)],
                       display[static_cast<std::size_t>(row)], weight);
    // Shows the weight in the cell of the same two symbols the other way round: an edit at column
    // 3, row 0 also sets row 2, column 1. A cell on the diagonal is its own mirror and needs no
    // second write.
    if (column - 1 != row && grid_) {
        grid_->Model().SetCellText(column - 1, row + 1, text);
        grid_->update();
    }
    return true;
}

bool CWeightTableEdit::UpdateData(bool saveAndValidate) {
    if (saveAndValidate) {
        m_dont_count_gaps = gaps_->isChecked() ? 1 : 0;
        // Gives 0 for text, 1 for graph and -1 when neither button is checked.
        m_show_as_graph = text_->isChecked() ? 0 : graph_->isChecked() ? 1 : -1;
        return true;
    }
    gaps_->setChecked(m_dont_count_gaps != 0);
    // Radio buttons of one group: clearing both needs the group's exclusivity off.
    text_->setAutoExclusive(false);
    graph_->setAutoExclusive(false);
    text_->setChecked(m_show_as_graph == 0);
    graph_->setChecked(m_show_as_graph == 1);
    // Exclusivity goes back on only after both states are set, so that from then on a click on one
    // button clears the other.
    text_->setAutoExclusive(true);
    graph_->setAutoExclusive(true);
    return true;
}

void CWeightTableEdit::accept() {
    // The open weight cell must hold a number before the dialog closes.
    if (grid_) {
        CGridModel& model = grid_->Model();
        // A refused cell leaves the dialog open with the edit still in place; an accepted one is
        // closed before the choices are read.
        if (!model.ValidateCurrentEdit(true))
            return;
        model.EndEdit();
    }
    if (!UpdateData(true))
        return;
    CTWDialog::accept();
}

bool CWeightTableEdit::LoadFromFile(const std::string& path) {
    // The file is read into a local, so one that fails halfway leaves the table and the choices as
    // they were.
    ContigViewSettings settings;
    try {
        platform::FileReader file(path);
        ReadContigViewSettingsFile(file, settings);
    } catch (const platform::CFileException&) {
        return false;  // a file that cannot be opened is passed over without a word
    } catch (const std::exception& e) {
        MessageBox("The file \"" + platform::TextOfFileName(path) +
                       "\" is not a contig view setup file:\n" + e.what(),
                   std::nullopt, {});
        return false;
    }
    m_dont_count_gaps = settings.m_dont_count_gaps;
    m_show_as_graph = settings.m_show_as_graph;
    weights_ = settings.m_weights;
    if (grid_) {
        // No cell has the position -1, -1, so this leaves the open cell before CreateGrid deletes
        // the grid it belongs to.
        grid_->Model().EditCell(-1, -1, false);
        CreateGrid();
    }
    UpdateData(false);
    return true;
}

// Writes the members and not the controls, so UpdateData(true) must run first, as OnSave does.
bool CWeightTableEdit::SaveToFile(const std::string& path) {
    ContigViewSettings settings;
    settings.m_show_as_graph = m_show_as_graph;
    settings.m_dont_count_gaps = m_dont_count_gaps;
    settings.m_weights = weights_;
    // No control shows the panes layout; it is written as the member holds it.
    settings.m_panes_layout = m_panes_layout;
    try {
        platform::SafeFileWriter file(path);
        WriteContigViewSettingsFile(file, settings);
        // Reached only when the whole file has been written; an exception before it skips the
        // commit and ends in the message below.
        file.Commit();
        return true;
    } catch (const std::exception& e) {
        MessageBox(
            "The file \"" + platform::TextOfFileName(path) + "\" cannot be written:\n" + e.what(),
            std::nullopt, {});
        return false;
    }
}

void CWeightTableEdit::OnLoad() {
    FileDialogRequest request;
    request.mode = FileDialogRequest::open;
    request.filter = kFilter;
    request.entries = SplitFileDialogFilter(kFilter);
    request.defaultSuffixes = {"csf", ""};
    request.initialPath = "default.csf";
    request.fileMustExist = true;
    // A cancelled file dialog gives no choice and changes nothing. The result of the load is not
    // needed here, since the dialog's state already reflects it.
    if (auto choice = files_.Run(request))
        LoadFromFile(choice->path);
}

void CWeightTableEdit::OnSave() {
    FileDialogRequest request;
    request.mode = FileDialogRequest::save;
    request.filter = kFilter;
    request.entries = SplitFileDialogFilter(kFilter);
    request.defaultSuffixes = {"csf", ""};
    request.overwritePrompt = true;
    // The open weight cell must hold a number before its table is written.
    if (grid_ && !grid_->Model().ValidateCurrentEdit(true))
        return;
    // Brings the choices on screen into the members that SaveToFile writes. This and the cell
    // check come before the file dialog, so no name is asked for while the table cannot be saved.
    if (!UpdateData(true))
        return;
    if (auto choice = files_.Run(request))
        SaveToFile(choice->path);
}

// Runs the dialog on the values in `answer` and changes them only on OK.
bool AskViewOptions(contigwin::ViewOptionsAnswer& answer, bool graphAvailable,
                    const app::TopFrames& frames, FileDialogService& files, QWidget* parent) {
    CWeightTableEdit dialog(answer.weights, frames, files, parent);
    dialog.m_dont_count_gaps = answer.dontCountGaps ? 1 : 0;
    dialog.m_show_as_graph = answer.showAsGraph ? 1 : 0;
    dialog.m_graph_available = graphAvailable ? 1 : 0;
    dialog.m_panes_layout = answer.panesLayout;
    // Leaves before the first write to `answer`, so a cancel drops the edits along with the
    // dialog, even weights already stored in its table.
    if (dialog.DoModal() != CWyvDialog::IdOk) {
        return false;
    }
    answer.dontCountGaps = dialog.m_dont_count_gaps != 0;
    // Compares with 1 and not with 0, so the -1 of no checked button counts as text.
    answer.showAsGraph = dialog.m_show_as_graph == 1;
    answer.weights = dialog.Weights();
    answer.panesLayout = dialog.m_panes_layout;
    return true;
}

}  // namespace contigwin
