// Visual magnitudes of the bodies the almanac carries, for the twilight plan.
#pragma once

#include <string_view>

namespace nav {

// Magnitude of a star (stored name), or false when the name is not one of the 23 stars.
bool StarMagnitude(std::string_view name, double& magnitude);

// Magnitude of a planet (VENUS, MARS, JUPITER, SATURN) at a day number of the almanac year
// (day 1 = 1 January, fraction for the time of day), or false for another name or a day
// outside the table.
bool PlanetMagnitude(std::string_view name, double dayNumber, double& magnitude);

// Magnitude of the Moon from its elongation from the Sun (degrees, 0 to 180).
double MoonMagnitude(double elongation);

// Magnitude of the Sun.
inline constexpr double kSunMagnitude = -26.7;

}  // namespace nav
