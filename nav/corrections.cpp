#include "nav/corrections.h"

#include <cmath>

#include "almanac/planet_distance.h"
#include "nav/additional_correction.h"
#include "nav/angles.h"

namespace nav {

namespace {

constexpr double kR = kRadiansPerDegree;

// Dip of a shore line short of the sea horizon.
// Given: h, height of eye, metres (>= 0); d, distance of the shore line, nautical miles (> 0).
// Returns: the dip, degrees, positive (the caller subtracts it).
// Notes:
//  1. Bowditch, American Practical Navigator, dip of the sea short of the horizon.
//  2. The distance entry keeps d at 0.054 nautical miles (0.1 km) or more, so the quotient is
//     finite; with h = 0 only the curvature term is left.
double DipShortOfHorizon(double h, double d) {
  return std::atan(h / (d * kMetresPerMile) + kSeaCurvature * d) / kR;
}

// Main correction by body: refraction and parallax in altitude, with the semi-diameter of
// a Sun or Moon limb.
// Given: body; refraction and parallax, in altitude (degrees);
//   hp and sd, the almanac's HP and SD (degrees); moonSemiDiameter, set to the Moon's
//   semi-diameter from its HP for the Moon.
double MainCorrection(const almanac::Body& body, double refraction, double parallax, double hp, double sd,
                      double& moonSemiDiameter) {
  const bool lower = body.limb == almanac::Limb::Lower;
  const double refracted = parallax + refraction;
  if (body.IsSun()) return lower ? refracted + sd : refracted - sd;
  if (body.IsMoon()) {
    // The Moon's semi-diameter from its HP.
    moonSemiDiameter = MoonSemiDiameter(hp);
    return lower ? refracted + moonSemiDiameter : refracted - moonSemiDiameter;
  }
  return refracted;
}

}  // namespace

double MoonSemiDiameter(double hp) { return std::atan(std::sin(hp * kR) / kEarthPerMoonRadius) / kR; }

double BodyHorizontalParallax(const almanac::Body& body, const almanac::Instant& t,
                              const almanac::AlmanacValues& almanac) {
  if (body.IsMoon()) return almanac.horizontalParallax;
  if (body.IsSun()) return std::asin(std::sin(almanac.semiDiameter * kR) * kEarthPerSunRadius) / kR;
  const bool outer = body.IsPlanet(almanac::Planet::Jupiter) || body.IsPlanet(almanac::Planet::Saturn);
  if (!outer) return 0.0;
  const double km = almanac::PlanetDistanceAu(static_cast<almanac::Planet>(body.index), almanac::DaysFromJ2000(t)) *
                    almanac::kKilometresPerAu;
  return std::asin(kEarthEquatorialRadiusKm / km) / kR;
}

double DistanceInMiles(DistanceUnit unit, double distance) {
  switch (unit) {
    case DistanceUnit::Kilometres: return distance * kMetresPerKilometre / kMetresPerMileForKilometres;
    case DistanceUnit::Cables: return distance / kCablesPerMile;
    default: return distance;
  }
}

double Refraction(double ha, double factor) {
  return std::tan(ha * kR - std::atan(12.0 * ha + 36.0)) * kRefractionScale * factor / 60.0;
}

Corrections CorrectAltitude(const Sight& sight, const almanac::AlmanacValues& almanac) {
  Corrections c;
  // Dip: of the sea horizon, or of a shore line nearer than it.
  if (sight.distanceUnit == DistanceUnit::Off) {
    c.dip = std::sqrt(sight.eyeHeight) * kDipPerRootMetre / 60.0;
  } else {
    const double d = DistanceInMiles(sight.distanceUnit, sight.distance);
    if (d > kHorizonPerRootMetre * std::sqrt(sight.eyeHeight)) {
      c.beyondHorizon = true;
      return c;
    }
    c.dip = -DipShortOfHorizon(sight.eyeHeight, d);
  }
  // Index correction and dip; an artificial-horizon reading is then halved.
  c.smallCorrections = sight.indexCorrection + c.dip;
  const double x = sight.sextantAltitude + c.smallCorrections;
  if (sight.artificialHorizon) {
    c.doubleAltitude = x;
    c.apparentAltitude = x / 2.0;
  } else {
    c.apparentAltitude = x;
  }
  const double ha = c.apparentAltitude;
  c.refraction = Refraction(ha, sight.refractionFactor);
  // Venus and Mars: their parallax and phase at the instant, lit by the Sun as it stands at the DR.
  c.additionalCorrection = SightAdditionalCorrection(sight, ha);
  // Parallax in altitude of the Sun, the Moon, Jupiter and Saturn.
  c.horizontalParallax = BodyHorizontalParallax(sight.body, sight.instant, almanac);
  c.parallax = c.horizontalParallax * std::cos(ha * kR);
  c.mainCorrection =
      MainCorrection(sight.body, c.refraction, c.parallax, almanac.horizontalParallax, almanac.semiDiameter,
                     c.moonSemiDiameter);
  c.totalCorrection = c.mainCorrection + c.additionalCorrection;
  c.observedAltitude = ha + c.totalCorrection;
  return c;
}

// Bisection of the reading between one that falls short of Ho and one that passes it.
bool SextantAltitudeFor(const Sight& sight, const almanac::AlmanacValues& almanac, double observedAltitude,
                        double& hs) {
  Sight s = sight;
  // Ho less the wanted one, at a reading; NaN when the sight cannot be worked.
  const auto excess = [&](double reading) {
    s.sextantAltitude = reading;
    const Corrections c = CorrectAltitude(s, almanac);
    return c.beyondHorizon ? std::nan("") : c.observedAltitude - observedAltitude;
  };
  const double scale = sight.artificialHorizon ? 2.0 : 1.0;
  double low = scale * (observedAltitude - 3.0), high = scale * (observedAltitude + 3.0);
  const double lowExcess = excess(low), highExcess = excess(high);
  if (!(lowExcess < 0 && highExcess > 0)) return false;
  // Halve the bracket, keeping Ho short at `low` and past at `high`, far below 0.001'.
  for (int i = 0; i < 60 && high - low > 1e-9; ++i) {
    const double middle = 0.5 * (low + high);
    (excess(middle) < 0 ? low : high) = middle;
  }
  hs = 0.5 * (low + high);
  return std::fabs(excess(hs)) <= kPresetTolerance;
}

}  // namespace nav
