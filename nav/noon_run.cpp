#include "nav/noon_run.h"

#include <algorithm>
#include <cmath>

#include "nav/angles.h"

namespace nav {

namespace {

constexpr double kR = kRadiansPerDegree;
constexpr double kMinutesPerDegree = 60.0;
// Two times closer than this (hours: a second) are one time.
constexpr double kSameTime = 1.0 / 3600.0;
// The rounds of the fit stop when its time moves by less than this (hours: a second), and
// after this many at most.
constexpr double kSettledTime = 1.0 / 3600.0;
constexpr int kMostRounds = 8;
// Closer to a pole than this (degrees) a change of longitude is not worked from a departure.
constexpr double kNearestPole = 89.0;

// The least-squares slope of y against t (per hour), 0 when the times are all one.
double Slope(const std::vector<double>& t, const std::vector<double>& y) {
  const double n = static_cast<double>(t.size());
  double st = 0, sy = 0, stt = 0, sty = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    st += t[i], sy += y[i], stt += t[i] * t[i], sty += t[i] * y[i];
  }
  const double spread = n * stt - st * st;
  return spread > 0 ? (n * sty - st * sy) / spread : 0.0;
}

// sin h = sin L sin d + cos L cos d cos t, t = GHA - longitude west.
double Altitude(double gha, double declination, double latitude, double longitudeWest) {
  const double s = std::sin(latitude * kR) * std::sin(declination * kR) +
                   std::cos(latitude * kR) * std::cos(declination * kR) * std::cos((gha - longitudeWest) * kR);
  return std::asin(std::clamp(s, -1.0, 1.0)) / kR;
}

// A position carried by a run of `north` and `east` nautical miles (mid-latitude sailing).
void Carry(double& latitude, double& longitudeWest, double north, double east) {
  const double start = latitude;
  latitude = std::clamp(latitude + north / kMinutesPerDegree, -kNearestPole, kNearestPole);
  const double middle = std::clamp(0.5 * (start + latitude), -kNearestPole, kNearestPole);
  longitudeWest = NormSignedDegreesOf(longitudeWest - east / (kMinutesPerDegree * std::cos(middle * kR)));
}

// The sight nearest a time.
const RunningSight& Nearest(const std::vector<RunningSight>& sights, double hours) {
  const RunningSight* nearest = &sights.front();
  for (const RunningSight& s : sights) {
    if (std::fabs(s.hours - hours) < std::fabs(nearest->hours - hours)) nearest = &s;
  }
  return *nearest;
}

}  // namespace

// The rates of the DR's latitude and longitude by least squares, as knots.
void SpeedMadeGood(const std::vector<double>& hours, const std::vector<double>& latitude,
                   const std::vector<double>& longitudeWest, double& north, double& east) {
  north = east = 0;
  if (hours.empty()) return;
  std::vector<double> sorted = hours;
  std::sort(sorted.begin(), sorted.end());
  if (sorted.back() - sorted.front() < kSameTime) return;
  // Longitudes about the first, east positive, and the mean latitude for the departure.
  std::vector<double> eastOfFirst;
  double meanLatitude = 0;
  for (std::size_t i = 0; i < hours.size(); ++i) {
    eastOfFirst.push_back(-NormSignedDegreesOf(longitudeWest[i] - longitudeWest.front()));
    meanLatitude += latitude[i] / static_cast<double>(hours.size());
  }
  north = Slope(hours, latitude) * kMinutesPerDegree;
  east = Slope(hours, eastOfFirst) * kMinutesPerDegree * std::cos(meanLatitude * kR);
  if (std::hypot(north, east) > kFastestRun) north = east = 0;
}

double AltitudeChangeForRun(double gha, double declination, double fromLatitude, double fromLongitudeWest,
                            double toLatitude, double toLongitudeWest) {
  return Altitude(gha, declination, toLatitude, toLongitudeWest) -
         Altitude(gha, declination, fromLatitude, fromLongitudeWest);
}

// Rounds of the still ship's fit of the altitudes reduced to the ship's position at the
// time of the last round's extreme.
RunningFit FitRunningNoonCurve(const std::vector<RunningSight>& sights, Transit transit, const CurveModel& model) {
  RunningFit fit;
  std::vector<double> hours, declinations;
  double at = 0;
  for (const RunningSight& s : sights) {
    hours.push_back(s.hours);
    declinations.push_back(s.declination);
    at += s.hours / static_cast<double>(sights.size());
  }
  if (sights.empty()) {
    fit.curve.why = "its sights need two different times or more";
    return fit;
  }
  // The first position: the DR of the sight nearest the mean time, carried to it.
  const RunningSight& nearest = Nearest(sights, at);
  double latitude = nearest.latitude, longitudeWest = nearest.longitudeWest;
  Carry(latitude, longitudeWest, nearest.north * (at - nearest.hours), nearest.east * (at - nearest.hours));
  const double declinationRate = Slope(hours, declinations);
  for (int round = 0; round < kMostRounds; ++round) {
    // Each altitude as it would stand from the position at `at`.
    std::vector<CurveSight> reduced;
    for (const RunningSight& s : sights) {
      double wasLatitude = latitude, wasLongitudeWest = longitudeWest;
      Carry(wasLatitude, wasLongitudeWest, -s.north * (at - s.hours), -s.east * (at - s.hours));
      reduced.push_back({s.hours, s.altitude + AltitudeChangeForRun(s.gha, s.declination, wasLatitude,
                                                                    wasLongitudeWest, latitude, longitudeWest)});
    }
    fit.curve = FitMeridianCurve(reduced, transit, model);
    if (!fit.curve.ok) return fit;
    // The ship carried to the fitted time, at the latitude of the fitted meridian altitude.
    const RunningSight& near = Nearest(sights, fit.curve.hours);
    const double moved = fit.curve.hours - at;
    Carry(latitude, longitudeWest, near.north * moved, near.east * moved);
    const double declination = near.declination + declinationRate * (fit.curve.hours - near.hours);
    latitude = MeridianLatitude(fit.curve.altitude, declination, latitude, transit);
    at = fit.curve.hours;
    fit.latitude = latitude;
    fit.longitudeWest = longitudeWest;
    if (std::fabs(moved) < kSettledTime && round > 0) break;
  }
  return fit;
}

}  // namespace nav
