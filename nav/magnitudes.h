// Visual magnitudes of the bodies the almanac carries, for the twilight plan.
#pragma once

#include <string_view>

namespace nav {

// Magnitude of a star (stored name), or false when the name is not one of the almanac's stars.
bool StarMagnitude(std::string_view name, double& magnitude);

// Magnitude of a planet (VENUS, MARS, JUPITER, SATURN) at a day of a year, or false for
// another name.
// Given: year; dayNumber, day 1 = 1 January, the fraction for the time of day (UT); 0 and
//   the day after the year's last may be given.
// Notes:
//  1. The year of the table generated from DE405 distances takes its magnitudes from the
//     table; other years take them from the planets' mean orbits (Standish), which agree
//     with the table within 0.01 magnitude.
bool PlanetMagnitude(std::string_view name, int year, double dayNumber, double& magnitude);

// Magnitude of a planet from the mean orbits of the planet and of the Earth alone, as the
// years without the generated table take it.
// Given: name, as PlanetMagnitude; julianDay, the instant (UT).
// Returns: false for another name.
bool PlanetMagnitudeFromOrbits(std::string_view name, double julianDay, double& magnitude);

// Magnitude of the Moon from its elongation from the Sun (degrees, 0 to 180).
double MoonMagnitude(double elongation);

// Magnitude of the Sun.
inline constexpr double kSunMagnitude = -26.7;

}  // namespace nav
