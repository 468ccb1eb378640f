// A run of sights of one body taken within a few minutes: the straight line of Ho - Hc
// against time, the sight that lies off it, and the one line of position the run gives.
#pragma once

#include <vector>

namespace nav {

// One sight of a run: when it was taken and what it gives against its own DR position.
struct RunSight {
  double time = 0;        // seconds, any origin (the same for every sight of the run)
  double difference = 0;  // Ho - Hc from the sight's DR position, minutes of arc
};

struct RunFit {
  bool ok = false;             // three sights or more, at two times or more
  int used = 0;                // sights in the fit (all but the outlier)
  int outlier = -1;            // index of the sight left out, or -1
  double outlierRatio = 0;     // its distance off the line of the others over their error
  double middleTime = 0;       // the line's time, seconds, on a whole second
  double difference = 0;       // Ho - Hc of the fitted line at middleTime, minutes
  double slope = 0;            // of Ho - Hc, minutes of arc per minute of time
  double sightError = 0;       // standard error of one sight about the line, minutes
  double differenceError = 0;  // standard error of `difference`, minutes
  std::vector<double> weight;  // of each sight in `difference` (0 for the outlier)
};

// Fewest sights that make a run, and fewest among which one can be named as off the line.
inline constexpr int kRunLeastSights = 3;
inline constexpr int kRunLeastSightsForOutlier = 4;
// A sight this many of the run's errors off the line of the others is left out.
inline constexpr double kRunOutlierRatio = 3.0;

// Fits a run of sights of one body.
// Given: sights, the run in any order; floorMinutes, the least standard error of one sight
//   (minutes, > 0; the fix's least error of a line).
// Returns: the fit, or ok = false for fewer than kRunLeastSights sights or sights all at
//   one time.
// Notes:
//  1. Over a few minutes Ho - Hc is a straight line of time: each of Ho and Hc curves with
//     the body's diurnal motion, but alike, so that their difference keeps only the run of
//     the ship across the line and the change of azimuth, both steady over the run. Fitting
//     the difference rather than Ho is what lets sights minutes apart be averaged.
//  2. The fit is the least-squares constant and slope. The middle time is the mean time of
//     the sights used, rounded to the whole second, where the constant is nearly
//     uncorrelated with the slope and its error is least: sightError / sqrt(used).
//  3. With kRunLeastSightsForOutlier sights or more each sight is compared with the line of
//     the others: the run's error is then the standard error of one sight about that line
//     (n - 3 degrees of freedom for n sights), but at least floorMinutes, so that readings
//     that agree to their rounding do not make noise look large. The sight farthest off beyond
//     kRunOutlierRatio of that error is left out (one at most) and the line fitted again
//     without it. Three sights can show only that they disagree, not which one is wrong.
//  4. sightError is the data's own, with no floor (used - 2 degrees of freedom; three
//     sights at least remain). differenceError is the error of the line at middleTime,
//     but at least floorMinutes / sqrt(used): the line of a run is never taken as better
//     than the average of its sights at their least error.
//  5. weight gives `difference` as the sum of weight times each sight's difference; the
//     same sum of any quantity that runs steadily with time (the DR position of each sight)
//     gives that quantity at middleTime, which is how the caller finds the DR the run's
//     line is reckoned from.
// References: Bowditch, American Practical Navigator, ch. 20 (averaging sights); any text on
//   simple linear regression for the errors of the constant and of a prediction.
RunFit FitSightRun(const std::vector<RunSight>& sights, double floorMinutes);

}  // namespace nav
