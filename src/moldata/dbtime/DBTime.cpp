/*
 * Converts between wall-clock times and the 32-bit stamps described in the header. ToDBTime picks
 * the form from the local calendar year and FromDBTime picks it from the stamp's value alone, so
 * the value ranges of the forms must not overlap. Both directions measure from the same two
 * reference times; changing one would shift the meaning of stamps made before.
 */
#include "moldata/dbtime/DBTime.h"

#include <ctime>
#include <limits>

using platform::CTime;

namespace {

constexpr int firstPackedYear = 1995;
constexpr int lastPackedYearOffset = 20;  // 2015
constexpr std::int64_t minutesPerDay = 1440;

// Minutes are counted back from here.
CTime MinuteReference() {
    return CTime(1995, 1, 1, 22, 15, 0);
}

// Seconds are counted on from here.
CTime SecondsReference() {
    return CTime(2016, 1, 1, 0, 0, 0);
}

// The factors 32 and 13 leave room for day 31 and month 12, both counted from 1. 1995-01-01
// 00:00:00 gives 33 * 86400 = 2851200, and 2015-12-31 23:59:59 gives 754790399, one below
// dbTimeFrom2016.
DBTime Packed(int yearOffset, int month, int day, int hour, int minute, int second) {
    return second + 60 * (minute + 60 * (hour + 24 * (day + 32 * (month + 13 * yearOffset))));
}

// Saturates instead of wrapping, since a wrapped stamp would land in another form.
DBTime Clamped(std::int64_t value) {
    if (value < std::numeric_limits<DBTime>::min()) {
        return std::numeric_limits<DBTime>::min();
    }
    if (value > std::numeric_limits<DBTime>::max()) {
        return std::numeric_limits<DBTime>::max();
    }
    return static_cast<DBTime>(value);
}

}  // namespace

DBTime ToDBTime(const CTime& time) {
    // An invalid time keeps these seeds and is stamped as 1996-01-01 01:01:01.
    int yearOffset = 1;
    int month = 1;
    int day = 1;
    int hour = 1;
    int minute = 1;
    int second = 1;
    std::tm fields{};
    if (time.GetLocalTm(fields)) {
        yearOffset = fields.tm_year + 1900 - firstPackedYear;
        month = fields.tm_mon + 1;
        day = fields.tm_mday;
        hour = fields.tm_hour;
        minute = fields.tm_min;
        second = fields.tm_sec;
    } else if (time.IsValid()) {
        // Too far from today for the C library's calendar: only its direction counts.
        yearOffset = time.GetTime() < 0 ? -1 : lastPackedYearOffset + 1;
    }
    if (yearOffset >= 0 && yearOffset <= lastPackedYearOffset) {
        return Packed(yearOffset, month, day, hour, minute, second);
    }
    if (yearOffset < 0) {
        // Whole minutes, truncated toward zero.
        std::int64_t seconds = 0;
        // A time far enough back would overflow even 64 bits here; it gets the lowest stamp.
        if (__builtin_sub_overflow(time.GetTime(), MinuteReference().GetTime(), &seconds)) {
            return std::numeric_limits<DBTime>::min();
        }
        return Clamped(seconds / 60);
    }
    const std::int64_t seconds = time.GetTime() - SecondsReference().GetTime();
    // A negative difference counts as 0, so the result cannot fall back among the packed stamps.
    const std::int64_t stamp = dbTimeFrom2016 + (seconds < 0 ? 0 : seconds);
    return Clamped(stamp);
}

CTime FromDBTime(DBTime stamp) {
    if (stamp == dbTimeNever) {
        return CTime(1980, 3, 19, 22, 15, 0);
    }
    if (stamp >= dbTimeFrom2016) {
        const CTime reference = SecondsReference();
        if (!reference.IsValid()) {
            return reference;
        }
        return CTime(reference.GetTime() + (stamp - dbTimeFrom2016));
    }
    if (stamp > 0) {
        const int second = stamp % 60;
        const int minute = stamp / 60 % 60;
        const int hour = stamp / 3600 % 24;
        const int day = stamp / 86400 % 32;
        const int month = stamp / 86400 / 32 % 13;
        // 416 is 13 months of 32 days. Stamp 2851200 is 33 days: 33 % 32 is day 1, 33 / 32 % 13 is
        // month 1, and 33 / 416 = 0 is the year 1995.
        const int year = firstPackedYear + stamp / 86400 / 416;
        return CTime(year, month, day, hour, minute, second);
    }
    const CTime reference = MinuteReference();
    if (!reference.IsValid()) {
        return reference;
    }
    // -stamp may not fit a DBTime.
    const std::int64_t minutes = -static_cast<std::int64_t>(stamp);
    const std::int64_t days = minutes / minutesPerDay;
    const std::int64_t rest = minutes % minutesPerDay;
    const std::int64_t span = days * 86400 + rest / 60 * 3600 + rest % 60 * 60;
    return CTime(reference.GetTime() - span);
}

DBTime GetCurrentDBTime() {
    return ToDBTime(CTime::GetCurrentTime());
}
