// The one calendar of the program against ERFA and Python's proleptic Gregorian dates
// (tools/calendar/day_numbers.py): the day count, the day of the year with the days 0 and
// 32 that a sight's Greenwich date reaches, and the New-Year rollover.
#include <gtest/gtest.h>

#include <string>

#include "almanac/calendar.h"

namespace {

struct DayCase {
  int year, month, day;
  long daysFrom1970;
  int dayOfYear;
  int ownYear, ownMonth, ownDay, ownDayOfYear;
};

constexpr DayCase kDays[] = {
#include "calendar_cases.inc"
};

std::string DateText(const DayCase& c) {
  return std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day);
}

}  // namespace

TEST(Calendar, DayCountDayOfYearAndRolloverAgreeWithErfa) {
  for (const DayCase& c : kDays) {
    const std::string what = DateText(c);
    EXPECT_EQ(almanac::DaysFromCivil(c.year, c.month, c.day), c.daysFrom1970) << what;
    EXPECT_EQ(almanac::DayOfYear(c.year, c.month, c.day), c.dayOfYear) << what;
    EXPECT_EQ(almanac::DaysFromYearDay(c.year, c.dayOfYear), c.daysFrom1970) << what;
    if (c.day == 1) {
      EXPECT_EQ(almanac::MonthStartDay(c.year, c.month), c.dayOfYear) << what;
    }
    // The rollover: the same day in its own year.
    const almanac::CivilDate own = almanac::RollOverNewYear(c.year, c.dayOfYear);
    EXPECT_EQ(own.year, c.ownYear) << what;
    EXPECT_EQ(own.month, c.ownMonth) << what;
    EXPECT_EQ(own.day, c.ownDay) << what;
    EXPECT_EQ(own.dayOfYear, c.ownDayOfYear) << what;
    // And back from the count.
    int y = 0, m = 0, d = 0;
    almanac::CivilFromDays(c.daysFrom1970, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, c.ownYear * 10000 + c.ownMonth * 100 + c.ownDay) << what;
  }
}

TEST(Calendar, CenturyYearsAreLeapOnlyEveryFourHundred) {
  struct Case { int year; bool leap; } cases[] = {
      {1600, true}, {1700, false}, {1900, false}, {2000, true}, {2028, true}, {2027, false}, {2100, false}, {2400, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(almanac::IsLeap(c.year), c.leap) << c.year;
    EXPECT_EQ(almanac::YearDays(c.year), c.leap ? 366 : 365) << c.year;
    EXPECT_EQ(almanac::MonthDays(c.year, 2), c.leap ? 29 : 28) << c.year;
  }
}
