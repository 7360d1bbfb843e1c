/*
 * Edits a vector entry's base sequence and its site marks together, so that surviving marks stay
 * with their bases when letters are typed, pasted or deleted. InsertBases and DeleteBases change
 * the sequence, move or drop marks through SitesInserted and SitesDeleted, flag the edit and then
 * store the new length. The other entry points add, remove, check or uncheck marks and leave the
 * sequence alone.
 */
#include "explorer/model/PolylinkerSites.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "sequencing/trim/ContaminationDesc.h"
#include "sequencing/util/Iupac.h"

namespace explorer {

namespace {

constexpr std::uint32_t kChecked = 1;

void SyncLength(CContaminationDesc& entry) {
    entry.m_length = static_cast<std::int32_t>(entry.m_sequence.size());
}

// The label of an insertion point at the position.
std::string InsertionPointLabel(std::int32_t position) {
    return "S" + std::to_string(position);
}

// Moves the mark with its bases; an insertion point's label names its new position.
void MoveMark(SequenceViewer::CSignal& mark, std::int32_t by) {
    // Tested before the move, since the label is compared with the old position. Moved by 3, a
    // mark "S6" at 6 becomes "S9" at 9; a mark with another label keeps its text.
    const bool named = mark.m_label == InsertionPointLabel(mark.m_mark_position);
    mark.m_start += by;
    mark.m_mark_position += by;
    if (named) {
        mark.m_label = InsertionPointLabel(mark.m_mark_position);
    }
}

}  // namespace

void AddInsertionPoint(CContaminationDesc& entry, std::int32_t position) {
    entry.AddMark(position, 1, position, InsertionPointLabel(position), true);
}

bool RemoveInsertionPoint(CContaminationDesc& entry, std::int32_t position) {
    bool removed = false;
    entry.GetMarks().RemoveIf([&](const SequenceViewer::CSignal& mark) {
        // Once one mark is accepted the flag turns down the rest, so a second mark at the same
        // position stays.
        if (removed || mark.m_mark_position != position) {
            return false;
        }
        removed = true;
        return true;
    });
    return removed;
}

void SitesInserted(CContaminationDesc& entry, std::int32_t position, std::int32_t n) {
    for (auto& mark : entry.GetMarks()) {
        // A mark exactly at the caret stays: with 3 bases inserted at 5, a mark at 5 remains and
        // one at 6 goes to 9.
        if (mark->m_mark_position > position) {
            MoveMark(*mark, n);
        }
    }
}

void SitesDeleted(CContaminationDesc& entry, std::int32_t first, std::int32_t end) {
    // Removal has to precede the shift. Deleting 3..5 gives first 3 and end 6, so a mark at 8
    // moves to 5, where a later removal would take it for a deleted one.
    entry.GetMarks().RemoveIf([&](const SequenceViewer::CSignal& mark) {
        return mark.m_mark_position >= first && mark.m_mark_position < end;
    });
    for (auto& mark : entry.GetMarks()) {
        if (mark->m_mark_position >= end) {
            MoveMark(*mark, first - end);
        }
    }
}

std::int32_t InsertBases(CContaminationDesc& entry, std::int32_t caret, std::string_view text) {
    const std::int32_t at =
        std::clamp(caret, 0, static_cast<std::int32_t>(entry.m_sequence.size()));
    std::string bases;
    bases.reserve(text.size());
    for (const char c : text) {
        const auto letter = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (IsValidBase(letter)) {
            bases.push_back(letter);
        }
    }
    // The bases go in at once: the marks after the caret move by all of them, as they would
    // one letter after another.
    const auto n = static_cast<std::int32_t>(bases.size());
    if (n > 0) {
        entry.m_sequence.insert(static_cast<std::size_t>(at), bases);
        SitesInserted(entry, at, n);
        entry.MarkSequenceEdited();
    }
    SyncLength(entry);
    return at + n;
}

std::int32_t DeleteBases(CContaminationDesc& entry, std::int32_t lo, std::int32_t hi) {
    const auto length = static_cast<std::int32_t>(entry.m_sequence.size());
    // The ends may come in either order, and the higher one is inclusive: 4 and 2 give first 2 and
    // end 5. A range wholly outside the sequence collapses to end == first and deletes nothing.
    const std::int32_t first = std::clamp(std::min(lo, hi), 0, length);
    const std::int32_t end = std::clamp(std::max(lo, hi) + 1, first, length);
    if (end > first) {
        SitesDeleted(entry, first, end);
        entry.m_sequence.erase(static_cast<std::size_t>(first),
                               static_cast<std::size_t>(end - first));
        entry.MarkSequenceEdited();
    }
    SyncLength(entry);
    return first;
}

bool CheckAllSites(CContaminationDesc& entry, bool checked) {
    bool changed = false;
    const std::uint32_t value = checked ? kChecked : 0;
    for (auto& mark : entry.GetMarks()) {
        if (mark->m_user_value != value) {
            mark->m_user_value = value;
            changed = true;
        }
    }
    return changed;
}

bool ToggleSite(CContaminationDesc& entry, std::size_t index) {
    SequenceViewer::CSignalList& marks = entry.GetMarks();
    if (index >= marks.size()) {
        return false;
    }
    // Any non-zero value counts as checked here and in RemoveCheckedSites, not just kChecked.
    marks[index].m_user_value = marks[index].m_user_value != 0 ? 0 : kChecked;
    return true;
}

std::size_t RemoveAllSites(CContaminationDesc& entry) {
    return entry.GetMarks().RemoveIf([](const SequenceViewer::CSignal&) { return true; });
}

std::size_t RemoveCheckedSites(CContaminationDesc& entry) {
    return entry.GetMarks().RemoveIf(
        [](const SequenceViewer::CSignal& mark) { return mark.m_user_value != 0; });
}

}  // namespace explorer
