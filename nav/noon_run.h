// The noon curve of a ship under way: each altitude of the curve reduced for the ship's run
// to where the ship stands at the fitted passage, and the latitude there.
//
// Angles are degrees; latitude north positive, longitude west positive, hour angles west
// positive; speeds knots; times hours from any fixed instant (the same for every sight).
#pragma once

#include <vector>

#include "nav/meridian_latitude.h"

namespace nav {

// One altitude of the noon curve of a ship under way.
//   hours                    the time of the sight
//   altitude                 Ho, degrees
//   gha, declination         the body's at the sight, degrees
//   latitude, longitudeWest  the DR at the sight, degrees
//   north, east              the ship's speed made good to the north and to the east, knots
struct RunningSight {
  double hours = 0, altitude = 0, gha = 0, declination = 0;
  double latitude = 0, longitudeWest = 0;
  double north = 0, east = 0;
};

// A change of DR faster than this (knots) is no ship's run: the positions are of places, not
// of a track (sights of one body from several ships, or DRs mistyped).
inline constexpr double kFastestRun = 100.0;

// The ship's speed made good from DR positions reckoned at the times of the sights.
// Given: hours, latitude, longitudeWest, one entry per position (equal lengths).
// Returns: the least-squares rate of the latitude and of the longitude, as knots north and
//   east (north, east); both 0 when the times are fewer than two different ones, the
//   positions are all one, or the rate exceeds kFastestRun.
// Notes:
//  1. Longitudes are taken about the first, so that a track across the date line stays
//     whole; the departure is the change of longitude times the cosine of the mean latitude
//     (mid-latitude sailing).
void SpeedMadeGood(const std::vector<double>& hours, const std::vector<double>& latitude,
                   const std::vector<double>& longitudeWest, double& north, double& east);

// How much higher a body stands from one position than from another at the same instant.
// Given: gha, declination, the body's; fromLatitude, fromLongitudeWest; toLatitude,
//   toLongitudeWest, degrees.
// Returns: the altitude from `to` less the altitude from `from`, degrees.
// Notes:
//  1. Both altitudes from sin h = sin L sin d + cos L cos d cos t, not the first-order
//     d cos(Zn - C), so that a run toward a body high in the sky comes out whole.
double AltitudeChangeForRun(double gha, double declination, double fromLatitude, double fromLongitudeWest,
                            double toLatitude, double toLongitudeWest);

// The fitted passage of a ship under way.
//   curve                    the fit of the reduced altitudes (FitMeridianCurve): its time
//                            is the passage of the meridian the ship is on then, its altitude
//                            the meridian altitude from where the ship is then
//   latitude, longitudeWest  the ship's position at curve.hours: the latitude by the meridian
//                            altitude (at the declination of the sights drawn to that time),
//                            the longitude of the DR carried there
struct RunningFit {
  CurveFit curve;
  double latitude = 0, longitudeWest = 0;
};

// Fits the noon curve of a ship under way.
// Given: sights, two or more at two different times or more; transit; model, the curve's
//   curvature and shape worked from the DR (as for FitMeridianCurve).
// Returns: the fit, or curve.ok = false with curve.why as FitMeridianCurve gives it.
// Notes:
//  1. The altitude of each sight is reduced to the position P the ship has at the time T
//     of the fit: Ho + (h from P - h from where the ship was at the sight), both at the
//     body's GHA and declination of the sight (AltitudeChangeForRun), where the ship was
//     being P carried back by that sight's run, north and east times (T - t). The reduced
//     altitudes are those of an observer standing still at P, and their curve is fitted as
//     a still ship's: the altitudes brought to a common position for the run, as a line
//     of position is advanced for a running fix (Bowditch, American Practical Navigator,
//     the running fix), here exactly rather than by d cos(Zn - C).
//  2. T and P are found together: first T is the sights' mean time and P the DR of the sight
//     nearest it carried to T by its run; then T is the fitted time, P carried there, its
//     latitude that of the fitted meridian altitude, and the fit made again, until T moves
//     by less than a second (a few rounds, at most eight).
//  3. Unreduced, a ship's run of 12 kn north at 45 degrees lifts the Sun's altitude by
//     0.2' a minute: a still ship's fit of 15 sights over 15 minutes either side then puts
//     the passage 4 minutes early and the latitude 0.4' off (1.25' at 20 kn). Reduced, the
//     readings made backwards from the Sun's true topocentric altitudes along the track
//     give the latitude at T within 0.03' of the ship's and T within 7 s of the passage, at
//     6, 12 and 20 kn on 16 headings (tools/sights/noon.py --moving).
//  4. A ship with no speed is fitted exactly as FitMeridianCurve fits its altitudes.
//  5. The hour angle of the reduced altitudes runs at the rate of the body's GHA alone, not
//     with the ship's change of longitude: the model's curvature must be worked with that
//     rate (at 12 kn west at 45 degrees the ship's rate would put 0.16' into the latitude).
RunningFit FitRunningNoonCurve(const std::vector<RunningSight>& sights, Transit transit, const CurveModel& model);

}  // namespace nav
