#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "almanac/almanac_tables.h"
#include "almanac/bodies.h"
#include "almanac/ephemeris.h"
#include "almanac/series.h"
#include "nav/angles.h"

using almanac::AlmanacValues;

namespace {

constexpr double kArcmin = 1.0 / 60.0;

// Difference of two angles in degrees, reduced to (-180, +180].
double AngleDiff(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

// One Ephemeris call: the body by its stored name (a name the catalogue lacks stands for
// none, as Aries), the instant, the longitude, and the values it gave.
struct Call {
  double time = 0, longitude = 0;
  int dayOfMonth = 0, dayOfYear = 0, month = 0, year = almanac::kAlmanacYear;
  std::string body;
  double gha = -1, dec = -1, ghaHour = -1, decHour = -1, sha = -1, ghaAries = -1;
  double lhaAries = -1, ghaAriesHour = -1, ariesIncrement = -1, ghaSunLow = -1;
  double hp = -7.0, sd = -7.0;
  std::string marker = "none";

  void Run() {
    const almanac::Body* found = almanac::FindBody(body);
    const AlmanacValues v = almanac::Ephemeris(found ? *found : almanac::kAriesBody,
                                               {year, month, dayOfMonth, dayOfYear, time}, longitude);
    gha = v.gha, dec = v.declination, ghaHour = v.ghaHour, decHour = v.declinationHour;
    sha = v.sha, ghaAries = v.ghaAries, lhaAries = v.lhaAries, ghaAriesHour = v.ghaAriesHour;
    ariesIncrement = v.ariesIncrement, ghaSunLow = v.ghaSunLow, hp = v.horizontalParallax;
    sd = v.semiDiameter, marker = std::string(v.starMarker);
  }
};

Call MakeCall(std::string body, int month, int dom, int doy, double hours) {
  Call c;
  c.body = std::move(body);
  c.month = month;
  c.dayOfMonth = dom;
  c.dayOfYear = doy;
  c.time = hours;
  return c;
}

// The almanac values of a stored body name at a Greenwich date and UT of the almanac year.
AlmanacValues AlmanacAt(std::string_view body, int month, int dom, int doy, double hours) {
  return almanac::AlmanacAt(almanac::BodyNamed(body), {almanac::kAlmanacYear, month, dom, doy, hours});
}

// Apparent places from JPL DE405 reduced with ERFA (tools/ephemeris/spot_values.py), never
// from running Ephemeris. Margins: month 7 with Greenwich day 182, month 12 with day 367,
// month 9 with day 275; in the first half, month 1 with day 0 (31 December 2027), month 6
// with day 183 (1 July), month 4 with day 91.
struct Spot {
  const char* body;
  int month, dayOfMonth, dayOfYear;
  double hours, gha, dec, hp, sd;
};
constexpr Spot kSpots[] = {
    {"SUN LL", 7, 1, 183, 12.0, 359.000431, 23.046270, 0.000000, 0.262197},
    {"SUN UL", 12, 21, 356, 15.25, 49.148614, -23.435555, 0.000000, 0.270973},
    {"SUN LL", 7, 0, 182, 20.5, 126.531225, 23.091885, 0.000000, 0.262199},
    {"SUN UL", 12, 32, 367, 6.0, 269.103669, -22.971570, 0.000000, 0.271096},
    {"MOON LL", 7, 31, 213, 23.5, 44.451226, -25.941776, 0.940358, 0.256142},
    {"MOON UL", 8, 1, 214, 0.5, 58.896132, -25.943479, 0.939970, 0.256036},
    {"MOON LL", 9, 31, 275, 13.0, 220.722492, -1.894792, 0.899669, 0.245060},
    {"MOON UL", 11, 17, 322, 4.75, 246.743742, -24.240791, 0.988306, 0.269201},
    {"VENUS", 9, 22, 266, 6.25, 314.788278, 15.119136, 0.000000, 0.000000},
    {"MARS", 10, 15, 289, 18.0, 146.855884, 14.453484, 0.000000, 0.000000},
    {"JUPITER", 11, 30, 335, 3.0, 275.395956, -6.817388, 0.000000, 0.000000},
    {"SATURN", 12, 31, 366, 23.99, 67.752938, 10.634273, 0.000000, 0.000000},
    {"ARCTURUS", 8, 10, 223, 20.0, 45.578081, 19.035819, 0.000000, 0.000000},
    {"RIGIL KENTAURUS", 12, 1, 336, 4.0, 270.150074, -60.951766, 0.000000, 0.000000},
    {"KOCHAB", 9, 30, 274, 12.0, 327.112369, 74.039307, 0.000000, 0.000000},
    {"SIRIUS", 7, 0, 182, 2.0, 207.073164, -16.756420, 0.000000, 0.000000},
    // January to June: every body in both quarters, the Moon on both sides of 1 March.
    {"SUN UL", 1, 0, 0, 18.0, 89.254904, -23.073261, 0.000000, 0.271078},
    {"SUN LL", 1, 1, 1, 0.5, 186.722606, -23.052611, 0.000000, 0.271080},
    {"SUN UL", 5, 20, 141, 10.0, 330.859416, 20.129872, 0.000000, 0.263400},
    {"SUN LL", 6, 31, 183, 4.0, 239.016262, 23.070162, 0.000000, 0.262198},
    {"MOON LL", 1, 0, 0, 21.0, 89.249848, -11.616796, 0.900982, 0.245417},
    {"MOON UL", 2, 29, 60, 23.5, 124.885010, 16.632733, 0.919428, 0.250442},
    {"MOON LL", 3, 1, 61, 0.5, 139.425918, 16.815137, 0.919771, 0.250535},
    {"MOON UL", 6, 30, 182, 22.0, 45.431208, -15.658906, 0.974951, 0.265564},
    {"MOON LL", 6, 31, 183, 3.0, 117.836802, -16.668124, 0.973398, 0.265141},
    {"VENUS", 2, 14, 45, 19.25, 65.217604, 3.437399, 0.000000, 0.000000},
    {"VENUS", 6, 1, 153, 6.0, 270.367878, 23.014731, 0.000000, 0.000000},
    {"MARS", 1, 20, 20, 5.0, 238.314710, -17.963616, 0.000000, 0.000000},
    {"MARS", 4, 12, 103, 16.5, 71.657454, 6.654424, 0.000000, 0.000000},
    {"JUPITER", 3, 31, 91, 23.99, 18.162379, 5.278597, 0.000000, 0.000000},
    {"JUPITER", 4, 0, 91, 12.0, 197.767189, 5.256787, 0.000000, 0.000000},
    {"SATURN", 1, 15, 15, 8.0, 213.534453, 6.071275, 0.000000, 0.000000},
    {"SATURN", 6, 31, 183, 1.0, 257.254512, 12.275207, 0.000000, 0.000000},
    {"ACHERNAR", 1, 0, 0, 12.0, 254.998835, -57.098174, 0.000000, 0.000000},
    {"CANOPUS", 2, 10, 41, 3.0, 88.584202, -52.714811, 0.000000, 0.000000},
    {"KOCHAB", 5, 25, 146, 22.0, 351.325374, 74.039415, 0.000000, 0.000000},
    {"SIRIUS", 6, 31, 183, 2.0, 208.058780, -16.756376, 0.000000, 0.000000},
};
constexpr Spot kAriesSpots[] = {
    {"ARIES", 3, 20, 80, 0.0, 178.053451, 0, 0, 0},
    {"ARIES", 5, 15, 136, 17.5, 136.468193, 0, 0, 0},
    {"ARIES", 1, 0, 0, 21.0, 55.063986, 0, 0, 0},
    {"ARIES", 7, 1, 183, 12.0, 100.068102, 0, 0, 0},  // eraGst06a, 2028-07-01 12 h UT1
};

}  // namespace

TEST(Ephemeris, AgreesWithTheSourceWithinTwoHundredthsOfAMinute) {
  for (const Spot& s : kSpots) {
    const AlmanacValues v = AlmanacAt(s.body, s.month, s.dayOfMonth, s.dayOfYear, s.hours);
    const double cosDec = std::cos(s.dec * nav::kRadiansPerDegree);
    const double tol = 0.02 * kArcmin;
    EXPECT_NEAR(AngleDiff(v.gha, s.gha) * cosDec, 0.0, tol)
        << s.body << " day " << s.dayOfYear << " " << s.hours << " h: GHA want " << s.gha
        << " got " << v.gha;
    EXPECT_NEAR(v.declination, s.dec, tol) << s.body << " day " << s.dayOfYear << ": dec";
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
    const AlmanacValues v = AlmanacAt("SUN LL", s.month, s.dayOfMonth, s.dayOfYear, s.hours);
    EXPECT_NEAR(AngleDiff(v.ghaAries, s.gha), 0.0, 0.01 * kArcmin)
        << "day " << s.dayOfYear << " " << s.hours << " h: want " << s.gha << " got "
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
    for (double hours : {0.0, 11.5, 23.75}) {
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
  EXPECT_NE(july.gha, august.gha);
}

TEST(Ephemeris, WholeHourValuesAndIncrementAtTheEndOfTheDay) {
  Call c = MakeCall("VENUS", 8, 12, 225, 23.99);
  c.Run();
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
    if (hour.ghaAries < 345.0) continue;
    Call c = MakeCall("SUN LL", 7, 20, 202, h + 0.99);
    c.Run();
    ASSERT_LT(c.ghaAries, 15.0) << "the instant lies past 360";
    EXPECT_NEAR(c.ariesIncrement, 0.99 * 15.04106864, 0.01 * kArcmin);
    return;
  }
  FAIL() << "no hour with GHA Aries above 345 degrees";
}

TEST(Ephemeris, StarIsTheSameAllDayAndCarriesTheMarker) {
  const AlmanacValues morning = AlmanacAt("DENEB", 10, 5, 279, 0.0);
  for (double hours : {6.25, 12.0, 23.999}) {
    const AlmanacValues later = AlmanacAt("DENEB", 10, 5, 279, hours);
    EXPECT_EQ(later.sha, morning.sha) << hours << " h";
    EXPECT_EQ(later.declination, morning.declination) << hours << " h";
    EXPECT_EQ(later.starMarker, almanac::kStarMarker);
  }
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
  EXPECT_NE(planet.sd, sun.sd);

  Call moon = MakeCall("MOON UL", 8, 2, 215, 9.0);
  moon.Run();
  EXPECT_NEAR(moon.sd, moon.hp * almanac::tables::kMoonSdPerHp, 1e-12);
  EXPECT_GT(moon.hp, 53.0 * kArcmin);
  EXPECT_LT(moon.hp, 62.0 * kArcmin);
}

TEST(Ephemeris, UnservedMonthOrNameKeepsTheLowPrecisionValues) {
  struct Case { const char* body; int month; } cases[] = {
      {"POLARIS", 8}, {"ARIES", 8}, {"SUN LL", 0}, {"SUN LL", 13}, {"MARS", -1}};
  for (const Case& k : cases) {
    Call c = MakeCall(k.body, 0, 15, 200, 10.0);
    c.month = k.month;
    c.Run();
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
    const auto low = almanac::LowPrecisionPart(nav::kRadiansPerDegree, c.time, c.dayOfMonth, c.month, c.year,
                                                 c.longitude);
    c.Run();
    EXPECT_NEAR(AngleDiff(low.ghaAries, c.ghaAries), 0.0, 0.1 * kArcmin) << "day " << k.doy;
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
    const double x = lambda == 0.0 || lambda == 180.0 ? 0.0 : std::sin(l) * std::cos(e);
    const double want = std::atan2(std::cos(e) * std::sin(lambda * rpd), std::cos(lambda * rpd));
    const double got = almanac::LowSunRightAscension(x, -std::cos(l), rpd);
    EXPECT_NEAR(AngleDiff(got, want / rpd), 0.0, 1e-9) << "lambda " << lambda;
    EXPECT_TRUE(std::isfinite(got));
  }
}

TEST(Ephemeris, SeriesSumIsTheChebyshevSum) {
  // Highest order first, order 0 counted half: 4 T3 + 3 T2 - 2 T1 + 5 / 2 at x = u / 2.
  const double c[] = {4.0, 3.0, -2.0, 5.0};
  for (double u : {-2.0, -0.6, 0.0, 1.3, 2.0}) {
    const double x = u / 2.0;
    const double want = 4 * (4 * x * x * x - 3 * x) + 3 * (2 * x * x - 1) - 2 * x + 2.5;
    EXPECT_NEAR(almanac::SeriesSum(c, 4, u), want, 1e-12) << "u " << u;
  }
  const double one[] = {6.0};
  EXPECT_DOUBLE_EQ(almanac::SeriesSum(one, 1, 0.7), 3.0);
}

TEST(Ephemeris, BodyNamesAndGroups) {
  const almanac::Instant july{almanac::kAlmanacYear, 7, 1, 183, 0.0};
  EXPECT_TRUE(almanac::Serves(almanac::BodyNamed("RIGIL KENTAURUS"), july));
  EXPECT_TRUE(almanac::BodyNamed("FOMALHAUT").IsStar());
  EXPECT_FALSE(almanac::BodyNamed("VENUS").IsStar());
  EXPECT_FALSE(almanac::Serves(almanac::kAriesBody, july));
  EXPECT_FALSE(almanac::Serves(almanac::BodyNamed("VENUS"), {2027, 7, 1, 182, 0.0}));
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
  // its last (a 92-day quarter, a 31-day month), on the bodies' time scale.
  const double quarter[] = {-1.0, 93.0 + tb::kBodyDayOffset};
  const double month[] = {-1.0, 32.0 + tb::kBodyDayOffset};
  for (double d : quarter) {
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
