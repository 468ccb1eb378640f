// Building blocks of the almanac computation, declared for the almanac and its tests.
#pragma once

namespace almanac {

// Sum of a Chebyshev series by Clenshaw's recurrence.
// Given: coefficients  n values, highest order first, the lowest (order 0) counted half
//        n             number of coefficients
//        u             twice the Chebyshev argument x, [-2, +2]
// Returns: c0 / 2 + sum of ck Tk(u / 2) over k = 1 .. n - 1.
// Reference: Clenshaw, C. W., Math. Tables Aids Comput. 9 (1955) 118.
inline double SeriesSum(const double* coefficients, int n, double u) {
  double b0 = 0.0, b1 = 0.0, b2 = 0.0, twoBefore = 0.0;
  // Run the recurrence from the highest order down, keeping the value two steps back.
  for (int i = 0; i < n; ++i) {
    twoBefore = b2;
    b0 = u * b1 - b2 + coefficients[i];
    b2 = b1;
    b1 = b0;
  }
  return (b0 - twoBefore) / 2.0;
}

// K series of one length and argument, side by side in memory, summed in one pass.
// Given: coefficients  K blocks of n values, each as SeriesSum takes them; n; u.
// Changes: sums, the K sums, each equal to the bit to SeriesSum of its block.
// Notes:
//  1. The K recurrences are independent, so the processor runs them in parallel: the cost
//     of a body's two or three series is about that of one.
template <int K>
void SeriesSums(const double* coefficients, int n, double u, double (&sums)[K]) {
  double b0[K] = {}, b1[K] = {}, b2[K] = {}, twoBefore[K] = {};
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < K; ++k) {
      twoBefore[k] = b2[k];
      b0[k] = u * b1[k] - b2[k] + coefficients[k * n + i];
      b2[k] = b1[k];
      b1[k] = b0[k];
    }
  }
  for (int k = 0; k < K; ++k) sums[k] = (b0[k] - twoBefore[k]) / 2.0;
}

// Right ascension of the low-precision Sun from the quantities of its formula.
// Given: x  sin L cos e;  y  -cos L (L the Sun's longitude minus 180 degrees, e the
//        obliquity);  radiansPerDegree  pi/180.
// Returns: the right ascension in degrees, [0, 360].
// Notes:
//  1. The formula divides y by x; at x = 0 (the Sun at an equinox to the last bit) the
//     quotient is infinite, so that case returns the limit, 0 or 180 degrees.
double LowSunRightAscension(double x, double y, double radiansPerDegree);

// Outputs of the low-precision part.
struct LowPrecision {
  double ghaAries, lhaAries, ghaSun, declinationSun, semiDiameter;
};

// Low-precision sidereal time and Sun for a Greenwich date and UT.
// Given: low, the 22 constants of the year's tables (YearTables::low); radiansPerDegree;
//        time (UT hours); dayOfMonth, month, year, the Greenwich date (the day of the
//        month may be 0 or 32); longitude (degrees, west positive).
// Returns: GHA and LHA of Aries, GHA, declination and semi-diameter of the Sun (degrees).
// Notes:
//  1. Sidereal time to about 0.1 s, the Sun to about 0.01 degree; the day count is the
//     classic Julian day number formula, so a day of the month of 0 or 32 is the day
//     before or after the month.
// Reference: Meeus, J., Astronomical Algorithms, 2nd ed. (1998), chapters 7, 12, 25.
LowPrecision LowPrecisionPart(const double* low, double radiansPerDegree, double time,
                              int dayOfMonth, int month, int year, double longitude);

}  // namespace almanac
