// The almanac instant of a universal time counted in seconds from 1970-01-01 0 h UT, as the
// sight-book commands and the twilight plan count instants, over the span of years that
// the tables carry.
#pragma once

#include "almanac/calendar.h"
#include "almanac/ephemeris.h"

namespace nav {

// The first and last Greenwich days that the tables serve, counted from 1970-01-01 (day 0):
// the day before 1 January of the first carried year and the day after 31 December of the
// last, which a sight on the first or last local day of the span reaches in UT.
inline constexpr long kFirstServedDay = almanac::DaysFromCivil(almanac::kFirstYear, 1, 1) - 1;
inline constexpr long kLastServedDay = almanac::DaysFromCivil(almanac::kLastYear, 12, 31) + 1;

// The almanac instant of a UT instant.
// Given: utSeconds, seconds from 1970-01-01 0 h UT.
// Returns: true with t, the Greenwich date and UT as the tables take them; false when the
//   Greenwich day lies outside kFirstServedDay to kLastServedDay.
// Notes:
//  1. A day of a carried year is its own date: the year, month and day of the month, the
//     day of the year counted in that year.
//  2. The two margin days are handed to the nearest carried year, as the time reduction of
//     a sight on 1 January or 31 December of the span hands them: 31 December before the
//     span is day 0 of January of the first year, 1 January after it day 32 of December
//     (day 366 or 367 of the year) of the last.
//  3. Whether the tables hold a body at the instant is almanac::Serves's to say.
bool UtInstant(double utSeconds, almanac::Instant& t);

}  // namespace nav
