#include "nav/magnitudes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "almanac/bodies.h"
#include "almanac/calendar.h"

namespace nav {

namespace {

#include "nav/planet_magnitudes.inc"

// Visual magnitudes (V) of the stars, in the almanac's star order.
// Notes:
//  1. The first 23 from the Yale Bright Star Catalogue, 5th ed. (Hoffleit and Warren 1991)
//     and the Hipparcos Catalogue (ESA 1997); the close pairs Rigil Kentaurus and Acrux as
//     one light, as the eye and the sextant see them. Betelgeuse and Antares vary by some
//     tenths about these values.
//  2. The other 35 are the V magnitudes of the Hipparcos Catalogue (ESA 1997, field H5).
//     Polaris is a Cepheid and varies by less than 0.1.
struct StarLight {
  std::string_view name;
  double magnitude;
};
constexpr std::array<StarLight, 58> kStarLight = {{
    {"ACHERNAR", 0.46},  {"ANTARES", 0.96},   {"ALDEBARAN", 0.85},      {"ACRUX", 0.77},
    {"ARCTURUS", -0.04}, {"BETELGEUSE", 0.50}, {"CANOPUS", -0.72},      {"ALTAIR", 0.77},
    {"DENEB", 1.25},     {"CAPELLA", 0.08},   {"DUBHE", 1.79},          {"PEACOCK", 1.94},
    {"HAMAL", 2.00},     {"KOCHAB", 2.08},    {"POLLUX", 1.14},         {"RIGEL", 0.12},
    {"PROCYON", 0.38},   {"RIGIL KENTAURUS", -0.27}, {"REGULUS", 1.35}, {"VEGA", 0.03},
    {"SIRIUS", -1.46},   {"SPICA", 0.98},     {"FOMALHAUT", 1.16},
    {"ACAMAR", 2.88},    {"ADHARA", 1.50},    {"AL NA'IR", 1.73},       {"ALIOTH", 1.76},
    {"ALKAID", 1.85},    {"ALNILAM", 1.69},   {"ALPHARD", 1.99},        {"ALPHECCA", 2.22},
    {"ALPHERATZ", 2.07}, {"ANKAA", 2.40},     {"ATRIA", 1.91},          {"AVIOR", 1.86},
    {"BELLATRIX", 1.64}, {"DENEBOLA", 2.14},  {"DIPHDA", 2.04},         {"ELNATH", 1.65},
    {"ELTANIN", 2.24},   {"ENIF", 2.38},      {"GACRUX", 1.59},         {"GIENAH", 2.58},
    {"HADAR", 0.61},     {"KAUS AUSTRALIS", 1.79}, {"MARKAB", 2.49},    {"MENKAR", 2.54},
    {"MENKENT", 2.06},   {"MIAPLACIDUS", 1.67}, {"MIRFAK", 1.79},       {"NUNKI", 2.05},
    {"POLARIS", 1.97},   {"RASALHAGUE", 2.08}, {"SABIK", 2.43},         {"SCHEDAR", 2.24},
    {"SHAULA", 1.62},    {"SUHAIL", 2.23},    {"ZUBENELGENUBI", 2.75},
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

// Planet magnitude interpolated linearly in the table of tools/plan/planet_magnitudes.py.
// Given: column, the planet's; dayNumber, day of the table's year with its fraction.
// Returns: false for a day outside the table.
// Notes:
//  1. The rows are 4 days apart; Venus near inferior conjunction changes fastest, about
//     0.2 magnitude in 4 days, so the interpolated value stays within a few hundredths.
bool TableMagnitude(int column, double dayNumber, double& magnitude) {
  const double x = (dayNumber - kPlanetMagnitudeFirstDay) / kPlanetMagnitudeStep;
  if (!(x >= 0.0 && x <= kPlanetMagnitudeRows - 1)) return false;
  const int row = std::min(static_cast<int>(x), kPlanetMagnitudeRows - 2);
  const double f = x - row;
  const double a = kPlanetMagnitudes[row][column], b = kPlanetMagnitudes[row + 1][column];
  magnitude = (a + (b - a) * f) / 100.0;
  return true;
}

// The year of the generated magnitude table (tools/plan/planet_magnitudes.py).
constexpr int kPlanetMagnitudeTableYear = 2028;

constexpr double kJulianDayOf1970 = 2440587.5;  // 1970-01-01 0 h
constexpr double kRad = 3.14159265358979323846 / 180.0;

// Mean orbital elements, for the mean ecliptic and equinox of J2000, at J2000 and their
// rates per Julian century: semi-major axis (au), eccentricity, inclination, mean
// longitude, longitude of the perihelion, longitude of the node (degrees).
// Notes:
//  1. E. M. Standish, Keplerian Elements for Approximate Positions of the Major Planets
//     (JPL Solar System Dynamics), table 1, valid 1800 to 2050: positions to 40" (Mars),
//     600" and 1.5 million km (Saturn), which move a magnitude by less than 0.01.
struct MeanOrbit {
  double a, e, i, l, perihelion, node;
  double da, de, di, dl, dperihelion, dnode;
};
constexpr MeanOrbit kVenusOrbit = {0.72333566, 0.00677672, 3.39467605, 181.97909950, 131.60246718, 76.67984255,
                                   0.00000390, -0.00004107, -0.00078890, 58517.81538729, 0.00268329, -0.27769418};
constexpr MeanOrbit kEarthMoonOrbit = {1.00000261, 0.01671123, -0.00001531, 100.46457166, 102.93768193, 0.0,
                                       0.00000562, -0.00004392, -0.01294668, 35999.37244981, 0.32327364, 0.0};
constexpr MeanOrbit kMarsOrbit = {1.52371034, 0.09339410, 1.84969142, -4.55343205, -23.94362959, 49.55953891,
                                  0.00001847, 0.00007882, -0.00813131, 19140.30268499, 0.44441088, -0.29257343};
constexpr MeanOrbit kJupiterOrbit = {5.20288700, 0.04838624, 1.30439695, 34.39644051, 14.72847983, 100.47390909,
                                     -0.00011607, -0.00013253, -0.00183714, 3034.74612775, 0.21252668, 0.20469106};
constexpr MeanOrbit kSaturnOrbit = {9.53667594, 0.05386179, 2.48599187, 49.95424423, 92.59887831, 113.66242448,
                                    -0.00125060, -0.00050991, 0.00193609, 1222.49362201, -0.41897216, -0.28867794};
// In the order of the table's columns.
constexpr const MeanOrbit* kPlanetOrbits[4] = {&kVenusOrbit, &kMarsOrbit, &kJupiterOrbit, &kSaturnOrbit};

struct Vector {
  double x, y, z;
};
Vector operator-(const Vector& a, const Vector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(const Vector& a) { return std::sqrt(Dot(a, a)); }

// Heliocentric position of a planet on its mean orbit, equatorial axes of J2000 (au).
// Given: o, the orbit; t, Julian centuries from J2000.
Vector OrbitPosition(const MeanOrbit& o, double t) {
  const double a = o.a + o.da * t, e = o.e + o.de * t, inclination = (o.i + o.di * t) * kRad;
  const double perihelion = o.perihelion + o.dperihelion * t, node = o.node + o.dnode * t;
  const double argument = (perihelion - node) * kRad, ascending = node * kRad;
  // The mean anomaly, then Kepler's equation by Newton's method.
  const double m = std::remainder(o.l + o.dl * t - perihelion, 360.0) * kRad;
  double ecc = m + e * std::sin(m);
  for (int k = 0; k < 8; ++k) ecc -= (ecc - e * std::sin(ecc) - m) / (1.0 - e * std::cos(ecc));
  // In the plane of the orbit, then to the ecliptic, then to the equator (obliquity of J2000).
  const double px = a * (std::cos(ecc) - e), py = a * std::sqrt(1.0 - e * e) * std::sin(ecc);
  const double cw = std::cos(argument), sw = std::sin(argument), cn = std::cos(ascending),
               sn = std::sin(ascending), ci = std::cos(inclination), si = std::sin(inclination);
  const double x = (cw * cn - sw * sn * ci) * px + (-sw * cn - cw * sn * ci) * py;
  const double y = (cw * sn + sw * cn * ci) * px + (-sw * sn + cw * cn * ci) * py;
  const double z = sw * si * px + cw * si * py;
  const double obliquity = 23.43928 * kRad;
  return {x, std::cos(obliquity) * y - std::sin(obliquity) * z, std::sin(obliquity) * y + std::cos(obliquity) * z};
}

// Magnitude of a planet from the mean orbits of the planet and of the Earth.
// Given: column, the planet's (Venus, Mars, Jupiter, Saturn); julianDay, the instant.
// Notes:
//  1. r and Delta, the distances from the Sun and from the Earth (the Earth-Moon
//     barycentre, 4700 km off), and the phase angle i; the Astronomical Almanac's formulas
//     of 1984 (Meeus, Astronomical Algorithms, 2nd ed., ch. 41), those of the table:
//       Venus    -4.40 + 5 log10(r Delta) + 0.0009 i + 0.000239 i^2 - 0.00000065 i^3
//       Mars     -1.52 + 5 log10(r Delta) + 0.016 i
//       Jupiter  -9.40 + 5 log10(r Delta) + 0.005 i
//       Saturn   -8.88 + 5 log10(r Delta) + 0.044 i - 2.60 sin|B| + 1.25 sin^2 B
//     with B the latitude of the Earth over Saturn's ring plane (the pole at RA 40.589,
//     Dec 83.537 degrees, IAU).
double OrbitMagnitude(int column, double julianDay) {
  const double t = (julianDay - 2451545.0) / 36525.0;
  const Vector planet = OrbitPosition(*kPlanetOrbits[column], t);
  const Vector fromEarth = planet - OrbitPosition(kEarthMoonOrbit, t);
  const double r = Length(planet), delta = Length(fromEarth);
  const double i = std::acos(std::clamp(Dot(planet, fromEarth) / (r * delta), -1.0, 1.0)) / kRad;
  const double base = 5.0 * std::log10(r * delta);
  switch (column) {
    case 0: return -4.40 + base + 0.0009 * i + 0.000239 * i * i - 0.00000065 * i * i * i;
    case 1: return -1.52 + base + 0.016 * i;
    case 2: return -9.40 + base + 0.005 * i;
    default: {
      const double ra = 40.589 * kRad, dec = 83.537 * kRad;
      const Vector pole{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
      const double sinB = -Dot(pole, fromEarth) / delta;
      return -8.88 + base + 0.044 * i - 2.60 * std::fabs(sinB) + 1.25 * sinB * sinB;
    }
  }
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

// The table for its year (the days from the day before 1 January to the day after
// 31 December); for any other year the magnitude from the mean orbits.
bool PlanetMagnitude(std::string_view name, int year, double dayNumber, double& magnitude) {
  const int column = PlanetColumn(name);
  if (column < 0) return false;
  if (year == kPlanetMagnitudeTableYear && TableMagnitude(column, dayNumber, magnitude)) return true;
  const double julianDay = kJulianDayOf1970 + static_cast<double>(almanac::DaysFromCivil(year, 1, 1)) + dayNumber - 1.0;
  magnitude = OrbitMagnitude(column, julianDay);
  return true;
}

bool PlanetMagnitudeFromOrbits(std::string_view name, double julianDay, double& magnitude) {
  const int column = PlanetColumn(name);
  if (column < 0) return false;
  magnitude = OrbitMagnitude(column, julianDay);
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
