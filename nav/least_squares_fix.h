// The least-squares fix of two or more lines of position, advanced to the time of the last
// sight, with its error ellipse and the residual of each line.
#pragma once

#include <string>
#include <vector>


namespace nav {

// One line of position: the body's place at its sight, the observed altitude, the run of
// the ship from that sight to the time of the fix, and the line's own standard error.
struct FixLine {
  double gha = 0, declination = 0, observedAltitude = 0;  // degrees
  double runNorth = 0, runEast = 0;                        // nautical miles
  double sigma = 0;  // minutes of arc (nautical miles); 0: the least error of the fix
};

struct FixResult {
  bool ok = false;
  std::string why;             // when not ok
  double latitude = 0, longitude = 0;  // degrees, north and east positive
  int iterations = 0;
  double sigma = 0;            // standard error of a line of the least error, nautical miles
  double semiMajor = 0, semiMinor = 0, orientation = 0;  // 95 %: nmi, nmi, degrees true [0, 180)
  std::vector<double> azimuth;   // Zn of each line at the fix, degrees
  std::vector<double> residual;  // nmi, positive when the line lies toward the body
  int outlier = -1;              // index of a line that stands out, or -1
  double outlierRatio = 0;       // its leave-one-out residual over its expected error
  std::vector<double> ratio;     // each line's leave-one-out ratio; 0 when not tested
  // The lines FixLeavingOutBlunders left out, in the order it left them, each with the
  // ratio that told it apart; none from LeastSquaresFix itself.
  std::vector<int> leftOut;
  std::vector<double> leftOutRatio;
  bool threeLinesDisagree = false;  // three lines whose spread is far beyond their error
  double bestCut = 0;  // the cut of the two lines nearest a right angle, degrees [0, 90]
  double geometrySemiMajor = 0;  // the 95 % semi-major axis of the least error alone, nmi
  bool weak = false;   // no two lines cut at kWeakCut or more, or geometrySemiMajor beyond kWeakSemiMajor
};

// Least standard error of one line of position, minutes of arc (nautical miles), used when
// the lines agree better than that or are too few to say how well they agree.
inline constexpr double kLineSigmaMinutes = 0.5;
// 95 % of a two-dimensional normal distribution lies within this many standard deviations
// along the ellipse's axes: sqrt(-2 ln 0.05).
inline constexpr double kEllipse95 = 2.4477468306808166;
// Iterations end when the fix moves less than this, nautical miles.
inline constexpr double kFixConvergence = 0.01;
// A fix is weak when no two of its lines cut at this angle or more (degrees; a cut of c and
// one of 180 - c are the same pair of lines) ...
inline constexpr double kWeakCut = 30.0;
// ... or when its 95 % ellipse reaches farther than this from it (nautical miles).
inline constexpr double kWeakSemiMajor = 10.0;
// A line's leave-one-out residual beyond this many expected errors is named.
inline constexpr double kOutlierRatio = 3.0;

// Ho - Hc of a line at a point, and the body's azimuth there.
// Given: line; latitude, longitude, the point at the time of the fix (degrees, north and
//   east positive).
// Returns: Ho - Hc, nautical miles, positive when the line lies toward the body; zn, the
//   azimuth (degrees true) from the place the ship had at the sight.
double LineResidual(const FixLine& line, double latitude, double longitude, double& zn);

// Solves the fix.
// Given: lines; startLatitude,
//   startLongitude, the DR at the time of the fix (degrees, north and east positive);
//   sigmaMinutes, the least standard error of a line (0: kLineSigmaMinutes).
// Returns: the fix, or ok = false with the reason (lines nearly parallel, no convergence, a
//   fix on a pole itself).
// Notes:
//  1. Each iteration carries the estimate back along every line's run to the place the ship
//     had at that sight, reduces the sight there (nav/sight_reduction.h) (Hc and Zn from
//     the DR position), and moves the estimate by the least-squares solution of
//     cos Zn dN + sin Zn dE = Ho - Hc. Near the fix the linearised lines are the tangents of
//     the circles of equal altitude, so the iteration ends on the exact intersection of two
//     circles and on the least-squares point of more (Bowditch, American Practical
//     Navigator, ch. 20, the computed fix by least squares).
//  2. The standard error of one line is the larger of sigmaMinutes and the spread of the
//     residuals (n - 2 degrees of freedom); the covariance of the fix is that squared times
//     (A'A)^-1, and the ellipse scales its axes by kEllipse95.
//  3. The geometry is judged by the best cut of any two lines at the fix and by the ellipse
//     that the least error alone would give (weak, bestCut, geometrySemiMajor): lines that
//     cut flat let a small error of one move the fix far along the other, whatever their
//     residuals say. Lines that disagree widen semiMajor but do not make the geometry weak.
//  4. With four lines or more each line is compared with the fix of the others (its
//     leave-one-out residual over its expected error, ratio); the worst beyond
//     kOutlierRatio is named. Three lines can say only that they disagree, not which one
//     is wrong.
//  5. A line with its own sigma (the line of a run of sights, which is better than one
//     sight) weighs (least error / sigma)^2 against a line of the least error: the normal
//     matrix, the spread, the ellipse and the test of the odd line are those of the
//     weighted lines. The spread is then in units of a line of the least error, so that
//     sigma stays the error of such a line; lines that agree within their own errors give
//     the ellipse of those errors, lines that disagree widen it by their spread. Lines all
//     without sigma are exactly the fix of note 2.
FixResult LeastSquaresFix(const std::vector<FixLine>& lines, double startLatitude,
                   double startLongitude, double sigmaMinutes);

// Solves the fix, leaving out the lines that stand out from the others.
// Given: as LeastSquaresFix, fewer than 2^32 lines.
// Returns: the fix of the lines kept, with azimuth, residual and ratio for every line given
//   (a line left out has its residual from the fix of the others), the lines left out in
//   leftOut, and in outlier a line still standing out that could not be left out.
// Notes:
//  1. While four lines or more are kept and one of them stands out (note 4 of
//     LeastSquaresFix), the worst is left out and the fix worked again from the rest, from
//     the fix before. No more than a third of the lines given are ever left out: beyond that
//     the lines disagree among themselves, and which are wrong is no longer plain.
//  2. A book of many lines leaves out up to a tenth of the kept lines in one round, the worst
//     first and each beyond kOutlierRatio, so that the rounds stay few however long the
//     book; below twenty kept lines that is one line a round.
FixResult FixLeavingOutBlunders(const std::vector<FixLine>& lines, double startLatitude,
                                double startLongitude, double sigmaMinutes);

}  // namespace nav
