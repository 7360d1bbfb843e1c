/*
 * Holds the constant tables from which the two trimming dialogs are laid out, and the check of the
 * end trimmer's edit texts. Each piece or field ties a control id to one settings value through a
 * pointer to member, so the same table reads and writes whichever settings object it is applied
 * to. Pieces form lines, and lines carry the index of their group. The accessors return spans over
 * these constexpr arrays, which last as long as the program, so callers may keep them.
 */
#include "explorer/model/TrimSettingsForms.h"

#include <array>
#include <limits>

#include "explorer/model/DialogIntegers.h"

namespace explorer {

namespace {

using E = CFragEndTimSettings;
using K = EndTrimPiece::Kind;
constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMostAmbiguities = 25;
constexpr std::int32_t kMostPercent = 100;

// Flags are std::int32_t members like the numbers, so check boxes and edits share one pointer
// type; the range 0 to 1 covers the two states.
constexpr EndTrimPiece Check(int id, const char* text, std::int32_t E::*member) {
    return {K::check, id, text, member, 0, 1};
}
// The words around an edit are separate label pieces, hence the empty text. Leaving out the bounds
// gives the full 32-bit range, so only the conversion to an integer can then reject a text.
constexpr EndTrimPiece Edit(int id, std::int32_t E::*member, std::int32_t low = kLow,
                            std::int32_t high = kHigh) {
    return {K::edit, id, "", member, low, high};
}
// The member is null here, so code that walks a line must look at the kind before it follows the
// pointer.
constexpr EndTrimPiece Label(const char* text) {
    return {K::label, 0, text, nullptr, 0, 0};
}

// The position is the group number used in kLines: 0, 1 and 2. Reordering these titles moves the
// lines to other groups.
constexpr std::array kGroups = {"&5' end", "&3' end", "&Post trimming"};

constexpr std::array kBlobs = {Check(1100, "Trim", &E::m_is5TrimBlobs),
                               Edit(1101, &E::m_n5TrimBlobsBasesOffScale),
                               Label("consecutive off-scale bases")};
// The pieces follow the wording of the sentence, not the ids: 1104 (bases) stands before 1103
// (ambiguities). Each id must stay with its own member.
constexpr std::array kAmbig5 = {
    Check(1102, "Trimming until", &E::m_is5AmbigTrim), Edit(1104, &E::m_n5AmbigTrimBases),
    Label("5' bases contain less than"), Edit(1103, &E::m_n5AmbigTrimAmbigs, 0, kMostAmbiguities),
    Label("ambiguities")};
constexpr std::array kAlways5 = {Check(1105, "Trim at least", &E::m_is5AlwaysTrim),
                                 Edit(1106, &E::m_n5AlwaysTrim), Label("5' bases")};
constexpr std::array kPeaks3 = {
    Check(1107, "Trim until", &E::m_is3TrimPeaks), Edit(1108, &E::m_n3TrimPeaks, 1, kHigh),
    Label("3' bases are below"), Edit(1121, &E::m_n3TrimPeaksPercentOfHighestVal, 1, kMostPercent),
    Label("% of maximum value")};
constexpr std::array kFirst3 = {Check(1109, "From position", &E::m_is3TrimFirstWithAmbigs),
                                Edit(1110, &E::m_n3TrimFirstWithAmbigsStartPos),
                                Label("trim first"),
                                Edit(1111, &E::m_n3TrimFirstWithAmbigsBases),
                                Label("bases containing more than"),
                                Edit(1122, &E::m_n3TrimFirstWithAmbigsAmbigs),
                                Label("ambiguities")};
constexpr std::array kLast3 = {Check(1112, "Trim until ", &E::m_is3TrimLastWithAmbigs),
                               Edit(1123, &E::m_n3TrimLastWithAmbigsBases),
                               Label("3' bases contain less than"),
                               Edit(1113, &E::m_n3TrimLastWithAmbigsAmbigs), Label("ambiguities")};
// The lower bound of 1 puts a maximum length of 0 out of range.
constexpr std::array kMaxLength = {Check(1114, "Maximum remaining length", &E::m_isMaxLengthTrim),
                                   Edit(1115, &E::m_nMaxLength, 1, kHigh), Label("bases")};
constexpr std::array kAmbigEnds = {
    Check(1116, "Remove leading and trailing ambiguities", &E::m_isTrimAmbigs)};
constexpr std::array kPolyAT = {Check(1119, "Remove poly A/T (more than", &E::m_isTrimPolyAT),
                                Edit(1120, &E::m_nTrimPolyAT), Label("consecutive)")};

// Each line holds a span over one of the arrays above, not a copy, so those arrays must keep
// static storage and be declared first.
constexpr std::array kLines = {
    EndTrimLine{0, kBlobs},     EndTrimLine{0, kAmbig5},    EndTrimLine{0, kAlways5},
    EndTrimLine{1, kPeaks3},    EndTrimLine{1, kFirst3},    EndTrimLine{1, kLast3},
    EndTrimLine{2, kMaxLength}, EndTrimLine{2, kAmbigEnds}, EndTrimLine{2, kPolyAT},
};

using V = CFragVecTimSettings;
// Unlike the end trimmer's pieces, these fields carry no range. The ids are not in ascending order
// here either, so a field must be found by its id and not by arithmetic on its position.
constexpr std::array kVectorFields = {
    VectorTrimField{1125, "Minimum vector &overlap:", "", &V::m_nMinOverlap},
    VectorTrimField{1127, "&Minimum vector overlap with ambiguities:", "",
                    &V::m_nMinOverlapNoExactMatches},
    VectorTrimField{1126, "Vector match &threshold:", "", &V::m_nPercentToContaminate},
    VectorTrimField{1128, "Remove additio&nal", " bases from a contaminated 5' end",
                    &V::m_n5AddtlTrim},
    VectorTrimField{1129, "Remove a&dditional", " bases from a contaminated 3' end",
                    &V::m_n3AddtlTrim},
};

}  // namespace

std::span<const char* const> EndTrimGroups() {
    return kGroups;
}

std::span<const EndTrimLine> EndTrimLines() {
    return kLines;
}

std::span<const VectorTrimField> VectorTrimFields() {
    return kVectorFields;
}

// The bounds come from the piece alone: for edit 1103 they are 0 and 25, so "26" lies outside.
// Nothing is stored here; the caller writes the returned value through the piece's member pointer.
platform::Result<std::int32_t> TakeEndTrimValue(const EndTrimPiece& piece, std::string_view text) {
    return TakeDialogInteger(text, piece.minimum, piece.maximum);
}

}  // namespace explorer
