#pragma once

// An owner of the sequence viewer over a sequence held in memory, and helpers that read a real
// GenBank entry and paint or record what a viewer shows.

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "moldata/model/KyMol.h"
#include "seqviewer/SeqManager.h"

namespace SequenceViewer {

class TestViewer : public CSeqManager {
public:
    // Shows the sequence in ribbons of the width.
    explicit TestViewer(std::string sequence, int ribbonWidth = 60);
    // Shows a sequence that others share.
    TestViewer(std::shared_ptr<const std::string> sequence, int ribbonWidth);

    bool IsRNA() const override { return rna; }
    bool GetText(int from, int to, std::string& symbols) const override;
    // Copies of the features that meet from..to.
    bool GetFeatures(int from, int to, CSignalList& list) const override;
    bool GetSites(int, int, CSignalList&) const override { return true; }
    bool GetExtraSignals(int, int, CSignalList&) const override { return true; }
    bool GetTranslationSignals(int, int, CSignalList&) const override { return true; }
    // Copies of the edit marks that meet from..to.
    bool GetEdits(int from, int to, CSignalList& list) const override;

    bool rna = false;
    CSignalList features;
    CSignalList edits;
    // Calls of GetText so far: one for each ribbon built.
    mutable int textCalls = 0;

private:
    std::shared_ptr<const std::string> sequence_;
};

// The first entry of a GenBank file of the test data's seqfiles/genbank folder.
std::unique_ptr<CKyMol> ReadGenBankEntry(const std::string& name);
// What the viewer paints, as an image of its view.
QImage PaintImage(CSeqManager& viewer);
// The texts the viewer paints, in order.
std::vector<std::string> PaintedTexts(CSeqManager& viewer);

}  // namespace SequenceViewer
