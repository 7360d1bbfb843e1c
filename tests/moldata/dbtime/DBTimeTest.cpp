#include "moldata/dbtime/DBTime.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <string>

#include "tests/support/ScopedTimeZone.h"

namespace {

using platform::CTime;
using test_support::ScopedTimeZone;

struct Fields {
    int year, month, day, hour, minute, second;
};

std::string LocalText(const CTime& time) {
    std::tm f{};
    if (!time.GetLocalTm(f)) {
        return "invalid";
    }
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &f);
    return text;
}

CTime Local(const Fields& f) {
    return CTime(f.year, f.month, f.day, f.hour, f.minute, f.second);
}

// Every case holds in any time zone; two zones with daylight saving and UTC are tried.
class DBTimeTest : public ::testing::TestWithParam<const char*> {
protected:
    ScopedTimeZone zone_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Zones, DBTimeTest,
                         ::testing::Values(test_support::centralEurope, test_support::usEastern,
                                           "UTC0"));

struct StampCase {
    Fields time;
    DBTime stamp;
    const char* decoded;  // local time that the stamp reads back as
};

TEST_P(DBTimeTest, KnownStamps) {
    const StampCase cases[] = {
        {{1995, 1, 1, 0, 0, 0}, 2851200, "1995-01-01 00:00:00"},
        {{1995, 1, 1, 22, 15, 0}, 2931300, "1995-01-01 22:15:00"},
        {{2000, 6, 20, 12, 34, 56}, 198074096, "2000-06-20 12:34:56"},
        {{2015, 12, 31, 23, 59, 59}, 754790399, "2015-12-31 23:59:59"},
        // Before 1995: whole minutes before the reference, moved toward it.
        {{1994, 12, 31, 23, 59, 59}, -1335, "1995-01-01 00:00:00"},
        {{1994, 12, 31, 10, 30, 45}, -2144, "1994-12-31 10:31:00"},
        // From 2016 on: seconds since 2016-01-01 00:00:00.
        {{2016, 1, 1, 0, 0, 0}, 754790400, "2016-01-01 00:00:00"},
        {{2016, 1, 1, 0, 0, 1}, 754790401, "2016-01-01 00:00:01"},
    };
    for (const StampCase& c : cases) {
        SCOPED_TRACE(c.decoded);
        const CTime time = Local(c.time);
        ASSERT_TRUE(time.IsValid());
        EXPECT_EQ(ToDBTime(time), c.stamp);
        EXPECT_EQ(LocalText(FromDBTime(c.stamp)), c.decoded);
    }
}

TEST_P(DBTimeTest, SpecialStamps) {
    // The null stamp.
    EXPECT_EQ(LocalText(FromDBTime(0)), "1980-03-19 22:15:00");
    // One minute before the reference.
    EXPECT_EQ(LocalText(FromDBTime(-1)), "1995-01-01 22:14:00");
    // An invalid time is stamped with the seeds 1996-01-01 01:01:01.
    EXPECT_EQ(ToDBTime(CTime(CTime::invalidTime)), 38797261);
    EXPECT_EQ(LocalText(FromDBTime(38797261)), "1996-01-01 01:01:01");
    // No valid time is stamped 0: the minutes end at -1335 and the packed form starts above 0.
    EXPECT_EQ(ToDBTime(Local({1995, 1, 1, 0, 0, 0})), 2851200);
    EXPECT_EQ(ToDBTime(CTime(Local({1995, 1, 1, 0, 0, 0}).GetTime() - 1)), -1335);
}

TEST_P(DBTimeTest, PackedDigitZeroIsNormalised) {
    // Month digit 0 is December of the year before; day digit 0 the last day of the month before.
    EXPECT_EQ(LocalText(FromDBTime(13 * 32 * 86400 + 15 * 86400)), "1995-12-15 00:00:00");
    EXPECT_EQ(LocalText(FromDBTime(3 * 32 * 86400 + 7200)), "1995-02-28 02:00:00");
}

TEST_P(DBTimeTest, TimesFrom2016RoundTripToTheSecond) {
    const Fields times[] = {
        {2016, 1, 1, 0, 0, 0},    {2016, 2, 29, 12, 0, 0},    {2020, 3, 29, 1, 59, 59},
        {2020, 3, 29, 3, 0, 0},   {2021, 3, 14, 3, 30, 0},    {2023, 10, 29, 1, 30, 17},
        {2023, 11, 5, 1, 30, 17}, {2026, 12, 14, 8, 38, 46},  {2038, 1, 19, 3, 14, 8},
        {2045, 7, 4, 17, 0, 1},   {2059, 12, 31, 23, 59, 59},
    };
    for (const Fields& f : times) {
        const CTime time = Local(f);
        SCOPED_TRACE(LocalText(time));
        const DBTime stamp = ToDBTime(time);
        EXPECT_GE(stamp, dbTimeFrom2016);
        EXPECT_EQ(FromDBTime(stamp), time);
    }
    // Every second of a daylight-saving change of autumn 2023 (both zones change within this
    // span), including the hour that the wall clock shows twice.
    const CTime start = CTime(Local({2023, 10, 28, 12, 0, 0}).GetTime());
    for (std::int64_t s = 0; s < 9 * 86400; s += 1) {
        const CTime time(start.GetTime() + s);
        const DBTime stamp = ToDBTime(time);
        ASSERT_EQ(FromDBTime(stamp), time) << stamp;
    }
}

TEST_P(DBTimeTest, StampsOrderChronologicallyAcrossForms) {
    const Fields times[] = {
        {1950, 1, 1, 0, 0, 0},      {1994, 12, 31, 23, 59, 0}, {1995, 1, 1, 0, 0, 0},
        {2015, 12, 31, 23, 59, 59}, {2016, 1, 1, 0, 0, 0},     {2016, 1, 1, 0, 0, 1},
        {2030, 6, 1, 0, 0, 0},
    };
    DBTime previous = std::numeric_limits<DBTime>::min();
    for (const Fields& f : times) {
        const DBTime stamp = ToDBTime(Local(f));
        EXPECT_GT(stamp, previous) << LocalText(Local(f));
        previous = stamp;
    }
}

TEST_P(DBTimeTest, CurrentTimeRoundTrips) {
    const CTime before = CTime::GetCurrentTime();
    const DBTime stamp = GetCurrentDBTime();
    const CTime after = CTime::GetCurrentTime();
    EXPECT_GE(stamp, dbTimeFrom2016);
    const CTime back = FromDBTime(stamp);
    EXPECT_GE(back, before);
    EXPECT_LE(back, after);
}

TEST_P(DBTimeTest, ExtremesStayInRange) {
    // The form for late times ends in February 2060; later times keep the last stamp.
    const DBTime last = std::numeric_limits<DBTime>::max();
    EXPECT_EQ(LocalText(FromDBTime(last)).substr(0, 7), "2060-02");
    EXPECT_EQ(ToDBTime(Local({2070, 1, 1, 0, 0, 0})), last);
    EXPECT_EQ(ToDBTime(CTime(std::numeric_limits<std::int64_t>::max())), last);
    // The earliest stamp lies about 4 085 years before 1995 and decodes without overflow.
    const DBTime first = std::numeric_limits<DBTime>::min();
    const CTime earliest = FromDBTime(first);
    EXPECT_TRUE(earliest.IsValid());
    EXPECT_EQ(ToDBTime(earliest), first);
    EXPECT_EQ(ToDBTime(CTime(std::numeric_limits<std::int64_t>::min())), first);
}

}  // namespace
