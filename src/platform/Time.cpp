/*
 * Converts between a count of seconds and local calendar fields through mktime and localtime_r.
 */
#include "platform/Time.h"

#include <limits>

namespace platform {

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields{};
    // The C library counts years from 1900 and months from 0: March 2024 goes in as 124 and 2.
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    const std::time_t t = std::mktime(&fields);
    // mktime reports failure as -1, so the second just before 1970 UTC also counts as invalid.
    time_ = t == static_cast<std::time_t>(-1) ? invalidTime : static_cast<TimeValue>(t);
}

CTime CTime::GetCurrentTime() {
    return CTime(static_cast<TimeValue>(std::time(nullptr)));
}

bool CTime::GetLocalTm(std::tm& out) const {
    if (!IsValid()) {
        return false;
    }
    if constexpr (sizeof(std::time_t) < sizeof(TimeValue)) {
        // With a narrower time_t, a time outside its range is refused here, since the cast below
        // would change its value.
        if (time_ < std::numeric_limits<std::time_t>::min() ||
            time_ > std::numeric_limits<std::time_t>::max()) {
            return false;
        }
    }
    const auto t = static_cast<std::time_t>(time_);
    std::tm fields{};
    if (localtime_r(&t, &fields) == nullptr) {
        return false;
    }
    out = fields;
    return true;
}

}  // namespace platform
