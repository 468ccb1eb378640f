// The tables of one year of the almanac: the blocks of its bodies and the constants that
// differ from year to year (almanac/tables/ holds one generated header a year).
#pragma once

#include "almanac/almanac_tables.h"

namespace almanac {

// The tables of one year.
//   year           the calendar year
//   bodyDayOffset  TT - UT1 of the year, days (the bodies are tabulated against TT)
//   starE1         the star formula's time scale: w = (day of the year + kStarE0) / starE1
//   moonSdPerHp    the Moon's semi-diameter per unit of horizontal parallax
//   low            the 22 constants of the low-precision Sun and sidereal time (index 0 unused)
//   aries ... saturn   the quarter blocks (the Moon's: month blocks) of each body
//   stars          two records of each star: January to June, July to December
struct YearTables {
  int year;
  double bodyDayOffset;
  double starE1;
  double moonSdPerHp;
  const double* low;
  const double (*aries)[tables::kAriesLength];
  const double (*sun)[3 * tables::kSunLength];
  const double (*moon)[3 * tables::kMoonLength];
  const double (*venus)[2 * tables::kVenusLength];
  const double (*mars)[2 * tables::kMarsLength];
  const double (*jupiter)[2 * tables::kJupiterLength];
  const double (*saturn)[2 * tables::kSaturnLength];
  const double (*stars)[tables::kStarCount][10];
};

}  // namespace almanac
