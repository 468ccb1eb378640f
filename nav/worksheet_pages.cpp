#include "nav/worksheet_pages.h"

#include <cmath>

#include "nav/angles.h"
#include "nav/page_rounding.h"

namespace nav {

namespace {

constexpr double kR = kRadiansPerDegree;

// x to the given decimals, an exact half to the even digit (as the tables were computed).
double Round(double x, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::nearbyint(x * scale) / scale;
}

// Direction of an intercept: away when Hc is not below Ho.
Direction DirectionOf(double hcLessHo) { return hcLessHo >= 0 ? Direction::Away : Direction::Toward; }

// Five-figure logarithm + 10 of a table function's value; none for 0.
double Log5(double x) { return x > 1e-9 ? Round(10.0 + std::log10(x), 5) : kNoTableValue; }
// Haversine, hav x = (1 - cos x) / 2 = sin^2(x / 2).
double Hav(double degrees) { return (1.0 - std::cos(degrees * kR)) / 2.0; }
// Angle of a haversine: 2 arcsin(sqrt(h)), degrees.
double ArcHav(double h) { return 2.0 * ArcSinDegrees(std::sqrt(std::fmin(std::fmax(h, 0.0), 1.0))); }

// The given parts of pages 1 and 2 taken to the minute, as the tables are entered.
// Given: sight (its observedAltitude Ho, latitude L, declination d and lha, degrees).
// Changes: every member of w (see PageTriangle).
void TakeTriangle(PageTriangle& w, const PageSight& sight) {
  w.L = ToMinute(sight.latitude);
  w.d = ToMinute(sight.declination);
  w.ho = ToMinute(sight.observedAltitude);
  double hourAngle = ToMinute(sight.lha);
  w.lha = NormDegrees(hourAngle);
  w.tWest = w.lha <= 180.0;
  w.t = w.tWest ? w.lha : 360.0 - w.lha;
}

// True azimuth of an azimuth angle counted from north toward the side of t.
// Given: fromNorth, degrees; tWest, t lies west of the meridian. Returns: Zn to 0.1 degree.
double TrueAzimuth(double fromNorth, bool tWest) {
  double zn = tWest ? 360.0 - fromNorth : fromNorth;
  zn = Round(zn, 1);
  return NormDegrees(zn);
}

// Azimuth of a body on the meridian or seen from a pole, where no triangle forms.
// Given: L, d, t of the triangle, degrees. Returns: 0 or 180.
// Notes:
//  1. From a pole every body bears toward the other pole. On the upper meridian (t = 0) the
//     body lies north when its declination exceeds the latitude; below the pole (t = 180) it
//     lies toward the elevated pole.
double MeridianAzimuth(double L, double d, double t) {
  if (std::fabs(L) >= 90.0) return L > 0 ? 180.0 : 0.0;
  if (t < 90.0) return d >= L ? 0.0 : 180.0;
  return (L > 0 || (L == 0 && d >= 0)) ? 0.0 : 180.0;
}

// The azimuth by the ABC tables.
// Changes: abcDefined, a, b, c, azimuthAngle and Zn of w, from its triangle.
// Notes:
//  1. A = tan L / tan t, named opposite to the latitude (the sign of -A), B = tan d / sin t,
//     named as the declination, C = A + B by names; tan Az = 1 / (C cos L), Az counted from
//     the pole of C's name toward the side of t (Norie's ABC tables; Bowditch ch. 20).
void AbcAzimuth(HaversineWork& w) {
  const double sinT = std::sin(w.t * kR), cosL = std::cos(w.L * kR);
  w.abcDefined = sinT > 1e-9 && cosL > 1e-9;
  if (!w.abcDefined) {
    w.Zn = MeridianAzimuth(w.L, w.d, w.t);
    return;
  }
  w.a = Round(-std::tan(w.L * kR) / std::tan(w.t * kR), 4);
  w.b = Round(std::tan(w.d * kR) / sinT, 4);
  w.c = Round(w.a + w.b, 4);
  w.azimuthAngle = Round(std::atan2(1.0, std::fabs(w.c) * cosL) / kR, 1);
  w.Zn = TrueAzimuth(w.c >= 0 ? w.azimuthAngle : 180.0 - w.azimuthAngle, w.tWest);
}

}  // namespace

// The cosine-haversine reduction.
// Given: sight: observedAltitude Ho, latitude L, declination d, lha (west of the meridian,
//   [0, 360)), degrees; method (the small-intercept rule).
// Returns: every quantity of page 1 (see HaversineWork).
// Notes:
//  1. hav z = hav(L ~ d) + hav theta, hav theta = cos L cos d hav t, the product by adding
//     five-figure logarithms (each + 10); naturals to five decimals; z read to the minute;
//     Hc = 90 - z. A zero factor (t = 0, a pole) has no logarithm: hav theta is then 0.
//  2. L ~ d is the difference of latitude and declination of the same name, their sum when
//     the names differ: |L - d| with signed values.
// References: Inman's haversine tables; Norie's Nautical Tables (log and natural haversines,
//   ABC tables); Bowditch, American Practical Navigator, ch. 20.
HaversineWork WorkHaversine(const PageSight& sight) {
  HaversineWork w;
  TakeTriangle(w, sight);
  w.contrary = w.L * w.d < 0;
  // The product by logarithms.
  w.logHavT = Log5(Hav(w.t));
  w.logCosD = Log5(std::cos(w.d * kR));
  w.logCosL = Log5(std::cos(w.L * kR));
  if (HasTableValue(w.logHavT) && HasTableValue(w.logCosD) && HasTableValue(w.logCosL)) {
    w.logHavTheta = Round(w.logHavT + w.logCosD + w.logCosL - 20.0, 5);
    w.havTheta = Round(std::pow(10.0, w.logHavTheta - 10.0), 5);
    w.theta = ToMinute(ArcHav(w.havTheta));
  }
  // The sum of naturals and the zenith distance.
  w.latDiff = std::fabs(w.L - w.d);
  w.havLatDiff = Round(Hav(w.latDiff), 5);
  w.havZ = std::fmin(Round(w.havTheta + w.havLatDiff, 5), 1.0);
  w.z = ToMinute(ArcHav(w.havZ));
  w.Hc = 90.0 - w.z;
  const double difference = w.Hc - w.ho;
  w.direction = DirectionOf(difference);
  w.intercept = std::fabs(difference) * 60.0;
  w.atAssumedPosition = sight.method == Method::AssumedPosition && w.intercept < 0.5;
  AbcAzimuth(w);
  w.lop = std::fmod(w.Zn + 90.0, 180.0);
  return w;
}

namespace {

// The A (log cosecant) and B (log secant) table values, x 100000 in whole units; none where
// the function is infinite.
double TableA(double degrees) {
  const double s = std::fabs(std::sin(degrees * kR));
  return s > 1e-12 ? std::nearbyint(-1e5 * std::log10(s)) : kNoTableValue;
}
double TableB(double degrees) {
  const double c = std::fabs(std::cos(degrees * kR));
  return c > 1e-12 ? std::nearbyint(-1e5 * std::log10(c)) : kNoTableValue;
}
// The angle (0 to 90) whose A value is a: arcsin(10^(-a / 100000)).
double AngleOfA(double a) { return ArcSinDegrees(std::pow(10.0, -std::fmax(a, 0.0) / 1e5)); }
// The angle (0 to 90) whose B - A (log tangent x 100000) is v.
double AngleOfLogTangent(double v) { return std::atan(std::pow(10.0, v / 1e5)) / kR; }
// An angle to 0.1'.
double RoundTenth(double degrees) { return std::nearbyint(degrees * 600.0) / 600.0; }

}  // namespace

// The divided-triangle reduction of the A and B tables.
// Given: sight: observedAltitude Ho, latitude L, declination d, lha, degrees.
// Returns: every quantity of page 2 (see DividedWork).
// Notes:
//  1. The perpendicular R from the body to the meridian divides the triangle at the foot K
//     (the declination of the foot, beyond 90 when t is):
//     A(R) = A(t) + B(d)              sin R = sin t cos d;
//     B(K) - A(K) = B(d) - A(d) + B(t)  tan K = tan d / cos t, K named as d;
//     A(Hc) = B(R) + B(K ~ L)         sin Hc = cos R cos(K ~ L), Hc below 0 when K ~ L > 90;
//     B(Z) - A(Z) = B(R) - A(R) + A(K ~ L)  tan Z = tan R / sin(K ~ L), Z from the
//     elevated pole, under 90 when K lies beyond L toward that pole.
//     B - A of one row of the table is the log tangent; its slope never falls below two
//     units per unit of angle, so K and Z come out well even where the sine forms
//     (K or Z near 90 degrees) lose them.
//  2. Worked for a north latitude; a south latitude is mirrored (L and d change sign) and Z
//     is then counted from the south.
//  3. Table values are whole units; angles read back from them are kept to 0.1'. Near the
//     horizon with the body on the prime vertical (R near 90) B(R) is uncertain: the page is
//     meant for altitudes above a few degrees.
//  4. The page has no small-intercept rule: sight.method is not read.
// References: Ageton, Dead Reckoning Altitude and Azimuth Table (H.O. 211); Bowditch ch. 20.
DividedWork WorkDivided(const PageSight& sight) {
  DividedWork w;
  TakeTriangle(w, sight);
  const double mirror = w.L < 0 ? -1.0 : 1.0;
  const double L = mirror * w.L, d = mirror * w.d;
  // R from A(t) + B(d); B(R) read in the same row.
  w.aT = TableA(w.t);
  w.bD = TableB(w.d);
  w.R = 0;
  if (HasTableValue(w.aT) && HasTableValue(w.bD)) {
    w.aR = w.aT + w.bD;
    w.R = AngleOfA(w.aR);
  }
  w.bR = TableB(w.R);
  // K from its log tangent.
  w.aD = TableA(w.d);
  w.bT = TableB(w.t);
  double k0 = 90.0;
  if (!HasTableValue(w.aD)) {
    k0 = 0.0;
  } else if (HasTableValue(w.bD) && HasTableValue(w.bT)) {
    k0 = AngleOfLogTangent(w.bD - w.aD + w.bT);
  }
  const double name = d >= 0 ? 1.0 : -1.0;
  const double k = w.t > 90.0 ? name * (180.0 - k0) : name * k0;
  w.K = RoundTenth(mirror * k);
  w.KL = std::fabs(k - L);
  if (w.KL > 180.0) w.KL = 360.0 - w.KL;
  w.KL = RoundTenth(w.KL);
  // Hc from B(R) + B(K ~ L).
  w.bKL = TableB(w.KL);
  w.aKL = TableA(w.KL);
  double hc = 0;
  if (HasTableValue(w.bR) && HasTableValue(w.bKL)) hc = AngleOfA(w.bR + w.bKL);
  if (w.KL > 90.0) hc = -hc;
  w.Hc = RoundTenth(hc);
  // Z from its log tangent, counted from the elevated pole.
  double z0 = 90.0;
  if (!HasTableValue(w.aR)) {
    z0 = 0.0;
  } else if (HasTableValue(w.bR) && HasTableValue(w.aKL)) {
    z0 = AngleOfLogTangent(w.bR - w.aR + w.aKL);
  }
  const double z = k > L ? z0 : 180.0 - z0;
  w.Z = std::nearbyint(z * 10.0) / 10.0;
  w.Zn = TrueAzimuth(mirror < 0 ? 180.0 - w.Z : w.Z, w.tWest);
  const double difference = w.Hc - w.ho;
  w.direction = DirectionOf(difference);
  w.intercept = std::fabs(difference) * 60.0;
  return w;
}

namespace {

// Steps of the first table: the assumed position, A, B and Z1, and F.
// Given: latitude, declination, degrees, as the sight gives them.
// Changes: L, t, assumedLongitude, d, A, B, Z1 and F of w.
// Notes:
//  1. Z1 and B take the minus sign when the hour angle is more than 90 degrees from the
//     meridian (the perpendicular then falls beyond the pole).
void FirstEntry(ConciseWork& w, double latitude, double declination) {
  w.L = std::floor(latitude + 0.5);
  double hourAngle = w.gha - w.longitude;
  w.t = std::floor(NormDegrees(hourAngle) + 0.5);
  if (w.t == 360.0) w.t = 0.0;
  double longitude = w.gha - w.t;
  w.assumedLongitude = NormSignedDegrees(longitude);
  // A declination of the other name than the latitude (a declination of 0 too) counts
  // negative; a latitude of 0 is worked as north, as the rule for Zn takes it.
  w.d = std::fabs(w.declination);
  const bool contrary = w.L >= 0 ? declination <= 0 : declination >= 0;
  if (contrary) w.d = -w.d;
  const double L = w.L * kR, t = w.t * kR;
  double a = ArcSinDegrees(std::cos(L) * std::sin(t));
  w.A = RoundToMinute(a);
  const double z1 = ArcSinRatio(std::cos(t), std::cos(a * kR));
  double b = ArcSinDegrees(std::cos(L) * std::sin(z1 * kR));
  w.B = RoundToMinute(b);
  double z1Copy = z1;
  w.Z1 = RoundDecimals(z1Copy, 1);
  if (w.s > 90 || w.s < -90) {
    w.B = -std::fabs(w.B);
    w.Z1 = -std::fabs(w.Z1);
  } else {
    w.Z1 = std::fabs(w.Z1);
  }
  w.F = w.d + w.B;
}

// Steps of the second table: H and P from the whole degrees A0 and F0, and Z2.
// Changes: A0, F0, H, Z2 and P0 of w.
// Notes:
//  1. Z2 is taken for A and F themselves, as a navigator interpolates it in the table for
//     their minutes: read at A0 and F0 alone it leaves Zn more than a degree out where Z2
//     changes fast (high altitudes, small A).
//  2. Z2 keeps the sign of cos F: beyond 90 degrees of F the body lies between the foot of
//     the perpendicular and the pole, and Z2 is taken off Z1. For F below 0 (the body below
//     the horizon of the assumed position) the angle is obtuse: Z2 = 180 - Z2.
void SecondEntry(ConciseWork& w) {
  w.A0 = WholeDegreesHalfEven(w.A);
  w.F0 = WholeDegreesHalfEven(w.F);
  double h = ArcSinDegrees(std::cos(w.A0 * kR) * std::sin(w.F0 * kR));
  w.H = RoundToMinute(h);
  if (w.F < 0) w.H = -w.H;
  // Z2 interpolated for the minutes of A and F.
  const double absF = std::fabs(w.F) * kR;
  const double sinH = std::cos(w.A * kR) * std::sin(absF);
  double z2 = ArcSinRatio(std::cos(absF), std::sqrt(std::fmax(1.0 - sinH * sinH, 0.0)));
  w.Z2 = RoundDecimals(z2, 1);
  const double p = ArcSinDegrees(std::cos(w.A0 * kR) * std::sin(std::fabs(w.Z2) * kR));
  w.P0 = std::nearbyint(p);
  if (w.F < 0) w.Z2 = 180.0 - w.Z2;
}

// The two corrections for the minutes of F and of A.
// Changes: corr1 and corr2 of w.
// Notes:
//  1. corr1 = sin P0 x (F - F0) and corr2 = -cos Z2 x (|A| - A0): the first-order change of
//     H = arcsin(cos A sin F) with F and A (d H / d F = sin P, d H / d |A| = -cos Z2).
//  2. Each fraction is folded about the whole degree the table was entered with, so its sign
//     follows the direction of that rounding, also for an exact half (F of 13°30' enters as
//     14 degrees and its correction is negative).
//  3. Beyond 90 degrees of |F| sin F falls as F grows, and for F below 0 H is negative: each
//     reverses the sign of corr1.
void TableCorrections(ConciseWork& w) {
  const double absF = std::fabs(w.F);
  const bool fUp = RoundedUp(w.F);
  double c1 = std::sin(w.P0 * kR) * std::fabs(absF - w.F0);
  w.corr1 = RoundToMinute(c1);
  if ((absF < 90 && fUp) || (absF > 90 && !fUp)) w.corr1 = -w.corr1;
  if (w.F < 0) w.corr1 = -w.corr1;
  double c2 = std::cos(w.Z2 * kR) * std::fabs(std::fabs(w.A) - w.A0);
  w.corr2 = RoundToMinute(c2);
  if (!RoundedUp(w.A)) w.corr2 = -w.corr2;
}

}  // namespace

// Works the sight by the concise sight reduction tables.
// Given: sight: observedAltitude Ho; declination; latitude, longitude (the DR position, west
//   positive); gha; lha (that of the reduction, [0, 360)), all degrees; method (the
//   small-intercept rule applies to a sight from an assumed position).
// Returns: every quantity of the worksheet (see ConciseWork).
// Notes:
//  1. Assumed position: latitude the nearest whole degree (a half up), longitude such that
//     the LHA t is the nearest whole degree; A = arcsin(cos L sin t), Z1 = arcsin(cos t / cos A),
//     B = arcsin(cos L sin Z1), F = B + d, H = arcsin(cos A0 sin F0), Z2 = arcsin(cos F0 /
//     cos H), P = arcsin(cos A0 sin Z2); Hc = H + corr1 + corr2, Z = Z1 + Z2.
//  2. Zn: north latitude Zn = Z east of the meridian (LHA >= 180), 360 - Z west; south
//     latitude Zn = 180 - Z east, 180 + Z west.
//  3. Hc, H, A and B to the minute, Z1 and Z2 to 0.1 degree, P0, A0, F0 whole degrees, as the
//     tables print them. An LHA t of 360 is taken as 0.
// References: the concise sight reduction tables of the nautical almanac (their explanation
//   and the rules of sign); Bowditch, American Practical Navigator, ch. 20.
ConciseWork WorkConcise(const PageSight& sight) {
  ConciseWork w;
  // Inputs to the minute; the LHA also in its signed form.
  w.gha = ToMinute(sight.gha);
  w.declination = ToMinute(sight.declination);
  w.longitude = ToMinute(sight.longitude);
  w.ho = ToMinute(sight.observedAltitude);
  w.lha = ToMinute(sight.lha);
  w.s = NormSignedDegrees(w.lha);
  FirstEntry(w, sight.latitude, sight.declination);
  SecondEntry(w);
  TableCorrections(w);
  w.Hc = w.H + w.corr1 + w.corr2;
  const double difference = w.Hc - w.ho;
  w.direction = DirectionOf(difference);
  w.intercept = std::fabs(difference) * 60.0;
  w.atAssumedPosition = sight.method == Method::AssumedPosition && w.intercept < 0.5;
  w.Z = std::nearbyint((w.Z1 + w.Z2) * 10.0) / 10.0;
  if (w.L >= 0) {
    w.Zn = sight.lha >= 180 ? w.Z : 360.0 - w.Z;
  } else {
    w.Zn = sight.lha >= 180 ? 180.0 - w.Z : 180.0 + w.Z;
  }
  w.Zn = NormDegrees(w.Zn);
  w.wholeZn = std::nearbyint(w.Zn);
  return w;
}

}  // namespace nav
