#pragma once
// The Gregorian calendar, applied to every year, counted in day numbers: whole days
// from 30 December 1899 (day 0), negative before it. Games keep dates in this form.
#include <cstdint>

namespace qv {

struct CalendarDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to the month's length
};

inline constexpr int64_t kDayNumberOf1970 = 25569;  // 1 January 1970, where system clocks start
inline constexpr int64_t kMillisecondsPerDay = 86400000;

bool IsLeapYear(int year);
// 0 for a month outside 1 to 12.
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);
int64_t DayNumberOf(const CalendarDate& date);
CalendarDate DateOfDayNumber(int64_t day_number);
// 1 = Sunday to 7 = Saturday.
int WeekdayOf(int64_t day_number);

}  // namespace qv
