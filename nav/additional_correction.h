// The additional altitude correction of Venus and Mars (parallax and phase), from a table
// for each year of the almanac by date range and altitude band.
#pragma once

#include <span>
#include <string_view>

#include "almanac/body.h"

namespace nav {

// One date range of a planet: days of the year, both inclusive, and its altitude scheme
// (1 to 5). A range whose first day is after its last day is empty.
struct CorrectionRange {
  int firstDay, lastDay, scheme;
};

// One altitude band of a scheme: whole degrees, both inclusive, and the index (1 to 5) of
// its correction value c1..c5.
struct AltitudeBand {
  int low, high, value;
};

// The date ranges of Venus and of Mars in a year, in the order tested; empty for a year the
// almanac does not carry.
std::span<const CorrectionRange> VenusRanges(int year);
std::span<const CorrectionRange> MarsRanges(int year);
// The bands of one scheme (1 to 5), in the order tested; empty for any other number.
std::span<const AltitudeBand> SchemeBands(int scheme);

// Additional altitude correction of Venus and Mars.
// Given: body; year, the year of the sight's local date; dayOfYear, Greenwich day of the
//   year counted in that year (0 is 31 December of the year before); apparentAltitude, Ha,
//   degrees.
// Returns: the correction, degrees, to be added to Ha (0 for every other body, for a year
//   the almanac does not carry, and for a day or an altitude that no range or band holds).
// Notes:
//  1. The day and the altitude are taken to the nearest whole number, an exact half to the
//     even one (2.5 gives 2, 3.5 gives 4).
//  2. A Greenwich day before 1 January or after 31 December is looked up in the
//     neighbouring year's table when the almanac carries that year, as the almanac does.
double AdditionalCorrection(const almanac::Body& body, int year, double dayOfYear,
                            double apparentAltitude);

}  // namespace nav
