// The years the almanac's tables carry, and the calendar of their blocks.
#pragma once

#include <cstddef>

#include "almanac/calendar.h"
#include "almanac/tables/all_years.h"
#include "almanac/year_span.h"
#include "almanac/year_tables.h"

namespace almanac {

static_assert(kYears.front().year == kFirstYear && kYears.back().year == kLastYear &&
              kYears.size() == static_cast<std::size_t>(kLastYear - kFirstYear + 1));

// The tables of a year, or nullptr when they are not carried.
constexpr const YearTables* TablesFor(int year) {
  return Carries(year) ? &kYears[static_cast<std::size_t>(year - kFirstYear)] : nullptr;
}

// The tables of a year, or of the nearest year carried.
constexpr const YearTables& NearestTables(int year) { return *TablesFor(NearestCarriedYear(year)); }

static_assert(TablesFor(2028)->year == 2028 && NearestTables(1999).year == kFirstYear);

// Day of the year of the first day of the quarter that holds a month.
constexpr int QuarterStartDay(int year, int month) { return MonthStartDay(year, (month - 1) / 3 * 3 + 1); }

static_assert(QuarterStartDay(2028, 12) == 275 && QuarterStartDay(2027, 3) == 1);

}  // namespace almanac
