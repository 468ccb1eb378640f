#include "nav/moon_events.h"

#include <cmath>

#include "almanac/body.h"
#include "nav/angles.h"
#include "nav/twilight.h"

namespace nav {

namespace {

constexpr double kR = kRadiansPerDegree;
constexpr double kDay = 86400.0;
constexpr double kStep = kDay / kMoonSteps;
constexpr double kSynodicMonthDays = 29.530589;
constexpr double kSynodicDegreesPerDay = 360.0 / kSynodicMonthDays;
// 1970-01-01 0 h is JD 2440587.5; J2000 is JD 2451545.0.
constexpr double kJ2000Seconds = (2451545.0 - 2440587.5) * kDay;

const almanac::Body& Moon() { return almanac::BodyNamed(almanac::kMoonLowerLimb); }
const almanac::Body& Sun() { return almanac::BodyNamed(almanac::kSunLowerLimb); }

// The Moon's altitude above the altitude of its rising (degrees), from its places.
double AboveRising(double latitude, double longitudeWest, double gha, double dec, double hp, double sd) {
  return AltitudeOf(latitude, longitudeWest, gha, dec) - (hp - kHorizonRefraction - sd);
}

// The same at an instant, from the almanac.
double AboveRisingAt(double latitude, double longitudeWest, double t) {
  almanac::AlmanacValues v;
  AlmanacAtInstant(Moon(), t, v);
  return AboveRising(latitude, longitudeWest, v.gha, v.declination, v.horizontalParallax, v.semiDiameter);
}

// The crossing between two instants, the altitude below at `below` and above at `above`,
// halved to under a second.
double Halve(double latitude, double longitudeWest, double below, double above) {
  while (std::fabs(above - below) > 0.5) {
    const double mid = 0.5 * (below + above);
    (AboveRisingAt(latitude, longitudeWest, mid) < 0 ? below : above) = mid;
  }
  return std::round(0.5 * (below + above));
}

// The ecliptic longitude (degrees) of a place given by SHA and declination, at an instant.
double EclipticLongitude(double sha, double dec, double utSeconds) {
  const double centuries = (utSeconds - kJ2000Seconds) / (36525.0 * kDay);
  const double e = (23.4393 - 0.0130 * centuries) * kR;
  const double ra = (360.0 - sha) * kR, d = dec * kR;
  return NormDegreesOf(std::atan2(std::sin(ra) * std::cos(e) + std::tan(d) * std::sin(e), std::cos(ra)) / kR);
}

// The Moon's ecliptic longitude less the Sun's, (-180, 180] degrees, and the elongation.
bool Separation(double t, double& difference, double& elongation) {
  almanac::AlmanacValues m, s;
  if (!AlmanacAtInstant(Moon(), t, m) || !AlmanacAtInstant(Sun(), t, s)) return false;
  difference = NormSignedDegreesOf(EclipticLongitude(m.sha, m.declination, t) -
                                 EclipticLongitude(s.sha, s.declination, t));
  double c = std::sin(m.declination * kR) * std::sin(s.declination * kR) +
             std::cos(m.declination * kR) * std::cos(s.declination * kR) * std::cos((m.gha - s.gha) * kR);
  elongation = ArcCos(c) / kR;
  return true;
}

// The conjunction nearest a guess, by Newton's steps at the mean synodic rate.
bool Conjunction(double guess, double& t) {
  t = guess;
  for (int i = 0; i < 6; ++i) {
    double difference = 0, elongation = 0;
    if (!Separation(t, difference, elongation)) return false;
    t -= difference / kSynodicDegreesPerDay * kDay;
  }
  return true;
}

}  // namespace

MoonDay SampleMoonDay(double dayStart) {
  MoonDay day;
  day.dayStart = dayStart;
  for (int i = 0; i <= kMoonSteps; ++i) {
    almanac::AlmanacValues v;
    day.served = AlmanacAtInstant(Moon(), dayStart + i * kStep, v) && day.served;
    day.gha[i] = v.gha;
    day.declination[i] = v.declination;
    day.hp[i] = v.horizontalParallax;
    day.sd[i] = v.semiDiameter;
  }
  return day;
}

MoonRiseSet FindMoonRiseSet(const MoonDay& day, double latitude, double longitudeWest) {
  MoonRiseSet out;
  bool anyAbove = false, anyBelow = false;
  double previous = 0;
  for (int i = 0; i <= kMoonSteps; ++i) {
    const double value =
        AboveRising(latitude, longitudeWest, day.gha[i], day.declination[i], day.hp[i], day.sd[i]);
    // The last step is the next day's start: it only closes the day's last interval.
    if (i < kMoonSteps) (value >= 0 ? anyAbove : anyBelow) = true;
    if (i > 0 && (previous < 0) != (value < 0)) {
      const double a = day.dayStart + (i - 1) * kStep, b = day.dayStart + i * kStep;
      const bool rising = value >= 0;
      MoonEvent& e = rising ? out.rise : out.set;
      if (e.kind != MoonEvent::Kind::Found) {
        const double when = rising ? Halve(latitude, longitudeWest, a, b) : Halve(latitude, longitudeWest, b, a);
        if (when < day.dayStart + kDay) e = {MoonEvent::Kind::Found, when};
      }
    }
    previous = value;
  }
  // A day without a rising or a setting: the Moon stayed up, stayed down, or crossed only once.
  const MoonEvent::Kind absent = !anyBelow ? MoonEvent::Kind::Above
                                 : !anyAbove ? MoonEvent::Kind::Below
                                             : MoonEvent::Kind::None;
  if (out.rise.kind != MoonEvent::Kind::Found) out.rise.kind = absent;
  if (out.set.kind != MoonEvent::Kind::Found) out.set.kind = absent;
  return out;
}

MoonPhase MoonPhaseAt(double utSeconds) {
  MoonPhase p;
  double difference = 0, elongation = 0;
  if (!Separation(utSeconds, difference, elongation)) return p;
  p.litPercent = 50.0 * (1.0 - std::cos(elongation * kR));
  // The conjunction before the instant; or the one after, less a mean synodic month.
  const double behind = (difference < 0 ? difference + 360.0 : difference) / kSynodicDegreesPerDay * kDay;
  double newMoon = 0;
  if (Conjunction(utSeconds - behind, newMoon)) {
    p.ageDays = (utSeconds - newMoon) / kDay;
  } else if (Conjunction(utSeconds - behind + kSynodicMonthDays * kDay, newMoon)) {
    p.ageDays = (utSeconds - newMoon) / kDay + kSynodicMonthDays;
  } else {
    return p;
  }
  p.served = true;
  return p;
}

}  // namespace nav
