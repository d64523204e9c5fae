/*
 * Checks the headless platform's calendar. It starts at midnight on 1 January 2000 unless another
 * start is given, and its date follows the virtual clock that SleepMicros advances. Weekdays count
 * Sunday as 1, so Saturday is 7.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/platform.h"

using namespace qv;

namespace {

void ExpectDate(const LocalDateTime& d, int year, int month, int day, int hour, int minute, int second,
                int millisecond, int weekday) {
  EXPECT_EQ(d.year, year);
  EXPECT_EQ(d.month, month);
  EXPECT_EQ(d.day, day);
  EXPECT_EQ(d.hour, hour);
  EXPECT_EQ(d.minute, minute);
  EXPECT_EQ(d.second, second);
  EXPECT_EQ(d.millisecond, millisecond);
  EXPECT_EQ(d.weekday, weekday);
}

}  // namespace

TEST(HeadlessDate, StartsOnTheFirstOfJanuary2000) {
  std::unique_ptr<Platform> platform = MakeHeadlessPlatform();
  ExpectDate(platform->LocalNow(), 2000, 1, 1, 0, 0, 0, 0, 7);
  // 946684800 seconds are 10957 days of 86400 seconds, the span from 1 January 1970 to this start.
  EXPECT_EQ(platform->CalendarMicros(), 946684800000000);
}

TEST(HeadlessDate, MovesWithTheVirtualClockAcrossDaysAndYears) {
  LocalDateTime start;
  start.year = 1999;
  start.month = 12;
  start.day = 31;
  start.hour = 23;
  start.minute = 59;
  start.second = 59;
  start.weekday = 1;  // ignored: the date decides
  std::unique_ptr<Platform> platform = MakeHeadlessPlatform({}, start);
  // The weekday comes from the date alone: 31 December 1999 was a Friday, 6.
  ExpectDate(platform->LocalNow(), 1999, 12, 31, 23, 59, 59, 0, 6);
  int64_t micros = platform->CalendarMicros();
  platform->SleepMicros(999999);
  // 999999 microseconds show as 999 milliseconds, truncated; the last microsecond rolls the day,
  // month and year together.
  ExpectDate(platform->LocalNow(), 1999, 12, 31, 23, 59, 59, 999, 6);
  platform->SleepMicros(1);
  ExpectDate(platform->LocalNow(), 2000, 1, 1, 0, 0, 0, 0, 7);
  EXPECT_EQ(platform->CalendarMicros(), micros + 1000000);
  platform->SleepMicros((int64_t(59) * 86400 + 3723) * 1000000);  // to 29 February, 01:02:03
  // Day 59 after 1 January is 29 February, since 2000 is a leap year, and 3723 seconds are
  // 1:02:03; that Tuesday is 3.
  ExpectDate(platform->LocalNow(), 2000, 2, 29, 1, 2, 3, 0, 3);
}
