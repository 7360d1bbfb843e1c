#pragma once

// The range algebra of a viewer's attribute list: adding an attribute over a range cuts the
// items of the same attribute it overlaps, so that items of one attribute never overlap; removal
// and codon-aligned removal; look-ups; the shift and trim of every range after an insertion or a
// deletion in the sequence; the attributes of one position and the attributes over a range.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/seqviewer/PropList.h"

namespace SequenceViewer {

// The look of one symbol: face, size in points, style bits (bold 1, italic 2, underline 4) and
// colour.
struct SymbolParams {
    std::string face;
    std::int32_t size = 0;
    std::int32_t style = 0;
    std::uint32_t colour = 0;
};

// Attributes that no item gives.
inline constexpr char kDefaultFace[] = "Courier New";
inline constexpr std::int32_t kDefaultSize = 13;
inline constexpr std::int32_t kDefaultStyle = 8;
inline constexpr std::uint32_t kDefaultColour = 0x2000000;  // palette-relative black

// Style bits of a mask item.
inline constexpr std::int32_t kStyleBold = 1;
inline constexpr std::int32_t kStyleItalic = 2;
inline constexpr std::int32_t kStyleUnderline = 4;

// What happened to the sequence.
enum class SequenceEdit { insert, remove };

// Bits of RemoveKinds.
inline constexpr int kKindsFaces = 1;
inline constexpr int kKindsSizes = 2;
inline constexpr int kKindsStyles = 4;
inline constexpr int kKindsColours = 8;

// The first item in list order that covers the position, has the kind and matches the value.
const CPropListItem* FindCovering(const CPropList& list, int position, int kind, int value);

// Adds the item, first cutting its range out of the items of the same attribute.
void AddRange(CPropList& list, std::unique_ptr<CPropListItem> item);
// Cuts the item's range out of the items of its attribute.
void RemoveRange(CPropList& list, const CPropListItem& item);
// As RemoveRange, but the items cut keep whole steps only (codons, for a step of 3): the one
// before ends at from - step, the one after starts at the next multiple of step above to, and an
// item left shorter than a step goes.
void RemoveAligned(CPropList& list, const CPropListItem& item, int step);

// Shifts and trims every range after `count` symbols were inserted before `position` or removed
// from `position` on. An item keeps exactly its symbols: an insertion inside an item (from <
// position <= to) grows it. A translation that an edit splits or cuts goes; one that moves has
// its frame shifted.
void OnEdit(CPropList& list, int position, int count, SequenceEdit edit);
// The frame of a translation after `shift` symbols were inserted (or, negative, removed) before
// it. A reverse frame counts from the sequence's end, which moves with the translation, so it
// stays.
int ShiftedFrame(int frame, int shift);

// Removes the faces, sizes, style bits or colours (bits kKinds…) over the range; translations
// stay.
void RemoveKinds(CPropList& list, int from, int to, int kinds);

// Whether one item of the style bit covers the whole range.
bool IsMaskSetOver(const CPropList& list, int bit, int from, int to);

// An attribute over a range: one value, several (mixed), or none given (the default applies).
template <class T>
struct RangeValue {
    bool mixed = false;
    std::optional<T> value;  // empty: no item covers the range
};
RangeValue<std::string> FaceOverRange(const CPropList& list, int from, int to);
RangeValue<std::int32_t> SizeOverRange(const CPropList& list, int from, int to);
RangeValue<std::uint32_t> ColourOverRange(const CPropList& list, int from, int to);

// Writes the attributes of the items covering the position into params, in list order (style
// bits add up); false when no item covers it.
bool ApplyItemsAt(const CPropList& list, int position, SymbolParams& params);

// One step of giving a range a translation.
struct XlatStep {
    enum class Op { add, removeAligned } op;
    int from;
    int to;
};
// The steps that give from..to a translation in the frame. On a circular sequence a range with
// from > to runs across the origin and is read on through it.
std::vector<XlatStep> XlatSteps(int from, int to, int frame, int length, bool circular);
// Applies the steps with translation items of the frame.
void ApplyXlatSteps(CPropList& list, const std::vector<XlatStep>& steps, int frame);
// Removes every translation.
void RemoveAllXlat(CPropList& list);

// A new item of the kind, over from..to.
std::unique_ptr<CFontNameItem> MakeFaceItem(int from, int to, std::string face);
std::unique_ptr<CFontSizeItem> MakeSizeItem(int from, int to, std::int32_t size);
std::unique_ptr<CFontMaskItem> MakeMaskItem(int from, int to, std::int32_t bit);
std::unique_ptr<CFontColorItem> MakeColourItem(int from, int to, std::uint32_t colour);
std::unique_ptr<CXLATItem> MakeXlatItem(int from, int to, std::int32_t frame);

}  // namespace SequenceViewer
