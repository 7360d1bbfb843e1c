#pragma once

// The host of one sequence viewer filling its area. CSequenceView makes its viewer through a
// virtual factory whenever its document changes (dropping the old one), hands the focus on to
// it, forwards the selection and caret calls of its window, and prints through it. CMolSeqView
// hosts a viewer of the molecule its subclass names.

#include <QWidget>

#include <memory>

#include "platform/print/PrintJob.h"
#include "seqviewer/SeqManager.h"

class CKyMol;

namespace SequenceViewer {

class CSequenceView : public QWidget {
public:
    explicit CSequenceView(QWidget* parent = nullptr);
    ~CSequenceView() override;

    // The document changed: a new viewer, in groups of 10.
    virtual void OnUpdate();

    // The viewer; null before the first update or when the factory made none.
    CSeqManager* Viewer() const { return viewer_.get(); }
    // The viewer's selection and caret; nothing (or -1, -1 and false) without a viewer.
    void SetSelection(int from, int to);
    void GetSelection(int& from, int& to) const;
    bool HasSelection() const;
    void SetCaret(int position);
    // Scrolls to the caret and, when asked, repaints.
    void ShowCaretAndRedraw(bool redraw);
    // The print job of the viewer; null without one. It must not outlive the viewer.
    std::unique_ptr<platform::PrintJob> MakePrintJob();

protected:
    // Makes the viewer for the document; none in the base.
    virtual std::unique_ptr<CSeqManager> CreateSequenceWindow() { return nullptr; }

private:
    std::unique_ptr<CSeqManager> viewer_;
};

class CMolSeqView : public CSequenceView {
public:
    explicit CMolSeqView(QWidget* parent = nullptr) : CSequenceView(parent) {}

    // The molecule to show; none in this class.
    virtual const CKyMol* GetMolecule() const { return nullptr; }
    // A viewer of the molecule: two strands for DNA, one for RNA and protein, circular unless
    // the molecule is linear.
    void OnUpdate() override;

protected:
    std::unique_ptr<CSeqManager> CreateSequenceWindow() override;
};

}  // namespace SequenceViewer
