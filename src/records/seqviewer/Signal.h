#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "moldata/archive/RhObject.h"
#include "platform/Geometry.h"

class CRhArchive;

namespace SequenceViewer {

// Something drawn along a range of positions next to a sequence: a feature, a site, an edit
// mark, a translation range or codon, a vector hit. Stored under the archive class "Signal".
class CSignal : public CObject {
    RH_OBJECT(CSignal, CObject)

public:
    // Shapes.
    enum Kind {
        kindLine = 1,
        kindArrow = 2,
        kindArrowWithTick = 3,
        kindZigzag = 4,
        kindBracket = 5,
        kindSite = 6,
        kindTickLine = 7,
        kindTeethUp = 8,
        kindTeethDown = 9,
    };
    // Colour value that selects the embossed grey style.
    static constexpr std::uint32_t embossed = 0xFFFFFFFFu;

    CSignal() = default;
    CSignal(const CSignal& other);
    CSignal& operator=(const CSignal&) = delete;
    CSignal(std::int32_t start, std::int32_t length, const std::string& label, std::int32_t kind,
            std::int32_t lower, std::uint32_t colour, bool fixedSide);
    CSignal(std::int32_t start, std::int32_t length, std::int32_t markPosition, std::int32_t lower,
            const std::string& label, std::uint32_t userValue, std::uint32_t colour);
    CSignal(std::int32_t start, std::int32_t length, std::int32_t lower, std::uint32_t colour);
    CSignal(std::int32_t start, std::int32_t length, const std::string& label,
            std::uint32_t colour);

    void Exchange(CRhArchive& ar);

    CRect m_rect;                      // layout box in the lane; empty until laid out
    std::int32_t m_drawn_start = 0;    // x where the shape begins
    std::int32_t m_drawn_end = 0;      // x where the shape ends (exclusive)
    std::int32_t m_mark_x = 0;         // x of the mark position, 0 for none
    std::int32_t m_start = 0;          // first position, 0-based
    std::int32_t m_length = 0;         // number of positions
    std::int32_t m_mark_position = 0;  // a position the shape connects to, 0 for none
    std::string m_label;
    std::uint32_t m_colour = 0;
    std::int32_t m_lower = 0;        // 1: on the complementary strand
    std::uint32_t m_user_value = 0;  // kept for the creator
    std::int32_t m_frame = 0;        // reading frame of a translation signal
    bool m_fixed_side = false;
    std::int32_t m_kind = 0;
};

// A list of signals that owns them.
class CSignalList {
public:
    CSignalList() = default;
    // A list of copies of the other list's signals.
    CSignalList(const CSignalList& other);
    CSignalList& operator=(const CSignalList& other);
    CSignalList(CSignalList&&) = default;
    CSignalList& operator=(CSignalList&&) = default;

    // Appends the signal unless one with the same mark position, start, length and label is
    // present; hands the signal back when it was not appended.
    std::unique_ptr<CSignal> AddUnique(std::unique_ptr<CSignal> signal);
    void Add(std::unique_ptr<CSignal> signal) { signals_.push_back(std::move(signal)); }
    // Removes the signals the predicate holds for; how many it removed.
    template <class Predicate>
    std::size_t RemoveIf(Predicate predicate) {
        return std::erase_if(signals_, [&](const std::unique_ptr<CSignal>& s) {
            return predicate(static_cast<const CSignal&>(*s));
        });
    }
    // Forgets every signal's layout.
    void ClearLayouts();
    // The signals as a list of "Signal" records, not shared; loading replaces them.
    void Exchange(CRhArchive& ar);

    std::size_t size() const { return signals_.size(); }
    bool empty() const { return signals_.empty(); }
    CSignal& operator[](std::size_t i) { return *signals_[i]; }
    const CSignal& operator[](std::size_t i) const { return *signals_[i]; }
    auto begin() { return signals_.begin(); }
    auto end() { return signals_.end(); }
    auto begin() const { return signals_.begin(); }
    auto end() const { return signals_.end(); }

private:
    std::vector<std::unique_ptr<CSignal>> signals_;
};

}  // namespace SequenceViewer
