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

}  // namespace almanac
