/*
 * Builds, copies and stores signals and the lists that own them. The constructors fill only what
 * their arguments give and leave the other fields at the defaults in the class, so a new signal
 * has an empty layout. A list holds its signals by unique pointer, hence copying one duplicates
 * each signal through the CSignal copy constructor.
 */
#include "records/seqviewer/Signal.h"

#include "moldata/archive/RhArchive.h"

namespace SequenceViewer {

// The layout fields are copied along with the data, but m_frame starts at 0, so code that needs
// the frame must set it on the copy.
CSignal::CSignal(const CSignal& other)
    : CObject(other),
      m_rect(other.m_rect),
      m_drawn_start(other.m_drawn_start),
      m_drawn_end(other.m_drawn_end),
      m_mark_x(other.m_mark_x),
      m_start(other.m_start),
      m_length(other.m_length),
      m_mark_position(other.m_mark_position),
      m_label(other.m_label),
      m_colour(other.m_colour),
      m_lower(other.m_lower),
      m_user_value(other.m_user_value),
      m_frame(0),
      m_fixed_side(other.m_fixed_side),
      m_kind(other.m_kind) {}

// The only one of these constructors that lets the caller choose the shape and m_fixed_side; the
// others make brackets.
CSignal::CSignal(std::int32_t start, std::int32_t length, const std::string& label,
                 std::int32_t kind, std::int32_t lower, std::uint32_t colour, bool fixedSide)
    : m_start(start),
      m_length(length),
      m_label(label),
      m_colour(colour),
      m_lower(lower),
      m_fixed_side(fixedSide),
      m_kind(kind) {}

CSignal::CSignal(std::int32_t start, std::int32_t length, std::int32_t markPosition,
                 std::int32_t lower, const std::string& label, std::uint32_t userValue,
                 std::uint32_t colour)
    : m_start(start),
      m_length(length),
      m_mark_position(markPosition),
      m_label(label),
      m_colour(colour),
      m_lower(lower),
      m_user_value(userValue),
      m_kind(kindBracket) {}

CSignal::CSignal(std::int32_t start, std::int32_t length, std::int32_t lower, std::uint32_t colour)
    : m_start(start), m_length(length), m_colour(colour), m_lower(lower), m_kind(kindBracket) {}

CSignal::CSignal(std::int32_t start, std::int32_t length, const std::string& label,
                 std::uint32_t colour)
    : m_start(start), m_length(length), m_label(label), m_colour(colour), m_kind(kindBracket) {}

// The order of the members is the stored format. m_frame and m_fixed_side are not part of it, so
// loading leaves them as they were.
void CSignal::Exchange(CRhArchive& ar) {
    ar.XMember(m_rect.left).XMember(m_rect.top).XMember(m_rect.right).XMember(m_rect.bottom);
    ar.XMember(m_drawn_start).XMember(m_drawn_end).XMember(m_mark_x);
    ar.XMember(m_start).XMember(m_length).XMember(m_mark_position);
    ar.XMember(m_label).XMember(m_colour).XMember(m_lower).XMember(m_user_value).XMember(m_kind);
}

CSignalList::CSignalList(const CSignalList& other) {
    signals_.reserve(other.signals_.size());
    for (const auto& s : other.signals_) {
        signals_.push_back(std::make_unique<CSignal>(*s));
    }
}

CSignalList& CSignalList::operator=(const CSignalList& other) {
    if (this != &other) {
        // The copy is complete before signals_ changes, so a failed allocation leaves the old list
        // intact.
        CSignalList copy(other);
        signals_ = std::move(copy.signals_);
    }
    return *this;
}

std::unique_ptr<CSignal> CSignalList::AddUnique(std::unique_ptr<CSignal> signal) {
    for (const auto& s : signals_) {
        // Colour, kind and strand do not count: with equal mark positions and labels, a second
        // signal at start 10 and length 6 is refused even if its colour differs. The signal must
        // not be null, because its fields are read here.
        if (s->m_mark_position == signal->m_mark_position && s->m_start == signal->m_start &&
            s->m_length == signal->m_length && s->m_label == signal->m_label) {
            // Ownership goes back to the caller, who can tell a refusal by the non-null result.
            return signal;
        }
    }
    signals_.push_back(std::move(signal));
    return nullptr;
}

void CSignalList::ClearLayouts() {
    for (const auto& s : signals_) {
        s->m_rect.SetRectEmpty();
        s->m_drawn_start = 0;
        s->m_drawn_end = 0;
    }
}

void CSignalList::Exchange(CRhArchive& ar) {
    if (ar.IsLoading()) {
        // Dropping the old signals first keeps them from mixing with the loaded ones.
        signals_.clear();
    }
    ar.XObList(signals_);
}

}  // namespace SequenceViewer
