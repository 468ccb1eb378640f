#include "nav/lunar_plan.h"

#include <algorithm>
#include <cmath>

#include "almanac/ephemeris.h"
#include "nav/angles.h"
#include "nav/atmosphere.h"
#include "nav/lunar_clearing.h"
#include "nav/magnitudes.h"
#include "nav/sky_distance.h"
#include "nav/sky_plan.h"
#include "nav/ut_instant.h"

namespace nav {

namespace {

constexpr const almanac::Body& kMoon = almanac::BodyNamed("MOON LL");

// How far the apparent places of a lunar may lie from the almanac's, with room to spare
// (degrees): the Moon's parallax (its HP, at most 61.5') and the refraction of each body at
// 10 degrees (5.5') move the distance by under 1.3 degrees; parallax only lowers a body
// and refraction lifts it by under 0.1 degree there.
constexpr double kDistanceMargin = 2.0;
constexpr double kAltitudeMargin = 1.0;

// The sine of the least geocentric altitude worth the full model.
const double kLeastSineAltitude = std::sin((kLunarLeastAltitude - kAltitudeMargin) * kRadiansPerDegree);

// The Moon's geocentric place at an instant, taken once for every body's rate.
struct MoonPlace {
  bool worked = false;
  almanac::AlmanacValues values;
};

// The almanac's geocentric distance of the Moon and a body (degrees), without the places
// seen from the observer that the rate does not need.
bool GeocentricDistance(const almanac::Body& body, double utSeconds, MoonPlace& moon, double& distance) {
  almanac::Instant t;
  if (!UtInstant(utSeconds, t) || !almanac::Serves(body, t) || !almanac::Serves(kMoon, t)) return false;
  if (!moon.worked) {
    moon.values = almanac::TableValuesAt(kMoon, t);
    moon.worked = true;
  }
  const almanac::AlmanacValues b = almanac::TableValuesAt(body, t);
  distance = ArcBetween(moon.values.gha, moon.values.declination, b.gha, b.declination);
  return true;
}

// Whether a body is tried: by day the Sun and a bright Venus; in the dark every planet and
// star, and the Sun (which stands below the band then).
bool Tried(const almanac::Body& body, bool byDay, int year, double dayNumber) {
  if (body.kind == almanac::BodyKind::Moon || body.kind == almanac::BodyKind::Aries) return false;
  if (body.IsSun()) return body.limb == almanac::Limb::Lower;
  if (!byDay) return true;
  double magnitude = 0;
  return body.IsPlanet(almanac::Planet::Venus) && PlanetMagnitude(body.name, year, dayNumber, magnitude) &&
         magnitude <= kVenusDaylightMagnitude;
}

// Whether the almanac's place of a body may give a lunar with the Moon's: its distance
// within the band and its altitude above the least, each with kDistanceMargin or
// kAltitudeMargin to spare.
bool MayQualify(const almanac::AlmanacValues& moon, const almanac::AlmanacValues& body, double sinLatitude,
                double cosLatitude, double longitudeWest) {
  const double d = ArcBetween(moon.gha, moon.declination, body.gha, body.declination);
  if (d < kLunarLeastDistance - kDistanceMargin || d > kLunarGreatestDistance + kDistanceMargin) return false;
  const double dec = body.declination * kRadiansPerDegree;
  const double lha = (body.gha - longitudeWest) * kRadiansPerDegree;
  return sinLatitude * std::sin(dec) + cosLatitude * std::cos(dec) * std::cos(lha) >= kLeastSineAltitude;
}

}  // namespace

bool LunarsAt(double utSeconds, double latitude, double longitudeWest, bool byDay, std::vector<LunarChoice>& lunars,
              double& moonAltitude) {
  lunars.clear();
  moonAltitude = 0;
  almanac::Instant t;
  if (!UtInstant(utSeconds, t)) return false;
  const double dayNumber = t.dayOfYear + t.ut / 24.0;
  const double factor = RefractionFactor(kStandardCelsius, kStandardHectopascals);
  const double sinLatitude = std::sin(latitude * kRadiansPerDegree), cosLatitude = std::cos(latitude * kRadiansPerDegree);
  // The Moon's places, once for all the bodies: at the instant, and half a minute before and
  // after it for the rates.
  bool moonSeen = false;
  almanac::AlmanacValues moonValues;
  SkyPlace moon;
  MoonPlace before, after;
  for (const almanac::Body& body : almanac::kCatalogue) {
    if (!Tried(body, byDay, t.year, dayNumber)) continue;
    if (!almanac::Serves(kMoon, t) || !almanac::Serves(body, t)) return false;
    if (!moonSeen) {
      moonValues = almanac::TableValuesAt(kMoon, t);
      moon = TrueSkyPlace(kMoon, t, moonValues, latitude, longitudeWest);
      RefractSkyPlace(moon, factor);
      moonSeen = true;
      // The Moon low: no lunar at all.
      moonAltitude = moon.apparentAltitude;
      if (moonAltitude < kLunarLeastAltitude) return true;
    }
    // The almanac's places first; the full model for the bodies that may qualify.
    const almanac::AlmanacValues values = almanac::TableValuesAt(body, t);
    if (!MayQualify(moonValues, values, sinLatitude, cosLatitude, longitudeWest)) continue;
    SkyPlace seen = TrueSkyPlace(body, t, values, latitude, longitudeWest);
    seen.apparentAltitude = RefractedAltitude(seen.altitude, factor);
    if (seen.apparentAltitude < kLunarLeastAltitude) continue;
    // The centres' distance as refracted, as SkyDistanceAt gives it.
    const double apparent = ArcBetween(moon.azimuth, moon.apparentAltitude, seen.azimuth, seen.apparentAltitude);
    if (apparent < kLunarLeastDistance || apparent > kLunarGreatestDistance) continue;
    double early = 0, late = 0;
    if (!GeocentricDistance(body, utSeconds - 30.0, before, early) ||
        !GeocentricDistance(body, utSeconds + 30.0, after, late)) {
      continue;
    }
    const double rate = (late - early) * 60.0;
    if (std::fabs(rate) < kLunarLeastRate) continue;
    lunars.push_back({body, apparent, rate, moon.apparentAltitude, seen.apparentAltitude});
  }
  std::stable_sort(lunars.begin(), lunars.end(),
                   [](const LunarChoice& a, const LunarChoice& b) { return std::fabs(a.rate) > std::fabs(b.rate); });
  if (lunars.size() > kMostLunarsListed) lunars.resize(kMostLunarsListed);
  return true;
}

bool DayLunarInstant(double sunrise, double sunset, double latitude, double longitudeWest, double& utSeconds) {
  constexpr double kStep = 600.0;
  // Refraction lifts a body at 10 degrees by under 0.1 degree: a true altitude this far
  // below a mark stands below it as seen, without the refraction worked.
  constexpr double kRefractionBound = 0.5;
  // The most a true altitude changes in a step (degrees): an hour angle turns by at most
  // 2.51 degrees in 10 minutes, the Moon's declination by under 0.1 and its parallax
  // quickens its altitude by under 2 %. A body that stands below a mark by this much for
  // each step ahead cannot reach it sooner: those steps are passed over unworked.
  constexpr double kMostRisePerStep = 3.0;
  const almanac::Body& sun = almanac::BodyNamed("SUN LL");
  const double factor = RefractionFactor(kStandardCelsius, kStandardHectopascals);
  bool found = false;
  double best = -90.0;
  // The next step at which a body at an altitude, below a mark, may stand above it.
  auto nextStep = [&](double u, double altitude, double mark) {
    return u + kStep * (1.0 + std::floor((mark - altitude) / kMostRisePerStep));
  };
  double next = -1e300;
  for (double u = std::ceil(sunrise / kStep) * kStep; u <= sunset; u += kStep) {
    if (u < next) continue;
    almanac::Instant t;
    if (!UtInstant(u, t) || !almanac::Serves(kMoon, t) || !almanac::Serves(sun, t)) continue;
    // The Moon higher than at any step before, and the Sun above 10 degrees, as seen.
    const SkyPlace m = TrueSkyPlace(kMoon, t, almanac::TableValuesAt(kMoon, t), latitude, longitudeWest);
    const double mark = std::fmax(kLunarLeastAltitude, best) - kRefractionBound;
    if (m.altitude < mark) {
      next = nextStep(u, m.altitude, mark);
      continue;
    }
    const double moon = RefractedAltitude(m.altitude, factor);
    if (moon < kLunarLeastAltitude || moon <= best) continue;
    const SkyPlace s = TrueSkyPlace(sun, t, almanac::TableValuesAt(sun, t), latitude, longitudeWest);
    if (s.altitude < kLunarLeastAltitude - kRefractionBound) {
      next = nextStep(u, s.altitude, kLunarLeastAltitude - kRefractionBound);
      continue;
    }
    if (RefractedAltitude(s.altitude, factor) < kLunarLeastAltitude) continue;
    best = moon;
    utSeconds = u;
    found = true;
  }
  return found;
}

}  // namespace nav
