#include "nav/sight_reduction.h"

#include <cmath>

#include "nav/angles.h"

namespace nav {

namespace {
constexpr double kR = kRadiansPerDegree;
}  // namespace

double Azimuth(double latitude, double declination, double t) {
  const double lr = latitude * kR, dr = declination * kR, tr = t * kR;
  const double n = std::cos(lr) * std::sin(dr) - std::cos(tr) * std::sin(lr) * std::cos(dr);
  const bool onMeridian = std::fmod(t, 180.0) == 0.0;
  const double d = onMeridian ? 0.0 : std::sin(tr) * std::cos(dr);
  if (d == 0.0) return n < 0 ? 180.0 : 0.0;
  double z = std::atan(n / d) / kR + 90.0;
  if (d > 0) z += 180.0;
  return z;
}

double ComputedAltitude(double latitude, double declination, double t) {
  const double lr = latitude * kR, dr = declination * kR, tr = t * kR;
  double sinHc = std::sin(dr) * std::sin(lr) + std::cos(dr) * std::cos(lr) * std::cos(tr);
  return ArcSin(sinHc) / kR;
}

HourCircleAngles ComputeHourCircleAngles(double longitude, double ghaAries, double ghaSunLow,
                                         double gha) {
  HourCircleAngles angles{};
  const double references[4] = {0.0, ghaAries, ghaSunLow, gha};
  for (int i = 0; i < 4; ++i) {
    double angle = longitude - references[i];
    double reduced = NormDegrees(angle);
    angles[i] = RoundDecimals(reduced, 0);
  }
  return angles;
}

Reduction ReduceSight(Method method, double latitude, double longitude, double gha,
                      double declination, double observedAltitude) {
  Reduction r;
  // The position of the reduction and its local hour angle.
  double t = gha - longitude;
  if (method == Method::AssumedPosition) {
    r.latitude = std::floor(latitude + 0.5);
    r.lha = std::floor(NormDegrees(t) + 0.5);
    double assumed = gha - r.lha;
    r.longitude = NormSignedDegrees(assumed);
  } else {
    r.lha = NormDegrees(t);
    r.latitude = latitude;
    r.longitude = longitude;
  }
  // Zn, Hc and the intercept.
  r.azimuth = Azimuth(r.latitude, declination, r.lha);
  r.computedAltitude = ComputedAltitude(r.latitude, declination, r.lha);
  r.intercept = (r.computedAltitude - observedAltitude) * 60.0;
  r.direction = r.intercept > 0 ? Direction::Away : Direction::Toward;
  return r;
}

}  // namespace nav
