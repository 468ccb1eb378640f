#include "nav/sight_run.h"

#include <cmath>

namespace nav {

namespace {

// Sights whose times spread less than this (minutes squared, summed about their mean) are
// all at one time: no slope can be fitted through them.
constexpr double kLeastSpread = 1e-9;

// The sums of a least-squares straight line y = a + b t, to which sights can be added
// (w = 1) and from which they can be taken again (w = -1).
struct LineSums {
  double n = 0, t = 0, y = 0, tt = 0, ty = 0, yy = 0;
  void Add(double ti, double yi, double w) {
    n += w;
    t += w * ti;
    y += w * yi;
    tt += w * ti * ti;
    ty += w * ti * yi;
    yy += w * yi * yi;
  }
  double MeanTime() const { return t / n; }
  double Sxx() const { return tt - t * t / n; }
  double Sxy() const { return ty - t * y / n; }
  double Slope() const { return Sxy() / Sxx(); }
  double At(double ti) const { return y / n + Slope() * (ti - MeanTime()); }
  // The sum of the squared residuals about the line.
  double Squares() const { return std::fmax(yy - y * y / n - Sxy() * Sxy() / Sxx(), 0.0); }
};

// The sight farthest off the line of the others, beyond kRunOutlierRatio of their error.
// Given: t, y, the times (minutes from the mean) and differences; all, their sums; floor.
// Changes: f.outlier and f.outlierRatio when one is found.
void FindRunOutlier(const std::vector<double>& t, const std::vector<double>& y, const LineSums& all,
                    double floor, RunFit& f) {
  const double others = static_cast<double>(t.size()) - 1.0;
  for (std::size_t j = 0; j < t.size(); ++j) {
    LineSums m = all;
    m.Add(t[j], y[j], -1.0);
    if (!(m.Sxx() > kLeastSpread)) continue;
    // The error of one sight about the line of the others (others - 2 degrees of freedom).
    const double error = std::fmax(floor, std::sqrt(m.Squares() / (others - 2.0)));
    const double ratio = std::fabs(y[j] - m.At(t[j])) / error;
    if (ratio > kRunOutlierRatio && ratio > f.outlierRatio) {
      f.outlier = static_cast<int>(j);
      f.outlierRatio = ratio;
    }
  }
}

}  // namespace

// Least-squares line of Ho - Hc against time, with one sight off it left out.
RunFit FitSightRun(const std::vector<RunSight>& sights, double floorMinutes) {
  RunFit f;
  const std::size_t n = sights.size();
  if (n < static_cast<std::size_t>(kRunLeastSights)) return f;
  // Times in minutes from their mean, so that the sums keep their digits.
  double origin = 0;
  for (const RunSight& s : sights) origin += s.time;
  origin /= static_cast<double>(n);
  std::vector<double> t(n), y(n);
  LineSums all;
  for (std::size_t i = 0; i < n; ++i) {
    t[i] = (sights[i].time - origin) / 60.0;
    y[i] = sights[i].difference;
    all.Add(t[i], y[i], 1.0);
  }
  if (!(all.Sxx() > kLeastSpread)) return f;
  // The sight off the line of the others, and the line without it.
  if (n >= static_cast<std::size_t>(kRunLeastSightsForOutlier)) FindRunOutlier(t, y, all, floorMinutes, f);
  LineSums used = all;
  if (f.outlier >= 0) used.Add(t[static_cast<std::size_t>(f.outlier)], y[static_cast<std::size_t>(f.outlier)], -1.0);
  f.used = static_cast<int>(n) - (f.outlier >= 0 ? 1 : 0);
  const double count = static_cast<double>(f.used);
  // The line at the middle time, on its whole second.
  f.middleTime = std::round(origin + used.MeanTime() * 60.0);
  const double middle = (f.middleTime - origin) / 60.0, offset = middle - used.MeanTime();
  f.slope = used.Slope();
  f.difference = used.At(middle);
  // The errors of one sight and of the line at the middle time.
  f.sightError = std::sqrt(used.Squares() / (count - 2.0));
  f.differenceError = std::fmax(f.sightError * std::sqrt(1.0 / count + offset * offset / used.Sxx()),
                                floorMinutes / std::sqrt(count));
  // The weight of each sight in the line at the middle time.
  f.weight.assign(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    if (static_cast<int>(i) == f.outlier) continue;
    f.weight[i] = 1.0 / count + (t[i] - used.MeanTime()) * offset / used.Sxx();
  }
  f.ok = true;
  return f;
}

}  // namespace nav
