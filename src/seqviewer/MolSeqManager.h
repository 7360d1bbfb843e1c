#pragma once

// Viewers over the molecule data. CMolSeqManager shows a molecule: its symbols, its features
// (split across the origin of a circular molecule) and its restriction sites. CFragMolSeqManager
// shows a sequencing fragment: its text with the bases of recorded deletions put back, in lower
// case when asked, marks for its edited bases, a print header with its name, and a notice to
// its window when the selection really changes.
//
// Viewer positions of a fragment count its restored text: GetText copies exactly the symbols
// of the range asked for from that text, and the viewer's length is that text's length.

#include <functional>
#include <string>

#include "seqviewer/SeqManager.h"

class CKyFeature;
class CKyMol;
class CKySeqFrag;

namespace SequenceViewer {

class CMolSeqManager : public CSeqManager {
public:
    // The molecule must outlive the viewer; null shows nothing.
    explicit CMolSeqManager(const CKyMol* molecule, QWidget* parent = nullptr);

    // Shows the molecule in ribbons of the width: both strands for DNA, one for RNA and
    // protein, circular unless the molecule is linear, groups of 10.
    void ShowMolecule(int ribbonWidth);

    bool IsProtein() const override;
    bool IsRNA() const override;
    bool GetText(int from, int to, std::string& symbols) const override;
    bool GetFeatures(int from, int to, CSignalList& list) const override;
    bool GetSites(int from, int to, CSignalList& list) const override;
    bool GetExtraSignals(int, int, CSignalList&) const override { return true; }
    bool GetTranslationSignals(int, int, CSignalList&) const override { return true; }
    bool GetEdits(int, int, CSignalList&) const override { return true; }
    // Whether a feature spanning `span` positions is shown; all are.
    virtual bool ShowFeature(const CKyFeature& /*feature*/, int /*span*/) const { return true; }

protected:
    const CKyMol* molecule_;
};

class CFragMolSeqManager : public CMolSeqManager {
public:
    // What the fragment window hears after a selection change: the ends as set, and the
    // fragment's key.
    struct SelectionNotice {
        int from = -1;
        int to = -1;
        std::string fragmentKey;
    };
    using SelectionListener = std::function<void(const SelectionNotice&)>;

    // The fragment must outlive the viewer.
    explicit CFragMolSeqManager(CKySeqFrag& fragment, QWidget* parent = nullptr);

    void SetSelectionListener(SelectionListener listener) { listener_ = std::move(listener); }
    void SetLowerCase(bool on);

    // Tells the fragment window when the range, taken in order, differs from the current one.
    void SetSelection(int from, int to) override;
    bool GetText(int from, int to, std::string& symbols) const override;
    bool GetEdits(int from, int to, CSignalList& list) const override;
    // "Fragment " and the fragment's name, centred.
    void DrawHeader(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                    const CRect& rect) override;

    // -1 translates the selection on the direct strand without counting a change; any other
    // mode removes every translation.
    void SetTranslation(int mode);
    // Translates the selection on the complementary strand (a change).
    void TranslateComplementary();
    // Scrolls the position's ribbon into view; nothing for a negative position.
    void EnsurePositionVisible(int position);
    // After the fragment's text changed: the new length, the caret kept inside it.
    void OnSequenceChanged();
    // The fragment's text with its deletions put back: what the viewer shows.
    const std::string& RestoredText() const { return restored_; }

private:
    void ReadRestoredText();

    CKySeqFrag& fragment_;
    std::string restored_;
    bool lowerCase_ = false;
    SelectionListener listener_;
};

}  // namespace SequenceViewer
