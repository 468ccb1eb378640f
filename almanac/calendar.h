// The Gregorian calendar of the almanac: leap years and the lengths of the months.
#pragma once

namespace almanac {

// Whether a year of the Gregorian calendar has 29 February.
constexpr bool IsLeap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Days in a month (1 to 12) of a year.
constexpr int MonthDays(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to a date of the Gregorian calendar; the day may run past the end of
// its month or below 1 (day 0 is the last day of the month before).
// Notes:
//  1. Hinnant's days-from-civil algorithm (chrono-compatible low-level date algorithms).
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

// Seconds from 1970-01-01 0 h to the start of a day of the Gregorian calendar; the day may
// run past the end of its month or below 1.
constexpr double SecondsOfDay(int year, int month, int day) {
  return static_cast<double>(DaysFromCivil(year, month, 1) + day - 1) * 86400.0;
}

}  // namespace almanac
