#include "nav/running_fix.h"

#include <cmath>

#include "nav/angles.h"
#include "nav/sight_reduction.h"

namespace nav {

namespace {

constexpr double kR = kRadiansPerDegree;

// Runs SphericalSolve on copies and gives back its three results.
struct Solved {
  double k, z, d;
};
Solved Solve(double t, double b, double a) {
  SphericalSolve(t, b, a);
  return {t, b, a};
}

// One intersection of the second circle: the point at altitude Ho about the second
// geographical position, in the direction `bearing` there.
// Returns: latitude (degrees, north positive) and west longitude in (-180, 180].
void PointOnCircle(const LineOfPosition& second, double bearing, double& latitude, double& longitude) {
  const Solved p = Solve(second.observedAltitude, second.declination, bearing);
  double k = p.k;
  latitude = ArcSin(k) / kR;
  double west = second.gha + p.z;
  longitude = NormSignedDegrees(west);
}

// Distance of a point from the second sight's DR position, degrees of arc.
double DistanceFromDr(const LineOfPosition& second, double latitude, double longitude) {
  double k = Solve(second.drLatitude, latitude, second.drLongitude - longitude).k;
  return ArcCos(k) / kR;
}

}  // namespace

void SphericalSolve(double& t, double& b, double& a) {
  const double tr = t * kR, br = b * kR, ar = a * kR;
  const double d = std::cos(tr) * std::sin(ar) + kSolveEpsilon;
  const double n = std::cos(tr) * std::cos(ar) * std::sin(br) - std::sin(tr) * std::cos(br);
  // D is never 0 in practice; if it were, N / D would be an infinity of N's sign (or 0).
  const double q = d != 0.0 ? n / d : (n > 0 ? HUGE_VAL : (n < 0 ? -HUGE_VAL : 0.0));
  double z = std::atan(q) / kR + 90.0;
  if (d <= 0.0) z += 180.0;
  const double k = std::cos(tr) * std::cos(br) * std::cos(ar) + std::sin(tr) * std::sin(br);
  t = k;
  b = z;
  a = d;
}

std::optional<Fix> SolveFix(const LineOfPosition& first, const LineOfPosition& second) {
  // Distance and direction between the two geographical positions.
  const Solved gp = Solve(first.declination, second.declination, first.gha - second.gha);
  double k1 = gp.k;
  const double d = ArcCos(k1);
  // The run between the DR positions, and the first circle carried over it.
  const Solved run = Solve(second.drLatitude, first.drLatitude, first.drLongitude - second.drLongitude);
  double r = run.k;
  const double carried = Solve(first.observedAltitude, ArcSin(r) / kR, run.z - first.azimuth).k;
  // The angle at the second geographical position.
  const double ho2 = second.observedAltitude * kR;
  const double denominator = std::sin(d) * std::cos(ho2);
  if (denominator == 0.0) return std::nullopt;
  double x = (carried - std::sin(ho2) * k1) / denominator;
  if (!std::isfinite(x) || x > 1.0 || x < -1.0) return std::nullopt;
  const double angle = ArcCos(x) / kR;
  // The two intersections and their distances from the second DR position.
  double lat1, lon1, lat2, lon2;
  PointOnCircle(second, gp.z - angle, lat1, lon1);
  PointOnCircle(second, gp.z + angle, lat2, lon2);
  const double dist2 = DistanceFromDr(second, lat2, lon2);
  const double dist1 = DistanceFromDr(second, lat1, lon1);
  Fix fix = dist1 < dist2 ? Fix{lat1, lon1, 60.0 * dist1} : Fix{lat2, lon2, 60.0 * dist2};
  // The angle of cut, from the azimuths of the two bodies at the fix.
  const double zn1 = Azimuth(fix.latitude, first.declination, first.gha - fix.longitude);
  const double zn2 = Azimuth(fix.latitude, second.declination, second.gha - fix.longitude);
  fix.cut = CutAngle(zn1, zn2);
  return fix;
}

double CutAngle(double zn1, double zn2) {
  // The azimuths' difference in [0, 180], then the smaller of the two angles the lines make.
  const double apart = std::fabs(std::remainder(zn2 - zn1, 360.0));
  return std::fmin(apart, 180.0 - apart);
}


}  // namespace nav
