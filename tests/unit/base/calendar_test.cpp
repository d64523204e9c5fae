/*
 * Tests the day-number calendar: day 0 is 30 December 1899, numbers run from year 1 to year 9999,
 * weekdays run from 1 for Sunday to 7, and conversion both ways agrees.
 */
#include <gtest/gtest.h>

#include "base/calendar.h"

using namespace qv;

TEST(Calendar, KnownDaysHaveTheirNumbersAndWeekdays) {
  struct Case {
    CalendarDate date;
    int64_t day_number;
    int weekday;  // 1 = Sunday
  };
  // 1 January 1900 is day 2 and 1 March is day 61 (2 + 31 + 28), so 1900 has no 29 February.
  const Case cases[] = {
      {{1899, 12, 30}, 0, 7},         {{1899, 12, 29}, -1, 6},      {{1900, 1, 1}, 2, 2},
      {{1900, 3, 1}, 61, 5},          {{1970, 1, 1}, kDayNumberOf1970, 5},
      {{2000, 1, 1}, 36526, 7},       {{2000, 2, 29}, 36585, 3},    {{2000, 3, 1}, 36586, 4},
      {{1, 1, 1}, -693593, 2},        {{9999, 12, 31}, 2958465, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
    EXPECT_EQ(DayNumberOf(c.date), c.day_number);
    CalendarDate back = DateOfDayNumber(c.day_number);
    EXPECT_EQ(back.year, c.date.year);
    EXPECT_EQ(back.month, c.date.month);
    EXPECT_EQ(back.day, c.date.day);
    EXPECT_EQ(WeekdayOf(c.day_number), c.weekday);
  }
}

// Every day from year 1 to 9999 follows the one before it in the calendar.
TEST(Calendar, EveryDayNumberIsTheDayAfterThePreviousOne) {
  // -693593 is 1 January of year 1 and 2958465 is 31 December 9999. Each of the days in between
  // must follow its predecessor by one day, month or year and convert back to its own number.
  CalendarDate previous = DateOfDayNumber(-693593);
  for (int64_t n = -693592; n <= 2958465; ++n) {
    CalendarDate d = DateOfDayNumber(n);
    bool next_day = d.year == previous.year && d.month == previous.month && d.day == previous.day + 1;
    bool next_month = d.year == previous.year && d.month == previous.month + 1 && d.day == 1 &&
                      previous.day == DaysInMonth(previous.year, previous.month);
    bool next_year = d.year == previous.year + 1 && d.month == 1 && d.day == 1 && previous.month == 12 &&
                     previous.day == 31;
    ASSERT_TRUE(next_day || next_month || next_year) << "day number " << n;
    ASSERT_EQ(DayNumberOf(d), n);
    // Weekdays cycle: 7 is followed by 1.
    ASSERT_EQ(WeekdayOf(n), WeekdayOf(n - 1) % 7 + 1);
    previous = d;
  }
}

TEST(Calendar, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_FALSE(IsLeapYear(2023));
  EXPECT_EQ(DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2023, 4), 30);
  // A month outside 1 to 12 has 0 days.
  EXPECT_EQ(DaysInMonth(2023, 0), 0);
  EXPECT_EQ(DaysInMonth(2023, 13), 0);
  EXPECT_TRUE(IsValidDate(2000, 2, 29));
  EXPECT_FALSE(IsValidDate(1900, 2, 29));
  EXPECT_FALSE(IsValidDate(2000, 2, 30));
  EXPECT_FALSE(IsValidDate(2000, 1, 0));
}
