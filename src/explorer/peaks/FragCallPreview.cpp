#include "explorer/peaks/FragCallPreview.h"

#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

#include "fragwin/peaks/model/PreviewPositions.h"
#include "platform/qt/AnsiText.h"
#include "seqviewer/MolSeqManager.h"

namespace explorer {

namespace {

constexpr int kBasesPerRibbon = 50;
constexpr int kGroupSize = 10;
// The minimum widths of the caret and selection panes.
constexpr int kCaretPaneWidth = 75;
constexpr int kSelectionPaneWidth = 125;

QLabel* AddPane(QStatusBar& bar, const char* name, int width, bool stretch) {
    auto* pane = new QLabel(&bar);
    pane->setObjectName(QString::fromLatin1(name));
    pane->setMinimumWidth(width);
    if (stretch) {
        bar.addWidget(pane, 1);
    } else {
        bar.addPermanentWidget(pane);
    }
    return pane;
}

}  // namespace

FragCallPreview::FragCallPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FragCallPreview"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_viewer = std::make_unique<SequenceViewer::CFragMolSeqManager>(m_shown, this);
    m_viewer->SetTopology(SequenceViewer::CSeqManager::linear);
    m_viewer->Create(0, kBasesPerRibbon);
    m_viewer->SetGroupBy(kGroupSize);
    column->addWidget(m_viewer.get(), 1);
    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    m_peaks = AddPane(*bar, "61403", kGroupSize, true);
    m_caret = AddPane(*bar, "32948", kCaretPaneWidth, false);
    m_selection = AddPane(*bar, "32947", kSelectionPaneWidth, false);
    column->addWidget(bar);
}

FragCallPreview::~FragCallPreview() = default;

void FragCallPreview::Show(const CKySeqFrag& fragment) {
    const int caret = m_viewer->GetCaretPosition();
    m_shown.CopyFrom(fragment);
    m_viewer->OnSequenceChanged();
    if (caret > 0) {
        m_viewer->SetCaret(0);
    }
}

void FragCallPreview::UpdateStatus(const std::string& peakText) {
    m_peaks->setText(platform::qt::FromAnsi(peakText));
    m_caret->setText(platform::qt::FromAnsi(CaretText(m_shown, m_viewer->GetCaretPosition())));
    int from = -1;
    int to = -1;
    if (m_viewer->HasSelection()) {
        m_viewer->GetSelection(from, to);
    }
    m_selection->setText(platform::qt::FromAnsi(SelectionText(m_shown, from, to)));
}

}  // namespace explorer
