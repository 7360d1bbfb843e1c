/*
 * Hosts a sequence viewer that fills its area and is rebuilt on each document change. OnUpdate
 * gets it from CreateSequenceWindow, and the selection, caret and print calls are passed on to it,
 * with a plain answer when there is none. CMolSeqView supplies a viewer for its molecule and has
 * it show the molecule once the base has installed it.
 */
#include "seqviewer/SequenceView.h"

#include <QVBoxLayout>

#include "moldata/model/KyMol.h"
#include "seqviewer/MolSeqManager.h"
#include "seqviewer/ViewerPrintJob.h"

namespace SequenceViewer {

namespace {

constexpr int kViewGroups = 10;
// Symbols a ribbon of a molecule view.
constexpr int kMoleculeRibbonWidth = 50;

}  // namespace

CSequenceView::CSequenceView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);  // the view owns it
    layout->setContentsMargins(0, 0, 0, 0);
}

CSequenceView::~CSequenceView() = default;

void CSequenceView::OnUpdate() {
    // The old viewer dies before its successor is made, so pointers from Viewer() and earlier
    // print jobs are invalid from here on.
    viewer_.reset();
    viewer_ = CreateSequenceWindow();
    if (!viewer_) {
        setFocusProxy(nullptr);
        return;
    }
    // The viewer has a Qt parent and an owning pointer. As a member, viewer_ is destroyed before
    // the QWidget base, and the dying child leaves its parent, so it is deleted once.
    viewer_->setParent(this);
    layout()->addWidget(viewer_.get());
    setFocusProxy(viewer_.get());
    viewer_->SetGroupBy(kViewGroups);
    viewer_->show();
}

void CSequenceView::SetSelection(int from, int to) {
    if (viewer_) {
        viewer_->SetSelection(from, to);
    }
}

void CSequenceView::GetSelection(int& from, int& to) const {
    from = -1;
    to = -1;
    if (viewer_) {
        viewer_->GetSelection(from, to);
    }
}

bool CSequenceView::HasSelection() const {
    return viewer_ && viewer_->HasSelection();
}

void CSequenceView::SetCaret(int position) {
    if (viewer_) {
        viewer_->SetCaret(position);
    }
}

void CSequenceView::ShowCaretAndRedraw(bool redraw) {
    if (!viewer_) {
        return;
    }
    viewer_->EnsureCaretVisible();
    if (redraw) {
        viewer_->viewport()->update();
    }
}

std::unique_ptr<platform::PrintJob> CSequenceView::MakePrintJob() {
    if (!viewer_) {
        return nullptr;
    }
    return std::make_unique<CViewerPrintJob>(*viewer_);
}

void CMolSeqView::OnUpdate() {
    CSequenceView::OnUpdate();
    if (auto* viewer = dynamic_cast<CMolSeqManager*>(Viewer())) {
        viewer->ShowMolecule(kMoleculeRibbonWidth);
    }
}

std::unique_ptr<CSeqManager> CMolSeqView::CreateSequenceWindow() {
    const CKyMol* molecule = GetMolecule();
    if (molecule == nullptr) {
        return nullptr;
    }
    return std::make_unique<CMolSeqManager>(molecule);
}

}  // namespace SequenceViewer
