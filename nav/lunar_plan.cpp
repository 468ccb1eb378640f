#include "nav/lunar_plan.h"

#include <algorithm>
#include <cmath>

#include "almanac/ephemeris.h"
#include "nav/atmosphere.h"
#include "nav/lunar_clearing.h"
#include "nav/magnitudes.h"
#include "nav/sky_distance.h"
#include "nav/sky_plan.h"
#include "nav/ut_instant.h"

namespace nav {

namespace {

constexpr const almanac::Body& kMoon = almanac::BodyNamed("MOON LL");

SkyDistance SeenAt(const almanac::Body& body, double utSeconds, double latitude, double longitudeWest) {
  return SkyDistanceAt(kMoon, body, utSeconds, latitude, longitudeWest, kStandardCelsius, kStandardHectopascals);
}

// The almanac's geocentric distance of the Moon and a body (degrees), without the places
// seen from the observer that the rate does not need.
bool GeocentricDistance(const almanac::Body& body, double utSeconds, double& distance) {
  almanac::Instant t;
  if (!UtInstant(utSeconds, t) || !almanac::Serves(body, t) || !almanac::Serves(kMoon, t)) return false;
  const almanac::AlmanacValues m = almanac::AlmanacAt(kMoon, t), b = almanac::AlmanacAt(body, t);
  distance = ArcBetween(m.gha, m.declination, b.gha, b.declination);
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

}  // namespace

bool LunarsAt(double utSeconds, double latitude, double longitudeWest, bool byDay, std::vector<LunarChoice>& lunars,
              double& moonAltitude) {
  lunars.clear();
  moonAltitude = 0;
  almanac::Instant t;
  if (!UtInstant(utSeconds, t)) return false;
  const double dayNumber = t.dayOfYear + t.ut / 24.0;
  for (const almanac::Body& body : almanac::kCatalogue) {
    if (!Tried(body, byDay, t.year, dayNumber)) continue;
    const SkyDistance s = SeenAt(body, utSeconds, latitude, longitudeWest);
    if (!s.served) return false;
    // The Moon low: no lunar at all.
    moonAltitude = s.first.apparentAltitude;
    if (moonAltitude < kLunarLeastAltitude) return true;
    if (s.second.apparentAltitude < kLunarLeastAltitude) continue;
    if (s.apparent < kLunarLeastDistance || s.apparent > kLunarGreatestDistance) continue;
    double before = 0, after = 0;
    if (!GeocentricDistance(body, utSeconds - 30.0, before) || !GeocentricDistance(body, utSeconds + 30.0, after)) {
      continue;
    }
    const double rate = (after - before) * 60.0;
    if (std::fabs(rate) < kLunarLeastRate) continue;
    lunars.push_back({body, s.apparent, rate, s.first.apparentAltitude, s.second.apparentAltitude});
  }
  std::stable_sort(lunars.begin(), lunars.end(),
                   [](const LunarChoice& a, const LunarChoice& b) { return std::fabs(a.rate) > std::fabs(b.rate); });
  if (lunars.size() > kMostLunarsListed) lunars.resize(kMostLunarsListed);
  return true;
}

bool DayLunarInstant(double sunrise, double sunset, double latitude, double longitudeWest, double& utSeconds) {
  constexpr double kStep = 600.0;
  const almanac::Body& sun = almanac::BodyNamed("SUN LL");
  bool found = false;
  double best = -90.0;
  for (double u = std::ceil(sunrise / kStep) * kStep; u <= sunset; u += kStep) {
    const SkyDistance s = SeenAt(sun, u, latitude, longitudeWest);
    if (!s.served || s.second.apparentAltitude < kLunarLeastAltitude) continue;
    if (s.first.apparentAltitude < kLunarLeastAltitude || s.first.apparentAltitude <= best) continue;
    best = s.first.apparentAltitude;
    utSeconds = u;
    found = true;
  }
  return found;
}

}  // namespace nav
