/*
 * Reads a sequencing trace from an ABIF file: name, bases, dye traces, peaks, run times and signal
 * figures. Open loads the directory, and each Read method then looks up its entries by tag and
 * number through it, so Open has to succeed first. ReadRequired and ReadShorts sort each entry
 * into present, missing or damaged, and FailEntry turns the last two into the error text. Values
 * stored per dye are rearranged to the order A, C, G, T by the file's own dye order.
 */
#include "sequencing/traces/KyABIFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Time.h"
#include "platform/Windows1252.h"
#include "sequencing/chrom/KyChromData.h"
#include "sequencing/util/Iupac.h"
#include "sequencing/util/Utilities.h"

namespace {

constexpr const char* kDyeLetters = "ACGT";

// The index of a dye letter in A, C, G, T; -1 for any other.
int DyeIndex(char letter) {
    // strchr also finds the terminating NUL, so a zero letter has to be excluded or it would give
    // index 4.
    const char* p = std::strchr(kDyeLetters, letter);
    return letter != '\0' && p != nullptr ? static_cast<int>(p - kDyeLetters) : -1;
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && IsCSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsCSpace(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

std::string EntryName(std::string_view tag, std::int32_t number) {
    return std::string(tag) + " " + std::to_string(number);
}

}  // namespace

bool CKyABIFile::Open(const std::string& path) {
    // Cleared first, so that a failed Open does not leave the entries of the file before.
    m_directory = AbifDirectory();
    if (!CKyChromoFile::Open(path)) {
        return false;
    }
    if (!m_directory.Read(*GetFile())) {
        // Closed before the error is set; Fail falls back on GetPath() when there is no open file
        // to name.
        Close();
        return Fail("not an ABIF trace file, or its directory is damaged");
    }
    return true;
}

const AbifDirEntry* CKyABIFile::FindEntry(std::string_view tag, std::int32_t number) const {
    return m_directory.FindEntry(tag, number);
}

std::optional<platform::ByteArray> CKyABIFile::ReadEntryData(const AbifDirEntry& entry,
                                                             bool convert) const {
    if (GetFile() == nullptr) {
        return std::nullopt;
    }
    return m_directory.ReadEntryData(*GetFile(), entry, convert);
}

// An entry of size 0 counts as missing, one whose size is negative or whose bytes lie outside the
// file as damaged. `data` is changed only when the entry is present.
CKyABIFile::EntryState CKyABIFile::ReadRequired(std::string_view tag, std::int32_t number,
                                                bool convert, platform::ByteArray& data) const {
    const AbifDirEntry* entry = FindEntry(tag, number);
    if (entry == nullptr || entry->dataSize == 0) {
        return EntryState::missing;
    }
    auto bytes = ReadEntryData(*entry, convert);
    if (!bytes) {
        return EntryState::damaged;
    }
    data = std::move(*bytes);
    return EntryState::present;
}

CKyABIFile::EntryState CKyABIFile::ReadShorts(std::string_view tag, std::int32_t number,
                                              std::vector<std::uint16_t>& values) const {
    const AbifDirEntry* entry = FindEntry(tag, number);
    if (entry == nullptr || entry->dataSize == 0) {
        return EntryState::missing;
    }
    // The type, the width and both sizes have to agree: 4 elements need a data size of exactly 8.
    // The product is taken in 64 bits so that a large count cannot wrap round to a match.
    if (entry->elementType != AbifDirectory::typeShort || entry->elementSize != 2 ||
        entry->elementCount < 0 || std::int64_t{entry->elementCount} * 2 != entry->dataSize) {
        return EntryState::damaged;
    }
    const auto data = ReadEntryData(*entry, true);
    if (!data) {
        return EntryState::damaged;
    }
    values.resize(data->size() / 2);
    std::memcpy(values.data(), data->data(), values.size() * 2);
    return EntryState::present;
}

CKyABIFile::EntryState CKyABIFile::ReadDyeOrder(std::string& letters) const {
    platform::ByteArray data;
    const EntryState state = ReadRequired("FWO_", 1, false, data);
    if (state != EntryState::present) {
        return state;
    }
    // Just the first four letters are used. Whether they are A, C, G or T is not checked here; the
    // callers find out through DyeIndex.
    if (data.size() < 4) {
        return EntryState::damaged;
    }
    letters.assign(data.begin(), data.begin() + 4);
    return EntryState::present;
}

// Reads text in either of two forms, told apart by the last byte: a NUL there means characters up
// to the first NUL, anything else a leading length byte. Both 03 "abc" and "abc" 00 give "abc".
// Blanks at both ends are cut.
std::string CKyABIFile::DecodeText(const platform::ByteArray& data) {
    if (data.empty() || data.front() == 0) {
        return std::string();
    }
    const auto* bytes = reinterpret_cast<const char*>(data.data());
    if (data.back() != 0) {
        // A length byte, then the characters; never more than follow it, and none from a NUL
        // byte on.
        const std::size_t length = std::min<std::size_t>(data.front(), data.size() - 1);
        const std::string_view text(bytes + 1, length);
        return Trimmed(text.substr(0, text.find('\0')));
    }
    return Trimmed(std::string_view(bytes, ::strnlen(bytes, data.size())));
}

// The result is false in every case, so that callers can report and leave in one statement.
bool CKyABIFile::Fail(const std::string& reason) {
    SetErrorText(platform::TextOfFileName(GetFile() != nullptr ? GetFile()->path() : GetPath()) +
                 ": " + reason);
    return false;
}

// The order of the tests decides the message: no open file first, then damage, then a file without
// base calls, and only then the single entry that is missing.
bool CKyABIFile::FailEntry(EntryState state, const char* what, std::string_view tag,
                           std::int32_t number) {
    if (GetFile() == nullptr) {
        return Fail("no trace file is open");
    }
    if (state == EntryState::damaged) {
        return Fail(std::string("the trace's ") + what + " (" + EntryName(tag, number) +
                    ") is damaged");
    }
    // A file without base calls lacks most entries; that is the reason worth telling.
    const AbifDirEntry* bases = FindEntry("PBAS", 1);
    if (bases == nullptr || bases->dataSize == 0) {
        return Fail("the file holds no base calls; it is not a sequencing trace");
    }
    return Fail(std::string("the trace has no ") + what + " (" + EntryName(tag, number) + ")");
}

bool CKyABIFile::ReadName(std::string& name) {
    platform::ByteArray data;
    const EntryState state = ReadRequired("SMPL", 1, true, data);
    if (state != EntryState::present) {
        return FailEntry(state, "sample name", "SMPL", 1);
    }
    name = DecodeText(data);
    // A missing sample name entry is an error, but one that is present and blank is replaced by
    // the file's title.
    if (name.empty()) {
        name = Trimmed(platform::TitleOfPath(GetPath()));
    }
    return true;
}

// The same tag holds both sequences: number 1 the edited bases, number 2 the called ones. Both are
// required, and unknown letters are replaced only after both have been read.
bool CKyABIFile::ReadSequences(std::string& edited, std::string& original) {
    platform::ByteArray data;
    EntryState state = ReadRequired("PBAS", 1, false, data);
    if (state != EntryState::present) {
        return FailEntry(state, "edited bases", "PBAS", 1);
    }
    edited.assign(data.begin(), data.end());
    state = ReadRequired("PBAS", 2, false, data);
    if (state != EntryState::present) {
        return FailEntry(state, "called bases", "PBAS", 2);
    }
    original.assign(data.begin(), data.end());
    ReplaceUnknownBases(edited);
    ReplaceUnknownBases(original);
    return true;
}

// Fills `chrom` with four traces of equal length and two lists of peaks. A single missing trace is
// tolerated, but a damaged one, no trace at all or a missing peak list fails the read.
bool CKyABIFile::ReadChromData(CKyChromData& chrom) {
    std::string dyes;
    const EntryState orderState = ReadDyeOrder(dyes);
    if (orderState != EntryState::present) {
        return FailEntry(orderState, "dye order", "FWO_", 1);
    }

    // Traces in the order A, C, G, T.
    std::array<CKyChromData::Trace, 4> traces;
    bool tracesRead = false;
    for (std::int32_t dye = 1; dye <= 4; ++dye) {
        // Dyes 1 to 4 have their traces in DATA 9 to 12.
        const std::int32_t number = 8 + dye;
        std::vector<std::uint16_t> samples;
        const EntryState state = ReadShorts("DATA", number, samples);
        if (state == EntryState::damaged) {
            return FailEntry(state, "dye trace", "DATA", number);
        }
        // The dye order tells which base each dye stands for. With "GATC", DATA 9 goes to G (index
        // 2), DATA 10 to A (0), DATA 11 to T (3) and DATA 12 to C (1).
        const int base = DyeIndex(dyes[static_cast<std::size_t>(dye - 1)]);
        if (state == EntryState::missing || base < 0) {
            continue;  // no trace, or none for it to go to
        }
        traces[static_cast<std::size_t>(base)] = std::move(samples);
        tracesRead = true;
    }
    if (!tracesRead) {
        return FailEntry(EntryState::missing, "dye traces", "DATA", 9);
    }
    // A trace that is missing or shorter than the others is blank where it has no samples.
    std::size_t length = 0;
    for (const auto& trace : traces) {
        length = std::max(length, trace.size());
    }
    for (auto& trace : traces) {
        trace.resize(length, SAMPLE_NO_SIGNAL);
    }
    if (!chrom.SetTraces(std::move(traces[0]), std::move(traces[1]), std::move(traces[2]),
                         std::move(traces[3]))) {
        return Fail("the trace's dye traces could not be stored");
    }

    std::array<CKyChromData::Peaks, 2> peaks;
    for (std::int32_t number = 1; number <= 2; ++number) {
        std::vector<std::uint16_t> positions;
        const EntryState state = ReadShorts("PLOC", number, positions);
        if (state != EntryState::present) {
            return FailEntry(state, number == 1 ? "peak positions" : "original peak positions",
                             "PLOC", number);
        }
        auto& out = peaks[static_cast<std::size_t>(number - 1)];
        out.reserve(positions.size());
        for (const std::uint16_t p : positions) {
            out.push_back(static_cast<std::int16_t>(p));
        }
        // Peaks are checked against the padded common length, so this has to come after the
        // traces. On a failure `chrom` already holds its traces but no peaks.
        if (const std::optional<std::string> past = BasesPastTheTrace(out, length)) {
            return Fail(*past);
        }
    }
    chrom.SetPeaks(std::move(peaks[0]), std::move(peaks[1]));
    return true;
}

// The comment is optional: if the entry is missing or damaged, `text` stays as it was and the read
// still succeeds.
bool CKyABIFile::ReadComment(std::string& text) {
    platform::ByteArray data;
    if (ReadRequired("GELN", 1, true, data) == EntryState::present) {
        text = DecodeText(data);
    }
    return true;
}

// Number 1 stands for the start of the run and 2 for its stop. Date and time are separate entries
// of exactly four bytes each, checked before they are indexed; `time` is set only when both are
// good.
bool CKyABIFile::ReadRunTime(std::int32_t number, DBTime& time) {
    const bool start = number == 1;
    platform::ByteArray date;
    EntryState state = ReadRequired("RUND", number, false, date);
    if (state == EntryState::present && date.size() != 4) {
        state = EntryState::damaged;
    }
    if (state != EntryState::present) {
        return FailEntry(state, start ? "run start date" : "run stop date", "RUND", number);
    }
    platform::ByteArray clock;
    state = ReadRequired("RUNT", number, false, clock);
    if (state == EntryState::present && clock.size() != 4) {
        state = EntryState::damaged;
    }
    if (state != EntryState::present) {
        return FailEntry(state, start ? "run start time" : "run stop time", "RUNT", number);
    }
    // The year takes two bytes, high byte first: 07 D0 is 2000. Month and day follow, and the last
    // byte of the clock entry is not used.
    const int year = (date[0] << 8) | date[1];
    time = ToDBTime(platform::CTime(year, date[2], date[3], clock[0], clock[1], clock[2]));
    return true;
}

bool CKyABIFile::ReadRunStart(DBTime& time) {
    return ReadRunTime(1, time);
}

bool CKyABIFile::ReadRunStop(DBTime& time) {
    return ReadRunTime(2, time);
}

bool CKyABIFile::ReadSignalStrengths(std::array<std::int16_t, 4>& strengths) {
    std::vector<std::uint16_t> values;
    EntryState state = ReadShorts("S/N%", 1, values);
    if (state == EntryState::present && values.size() < 4) {
        state = EntryState::damaged;
    }
    if (state != EntryState::present) {
        return FailEntry(state, "signal strengths", "S/N%", 1);
    }
    std::string dyes;
    state = ReadDyeOrder(dyes);
    if (state != EntryState::present) {
        return FailEntry(state, "dye order", "FWO_", 1);
    }
    // The values come in dye order and are stored by base: with "GATC", the values 300, 100, 400,
    // 200 become 100, 200, 300, 400. For a letter that is no base, nothing is written.
    for (std::size_t dye = 0; dye < 4; ++dye) {
        const int base = DyeIndex(dyes[dye]);
        if (base >= 0) {
            strengths[static_cast<std::size_t>(base)] = static_cast<std::int16_t>(values[dye]);
        }
    }
    return true;
}

bool CKyABIFile::ReadSpacing(float& spacing) {
    const AbifDirEntry* entry = FindEntry("SPAC", 1);
    EntryState state = EntryState::missing;
    platform::ByteArray data;
    if (entry != nullptr && entry->dataSize != 0) {
        // The type and size are tested before reading, because only a float entry is brought into
        // host order and the copy below needs four bytes.
        state = entry->elementType == AbifDirectory::typeFloat && entry->dataSize == 4
                    ? ReadRequired("SPAC", 1, true, data)
                    : EntryState::damaged;
    }
    float value = 0.0f;
    if (state == EntryState::present) {
        std::memcpy(&value, data.data(), sizeof value);
        // Only 0 or a normal number is a spacing a project can keep.
        if (std::fpclassify(value) != FP_NORMAL && value != 0.0f) {
            state = EntryState::damaged;
        }
    }
    if (state != EntryState::present) {
        return FailEntry(state, "peak spacing", "SPAC", 1);
    }
    spacing = value;
    return true;
}
