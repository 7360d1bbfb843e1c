#include "sequencing/traces/KySCFFile.h"

#include <io_lib/Read.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/Time.h"
#include "sequencing/chrom/KyChromData.h"

// The library's record of one file and the path it was read from.
struct CKySCFFile::Reading {
    Read* read = nullptr;
    std::string path;

    Reading(Read* r, std::string p) : read(r), path(std::move(p)) {}
    ~Reading() { read_deallocate(read); }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
};

namespace {

constexpr std::size_t kMaxTitleLength = 255;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsSpace);
}

// The leading decimal integer of the text, as the C library's atoi reads it (white space, then
// a sign, then digits); 0 when there is none. Values beyond a billion are held there.
std::int32_t LeadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t limit = 1'000'000'000;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min(limit, value * 10 + (text[i] - '0'));
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

// The leading decimal floating-point number of the text (after white space); 0 when there is
// none or it is not a finite float.
float LeadingFloat(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) {
        ++i;
    }
    if (i + 1 < text.size() && text[i] == '+' && text[i + 1] != '-') {
        ++i;
    }
    float value = 0.0f;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value,
                                        std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(value)) {
        return 0.0f;
    }
    return value;
}

// The non-empty pieces of the text between separators (runs of separators count as one).
std::vector<std::string_view> Tokens(std::string_view text, char separator) {
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > start) {
            tokens.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return tokens;
}

}  // namespace

CKySCFFile::CKySCFFile() = default;
CKySCFFile::~CKySCFFile() = default;

bool CKySCFFile::Fail(const std::string& reason) {
    SetErrorText((m_reading ? m_reading->path : std::string()) + ": " + reason);
    return false;
}

bool CKySCFFile::Open(const std::string& path) {
    Close();
    m_reading.reset();
    if (path.empty()) {
        SetErrorText("no trace file named");
        return false;
    }
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    Read* read = read_reading(name.data(), TT_ANY);
    if (read == nullptr) {
        SetErrorText(path + ": not a trace file the trace library can read");
        return false;
    }
    m_reading = std::make_unique<Reading>(read, path);
    return true;
}

const CKySCFFile::Reading* CKySCFFile::CheckedReading() {
    if (!m_reading) {
        SetErrorText("no trace file is open");
        return nullptr;
    }
    const Read& r = *m_reading->read;
    if (r.NPoints < 0 || r.NBases < 0 ||
        (r.NPoints > 0 && (r.traceA == nullptr || r.traceC == nullptr || r.traceG == nullptr ||
                           r.traceT == nullptr)) ||
        (r.NBases > 0 && (r.base == nullptr || r.basePos == nullptr))) {
        Fail("the trace library's reading of the file is incomplete");
        return nullptr;
    }
    return m_reading.get();
}

bool CKySCFFile::FindCommentValue(std::string_view key, std::string& value) const {
    if (!m_reading || m_reading->read->info == nullptr) {
        return false;
    }
    for (const std::string_view line : Tokens(m_reading->read->info, '\n')) {
        const auto equals = line.find('=');
        if (equals != std::string_view::npos && line.substr(0, equals) == key) {
            value = std::string(line.substr(equals + 1));
            return true;
        }
    }
    return false;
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
    const char* traceName = reading->read->trace_name;
    const std::string path = traceName != nullptr ? std::string(traceName) : reading->path;
    const auto slash = path.find_last_of('/');
    name = slash == std::string::npos ? path : path.substr(slash + 1);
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
    const Read& r = *reading->read;
    edited.assign(r.base, r.base + r.NBases);
    std::replace(edited.begin(), edited.end(), '-', 'N');
    original = edited;
    return true;
}

bool CKySCFFile::ReadChromData(CKyChromData& chrom) {
    const Reading* reading = CheckedReading();
    if (reading == nullptr) {
        return false;
    }
    const Read& r = *reading->read;
    const auto points = static_cast<std::size_t>(r.NPoints);
    auto isEmpty = [&r](std::size_t s) {
        return r.traceA[s] == 0 && r.traceC[s] == 0 && r.traceG[s] == 0 && r.traceT[s] == 0;
    };
    std::size_t first = 0;
    while (first < points && isEmpty(first)) {
        ++first;
    }
    std::size_t end = points;
    while (end > first && isEmpty(end - 1)) {
        --end;
    }
    auto copy = [first, end](const TRACE* trace) {
        return trace == nullptr ? CKyChromData::Trace()
                                : CKyChromData::Trace(trace + first, trace + end);
    };
    if (!chrom.SetTraces(copy(r.traceA), copy(r.traceC), copy(r.traceG), copy(r.traceT))) {
        return Fail("the trace's dye traces could not be stored");
    }
    // Positions only: a peak in the dropped lead becomes negative and is never used as an
    // index here.
    CKyChromData::Peaks peaks(static_cast<std::size_t>(r.NBases));
    const auto dropped = static_cast<std::int32_t>(first);
    for (std::size_t i = 0; i < peaks.size(); ++i) {
        peaks[i] = static_cast<std::int32_t>(r.basePos[i]) - dropped;
    }
    chrom.SetPeaks(peaks, peaks);
    return true;
}

bool CKySCFFile::ReadComment(std::string& text) {
    FindCommentValue("DATN", text);
    return true;
}

bool CKySCFFile::ReadRunStart(DBTime& time) {
    if (std::string value; FindCommentValue("STRT", value)) {
        time = ParseDate(value);
    }
    return true;
}

bool CKySCFFile::ReadRunStop(DBTime& time) {
    if (std::string value; FindCommentValue("STOP", value) || FindCommentValue("STRT", value)) {
        time = ParseDate(value);
    }
    return true;
}

bool CKySCFFile::ReadSignalStrengths(std::array<std::int16_t, 4>& strengths) {
    std::string value;
    if (!FindCommentValue("SIGN", value)) {
        return true;
    }
    for (const std::string_view item : Tokens(value, ',')) {
        const auto equals = item.find('=');
        const char* bases = "ACGT";
        const auto base = std::string_view(bases).find(item.front());
        if (equals != std::string_view::npos && base != std::string_view::npos) {
            strengths[base] = static_cast<std::int16_t>(LeadingInteger(item.substr(equals + 1)));
        }
    }
    return true;
}

bool CKySCFFile::ReadSpacing(float& spacing) {
    if (std::string value; FindCommentValue("SPAC", value)) {
        spacing = LeadingFloat(value);
        return true;
    }
    if (m_reading && m_reading->read->NBases > 0 && m_reading->read->NPoints >= 0) {
        spacing = static_cast<float>(m_reading->read->NPoints) /
                  static_cast<float>(m_reading->read->NBases);
    }
    return true;
}

DBTime CKySCFFile::ParseDate(std::string_view text) {
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int year = 1999;
    int month = 1;
    int day = 1;
    int fields[3] = {0, 0, 0};  // hours, minutes, seconds
    const auto parts = Tokens(text, ' ');
    if (!parts.empty()) {
        for (int m = 0; m < 12; ++m) {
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
        for (std::size_t i = 0; i < pieces.size() && i < 3; ++i) {
            fields[i] = LeadingInteger(pieces[i]);
        }
    }
    return ToDBTime(platform::CTime(year, month, day, fields[0], fields[1], fields[2]));
}
