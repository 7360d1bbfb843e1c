#pragma once

// The preview pane of the secondary-peak window: the sequence viewer over a copy of the
// previewed fragment (the bases as first read, with the calls marked as replacements), in
// ribbons of 50 grouped by 10, and below it a status bar with the peak count, the caret and the
// selection, whose texts and commands come from the window's commands (pressing the caret or
// selection pane opens its dialog). It carries out what the pane's commands ask of the viewer:
// caret and selection, copy, print preview and the camera; its popup is the frame's.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/Result.h"
#include "platform/qt/Commands.h"
#include "sequencing/fragment/KySeqFrag.h"

class CWyvStatusBar;
class FileDialogService;
class QLabel;

namespace platform {
class PrinterSetup;
}

namespace SequenceViewer {
class CFragMolSeqManager;
}

namespace explorer {

class FragCallPreview final : public QWidget {
public:
    // `files` answers the camera's Save As and must outlive the pane.
    explicit FragCallPreview(FileDialogService& files, QWidget* parent = nullptr);
    ~FragCallPreview() override;

    // Shows a copy of the fragment; the caret, when it lay past the first base, goes back to it.
    void Show(const CKySeqFrag& fragment);
    // Where the status panes take their texts and send their commands.
    void SetCommandRouter(platform::qt::CommandRouter router);
    // Brings the status panes up to date (as the bar's idle update does).
    void UpdateStatus();
    // The width that shows a whole row of the sequence, and the status panes with the peak
    // count's text whole.
    int WholeWidth(const QString& peakText);
    // Asked to show the popup at the global position.
    std::function<void(QPoint)> onContextMenu;

    // The caret (-1: none) and the selection's ends as set (-1, -1: none).
    std::int32_t Caret() const;
    std::pair<std::int32_t, std::int32_t> Selection() const;
    // Clears the selection and puts the caret on the symbol, in view.
    void PutCaret(std::int32_t position);
    void Select(std::int32_t first, std::int32_t last);
    // The viewer takes the focus.
    void Activate();
    // The selection's symbols on the clipboard as text.
    platform::Status CopySelection();
    // The pages of the sequence, headed "Fragment " and the fragment's name, in the preview,
    // starting from the printer setup (may be null: the default printer).
    void PrintPreview(const platform::PrinterSetup* setup);
    // The camera dialog, then the sequence or its selection to the clipboard, or into an RTF or
    // text file (by the extension chosen); why it failed, if it did.
    platform::Status RunCamera();

    SequenceViewer::CFragMolSeqManager& Viewer() const { return *m_viewer; }
    const CKySeqFrag& Shown() const { return m_shown; }
    CWyvStatusBar* StatusBar() const { return m_bar; }
    QLabel* PeakPane() const;
    QLabel* CaretPane() const;
    QLabel* SelectionPane() const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QLabel* Pane(int index) const;

    FileDialogService& m_files;
    CKySeqFrag m_shown;
    std::unique_ptr<SequenceViewer::CFragMolSeqManager> m_viewer;
    CWyvStatusBar* m_bar = nullptr;
};

}  // namespace explorer
