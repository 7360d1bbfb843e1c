/*
 * Builds times from calendar fields under a chosen time zone and checks the seconds since 1970,
 * and turns seconds back into fields. The zone object comes first in a test, since the fields are
 * read as local time.
 */
#include "platform/Time.h"

#include <gtest/gtest.h>

#include "tests/support/ScopedTimeZone.h"

namespace {

using platform::CTime;
using test_support::ScopedTimeZone;

TEST(CTimeTest, FieldsAreLocalTime) {
    ScopedTimeZone zone(test_support::centralEurope);
    // Winter (UTC+1) and summer (UTC+2).
    EXPECT_EQ(CTime(2000, 1, 1, 1, 0, 0).GetTime(), 946684800);
    // Two o'clock in summer is midnight UTC.
    EXPECT_EQ(CTime(2000, 7, 1, 2, 0, 0).GetTime(), 962409600);

    std::tm fields{};
    ASSERT_TRUE(CTime(962409600).GetLocalTm(fields));
    // tm_year counts from 1900 and tm_mon from 0, so 100 and 6 mean July 2000.
    EXPECT_EQ(fields.tm_year, 100);
    EXPECT_EQ(fields.tm_mon, 6);
    EXPECT_EQ(fields.tm_mday, 1);
    EXPECT_EQ(fields.tm_hour, 2);
}

TEST(CTimeTest, OutOfRangeFieldsAreNormalised) {
    ScopedTimeZone zone(test_support::centralEurope);
    // Day 0 is the last day of the month before; month 0 is December of the year before.
    EXPECT_EQ(CTime(2001, 3, 0, 12, 0, 0), CTime(2001, 2, 28, 12, 0, 0));
    EXPECT_EQ(CTime(2001, 0, 15, 12, 0, 0), CTime(2000, 12, 15, 12, 0, 0));
}

TEST(CTimeTest, KeepsTimesAfter2038) {
    ScopedTimeZone zone("UTC0");
    const CTime late(2050, 6, 1, 0, 0, 0);
    ASSERT_TRUE(late.IsValid());
    // This is past 2147483647, the largest signed 32-bit value.
    EXPECT_EQ(late.GetTime(), 2537654400);
    std::tm fields{};
    ASSERT_TRUE(late.GetLocalTm(fields));
    EXPECT_EQ(fields.tm_year, 150);
}

TEST(CTimeTest, InvalidTimeHasNoFields) {
    std::tm fields{};
    // 77 is a marker: a failed GetLocalTm must leave the caller's fields untouched.
    fields.tm_year = 77;
    EXPECT_FALSE(CTime(CTime::invalidTime).IsValid());
    EXPECT_FALSE(CTime(CTime::invalidTime).GetLocalTm(fields));
    EXPECT_EQ(fields.tm_year, 77);
}

}  // namespace
