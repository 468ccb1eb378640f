// The running fix of two sights: the first sight's circle of equal altitude, carried to the
// second DR position, intersected with the second sight's.
//
// Angles are degrees; latitude and declination positive north, longitude and GHA positive
// west.
#pragma once

#include <optional>

namespace nav {

// A line of position as the fix takes it: the circle of equal altitude of a sight and the
// DR position it was reduced from.
//   drLatitude, drLongitude   the DR position of the sight (west positive)
//   gha, declination          the body's geographical position at the sight
//   azimuth                   Zn from the DR position
//   observedAltitude          Ho, the circle's altitude
struct LineOfPosition {
  double drLatitude = 0, drLongitude = 0, gha = 0, declination = 0, azimuth = 0;
  double observedAltitude = 0;
};

// A fix: latitude (north positive), longitude (west positive, (-180, 180]), degrees; its
// distance from the second DR position, nautical miles; and the angle at which its two lines
// cut, degrees [0, 90], negative while no fix has been made.
struct Fix {
  double latitude = 0, longitude = 0, distance = 0;
  double cut = -1;
};

// Lines that cut at less than this make a weak fix: a small error of either line moves it
// far along the other (degrees).
inline constexpr double kWeakCutDegrees = 30.0;

// The angle at which two lines of position cut.
// Given: zn1, zn2, the azimuths of the two bodies from the point where they cut (degrees).
// Returns: the acute angle between the lines, degrees [0, 90], as the navigator reads it.
// Notes:
//  1. A line of position stands square to its body's azimuth, so the lines cut at the
//     angle between the azimuths, or at 180 degrees less it when that is smaller: bodies
//     120 degrees apart in azimuth give lines that cut at 60; bodies 180 degrees apart
//     give parallel lines again.
double CutAngle(double zn1, double zn2);

// Added to a denominator of SphericalSolve so that it is never zero (see its notes).
inline constexpr double kSolveEpsilon = 1e-12;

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
void SphericalSolve(double& t, double& b, double& a);

// The running fix of two sights.
// Given: first, second: the sights (DR latitude and longitude, GHA, declination, Ho, and for
//   the first its azimuth from its DR position), degrees.
// Returns: the fix latitude (north positive), longitude (west positive, in (-180, 180]) and
//   its distance from the second DR position (nautical miles) and the angle of cut of the two
//   lines there (the azimuths of the two bodies from the fix); none when the two circles do
//   not meet.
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
std::optional<Fix> SolveFix(const LineOfPosition& first, const LineOfPosition& second);

}  // namespace nav
