// The distance of Jupiter and Saturn from the Earth, from mean orbital elements, for the
// planets' horizontal parallax (the almanac's tables carry their places, not their distances).
#pragma once

#include "almanac/body.h"
#include "almanac/ephemeris.h"

namespace almanac {

// Kilometres per astronomical unit (IAU 2012).
inline constexpr double kKilometresPerAu = 149597870.7;

// Days from J2000.0 (2000 January 1, 12 h) to an instant of the almanac.
// Given: t, the instant (its year, Greenwich day of that year and UT).
// Returns: days, UT taken for TT (the 70 s between them do not matter here).
double DaysFromJ2000(const Instant& t);

// Distance of Jupiter or Saturn from the Earth.
// Given: planet, Jupiter or Saturn; days, from J2000.0 (DaysFromJ2000).
// Returns: the distance, astronomical units; 0 for Venus and Mars, which it does not serve.
// Notes:
//  1. Keplerian mean elements of the planet and of the Earth-Moon barycentre, with their
//     secular rates, solved by Kepler's equation (Standish, "Keplerian Elements for
//     Approximate Positions of the Major Planets", JPL, table for 1800 to 2050). Against
//     DE405 the horizontal parallax from this distance is within 0.003" (0.00005') over 2001
//     to 2050 (tools/sights/sun_parallax.py).
double PlanetDistanceAu(Planet planet, double days);

}  // namespace almanac
