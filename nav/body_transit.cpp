#include "nav/body_transit.h"

#include <cmath>

#include "nav/angles.h"
#include "nav/twilight.h"

namespace nav {

namespace {

constexpr double kDay = 86400.0;
// The Moon's mean hourly change of GHA, 14 19.0', as the increments tables take it.
constexpr double kMoonDegreesPerHour = 14.0 + 19.0 / 60.0;
constexpr double kOthersDegreesPerHour = 15.0;
// The interval over which the rate of GHA is measured, seconds.
constexpr double kRateInterval = 60.0;

// The body's local hour angle less the one sought, in (-180, 180] degrees.
bool Offset(const almanac::Body& body, double longitudeWest, double hourAngle, double t, double& off) {
  almanac::AlmanacValues v;
  if (!AlmanacAtInstant(body, t, v)) return false;
  const double gha = body.kind == almanac::BodyKind::Aries ? v.ghaAries : v.gha;
  off = NormSignedDegreesOf(gha - longitudeWest - hourAngle);
  return true;
}

}  // namespace

double MeanGhaRate(const almanac::Body& body) {
  return (body.IsMoon() ? kMoonDegreesPerHour : kOthersDegreesPerHour) / 3600.0;
}

bool PassageInDay(const almanac::Body& body, double longitudeWest, double hourAngle, double dayStart,
                  double& utSeconds) {
  // The first guess: how far the hour angle lies ahead at the start, at the mean rate.
  double off = 0;
  if (!Offset(body, longitudeWest, hourAngle, dayStart, off)) return false;
  double ahead = -off;
  if (ahead < 0) ahead += 360.0;
  double t = dayStart + ahead / MeanGhaRate(body);
  // Newton's steps with the measured rate.
  for (int i = 0; i < 8; ++i) {
    double later = 0;
    if (!Offset(body, longitudeWest, hourAngle, t, off) ||
        !Offset(body, longitudeWest, hourAngle, t + kRateInterval, later)) {
      return false;
    }
    const double rate = NormSignedDegreesOf(later - off) / kRateInterval;
    const double step = off / rate;
    t -= step;
    if (std::fabs(step) < 0.01) break;
  }
  utSeconds = t;
  return t >= dayStart && t < dayStart + kDay;
}

}  // namespace nav
