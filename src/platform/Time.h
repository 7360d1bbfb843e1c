#pragma once

#include <compare>
#include <cstdint>
#include <ctime>

namespace platform {

// A point in time: seconds since 1970-01-01 00:00:00 UTC, or -1 for an invalid time. Calendar
// fields are always those of local time, converted by the C library (so the TZ setting counts).
// The value is 64 bits wide, so times after January 2038 are kept.
class CTime {
public:
    using TimeValue = std::int64_t;
    static constexpr TimeValue invalidTime = -1;

    constexpr CTime() = default;
    constexpr explicit CTime(TimeValue time) : time_(time) {}
    // The local time of the calendar fields (month 1 to 12, day 1 to 31). Fields out of range are
    // normalised as mktime normalises them, which also decides on daylight saving. Invalid when
    // the result cannot be represented.
    CTime(int year, int month, int day, int hour, int minute, int second);

    static CTime GetCurrentTime();

    constexpr TimeValue GetTime() const { return time_; }
    constexpr bool IsValid() const { return time_ != invalidTime; }
    // The local calendar fields; false, leaving `out` as it was, for an invalid time or one the C
    // library cannot convert.
    bool GetLocalTm(std::tm& out) const;

    friend constexpr bool operator==(CTime, CTime) = default;
    friend constexpr auto operator<=>(CTime, CTime) = default;

private:
    TimeValue time_ = 0;
};

}  // namespace platform
