/*
 * Runs a modal dialog over a copy of the fragment view settings held in m_settings. DoModal fills
 * the controls from the record, and OK and Save read them back through UpdateData(true), which
 * refuses bad numbers before it changes a member. Load goes the other way: the file replaces the
 * record and the controls are then refilled from it. Between these points typed values live in the
 * controls alone, so the record is current only after a successful UpdateData(true).
 */
#include "fragwin/ViewingOptionsPage.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "fragwin/model/FragViewFile.h"
#include "platform/DiskFile.h"
#include "platform/FileException.h"
#include "platform/Windows1252.h"
#include "seqdialogs/DialogNumberEdit.h"
#include "uikit/model/FileDialog.h"

using app::CTWDialog;

using uikit::FileDialogRequest;
using uikit::FileDialogService;
using uikit::SplitFileDialogFilter;

namespace fragwin {

namespace {

// Letters per group and groups per line: 1 .. 300.
constexpr seqdialogs::WholeNumberField kBlockField{true, 1, 300};
constexpr const char* kExtension = "fsf";

// A `chosen` of 0 checks the first button and 1 the second; with another value, such as -1, both
// comparisons fail and the pair is left clear.
void SetRadioPair(QRadioButton* first, QRadioButton* second, int chosen) {
    // Clearing both buttons of one group needs the group's exclusivity off for a moment.
    first->setAutoExclusive(false);
    second->setAutoExclusive(false);
    first->setChecked(chosen == 0);
    second->setChecked(chosen == 1);
    // Exclusivity comes back only after both states are set; from here on a click on one button
    // clears the other.
    first->setAutoExclusive(true);
    second->setAutoExclusive(true);
}

FileDialogRequest SetupFileRequest(FileDialogRequest::Mode mode) {
    FileDialogRequest request;
    request.mode = mode;
    request.filter = CViewingOptionsPage::kFilter;
    request.entries = SplitFileDialogFilter(CViewingOptionsPage::kFilter);
    // The suffixes stand in the order of the filter's entries, so a change to kFilter needs the
    // matching change here.
    request.defaultSuffixes = {kExtension, ""};
    return request;
}

}  // namespace

// Only builds and wires the controls; their values come later from UpdateData(false). The raw
// pointers own nothing: each control has a Qt parent inside this dialog and is deleted with it.
CViewingOptionsPage::CViewingOptionsPage(const app::TopFrames& frames, FileDialogService& files,
                                         QWidget* parent)
    : CTWDialog(kTemplateId, frames, parent), files_(files) {
    setWindowTitle(QStringLiteral("Fragment Viewing Options"));
    // Starting values for a caller that does not fill m_settings: no translation code chosen and
    // the gap chromatogram box ticked.
    m_settings.m_three_letter_code = -1;
    m_settings.m_gap_chromatogram = 1;

    auto* sequence = new QGroupBox(QStringLiteral("&Nucleotide Sequence"), this);
    blockLength_ = new QLineEdit(sequence);
    blocksPerLine_ = new QLineEdit(sequence);
    twoStrands_ = new QCheckBox(QStringLiteral("Show &2 Strands"), sequence);
    auto* sequenceForm = new QFormLayout(sequence);
    sequenceForm->addRow(QStringLiteral("Length of &Blocks:"), blockLength_);
    sequenceForm->addRow(QStringLiteral("Blocks &per Line:"), blocksPerLine_);
    sequenceForm->addRow(twoStrands_);

    auto* translation = new QGroupBox(QStringLiteral("T&ranslation"), this);
    oneLetter_ = new QRadioButton(QStringLiteral("&1-letter AA Code"), translation);
    threeLetter_ = new QRadioButton(QStringLiteral("&3-letter AA Code"), translation);
    auto* translationLayout = new QVBoxLayout(translation);
    translationLayout->addWidget(oneLetter_);
    translationLayout->addWidget(threeLetter_);

    auto* search = new QGroupBox(QStringLiteral("S&earch"), this);
    complementary_ = new QCheckBox(QStringLiteral("&Complementary"), search);
    ambiguous_ = new QCheckBox(QStringLiteral("&Ambigous"), search);
    auto* searchLayout = new QVBoxLayout(search);
    searchLayout->addWidget(complementary_);
    searchLayout->addWidget(ambiguous_);

    auto* gaps = new QGroupBox(QStringLiteral("&Gaps"), this);
    dontCountGaps_ = new QCheckBox(
        QStringLiteral("&Do not count gaps in \"Set Caret/Selection\" dialogs"), gaps);
    gapChromatogram_ = new QCheckBox(QStringLiteral("Gap C&hromatogram on Base Insertion"), gaps);
    auto* gapsLayout = new QVBoxLayout(gaps);
    gapsLayout->addWidget(dontCountGaps_);
    gapsLayout->addWidget(gapChromatogram_);

    load_ = new QPushButton(QStringLiteral("&Load from File ..."), this);
    save_ = new QPushButton(QStringLiteral("&Save to File..."), this);
    connect(load_, &QPushButton::clicked, this, [this] { OnLoadFromFile(); });
    connect(save_, &QPushButton::clicked, this, [this] { OnSaveToFile(); });
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    // OK goes to the overridden accept and so through the checks, while Cancel reads no control.
    // Load and Save may already have changed m_settings by then, so a caller must go by the result
    // of the run before using it.
    connect(buttons, &QDialogButtonBox::accepted, this, &CViewingOptionsPage::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CViewingOptionsPage::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(sequence, 0, 0);
    grid->addWidget(translation, 0, 1);
    grid->addWidget(search, 1, 0);
    grid->addWidget(gaps, 1, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(buttons);
    side->addStretch();
    side->addWidget(load_);
    side->addWidget(save_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(side);
}

// Neither direction touches m_layout, which has no control here.
bool CViewingOptionsPage::UpdateData(bool saveAndValidate) {
    FragViewSettings& s = m_settings;
    if (!saveAndValidate) {
        blockLength_->setText(QString::number(s.m_block_length));
        blocksPerLine_->setText(QString::number(s.m_blocks_per_line));
        dontCountGaps_->setChecked(s.m_dont_count_gaps != 0);
        gapChromatogram_->setChecked(s.m_gap_chromatogram != 0);
        complementary_->setChecked(s.m_complementary_search != 0);
        ambiguous_->setChecked(s.m_ambiguous_search != 0);
        SetRadioPair(oneLetter_, threeLetter_, s.m_three_letter_code);
        twoStrands_->setChecked(s.m_two_strands != 0);
        return true;
    }
    std::int64_t blockLength = 0;
    std::int64_t blocksPerLine = 0;
    // Both numbers go into locals first, so a refusal of either one leaves the whole record as it
    // was, even when the other is good.
    if (!seqdialogs::TakeNumberEdit(*this, *blockLength_, kBlockField, blockLength) ||
        !seqdialogs::TakeNumberEdit(*this, *blocksPerLine_, kBlockField, blocksPerLine)) {
        return false;
    }
    // The narrowing loses nothing because kBlockField has already held both values to 1 .. 300.
    s.m_block_length = static_cast<std::uint32_t>(blockLength);
    s.m_blocks_per_line = static_cast<std::uint32_t>(blocksPerLine);
    s.m_dont_count_gaps = dontCountGaps_->isChecked() ? 1 : 0;
    s.m_gap_chromatogram = gapChromatogram_->isChecked() ? 1 : 0;
    s.m_complementary_search = complementary_->isChecked() ? 1 : 0;
    s.m_ambiguous_search = ambiguous_->isChecked() ? 1 : 0;
    // With neither button checked the -1 is kept, so a record that came in without a choice goes
    // out the same way.
    s.m_three_letter_code = oneLetter_->isChecked() ? 0 : threeLetter_->isChecked() ? 1 : -1;
    s.m_two_strands = twoStrands_->isChecked() ? 1 : 0;
    return true;
}

int CViewingOptionsPage::DoModal() {
    UpdateData(false);
    return CTWDialog::DoModal();
}

// The base accept is what ends the run, so a refused number keeps the dialog open for correction.
void CViewingOptionsPage::accept() {
    if (UpdateData(true)) {
        CTWDialog::accept();
    }
}

bool CViewingOptionsPage::LoadFromFile(const std::string& path) {
    // Reads into a separate result that starts as a failure; the record and the controls change
    // only once a whole file has been accepted.
    platform::Result<FragViewSettings> read = platform::Failure{};
    try {
        platform::FileReader file(path);
        read = ReadFragViewFile(file);
    } catch (const platform::CFileException&) {
        return false;  // a file that cannot be opened is passed over without a word
    }
    if (!read) {
        MessageBox("The file \"" + platform::TextOfFileName(path) +
                       "\" is not a fragment view setup file:\n" + read.reason(),
                   std::nullopt,
                   {platform::MessageButtons::Ok, platform::MessageIcon::Exclamation});
        return false;
    }
    // The whole record is replaced, layout included, and the refill drops anything typed but not
    // yet read back.
    m_settings = read.value();
    UpdateData(false);
    return true;
}

// Writes m_settings as it stands and does not look at the controls, so a caller that wants the
// typed values must run UpdateData(true) first, as OnSaveToFile does.
bool CViewingOptionsPage::SaveToFile(const std::string& path) {
    try {
        platform::SafeFileWriter file(path);
        WriteFragViewFile(file, m_settings);
        // Reached only when the whole record has been written; an exception from the write goes to
        // the handler and skips the commit.
        file.Commit();
        return true;
    } catch (const std::exception& e) {
        MessageBox(
            "The file \"" + platform::TextOfFileName(path) + "\" cannot be written:\n" + e.what(),
            std::nullopt, {platform::MessageButtons::Ok, platform::MessageIcon::Exclamation});
        return false;
    }
}

void CViewingOptionsPage::OnLoadFromFile() {
    FileDialogRequest request = SetupFileRequest(FileDialogRequest::open);
    request.initialPath = kDefaultFileName;
    request.fileMustExist = true;
    // The result of LoadFromFile is not needed: it shows its own message, and the dialog stays
    // open either way.
    if (auto choice = files_.Run(request)) {
        LoadFromFile(choice->path);
    }
}

void CViewingOptionsPage::OnSaveToFile() {
    // Checking first catches a bad number before the user picks a file name. It also moves the
    // typed values into m_settings, where they stay even if the file dialog is then cancelled.
    if (!UpdateData(true)) {
        return;
    }
    FileDialogRequest request = SetupFileRequest(FileDialogRequest::save);
    request.overwritePrompt = true;
    request.noReadOnlyReturn = true;
    if (auto choice = files_.Run(request)) {
        SaveToFile(choice->path);
    }
}

}  // namespace fragwin
