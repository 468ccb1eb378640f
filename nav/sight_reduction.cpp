#include "nav/sight_reduction.h"

#include <cmath>

#include "nav/angles.h"

namespace nav {

namespace {
constexpr double kR = kRadiansPerDegree;

// The sines and cosines of the latitude, the declination and the hour angle of one
// reduction, each taken once for Zn and Hc both.
struct TriangleTrig {
  double sinL, cosL, sinD, cosD, sinT, cosT;
};

TriangleTrig TrigOf(double latitude, double declination, double t) {
  const double lr = latitude * kR, dr = declination * kR, tr = t * kR;
  return {std::sin(lr), std::cos(lr), std::sin(dr), std::cos(dr), std::sin(tr), std::cos(tr)};
}

// Whether an hour angle (degrees) is a whole multiple of 180: within [0, 540), the hour
// angles of a reduction, told by comparisons instead of the call of fmod.
bool OnMeridian(double t) {
  if (t >= 0.0 && t < 540.0) return t == 0.0 || t == 180.0 || t == 360.0;
  return std::fmod(t, 180.0) == 0.0;
}

// Zn from the triangle's sines and cosines; t, the hour angle in degrees, for the test of
// the meridian.
double AzimuthOf(const TriangleTrig& g, double t) {
  const double n = g.cosL * g.sinD - g.cosT * g.sinL * g.cosD;
  const double d = OnMeridian(t) ? 0.0 : g.sinT * g.cosD;
  if (d == 0.0) return n < 0 ? 180.0 : 0.0;
  double z = std::atan(n / d) / kR + 90.0;
  if (d > 0) z += 180.0;
  return z;
}

// Hc from the triangle's sines and cosines.
double ComputedAltitudeOf(const TriangleTrig& g) {
  double sinHc = g.sinD * g.sinL + g.cosD * g.cosL * g.cosT;
  return ArcSin(sinHc) / kR;
}
}  // namespace

double Azimuth(double latitude, double declination, double t) {
  return AzimuthOf(TrigOf(latitude, declination, t), t);
}

double ComputedAltitude(double latitude, double declination, double t) {
  return ComputedAltitudeOf(TrigOf(latitude, declination, t));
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
  const TriangleTrig g = TrigOf(r.latitude, declination, r.lha);
  r.azimuth = AzimuthOf(g, r.lha);
  r.computedAltitude = ComputedAltitudeOf(g);
  r.intercept = (r.computedAltitude - observedAltitude) * 60.0;
  r.direction = r.intercept > 0 ? Direction::Away : Direction::Toward;
  return r;
}

}  // namespace nav
