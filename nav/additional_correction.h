// The additional altitude correction of Venus and Mars (parallax and phase), from a table
// of the planets' parallax, phase and elongation by date, worked at the sight's altitude.
#pragma once

#include <optional>

#include "almanac/body.h"
#include "nav/sight.h"

namespace nav {

// The table's values of a planet at an instant.
//   parallax    p, the horizontal parallax, degrees
//   phase       k, the distance from the centre of the disc to the centre of light, degrees
//   elongation  E, the angular distance from the Sun, degrees
struct PlanetDay {
  double parallax = 0, phase = 0, elongation = 0;
};

// The parallax, phase and elongation of Venus or Mars.
// Given: body; year, the year of the sight's local date; dayNumber, the Greenwich day of the
//   year counted in that year plus UT / 24 (0.0 is 31 December of the year before, 0 h UT).
// Returns: the values, or nothing for every other body and outside the span served
//   (31 December 2000, 0 h, to 1 January 2051, 24 h UT, counted from a carried year).
// Notes:
//  1. Samples at 0 h UT, of Venus every 2 days and of Mars every 4 (p and k to 0.001', E to
//     0.01 degree), interpolated by the cubic through the four around the instant. On the
//     days that E is 10 degrees or more they lie within 0.001' of p and k computed from
//     DE405, and within 0.01 degree of E for Venus; Mars's E within 0.4 degree near its
//     oppositions, where its k is under 0.001' and E does not matter.
std::optional<PlanetDay> PlanetDayAt(const almanac::Body& body, int year, double dayNumber);

// Additional altitude correction of Venus and Mars.
// Given: body; year, the year of the sight's local date; dayNumber, as for PlanetDayAt;
//   apparentAltitude, Ha, degrees; sunAltitude, the Sun's altitude at the observer, degrees
//   (0 for a sight at twilight with the Sun on the horizon).
// Returns: the correction, degrees, to be added to Ha: p cos Ha - k cos(theta), theta the
//   angle at the planet between the upward vertical and the direction to the Sun; 0 for
//   every other body and for an instant that PlanetDayAt does not serve.
// Notes:
//  1. cos(theta) = (sin h - sin Ha cos E) / (cos Ha sin E), h the Sun's altitude, from the
//     triangle zenith-planet-Sun, held to +-1. -k cos(theta) is positive when the Sun is lower
//     than the planet (the lit limb is below the centre), 0 when they stand at one altitude.
//  2. The sextant brings the centre of light to the horizon; the result is the altitude of
//     the centre of the disc, which the almanac tabulates.
double AdditionalCorrection(const almanac::Body& body, int year, double dayNumber,
                            double apparentAltitude, double sunAltitude);

// The additional correction of a sight.
// Given: sight, its body, instant and DR position; apparentAltitude, Ha, degrees.
// Returns: AdditionalCorrection at the sight's instant, with the Sun's altitude at the DR
//   from the almanac; 0, without looking the Sun up, for every body but Venus and Mars.
double SightAdditionalCorrection(const Sight& sight, double apparentAltitude);

}  // namespace nav
