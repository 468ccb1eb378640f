#include "nav/magnitudes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "almanac/bodies.h"

namespace nav {

namespace {

#include "nav/planet_magnitudes.inc"

// Visual magnitudes (V) of the 23 stars, in the almanac's star order. From the Yale Bright
// Star Catalogue, 5th ed. (Hoffleit and Warren 1991) and the Hipparcos Catalogue (ESA 1997);
// the close pairs Rigil Kentaurus and Acrux as one light, as the eye and the sextant see
// them. Betelgeuse and Antares vary by some tenths about these values.
struct StarLight {
  std::string_view name;
  double magnitude;
};
constexpr std::array<StarLight, 23> kStarLight = {{
    {"ACHERNAR", 0.46},  {"ANTARES", 0.96},   {"ALDEBARAN", 0.85},      {"ACRUX", 0.77},
    {"ARCTURUS", -0.04}, {"BETELGEUSE", 0.50}, {"CANOPUS", -0.72},      {"ALTAIR", 0.77},
    {"DENEB", 1.25},     {"CAPELLA", 0.08},   {"DUBHE", 1.79},          {"PEACOCK", 1.94},
    {"HAMAL", 2.00},     {"KOCHAB", 2.08},    {"POLLUX", 1.14},         {"RIGEL", 0.12},
    {"PROCYON", 0.38},   {"RIGIL KENTAURUS", -0.27}, {"REGULUS", 1.35}, {"VEGA", 0.03},
    {"SIRIUS", -1.46},   {"SPICA", 0.98},     {"FOMALHAUT", 1.16},
}};

// Every star of the almanac has its magnitude, in the same order.
constexpr bool SameStars() {
  for (std::size_t i = 0; i < kStarLight.size(); ++i) {
    if (kStarLight[i].name != almanac::kStarNames[i]) return false;
  }
  return kStarLight.size() == almanac::kStarNames.size();
}
static_assert(SameStars());

// Column of a planet in the magnitude table, or -1.
int PlanetColumn(std::string_view name) {
  if (name == almanac::kVenus) return 0;
  if (name == almanac::kMars) return 1;
  if (name == almanac::kJupiter) return 2;
  if (name == almanac::kSaturn) return 3;
  return -1;
}

}  // namespace

bool StarMagnitude(std::string_view name, double& magnitude) {
  for (const StarLight& s : kStarLight) {
    if (s.name == name) {
      magnitude = s.magnitude;
      return true;
    }
  }
  return false;
}

// Planet magnitude interpolated linearly in the table of tools/plan/planet_magnitudes.py.
// Notes:
//  1. The rows are 4 days apart; Venus near inferior conjunction changes fastest, about
//     0.2 magnitude in 4 days, so the interpolated value stays within a few hundredths.
bool PlanetMagnitude(std::string_view name, double dayNumber, double& magnitude) {
  const int column = PlanetColumn(name);
  if (column < 0) return false;
  const double x = (dayNumber - kPlanetMagnitudeFirstDay) / kPlanetMagnitudeStep;
  if (!(x >= 0.0 && x <= kPlanetMagnitudeRows - 1)) return false;
  const int row = std::min(static_cast<int>(x), kPlanetMagnitudeRows - 2);
  const double f = x - row;
  const double a = kPlanetMagnitudes[row][column], b = kPlanetMagnitudes[row + 1][column];
  magnitude = (a + (b - a) * f) / 100.0;
  return true;
}

// The Moon's magnitude from its phase angle, taken as 180 degrees less the elongation.
// Notes:
//  1. V = -12.73 + 0.026 |a| + 4e-9 a^4, a the phase angle in degrees (Allen, Astrophysical
//     Quantities, 3rd ed., section 66), about -12.7 at full Moon and -10 at quarter.
double MoonMagnitude(double elongation) {
  const double a = 180.0 - elongation;
  return -12.73 + 0.026 * std::fabs(a) + 4e-9 * a * a * a * a;
}

}  // namespace nav
