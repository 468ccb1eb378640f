#include "navmath/result_pages.h"

#include <cmath>

#include "console/format.h"
#include "nav/angles.h"
#include "navmath/frames.h"
#include "navmath/page_texts.h"

namespace nav {

namespace {

namespace tx = page_texts;
using console::Format;

// A fixed text as a string.
std::string S(std::string_view text) { return std::string(text); }
// x to the given decimals, an exact half to the even digit (as the tables were computed).
double Round(double x, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::nearbyint(x * scale) / scale;
}
// Whether a table value exists (a logarithm of 0 does not).
bool Exists(double tableValue) { return tableValue != kNoTableValue; }
// The name of a signed value: south below 0, north otherwise.
std::string_view NorthSouth(double v) { return v < 0 ? tx::kSouth : tx::kNorth; }

// Five-figure logarithm + 10 of a table function's value; none for 0.
double Log5(double x) { return x > 1e-9 ? Round(10.0 + std::log10(x), 5) : kNoTableValue; }
// Haversine, hav x = (1 - cos x) / 2 = sin^2(x / 2).
double Hav(double degrees, double r) { return (1.0 - std::cos(degrees * r)) / 2.0; }
// Angle of a haversine: 2 arcsin(sqrt(h)), degrees.
double ArcHav(double h, double r) { return 2.0 * ArcSinDegrees(std::sqrt(std::fmin(std::fmax(h, 0.0), 1.0)), r); }

// The meridian angle t (0 to 180) of an LHA and its side: west of the meridian for an LHA up
// to 180.
void MeridianAngle(double lha, double& t, std::string& side) {
  t = lha <= 180.0 ? lha : 360.0 - lha;
  side = S(lha <= 180.0 ? tx::kWest : tx::kEast);
}

// The given parts of pages 1 and 2 taken to the minute, as the tables are entered.
// Given: observedAltitude Ho, latitude L, declination d (north positive), lha, degrees.
// Changes: every member of w (see PageTriangle).
void TakeTriangle(PageTriangle& w, double observedAltitude, double latitude, double declination,
                  double lha) {
  w.L = ToMinute(latitude);
  w.d = ToMinute(declination);
  w.ho = ToMinute(observedAltitude);
  double hourAngle = ToMinute(lha);
  w.lha = NormDegrees(hourAngle);
  MeridianAngle(w.lha, w.t, w.tSide);
  w.latitudeSide = S(NorthSouth(w.L));
  w.declinationSide = S(NorthSouth(w.d));
}

// True azimuth of an azimuth angle counted from north toward the side of t.
double TrueAzimuth(double fromNorth, const std::string& side) {
  double zn = side == tx::kWest ? 360.0 - fromNorth : fromNorth;
  zn = Round(zn, 1);
  return NormDegrees(zn);
}

// Azimuth of a body on the meridian or seen from a pole, where no triangle forms.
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
// Notes:
//  1. A = tan L / tan t, named opposite to the latitude (the sign of -A), B = tan d / sin t,
//     named as the declination, C = A + B by names; tan Az = 1 / (C cos L), Az counted from
//     the pole of C's name toward the side of t (Norie's ABC tables; Bowditch ch. 20).
void AbcAzimuth(HaversineWork& w, double r) {
  const double sinT = std::sin(w.t * r), cosL = std::cos(w.L * r);
  w.abcDefined = sinT > 1e-9 && cosL > 1e-9;
  if (!w.abcDefined) {
    w.Zn = MeridianAzimuth(w.L, w.d, w.t);
    return;
  }
  w.a = Round(-std::tan(w.L * r) / std::tan(w.t * r), 4);
  w.b = Round(std::tan(w.d * r) / sinT, 4);
  w.c = Round(w.a + w.b, 4);
  w.aName = S(NorthSouth(w.a));
  w.bName = S(NorthSouth(w.b));
  w.cName = S(NorthSouth(w.c));
  w.azimuthAngle = Round(std::atan2(1.0, std::fabs(w.c) * cosL) / r, 1);
  w.Zn = TrueAzimuth(w.c >= 0 ? w.azimuthAngle : 180.0 - w.azimuthAngle, w.tSide);
}

}  // namespace

// The cosine-haversine reduction.
// Given: radiansPerDegree; observedAltitude Ho, latitude L, declination d (north positive),
//   lha (west of the meridian, [0, 360)), degrees; methodText (the small-intercept rule).
// Returns: every quantity of page 1 (see HaversineWork).
// Notes:
//  1. hav z = hav(L ~ d) + hav theta, hav theta = cos L cos d hav t, the product by adding
//     five-figure logarithms (each + 10); naturals to five decimals; z read to the minute;
//     Hc = 90 - z. A zero factor (t = 0, a pole) has no logarithm: hav theta is then 0.
//  2. L ~ d is the difference of latitude and declination of the same name, their sum when
//     the names differ: |L - d| with signed values.
// References: Inman's haversine tables; Norie's Nautical Tables (log and natural haversines,
//   ABC tables); Bowditch, American Practical Navigator, ch. 20.
HaversineWork WorkHaversine(double radiansPerDegree, double observedAltitude, double latitude,
                            double declination, double lha, const std::string& methodText) {
  const double r = radiansPerDegree;
  HaversineWork w;
  TakeTriangle(w, observedAltitude, latitude, declination, lha);
  w.contrary = w.L * w.d < 0;
  // The product by logarithms.
  w.logHavT = Log5(Hav(w.t, r));
  w.logCosD = Log5(std::cos(w.d * r));
  w.logCosL = Log5(std::cos(w.L * r));
  if (Exists(w.logHavT) && Exists(w.logCosD) && Exists(w.logCosL)) {
    w.logHavTheta = Round(w.logHavT + w.logCosD + w.logCosL - 20.0, 5);
    w.havTheta = Round(std::pow(10.0, w.logHavTheta - 10.0), 5);
    w.theta = ToMinute(ArcHav(w.havTheta, r));
  }
  // The sum of naturals and the zenith distance.
  w.latDiff = std::fabs(w.L - w.d);
  w.havLatDiff = Round(Hav(w.latDiff, r), 5);
  w.havZ = std::fmin(Round(w.havTheta + w.havLatDiff, 5), 1.0);
  w.z = ToMinute(ArcHav(w.havZ, r));
  w.Hc = 90.0 - w.z;
  const double difference = w.Hc - w.ho;
  w.direction = S(difference >= 0 ? tx::kAway : tx::kToward);
  w.intercept = std::fabs(difference) * 60.0;
  if (methodText == tx::kSmallInterceptMethod && w.intercept < 0.5) w.direction = S(tx::kSmallIntercept);
  AbcAzimuth(w, r);
  w.lop = std::fmod(w.Zn + 90.0, 180.0);
  return w;
}

namespace {

// The A (log cosecant) and B (log secant) table values, x 100000 in whole units; none where
// the function is infinite.
double TableA(double degrees, double r) {
  const double s = std::fabs(std::sin(degrees * r));
  return s > 1e-12 ? std::nearbyint(-1e5 * std::log10(s)) : kNoTableValue;
}
double TableB(double degrees, double r) {
  const double c = std::fabs(std::cos(degrees * r));
  return c > 1e-12 ? std::nearbyint(-1e5 * std::log10(c)) : kNoTableValue;
}
// The angle (0 to 90) whose A value is a: arcsin(10^(-a / 100000)).
double AngleOfA(double a, double r) { return ArcSinDegrees(std::pow(10.0, -std::fmax(a, 0.0) / 1e5), r); }
// The angle (0 to 90) whose B - A (log tangent x 100000) is v.
double AngleOfLogTangent(double v, double r) { return std::atan(std::pow(10.0, v / 1e5)) / r; }
// An angle to 0.1'.
double RoundTenth(double degrees) { return std::nearbyint(degrees * 600.0) / 600.0; }

}  // namespace

// The divided-triangle reduction of the A and B tables.
// Given: radiansPerDegree; observedAltitude Ho, latitude L, declination d, lha, degrees.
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
// References: Ageton, Dead Reckoning Altitude and Azimuth Table (H.O. 211); Bowditch ch. 20.
DividedWork WorkDivided(double radiansPerDegree, double observedAltitude, double latitude,
                        double declination, double lha) {
  const double r = radiansPerDegree;
  DividedWork w;
  TakeTriangle(w, observedAltitude, latitude, declination, lha);
  const double mirror = w.L < 0 ? -1.0 : 1.0;
  const double L = mirror * w.L, d = mirror * w.d;
  // R from A(t) + B(d); B(R) read in the same row.
  w.aT = TableA(w.t, r);
  w.bD = TableB(w.d, r);
  w.R = 0;
  if (Exists(w.aT) && Exists(w.bD)) {
    w.aR = w.aT + w.bD;
    w.R = AngleOfA(w.aR, r);
  }
  w.bR = TableB(w.R, r);
  // K from its log tangent.
  w.aD = TableA(w.d, r);
  w.bT = TableB(w.t, r);
  double k0 = 90.0;
  if (!Exists(w.aD)) {
    k0 = 0.0;
  } else if (Exists(w.bD) && Exists(w.bT)) {
    k0 = AngleOfLogTangent(w.bD - w.aD + w.bT, r);
  }
  const double name = d >= 0 ? 1.0 : -1.0;
  const double k = w.t > 90.0 ? name * (180.0 - k0) : name * k0;
  w.K = RoundTenth(mirror * k);
  w.kSide = S(NorthSouth(w.K));
  w.KL = std::fabs(k - L);
  if (w.KL > 180.0) w.KL = 360.0 - w.KL;
  w.KL = RoundTenth(w.KL);
  // Hc from B(R) + B(K ~ L).
  w.bKL = TableB(w.KL, r);
  w.aKL = TableA(w.KL, r);
  double hc = 0;
  if (Exists(w.bR) && Exists(w.bKL)) hc = AngleOfA(w.bR + w.bKL, r);
  if (w.KL > 90.0) hc = -hc;
  w.Hc = RoundTenth(hc);
  // Z from its log tangent, counted from the elevated pole.
  double z0 = 90.0;
  if (!Exists(w.aR)) {
    z0 = 0.0;
  } else if (Exists(w.bR) && Exists(w.aKL)) {
    z0 = AngleOfLogTangent(w.bR - w.aR + w.aKL, r);
  }
  const double z = k > L ? z0 : 180.0 - z0;
  w.Z = std::nearbyint(z * 10.0) / 10.0;
  w.Zn = TrueAzimuth(mirror < 0 ? 180.0 - w.Z : w.Z, w.tSide);
  const double difference = w.Hc - w.ho;
  w.direction = S(difference >= 0 ? tx::kAway : tx::kToward);
  w.intercept = std::fabs(difference) * 60.0;
  return w;
}

namespace {

// A degrees-and-minutes slot: label, |v| in whole degrees and minutes, trailing text.
void AngleSlot(console::Console& con, int row, int column, std::string_view label, double v,
               std::string_view after = {}, std::string_view sign = {}) {
  con.PrintAt(row, column, Format(tx::kAngleSlotFormat, S(label).c_str(), S(sign).c_str(), DegMinText(v).c_str(),
                                  S(after).c_str()));
}

// A number slot of page 1: a logarithm or natural to five decimals, or a dash for none.
void NumberSlot(console::Console& con, int row, int column, std::string_view label, double v) {
  if (!Exists(v)) {
    con.PrintAt(row, column, Format("%-10s", S(label).c_str()) + S(tx::kNoValue));
    return;
  }
  con.PrintAt(row, column, Format(v > 1.0 ? tx::kLogSlotFormat : tx::kNaturalSlotFormat, S(label).c_str(), v));
}

// An ABC slot: label, magnitude to four decimals (two above the threshold) and name.
void AbcSlot(console::Console& con, int row, int column, std::string_view label, double v,
             const std::string& name, bool defined) {
  if (!defined) {
    con.PrintAt(row, column, Format("%-3s", S(label).c_str()) + S(tx::kMeridian));
    return;
  }
  const double magnitude = std::fabs(v);
  con.PrintAt(row, column, Format(magnitude > tx::kAbcThreshold ? tx::kShortSlotWideFormat : tx::kShortSlotFormat,
                                  S(label).c_str(), magnitude) + " " + name);
}

// The bracketed body name and, under it, the bracketed name relation (blinking when contrary).
void BodyAndMarker(console::Console& con, const std::string& bodyName, std::string_view marker) {
  con.PrintAt(4, 60, S(tx::kBracketOpen) + bodyName + S(tx::kBracketClose));
  if (marker == tx::kNameMarker) con.SetColour(31, 0);
  con.PrintAt(5, 60, S(tx::kBracketOpen) + S(marker) + S(tx::kBracketClose));
  con.SetColour(7, 0);
}

// Page 1's warning for a body below the horizon: a box over the result screen and two tones.
void BelowHorizonWarning(console::Console& con) {
  DrawBox(con, 12, 26, 8, S(tx::kBelowTitle));
  for (int row = 13; row <= 18; ++row) con.Blank(row, 29, 24);
  con.Tone(600, tx::kWarningToneMs);
  con.Tone(800, tx::kWarningToneMs);
  con.PrintAt(14, 30, tx::kBelowLine1);
  con.PrintAt(15, 30, tx::kBelowLine2);
  con.PrintAt(16, 30, tx::kBelowLine3);
}

// The values of page 1, in the order the navigator works them.
void DrawHaversineValues(console::Console& con, const HaversineWork& w) {
  const auto& label = tx::kHaversineLabels;
  AngleSlot(con, 4, 3, label[0], w.t, w.tSide);
  NumberSlot(con, 4, 21, tx::kLogHavTLabel, w.logHavT);
  AngleSlot(con, 6, 3, label[1], w.d, w.declinationSide);
  NumberSlot(con, 6, 21, tx::kLogCosDLabel, w.logCosD);
  AbcSlot(con, 6, 37, tx::kBLabel, w.b, w.bName, w.abcDefined);
  NumberSlot(con, 8, 21, tx::kLogCosLLabel, w.logCosL);
  AbcSlot(con, 8, 37, tx::kALabel, w.a, w.aName, w.abcDefined);
  AbcSlot(con, 8, 53, tx::kCLabel, w.c, w.cName, w.abcDefined);
  if (w.abcDefined) con.PrintAt(8, 69, Format(tx::kShortLogFormat, S(tx::kAzLabel).c_str(), w.azimuthAngle));
  AngleSlot(con, 10, 3, label[2], w.latDiff);
  con.PrintAt(10, 21, tx::kSumLabel);
  NumberSlot(con, 10, 37, "", w.logHavTheta);
  AngleSlot(con, 12, 3, label[3], w.L, w.latitudeSide);
  AngleSlot(con, 14, 3, label[4], w.theta);
  NumberSlot(con, 14, 53, tx::kNatHavThetaLabel, w.havTheta);
  AngleSlot(con, 16, 3, label[5], w.z);
  NumberSlot(con, 16, 53, tx::kNatHavLatDiffLabel, w.havLatDiff);
  con.PrintAt(16, 69, Format(tx::kNatHavZFormat, S(tx::kNatHavZLabel).c_str(), w.havZ));
  AngleSlot(con, 18, 3, label[6], w.ho, "", SignText(w.ho * 60.0, 0, "", tx::kMinus));
  con.PrintAt(20, 4, Format(tx::kInterceptFormat, w.intercept, w.direction.c_str()));
  con.PrintAt(20, 27, Format(tx::kAzimuthFormat, w.Zn));
  con.PrintAt(20, 39, tx::kHcResultLabel);
  AngleSlot(con, 20, 46, tx::kHcLabel, w.Hc, "", SignText(w.Hc * 60.0, 0, "", tx::kMinus));
  con.PrintAt(20, 62, tx::kLopLabel);
  con.PrintAt(20, 69, Format(tx::kLopFormat, w.lop));
}

}  // namespace

// Worksheet page 1, the cosine-haversine method.
// Given: con; the arguments in the page family's order (radians per degree; Ho; the direct
//   altitude (below 0: the warning only); the caption and its flag; latitude, declination
//   and LHA of the reduction, degrees; body name; method text; stamp; plain flag).
// Changes: unless the warning is shown: the page flags (1, 0, 0), pageTwoDrawn = 0 then
//   pageOneDrawn = 1, the screen, and the hand-back (declination and Ho to the minute, Zn,
//   intercept, direction text, method tag, body name).
void ReductionPage1(console::Console& con, double& radiansPerDegree, double& handDeclination,
                    double& handAzimuth, double& observedAltitude, double& handHo,
                    std::string& handBodyName, double& handIntercept, std::string& handDirection,
                    std::string& handMethodTag, double& directAltitude, std::string& caption,
                    PageFlag& captionFlag, double& /*unused*/, double& latitude, double& /*longitude*/,
                    double& declination, double& lha, std::string& /*latitudeSide*/,
                    std::string& bodyName, std::string& /*declinationSide*/, std::string& methodText,
                    std::string& stamp, PageFlag& pageOneDrawn, PageFlag& pageTwoDrawn,
                    PageFlag& /*quiet*/, PageFlag& /*returnToResults*/, PageFlag& pageOneShown,
                    PageFlag& pageTwoShown, PageFlag& pageThreeShown, PageFlag& plain) {
  if (directAltitude < 0) {
    BelowHorizonWarning(con);
    return;
  }
  pageOneShown = 1;
  pageTwoShown = 0;
  pageThreeShown = 0;
  pageTwoDrawn = 0;
  const HaversineWork w = WorkHaversine(radiansPerDegree, observedAltitude, latitude, declination, lha, methodText);
  con.SetColour(7, 0);
  con.Clear();
  if (plain != 1) {
    DrawBox(con, 1, 80, 22, "");
    const std::string rule = "\xD5" + std::string(19, pieces::kHorizontalB) + "\xB8";
    con.PrintAt(2, 2, rule);
    con.PrintAt(2, 59, rule);
  }
  DrawStampAndCaption(con, stamp, caption, captionFlag);
  con.PrintAt(2, 24, tx::kHaversineHeading);
  con.PrintAt(14, 22, tx::kDashRule);
  con.PrintAt(16, 21, tx::kDashRuleFromEnd);
  BodyAndMarker(con, bodyName, w.contrary ? tx::kContraryName : tx::kSameName);
  DrawHaversineValues(con, w);
  pageOneDrawn = 1;
  handDeclination = w.d;
  handHo = w.ho;
  handAzimuth = w.Zn;
  handIntercept = w.intercept;
  handDirection = w.direction;
  handMethodTag = S(tx::kHaversineTag);
  handBodyName = bodyName;
}

namespace {

// A number slot of page 2: label and value text in the common format (the fourth column in
// the shorter one).
void TableSlot(console::Console& con, int row, int column, std::string_view label, const std::string& value,
               bool fourth = false) {
  con.PrintAt(row, column, Format(fourth ? tx::kTableSlotShortFormat : tx::kTableSlotFormat, S(label).c_str(),
                                  value.c_str()));
}
// A table value in whole units, or a dash where there is none.
std::string TableValue(double v) { return Exists(v) ? Format(tx::kTableValueFormat, v) : S(tx::kNoValue); }
// An angle read back from the tables, to 0.1', with its name or side.
std::string AngleValue(double v, std::string_view after = {}) {
  return after.empty() ? DegMinTenthsText(v) : Format("%s %s", DegMinTenthsText(v).c_str(), S(after).c_str());
}
// Hc or Ho with its minus sign in front when negative.
std::string AltitudeValue(double v) { return S(SignText(v * 600.0, 0, "", tx::kMinus)) + DegMinTenthsText(v); }

// The values of page 2, in the order the navigator works them.
void DrawDividedValues(console::Console& con, const DividedWork& w) {
  TableSlot(con, 6, 6, tx::kTLabel, AngleValue(w.t, w.tSide));
  TableSlot(con, 8, 6, tx::kLatLabel, AngleValue(w.L, w.latitudeSide));
  TableSlot(con, 8, 26, tx::kATLabel, TableValue(w.aT));
  TableSlot(con, 8, 46, tx::kBDLabel, TableValue(w.bD));
  TableSlot(con, 8, 66, tx::kBRLabel, TableValue(w.bR), true);
  TableSlot(con, 10, 6, tx::kDecLabel, AngleValue(w.d, w.declinationSide));
  TableSlot(con, 10, 26, tx::kADLabel, TableValue(w.aD));
  TableSlot(con, 10, 46, tx::kBTLabel, TableValue(w.bT));
  if (w.Hc < 0) con.SetColour(31, 0);
  TableSlot(con, 12, 6, tx::kHcLabel, AltitudeValue(w.Hc));
  con.SetColour(7, 0);
  con.PrintAt(12, 21, tx::kKLabel);
  TableSlot(con, 12, 26, "", AngleValue(w.K, w.kSide));
  TableSlot(con, 12, 46, tx::kKLLabel, AngleValue(w.KL));
  TableSlot(con, 14, 6, tx::kHoLabel, AltitudeValue(w.ho));
  TableSlot(con, 14, 26, tx::kBKLLabel, TableValue(w.bKL));
  TableSlot(con, 14, 46, tx::kAKLLabel, TableValue(w.aKL));
  TableSlot(con, 14, 66, tx::kZnLabel, Format(tx::kZnValueFormat, w.Zn), true);
  TableSlot(con, 16, 6, tx::kZLabel, Format(tx::kZFormat, S(NorthSouth(w.L)).c_str(), std::fabs(w.Z), w.tSide.c_str()));
  con.PrintAt(16, 24, Format(tx::kInterceptFormat, w.intercept, w.direction.c_str()));
}

}  // namespace

// Worksheet page 2, the divided triangle of the A and B tables.
// Given: con; the arguments in the page family's order (radians per degree; Ho; caption and
//   flag; latitude, declination and LHA of the reduction, degrees; body name; stamp; plain).
// Changes: the page flags (0, 1, 0), pageOneDrawn = 0 then pageTwoDrawn = 1, the screen,
//   and the hand-back (row 10 declination, row 14 Zn and Ho, row 16 intercept and
//   direction, method tag, body name).
void ReductionPage2(console::Console& con, double& radiansPerDegree, double& handDeclination,
                    double& handAzimuth, double& observedAltitude, double& handHo,
                    std::string& handBodyName, double& handIntercept, std::string& handDirection,
                    std::string& handMethodTag, std::string& caption, PageFlag& captionFlag,
                    double& latitude, double& declination, double& lha, std::string& /*latitudeSide*/,
                    std::string& bodyName, std::string& /*declinationSide*/, std::string& /*methodText*/,
                    std::string& stamp, PageFlag& pageOneDrawn, PageFlag& pageTwoDrawn,
                    PageFlag& /*quiet*/, PageFlag& pageOneShown, PageFlag& pageTwoShown,
                    PageFlag& pageThreeShown, PageFlag& plain) {
  pageOneShown = 0;
  pageTwoShown = 1;
  pageThreeShown = 0;
  pageOneDrawn = 0;
  const DividedWork w = WorkDivided(radiansPerDegree, observedAltitude, latitude, declination, lha);
  con.SetColour(7, 0);
  con.Clear();
  if (plain != 1) {
    DrawBox(con, 1, 80, 18, "");
    const std::string side = "\xD5" + std::string(15, pieces::kHorizontalB) + "\xB8";
    con.PrintAt(2, 5, side + S(tx::kDividedRow2Middle) + side);
  }
  DrawStampAndCaption(con, stamp, caption, captionFlag);
  con.PrintAt(2, 23, tx::kDividedHeading);
  BodyAndMarker(con, bodyName, (w.L * w.d < 0) ? tx::kContraryName : tx::kSameName);
  DrawDividedValues(con, w);
  pageTwoDrawn = 1;
  handDeclination = w.d;
  handAzimuth = w.Zn;
  handHo = w.ho;
  handIntercept = w.intercept;
  handDirection = w.direction;
  handMethodTag = S(tx::kDividedTag);
  handBodyName = bodyName;
}

}  // namespace nav
