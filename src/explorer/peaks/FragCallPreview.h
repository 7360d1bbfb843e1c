#pragma once

// The preview pane of the secondary-peak window: the sequence viewer over a copy of the
// previewed fragment (the bases as first read, with the calls marked as replacements), in
// ribbons of 50 grouped by 10, and below it a status bar with the peak count, the caret and the
// selection. The frame hands it each new preview and the peak count text.

#include <QWidget>
#include <memory>
#include <string>

#include "sequencing/fragment/KySeqFrag.h"

class QLabel;

namespace SequenceViewer {
class CFragMolSeqManager;
}

namespace explorer {

class FragCallPreview final : public QWidget {
public:
    explicit FragCallPreview(QWidget* parent = nullptr);
    ~FragCallPreview() override;

    // Shows a copy of the fragment; the caret, when it lay past the first base, goes back to it.
    void Show(const CKySeqFrag& fragment);
    // The status bar: the peak count pane, and the caret and selection panes from the viewer.
    void UpdateStatus(const std::string& peakText);

    SequenceViewer::CFragMolSeqManager& Viewer() const { return *m_viewer; }
    const CKySeqFrag& Shown() const { return m_shown; }
    QLabel* PeakPane() const { return m_peaks; }
    QLabel* CaretPane() const { return m_caret; }
    QLabel* SelectionPane() const { return m_selection; }

private:
    CKySeqFrag m_shown;
    std::unique_ptr<SequenceViewer::CFragMolSeqManager> m_viewer;
    QLabel* m_peaks = nullptr;
    QLabel* m_caret = nullptr;
    QLabel* m_selection = nullptr;
};

}  // namespace explorer
