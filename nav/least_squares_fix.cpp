#include "nav/least_squares_fix.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "nav/angles.h"
#include "nav/sight_reduction.h"

namespace nav {

namespace {

constexpr double kR = kRadiansPerDegree;
constexpr int kMaxIterations = 50;
// Lines whose normal matrix is this near singular are parallel for the fix (their cut is
// under about 0.1 degree).
constexpr double kParallel = 1e-6;
// An estimate this near a pole (degrees of latitude; about 0.04 m from it) stands on it.
constexpr double kPoleLatitude = 90.0 - 1e-9;

// 2 x 2 symmetric normal matrix [a b; b c] and right side (u, v).
struct Normal {
  double a = 0, b = 0, c = 0, u = 0, v = 0;
  void Add(double n, double e, double w, double residual) {
    a += n * n * w;
    b += n * e * w;
    c += e * e * w;
    u += n * residual * w;
    v += e * residual * w;
  }
  double Det() const { return a * c - b * b; }
};

// The lines a fix is solved from: every line given, or those of a list of indices into them,
// so that a round of FixLeavingOutBlunders solves the lines kept without copying them (four
// bytes an index: a fix of millions of lines holds two such lists at once).
struct LineSet {
  const std::vector<FixLine>& lines;
  const std::vector<std::uint32_t>* index = nullptr;
  std::size_t size() const { return index ? index->size() : lines.size(); }
  const FixLine& operator[](std::size_t k) const { return index ? lines[(*index)[k]] : lines[k]; }
};

// The square root of a line's weight against a line of the least error.
// Given: line; floor, the least error (minutes).
// Notes:
//  1. A line without its own error weighs exactly 1, so that such lines give the same
//     sums, bit for bit, as an unweighted fix; the weight itself is this root squared.
double RootWeight(const FixLine& line, double floor) {
  return line.sigma > 0 ? floor / line.sigma : 1.0;
}

double Weight(const FixLine& line, double floor) {
  const double root = RootWeight(line, floor);
  return line.sigma > 0 ? root * root : 1.0;
}

// The residuals and azimuths of every line at the estimate, and their weighted normal matrix.
Normal Linearise(const LineSet& lines, double floor, double lat, double lon,
                 std::vector<double>& residual, std::vector<double>& zn) {
  Normal m;
  residual.resize(lines.size());
  zn.resize(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    residual[i] = LineResidual(lines[i], lat, lon, zn[i]);
    m.Add(std::cos(zn[i] * kR), std::sin(zn[i] * kR), Weight(lines[i], floor), residual[i]);
  }
  return m;
}

// Leave-one-out test of each line (four lines or more).
// Notes:
//  1. The squared residuals of the other lines about their own fix come from the sums of the
//     normal matrix: sum r^2 = R - (dn u + de v), R the sum of their squared residuals at
//     the fix of all and (dn, de) their least-squares step from it. Each line's test then
//     costs the same however many lines there are, and the whole test grows with the number
//     of lines, not with its square.
//  2. A weighted line enters as its equation times the square root of its weight (root), so
//     that the test runs in units of a line of the least error.
void FindOutlier(const LineSet& lines, const std::vector<double>& residual, const std::vector<double>& zn,
                 const Normal& all, double sigmaFloor, FixResult& f) {
  const std::size_t n = residual.size();
  f.ratio.assign(n, 0.0);
  double squares = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double root = RootWeight(lines[i], sigmaFloor);
    squares += root * residual[i] * (root * residual[i]);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const double root = RootWeight(lines[i], sigmaFloor);
    const double ni = std::cos(zn[i] * kR) * root, ei = std::sin(zn[i] * kR) * root;
    const double ri = residual[i] * root;
    Normal m = all;
    m.Add(ni, ei, -1.0, ri);
    const double det = m.Det();
    if (det <= kParallel * (m.a + m.c) * (m.a + m.c)) continue;
    // The fix of the others, relative to the fix of all, and the spread of their residuals.
    const double dn = (m.c * m.u - m.b * m.v) / det, de = (m.a * m.v - m.b * m.u) / det;
    const double sum = std::fmax(squares - ri * ri - (dn * m.u + de * m.v), 0.0);
    const double sigma = std::fmax(sigmaFloor, std::sqrt(sum / static_cast<double>(n - 3)));
    const double leverage = (m.c * ni * ni - 2 * m.b * ni * ei + m.a * ei * ei) / det;
    const double e = ri - ni * dn - ei * de;
    const double ratio = std::fabs(e) / (sigma * std::sqrt(1.0 + leverage));
    f.ratio[i] = ratio;
    if (ratio > kOutlierRatio && ratio > f.outlierRatio) {
      f.outlier = static_cast<int>(i);
      f.outlierRatio = ratio;
    }
  }
}

// The 95 % ellipse of the covariance sigma^2 (A'A)^-1.
void Ellipse(const Normal& m, double sigma, FixResult& f) {
  const double det = m.Det();
  const double cnn = m.c / det * sigma * sigma, cee = m.a / det * sigma * sigma;
  const double cne = -m.b / det * sigma * sigma;
  const double mean = (cnn + cee) / 2.0;
  const double half = std::sqrt((cnn - cee) * (cnn - cee) / 4.0 + cne * cne);
  f.semiMajor = kEllipse95 * std::sqrt(mean + half);
  f.semiMinor = kEllipse95 * std::sqrt(std::fmax(mean - half, 0.0));
  // The major axis (cos q, sin q) in (north, east), as a bearing in [0, 180).
  double q = 0.5 * std::atan2(2.0 * cne, cnn - cee) / kR;
  if (q < 0) q += 180.0;
  if (q >= 180.0 || half == 0) q = 0;
  f.orientation = q;
}

// Moves the estimate by a step of the least-squares solution.
// Given: dn, de, the step north and east at the estimate (nautical miles); lat, lon, the
//   estimate (degrees, north and east positive).
// Changes: lat, lon, the point reached (longitude in (-180, 180]).
// Returns: false when that point is a pole, where no longitude and no azimuth are defined.
// Notes:
//  1. The step is sailed along the great circle of its direction (the direct problem on the
//     sphere), not by plane sailing: within a few miles of a pole a step east is many
//     degrees of longitude, and a step may cross the pole to the far meridian. Near the fix
//     the steps are short and both ways agree.
bool Step(double dn, double de, double& lat, double& lon) {
  const double distance = std::hypot(dn, de) / 60.0 * kR, course = std::atan2(de, dn);
  const double phi = lat * kR;
  const double sinLat = std::sin(phi) * std::cos(distance) + std::cos(phi) * std::sin(distance) * std::cos(course);
  const double next = std::asin(std::fmax(-1.0, std::fmin(1.0, sinLat)));
  const double dLon = std::atan2(std::sin(course) * std::sin(distance) * std::cos(phi),
                                 std::cos(distance) - std::sin(phi) * sinLat);
  lat = next / kR;
  double west = -(lon + dLon / kR);
  lon = -nav::NormSignedDegrees(west);
  return std::fabs(lat) < kPoleLatitude;
}

// The cut of the two lines nearest a right angle.
// Given: zn, the azimuths of the lines at the fix (degrees).
// Returns: that cut, degrees [0, 90].
// Notes:
//  1. A line's direction is its azimuth modulo 180. With the directions sorted, the best
//     partner of each is the one nearest it plus 90, found by a binary search, so that
//     thousands of lines cost no more than a sort.
double BestCut(const std::vector<double>& zn) {
  std::vector<double> d;
  d.reserve(zn.size());
  for (double z : zn) d.push_back(std::fmod(std::fmod(z, 180.0) + 180.0, 180.0));
  std::sort(d.begin(), d.end());
  const std::size_t n = d.size();
  double best = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double target = std::fmod(d[i] + 90.0, 180.0);
    const std::size_t j = static_cast<std::size_t>(std::lower_bound(d.begin(), d.end(), target) - d.begin());
    // The two neighbours of the target, on the circle of directions.
    for (const std::size_t k : {j % n, (j + n - 1) % n}) {
      const double apart = std::fabs(d[k] - d[i]);
      best = std::fmax(best, std::fmin(apart, 180.0 - apart));
    }
  }
  return best;
}

}  // namespace

// Hc and Zn of a line from the place the ship had at its sight.
double LineResidual(const FixLine& line, double latitude, double longitude, double& zn) {
  const double lat = latitude - line.runNorth / 60.0;
  const double lon = longitude - line.runEast / (60.0 * std::cos((latitude + lat) / 2.0 * kR));
  double west = -lon;
  const Reduction r = ReduceSight(Method::DeadReckoning, lat, NormSignedDegrees(west), line.gha,
                                  line.declination, line.observedAltitude);
  zn = r.azimuth;
  return -r.intercept;
}

namespace {

// Gauss-Newton from the DR to the least-squares point, then its ellipse and the odd line.
FixResult Solve(const LineSet& lines, double startLatitude, double startLongitude,
                double sigmaMinutes) {
  FixResult f;
  const double floor = sigmaMinutes > 0 ? sigmaMinutes : kLineSigmaMinutes;
  double lat = startLatitude, lon = startLongitude;
  std::vector<double> residual, zn;
  Normal m;
  // Gauss-Newton from the DR until the estimate stands still.
  for (f.iterations = 1;; ++f.iterations) {
    m = Linearise(lines, floor, lat, lon, residual, zn);
    const double det = m.Det();
    if (!(det > kParallel * (m.a + m.c) * (m.a + m.c))) {
      f.why = "the lines are nearly parallel, so they cut nowhere definite";
      return f;
    }
    const double dn = (m.c * m.u - m.b * m.v) / det, de = (m.a * m.v - m.b * m.u) / det;
    if (!Step(dn, de, lat, lon)) {
      f.why = "the fix falls on the pole itself, where the lines have no direction";
      return f;
    }
    if (std::hypot(dn, de) < kFixConvergence) break;
    if (f.iterations == kMaxIterations) {
      f.why = "the fix does not settle (the lines may not cut near the DR position)";
      return f;
    }
  }
  // The residuals at the fix, the spread of the lines, the ellipse and the odd line out.
  m = Linearise(lines, floor, lat, lon, residual, zn);
  const std::size_t n = lines.size();
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += Weight(lines[i], floor) * residual[i] * residual[i];
  const double spread = n > 2 ? std::sqrt(sum / static_cast<double>(n - 2)) : 0.0;
  f.sigma = std::fmax(floor, spread);
  FixResult geometry;
  Ellipse(m, floor, geometry);
  f.geometrySemiMajor = geometry.semiMajor;
  Ellipse(m, f.sigma, f);
  // The cut before the ratios, so that its sorted copy of the azimuths and they are not held
  // at once.
  f.bestCut = BestCut(zn);
  f.ratio.assign(n, 0.0);
  if (n >= 4) FindOutlier(lines, residual, zn, m, floor, f);
  if (n == 3 && spread > kOutlierRatio * floor) f.threeLinesDisagree = true;
  f.latitude = lat == 0 ? 0.0 : lat;
  f.longitude = lon == 0 ? 0.0 : lon;
  f.weak = f.bestCut < kWeakCut || f.geometrySemiMajor > kWeakSemiMajor;
  f.azimuth = std::move(zn);
  f.residual = std::move(residual);
  f.ok = true;
  return f;
}

}  // namespace

FixResult LeastSquaresFix(const std::vector<FixLine>& lines, double startLatitude,
                          double startLongitude, double sigmaMinutes) {
  return Solve(LineSet{lines}, startLatitude, startLongitude, sigmaMinutes);
}

// Leaves out the worst lines round by round and solves again from the lines kept.
FixResult FixLeavingOutBlunders(const std::vector<FixLine>& lines, double startLatitude,
                                double startLongitude, double sigmaMinutes) {
  const std::size_t n = lines.size();
  FixResult f = LeastSquaresFix(lines, startLatitude, startLongitude, sigmaMinutes);
  if (!f.ok || f.outlier < 0) return f;
  // kept[k]: the line given of the k-th line solved; the ratio of each line when left out.
  std::vector<std::uint32_t> kept(n);
  for (std::size_t i = 0; i < n; ++i) kept[i] = static_cast<std::uint32_t>(i);
  std::vector<int> leftOut;
  std::vector<double> leftOutRatio;
  const std::size_t most = n / 3;
  // Where f was solved from: a round lets go of f's lists while it solves the rest, and
  // works f again, the same to the bit, when the rest make no fix.
  double fromLatitude = startLatitude, fromLongitude = startLongitude;
  while (f.outlier >= 0 && leftOut.size() < most && kept.size() >= 4) {
    // The lines of this round: the worst first, each beyond the limit.
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < kept.size(); ++k) {
      if (f.ratio[k] > kOutlierRatio) order.push_back(k);
    }
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return f.ratio[a] != f.ratio[b] ? f.ratio[a] > f.ratio[b] : a < b;
    });
    const std::size_t take = std::min({order.size(), std::max<std::size_t>(1, kept.size() / 10), most - leftOut.size()});
    std::vector<bool> out(kept.size(), false);
    for (std::size_t j = 0; j < take; ++j) out[order[j]] = true;
    // The fix of the rest, from the fix before.
    std::vector<std::uint32_t> rest;
    rest.reserve(kept.size() - take);
    for (std::size_t k = 0; k < kept.size(); ++k) {
      if (!out[k]) rest.push_back(kept[k]);
    }
    std::vector<bool>().swap(out);
    std::vector<int> outLines;
    std::vector<double> outRatios;
    for (std::size_t j = 0; j < take; ++j) {
      outLines.push_back(static_cast<int>(kept[order[j]]));
      outRatios.push_back(f.ratio[order[j]]);
    }
    std::vector<std::size_t>().swap(order);
    const double latitude = f.latitude, longitude = f.longitude;
    std::vector<double>().swap(f.azimuth);
    std::vector<double>().swap(f.residual);
    std::vector<double>().swap(f.ratio);
    FixResult g = Solve(LineSet{lines, &rest}, latitude, longitude, sigmaMinutes);
    // Lines that no longer make a fix without the one left out keep it.
    if (!g.ok) {
      f = Solve(LineSet{lines, &kept}, fromLatitude, fromLongitude, sigmaMinutes);
      break;
    }
    leftOut.insert(leftOut.end(), outLines.begin(), outLines.end());
    leftOutRatio.insert(leftOutRatio.end(), outRatios.begin(), outRatios.end());
    kept = std::move(rest);
    f = std::move(g);
    fromLatitude = latitude;
    fromLongitude = longitude;
  }
  // Nothing could be left out: the fix of all, as LeastSquaresFix gave it.
  if (leftOut.empty()) return f;
  // Every line's figures at the fix of the lines kept, the lines left out among them: each
  // list of the lines kept spread out in place, from its end (kept rises, kept[k] >= k), one
  // list at a time; every place not kept is a line left out, set below.
  FixResult all = std::move(f);
  for (std::vector<double>* figures : {&all.azimuth, &all.residual, &all.ratio}) {
    figures->resize(n, 0.0);
    for (std::size_t k = kept.size(); k-- > 0;) (*figures)[kept[k]] = (*figures)[k];
  }
  all.outlier = all.outlier >= 0 ? static_cast<int>(kept[static_cast<std::size_t>(all.outlier)]) : -1;
  for (std::size_t j = 0; j < leftOut.size(); ++j) {
    const std::size_t i = static_cast<std::size_t>(leftOut[j]);
    all.residual[i] = LineResidual(lines[i], all.latitude, all.longitude, all.azimuth[i]);
    all.ratio[i] = leftOutRatio[j];
  }
  all.leftOut = std::move(leftOut);
  all.leftOutRatio = std::move(leftOutRatio);
  return all;
}

}  // namespace nav
