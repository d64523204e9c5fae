// Dates and times as day numbers: whole days from 30 December 1899, the time of day as
// the fraction. Before day 0 the fraction still counts forward from midnight, so a
// value's day is its truncation and its time the size of what is left.
#include <cmath>
#include <cstdio>
#include <string>

#include "base/calendar.h"
#include "functions/function_args.h"
#include "functions/misc_functions.h"
#include "runtime/game.h"

namespace qv {

namespace {

// Years 1 to 9999 bound every date this file builds or decodes.
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
// One millisecond as a fraction of a day. It scales the clock reading and is the tolerance below
// which two times compare equal.
constexpr double kMillisecond = 1.0 / double(kMillisecondsPerDay);

// The day numbers of 1 January 1 and 31 December 9999. Decode refuses any value whose truncation
// lies outside them.
const int64_t kFirstDay = DayNumberOf({kFirstYear, 1, 1});
const int64_t kLastDay = DayNumberOf({kLastYear, 12, 31});

// A date part as given: rounded, then taken as an unsigned 16-bit number.
int PartArg(const CallContext& call, int i) { return int(uint16_t(uint64_t(Int64OrZeroArg(call, i)))); }

// The year range is checked before the calendar's own month and day check.
bool ValidDate(int year, int month, int day) {
  return year >= kFirstYear && year <= kLastYear && IsValidDate(year, month, day);
}
bool ValidTime(int hour, int minute, int second) {
  // Hour 24 is accepted only as exactly 24:00:00, the end of a day.
  return (hour < 24 && minute < 60 && second < 60) || (hour == 24 && minute == 0 && second == 0);
}

// For example, 06:00:00 gives 21600 / 86400 = 0.25.
double TimeValue(int hour, int minute, int second) { return ((hour * 60 + minute) * 60 + second) / 86400.0; }

// A day and a time of day as one value; before day 0 the time is subtracted.
double Combine(int64_t day, double time) { return day < 0 ? double(day) - time : double(day) + time; }

struct DateParts {
  int64_t day = 0;
  CalendarDate date;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// The parts of a value; false for a value outside years 1 to 9999 (or not a number).
bool Decode(double value, DateParts& out) {
  if (!std::isfinite(value)) return false;
  // Truncation goes toward zero, so for -1.25 the day is -1 and the fraction's size, 0.25, is the
  // time of day.
  double whole = std::trunc(value);
  if (whole < double(kFirstDay) || whole > double(kLastDay)) return false;
  out.day = int64_t(whole);
  out.date = DateOfDayNumber(out.day);
  // Continuing -1.25: 0.25 of a day is 21600000 ms, which splits into 06:00:00.000.
  int64_t ms = int64_t(std::nearbyint(std::fabs(value - whole) * double(kMillisecondsPerDay)));
  // Rounding a fraction just below 1 can give a whole day. It is clamped to 23:59:59.999 so that
  // the day found above stays right.
  if (ms >= kMillisecondsPerDay) ms = kMillisecondsPerDay - 1;
  out.hour = int(ms / 3600000);
  out.minute = int(ms / 60000 % 60);
  out.second = int(ms / 1000 % 60);
  out.millisecond = int(ms % 1000);
  return true;
}

// Counts from 1, so 1 January gives 1 and 31 December of a leap year gives 366.
int DayOfYear(const DateParts& p) { return int(p.day - DayNumberOf({p.date.year, 1, 1}) + 1); }

// ISO 8601: weeks start on Monday and week 1 holds the year's first Thursday.
int IsoWeek(const DateParts& p) {
  // Once the days are counted from Monday, `thursday` is the Thursday of the same ISO week. The
  // week belongs to that Thursday's year, and its number counts whole weeks from that year's 1
  // January, so a Thursday on days 1 to 7 falls in week 1.
  int monday_based = (WeekdayOf(p.day) + 5) % 7;  // 0 = Monday
  int64_t thursday = p.day - monday_based + 3;
  int year = DateOfDayNumber(thursday).year;
  return int((thursday - DayNumberOf({year, 1, 1})) / 7 + 1);
}

double Now(const CallContext& call) {
  // Gives 0 when there is no game, or when the platform clock reports a date outside years 1 to
  // 9999.
  if (!call.game) return 0;
  LocalDateTime now = call.game->platform.LocalNow();
  if (!ValidDate(now.year, now.month, now.day)) return 0;
  int64_t day = DayNumberOf({now.year, now.month, now.day});
  // The clock's time of day in milliseconds, turned into a fraction of a day.
  double time = (((now.hour * 60 + now.minute) * 60 + now.second) * 1000.0 + now.millisecond) * kMillisecond;
  return Combine(day, time);
}

void CurrentDateTime(CallContext& call) { call.result.SetReal(Now(call)); }
void CurrentDate(CallContext& call) { call.result.SetReal(std::trunc(Now(call))); }
void CurrentTime(CallContext& call) {
  double now = Now(call);
  // The absolute value makes the time positive even for a day before 0.
  call.result.SetReal(std::fabs(now - std::trunc(now)));
}

// Hour 24 passes the validity test but builds no value: the creators give the real 0.
void CreateDateTime(CallContext& call) {
  // PartArg truncates to 16 bits, so -1 becomes 65535 and fails validation.
  int y = PartArg(call, 0), mo = PartArg(call, 1), d = PartArg(call, 2);
  int h = PartArg(call, 3), mi = PartArg(call, 4), s = PartArg(call, 5);
  if (!ValidDate(y, mo, d) || !ValidTime(h, mi, s) || h == 24) return;
  call.result.SetReal(Combine(DayNumberOf({y, mo, d}), TimeValue(h, mi, s)));
}
void CreateDate(CallContext& call) {
  int y = PartArg(call, 0), mo = PartArg(call, 1), d = PartArg(call, 2);
  if (ValidDate(y, mo, d)) call.result.SetReal(double(DayNumberOf({y, mo, d})));
}
void CreateTime(CallContext& call) {
  int h = PartArg(call, 0), mi = PartArg(call, 1), s = PartArg(call, 2);
  if (ValidTime(h, mi, s) && h != 24) call.result.SetReal(TimeValue(h, mi, s));
}
// Unlike the creators, this accepts 24:00:00 as valid.
void ValidDateTimeFunction(CallContext& call) {
  bool ok = ValidDate(PartArg(call, 0), PartArg(call, 1), PartArg(call, 2)) &&
            ValidTime(PartArg(call, 3), PartArg(call, 4), PartArg(call, 5));
  call.result.SetReal(ok ? 1 : 0);
}
void ValidDateFunction(CallContext& call) {
  call.result.SetReal(ValidDate(PartArg(call, 0), PartArg(call, 1), PartArg(call, 2)) ? 1 : 0);
}
void ValidTimeFunction(CallContext& call) {
  call.result.SetReal(ValidTime(PartArg(call, 0), PartArg(call, 1), PartArg(call, 2)) ? 1 : 0);
}

// The same day n months on, cut to the target month's length, the time of day kept; the
// real 0 when either end lies outside years 1 to 9999.
double IncMonths(double value, int64_t n) {
  DateParts p;
  if (!Decode(value, p)) return 0;
  // The shift is capped at the number of months in 9999 years, so that the month count below
  // cannot overflow before the year is checked.
  constexpr int64_t kMonthLimit = int64_t(kLastYear) * 12;
  if (n > kMonthLimit || n < -kMonthLimit) return 0;
  int64_t months = int64_t(p.date.year) * 12 + (p.date.month - 1) + n;
  // The months are counted from month 0 of year 0. For 31 January 2024 plus 1, the count is
  // 2024*12 + 0 + 1, giving year 2024 and month 2. The day is then cut to min(31, 29) = 29.
  int year = int(months / 12);
  int month = int(months % 12) + 1;
  if (year < kFirstYear || year > kLastYear) return 0;
  int day = std::min(p.date.day, DaysInMonth(year, month));
  double whole = std::trunc(value);
  // Only the size of the fraction is taken, and Combine subtracts it again when the new day is
  // negative.
  return Combine(DayNumberOf({year, month, day}), std::fabs(value - whole));
}

int64_t CountArg(const CallContext& call, int i) { return Int64OrZeroArg(call, i); }

void IncYear(CallContext& call) {
  int64_t n = CountArg(call, 1);
  // The count is bounded before the multiplication by 12. Any count of 100000 years or more is far
  // beyond the month cap in IncMonths anyway.
  call.result.SetReal(n > 100000 || n < -100000 ? 0 : IncMonths(RealArg(call, 0), 12 * n));
}
void IncMonth(CallContext& call) { call.result.SetReal(IncMonths(RealArg(call, 0), CountArg(call, 1))); }
// Weeks and days are plain additions to the value, with no calendar check on the result.
void IncWeek(CallContext& call) { call.result.SetReal(RealArg(call, 0) + 7 * double(CountArg(call, 1))); }
void IncDay(CallContext& call) { call.result.SetReal(RealArg(call, 0) + double(CountArg(call, 1))); }
// The value is scaled to hours, the count added, then scaled back: 0.5 plus 6 hours is (12 + 6) /
// 24 = 0.75.
void IncHour(CallContext& call) { call.result.SetReal((RealArg(call, 0) * 24 + double(CountArg(call, 1))) / 24); }
void IncMinute(CallContext& call) {
  call.result.SetReal((RealArg(call, 0) * 1440 + double(CountArg(call, 1))) / 1440);
}
void IncSecond(CallContext& call) {
  call.result.SetReal((RealArg(call, 0) * 86400 + double(CountArg(call, 1))) / 86400);
}

// A part of the date argument; the real 0 for a date outside the calendar.
template <double (*kPart)(const DateParts&)>
void DatePart(CallContext& call) {
  DateParts p;
  // When the date cannot be decoded, the result is left untouched.
  if (Decode(RealArg(call, 0), p)) call.result.SetReal(kPart(p));
}

double YearOf(const DateParts& p) { return p.date.year; }
double MonthOf(const DateParts& p) { return p.date.month; }
double WeekOf(const DateParts& p) { return IsoWeek(p); }
double DayOf(const DateParts& p) { return p.date.day; }
double HourOf(const DateParts& p) { return p.hour; }
double MinuteOf(const DateParts& p) { return p.minute; }
double SecondOf(const DateParts& p) { return p.second; }
double WeekdayOfParts(const DateParts& p) { return WeekdayOf(p.day); }
double DayOfYearOf(const DateParts& p) { return DayOfYear(p); }
// Hours in the days already past plus today's hour: 2 January at 03:00 gives 3 + 24 = 27.
double HourOfYear(const DateParts& p) { return p.hour + (DayOfYear(p) - 1) * 24.0; }
double MinuteOfYear(const DateParts& p) { return p.minute + HourOfYear(p) * 60; }
double SecondOfYear(const DateParts& p) { return p.second + MinuteOfYear(p) * 60; }
double DaysInMonthOf(const DateParts& p) { return DaysInMonth(p.date.year, p.date.month); }
double DaysInYearOf(const DateParts& p) { return IsLeapYear(p.date.year) ? 366 : 365; }
double LeapYearOf(const DateParts& p) { return IsLeapYear(p.date.year) ? 1 : 0; }

double DaySpan(const CallContext& call) { return std::fabs(RealArg(call, 0) - RealArg(call, 1)); }
void YearSpan(CallContext& call) { call.result.SetReal(DaySpan(call) / 365.25); }
void MonthSpan(CallContext& call) { call.result.SetReal(DaySpan(call) / 30.4375); }
void WeekSpan(CallContext& call) { call.result.SetReal(DaySpan(call) / 7); }
void DaySpanFunction(CallContext& call) { call.result.SetReal(DaySpan(call)); }
void HourSpan(CallContext& call) { call.result.SetReal(DaySpan(call) * 24); }
void MinuteSpan(CallContext& call) { call.result.SetReal(DaySpan(call) * 1440); }
void SecondSpan(CallContext& call) { call.result.SetReal(DaySpan(call) * 86400); }

// Equal values give 1 here, so every caller settles equality first.
double Sign(double a, double b) { return a < b ? -1 : 1; }

void CompareDateTime(CallContext& call) {
  double a = RealArg(call, 0), b = RealArg(call, 1);
  // Values less than a millisecond apart compare as equal.
  call.result.SetReal(std::fabs(a - b) < kMillisecond ? 0 : Sign(a, b));
}
void CompareDate(CallContext& call) {
  // Only the day parts are compared, each found by truncation.
  double a = std::trunc(RealArg(call, 0)), b = std::trunc(RealArg(call, 1));
  call.result.SetReal(a == b ? 0 : Sign(a, b));
}
void CompareTime(CallContext& call) {
  double a = RealArg(call, 0), b = RealArg(call, 1);
  // Removing the day part leaves each time as a signed fraction, which is then compared to within
  // a millisecond.
  a -= std::trunc(a);
  b -= std::trunc(b);
  call.result.SetReal(std::fabs(a - b) < kMillisecond ? 0 : Sign(a, b));
}
void DateOf(CallContext& call) { call.result.SetReal(std::trunc(RealArg(call, 0))); }
void TimeOf(CallContext& call) {
  // The sign is kept, so a value before day 0 gives a negative fraction here, unlike
  // date_current_time.
  double v = RealArg(call, 0);
  call.result.SetReal(v - std::trunc(v));
}

// The regional forms are fixed here: the short date as yyyy-mm-dd and the long time as
// hh:mm:ss, the same on every system, so that text compares and sorts.
std::string DateText(const DateParts& p) {
  // Sixteen bytes hold "9999-12-31" and its terminator. Decode keeps years to four digits.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", p.date.year, p.date.month, p.date.day);
  return buffer;
}
std::string TimeText(const DateParts& p) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", p.hour, p.minute, p.second);
  return buffer;
}

template <std::string (*kText)(const DateParts&)>
void DateString(CallContext& call) {
  DateParts p;
  // A value that cannot be decoded gives the empty string.
  call.result = RValue::String(Decode(RealArg(call, 0), p) ? kText(p) : std::string());
}
std::string DateTimeText(const DateParts& p) {
  // Only an exact midnight, down to the millisecond, is shown as the date alone.
  bool midnight = p.hour == 0 && p.minute == 0 && p.second == 0 && p.millisecond == 0;
  return midnight ? DateText(p) : DateText(p) + " " + TimeText(p);
}

void IsToday(CallContext& call) {
  DateParts p;
  // The value's day is compared with today's day number. Without a game, Now gives 0, so day 0
  // then counts as today.
  call.result.SetReal(Decode(RealArg(call, 0), p) && double(p.day) == std::trunc(Now(call)) ? 1 : 0);
}

constexpr FunctionSpec kDateFunctions[] = {
    {"date_current_datetime", 0, CurrentDateTime},
    {"date_current_date", 0, CurrentDate},
    {"date_current_time", 0, CurrentTime},
    {"date_create_datetime", 6, CreateDateTime},
    {"date_create_date", 3, CreateDate},
    {"date_create_time", 3, CreateTime},
    {"date_valid_datetime", 6, ValidDateTimeFunction},
    {"date_valid_date", 3, ValidDateFunction},
    {"date_valid_time", 3, ValidTimeFunction},
    {"date_inc_year", 2, IncYear},
    {"date_inc_month", 2, IncMonth},
    {"date_inc_week", 2, IncWeek},
    {"date_inc_day", 2, IncDay},
    {"date_inc_hour", 2, IncHour},
    {"date_inc_minute", 2, IncMinute},
    {"date_inc_second", 2, IncSecond},
    {"date_get_year", 1, DatePart<YearOf>},
    {"date_get_month", 1, DatePart<MonthOf>},
    {"date_get_week", 1, DatePart<WeekOf>},
    {"date_get_day", 1, DatePart<DayOf>},
    {"date_get_hour", 1, DatePart<HourOf>},
    {"date_get_minute", 1, DatePart<MinuteOf>},
    {"date_get_second", 1, DatePart<SecondOf>},
    {"date_get_weekday", 1, DatePart<WeekdayOfParts>},
    {"date_get_day_of_year", 1, DatePart<DayOfYearOf>},
    {"date_get_hour_of_year", 1, DatePart<HourOfYear>},
    {"date_get_minute_of_year", 1, DatePart<MinuteOfYear>},
    {"date_get_second_of_year", 1, DatePart<SecondOfYear>},
    {"date_year_span", 2, YearSpan},
    {"date_month_span", 2, MonthSpan},
    {"date_week_span", 2, WeekSpan},
    {"date_day_span", 2, DaySpanFunction},
    {"date_hour_span", 2, HourSpan},
    {"date_minute_span", 2, MinuteSpan},
    {"date_second_span", 2, SecondSpan},
    {"date_compare_datetime", 2, CompareDateTime},
    {"date_compare_date", 2, CompareDate},
    {"date_compare_time", 2, CompareTime},
    {"date_date_of", 1, DateOf},
    {"date_time_of", 1, TimeOf},
    {"date_datetime_string", 1, DateString<DateTimeText>},
    {"date_date_string", 1, DateString<DateText>},
    {"date_time_string", 1, DateString<TimeText>},
    {"date_days_in_month", 1, DatePart<DaysInMonthOf>},
    {"date_days_in_year", 1, DatePart<DaysInYearOf>},
    {"date_leap_year", 1, DatePart<LeapYearOf>},
    {"date_is_today", 1, IsToday},
};

}  // namespace

void RegisterDateFunctions(FunctionRegistry& registry) { registry.RegisterTable(kDateFunctions); }

}  // namespace qv
