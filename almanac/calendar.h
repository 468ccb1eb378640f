// The calendar of the almanac: the proleptic Gregorian calendar in whole days, the one day
// count that every date of the program goes through, and the New-Year rollover.
#pragma once

namespace almanac {

// Whether a year of the Gregorian calendar has 29 February.
constexpr bool IsLeap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Days in a year of the Gregorian calendar, 365 or 366.
constexpr int YearDays(int year) { return IsLeap(year) ? 366 : 365; }

// Days in a month (1 to 12) of a year.
constexpr int MonthDays(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to a date of the Gregorian calendar.
// Given: y, the year (any, proleptic before 1582); m, the month, 1 to 12; d, the day of the
//   month, which may run past the end of its month or below 1 (day 0 is the last day of
//   the month before, day 32 of December is 1 January of the next year).
// Returns: the day count, 0 for 1970-01-01, negative before it.
// Notes:
//  1. Hinnant's days-from-civil algorithm (chrono-compatible low-level date algorithms):
//     the year starts in March, so that 29 February is the last day of its year, and the
//     400-year eras hold 146097 days each.
constexpr long DaysFromCivil(long y, long m, long d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The date of a day count from 1970-01-01 (day 0): Hinnant's civil-from-days.
constexpr void CivilFromDays(long z, int& year, int& month, int& day) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Day of the year of a date (1 January is day 1).
// Given: year; month, 1 to 12; day, the day of the month, which may run past the end of its
//   month or below 1 as for DaysFromCivil.
// Returns: the day counted in the year of the date as given: 0 for day 0 of January (31
//   December of the year before), 366 or 367 for day 32 of December.
constexpr int DayOfYear(int year, int month, int day) {
  return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 0));
}

// Day of the year of the first day of a month (1 to 12) of a year.
constexpr int MonthStartDay(int year, int month) { return DayOfYear(year, month, 1); }

// Days from 1970-01-01 to a day counted in a year, which may run before 1 January or past
// 31 December into the years around it.
constexpr long DaysFromYearDay(int year, int dayOfYear) { return DaysFromCivil(year, 1, dayOfYear); }

// A date of the calendar with its day of the year.
struct CivilDate {
  int year = 0, month = 1, day = 1, dayOfYear = 1;
};

// The New-Year rollover: the date, in its own year, of a day counted in a year.
// Given: year; dayOfYear, which may be 0 or less (days before 1 January) or past the year's
//   last day (days after 31 December).
// Returns: the date; for a day within the year, that year's own.
// Notes:
//  1. A sight's Greenwich day, counted in the year of its local date, is 0 on 31 December
//     of the year before and 366 or 367 on 1 January of the year after.
constexpr CivilDate RollOverNewYear(int year, int dayOfYear) {
  CivilDate c;
  CivilFromDays(DaysFromYearDay(year, dayOfYear), c.year, c.month, c.day);
  c.dayOfYear = DayOfYear(c.year, c.month, c.day);
  return c;
}

// Seconds from 1970-01-01 0 h to the start of a day of the Gregorian calendar; the day may
// run past the end of its month or below 1.
constexpr double SecondsOfDay(int year, int month, int day) {
  return static_cast<double>(DaysFromCivil(year, month, 1) + day - 1) * 86400.0;
}

static_assert(DayOfYear(2028, 3, 1) == 61 && DayOfYear(2027, 3, 1) == 60 && DayOfYear(2028, 1, 0) == 0);
static_assert(DayOfYear(2027, 12, 32) == 366 && DayOfYear(2100, 3, 1) == 60 && DayOfYear(2000, 3, 1) == 61);
static_assert(RollOverNewYear(2028, 0).year == 2027 && RollOverNewYear(2028, 0).dayOfYear == 365 &&
              RollOverNewYear(2028, 367).month == 1 && RollOverNewYear(2028, 367).day == 1);

}  // namespace almanac
