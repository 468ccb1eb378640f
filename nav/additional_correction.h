// The additional altitude correction of Venus and Mars (parallax and phase), from a table
// for the almanac year by date range and altitude band.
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

// The date ranges of Venus and of Mars, in the order tested.
std::span<const CorrectionRange> VenusRanges();
std::span<const CorrectionRange> MarsRanges();
// The bands of one scheme (1 to 5), in the order tested; empty for any other number.
std::span<const AltitudeBand> SchemeBands(int scheme);

// Additional altitude correction of Venus and Mars.
// Given: body; dayOfYear, Greenwich day of the year; apparentAltitude, Ha, degrees.
// Returns: the correction, degrees, to be added to Ha (0 for every other body).
double AdditionalCorrection(const almanac::Body& body, double dayOfYear, double apparentAltitude);

}  // namespace nav
