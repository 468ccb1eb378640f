// Refraction in a non-standard atmosphere: the factor by which the air's temperature and
// pressure scale the refraction of the standard atmosphere (10 C, 1010 hPa).
#pragma once

namespace nav {

// The standard atmosphere of the refraction formula.
inline constexpr double kStandardCelsius = 10.0;
inline constexpr double kStandardHectopascals = 1010.0;

// Scale of the refraction for the air's temperature and pressure.
// Given: celsius, air temperature, degrees C; hectopascals, pressure.
// Returns: (P / 1010) x (283 / (273 + T)); exactly 1 at 10 C and 1010 hPa.
// Notes:
//  1. Refraction is proportional to the air's density at the observer, so to P / T in
//     kelvin (Bennett, 1982; the nautical almanacs' additional refraction table, which
//     uses this factor with 273 for the freezing point).
double RefractionFactor(double celsius, double hectopascals);

}  // namespace nav
