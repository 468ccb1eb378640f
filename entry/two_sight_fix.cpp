#include "entry/two_sight_fix.h"

#include <cmath>
#include <string>

#include "entry/fix_screen.h"
#include "main/texts.h"
#include "nav/angles.h"
#include "navmath/frames.h"
#include "sight/cues.h"
#include "sight/results.h"
#include "sight/sight_reduction.h"

namespace {

constexpr double kR = nav::kRadiansPerDegree;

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
void PointOnCircle(const SightRecord& second, double bearing, double& latitude, double& longitude) {
  const Solved p = Solve(second.observedAltitude, second.declination, bearing);
  double k = p.k;
  latitude = nav::ArcSin(k) / kR;
  double west = second.gha + p.z;
  longitude = nav::NormSignedDegrees(west);
}

// Distance of a point from the second sight's DR position, degrees of arc.
double DistanceFromDr(const SightRecord& second, double latitude, double longitude) {
  double k = Solve(second.drLatitude, latitude, second.drLongitude - longitude).k;
  return nav::ArcCos(k) / kR;
}

// A line of the fix box at (row, column), ending its line.
void BoxLine(Program& p, int row, int column, std::string_view text) {
  p.con.Locate(row, column, false);
  p.con.PrintLine(text);
}

// One sight's method in the mismatch message: label and method text on `row`, then the
// remark beside it when its tag is the tag-match text, else the tag on the row below.
void MethodLines(Program& p, int row, std::string_view label, const SightRecord& sight) {
  BoxLine(p, row, 30, std::string(label) + sight.methodText);
  if (sight.methodTag == texts::kTagMatchText) {
    BoxLine(p, row, 35, texts::kTagRemark);
  } else {
    BoxLine(p, row + 1, 30, sight.methodTag);
  }
}

}  // namespace

// Distance and direction between two points of the sphere, or the point reached from one.
// Given: T, B, A (degrees). Read as (latitude 1, latitude 2, west longitude 1 minus west
//   longitude 2) the results are k = cos of the distance between the points and Z = the
//   direction angle at point 2 toward point 1; read as (altitude, declination, angle at the
//   geographical position) they are k = sin of the latitude reached and Z = its hour-angle
//   offset from the geographical position.
// Changes: T = k, B = Z (degrees, [0, 360)), A = D, the denominator of the direction.
// Notes:
//  1. D = cos T sin A + e, N = cos T cos A sin B - sin T cos B, Z = atan(N / D) + 90, plus
//     180 when D <= 0; k = cos T cos B cos A + sin T sin B (the cosine rule of spherical
//     trigonometry; Smart, Textbook on Spherical Astronomy, ch. I).
//  2. e (kSolveEpsilon, 1e-12) keeps D off zero when A is 0 or 180: two points on one
//     meridian then bear 0 or 180 instead of dividing by zero. It is far below any real
//     cos T sin A (an angle of 1e-12 rad is 2e-7 seconds of arc).
//  3. Z is used only through its sine and cosine or after reduction to (-180, 180].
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

// The running fix of two sights.
// Given: first, second: the sights (DR latitude and longitude, GHA, declination, Ho, and for
//   the first its azimuth from its DR position), degrees.
// Returns: true and the fix latitude (north positive), longitude (west positive, in
//   (-180, 180]) and its distance from the second DR position (nautical miles); false when
//   the two circles do not meet, with the outputs unchanged.
// Notes:
//  1. The first circle is carried to the second DR position: its altitude becomes the one
//     the first body would have shown from there, sin h1' = sin Ho1 cos r + cos Ho1 sin r
//     cos(C - Zn1), r the run and C its course.
//  2. The angle at the second geographical position between the first one and the fix
//     follows from the triangle of the two positions and the fix:
//     cos X = (sin h1' - sin Ho2 cos d) / (sin d cos Ho2), d the distance between the
//     geographical positions. Written with sin d rather than tan d cos d, it stays finite
//     when they lie 90 degrees apart; a zero denominator (d = 0, Ho2 = 90) or a quotient
//     that is not finite means no intersection.
//  3. Of the two intersections the one nearer the second DR position is taken; at equal
//     distances the second (Z1 + X).
bool SolveFix(const SightRecord& first, const SightRecord& second, double& latitude,
              double& longitude, double& distance) {
  // Distance and direction between the two geographical positions.
  const Solved gp = Solve(first.declination, second.declination, first.gha - second.gha);
  double k1 = gp.k;
  const double d = nav::ArcCos(k1);
  // The run between the DR positions, and the first circle carried over it.
  const Solved run = Solve(second.drLatitude, first.drLatitude, first.drLongitude - second.drLongitude);
  double r = run.k;
  const double carried = Solve(first.observedAltitude, nav::ArcSin(r) / kR, run.z - first.azimuth).k;
  // The angle at the second geographical position.
  const double ho2 = second.observedAltitude * kR;
  const double denominator = std::sin(d) * std::cos(ho2);
  if (denominator == 0.0) return false;
  double x = (carried - std::sin(ho2) * k1) / denominator;
  if (!std::isfinite(x) || x > 1.0 || x < -1.0) return false;
  const double angle = nav::ArcCos(x) / kR;
  // The two intersections and their distances from the second DR position.
  double lat1, lon1, lat2, lon2;
  PointOnCircle(second, gp.z - angle, lat1, lon1);
  PointOnCircle(second, gp.z + angle, lat2, lon2);
  const double dist2 = DistanceFromDr(second, lat2, lon2);
  const double dist1 = DistanceFromDr(second, lat1, lon1);
  if (dist1 < dist2) {
    latitude = lat1;
    longitude = lon1;
    distance = 60.0 * dist1;
  } else {
    latitude = lat2;
    longitude = lon2;
    distance = 60.0 * dist2;
  }
  return true;
}

// Stores the current sight as the first sight of a fix.
// Changes: storedSight = sightRecord; shownAzimuth = the record's azimuth as shown; then the
//   new-sight clearing (ClearSightValues).
// Notes:
//  1. A sight reduced from an assumed position, or shown on the concise page (whole-degree
//     azimuth), keeps for the fix the azimuth from its DR position, found by a quiet
//     reduction from there; the azimuth it showed is kept in shownAzimuth for the fix
//     screen.
//  2. shownAzimuth is set for every stored sight, so that the fix screen never puts an
//     azimuth of an earlier sight into this one.
void StoreSight(Program& p) {
  State& s = p.s;
  s.shownAzimuth = s.sightRecord.azimuth;
  if (s.methodText == texts::kAssumedPositionText || s.pageThreeShown == 1) {
    const std::string kept = s.methodText;
    s.methodText = std::string(texts::kConciseTableText);
    s.quietReduction = 1;
    ReduceSight(p);
    s.sightRecord.azimuth = s.azimuth;
    s.quietReduction = 0;
    s.methodText = kept;
  }
  s.storedSight = s.sightRecord;
  ClearSightValues(p);
}

// Opens the fix message box: a frame at rows 12 to 19, columns 28 to 53, its inside blanked,
// and the message-box cue.
void OpenFixBox(Program& p) {
  nav::DrawBox(p.con, 12, 26, 8, std::string(texts::kFixBoxTitle));
  for (int row = 13; row <= 18; ++row) p.con.Blank(row, 29, 24);
  CueDouble(p);
}

// The fix box with one message.
void ShowFixMessage(Program& p, FixMessage message) {
  OpenFixBox(p);
  switch (message) {
    case FixMessage::BelowHorizon:
      BoxLine(p, 14, 30, texts::kRefusalHead);
      BoxLine(p, 15, 30, texts::kBelowHorizonLine2);
      BoxLine(p, 16, 30, texts::kBelowHorizonLine3);
      break;
    case FixMessage::NoIntersection:
      BoxLine(p, 14, 30, texts::kRefusalHead);
      BoxLine(p, 15, 30, texts::kNoIntersectionLine2);
      BoxLine(p, 16, 30, texts::kNoIntersectionLine3);
      break;
    case FixMessage::NoFirstSight: BoxLine(p, 14, 30, texts::kNoFirstSightLine); break;
    case FixMessage::SameSight:
      BoxLine(p, 14, 30, texts::kSameSightLine1);
      BoxLine(p, 16, 30, texts::kSameSightLine2);
      break;
    case FixMessage::MethodMismatch:
      BoxLine(p, 13, 30, texts::kMismatchLine1);
      BoxLine(p, 14, 30, texts::kMismatchLine2);
      MethodLines(p, 15, texts::kFirstSightLabel, p.s.storedSight);
      MethodLines(p, 17, texts::kSecondSightLabel, p.s.sightRecord);
      break;
  }
}

// The fix of the stored sight and the current one.
// Returns: the fix prompt, with the fix screen shown; or, when the circles do not meet, the
//   short result prompt under the no-intersection box (the stored sight and any earlier fix
//   unchanged).
Place ComputeFix(Program& p) {
  State& s = p.s;
  p.con.SetColour(15, 0);
  p.con.Locate(12, s.pageThreeShown == 1 ? 44 : 32, false);
  p.con.PrintLine(texts::kFixComputingNotice);
  p.con.SetColour(7, 0);
  if (!SolveFix(s.storedSight, s.sightRecord, s.fixLatitude, s.fixLongitude, s.fixDistance)) {
    ShowFixMessage(p, FixMessage::NoIntersection);
    return Place::ResultPromptShort;
  }
  s.fixScreenMode = 0;
  ShowFixScreen(p);
  return Place::FixPrompt;
}

// The store-sight word of the result prompt: a sight below the horizon is refused.
Place StoreSightWord(Program& p) {
  if (p.s.computedAltitude < 0) {
    ShowFixMessage(p, FixMessage::BelowHorizon);
    return Place::ResultPromptFull;
  }
  StoreSight(p);
  return Place::FormTop;
}

// The fix word of the result prompt, with its refusals in the order they are tested.
// Notes:
//  1. A stored GHA of 0 means no sight has been stored.
Place FixWord(Program& p) {
  const State& s = p.s;
  const SightRecord& first = s.storedSight;
  const SightRecord& second = s.sightRecord;
  FixMessage refusal;
  if (s.computedAltitude < 0) {
    refusal = FixMessage::BelowHorizon;
  } else if (first.gha == 0) {
    refusal = FixMessage::NoFirstSight;
  } else if (second.gha == first.gha) {
    refusal = FixMessage::SameSight;
  } else if (first.methodTag != second.methodTag || first.methodText != second.methodText) {
    refusal = FixMessage::MethodMismatch;
  } else {
    return ComputeFix(p);
  }
  ShowFixMessage(p, refusal);
  return Place::ResultPromptFull;
}
