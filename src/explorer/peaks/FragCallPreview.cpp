/*
 * Stacks a sequence viewer over a status bar and keeps both working on the pane's own copy of a
 * fragment. Show replaces that copy and then tells the viewer, which was created on it, that the
 * sequence changed. Caret, selection, copying, printing and the camera are passed on to the
 * viewer, while the status panes get their texts through the router handed to the bar. The pane
 * leaves the popup menu to its owner by way of a callback.
 */
#include "explorer/peaks/FragCallPreview.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cctype>

#include "app/api/CommandIds.h"
#include "platform/qt/WaitCursor.h"
#include "platform/qt/draw/Printing.h"
#include "seqviewer/MolSeqManager.h"
#include "seqviewer/ViewerPrintJob.h"
#include "uikit/CameraDlg.h"
#include "uikit/WyvStatusBar.h"
#include "uikit/model/FileDialog.h"

using uikit::CCameraDlg;
using uikit::CWyvStatusBar;
using uikit::FileDialogChoice;
using uikit::FileDialogRequest;
using uikit::FileDialogService;
using uikit::SplitFileDialogFilter;

namespace explorer {

namespace {

constexpr int kBasesPerRibbon = 50;
constexpr int kPreviewGroupSize = 10;
// The status panes: the peak count (stretching), the caret and the selection, in order.
constexpr std::array<platform::qt::CommandId, 3> kPreviewPanes = {
    app::cmd::kMessagePane, app::cmd::kPanePosition, app::cmd::kPaneSelection};
// Matched by index with kPreviewPanes: the caret and selection panes repeat their own ids, while
// the peak count has 0.
constexpr std::array<platform::qt::CommandId, 3> kPreviewPaneCommands = {0, app::cmd::kPanePosition,
                                                                         app::cmd::kPaneSelection};
// Also matched by index. WholeWidth skips the first entry and measures the peak count's text
// instead, since that pane stretches.
constexpr std::array<int, 3> kPreviewPaneWidths = {10, 75, 125};
// The camera's choices: the whole sequence or the selection; RTF or plain text.
constexpr int kCameraRangeSelection = 1;
constexpr int kCameraPlainText = 1;
constexpr int kCameraRtf = 2;
// Label and pattern alternate between bars. The RTF entry comes first, and the default suffixes in
// CameraFileRequest follow the same order.
constexpr char kCameraFilter[] = "Rich text format file (*.rtf)|*.rtf|Text file (*.txt)|*.txt||";

// RTF when the file's extension is "rtf" in any case, else plain text.
int CameraFormatOf(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    // A dot with a slash after it belongs to a folder name: for "/runs.v2/read" the last dot is in
    // "runs.v2", so the file has no extension and is written as plain text.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) {
        return kCameraPlainText;
    }
    std::string extension = path.substr(dot + 1);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char may hold for non-ASCII bytes.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "rtf" ? kCameraRtf : kCameraPlainText;
}

FileDialogRequest CameraFileRequest() {
    FileDialogRequest request;
    request.mode = FileDialogRequest::save;
    request.filter = kCameraFilter;
    request.entries = SplitFileDialogFilter(request.filter);
    request.defaultSuffixes = {"rtf", "txt"};
    request.overwritePrompt = true;
    return request;
}

}  // namespace

FragCallPreview::FragCallPreview(FileDialogService& files, QWidget* parent)
    : QWidget(parent), m_files(files) {
    setObjectName(QStringLiteral("FragCallPreview"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The viewer is created on m_shown, which is declared before it in the class and so is
    // destroyed after it. The pane is also its Qt parent, but the unique_ptr deletes it first, and
    // a deleted child leaves its parent's list, so it is not deleted twice.
    m_viewer = std::make_unique<SequenceViewer::CFragMolSeqManager>(m_shown, this);
    m_viewer->SetTopology(SequenceViewer::DisplayModes::linear);
    m_viewer->Create(0, kBasesPerRibbon);
    m_viewer->SetGroupBy(kPreviewGroupSize);
    column->addWidget(m_viewer.get(), 1);
    m_bar = new CWyvStatusBar(this);
    m_bar->setSizeGripEnabled(false);
    m_bar->SetIndicatorsEx(kPreviewPanes, kPreviewPaneCommands);
    for (int i = 0; i < static_cast<int>(kPreviewPanes.size()); ++i) {
        const unsigned style = i == 0 ? CWyvStatusBar::PaneStretch : CWyvStatusBar::PanePopout;
        m_bar->SetPaneInfo(i, kPreviewPanes[static_cast<std::size_t>(i)], style,
                           kPreviewPaneWidths[static_cast<std::size_t>(i)]);
    }
    column->addWidget(m_bar);
}

// Defined here because the header only forward-declares the viewer's class, and unique_ptr needs
// the complete type to delete it.
FragCallPreview::~FragCallPreview() = default;

void FragCallPreview::Show(const CKySeqFrag& fragment) {
    const int caret = m_viewer->GetCaretPosition();
    m_shown.CopyFrom(fragment);
    m_viewer->OnSequenceChanged();
    // A caret of 0 needs no move and -1 means there is none, so neither is touched; a caret at 12
    // goes back to 0.
    if (caret > 0) {
        m_viewer->SetCaret(0);
    }
}

int FragCallPreview::WholeWidth(const QString& peakText) {
    // Each pane's text keeps a little room on either side.
    constexpr int kPaneSpare = 16;
    // The wider of the ribbon and the status bar wins. The two fixed panes take 75 + 16 and 125 +
    // 16, 232 in all, so a peak text 100 pixels wide makes the bar 100 + 16 + 232 = 348.
    int status = m_bar->fontMetrics().horizontalAdvance(peakText) + kPaneSpare;
    for (std::size_t i = 1; i < kPreviewPaneWidths.size(); ++i) {
        status += kPreviewPaneWidths[i] + kPaneSpare;
    }
    return std::max(m_viewer->WholeRibbonWidth(), status);
}

void FragCallPreview::SetCommandRouter(platform::qt::CommandRouter router) {
    m_bar->SetCommandRouter(std::move(router));
}

void FragCallPreview::UpdateStatus() {
    m_bar->UpdatePanes();
}

std::int32_t FragCallPreview::Caret() const {
    return m_viewer->GetCaretPosition();
}

std::pair<std::int32_t, std::int32_t> FragCallPreview::Selection() const {
    if (!m_viewer->HasSelection()) {
        return {-1, -1};
    }
    int from = -1;
    int to = -1;
    m_viewer->GetSelection(from, to);
    return {from, to};
}

void FragCallPreview::PutCaret(std::int32_t position) {
    // The pair -1, -1 clears the selection, the same pair Selection answers when there is none.
    m_viewer->SetSelection(-1, -1);
    m_viewer->SetCaretPosition(position, true);
}

void FragCallPreview::Select(std::int32_t first, std::int32_t last) {
    m_viewer->SetSelection(first, last);
    m_viewer->viewport()->update();
}

void FragCallPreview::Activate() {
    m_viewer->setFocus(Qt::OtherFocusReason);
}

platform::Status FragCallPreview::CopySelection() {
    return m_viewer->CopyTextToClipboard();
}

void FragCallPreview::PrintPreview(const platform::PrinterSetup* setup) {
    // An empty sequence, as before the first Show, opens no preview.
    if (m_shown.m_sequence.empty()) {
        return;
    }
    SequenceViewer::CViewerPrintJob job(*m_viewer);
    platform::ShowPrintPreview(this, setup, job);
}

platform::Status FragCallPreview::RunCamera() {
    const bool hasSelection = m_viewer->HasSelection();
    // The selection is preset when there is one; otherwise the dialog starts on range 0, the whole
    // sequence.
    CCameraDlg dialog(hasSelection, hasSelection ? kCameraRangeSelection : 0, true, this);
    if (dialog.exec() != QDialog::Accepted) {
        // Cancelling this dialog or the file dialog counts as done, not as a failure, so the
        // caller has no error to report.
        return platform::Done{};
    }
    const bool selectionOnly = dialog.m_nRange == kCameraRangeSelection;
    if (dialog.m_bToClipboard) {
        return m_viewer->CopyToClipboard(selectionOnly);
    }
    const std::optional<FileDialogChoice> choice = m_files.Run(CameraFileRequest());
    if (!choice) {
        return platform::Done{};
    }
    // Created after both dialogs have closed, so the wait cursor covers the writing and not the
    // user's choosing.
    platform::qt::WaitCursor wait;
    // The format follows the chosen path and not the filter entry: "read.RTF" is written as RTF,
    // "read.dat" as plain text.
    return m_viewer->SaveToFile(choice->path, CameraFormatOf(choice->path), selectionOnly, wait);
}

QLabel* FragCallPreview::Pane(int index) const {
    // Looks the label up by object name, "pane" followed by the pane's command id. The index must
    // be 0 to 2, and findChild answers null when no label has that name.
    return findChild<QLabel*>(
        QStringLiteral("pane%1").arg(kPreviewPanes[static_cast<std::size_t>(index)]));
}

QLabel* FragCallPreview::PeakPane() const {
    return Pane(0);
}

QLabel* FragCallPreview::CaretPane() const {
    return Pane(1);
}

QLabel* FragCallPreview::SelectionPane() const {
    return Pane(2);
}

void FragCallPreview::contextMenuEvent(QContextMenuEvent* event) {
    if (onContextMenu) {
        onContextMenu(event->globalPos());
    }
    // Accepted even without a callback, so that Qt does not pass the event on to the parent
    // widget.
    event->accept();
}

}  // namespace explorer
