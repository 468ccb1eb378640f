#include "nav/meridian_passage.h"

#include <cmath>

#include "almanac/body.h"
#include "almanac/ephemeris.h"
#include "nav/angles.h"
#include "nav/sight_reduction.h"
#include "nav/twilight.h"

namespace nav {

namespace {

constexpr double kR = kRadiansPerDegree;
constexpr double kMinutesPerDegree = 60.0;
// Half the span of the numerical rates, seconds.
constexpr double kRateStep = 60.0;
// Newton's steps: the last one under this (seconds), at most this many.
constexpr double kLastStep = 0.01;
constexpr int kMostSteps = 30;

// An angle to (-180, 180] degrees, by value.
double Signed(double degrees) { return NormSignedDegrees(degrees); }

// The Sun's GHA at an instant (degrees), or false when the tables do not serve it.
bool SunGha(double utSeconds, double& gha) {
  almanac::AlmanacValues v;
  if (!AlmanacAtInstant(almanac::BodyNamed(almanac::kSunLowerLimb), utSeconds, v)) return false;
  gha = v.gha;
  return true;
}

// The Sun's local hour angle at the ship (degrees, (-180, 180]) and the ship's longitude
// then, or false with the reason.
bool HourAngleAtShip(const ShipTrack& track, double utSeconds, double& lha, double& longitudeWest,
                     std::string& why) {
  double latitude = 0, gha = 0;
  if (!PositionOnTrack(track, utSeconds, latitude, longitudeWest)) {
    why = "the ship's run reaches within a degree of the pole";
    return false;
  }
  if (!SunGha(utSeconds, gha)) {
    why = "the meridian passage lies outside the almanac";
    return false;
  }
  lha = Signed(gha - longitudeWest);
  return true;
}

}  // namespace

bool PositionOnTrack(const ShipTrack& track, double utSeconds, double& latitude, double& longitudeWest) {
  latitude = track.latitude;
  longitudeWest = track.longitudeWest;
  if (track.speed == 0) return true;
  // Distance run, and its parts north and east, nautical miles.
  const double distance = track.speed * (utSeconds - track.utSeconds) / 3600.0;
  const double north = distance * std::cos(track.course * kR);
  const double east = distance * std::sin(track.course * kR);
  latitude = track.latitude + north / kMinutesPerDegree;
  if (std::fabs(latitude) > 90.0 - kClosestToPole || std::fabs(track.latitude) > 90.0 - kClosestToPole) {
    return false;
  }
  // The departure to a change of longitude at the mean latitude of the run.
  const double middle = 0.5 * (track.latitude + latitude);
  longitudeWest = Signed(track.longitudeWest - east / (kMinutesPerDegree * std::cos(middle * kR)));
  return true;
}

// Newton's steps on the Sun's hour angle at the ship, then the Hc from where the ship is.
bool FindMeridianPassage(const ShipTrack& track, double nearSeconds, MeridianPassage& passage,
                         std::string& why) {
  double t = nearSeconds;
  for (int step = 0;; ++step) {
    if (step == kMostSteps) {
      why = "no meridian passage found near the date";
      return false;
    }
    // The hour angle now and a minute either side; the ship's longitude at each.
    double lha = 0, before = 0, after = 0, lon = 0, lonBefore = 0, lonAfter = 0;
    if (!HourAngleAtShip(track, t, lha, lon, why) ||
        !HourAngleAtShip(track, t - kRateStep, before, lonBefore, why) ||
        !HourAngleAtShip(track, t + kRateStep, after, lonAfter, why)) {
      return false;
    }
    const double rate = Signed(after - before) / (2.0 * kRateStep);
    const double shipRate = Signed(lonAfter - lonBefore) / (2.0 * kRateStep);
    const double sunRate = rate + shipRate;
    if (std::fabs(shipRate) >= kMostLongitudeRate * sunRate) {
      why = "near the pole the ship's longitude changes too fast for a meridian passage";
      return false;
    }
    const double delta = lha / rate;
    t -= delta;
    if (std::fabs(delta) < kLastStep) break;
  }
  // The ship at the passage, and the Sun's Hc from there.
  passage.utSeconds = t;
  PositionOnTrack(track, t, passage.latitude, passage.longitudeWest);
  almanac::AlmanacValues sun;
  if (!AlmanacAtInstant(almanac::BodyNamed(almanac::kSunLowerLimb), t, sun)) {
    why = "the meridian passage lies outside the almanac";
    return false;
  }
  passage.sunHc = ReduceSight(Method::DeadReckoning, passage.latitude, passage.longitudeWest, sun.gha,
                              sun.declination, 0.0)
                      .computedAltitude;
  return true;
}

}  // namespace nav
