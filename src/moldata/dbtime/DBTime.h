#pragma once

// The compact time stamp that database objects, fragments, contigs and assemblies carry: a signed
// 32-bit number that encodes a local wall-clock time, and its conversions.

#include <cstdint>

#include "platform/Time.h"

// Forms, told apart by value:
//   below 0                 minus the whole minutes by which a time lies before
//                           1995-01-01 22:15:00 local time (times before 1995)
//   0                       never stamped; reads as 1980-03-19 22:15:00 local time
//   1 to 754 790 399        packed local calendar fields of a time in 1995 to 2015:
//                           second + 60 * (minute + 60 * (hour + 24 * (day + 32 * (month
//                           + 13 * (year - 1995)))))
//   754 790 400 and above   754 790 400 plus the seconds elapsed since 2016-01-01 00:00:00
//                           local time (times from 2016 on, up to February 2060)
using DBTime = std::int32_t;

// The stamp of an object never stamped, such as the run date of a trace file that holds none.
inline constexpr DBTime dbTimeNever = 0;

// The first stamp of the form for times from 2016 on: 2016-01-01 00:00:00 local time.
inline constexpr DBTime dbTimeFrom2016 = 754790400;

DBTime ToDBTime(const platform::CTime& time);
platform::CTime FromDBTime(DBTime stamp);
DBTime GetCurrentDBTime();
