// The years the almanac's tables carry: for each year its blocks and the constants that
// differ from year to year, and the calendar of its blocks.
#pragma once

#include <array>

#include "almanac/almanac_tables.h"
#include "almanac/calendar.h"
#include "almanac/ephemeris.h"

namespace almanac {

// The tables of one year.
//   year           the calendar year
//   bodyDayOffset  TT - UT1 of the year, days (the bodies are tabulated against TT)
//   starE1         the star formula's time scale: w = (day of the year + kStarE0) / starE1
//   aries ... saturn   the quarter blocks (the Moon's: month blocks) of each body
//   stars          two records of each star: January to June, July to December
struct YearTables {
  int year;
  double bodyDayOffset;
  double starE1;
  const double (*aries)[36];
  const double (*sun)[72];
  const double (*moon)[108];
  const double (*venus)[72];
  const double (*mars)[36];
  const double (*jupiter)[36];
  const double (*saturn)[24];
  const double (*stars)[23][10];
};

// Every year carried, in order.
inline constexpr std::array<YearTables, 1> kYears = {{
    {2028, tables::kBodyDayOffset, tables::kStarE1, tables::kAries, tables::kSun, tables::kMoon,
     tables::kVenus, tables::kMars, tables::kJupiter, tables::kSaturn, tables::kStars},
}};
static_assert(kYears.front().year >= kFirstYear && kYears.back().year <= kLastYear);

// The tables of a year, or nullptr when they are not carried.
constexpr const YearTables* TablesFor(int year) {
  for (const YearTables& y : kYears) {
    if (y.year == year) return &y;
  }
  return nullptr;
}

// The tables of a year, or of the nearest year carried.
constexpr const YearTables& NearestTables(int year) {
  if (year <= kYears.front().year) return kYears.front();
  if (year >= kYears.back().year) return kYears.back();
  const YearTables* y = TablesFor(year);
  return y != nullptr ? *y : kYears.back();
}

// Day of the year of the first day of a month (1 to 12) of a year.
constexpr int MonthStartDay(int year, int month) {
  int day = 1;
  for (int m = 1; m < month; ++m) day += MonthDays(year, m);
  return day;
}

// Day of the year of the first day of the quarter that holds a month.
constexpr int QuarterStartDay(int year, int month) { return MonthStartDay(year, (month - 1) / 3 * 3 + 1); }

static_assert(MonthStartDay(2028, 3) == 61 && QuarterStartDay(2028, 12) == 275);
static_assert(MonthStartDay(2027, 3) == 60);

}  // namespace almanac
