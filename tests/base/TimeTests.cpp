/*
 * Checks dates, time zones and time spans through their printed text, which shows the fraction to
 * seven digits and thus pins each value down to 100 ns. The zone test sets the offset on the
 * fixture's clock, and the conversions to and from local time follow it.
 */
#include "base/time/DateTime.h"
#include "tests/support/AppTest.h"

namespace base {
namespace {

using namespace std::chrono_literals;
using Dates = test::AppTest;

TEST_F(Dates, CoverTheYears1To9999) {
    EXPECT_EQ(DateTime().ToString(), "01/01/0001 00:00:00");
    EXPECT_EQ(DateTime::Max().ToString("o"), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(DateTime(CivilTime{1970}), DateTime::UnixEpoch());
    EXPECT_THROW(DateTime::Max() + TimeSpan(1), ArgumentOutOfRangeException);
    // The lowest span has no positive counterpart, so this cannot be worked out by negating it and
    // adding.
    EXPECT_THROW(DateTime::Max() - TimeSpan::min(), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(CivilTime{2023, 2, 29}), ArgumentOutOfRangeException);
}

TEST_F(Dates, FollowTheTimeZoneOfTheClock) {
    Clock().SetUtcOffset(-(3h + 30min));
    const DateTime utc(CivilTime{2024, 3, 1, 1, 2, 3, 45ms});
    // 01:02:03.045 less 3:30 falls on the day before, which in a leap year is 29 February.
    EXPECT_EQ(utc.ToLocalTime().ToString("yyyy-MM-dd HH:mm:ss.fffzzz"), "2024-02-29 21:32:03.045-03:30");
    EXPECT_EQ(utc.ToLocalTime().ToUniversalTime(), utc);
    EXPECT_EQ(utc.Date().ToString("o"), "2024-03-01T00:00:00.0000000Z");
}

TEST_F(Dates, AreParsedInTheInvariantForms) {
    for (const auto& [text, parsed] : {std::pair{"2024-02-29", "2024-02-29T00:00:00.0000000"},
                                       {"2/9/2024 7:05", "2024-02-09T07:05:00.0000000"},
                                       {"2024-02-29T10:00:00.25+02:00", "2024-02-29T08:00:00.2500000Z"}})
        EXPECT_EQ(DateTime::Parse(text).value().ToString("o"), parsed);
    for (const char* text : {"", "2023-02-29", "2024-01-01T", "2024-01-01 24:00", "2024-01-01x"})
        EXPECT_FALSE(DateTime::Parse(text)) << text;
}

TEST(TimeSpan, SaturatesAndPrints) {
    EXPECT_EQ(FromSeconds(1e300), TimeSpan::max());
    EXPECT_EQ(FormatTimeSpan(26h + FromMilliseconds(1.5)), "1.02:00:00.0015000");
}

}  // namespace
}  // namespace base
