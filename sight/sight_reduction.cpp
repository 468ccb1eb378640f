#include "sight/sight_reduction.h"

#include <cmath>

#include "main/texts.h"
#include "nav/angles.h"

namespace {

constexpr double kR = nav::kRadiansPerDegree;

// True azimuth from the hour angle.
// Given: latitude L, declination d, local hour angle t (degrees, t west of the meridian).
// Returns: Zn, degrees from north through east, [0, 360].
// Notes:
//  1. Z = atan(N / D) + 90, plus 180 when D > 0 (the body west of the meridian), with
//     D = sin t cos d and N = cos L sin d - cos t sin L cos d (Smart, Textbook on Spherical
//     Astronomy, the azimuth formula in tangent form).
//  2. On the meridian (t a whole multiple of 180, or D = 0) the quotient is undefined: the
//     body bears north (0) when N >= 0 and south (180) when N < 0. N = 0 as well is a body in
//     the zenith, whose azimuth is taken as 0.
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

// Computed altitude from the position and the body's place.
// Given: latitude L, declination d, local hour angle t, degrees. Returns: Hc, degrees.
// Notes:
//  1. sin Hc = sin d sin L + cos d cos L cos t; the arcsine is clamped at +-1, so rounding
//     beyond it gives +-90 and never NaN.
double ComputedAltitude(double latitude, double declination, double t) {
  const double lr = latitude * kR, dr = declination * kR, tr = t * kR;
  double sinHc = std::sin(dr) * std::sin(lr) + std::cos(dr) * std::cos(lr) * std::cos(tr);
  return nav::ArcSin(sinHc) / kR;
}

// The position of the reduction and its local hour angle.
// Notes:
//  1. Assumed position: the whole degree of latitude nearest the DR latitude (a half goes up,
//     so -40.5 gives -40), and the longitude that makes the hour angle the whole degree
//     nearest the DR one: reductionLongitude = gha - lha, in (-180, +180].
void ChoosePosition(State& s) {
  if (s.methodText != texts::kAssumedPositionText) {
    double t = s.gha - s.drLongitude;
    s.lha = nav::NormDegrees(t);
    s.reductionLatitude = s.drLatitude;
    s.reductionLongitude = s.drLongitude;
    return;
  }
  s.reductionLatitude = std::floor(s.drLatitude + 0.5);
  double t = s.gha - s.drLongitude;
  s.lha = std::floor(nav::NormDegrees(t) + 0.5);
  double longitude = s.gha - s.lha;
  s.reductionLongitude = nav::NormSignedDegrees(longitude);
}

}  // namespace

// The four hour-circle angles of the result screen.
// Given (in p.s): drLongitude, ghaAries, ghaSunLow, gha (degrees, west positive).
// Changes: hourCircleAngles[0..3], for Greenwich, Aries, the Sun and the body: the angle
//   from the observer's meridian eastward to the hour circle, whole degrees, [0, 360]
//   (halves away from zero).
void ComputeHourCircleAngles(Program& p) {
  State& s = p.s;
  const double references[4] = {0.0, s.ghaAries, s.ghaSunLow, s.gha};
  for (int i = 0; i < 4; ++i) {
    double angle = s.drLongitude - references[i];
    double reduced = nav::NormDegrees(angle);
    s.hourCircleAngles[i] = nav::RoundDecimals(reduced, 0);
  }
}

// Reduces the sight to Hc, Zn and the intercept.
// Given (in p.s): methodText (the assumed-position text selects the assumed position, any
//   other the DR position); drLatitude, drLongitude; gha, declination; observedAltitude Ho;
//   quietReduction (1: stop after the azimuth).
// Changes: lha, reductionLatitude, reductionLongitude, azimuth; unless quiet also
//   azimuthShown, computedAltitude Hc, intercept (minutes, (Hc - Ho) * 60, positive away
//   from the body) and the hemisphere texts longitudeSide, latitudeSide, declinationSide.
// Notes:
//  1. A longitude or latitude of 0 takes the west or north text.
void ReduceSight(Program& p) {
  State& s = p.s;
  ChoosePosition(s);
  s.azimuth = Azimuth(s.reductionLatitude, s.declination, s.lha);
  if (s.quietReduction == 1) return;
  s.azimuthShown = s.azimuth;
  s.computedAltitude = ComputedAltitude(s.reductionLatitude, s.declination, s.lha);
  s.intercept = (s.computedAltitude - s.observedAltitude) * 60.0;
  // Hemisphere texts; only a negative value is east or south.
  s.longitudeSide = std::string(s.reductionLongitude < 0 ? texts::kEastLetter : texts::kWestLetter);
  s.latitudeSide = std::string(s.reductionLatitude < 0 ? texts::kSouthLetter : texts::kNorthLetter);
  s.declinationSide = std::string(s.declination < 0 ? texts::kSouthLetter : texts::kNorthLetter);
}
