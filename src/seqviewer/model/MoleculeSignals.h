#pragma once

// What the molecule adapters of the viewer hand it, window-free: the signals of a molecule's
// features (split in two across the origin of a circular molecule) and of its restriction
// sites, the edit marks of a fragment's recorded operations, and whether a fragment selection
// really changed.
//
// The viewer asks for the data of positions from .. to - 1 (0-based, the end excluded), the
// same range its GetText callback copies.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/DrawTypes.h"
#include "records/fragwin/BaseColors.h"
#include "records/seqviewer/Signal.h"
#include "seqviewer/model/SignalLayout.h"

class CKyFeature;
class CKyMol;

namespace SequenceViewer {

// Colours of features and site labels, and of edit marks by kind of edit.
// (palette-relative, as the edit-mark colours of the rest of the program).
inline constexpr COLORREF kPaletteFlag = 0x2000000;
inline constexpr COLORREF kFeatureColour = kPaletteFlag | RGB(0, 0, 128);
inline constexpr COLORREF kDeletionMarkColour = kDeletionMarkDisplayColor;
inline constexpr COLORREF kInsertionMarkColour = kInsertionMarkDisplayColor;
inline constexpr COLORREF kReplacementMarkColour = kReplacementMarkDisplayColor;

// The positions a feature of 1-based first..last covers that meet from .. to - 1: one run, or
// two when it runs across the origin of a circular molecule of `length` symbols (last < first).
std::vector<SignalSpan> FeatureSpans(int first, int last, int length, bool circular, int from,
                                     int to);

// The zigzag signals of the molecule's features and of its restriction sites over from..to-1;
// a feature is shown when `show` answers true for it and its span (last - first, across the
// origin of a circular molecule counted the long way round).
using FeatureFilter = std::function<bool(const CKyFeature& feature, int span)>;
void AppendFeatureSignals(const CKyMol& molecule, int from, int to, const FeatureFilter& show,
                          CSignalList& list);
void AppendSiteSignals(const CKyMol& molecule, int from, int to, CSignalList& list);

// A recorded edit of a fragment as the viewer marks it.
enum class EditKind { deletion = 0, insertion = 1, replacement = 2 };
struct EditMark {
    SignalSpan span;
    std::string label;   // the replaced bases of a replacement
    bool lower = false;  // a deletion's mark sits below the symbol
    COLORREF colour = 0;
    bool operator==(const EditMark&) const = default;
};
// The mark of an edit over first..last; none for a replacement whose replaced text begins with
// the base the sequence has now at first.
std::optional<EditMark> MarkForEdit(EditKind kind, int first, int last, const std::string& replaced,
                                    char current);

// Whether a selection from..to differs from the current one, both taken in order.
bool SelectionDiffers(int currentFrom, int currentTo, int from, int to);

}  // namespace SequenceViewer
