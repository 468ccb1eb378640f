#include "almanac/planet_distance.h"

#include <array>
#include <cmath>

#include "almanac/angles.h"
#include "almanac/calendar.h"

namespace almanac {

namespace {

// Mean elements at J2000.0 and their rates per Julian century: semi-major axis (au),
// eccentricity, inclination (degrees), mean longitude, longitude of perihelion, longitude
// of the ascending node (degrees), on the ecliptic and equinox of J2000.
struct Elements {
  double a, aRate, e, eRate, i, iRate, l, lRate, perihelion, perihelionRate, node, nodeRate;
};

constexpr Elements kEarthMoonElements = {1.00000261,   0.00000562,     0.01671123,   -0.00004392,
                                         -0.00001531,  -0.01294668,    100.46457166, 35999.37244981,
                                         102.93768193, 0.32327364,     0.0,          0.0};
constexpr Elements kJupiterElements = {5.20288700,   -0.00011607,   0.04838624,  -0.00013253,
                                       1.30439695,   -0.00183714,   34.39644051, 3034.74612775,
                                       14.72847983,  0.21252668,    100.47390909, 0.20469106};
constexpr Elements kSaturnElements = {9.53667594,   -0.00125060,   0.05386179,  -0.00050991,
                                      2.48599187,   0.00193609,    49.95424423, 1222.49362201,
                                      92.59887831,  -0.41897216,   113.66242448, -0.28867794};

constexpr double kR = kRadiansPerDegree;

// Heliocentric ecliptic position (au) from mean elements at T Julian centuries from J2000.
std::array<double, 3> Heliocentric(const Elements& el, double T) {
  const double a = el.a + el.aRate * T, e = el.e + el.eRate * T;
  const double inclination = (el.i + el.iRate * T) * kR;
  const double longitude = el.l + el.lRate * T;
  const double perihelion = el.perihelion + el.perihelionRate * T;
  const double node = (el.node + el.nodeRate * T) * kR;
  const double argument = perihelion * kR - node;
  // Mean anomaly, then the eccentric anomaly by Newton's steps on Kepler's equation.
  const double m = std::remainder(longitude - perihelion, 360.0) * kR;
  double E = m + e * std::sin(m);
  // A step of exactly zero leaves E, and so every later step, as it is: the loop ends there,
  // with the sine and cosine of E already taken.
  bool settled = false;
  double sinE = 0, cosE = 0;
  for (int k = 0; k < 6 && !settled; ++k) {
    sinE = std::sin(E);
    cosE = std::cos(E);
    const double step = (E - e * sinE - m) / (1.0 - e * cosE);
    settled = step == 0.0;
    E -= step;
  }
  if (!settled) {
    sinE = std::sin(E);
    cosE = std::cos(E);
  }
  // In the orbit's plane, then turned to the ecliptic.
  const double x = a * (cosE - e), y = a * std::sqrt(1.0 - e * e) * sinE;
  const double cw = std::cos(argument), sw = std::sin(argument);
  const double cn = std::cos(node), sn = std::sin(node);
  const double ci = std::cos(inclination), si = std::sin(inclination);
  return {(cw * cn - sw * sn * ci) * x + (-sw * cn - cw * sn * ci) * y,
          (cw * sn + sw * cn * ci) * x + (-sw * sn + cw * cn * ci) * y, sw * si * x + cw * si * y};
}

}  // namespace

double DaysFromJ2000(const Instant& t) {
  const long days = DaysFromYearDay(t.year, t.dayOfYear) - DaysFromCivil(2000, 1, 1);
  return static_cast<double>(days) + t.ut / 24.0 - 0.5;
}

double PlanetDistanceAu(Planet planet, double days) {
  if (planet != Planet::Jupiter && planet != Planet::Saturn) return 0.0;
  const double T = days / 36525.0;
  const std::array<double, 3> p = Heliocentric(planet == Planet::Jupiter ? kJupiterElements : kSaturnElements, T);
  const std::array<double, 3> earth = Heliocentric(kEarthMoonElements, T);
  return std::hypot(p[0] - earth[0], p[1] - earth[1], p[2] - earth[2]);
}

}  // namespace almanac
