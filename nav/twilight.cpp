#include "nav/twilight.h"

#include <cmath>

#include "almanac/body.h"
#include "nav/angles.h"
#include "nav/ut_instant.h"

namespace nav {

namespace {

constexpr double kR = kRadiansPerDegree;
constexpr double kDay = 86400.0;
// The Sun's hour angle grows by about 15 degrees an hour.
constexpr double kSunDegreesPerSecond = 15.0 / 3600.0;

// The Sun's altitude above the altitude of an event at an instant (degrees), with its
// semi-diameter for the event at the horizon.
struct SunAltitude {
  double latitude, longitudeWest;
  double Above(double utSeconds, double eventAltitude, bool limbOnHorizon, bool& served) const {
    almanac::AlmanacValues v;
    served = TableValuesAtInstant(almanac::BodyNamed(almanac::kSunLowerLimb), utSeconds, v) && served;
    const double target = limbOnHorizon ? -kHorizonRefraction - v.semiDiameter : eventAltitude;
    return AltitudeOf(latitude, longitudeWest, v.gha, v.declination) - target;
  }
};

// The instant at which the Sun's local hour angle is the given one (0 upper transit, 180
// lower), near a first guess: Newton steps with the Sun's mean rate.
double Transit(double longitudeWest, double guess, double hourAngle, bool& served) {
  double t = guess;
  for (int i = 0; i < 6; ++i) {
    almanac::AlmanacValues v;
    served = TableValuesAtInstant(almanac::BodyNamed(almanac::kSunLowerLimb), t, v) && served;
    double off = v.gha - longitudeWest - hourAngle;
    const double signedOff = NormSignedDegrees(off);
    const double step = signedOff / kSunDegreesPerSecond;
    t -= step;
    if (std::fabs(step) < 0.5) break;
  }
  return std::round(t);
}

// One event between two instants, the altitude rising (or falling) between them.
// Given: sun; from, to (UT seconds, from < to); rising; eventAltitude; limbOnHorizon.
// Returns: the event, found to the whole second by bisection, or none with the side the Sun
//   stays on.
SunEvent Crossing(const SunAltitude& sun, double from, double to, bool rising, double eventAltitude,
                  bool limbOnHorizon, bool& served) {
  const double fromValue = sun.Above(from, eventAltitude, limbOnHorizon, served);
  const double toValue = sun.Above(to, eventAltitude, limbOnHorizon, served);
  const double low = rising ? fromValue : toValue, high = rising ? toValue : fromValue;
  SunEvent e;
  if (low >= 0) {
    e.kind = SunEvent::Kind::SunAbove;
    return e;
  }
  if (high <= 0) {
    e.kind = SunEvent::Kind::SunBelow;
    return e;
  }
  // Halve the interval, keeping the instant below the altitude at `below`, to under a second.
  double below = rising ? from : to, above = rising ? to : from;
  while (std::fabs(above - below) > 0.5) {
    const double mid = 0.5 * (below + above);
    (sun.Above(mid, eventAltitude, limbOnHorizon, served) < 0 ? below : above) = mid;
  }
  e.kind = SunEvent::Kind::Found;
  e.utSeconds = std::round(0.5 * (below + above));
  return e;
}

}  // namespace

bool AlmanacAtInstant(const almanac::Body& body, double utSeconds, almanac::AlmanacValues& values) {
  almanac::Instant t;
  if (!UtInstant(utSeconds, t)) return false;
  // Aries is computed with any body; the Sun's table serves for it.
  const bool aries = body.kind == almanac::BodyKind::Aries;
  if (!almanac::Serves(aries ? almanac::BodyNamed(almanac::kSunLowerLimb) : body, t)) return false;
  values = almanac::AlmanacAt(body, t);
  return true;
}

bool TableValuesAtInstant(const almanac::Body& body, double utSeconds, almanac::AlmanacValues& values) {
  almanac::Instant t;
  if (!UtInstant(utSeconds, t) || !almanac::Serves(body, t)) return false;
  values = almanac::TableValuesAt(body, t);
  return true;
}

double AltitudeOf(double latitude, double longitudeWest, double gha, double declination) {
  const double l = latitude * kR, d = declination * kR, t = (gha - longitudeWest) * kR;
  double s = std::sin(d) * std::sin(l) + std::cos(d) * std::cos(l) * std::cos(t);
  return ArcSin(s) / kR;
}

// The day of the Sun: its three transits, then each event between two of them.
bool FindDayOfSun(double latitude, double longitudeWest, double nearSeconds, DayOfSun& day,
                  std::string& why) {
  bool served = true;
  day.upperTransit = Transit(longitudeWest, nearSeconds, 0.0, served);
  day.lowerTransitBefore = Transit(longitudeWest, day.upperTransit - kDay / 2, 180.0, served);
  day.lowerTransitAfter = Transit(longitudeWest, day.upperTransit + kDay / 2, 180.0, served);
  const SunAltitude sun{latitude, longitudeWest};
  const double a = day.lowerTransitBefore, n = day.upperTransit, b = day.lowerTransitAfter;
  day.nauticalMorning = Crossing(sun, a, n, true, kNauticalAltitude, false, served);
  day.civilMorning = Crossing(sun, a, n, true, kCivilAltitude, false, served);
  day.sunrise = Crossing(sun, a, n, true, 0.0, true, served);
  day.sunset = Crossing(sun, n, b, false, 0.0, true, served);
  day.civilEvening = Crossing(sun, n, b, false, kCivilAltitude, false, served);
  day.nauticalEvening = Crossing(sun, n, b, false, kNauticalAltitude, false, served);
  if (!served) why = "the day reaches outside the almanac";
  return served;
}

}  // namespace nav
