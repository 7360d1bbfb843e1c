/*
 * Feeds the sequence viewer from a molecule or from a sequencing fragment: the viewer asks for a
 * range of positions, from inclusive and to exclusive, and the text or signals found there are
 * added to what it passed in. The fragment viewer hands its fragment to the base class as the
 * molecule, so features and sites come from there, while text comes from a restored copy. That
 * copy is taken at construction and again in OnSequenceChanged, which therefore has to be called
 * after the fragment's bases change.
 */
#include "seqviewer/MolSeqManager.h"

#include <algorithm>
#include <cctype>

#include "moldata/model/KyFeature.h"
#include "moldata/model/KyMol.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "seqviewer/Ribbon.h"
#include "seqviewer/model/MoleculeSignals.h"

namespace SequenceViewer {

namespace {

constexpr int kMoleculeGroups = 10;
constexpr int kDirectStrandFrame = -1;

}  // namespace

CMolSeqManager::CMolSeqManager(const CKyMol* molecule, QWidget* parent)
    : CSeqManager(parent), molecule_(molecule) {}

void CMolSeqManager::ShowMolecule(int ribbonWidth) {
    Create(molecule_ == nullptr ? 0 : static_cast<int>(molecule_->m_sequence.size()), ribbonWidth);
    // A null molecule still goes through Create, with length 0, but must return before m_linear is
    // read below.
    if (molecule_ == nullptr) {
        return;
    }
    SetGroupBy(kMoleculeGroups);
    SetTwoLinesMode(!IsProtein() && !IsRNA());
    SetTopology(molecule_->m_linear == 0 ? DisplayModes::circular : DisplayModes::linear);
}

bool CMolSeqManager::IsProtein() const {
    return molecule_ != nullptr && molecule_->IsProtein();
}

bool CMolSeqManager::IsRNA() const {
    // m_rna is looked at after protein is ruled out, so the two answers exclude each other here;
    // both are false for a null molecule.
    return molecule_ != nullptr && !molecule_->IsProtein() && molecule_->m_rna == 1;
}

bool CMolSeqManager::GetText(int from, int to, std::string& symbols) const {
    // The end is exclusive and may equal the size: with 10 symbols, 8 to 10 appends the last two,
    // while 8 to 11 fails and leaves symbols untouched. An empty range succeeds and appends
    // nothing.
    if (molecule_ == nullptr || from < 0 || to < from ||
        static_cast<std::size_t>(to) > molecule_->m_sequence.size()) {
        return false;
    }
    symbols.append(molecule_->m_sequence, static_cast<std::size_t>(from),
                   static_cast<std::size_t>(to - from));
    return true;
}

bool CMolSeqManager::GetFeatures(int from, int to, CSignalList& list) const {
    if (molecule_ != nullptr) {
        AppendFeatureSignals(
            *molecule_, from, to,
            [this](const CKyFeature& feature, int span) { return ShowFeature(feature, span); },
            list);
    }
    // No molecule counts as having no features, so the answer is still true. GetSites answers
    // false instead, which a ribbon turns into an empty list.
    return true;
}

bool CMolSeqManager::GetSites(int from, int to, CSignalList& list) const {
    if (molecule_ == nullptr) {
        return false;
    }
    AppendSiteSignals(*molecule_, from, to, list);
    return true;
}

CFragMolSeqManager::CFragMolSeqManager(CKySeqFrag& fragment, QWidget* parent)
    : CMolSeqManager(&fragment, parent), fragment_(fragment) {
    ReadRestoredText();
}

// The end passed is the index of the last symbol, so the empty check keeps -1 from being passed.
// Clearing first means an emptied fragment does not keep its old text.
void CFragMolSeqManager::ReadRestoredText() {
    restored_.clear();
    if (!fragment_.m_sequence.empty()) {
        fragment_.GetOriginalText(0, static_cast<std::int32_t>(fragment_.m_sequence.size()) - 1,
                                  restored_);
    }
}

void CFragMolSeqManager::SetLowerCase(bool on) {
    lowerCase_ = on;
    // restored_ keeps its case and GetText lowers the copy it hands out, so the text has to be
    // laid out again for the change to show.
    Relayout(true);
}

bool CFragMolSeqManager::GetText(int from, int to, std::string& symbols) const {
    if (from < 0 || to < from || static_cast<std::size_t>(to) > restored_.size()) {
        return false;
    }
    // The caller's string may already hold text, so lowering starts at its old end. The cast to
    // unsigned char is needed because tolower is undefined for negative values other than EOF.
    const std::size_t at = symbols.size();
    symbols.append(restored_, static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    if (lowerCase_) {
        std::transform(symbols.begin() + static_cast<std::ptrdiff_t>(at), symbols.end(),
                       symbols.begin() + static_cast<std::ptrdiff_t>(at), [](char c) {
                           return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                       });
    }
    return true;
}

bool CFragMolSeqManager::GetEdits(int from, int to, CSignalList& list) const {
    std::vector<COperationOffset> offsets;
    fragment_.CollectOperationOffsets(from, to - 1, offsets);
    for (const COperationOffset& offset : offsets) {
        const CFragmentOperation& op = *offset.m_operation;
        std::string replaced;
        // An offset may cover just part of its operation, so the bases are cut to it: an operation
        // starting at 10 with bases ACGT and an offset of 12 to 13 gives skip 2, length 2 and GT.
        // When skip falls outside the bases, replaced stays empty.
        const int skip = offset.m_first - op.m_first;
        if (skip >= 0 && static_cast<std::size_t>(skip) < op.m_bases.size()) {
            replaced =
                op.m_bases.substr(static_cast<std::size_t>(skip),
                                  static_cast<std::size_t>(offset.m_last - offset.m_first + 1));
        }
        const char current =
            offset.m_first >= 0 && static_cast<std::size_t>(offset.m_first) < restored_.size()
                ? restored_[static_cast<std::size_t>(offset.m_first)]
                : '\0';
        const std::optional<EditMark> mark = MarkForEdit(
            static_cast<EditKind>(offset.m_kind), offset.m_first, offset.m_last, replaced, current);
        if (!mark) {
            continue;
        }
        if (offset.m_kind == CFragmentOperation::kindReplace) {
            list.Add(std::make_unique<CSignal>(mark->span.start, mark->span.length, mark->label,
                                               mark->colour));
        } else {
            list.Add(std::make_unique<CSignal>(mark->span.start, mark->span.length,
                                               mark->lower ? 1 : 0, mark->colour));
        }
    }
    return true;
}

void CFragMolSeqManager::SetSelection(int from, int to) {
    int currentFrom = -1;
    int currentTo = -1;
    GetSelection(currentFrom, currentTo);
    // Setting the same range again returns before the base class and the listener are reached.
    // Otherwise the base class takes the range first, and the notice repeats from and to in the
    // order passed.
    if (!SelectionDiffers(currentFrom, currentTo, from, to)) {
        return;
    }
    CMolSeqManager::SetSelection(from, to);
    if (listener_) {
        listener_(SelectionNotice{from, to, fragment_.m_id});
    }
}

void CFragMolSeqManager::DrawHeader(platform::DeviceContext& dc,
                                    const platform::CPrintInfo& /*info*/, const CRect& rect) {
    CRect box = rect;
    dc.DrawText("Fragment " + fragment_.m_name, box, platform::DT_CENTER);
}

void CFragMolSeqManager::SetTranslation(int mode) {
    if (mode != kDirectStrandFrame) {
        Attributes().ClearAllXLAT();
        return;
    }
    int from = -1;
    int to = -1;
    GetSelection(from, to);
    const int changes = GetChangeCount();
    Attributes().SetXLATForStrand(from, to, false);
    // Takes back what SetXLATForStrand added to the change count: 4 before and 5 after gives
    // AddChange(-1).
    AddChange(changes - GetChangeCount());
}

void CFragMolSeqManager::TranslateComplementary() {
    int from = -1;
    int to = -1;
    GetSelection(from, to);
    Attributes().SetXLATForStrand(from, to, true);
}

void CFragMolSeqManager::EnsurePositionVisible(int position) {
    if (position < 0) {
        return;
    }
    // The scroll call wants an offset inside the ribbon: position 130 in a ribbon starting at 120
    // is offset 10. Without a ribbon for the position nothing is scrolled.
    if (const std::shared_ptr<CRibbon> ribbon = GetRibbon(position)) {
        EnsureRibbonVisible(*ribbon, position - ribbon->Start());
    }
}

void CFragMolSeqManager::OnSequenceChanged() {
    ReadRestoredText();
    // The caret is read before the length and layout change and set again after both. If a new
    // length leaves it at or behind the end, it moves to the last symbol: caret 50 with 40 symbols
    // left becomes 39.
    int caret = GetCaretPosition();
    const int length = static_cast<int>(restored_.size());
    if (length != GetLength()) {
        SetLength(length);
        if (caret >= length) {
            caret = length - 1;
        }
    }
    Relayout(true);
    SetCaret(caret);
}

}  // namespace SequenceViewer
