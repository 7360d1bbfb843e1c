/*
 * Keeps the parallel data of a sequence fragment in step: working bases, their complement, the
 * original read, a map from working to read positions, an optional chromatogram and the recorded
 * edits. Import fills the bases and peaks with LoadTrace, and BuildBaseMap derives the map from
 * them. Turning a fragment to the other strand has to turn the map as well as the bases. Operation
 * positions count the unapplied state, so mirroring them may need the length of the recorded
 * deletions added. A chromatogram refers back to its fragment, so the code here that installs one
 * also sets its owner.
 */
#include "sequencing/fragment/KySeqFrag.h"

#include <algorithm>
#include <array>
#include <set>

#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhArchiveException.h"
#include "sequencing/fragment/KySeqFragPos.h"
#include "sequencing/traces/KyChromoFile.h"
#include "sequencing/util/Iupac.h"
#include "sequencing/util/ObjectIds.h"

namespace {

constexpr std::size_t kComplementTableSize = 256;

// Changes ASCII letters only, whatever the locale; gaps and other bytes pass through.
char UpperCase(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// The result is upper case whatever the input. A character without a complement, reported as '\0',
// comes back as itself in upper case, so no zero bytes get into a sequence.
char ComplementBase(char letter) {
    const char upper = UpperCase(letter);
    const char complement = IupacComplement(upper);
    return complement != '\0' ? complement : upper;
}

void ReverseComplementString(const std::string& source, std::string& target) {
    // ComplementBase of every byte, looked up rather than worked out for each letter.
    static const std::array<char, kComplementTableSize> complements = [] {
        std::array<char, kComplementTableSize> table{};
        for (std::size_t b = 0; b < table.size(); ++b) {
            table[b] = ComplementBase(static_cast<char>(b));
        }
        return table;
    }();
    // Source and target may be the same string, as ReverseOperations and PlaceAs pass it;
    // reversing in place avoids reading from the text being overwritten.
    if (&source == &target) {
        std::reverse(target.begin(), target.end());
    } else {
        target.assign(source.rbegin(), source.rend());
    }
    for (char& c : target) {
        // A plain char can be negative, which would index before the table.
        c = complements[static_cast<unsigned char>(c)];
    }
}

namespace {

// Reverse-complements the text in place by ComplementBase, each letter keeping its case.
void ReverseComplementKeepingCase(std::string& text) {
    std::reverse(text.begin(), text.end());
    for (char& c : text) {
        // The case has to be noted before ComplementBase turns the letter into upper case: "aCg"
        // becomes "cGt".
        const bool lower = c >= 'a' && c <= 'z';
        c = ComplementBase(c);
        if (lower && c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
}

// Makes `to` a copy of `from` in everything but the chromatogram, with its modified and changed
// marks cleared.
void CopyAllButChromatogram(CKySeqFrag& to, const CKySeqFrag& from) {
    to.CKyMol::CopyFrom(from);
    to.m_tree_node = from.m_tree_node;
    to.m_from_contig = from.m_from_contig;
    to.m_key = from.m_key;
    to.m_original = from.m_original;
    to.m_complement = from.m_complement;
    to.m_base_map = from.m_base_map;
    to.m_length = static_cast<std::int32_t>(to.m_sequence.size());
    // The mark is copied although the chromatogram is not, so both callers set m_chrom themselves
    // right afterwards.
    to.m_has_chrom = from.m_has_chrom;
    to.m_gel_name = from.m_gel_name;
    to.m_run_start = from.m_run_start;
    to.m_run_stop = from.m_run_stop;
    to.m_signal = from.m_signal;
    to.m_operations.clear();
    for (const auto& op : from.m_operations) {
        // Each fragment owns its operations, so shifting or mirroring them in the copy leaves the
        // source alone.
        to.m_operations.push_back(std::make_unique<CFragmentOperation>(*op));
    }
    to.m_unsaved = 0;
    to.m_changed = 0;
    // This has to travel with the bases and operations, because it tells which of the two states
    // the copied bases are in.
    to.m_ops_applied = from.m_ops_applied;
    to.m_edit_flags = from.m_edit_flags;
    to.m_view_settings = from.m_view_settings;
    to.m_anlz_props.reset();
    if (from.m_anlz_props != nullptr) {
        to.m_anlz_props = std::make_unique<CAnlzPropList>();
        to.m_anlz_props->FromViewerList(*from.m_anlz_props);
    }
    to.m_exchange_id = from.m_exchange_id;
}

}  // namespace

// --- Construction ----------------------------------------------------------------------------

CKySeqFrag::CKySeqFrag()
    : m_view_settings(FragViewSettings::Defaults()),
      m_anlz_props(std::make_unique<CAnlzPropList>()) {}

CKySeqFrag::CKySeqFrag(std::int32_t type, std::string sequence, std::string id, std::string name)
    : CKyMol(type, std::move(sequence), std::move(id), std::move(name)),
      m_view_settings(FragViewSettings::Defaults()),
      m_anlz_props(std::make_unique<CAnlzPropList>()) {}

// The bases start out empty because CopyFrom fills the CKyMol part as well.
CKySeqFrag::CKySeqFrag(const CKySeqFrag& other) : CKyMol(), ChromatogramOwner() {
    CopyFrom(other);
}

// Takes over the given chromatogram, which may be null, in place of copying the other fragment's.
CKySeqFrag::CKySeqFrag(const CKySeqFrag& other, std::unique_ptr<CKyChromData> chrom)
    : CKyMol(), ChromatogramOwner() {
    CopyAllButChromatogram(*this, other);
    m_chrom = std::move(chrom);
    if (m_chrom != nullptr) {
        m_chrom->SetOwner(this);
    }
}

CKySeqFrag::~CKySeqFrag() = default;

void CKySeqFrag::CopyFrom(const CKySeqFrag& other) {
    // Copying onto itself would clear the operations before they were read and drop the
    // chromatogram.
    if (&other == this) {
        return;
    }
    CopyAllButChromatogram(*this, other);
    m_chrom.reset();
    if (other.m_chrom != nullptr) {
        m_chrom = std::make_unique<CKyChromData>(*other.m_chrom);
        m_chrom->SetOwner(this);
    }
}

// --- Archive ---------------------------------------------------------------------------------

namespace {

// Whether the map covers the bases and every operation lies among the positions of the
// unapplied state with one letter per position (what loading requires).
bool IsConsistent(const CKySeqFrag& fragment) {
    if (fragment.m_base_map.size() != fragment.m_sequence.size()) {
        return false;
    }
    // Every operation covers at least one position, has one letter per position and lies
    // among the positions of the unapplied state (the bases and every recorded deletion).
    std::int64_t positions = static_cast<std::int64_t>(fragment.m_sequence.size());
    for (const auto& op : fragment.m_operations) {
        // Worked out in 64 bits, because a stored range of 0 to the largest 32-bit value has a
        // length that no longer fits 32 bits.
        const std::int64_t length = std::int64_t{op->m_last} - op->m_first + 1;
        if (op->m_first < 0 || length < 1 ||
            static_cast<std::int64_t>(op->m_bases.size()) != length) {
            return false;
        }
        if (op->m_kind == CFragmentOperation::kindDelete) {
            positions += length;
        }
    }
    // Needs a second pass, because the limit is known only once every deletion is counted: 100
    // bases and a deletion of 100-102 allow positions up to 102.
    return std::all_of(fragment.m_operations.begin(), fragment.m_operations.end(),
                       [positions](const auto& op) { return op->m_last < positions; });
}

}  // namespace

// Saves and loads with the same calls, so their order is the record's layout and a new field can
// only go at the end behind an end-of-object check, as the exchange id does.
void CKySeqFrag::Exchange(CRhArchive& ar) {
    ar.XObjectByClass(&CKyMol::Runtime(), *this);
    ar.XMember(m_original).XMember(m_complement).XMember(m_key).XMember(m_from_contig);
    ar.XArray(m_base_map);
    ar.XMember(m_has_chrom).XMember(m_gel_name).XMember(m_run_start).XMember(m_run_stop);
    for (std::int16_t& s : m_signal) {
        ar.XMember(s);
    }
    if (ar.IsLoading()) {
        m_operations.clear();
    }
    ar.XObList(m_operations);
    ar.XMember(m_ops_applied).XMember(m_changed);
    ar.XObjectPtr(m_chrom);
    ExchangeFragViewSettings(ar, m_view_settings);
    ar.XObjectPtr(m_anlz_props);
    if (ar.IsLoading()) {
        // The length, the owner link, the edit flags and the unsaved mark are not stored, so
        // loading sets them here.
        m_length = static_cast<std::int32_t>(m_sequence.size());
        if (m_chrom != nullptr) {
            m_chrom->SetOwner(this);
        }
        m_edit_flags = kDefaultEditFlags;
        m_unsaved = 0;
        // Checked on loading because other methods index the map by working position and an
        // operation's letters by its range.
        if (!IsConsistent(*this)) {
            ar.Fail(CRhArchiveException::badArchive, m_name);
        }
    }
    // Added later: older records have no exchange id.
    if (ar.IsEndOfObject()) {
        m_exchange_id = 0;
    } else {
        ar.XMember(m_exchange_id);
    }
}

// --- Identity --------------------------------------------------------------------------------

void CKySeqFrag::AssignNewId(ObjectIdSource& ids) {
    // The text id is the decimal form of the key, so both have to change together.
    m_key = ids.NextObjectId();
    m_id = std::to_string(m_key);
}

// --- Import ----------------------------------------------------------------------------------

platform::Status CKySeqFrag::LoadTrace(CKyChromoFile& reader, ObjectIdSource& ids) {
    // The old chromatogram goes first, so after any failure the fragment has none. The name, bases
    // and other values read before the failure stay in the members.
    m_chrom.reset();
    m_has_chrom = 0;
    auto chrom = std::make_unique<CKyChromData>();
    chrom->AssignNewId(ids);
    chrom->SetOwner(this);
    float spacing = chrom->GetSpacing();
    // The reads stop at the first one that fails.
    const bool read = reader.ReadName(m_name) && reader.ReadSequences(m_sequence, m_original) &&
                      reader.ReadChromData(*chrom) && reader.ReadComment(m_gel_name) &&
                      reader.ReadRunStart(m_run_start) && reader.ReadRunStop(m_run_stop) &&
                      reader.ReadSignalStrengths(m_signal) && reader.ReadSpacing(spacing);
    if (!read) {
        return platform::Failure{reader.GetErrorText().empty() ? "The trace file could not be read."
                                                               : reader.GetErrorText()};
    }
    // Every later step relies on one edited peak per working base and one original peak per
    // called base.
    if (chrom->GetPeaks().size() != m_sequence.size() ||
        chrom->GetOrigPeaks().size() != m_original.size()) {
        return platform::Failure{"The trace file's peak positions do not match its bases."};
    }
    chrom->SetSpacing(spacing);
    chrom->ClearSampleFlags();
    // Installed only after the peak counts have been checked, so m_has_chrom is set only for a
    // trace that matches its bases.
    m_chrom = std::move(chrom);
    m_has_chrom = 1;
    m_length = static_cast<std::int32_t>(m_sequence.size());
    return platform::Done{};
}

// Tells whether each original peak is still found among the edited peaks. Equal lengths pass
// without a look, just as BuildBaseMap then uses a one-to-one map. It is useful only before
// BuildBaseMap, which removes the called bases this looks for.
bool CKySeqFrag::CheckPeaksMatchBases() const {
    if (m_chrom == nullptr || m_sequence.size() == m_original.size()) {
        return true;
    }
    const auto count = static_cast<std::int32_t>(m_chrom->GetOrigPeaks().size());
    for (std::int32_t i = 0; i < count; ++i) {
        if (m_chrom->FindEditedPeakOfOriginal(i) < 0) {
            return false;
        }
    }
    return true;
}

// Fills the map with the read position of each working base and returns the number of working
// bases. It may shorten the original read and its peaks on the way.
std::int32_t CKySeqFrag::BuildBaseMap() {
    const auto n = static_cast<std::int32_t>(m_sequence.size());
    m_base_map.assign(static_cast<std::size_t>(n), 0);
    if (m_chrom != nullptr && m_sequence.size() != m_original.size()) {
        // Called bases whose peak is not among the edited peaks leave the original read.
        CKyChromData::Peaks original = m_chrom->GetOrigPeaks();
        const auto count = static_cast<std::int32_t>(original.size());
        // Runs backwards so that an erase does not move the entries still to be visited. The
        // erasing is done on a copy, so the chromatogram's own list keeps answering for index v.
        for (std::int32_t v = count - 1; v >= 0; --v) {
            if (m_chrom->FindEditedPeakOfOriginal(v) < 0) {
                original.erase(original.begin() + v);
                if (v < static_cast<std::int32_t>(m_original.size())) {
                    m_original.erase(static_cast<std::size_t>(v), 1);
                }
            }
        }
        // Has to come before the map is filled, so that its entries count in the shortened read:
        // once read base 2 is dropped, the former base 3 is entry 2.
        m_chrom->SetPeaks(m_chrom->GetPeaks(), std::move(original));
        for (std::int32_t i = 0; i < n; ++i) {
            m_base_map[static_cast<std::size_t>(i)] = m_chrom->FindOriginalPeakOfEdited(i);
        }
    } else {
        // Without a chromatogram this also runs when the lengths differ, so entries can lie beyond
        // the end of the original read; LastReadIndexAtOrBefore limits them.
        for (std::int32_t i = 0; i < n; ++i) {
            m_base_map[static_cast<std::size_t>(i)] = i;
        }
    }
    return n;
}

void CKySeqFrag::UpperCaseSequences() {
    for (char& c : m_original) {
        c = UpperCase(c);
    }
    for (char& c : m_sequence) {
        c = UpperCase(c);
    }
}

// Needed after each change of the working bases, since neither the length nor the complement
// follows by itself. The complement is upper case even where the bases are not.
void CKySeqFrag::RebuildComplement() {
    m_length = static_cast<std::int32_t>(m_sequence.size());
    ReverseComplementString(m_sequence, m_complement);
}

// Leaves m_has_chrom as it is, so a fragment without a real trace still has no strong peaks in
// IsStrongPeak.
void CKySeqFrag::CreateSyntheticChromatogram(ObjectIdSource& ids) {
    m_chrom = std::make_unique<CKyChromData>();
    m_chrom->AssignNewId(ids);
    m_chrom->SetOwner(this);
    m_chrom->MakeSynthetic(static_cast<std::int32_t>(m_sequence.size()));
}

// Asks for the base's signal above the threshold at the peak and at one sample beside it at least,
// so a spike of a single sample does not count.
bool CKySeqFrag::IsStrongPeak(std::int32_t i, std::uint16_t threshold) const {
    if (m_has_chrom == 0 || m_chrom == nullptr || i < 0 ||
        static_cast<std::size_t>(i) >= m_sequence.size() ||
        static_cast<std::size_t>(i) >= m_chrom->GetPeaks().size()) {
        return false;
    }
    // SAMPLE_NO_SIGNAL serves as a request for the chromatogram's maximum signal as the threshold.
    if (threshold == SAMPLE_NO_SIGNAL) {
        threshold = m_chrom->GetMaxSignal();
    }
    const std::int32_t s = m_chrom->GetPeaks()[static_cast<std::size_t>(i)];
    const char letter = m_sequence[static_cast<std::size_t>(i)];
    if (!m_chrom->IsSignalAbove(s, letter, threshold)) {
        return false;
    }
    // At either end of the trace only the neighbour that exists is tested: at s = 0 the answer
    // rests on sample 1.
    if (s > 0 && m_chrom->IsSignalAbove(s - 1, letter, threshold)) {
        return true;
    }
    return s < m_chrom->GetPointCount() - 1 && m_chrom->IsSignalAbove(s + 1, letter, threshold);
}

// --- Positions -------------------------------------------------------------------------------

std::int32_t CKySeqFrag::SymbolToBaseIndex(std::int32_t position) const {
    // Takes a zero-based position, clamped into the sequence, and gives a zero-based index that
    // skips gaps, or -1 for an empty sequence.
    const auto n = static_cast<std::int32_t>(m_sequence.size());
    if (n == 0) {
        return -1;
    }
    position = std::clamp(position, 0, n - 1);
    std::int32_t bases = 0;
    for (std::int32_t i = 0; i <= position; ++i) {
        if (m_sequence[static_cast<std::size_t>(i)] != '-') {
            ++bases;
        }
    }
    // A gap takes the index of the next base: in "AC-G", positions 2 and 3 both give 2. A gap
    // after the last base gives the number of bases.
    return bases - 1 + (m_sequence[static_cast<std::size_t>(position)] == '-' ? 1 : 0);
}

// Both the base number and the result count from 1, unlike SymbolToBaseIndex. In "AC-G" base 3 is
// at position 4; a number below 1 or above the base count gives 5, one past the end.
std::int32_t CKySeqFrag::BaseIndexToSymbol(std::int32_t n) const {
    const auto length = static_cast<std::int32_t>(m_sequence.size());
    if (n >= 1) {
        std::int32_t bases = 0;
        for (std::int32_t i = 0; i < length; ++i) {
            if (m_sequence[static_cast<std::size_t>(i)] != '-' && ++bases == n) {
                return i + 1;
            }
        }
    }
    return length + 1;
}

std::int32_t CKySeqFrag::CountBases() const {
    return static_cast<std::int32_t>(
        std::count_if(m_sequence.begin(), m_sequence.end(), [](char c) { return c != '-'; }));
}

// Walks left past entries without a read position: with a map of 0, 1, a negative mark and 2,
// position 2 gives 1. The answer is -1 when no read base lies at or before the position.
std::int32_t CKySeqFrag::LastReadIndexAtOrBefore(std::int32_t position) const {
    const auto size = static_cast<std::int32_t>(m_base_map.size());
    if (size == 0) {
        return -1;
    }
    const auto lastRead = static_cast<std::int32_t>(m_original.size()) - 1;
    for (std::int32_t i = std::clamp(position, 0, size - 1); i >= 0; --i) {
        const std::int32_t v = m_base_map[static_cast<std::size_t>(i)];
        if (v >= 0) {
            return std::min(v, lastRead);
        }
    }
    return -1;
}

// --- Strands ---------------------------------------------------------------------------------

namespace {

// The map of the reverse complement: entry i moves to n - 1 - i and a read base v becomes
// L - 1 - v, with L the length of the original read.
void ReverseBaseMap(std::vector<std::int32_t>& map, std::size_t originalLength) {
    const auto lastRead = static_cast<std::int32_t>(originalLength) - 1;
    std::reverse(map.begin(), map.end());
    for (std::int32_t& v : map) {
        // Negative entries are marks, not positions, and stay as they are. With a read of 5 bases,
        // 0, 1, mark, 4 becomes 0, mark, 3, 4.
        if (v >= 0) {
            v = lastRead - v;
        }
    }
}

}  // namespace

// Turns the fragment while keeping its history: the original read stays separate from the working
// bases, and the operations are mirrored with them. MakeReverseComplement instead makes the turned
// bases a new read without operations.
void CKySeqFrag::ReverseComplement() {
    // The working bases keep the case of each letter (the complement is upper case).
    ReverseComplementKeepingCase(m_sequence);
    RebuildComplement();
    ReverseComplementString(m_original, m_original);
    if (m_chrom != nullptr) {
        m_chrom->ReverseComplement(true);
    }
    ReverseBaseMap(m_base_map, m_original.size());
    ReverseOperations();
    m_unsaved = 1;
}

void CKySeqFrag::MakeReverseComplement() {
    // The operations are cleared further down, so they have to take effect on the bases first.
    if (m_ops_applied == 0) {
        ApplyOperations();
    }
    // The complement is refreshed before it becomes the working sequence, and then built anew from
    // that sequence so that the pair matches.
    RebuildComplement();
    std::swap(m_sequence, m_complement);
    RebuildComplement();
    m_original = m_sequence;
    if (m_chrom != nullptr) {
        m_chrom->ReverseComplement(false);
    }
    ClearOperations();
    m_unsaved = 0;
    // The working bases are now the read as called: every base comes from it, and its peaks
    // are the original peaks.
    m_base_map.resize(m_sequence.size());
    for (std::size_t i = 0; i < m_base_map.size(); ++i) {
        m_base_map[i] = static_cast<std::int32_t>(i);
    }
    if (m_chrom != nullptr) {
        m_chrom->SetPeaks(m_chrom->GetPeaks(), m_chrom->GetPeaks());
    }
}

// The copy has its own chromatogram and operations, so turning it and adding gaps leaves this
// fragment unchanged.
std::unique_ptr<CKySeqFrag> CKySeqFrag::MakePlacedCopy(const CKySeqFragPos& placement) const {
    auto copy = std::make_unique<CKySeqFrag>(*this);
    copy->PlaceAs(placement);
    return copy;
}

// Brings the fragment into the orientation of its placement and then adds the active gaps. The
// order matters, because the gap offsets are applied to the bases as already turned.
void CKySeqFrag::PlaceAs(const CKySeqFragPos& placement) {
    if (placement.IsReversed()) {
        ReverseComplementString(m_sequence, m_sequence);
        ReverseComplementString(m_original, m_original);
        if (m_chrom != nullptr) {
            m_chrom->ReverseComplement(false);
        }
        // The map follows the bases onto the other strand.
        ReverseBaseMap(m_base_map, m_original.size());
    }
    const std::size_t gaps = placement.CountActiveGaps();
    m_sequence.reserve(m_sequence.size() + gaps);
    m_base_map.reserve(m_base_map.size() + gaps);
    if (m_chrom != nullptr) {
        m_chrom->ReserveForGaps(gaps);
    }
    for (const CSymbolOffset& gap : placement.m_gaps) {
        if (gap.m_active != 0) {
            // Offsets count from 1, so offset 5 is passed as 4. Each gap goes into a sequence
            // already widened by those before it in the list. The complement is rebuilt once after
            // the loop rather than for each gap.
            InsertGapLeavingComplement(gap.m_offset - 1);
        }
    }
    RebuildComplement();
}

void CKySeqFrag::SortOperations() {
    const auto byFirst = [](const auto& a, const auto& b) { return a->m_first < b->m_first; };
    // Every edit sorts the list, which is sorted but for the operation it just added: that one
    // goes after those starting where it starts, as a stable sort puts it.
    const auto unsorted = std::is_sorted_until(m_operations.begin(), m_operations.end(), byFirst);
    if (unsorted == m_operations.end()) {
        return;
    }
    // Only the last operation is out of place. Starts of 2, 5, 9, 5 become 2, 5, 5, 9, with the
    // new 5 behind the old one.
    if (std::next(unsorted) == m_operations.end()) {
        const auto at = std::upper_bound(m_operations.begin(), unsorted, *unsorted, byFirst);
        std::rotate(at, unsorted, m_operations.end());
        return;
    }
    // Reached when more is out of order, for example after ReverseOperations has mirrored three or
    // more operations.
    std::stable_sort(m_operations.begin(), m_operations.end(), byFirst);
}

// Adds up deleted positions, not operations: deletions of 3-4 and 6-6 give 3.
std::int32_t CKySeqFrag::CountRecordedDeletions() const {
    std::int32_t total = 0;
    for (const auto& op : m_operations) {
        if (op->m_kind == CFragmentOperation::kindDelete) {
            total += op->GetLength();
        }
    }
    return total;
}

void CKySeqFrag::ReverseOperations() {
    // Operation positions count the unapplied state. The deleted positions are among the
    // working bases only there and only when deleting leaves "-" behind; in the applied state,
    // and wherever applied-state editing took the bases out (trimmed copies, contig rows), they
    // are added back.
    const bool deletionsPresent = m_ops_applied == 0 && (m_edit_flags & kEditApplied) == 0;
    // With 8 working bases and 2 deleted positions no longer among them, the unapplied state has
    // 10 positions.
    const auto length = static_cast<std::int32_t>(m_sequence.size()) +
                        (deletionsPresent ? 0 : CountRecordedDeletions());
    for (const auto& op : m_operations) {
        // In 10 positions, 2-4 becomes 5-7. The new first is held aside because m_last is
        // overwritten before m_first is set.
        const std::int32_t first = length - 1 - op->m_last;
        op->m_last = length - 1 - op->m_first;
        op->m_first = first;
        ReverseComplementString(op->m_bases, op->m_bases);
    }
    // Mirroring turns the order of the starts around, while ToEditPosition and its like walk them
    // upwards.
    SortOperations();
}

// --- Accessors -------------------------------------------------------------------------------

bool CKySeqFrag::HasNoTracePosition(std::int32_t i) const {
    // A position outside the map answers false, and so does a negative entry other than
    // BASE_INSERTED.
    return i >= 0 && static_cast<std::size_t>(i) < m_base_map.size() &&
           m_base_map[static_cast<std::size_t>(i)] == BASE_INSERTED;
}

// Passes the flags on to the chromatogram as well; setting m_edit_flags directly would leave the
// two apart.
void CKySeqFrag::SetEditFlags(std::uint32_t flags) {
    m_edit_flags = flags;
    if (m_chrom != nullptr) {
        m_chrom->SetEditFlags(flags);
    }
}

// The keys are views of each fragment's m_id, so the result is good only while the fragments live
// and keep their ids; AssignNewId would break it. If two fragments share an id, the first in the
// list is kept.
std::unordered_map<std::string_view, CKySeqFrag*> FragmentsById(
    const std::vector<std::unique_ptr<CKySeqFrag>>& fragments) {
    std::unordered_map<std::string_view, CKySeqFrag*> byId;
    byId.reserve(fragments.size());
    for (const auto& fragment : fragments) {
        byId.emplace(fragment->m_id, fragment.get());
    }
    return byId;
}
