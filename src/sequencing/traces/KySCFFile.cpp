/*
 * Turns the trace library's record of one file into the pieces of a fragment. Open fetches the
 * whole record, and the reads only convert what it left in m_reading, so they can run in any order
 * after it. Bases, traces and peaks come from the record's arrays; name, gel, times, strengths and
 * spacing are looked up in the "key=value" lines of its comment, some with a fallback. Name, bases
 * and traces fail without a record, while the other reads return true even when they find nothing
 * and leave the caller's value alone.
 */
#include "sequencing/traces/KySCFFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/NumberText.h"
#include "platform/Time.h"
#include "platform/Windows1252.h"
#include "sequencing/chrom/KyChromData.h"
#include "sequencing/traces/TraceLibraryRecord.h"
#include "sequencing/util/Iupac.h"
#include "sequencing/util/Utilities.h"

// The library's record of one file and the path it was read from.
struct CKySCFFile::Reading {
    TraceLibraryRecord record;
    std::string path;
};

namespace {

constexpr std::size_t kMaxTitleLength = 255;

// Also true for an empty text, so a "NAME=" line with nothing after it counts as no name.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsCSpace);
}

// The leading decimal integer of the text, as the C library's atoi reads it (white space, then
// a sign, then digits); 0 when there is none. Values beyond a billion are held there.
std::int32_t LeadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The limit fits 32 bits with either sign, and ten times it still fits the 64-bit value, so no
    // run of digits can overflow: "12345678901" stops at 1000000000.
    constexpr std::int64_t limit = 1'000'000'000;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min(limit, value * 10 + (text[i] - '0'));
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

// A text of the record as the program keeps it: up to its first NUL byte.
std::string TextToNul(std::string_view text) {
    // Without a NUL byte find gives npos, and substr then takes the whole text.
    return std::string(text.substr(0, text.find('\0')));
}

// The leading floating-point number of the text, as the C library's atof reads it in the C
// locale (white space, then the number); 0 when there is none or it is not 0 or a normal float.
float LeadingFloat(std::string_view text) {
    const auto value = static_cast<float>(platform::ReadNumber(text).value);
    // The test is made on the narrowed float, so a number too small to be a normal float also
    // gives 0.
    return std::fpclassify(value) == FP_NORMAL ? value : 0.0f;
}

// The non-empty pieces of the text between separators (runs of separators count as one).
std::vector<std::string_view> Tokens(std::string_view text, char separator) {
    // The pieces are views into the caller's text, which must outlive them.
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        // An empty piece is skipped here: "a,,b" gives "a" and "b", and a separator at the end
        // adds nothing.
        if (end > start) {
            tokens.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return tokens;
}

}  // namespace

// Constructor and destructor are defined here because Reading is complete only in this file, and
// the unique_ptr needs the complete type to delete it.
CKySCFFile::CKySCFFile() = default;
CKySCFFile::~CKySCFFile() = default;

bool CKySCFFile::Open(const std::string& path) {
    Close();
    // The old record goes before anything can fail, so a refused file never leaves the previous
    // file's data to be read.
    m_reading.reset();
    if (path.empty()) {
        SetErrorText("no trace file named");
        return false;
    }
    platform::Result<TraceLibraryRecord> record = ReadTraceLibraryRecord(path);
    if (!record) {
        SetErrorText(record.reason());
        return false;
    }
    // The path is kept with the record because the base class learns its own path only in its
    // Open, which is not called here.
    m_reading = std::make_unique<Reading>(Reading{std::move(record.value()), path});
    return true;
}

bool CKySCFFile::FindCommentValue(std::string_view key, std::string& value) const {
    if (!m_reading || !m_reading->record.comment) {
        return false;
    }
    for (const std::string_view line : Tokens(*m_reading->record.comment, '\n')) {
        const auto equals = line.find('=');
        // Only the first "=" divides the line, so "SIGN=A=120,C=95" has the key "SIGN" and the
        // value "A=120,C=95". The key is compared without trimming or folding case, and the first
        // match wins even when its value is empty.
        if (equals != std::string_view::npos && line.substr(0, equals) == key) {
            value = TextToNul(line.substr(equals + 1));
            return true;
        }
    }
    return false;
}

const CKySCFFile::Reading* CKySCFFile::CheckedReading() {
    if (!m_reading) {
        SetErrorText("no trace file is open");
    }
    return m_reading.get();
}

bool CKySCFFile::ReadName(std::string& name) {
    const Reading* reading = CheckedReading();
    if (reading == nullptr) {
        return false;
    }
    // A name of nothing but blanks is no name.
    if (std::string value; FindCommentValue("NAME", value) && !IsBlank(value)) {
        name = value;
        return true;
    }
    // The record's own trace name goes before the path given to Open; the length limit below
    // applies to this fallback only, not to a name from the comment.
    const std::string traceName = TextToNul(reading->record.traceName);
    name = platform::TitleOfPath(traceName.empty() ? reading->path : traceName);
    if (name.size() > kMaxTitleLength) {
        name.resize(kMaxTitleLength);
    }
    return true;
}

bool CKySCFFile::ReadSequences(std::string& edited, std::string& original) {
    const Reading* reading = CheckedReading();
    if (reading == nullptr) {
        return false;
    }
    edited = reading->record.bases;
    ReplaceUnknownBases(edited);
    // Copied after the replacement, so both reads carry the same "N"s; the record holds just one
    // set of bases.
    original = edited;
    return true;
}

bool CKySCFFile::ReadChromData(CKyChromData& chrom) {
    const Reading* reading = CheckedReading();
    if (reading == nullptr) {
        return false;
    }
    const auto& [a, c, g, t] = reading->record.traces;
    // The record is received with one sample count for all four traces, so the length of one
    // serves for all.
    const std::size_t points = a.size();
    const auto& positions = reading->record.positions;
    // Widened from the record's 16-bit values to what BasesPastTheTrace takes, which also lets the
    // shift below go negative.
    const std::vector<std::int32_t> placed(positions.begin(), positions.end());
    // Checked against the full trace, before any trimming: a base in the silent tail is
    // legitimate, though it will lie past the samples kept.
    if (const std::optional<std::string> past = BasesPastTheTrace(placed, points)) {
        SetErrorText(platform::TextOfFileName(reading->path) + ": " + *past);
        return false;
    }
    auto isSilent = [&a = a, &c = c, &g = g, &t = t](std::size_t s) {
        return a[s] == 0 && c[s] == 0 && g[s] == 0 && t[s] == 0;
    };
    std::size_t first = 0;
    // With 10 samples, silent at 0, 1, 8 and 9, first becomes 2 and end 8, so six samples stay. A
    // base at 5 moves to 3, one at 1 to -1 and one at 9 to 7. If all samples are silent, first
    // reaches points, the second loop does not run and the traces come out empty.
    while (first < points && isSilent(first)) {
        ++first;
    }
    std::size_t end = points;
    while (end > first && isSilent(end - 1)) {
        --end;
    }
    auto kept = [first, end](const std::vector<std::uint16_t>& trace) {
        return CKyChromData::Trace(trace.begin() + static_cast<std::ptrdiff_t>(first),
                                   trace.begin() + static_cast<std::ptrdiff_t>(end));
    };
    chrom.SetTraces(kept(a), kept(c), kept(g), kept(t));
    // Positions only: a peak in the dropped lead becomes negative, one in the dropped tail lies
    // past the samples kept; neither is used as an index here.
    CKyChromData::Peaks peaks(placed.size());
    const auto dropped = static_cast<std::int32_t>(first);
    for (std::size_t i = 0; i < peaks.size(); ++i) {
        peaks[i] = placed[i] - dropped;
    }
    // Edited and original bases are the same here, so they share one set of peaks.
    chrom.SetPeaks(peaks, peaks);
    return true;
}

bool CKySCFFile::ReadComment(std::string& text) {
    // A failed search leaves text untouched, which is what lets the second key be tried and the
    // old text survive when neither is there.
    if (!FindCommentValue("DATN", text)) {
        FindCommentValue("GELN", text);
    }
    return true;
}

bool CKySCFFile::ReadRunStart(DBTime& time) {
    if (std::string value; FindCommentValue("STRT", value)) {
        // A "STRT" line decides even if its text is no date: ParseDate then supplies defaults and
        // "RUND" is not consulted.
        time = ParseDate(value);
    } else if (const std::optional<DBTime> start = RunDateTime(RunEnd::start)) {
        time = *start;
    }
    return true;
}

bool CKySCFFile::ReadRunStop(DBTime& time) {
    if (std::string value; FindCommentValue("STOP", value)) {
        time = ParseDate(value);
    } else if (const std::optional<DBTime> stop = RunDateTime(RunEnd::stop)) {
        time = *stop;
    } else if (FindCommentValue("STRT", value)) {
        // Reached only when neither stop is known; the run is then given its start as its stop.
        time = ParseDate(value);
    }
    return true;
}

std::optional<DBTime> CKySCFFile::RunDateTime(RunEnd end) const {
    std::string value;
    if (!FindCommentValue("RUND", value)) {
        return std::nullopt;
    }
    // "start - stop".
    const std::vector<std::string_view> parts = Tokens(value, ' ');
    // The start needs only the first piece, so it can be read even where the stop is absent or
    // malformed.
    if (end == RunEnd::start) {
        return parts.empty() ? std::nullopt : ParseRunDate(parts[0]);
    }
    // Split at blanks, a full value has three pieces: start, "-" and stop.
    if (parts.size() < 3 || parts[1] != "-") {
        return std::nullopt;
    }
    return ParseRunDate(parts[2]);
}

std::optional<DBTime> CKySCFFile::ParseRunDate(std::string_view text) {
    // YYYYMMDD.HHMMSS
    constexpr std::size_t kLength = 15;
    constexpr std::size_t kPoint = 8;
    if (text.size() != kLength || text[kPoint] != '.') {
        return std::nullopt;
    }
    // Each place must be a digit, because LeadingInteger would accept a sign or blanks and stop
    // quietly at other characters.
    for (std::size_t i = 0; i < kLength; ++i) {
        if (i != kPoint && (text[i] < '0' || text[i] > '9')) {
            return std::nullopt;
        }
    }
    const auto number = [text](std::size_t from, std::size_t count) {
        return LeadingInteger(text.substr(from, count));
    };
    // "20010717.145633" gives 2001, 7, 17, then 14, 56, 33; the time starts at 9 to step over the
    // point.
    return ToDBTime(platform::CTime(number(0, 4), number(4, 2), number(6, 2), number(9, 2),
                                    number(11, 2), number(13, 2)));
}

bool CKySCFFile::ReadSignalStrengths(std::array<std::int16_t, 4>& strengths) {
    std::string value;
    if (!FindCommentValue("SIGN", value)) {
        return true;
    }
    for (const std::string_view item : Tokens(value, ',')) {
        const auto equals = item.find('=');
        const char* bases = "ACGT";
        // The first character of an item picks the slot, and the order of "ACGT" is the order in
        // which strengths are stored. Calling front is allowed because Tokens returns no empty
        // pieces; an item starting with a blank or another letter is ignored.
        const auto base = std::string_view(bases).find(item.front());
        if (equals != std::string_view::npos && base != std::string_view::npos) {
            strengths[base] = static_cast<std::int16_t>(LeadingInteger(item.substr(equals + 1)));
        }
    }
    return true;
}

bool CKySCFFile::ReadSpacing(float& spacing) {
    if (std::string value; FindCommentValue("SPAC", value)) {
        // A "SPAC" line without a readable number gives 0 and does not fall through to the
        // average.
        spacing = LeadingFloat(value);
        return true;
    }
    // The base count guards the division; 12000 samples over 1000 bases give 12. The counts are
    // the record's, which ReadChromData leaves untrimmed.
    if (m_reading && m_reading->record.GetBaseCount() > 0) {
        spacing = static_cast<float>(m_reading->record.GetPointCount()) /
                  static_cast<float>(m_reading->record.GetBaseCount());
    }
    return true;
}

DBTime CKySCFFile::ParseDate(std::string_view text) {
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // These defaults stand for pieces the text lacks: "Jun 20" becomes 1999-06-20 00:00:00.
    int year = 1999;
    int month = 1;
    int day = 1;
    int fields[3] = {0, 0, 0};  // hours, minutes, seconds
    // Pieces are taken by place, and runs of blanks count as one, so a day padded as in "Jun  5
    // 2000" is still the second piece.
    const auto parts = Tokens(text, ' ');
    if (!parts.empty()) {
        for (int m = 0; m < 12; ++m) {
            // The abbreviation must match exactly, case included; otherwise the month stays
            // January.
            if (parts[0] == months[m]) {
                month = m + 1;
                break;
            }
        }
    }
    if (parts.size() > 1) {
        day = LeadingInteger(parts[1]);
    }
    if (parts.size() > 2) {
        year = LeadingInteger(parts[2]);
    }
    if (parts.size() > 3) {
        const auto pieces = Tokens(parts[3], ':');
        // "14:05" leaves the seconds at 0, and pieces after the third are ignored so that fields
        // is not overrun.
        for (std::size_t i = 0; i < pieces.size() && i < 3; ++i) {
            fields[i] = LeadingInteger(pieces[i]);
        }
    }
    return ToDBTime(platform::CTime(year, month, day, fields[0], fields[1], fields[2]));
}
