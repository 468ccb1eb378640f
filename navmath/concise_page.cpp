#include "navmath/concise_page.h"

#include <cmath>

#include "console/format.h"
#include "nav/angles.h"
#include "navmath/frames.h"
#include "navmath/page_texts.h"

namespace nav {

namespace {

namespace tx = page_texts;

// A fixed text as a string.
std::string S(std::string_view text) { return std::string(text); }
// Sign text of an angle shown in whole minutes.
std::string MinuteSign(double v, std::string_view plus = tx::kPlus) {
  return S(SignText(v * 60.0, 0, plus, tx::kMinus));
}

// Steps of the first table: the assumed position, A, B and Z1, and F.
// Notes:
//  1. Z1 and B take the minus sign when the hour angle is more than 90 degrees from the
//     meridian (the perpendicular then falls beyond the pole).
void FirstEntry(ConciseWork& w, double r, double latitude, double declination) {
  w.L = std::floor(latitude + 0.5);
  w.latitudeSide = S(w.L >= 0 ? tx::kNorth : tx::kSouth);
  w.declinationSide = S(w.declination >= 0 ? tx::kNorth : tx::kSouth);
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
  w.declinationSign = MinuteSign(w.d);
  const double L = w.L * r, t = w.t * r;
  double a = ArcSinDegrees(std::cos(L) * std::sin(t), r);
  w.A = RoundToMinute(a);
  const double z1 = ArcSinRatio(std::cos(t), std::cos(a * r), r);
  double b = ArcSinDegrees(std::cos(L) * std::sin(z1 * r), r);
  w.B = RoundToMinute(b);
  double z1Copy = z1;
  w.Z1 = RoundDecimals(z1Copy, 1);
  if (w.s > 90 || w.s < -90) {
    w.B = -std::fabs(w.B);
    w.Z1 = -std::fabs(w.Z1);
  } else {
    w.Z1 = std::fabs(w.Z1);
  }
  w.signB = MinuteSign(w.B);
  w.F = w.d + w.B;
  w.signF = MinuteSign(w.F);
}

// Steps of the second table: H and P from the whole degrees A0 and F0, and Z2.
// Notes:
//  1. Z2 is taken for A and F themselves, as a navigator interpolates it in the table for
//     their minutes: read at A0 and F0 alone it leaves Zn more than a degree out where Z2
//     changes fast (high altitudes, small A).
//  2. Z2 keeps the sign of cos F: beyond 90 degrees of F the body lies between the foot of
//     the perpendicular and the pole, and Z2 is taken off Z1. For F below 0 (the body below
//     the horizon of the assumed position) the angle is obtuse: Z2 = 180 - Z2.
void SecondEntry(ConciseWork& w, double r) {
  w.A0 = WholeDegreesHalfEven(w.A);
  w.F0 = WholeDegreesHalfEven(w.F);
  double h = ArcSinDegrees(std::cos(w.A0 * r) * std::sin(w.F0 * r), r);
  w.H = RoundToMinute(h);
  if (w.F < 0) w.H = -w.H;
  w.signH = MinuteSign(w.H, tx::kNoSign);
  // Z2 interpolated for the minutes of A and F.
  const double absF = std::fabs(w.F) * r;
  const double sinH = std::cos(w.A * r) * std::sin(absF);
  double z2 = ArcSinRatio(std::cos(absF), std::sqrt(std::fmax(1.0 - sinH * sinH, 0.0)), r);
  w.Z2 = RoundDecimals(z2, 1);
  const double p = ArcSinDegrees(std::cos(w.A0 * r) * std::sin(std::fabs(w.Z2) * r), r);
  w.P0 = std::nearbyint(p);
  if (w.F < 0) w.Z2 = 180.0 - w.Z2;
  w.signZ2 = S(SignText(w.Z2, 1, tx::kPlus, tx::kMinus));
}

// The two corrections for the minutes of F and of A.
// Notes:
//  1. corr1 = sin P0 x (F - F0) and corr2 = -cos Z2 x (|A| - A0): the first-order change of
//     H = arcsin(cos A sin F) with F and A (d H / d F = sin P, d H / d |A| = -cos Z2).
//  2. Each fraction is folded about the whole degree the table was entered with, so its sign
//     follows the direction of that rounding, also for an exact half (F of 13°30' enters as
//     14 degrees and its correction is negative).
//  3. Beyond 90 degrees of |F| sin F falls as F grows, and for F below 0 H is negative: each
//     reverses the sign of corr1.
void Corrections(ConciseWork& w, double r) {
  const double absF = std::fabs(w.F);
  const bool fUp = RoundedUp(w.F);
  double c1 = std::sin(w.P0 * r) * std::fabs(absF - w.F0);
  w.corr1 = RoundToMinute(c1);
  if ((absF < 90 && fUp) || (absF > 90 && !fUp)) w.corr1 = -w.corr1;
  if (w.F < 0) w.corr1 = -w.corr1;
  w.signCorr1 = MinuteSign(w.corr1);
  double c2 = std::cos(w.Z2 * r) * std::fabs(std::fabs(w.A) - w.A0);
  w.corr2 = RoundToMinute(c2);
  if (!RoundedUp(w.A)) w.corr2 = -w.corr2;
  w.signCorr2 = MinuteSign(w.corr2);
}

}  // namespace

// Works the sight by the concise sight reduction tables.
// Given: radiansPerDegree (pi/180); observedAltitude Ho; declination; latitude, longitude
//   (the position, west positive); gha; lha (the main flow's own, [0, 360)), all degrees;
//   methodText (the small-intercept rule applies to the assumed-position text).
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
ConciseWork WorkConcise(double radiansPerDegree, double observedAltitude, double declination,
                        double latitude, double longitude, double gha, double lha,
                        const std::string& methodText) {
  const double r = radiansPerDegree;
  ConciseWork w;
  // Inputs to the minute; the LHA also in its signed form.
  w.gha = ToMinute(gha);
  w.declination = ToMinute(declination);
  w.longitude = ToMinute(longitude);
  w.ho = ToMinute(observedAltitude);
  w.lha = ToMinute(lha);
  w.s = NormSignedDegrees(w.lha);
  FirstEntry(w, r, latitude, declination);
  SecondEntry(w, r);
  Corrections(w, r);
  w.Hc = w.H + w.corr1 + w.corr2;
  w.signHc = MinuteSign(w.Hc, tx::kNoSign);
  const double difference = w.Hc - w.ho;
  w.towardAway = S(difference >= 0 ? tx::kAway : tx::kToward);
  w.direction = w.towardAway;
  w.intercept = std::fabs(difference) * 60.0;
  if (methodText == tx::kSmallInterceptMethod && w.intercept < 0.5) w.direction = S(tx::kSmallIntercept);
  w.Z = std::nearbyint((w.Z1 + w.Z2) * 10.0) / 10.0;
  if (w.L >= 0) {
    w.Zn = lha >= 180 ? w.Z : 360.0 - w.Z;
  } else {
    w.Zn = lha >= 180 ? 180.0 - w.Z : 180.0 + w.Z;
  }
  w.Zn = NormDegrees(w.Zn);
  w.wholeZn = std::nearbyint(w.Zn);
  return w;
}

namespace {

// The frame of page 3: the outer box, the rule under the heading, the divider of the
// position block and the two entry boxes.
void DrawConciseFrame(console::Console& con) {
  using namespace pieces;
  DrawBox(con, 1, 80, 22, "");
  con.PrintAt(3, 1, "\xC6" + std::string(78, kHorizontalB) + "\xB5");
  con.PrintAt(3, 27, "\xCB");
  for (int row = 4; row <= 21; ++row) con.PrintAt(row, 27, std::string(1, kVerticalB));
  con.PrintAt(22, 27, "\xD0");
  con.PrintAt(4, 35, tx::kConciseBoxTop);
  con.PrintAt(5, 35, tx::kConciseBoxMiddle);
  con.PrintAt(6, 35, tx::kConciseBoxBottom);
  con.PrintAt(11, 43, tx::kSmallBoxTop);
  con.PrintAt(12, 43, tx::kSmallBoxMiddle);
  con.PrintAt(13, 43, tx::kSmallBoxBottom);
}

// Fixed labels: heading, entry label, the two position blocks, column heads.
void DrawConciseLabels(console::Console& con) {
  // Centred about column 42, so that the almanac stamp at (2, 59) leaves it whole.
  con.PrintAt(2, 42 - static_cast<int>(tx::kConciseHeading.size()) / 2, tx::kConciseHeading);
  con.SetColour(1, 0);
  con.PrintAt(5, 3, tx::kConciseEntryLabel);
  con.SetColour(7, 0);
  con.PrintAt(8, 7, tx::kWestBlockTitle);
  con.PrintAt(9, 3, tx::kGhaLabel);
  con.PrintAt(10, 3, tx::kLessLhaLabel);
  con.PrintAt(11, 3, tx::kAssumedLongitudeLabel);
  con.PrintAt(14, 7, tx::kEastBlockTitle);
  con.PrintAt(15, 3, tx::kLhaLabel);
  con.PrintAt(16, 3, tx::kLessGhaLabel);
  con.PrintAt(17, 3, tx::kAssumedLongitudeLabel);
  con.PrintAt(7, 28, tx::kConciseColumns);
  con.PrintAt(13, 28, tx::kPLabel);
  con.PrintAt(13, 34, tx::kHColumnLabel);
  con.PrintAt(13, 64, tx::kZ2Label);
  con.PrintAt(9, 45, tx::kDeclinationLabel);
  con.PrintAt(10, 45, tx::kFLabel);
  con.PrintAt(15, 28, tx::kCorrection1Label);
  con.PrintAt(16, 28, tx::kCorrection2Label);
}

// The position block: GHA, LHA and the assumed longitude, on the side of the longitude.
void DrawPositionBlock(console::Console& con, const ConciseWork& w, const std::string& longitudeSide) {
  const std::string letter = S(w.assumedLongitude < 0 ? tx::kEast : tx::kWest);
  const std::string longitude = DegMinText(w.assumedLongitude) + " " + letter;
  if (longitudeSide == tx::kWest) {
    con.PrintAt(9, 15, DegMinText(w.gha));
    con.PrintAt(10, 15, DegMinText(w.t));
    con.PrintAt(11, 15, longitude);
  } else {
    con.PrintAt(15, 15, DegMinText(w.t));
    con.PrintAt(16, 15, DegMinText(w.gha));
    con.PrintAt(17, 15, longitude);
  }
}

// The reduction block, rows 5 to 20 of the right part.
void DrawReductionBlock(console::Console& con, const ConciseWork& w) {
  using console::Format;
  con.PrintAt(5, 37, Format(tx::kConciseLatFormat, std::fabs(w.L), w.latitudeSide.c_str(), w.t));
  con.PrintAt(8, 28, Format(tx::kConciseRow8Format, "", w.signB.c_str(), "",
                            S(SignText(w.Z1, 1, tx::kPlus, tx::kMinus)).c_str(), std::fabs(w.Z1)));
  con.PrintAt(8, 33, DegMinText(w.A));
  con.PrintAt(8, 52, DegMinText(w.B));
  con.PrintAt(9, 28, Format(tx::kSignAtColumn51Format, "", w.declinationSign.c_str()));
  con.PrintAt(9, 52, DegMinText(w.declination) + " " + w.declinationSide);
  con.PrintAt(10, 28, Format(tx::kSignAtColumn51Format, "", w.signF.c_str()));
  con.PrintAt(10, 52, DegMinText(w.F));
  con.PrintAt(12, 45, Format(tx::kEntryBoxFormat, w.A0, w.F0));
  con.PrintAt(14, 28, Format(tx::kConciseRow14Format, w.P0, "", w.signZ2.c_str(), std::fabs(w.Z2)));
  con.PrintAt(14, 33, Format(" %s", DegMinText(w.H).c_str()));
  con.PrintAt(14, 33, w.signH);
  con.PrintAt(15, 28, Format(tx::kCorrectionFormat, S(tx::kCorrection1Label).c_str(), w.signCorr1.c_str(),
                             std::fabs(w.corr1) * 60.0));
  con.PrintAt(16, 28, Format(tx::kCorrectionFormat, S(tx::kCorrection2Label).c_str(), w.signCorr2.c_str(),
                             std::fabs(w.corr2) * 60.0));
  con.PrintAt(17, 28, Format(tx::kConciseZFormat, "", S(tx::kZLabel).c_str(), w.Z));
  if (w.Hc < 0) con.SetColour(31, 0);
  con.PrintAt(17, 28, tx::kHcLabel);
  con.PrintAt(17, 33, Format(" %s", DegMinText(w.Hc).c_str()));
  con.PrintAt(17, 33, w.signHc);
  con.SetColour(7, 0);
  con.PrintAt(18, 28, tx::kHoLabel);
  con.PrintAt(18, 33, Format(" %s", DegMinText(w.ho).c_str()));
  con.PrintAt(18, 33, SignText(w.ho * 60.0, 0, tx::kNoSign, tx::kMinus));
}

}  // namespace

// Worksheet page 3, the concise sight reduction tables.
// Given: con; the arguments in the page family's order (radians per degree; Ho; the caption
//   and its flag; declination, position latitude and longitude, GHA, the main LHA, degrees,
//   west positive; the longitude hemisphere text of the position; body name; method text;
//   stamp; quiet flag (1: compute only); plain flag (1: no frame)).
// Changes: the page flags (0, 0, 1); the working outputs (longitude, declination and Ho to
//   the minute, intercept in minutes, direction text, assumed latitude and longitude);
//   unless quiet, the screen and the hand-back (declination as reduced, whole-degree Zn,
//   Ho to the minute, body name, intercept, direction text, method tag).
// Notes:
//  1. The hand-back declination is the body's declination to the minute with its own name
//     (north positive), the centre of the circle of position that a fix draws; the page's d,
//     signed by name against the latitude, would put a southern observer's body in the wrong
//     hemisphere. Argument 13 keeps d.
void ReductionPage3(console::Console& con, double& radiansPerDegree, double& handDeclination,
                    double& handAzimuth, double& observedAltitude, double& handHo,
                    std::string& handBodyName, double& handIntercept, std::string& handDirection,
                    std::string& handMethodTag, std::string& caption, PageFlag& captionFlag,
                    double& longitudeToMinute, double& declinationToMinute, double& hoToMinute,
                    double& intercept, std::string& direction, double& assumedLatitude,
                    double& assumedLongitude, double& declination, double& latitude,
                    double& longitude, double& gha, double& /*directAltitude*/, double& lha,
                    std::string& /*latitudeSide*/, std::string& longitudeSide, std::string& bodyName,
                    std::string& /*declinationSide*/, std::string& methodText, std::string& stamp,
                    PageFlag& /*pageOneDrawn*/, PageFlag& /*pageTwoDrawn*/, PageFlag& quiet,
                    PageFlag& /*returnToResults*/, PageFlag& pageOneShown, PageFlag& pageTwoShown,
                    PageFlag& pageThreeShown, PageFlag& plain) {
  pageOneShown = 0;
  pageTwoShown = 0;
  pageThreeShown = 1;
  const ConciseWork w = WorkConcise(radiansPerDegree, observedAltitude, declination, latitude, longitude,
                                    gha, lha, methodText);
  longitudeToMinute = w.longitude;
  declinationToMinute = w.d;
  hoToMinute = w.ho;
  assumedLatitude = w.L;
  assumedLongitude = w.assumedLongitude;
  direction = w.towardAway;
  if (quiet == 1) return;
  direction = w.direction;
  intercept = w.intercept;
  con.SetColour(7, 0);
  con.Clear();
  if (plain != 1) DrawConciseFrame(con);
  DrawStampAndCaption(con, stamp, caption, captionFlag);
  DrawConciseLabels(con);
  DrawPositionBlock(con, w, longitudeSide);
  DrawReductionBlock(con, w);
  con.PrintAt(20, 28, console::Format(tx::kConciseRow20Format, intercept, direction.c_str(),
                                      w.Zn));
  handDeclination = w.declination;
  handAzimuth = w.wholeZn;
  handHo = w.ho;
  handIntercept = intercept;
  handDirection = direction;
  handMethodTag = std::string(tx::kConciseTag);
  handBodyName = bodyName;
}

}  // namespace nav
