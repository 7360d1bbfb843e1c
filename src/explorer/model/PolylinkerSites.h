#pragma once

// The edits of a vector entry in the vector settings dialog without the dialog: its site marks
// (insertion points added and removed, marks shifted with typed and deleted bases, checked and
// unchecked) and its sequence (bases typed, pasted and deleted). Positions are 0-based.

#include <cstdint>
#include <string>
#include <string_view>

class CContaminationDesc;

namespace explorer {

// A checked insertion-point mark "S<p>" at p, once.
void AddInsertionPoint(CContaminationDesc& entry, std::int32_t position);
// Removes the first mark at the position, whatever its kind; whether one was there.
bool RemoveInsertionPoint(CContaminationDesc& entry, std::int32_t position);
// Every mark after `position` moves right by n.
void SitesInserted(CContaminationDesc& entry, std::int32_t position, std::int32_t n);
// Marks in first..end-1 go; marks at end or after move left by end - first.
void SitesDeleted(CContaminationDesc& entry, std::int32_t first, std::int32_t end);

// Inserts the valid bases of the text (upper-cased; others skipped) at the caret, shifting the
// marks; the caret after them. The entry's sequence counts as edited when a base went in.
std::int32_t InsertBases(CContaminationDesc& entry, std::int32_t caret, std::string_view text);
// Deletes bases lo..hi (both included, clamped to the sequence) with their marks; the caret lo.
// The entry's sequence counts as edited when a base went.
std::int32_t DeleteBases(CContaminationDesc& entry, std::int32_t lo, std::int32_t hi);

// Checks or unchecks every mark; whether any changed.
bool CheckAllSites(CContaminationDesc& entry, bool checked);
// Checks the mark with the index when it is unchecked, else unchecks it; false for an index
// past the marks.
bool ToggleSite(CContaminationDesc& entry, std::size_t index);
// Removes every checked mark; how many went.
std::size_t RemoveCheckedSites(CContaminationDesc& entry);
// Removes every mark; how many went.
std::size_t RemoveAllSites(CContaminationDesc& entry);

}  // namespace explorer
