/*
 * Converts between Gregorian dates and day numbers using years that start in March and 400-year
 * eras. That way leap days fall at the end of each counted year, and one formula serves every
 * month. FloorDiv keeps eras right for dates before year 0.
 */
#include "base/calendar.h"

namespace qv {

namespace {

// Years are counted from March, so that the leap day ends the year; a cycle of 400
// years always holds 146097 days.
constexpr int64_t kDaysPer400Years = 146097;
// Days from 1 March of year 0 to 30 December 1899.
constexpr int64_t kDayZeroFromMarchOfYear0 = 693899;

// Division rounded towards minus infinity: FloorDiv(-1, 400) is -1 where plain division gives 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) { return day >= 1 && day <= DaysInMonth(year, month); }

int64_t DayNumberOf(const CalendarDate& date) {
  // Example for 1 January 1970: year 1969, era 4, year_of_era 369, month_from_march 10,
  // day_of_year 306, day_of_era 135080, and 4*146097 + 135080 - 693899 = 25569.
  int64_t year = int64_t(date.year) - (date.month <= 2 ? 1 : 0);
  int64_t era = FloorDiv(year, 400);
  int64_t year_of_era = year - era * 400;
  int64_t month_from_march = (date.month + 9) % 12;
  int64_t day_of_year = (153 * month_from_march + 2) / 5 + date.day - 1;
  int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * kDaysPer400Years + day_of_era - kDayZeroFromMarchOfYear0;
}

CalendarDate DateOfDayNumber(int64_t day_number) {
  int64_t days = day_number + kDayZeroFromMarchOfYear0;
  int64_t era = FloorDiv(days, kDaysPer400Years);
  int64_t day_of_era = days - era * kDaysPer400Years;
  // The three corrections take out the leap days counted so far in the era, so the division by 365
  // yields the year within the era.
  int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // Inverse of the month formula above, which counts 153 days per 5 months from March.
  int64_t month_from_march = (5 * day_of_year + 2) / 153;
  CalendarDate date;
  date.day = int(day_of_year - (153 * month_from_march + 2) / 5 + 1);
  // Months 10 and 11 from March are January and February, which belong to the next calendar year.
  date.month = int(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
  date.year = int(year_of_era + era * 400 + (date.month <= 2 ? 1 : 0));
  return date;
}

// Day 0 was a Saturday.
int WeekdayOf(int64_t day_number) { return int(day_number - FloorDiv(day_number, 7) * 7 + 6) % 7 + 1; }

}  // namespace qv
