#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "almanac/almanac_tables.h"
#include "almanac/tables/y2028.h"
#include "almanac/tables/y2050.h"
#include "almanac/bodies.h"
#include "almanac/calendar.h"
#include "almanac/ephemeris.h"
#include "almanac/series.h"
#include "nav/angles.h"

using almanac::AlmanacValues;

namespace {

// One minute of arc in degrees, so 0.02 * kArcmin is about 0.00033 degrees.
constexpr double kArcmin = 1.0 / 60.0;

// Difference of two angles in degrees, reduced to (-180, +180].
double AngleDiff(double a, double b) {
  // fmod keeps the sign of its first argument and stays within 360 either way, so one correction
  // is enough. For a = 0.1 and b = 359.9 it gives -359.8, which becomes 0.2; without this, two
  // nearly equal angles on either side of 0 would look a full turn apart.
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

// One Ephemeris call: the body by its stored name (a name the catalogue lacks stands for
// none, as Aries), the instant, the longitude, and the values it gave.
struct Call {
  double time = 0, longitude = 0;
  // The day of the month and the day of the year are set separately and nothing here checks one
  // against the other. The caller keeps them in step: in 2028, month 7 with day 0 goes with day
  // 182, and month 7 with day 1 goes with day 183.
  int dayOfMonth = 0, dayOfYear = 0, month = 0, year = almanac::kAlmanacYear;
  std::string body;
  // The results from here down hold placeholders until Run overwrites every one of them. A test
  // that expects 0 or an empty marker therefore sees a value that Ephemeris gave, not a default
  // left in place.
  double gha = -1, dec = -1, ghaHour = -1, decHour = -1, sha = -1, ghaAries = -1;
  double lhaAries = -1, ghaAriesHour = -1, ariesIncrement = -1, ghaSunLow = -1;
  double hp = -7.0, sd = -7.0;
  std::string marker = "none";

  // Looks the body up, asks Ephemeris once and copies the whole answer into the result fields. The
  // inputs are left as they were, so a test can change a field such as month or longitude after
  // MakeCall and before Run.
  void Run() {
    const almanac::Body* found = almanac::FindBody(body);
    // FindBody gives a null pointer for a name it does not hold, so it must be tested before it is
    // dereferenced; Aries then takes the body's place.
    const AlmanacValues v = almanac::Ephemeris(found ? *found : almanac::kAriesBody,
                                               {year, month, dayOfMonth, dayOfYear, time}, longitude);
    gha = v.gha, dec = v.declination, ghaHour = v.ghaHour, decHour = v.declinationHour;
    sha = v.sha, ghaAries = v.ghaAries, lhaAries = v.lhaAries, ghaAriesHour = v.ghaAriesHour;
    ariesIncrement = v.ariesIncrement, ghaSunLow = v.ghaSunLow, hp = v.horizontalParallax;
    sd = v.semiDiameter, marker = std::string(v.starMarker);
  }
};

// The year stays at kAlmanacYear and the longitude at 0 unless the caller sets them afterwards.
// The order is month, day of month, day of year: three ints in a row, which the compiler cannot
// tell apart if they are swapped.
Call MakeCall(std::string body, int month, int dom, int doy, double hours) {
  Call c;
  c.body = std::move(body);
  c.month = month;
  c.dayOfMonth = dom;
  c.dayOfYear = doy;
  c.time = hours;
  return c;
}

// The almanac values of a stored body name at a Greenwich date and UT, the local date in
// 2028 unless a year is given.
AlmanacValues AlmanacAt(std::string_view body, int month, int dom, int doy, double hours,
                        int year = almanac::kAlmanacYear) {
  return almanac::AlmanacAt(almanac::BodyNamed(body), {year, month, dom, doy, hours});
}

// Apparent places from JPL DE405 reduced with ERFA (tools/ephemeris/spot_values.py), never
// from running Ephemeris. Margins: month 7 with Greenwich day 182, month 12 with day 367,
// month 9 with day 275; in the first half, month 1 with day 0 (31 December 2027, from the
// tables of 2027), month 6 with day 183 (1 July), month 4 with day 91. Then 2001 to 2050:
// the ends of the span (31 December 2000 and 1 January 2051 in the margins), 29 February
// 2024, tonight's sky of 20 December 2026, and 31 December into 1 January across two years.
struct Spot {
  // One reference place, its angles in degrees and its hours in UT. A zero in hp or sd means that
  // there is nothing to compare, not that the almanac has to give zero.
  int year;
  const char* body;
  int month, dayOfMonth, dayOfYear;
  double hours, gha, dec, hp, sd;
};
// Several rows come in pairs on either side of a block or month boundary. The Moon of 29 February
// 2028 at 23.5 h and of 1 March at 0.5 h has days 60 and 61 and moves 14.54 degrees in GHA over
// that hour, so a day lost or counted twice at the leap day would show at once. A new row needs
// the Greenwich day of its own year: 1 March is day 61 in 2028 but day 60 in 2001.
constexpr Spot kSpots[] = {
    {2028, "SUN LL", 7, 1, 183, 12.0, 359.000429, 23.046269, 0.000000, 0.262197},
    {2028, "SUN UL", 12, 21, 356, 15.25, 49.148612, -23.435555, 0.000000, 0.270973},
    {2028, "SUN LL", 7, 0, 182, 20.5, 126.531223, 23.091884, 0.000000, 0.262199},
    {2028, "SUN UL", 12, 32, 367, 6.0, 269.103665, -22.971570, 0.000000, 0.271096},
    {2028, "MOON LL", 7, 31, 213, 23.5, 44.451198, -25.941777, 0.940358, 0.256142},
    {2028, "MOON UL", 8, 1, 214, 0.5, 58.896104, -25.943480, 0.939970, 0.256036},
    {2028, "MOON LL", 9, 31, 275, 13.0, 220.722471, -1.894782, 0.899669, 0.245060},
    {2028, "MOON UL", 11, 17, 322, 4.75, 246.743712, -24.240794, 0.988306, 0.269201},
    {2028, "VENUS", 9, 22, 266, 6.25, 314.788276, 15.119136, 0.000000, 0.000000},
    {2028, "MARS", 10, 15, 289, 18.0, 146.855883, 14.453484, 0.000000, 0.000000},
    {2028, "JUPITER", 11, 30, 335, 3.0, 275.395955, -6.817389, 0.000000, 0.000000},
    {2028, "SATURN", 12, 31, 366, 23.99, 67.752938, 10.634273, 0.000000, 0.000000},
    {2028, "ARCTURUS", 8, 10, 223, 20.0, 45.578081, 19.035819, 0.000000, 0.000000},
    {2028, "RIGIL KENTAURUS", 12, 1, 336, 4.0, 270.150074, -60.951766, 0.000000, 0.000000},
    {2028, "KOCHAB", 9, 30, 274, 12.0, 327.112369, 74.039307, 0.000000, 0.000000},
    {2028, "SIRIUS", 7, 0, 182, 2.0, 207.073164, -16.756420, 0.000000, 0.000000},
    {2028, "SUN UL", 1, 0, 0, 18.0, 89.254903, -23.073261, 0.000000, 0.271078},
    {2028, "SUN LL", 1, 1, 1, 0.5, 186.722603, -23.052611, 0.000000, 0.271080},
    {2028, "SUN UL", 5, 20, 141, 10.0, 330.859414, 20.129873, 0.000000, 0.263400},
    {2028, "SUN LL", 6, 31, 183, 4.0, 239.016260, 23.070162, 0.000000, 0.262198},
    {2028, "MOON LL", 1, 0, 0, 21.0, 89.249837, -11.616792, 0.900982, 0.245417},
    {2028, "MOON UL", 2, 29, 60, 23.5, 124.884986, 16.632742, 0.919428, 0.250442},
    {2028, "MOON LL", 3, 1, 61, 0.5, 139.425895, 16.815146, 0.919771, 0.250535},
    {2028, "MOON UL", 6, 30, 182, 22.0, 45.431181, -15.658916, 0.974951, 0.265564},
    {2028, "MOON LL", 6, 31, 183, 3.0, 117.836775, -16.668133, 0.973398, 0.265141},
    {2028, "VENUS", 2, 14, 45, 19.25, 65.217602, 3.437400, 0.000000, 0.000000},
    {2028, "VENUS", 6, 1, 153, 6.0, 270.367879, 23.014730, 0.000000, 0.000000},
    {2028, "MARS", 1, 20, 20, 5.0, 238.314708, -17.963616, 0.000000, 0.000000},
    {2028, "MARS", 4, 12, 103, 16.5, 71.657453, 6.654424, 0.000000, 0.000000},
    {2028, "JUPITER", 3, 31, 91, 23.99, 18.162379, 5.278598, 0.000000, 0.000000},
    {2028, "JUPITER", 4, 0, 91, 12.0, 197.767189, 5.256788, 0.000000, 0.000000},
    {2028, "SATURN", 1, 15, 15, 8.0, 213.534453, 6.071275, 0.000000, 0.000000},
    {2028, "SATURN", 6, 31, 183, 1.0, 257.254512, 12.275207, 0.000000, 0.000000},
    {2028, "ACHERNAR", 1, 0, 0, 12.0, 254.998835, -57.098174, 0.000000, 0.000000},
    {2028, "CANOPUS", 2, 10, 41, 3.0, 88.584202, -52.714811, 0.000000, 0.000000},
    {2028, "KOCHAB", 5, 25, 146, 22.0, 351.325374, 74.039415, 0.000000, 0.000000},
    {2028, "SIRIUS", 6, 31, 183, 2.0, 208.058780, -16.756376, 0.000000, 0.000000},
    {2001, "SUN LL", 1, 0, 0, 12.0, 359.205011, -23.052310, 0.000000, 0.271089},
    {2001, "MOON LL", 2, 28, 59, 23.0, 100.585196, 11.957604, 0.943592, 0.257023},
    {2001, "MOON UL", 3, 1, 60, 1.0, 129.626913, 12.315631, 0.944484, 0.257266},
    {2001, "VENUS", 4, 1, 91, 5.5, 267.689685, 10.422761, 0.000000, 0.000000},
    {2001, "MARS", 12, 32, 366, 20.0, 52.530347, -5.572704, 0.000000, 0.000000},
    {2001, "JUPITER", 6, 15, 166, 14.0, 30.699527, 22.975423, 0.000000, 0.000000},
    {2001, "SATURN", 9, 30, 273, 3.25, 343.793866, 20.772565, 0.000000, 0.000000},
    {2001, "SIRIUS", 2, 10, 41, 19.0, 324.616549, -16.720601, 0.000000, 0.000000},
    {2024, "MOON UL", 2, 29, 60, 6.0, 39.773315, -13.272979, 0.910607, 0.248039},
    {2024, "SUN LL", 2, 29, 60, 12.0, 356.901340, -7.672710, 0.000000, 0.269068},
    {2026, "MOON UL", 12, 20, 354, 18.0, 320.752881, 20.434170, 0.991854, 0.270168},
    {2026, "SUN UL", 12, 31, 365, 23.5, 171.701509, -23.038140, 0.000000, 0.271083},
    {2026, "VEGA", 12, 20, 354, 17.25, 68.598080, 38.809200, 0.000000, 0.000000},
    {2026, "JUPITER", 12, 20, 354, 20.0, 239.967545, 13.368109, 0.000000, 0.000000},
    {2026, "SATURN", 12, 20, 354, 18.5, 358.504491, 0.879654, 0.000000, 0.000000},
    {2026, "VENUS", 10, 1, 274, 0.5, 163.677006, -20.974333, 0.000000, 0.000000},
    {2026, "MARS", 7, 0, 181, 22.0, 189.535093, 20.164999, 0.000000, 0.000000},
    {2027, "MOON LL", 1, 0, 0, 22.0, 230.272718, -13.391345, 0.934570, 0.254566},
    {2027, "SUN LL", 1, 0, 0, 22.0, 149.208927, -23.043048, 0.000000, 0.271083},
    {2027, "SUN UL", 3, 31, 90, 23.9, 177.482204, 4.367406, 0.000000, 0.266823},
    {2027, "SUN LL", 4, 0, 90, 23.95, 178.232359, 4.368212, 0.000000, 0.266822},
    {2027, "MOON UL", 2, 28, 59, 12.0, 87.453732, -27.161884, 0.912150, 0.248459},
    {2027, "MOON LL", 3, 1, 60, 12.0, 74.976092, -27.684303, 0.905987, 0.246781},
    {2027, "ANTARES", 7, 15, 196, 21.0, 0.705810, -26.493627, 0.000000, 0.000000},
    {2027, "JUPITER", 1, 0, 0, 4.0, 10.556617, 13.555816, 0.000000, 0.000000},
    {2027, "VENUS", 6, 30, 181, 21.0, 146.648540, 23.256828, 0.000000, 0.000000},
    {2027, "MARS", 7, 1, 182, 3.0, 150.896017, 3.710511, 0.000000, 0.000000},
    {2027, "SATURN", 10, 1, 274, 0.25, 348.397465, 7.362032, 0.000000, 0.000000},
    {2035, "SUN LL", 6, 21, 172, 12.0, 359.544604, 23.432122, 0.000000, 0.262322},
    {2035, "MOON LL", 12, 32, 366, 1.0, 166.889068, -16.900895, 0.900304, 0.245233},
    {2035, "MOON UL", 9, 15, 258, 9.0, 161.132109, -12.007389, 0.926599, 0.252395},
    {2035, "VENUS", 11, 5, 309, 16.0, 40.663922, -21.886417, 0.000000, 0.000000},
    {2035, "MARS", 3, 1, 60, 2.0, 276.557592, -23.585307, 0.000000, 0.000000},
    {2035, "JUPITER", 7, 1, 182, 0.0, 237.478827, 14.854522, 0.000000, 0.000000},
    {2035, "SATURN", 10, 1, 274, 6.0, 321.013900, 16.658722, 0.000000, 0.000000},
    {2035, "CAPELLA", 12, 31, 365, 20.0, 320.234671, 46.028831, 0.000000, 0.000000},
    {2050, "SUN UL", 12, 32, 366, 6.0, 269.163520, -22.995379, 0.000000, 0.271091},
    {2050, "MOON LL", 6, 15, 166, 3.0, 279.080042, 13.801983, 0.970948, 0.264474},
    {2050, "VENUS", 8, 1, 213, 20.0, 74.944663, 1.486726, 0.000000, 0.000000},
    {2050, "MARS", 12, 31, 365, 18.0, 5.447047, 2.010857, 0.000000, 0.000000},
    {2050, "JUPITER", 4, 1, 91, 10.0, 223.404081, 21.763754, 0.000000, 0.000000},
    {2050, "SATURN", 1, 1, 1, 0.5, 168.678393, -20.838284, 0.000000, 0.000000},
    {2050, "DENEB", 10, 10, 283, 4.0, 128.168498, 45.471339, 0.000000, 0.000000},
    {2026, "POLARIS", 12, 20, 354, 18.0, 312.124390, 89.381136, 0.000000, 0.000000},
    {2035, "POLARIS", 3, 15, 74, 5.0, 197.607715, 89.407739, 0.000000, 0.000000},
    {2050, "POLARIS", 9, 30, 273, 22.5, 289.334717, 89.451922, 0.000000, 0.000000},
    {2001, "DENEBOLA", 4, 10, 100, 21.0, 336.870289, 14.565407, 0.000000, 0.000000},
    {2027, "MENKENT", 5, 20, 140, 1.0, 40.386848, -36.507747, 0.000000, 0.000000},
    {2040, "AL NA'IR", 10, 5, 279, 19.0, 327.364845, -46.764897, 0.000000, 0.000000},
    {2028, "ZUBENELGENUBI", 6, 12, 164, 23.0, 23.669522, -16.161471, 0.000000, 0.000000},
    {2050, "HADAR", 2, 1, 32, 4.0, 339.706326, -60.608022, 0.000000, 0.000000},
    {2012, "KAUS AUSTRALIS", 8, 8, 221, 20.0, 341.465736, -34.376680, 0.000000, 0.000000},
    {2019, "ALPHERATZ", 11, 11, 315, 18.0, 318.234084, 29.201292, 0.000000, 0.000000},
};
// Here the gha column is GHA Aries. The test reads neither the body name nor the three zeros after
// it.
constexpr Spot kAriesSpots[] = {
    {2028, "ARIES", 3, 20, 80, 0.0, 178.053451, 0, 0, 0},
    {2028, "ARIES", 5, 15, 136, 17.5, 136.468193, 0, 0, 0},
    {2028, "ARIES", 1, 0, 0, 21.0, 55.063986, 0, 0, 0},
    {2028, "ARIES", 7, 1, 183, 12.0, 100.068102, 0, 0, 0},
    {2001, "ARIES", 1, 1, 1, 0.0, 100.710623, 0, 0, 0},
    {2035, "ARIES", 12, 31, 365, 23.5, 92.722342, 0, 0, 0},
    {2050, "ARIES", 12, 31, 365, 12.0, 280.117139, 0, 0, 0},
    {2027, "ARIES", 12, 31, 365, 6.0, 189.447955, 0, 0, 0},
    {2026, "ARIES", 12, 20, 354, 18.0, 359.336047, 0, 0, 0},
};

}  // namespace

TEST(Ephemeris, AgreesWithTheSourceWithinTwoHundredthsOfAMinute) {
  for (const Spot& s : kSpots) {
    const AlmanacValues v = AlmanacAt(s.body, s.month, s.dayOfMonth, s.dayOfYear, s.hours, s.year);
    // A difference in GHA shrinks on the sky with the cosine of the declination, so it is scaled
    // before it meets the tolerance. For Polaris at 89.38 degrees the cosine is about 0.0108, and
    // 0.02' on the sky allows about 1.9' of GHA; unscaled, the same limit would be far stricter
    // near the pole than for the Sun.
    const double cosDec = std::cos(s.dec * nav::kRadiansPerDegree);
    const double tol = 0.02 * kArcmin;
    EXPECT_NEAR(AngleDiff(v.gha, s.gha) * cosDec, 0.0, tol)
        << s.year << " " << s.body << " day " << s.dayOfYear << " " << s.hours << " h: GHA want " << s.gha
        << " got " << v.gha;
    EXPECT_NEAR(v.declination, s.dec, tol) << s.year << " " << s.body << " day " << s.dayOfYear << ": dec";
    // Only the Moon's rows carry a parallax, and only those of the Sun and the Moon a
    // semi-diameter. What the almanac gives for the other bodies is tested in
    // ParallaxAndSemiDiameterByBody.
    if (s.hp > 0) {
      EXPECT_NEAR(v.horizontalParallax, s.hp, tol) << s.body << ": HP";
    }
    if (s.sd > 0) {
      EXPECT_NEAR(v.semiDiameter, s.sd, tol) << s.body << ": SD";
    }
  }
}

TEST(Ephemeris, AriesAgreesWithApparentSiderealTimeAllYear) {
  for (const Spot& s : kAriesSpots) {
    // GHA Aries comes with the answer for a served body, so the Sun is asked and only ghaAries is
    // read. No cosine is needed, and the limit is half that of the bodies.
    const AlmanacValues v = AlmanacAt("SUN LL", s.month, s.dayOfMonth, s.dayOfYear, s.hours, s.year);
    EXPECT_NEAR(AngleDiff(v.ghaAries, s.gha), 0.0, 0.01 * kArcmin)
        << s.year << " day " << s.dayOfYear << " " << s.hours << " h: want " << s.gha << " got "
        << v.ghaAries;
  }
}

TEST(Ephemeris, NeighbouringBlocksAgreeAtTheirCommonDay) {
  // The same Greenwich instant reached from two local months: the end margin of one block
  // and the start of the next (Moon months, quarters, Aries quarters, the stars' halves),
  // 30 June into 1 July among them.
  struct Case { const char* body; int monthA, domA, monthB, domB, doy; } cases[] = {
      {"MOON LL", 7, 32, 8, 1, 214}, {"MOON UL", 11, 0, 10, 31, 305},
      {"SUN LL", 9, 31, 10, 1, 275}, {"VENUS", 10, 0, 9, 30, 274},
      {"SATURN", 9, 31, 10, 1, 275}, {"ANTARES", 9, 31, 10, 1, 275},
      {"MOON UL", 1, 32, 2, 1, 32},  {"MARS", 3, 32, 4, 1, 92},
      {"JUPITER", 4, 0, 3, 31, 91},  {"SUN UL", 6, 31, 7, 1, 183},
      {"MOON LL", 7, 0, 6, 30, 182}, {"VENUS", 6, 31, 7, 1, 183},
      {"VEGA", 6, 31, 7, 1, 183},
  };
  for (const Case& c : cases) {
    // The start, the middle and nearly the end of the shared day, since two series may agree at
    // one end of their overlap and drift apart toward the other.
    for (double hours : {0.0, 11.5, 23.75}) {
      // Both calls have the same day of the year and hours, hence the same instant; only the month
      // and its day differ. The Moon on day 214 is asked as 32 July and as 1 August.
      const AlmanacValues a = AlmanacAt(c.body, c.monthA, c.domA, c.doy, hours);
      const AlmanacValues b = AlmanacAt(c.body, c.monthB, c.domB, c.doy, hours);
      EXPECT_NEAR(AngleDiff(a.gha, b.gha), 0.0, 0.03 * kArcmin) << c.body << " day " << c.doy;
      EXPECT_NEAR(a.declination, b.declination, 0.03 * kArcmin) << c.body << " day " << c.doy;
      EXPECT_NEAR(AngleDiff(a.ghaAries, b.ghaAries), 0.0, 0.02 * kArcmin) << "Aries " << c.doy;
    }
  }
  // The Moon's blocks really differ: day 214 under July and under August.
  const AlmanacValues july = AlmanacAt("MOON LL", 7, 32, 214, 6.0);
  const AlmanacValues august = AlmanacAt("MOON LL", 8, 1, 214, 6.0);
  // Without this inequality the loop above would also pass if both months read the same block, and
  // would then prove nothing about the join.
  EXPECT_NE(july.gha, august.gha);
}

TEST(Ephemeris, ALocalDateAcrossNewYearTakesTheNeighbouringYearsTables) {
  // Local 31 December with the Greenwich day 1 January, and local 1 January with the
  // Greenwich day 31 December: the same instant as from the other year's side, to the bit.
  struct Case { const char* body; int year; } cases[] = {
      {"MOON LL", 2035}, {"SUN UL", 2026}, {"JUPITER", 2027}, {"SIRIUS", 2012}, {"SATURN", 2028}};
  for (const Case& c : cases) {
    // The day after 31 December is numbered by the old year's length: 367 after 2028, 366 after
    // 2035. From the new year's side the same day is day 1.
    const int days = almanac::IsLeap(c.year) ? 366 : 365;
    const AlmanacValues late = AlmanacAt(c.body, 12, 32, days + 1, 2.5, c.year);
    const AlmanacValues early = AlmanacAt(c.body, 1, 1, 1, 2.5, c.year + 1);
    // Equality is exact here, unlike between neighbouring blocks, because both ways of naming the
    // instant have to end in the same table and the same time argument. A tolerance would hide a
    // date served from the old year's own margin.
    EXPECT_EQ(late.gha, early.gha) << c.body << " " << c.year;
    EXPECT_EQ(late.declination, early.declination) << c.body << " " << c.year;
    EXPECT_EQ(late.ghaAries, early.ghaAries) << c.body << " " << c.year;
    // The other direction: day 0 of the new year is the last day of the old one, so 21 h on it
    // must match 31 December at 21 h.
    const AlmanacValues before = AlmanacAt(c.body, 1, 0, 0, 21.0, c.year + 1);
    const AlmanacValues after = AlmanacAt(c.body, 12, 31, days, 21.0, c.year);
    EXPECT_EQ(before.gha, after.gha) << c.body << " " << c.year;
  }
  // At the ends of the span the year's own margins serve.
  EXPECT_TRUE(almanac::Serves(almanac::BodyNamed("VENUS"), {2001, 1, 0, 0, 23.0}));
  EXPECT_TRUE(almanac::Serves(almanac::BodyNamed("VENUS"), {2050, 12, 32, 366, 1.0}));
}

TEST(Ephemeris, WholeHourValuesAndIncrementAtTheEndOfTheDay) {
  Call c = MakeCall("VENUS", 8, 12, 225, 23.99);
  c.Run();
  // A separate call at exactly 23 h supplies the expected whole-hour values. At 23.99 h a rounded
  // hour would be 24, so this also shows that the hour is cut off and not rounded.
  const AlmanacValues hour = AlmanacAt("VENUS", 8, 12, 225, 23.0);
  EXPECT_DOUBLE_EQ(c.ghaHour, hour.gha);
  EXPECT_DOUBLE_EQ(c.decHour, hour.declination);
  EXPECT_DOUBLE_EQ(c.ghaAriesHour, hour.ghaAries);
  // 59.4 minutes of time at the sidereal rate of 15.0411 degrees per hour.
  EXPECT_NEAR(c.ariesIncrement, 59.4 / 60.0 * 15.04106864, 0.01 * kArcmin);
  // The time argument holds the caller's value again, to the bit.
  EXPECT_EQ(c.time, 23.99);
}

TEST(Ephemeris, AriesIncrementAcrossThreeHundredSixtyIsSmallAndPositive) {
  // Find the hour of 20 July at which Aries passes 360 degrees.
  for (int h = 0; h < 24; ++h) {
    const AlmanacValues hour = AlmanacAt("SUN LL", 7, 20, 202, h);
    // Aries gains about 15.04 degrees an hour, so from 345 degrees upward the next hour carries it
    // past 360. Earlier hours are skipped.
    if (hour.ghaAries < 345.0) continue;
    Call c = MakeCall("SUN LL", 7, 20, 202, h + 0.99);
    c.Run();
    ASSERT_LT(c.ghaAries, 15.0) << "the instant lies past 360";
    // Subtracting the whole-hour GHA from the later one would give about -345 degrees here,
    // because the later value has started again from 0. The increment must still be 0.99 h of
    // motion, about 14.89 degrees.
    EXPECT_NEAR(c.ariesIncrement, 0.99 * 15.04106864, 0.01 * kArcmin);
    return;
  }
  // Reached only if no hour qualified; the return above ends the test once one has been checked.
  // Without this line the test would pass having checked nothing.
  FAIL() << "no hour with GHA Aries above 345 degrees";
}

TEST(Ephemeris, StarIsTheSameAllDayAndCarriesTheMarker) {
  const AlmanacValues morning = AlmanacAt("DENEB", 10, 5, 279, 0.0);
  for (double hours : {6.25, 12.0, 23.999}) {
    const AlmanacValues later = AlmanacAt("DENEB", 10, 5, 279, hours);
    // Exact equality, since a star's SHA and declination are taken for the day and the hour must
    // not enter into them, not even in the last bit.
    EXPECT_EQ(later.sha, morning.sha) << hours << " h";
    EXPECT_EQ(later.declination, morning.declination) << hours << " h";
    EXPECT_EQ(later.starMarker, almanac::kStarMarker);
  }
  // Call starts its marker as "none", so the empty string expected below has to come from
  // Ephemeris.
  Call sun = MakeCall("SUN LL", 10, 5, 279, 3.0);
  sun.Run();
  EXPECT_EQ(sun.marker, "") << "a body that is not a star has no marker";
}

TEST(Ephemeris, ParallaxAndSemiDiameterByBody) {
  Call sun = MakeCall("SUN UL", 8, 2, 215, 9.0);
  sun.Run();
  EXPECT_EQ(sun.hp, 0.0) << "the Sun has no HP";
  EXPECT_NEAR(sun.sd, 15.77 * kArcmin, 0.02 * kArcmin) << "the Sun's table SD in early August";

  Call planet = MakeCall("JUPITER", 8, 2, 215, 9.0);
  planet.Run();
  EXPECT_EQ(planet.hp, 0.0) << "a planet has no HP";
  // A planet gets the low-precision solar semi-diameter, close to the table value.
  EXPECT_NEAR(planet.sd, sun.sd, 0.05 * kArcmin);
  // Close but not equal: the inequality shows that the planet's value comes from the low-precision
  // formula and not from the Sun's table.
  EXPECT_NE(planet.sd, sun.sd);

  Call moon = MakeCall("MOON UL", 8, 2, 215, 9.0);
  moon.Run();
  // The Moon's semi-diameter is not a series of its own but the parallax times a constant, hence a
  // tolerance at rounding level. The limits below, 53' to 62', would catch a parallax in the wrong
  // unit.
  EXPECT_NEAR(moon.sd, moon.hp * almanac::tables::y2028::kMoonSdPerHp, 1e-12);
  EXPECT_GT(moon.hp, 53.0 * kArcmin);
  EXPECT_LT(moon.hp, 62.0 * kArcmin);
}

TEST(Ephemeris, UnservedMonthOrNameKeepsTheLowPrecisionValues) {
  struct Case { const char* body; int month; } cases[] = {
      {"ALGOL", 8}, {"ARIES", 8}, {"SUN LL", 0}, {"SUN LL", 13}, {"MARS", -1}};
  for (const Case& k : cases) {
    Call c = MakeCall(k.body, 0, 15, 200, 10.0);
    // The month from the case replaces the 0 given to MakeCall. The first two cases have a good
    // month and fail by name; the other three have a good name and fail by month.
    c.month = k.month;
    c.Run();
    // With no table to use, the GHA is that of the low-precision Sun whatever body was asked, even
    // for MARS. A caller must ask Serves if it has to tell such an answer from a real place.
    EXPECT_EQ(c.gha, c.ghaSunLow) << k.body << " month " << k.month;
    EXPECT_EQ(c.hp, 0.0) << k.body;
    EXPECT_EQ(c.marker, "") << k.body;
    EXPECT_TRUE(std::isfinite(c.dec) && std::isfinite(c.sd)) << k.body;
  }
}

TEST(Ephemeris, LowPrecisionPartFollowsTheTables) {
  // The low-precision Sun within 1' and sidereal time within 0.1' of the tables, from
  // the day before 1 January to the day after 31 December, west and east longitudes.
  struct Case { int month, dom, doy; double hours, longitude; } cases[] = {
      {1, 0, 0, 23.0, 45.0},     {2, 29, 60, 18.0, -10.0}, {4, 30, 121, 9.0, 170.0},
      {6, 31, 183, 1.5, -60.0},  {7, 0, 182, 22.0, -150.0}, {8, 15, 228, 6.5, 70.0},
      {10, 1, 275, 0.0, 0.0},    {12, 32, 367, 12.0, 120.0}};
  for (const Case& k : cases) {
    Call c = MakeCall("SUN LL", k.month, k.dom, k.doy, k.hours);
    c.longitude = k.longitude;
    // The day of the month comes before the month in this call, the reverse of the order in an
    // Instant. Both are ints, so a swap would compile.
    const auto low = almanac::LowPrecisionPart(almanac::tables::y2028::kLow, nav::kRadiansPerDegree, c.time,
                                               c.dayOfMonth, c.month, c.year, c.longitude);
    c.Run();
    EXPECT_NEAR(AngleDiff(low.ghaAries, c.ghaAries), 0.0, 0.1 * kArcmin) << "day " << k.doy;
    // West longitude is positive and is subtracted: -150 adds 150 degrees. The limit of 1e-9 holds
    // because the LHA rests on the low-precision GHA Aries, which may differ from the table's by
    // up to 0.1'.
    EXPECT_NEAR(AngleDiff(c.lhaAries, low.ghaAries - k.longitude), 0.0, 1e-9);
    EXPECT_NEAR(AngleDiff(c.ghaSunLow, c.gha), 0.0, 1.0 * kArcmin) << "day " << k.doy;
    EXPECT_NEAR(low.declinationSun, c.dec, 1.0 * kArcmin) << "day " << k.doy;
  }
}

TEST(Ephemeris, LowSunRightAscensionQuadrantsAndTheEquinox) {
  const double rpd = nav::kRadiansPerDegree;
  // Sun longitude lambda; the formula works with L = lambda - 180 degrees.
  for (double lambda : {10.0, 100.0, 190.0, 280.0, 0.0, 180.0}) {
    const double l = (lambda - 180.0) * rpd, e = 23.44 * rpd;
    // At lambda 0 the sine of -180 degrees comes out as a tiny nonzero number in floating point,
    // so the zero is set by hand to reach the exact equinox case.
    const double x = lambda == 0.0 || lambda == 180.0 ? 0.0 : std::sin(l) * std::cos(e);
    // The expected value uses atan2, which finds the quadrant itself. For lambda 100 the function
    // gets x = -0.9036 and -cos(L) = -0.1736, and the right ascension must be about 100.88
    // degrees.
    const double want = std::atan2(std::cos(e) * std::sin(lambda * rpd), std::cos(lambda * rpd));
    const double got = almanac::LowSunRightAscension(x, -std::cos(l), rpd);
    EXPECT_NEAR(AngleDiff(got, want / rpd), 0.0, 1e-9) << "lambda " << lambda;
    EXPECT_TRUE(std::isfinite(got));
  }
}

TEST(Ephemeris, SeriesSumIsTheChebyshevSum) {
  // Highest order first, order 0 counted half: 4 T3 + 3 T2 - 2 T1 + 5 / 2 at x = u / 2.
  const double c[] = {4.0, 3.0, -2.0, 5.0};
  // Both ends, the middle and two points between. At u = 2 every polynomial is 1, so the sum is 4
  // + 3 - 2 + 2.5 = 7.5.
  for (double u : {-2.0, -0.6, 0.0, 1.3, 2.0}) {
    const double x = u / 2.0;
    const double want = 4 * (4 * x * x * x - 3 * x) + 3 * (2 * x * x - 1) - 2 * x + 2.5;
    // The 4 is the number of coefficients, not the highest order, which is 3.
    EXPECT_NEAR(almanac::SeriesSum(c, 4, u), want, 1e-12) << "u " << u;
  }
  const double one[] = {6.0};
  // A single coefficient is order 0 alone, so the result is half of it whatever u is.
  EXPECT_DOUBLE_EQ(almanac::SeriesSum(one, 1, 0.7), 3.0);
}

TEST(Ephemeris, BodyNamesAndGroups) {
  const almanac::Instant july{almanac::kAlmanacYear, 7, 1, 183, 0.0};
  EXPECT_TRUE(almanac::Serves(almanac::BodyNamed("RIGIL KENTAURUS"), july));
  EXPECT_TRUE(almanac::BodyNamed("FOMALHAUT").IsStar());
  EXPECT_FALSE(almanac::BodyNamed("VENUS").IsStar());
  EXPECT_FALSE(almanac::Serves(almanac::kAriesBody, july));
  // The year of the Instant decides, not the date it falls on: 31 December 2000 is served as day 0
  // of 2001, but a date given under the year 2000 is not.
  EXPECT_FALSE(almanac::Serves(almanac::BodyNamed("VENUS"), {2000, 7, 1, 182, 0.0}));
  EXPECT_FALSE(almanac::Serves(almanac::BodyNamed("VENUS"), {2051, 1, 1, 1, 0.0}));
  // The lookup is exact in case, so callers must pass the stored upper-case name.
  EXPECT_EQ(almanac::FindBody("sun ll"), nullptr);
  EXPECT_TRUE(almanac::IsServedMonth(1) && almanac::IsServedMonth(6));
  EXPECT_TRUE(almanac::IsServedMonth(7) && almanac::IsServedMonth(12));
  EXPECT_FALSE(almanac::IsServedMonth(0) || almanac::IsServedMonth(13));
  // Both limbs of the Sun give the same place.
  const AlmanacValues ll = AlmanacAt("SUN LL", 9, 1, 245, 8.0);
  const AlmanacValues ul = AlmanacAt("SUN UL", 9, 1, 245, 8.0);
  EXPECT_EQ(ll.gha, ul.gha);
  EXPECT_EQ(ll.semiDiameter, ul.semiDiameter);
}

TEST(Ephemeris, TimeMappingKeepsTheSeriesArgumentWithinTwo) {
  namespace tb = almanac::tables;
  // From 0 h of the Greenwich day before the block's first day to 24 h of the day after
  // its last (a 92-day quarter, a 31-day month), on the bodies' time scale of the year with
  // the largest TT - UT1.
  const double quarter[] = {-1.0, 93.0 + tb::y2050::kBodyDayOffset};
  const double month[] = {-1.0, 32.0 + tb::y2050::kBodyDayOffset};
  for (double d : quarter) {
    // The mapping is linear in d, so if both ends stay within -2 and 2, so does every day between.
    // The series works with x = u / 2, and Chebyshev polynomials grow quickly once x leaves -1 to
    // 1.
    const double u = 2.0 * d / tb::kHalfSpanQuarter + tb::kTimeOffset;
    EXPECT_GE(u, -2.0) << "quarter, day " << d;
    EXPECT_LE(u, 2.0) << "quarter, day " << d;
  }
  for (double d : month) {
    const double u = 2.0 * d / tb::kHalfSpanMonth + tb::kTimeOffset;
    EXPECT_GE(u, -2.0) << "month, day " << d;
    EXPECT_LE(u, 2.0) << "month, day " << d;
  }
}

// The instant-only evaluation gives every value of the whole evaluation to the bit, for each
// kind of body (Aries, a star, the Sun, the Moon, the planets with their series of 12 to 36
// orders) at the ends of months, of the day and of the year (Greenwich days 0 and 367, which
// the New-Year rollover moves into the neighbouring year), a month without a table, and a
// longitude east and west; only the whole-hour values stay 0. The tables' values alone
// (TableValuesAt) are the same for every body they serve.
TEST(Ephemeris, InstantOnlyValuesAreTheWholeEvaluationsToTheBit) {
  struct When { int year, month, dom, doy; double hours, longitude; };
  const When whens[] = {{2028, 7, 14, 196, 3.25, 0.0},    {2028, 12, 32, 367, 23.999, -151.2},
                        {2028, 1, 0, 0, 0.0, 74.5},        {2050, 12, 31, 365, 12.5, 180.0},
                        {2001, 1, 1, 1, 0.001, -0.5},      {2028, 2, 29, 60, 17.5, 10.0},
                        {2028, 13, 1, 367, 6.0, 0.0}};
  for (const char* name : {"ARIES", "SUN LL", "MOON UL", "VENUS", "MARS", "JUPITER", "SATURN",
                           "POLARIS", "ARCTURUS"}) {
    const almanac::Body* found = almanac::FindBody(name);
    const almanac::Body body = found ? *found : almanac::kAriesBody;
    for (const When& w : whens) {
      const almanac::Instant t{w.year, w.month, w.dom, w.doy, w.hours};
      const AlmanacValues whole = almanac::Ephemeris(body, t, w.longitude);
      const AlmanacValues instant = almanac::EphemerisAtInstant(body, t, w.longitude);
      const double pairs[][2] = {{whole.gha, instant.gha}, {whole.declination, instant.declination},
                                 {whole.sha, instant.sha}, {whole.ghaAries, instant.ghaAries},
                                 {whole.lhaAries, instant.lhaAries}, {whole.ghaSunLow, instant.ghaSunLow},
                                 {whole.horizontalParallax, instant.horizontalParallax},
                                 {whole.semiDiameter, instant.semiDiameter}};
      for (const auto& p : pairs) EXPECT_EQ(p[0], p[1]) << name << " " << w.year << "-" << w.doy << " " << w.hours;
      EXPECT_EQ(whole.starMarker, instant.starMarker) << name;
      EXPECT_EQ(instant.ghaHour + instant.declinationHour + instant.ghaAriesHour + instant.ariesIncrement, 0.0);
      if (!almanac::Serves(body, t)) continue;
      // The tables' values alone, for a body they serve.
      const AlmanacValues table = almanac::TableValuesAt(body, t);
      const bool sunOrMoon = body.IsSun() || body.IsMoon();
      const double tablePairs[][2] = {{whole.gha, table.gha}, {whole.declination, table.declination},
                                      {whole.sha, table.sha}, {whole.ghaAries, table.ghaAries},
                                      {whole.horizontalParallax, table.horizontalParallax},
                                      {sunOrMoon ? whole.semiDiameter : 0.0, table.semiDiameter}};
      for (const auto& p : tablePairs) EXPECT_EQ(p[0], p[1]) << name << " " << w.year << "-" << w.doy << " " << w.hours;
      EXPECT_EQ(whole.starMarker, table.starMarker) << name;
    }
  }
}

// The series of Clenshaw's recurrence summed one coefficient at a time against the sum of
// 2 / 2 + 1.0 T1 + 0.5 T2 at x = 0.3 (T1 = x, T2 = 2x^2 - 1), worked by hand: 0.89.
TEST(Series, ClenshawStepsGiveTheChebyshevSum) {
  const double c[] = {0.5, 1.0, 2.0};  // highest order first; order 0 counted half
  almanac::Clenshaw steps;
  for (double k : c) steps.Step(0.6, k);
  EXPECT_NEAR(steps.Sum(), 0.89, 1e-15);
  EXPECT_EQ(steps.Sum(), almanac::SeriesSum(c, 3, 0.6));
}
