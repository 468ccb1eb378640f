// Building blocks of the almanac computation, declared for the almanac and its tests.
#pragma once

namespace almanac {

// One step after another of Clenshaw's recurrence for a Chebyshev series, highest order
// first (see SeriesSum); several such run side by side where their sums are independent.
struct Clenshaw {
  double b0 = 0.0, b1 = 0.0, b2 = 0.0, twoBefore = 0.0;
  // Takes the next coefficient c at the argument u.
  void Step(double u, double c) {
    twoBefore = b2;
    b0 = u * b1 - b2 + c;
    b2 = b1;
    b1 = b0;
  }
  // The sum of the coefficients taken so far, the last counted half.
  double Sum() const { return (b0 - twoBefore) / 2.0; }
};

// Sum of a Chebyshev series by Clenshaw's recurrence.
// Given: coefficients  n values, highest order first, the lowest (order 0) counted half
//        n             number of coefficients
//        u             twice the Chebyshev argument x, [-2, +2]
// Returns: c0 / 2 + sum of ck Tk(u / 2) over k = 1 .. n - 1.
// Reference: Clenshaw, C. W., Math. Tables Aids Comput. 9 (1955) 118.
inline double SeriesSum(const double* coefficients, int n, double u) {
  Clenshaw c;
  for (int i = 0; i < n; ++i) c.Step(u, coefficients[i]);
  return c.Sum();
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
//  2. With sunDeclination false the declination is left 0: the almanac skips its arc sine
//     where the tables' own declination of the body takes its place.
// Reference: Meeus, J., Astronomical Algorithms, 2nd ed. (1998), chapters 7, 12, 25.
LowPrecision LowPrecisionPart(const double* low, double radiansPerDegree, double time,
                              int dayOfMonth, int month, int year, double longitude,
                              bool sunDeclination = true);

}  // namespace almanac
