#include "almanac/ephemeris.h"

#include <cmath>

#include "almanac/almanac_tables.h"
#include "almanac/bodies.h"
#include "almanac/series.h"
#include "nav/angles.h"

namespace almanac {

namespace {

namespace tb = tables;

// The tables hold 2860 values: 4 quarter blocks of Aries, the Sun and each planet, 12 Moon
// month blocks, and a record of each of the 23 stars for each half of the year.
static_assert(sizeof tb::kAries + sizeof tb::kSun + sizeof tb::kMoon + sizeof tb::kVenus +
                  sizeof tb::kMars + sizeof tb::kJupiter + sizeof tb::kSaturn +
                  sizeof tb::kStars ==
              2860 * sizeof(double));
static_assert(sizeof tb::kSun / sizeof tb::kSun[0] == (kLastBodyMonth - kFirstBodyMonth + 1) / 3 &&
              sizeof tb::kMoon / sizeof tb::kMoon[0] == kLastBodyMonth - kFirstBodyMonth + 1);

// Leap-year day numbers of the first day of each month, and of the first day of its quarter.
constexpr int kMonthStart[12] = {1, 32, 61, 92, 122, 153, 183, 214, 245, 275, 306, 336};
constexpr int kQuarterStart[12] = {1, 1, 1, 92, 92, 92, 183, 183, 183, 275, 275, 275};

// Day numbers and series arguments of one instant, shared by the Aries series and the body.
struct SeriesTime {
  int month;           // 1..12
  double bodyDay;      // day number on the bodies' time scale (TT)
  double uQuarter;     // series argument of the body's quarter block
  double uMonth;       // series argument of the Moon's month block
};

// The month as a table index, or 0 when it has no table.
int MonthOf(double month) {
  if (!(month >= 1.0 && month <= 12.0) || month != std::floor(month)) return 0;
  return static_cast<int>(month);
}

// Sidereal time from the Aries series for the time in hours.
// Given: time (UT hours), dayOfYear, month (1..12).
// Changes: ghaAries, the GHA of Aries (degrees).
// Returns: the day numbers and series arguments of the bodies for the same instant.
SeriesTime AriesSeries(double time, double dayOfYear, int month, double& ghaAries) {
  const double day = dayOfYear + time / 24.0;
  const int quarter = kQuarterStart[month - 1];
  const int monthStart = kMonthStart[month - 1];
  const double u = 2.0 * (day - quarter) / tb::kHalfSpanQuarter + tb::kTimeOffset;
  const int block = (month - 1) / 3;
  const double s = SeriesSum(tb::kAries[block], 36, u);
  ghaAries = 15.0 * nav::NormHoursOf(s / tb::kScaleA + time);
  // The bodies are tabulated against terrestrial time.
  const double bodyDay = day + tb::kBodyDayOffset;
  return {month, bodyDay, 2.0 * (bodyDay - quarter) / tb::kHalfSpanQuarter + tb::kTimeOffset,
          2.0 * (bodyDay - monthStart) / tb::kHalfSpanMonth + tb::kTimeOffset};
}

// Group tests by range in character-code order: every name from one limb to the other.
bool InSunGroup(const std::string& name) {
  return name >= kSunLowerLimb && name <= kSunUpperLimb;
}
bool InMoonGroup(const std::string& name) {
  return name >= kMoonLowerLimb && name <= kMoonUpperLimb;
}

// One body block: where it starts, its series length and argument.
struct Block {
  const double* values;
  int length;
  double u;
};

// The table block of a planet, the Sun or the Moon for the instant, or none.
bool FindBlock(const std::string& name, const SeriesTime& st, Block& block) {
  const int quarter = (st.month - kFirstBodyMonth) / 3;
  if (InSunGroup(name)) {
    block = {tb::kSun[quarter], 24, st.uQuarter};
  } else if (InMoonGroup(name)) {
    block = {tb::kMoon[st.month - kFirstBodyMonth], 36, st.uMonth};
  } else if (name == kVenus) {
    block = {tb::kVenus[quarter], 36, st.uQuarter};
  } else if (name == kMars) {
    block = {tb::kMars[quarter], 18, st.uQuarter};
  } else if (name == kJupiter) {
    block = {tb::kJupiter[quarter], 18, st.uQuarter};
  } else if (name == kSaturn) {
    block = {tb::kSaturn[quarter], 12, st.uQuarter};
  } else {
    return false;
  }
  return true;
}

// Body from its block: SHA, GHA, declination, and the Moon's HP and SD or the Sun's SD.
void BodyFromBlock(const std::string& name, const Block& b, double ghaAries, double& gha,
                   double& declination, double& sha, double& horizontalParallax,
                   double& semiDiameter) {
  const bool moon = name == kMoonLowerLimb || name == kMoonUpperLimb;
  const bool sun = name == kSunLowerLimb || name == kSunUpperLimb;
  // Right ascension (hours), then SHA and GHA.
  const double ra = SeriesSum(b.values, b.length, b.u) / (moon ? tb::kScaleA : tb::kScaleB);
  sha = 15.0 * nav::NormHoursOf(24.0 - ra);
  gha = nav::NormDegreesOf(ghaAries + sha);
  // Declination from the second series.
  const double dec = SeriesSum(b.values + b.length, b.length, b.u);
  declination = dec / (moon ? tb::kScaleB : tb::kScaleC);
  // The third series: the Moon's parallax or the Sun's semi-diameter.
  if (moon) {
    horizontalParallax = SeriesSum(b.values + 2 * b.length, b.length, b.u) / tb::kScaleParallax;
    semiDiameter = horizontalParallax * tb::kMoonSdPerHp;
  } else if (sun) {
    semiDiameter = SeriesSum(b.values + 2 * b.length, b.length, b.u) / tb::kScaleSunSd;
  }
}

// Index of a star in the compare order, or -1.
int StarIndex(std::string_view name) {
  for (int i = 0; i < static_cast<int>(kStarNames.size()); ++i) {
    if (kStarNames[i] == name) return i;
  }
  return -1;
}

// Star from its record: constant, rate and one periodic pair in the star time, for the
// day of the year (the time of day does not enter).
// Notes:
//  1. Each star has one record for January to June and one for July to December, chosen
//     by the month like the blocks: one record over the whole year would leave the
//     half-yearly terms of nutation and aberration at up to 0.027'.
void StarPath(double radiansPerDegree, double dayOfYear, int month, int star, double ghaAries,
              double& gha, double& declination, double& sha) {
  const double w = (dayOfYear + tb::kStarE0) / tb::kStarE1;
  const double angle = tb::kStarRate * w * radiansPerDegree;
  const double sinA = std::sin(angle), cosA = std::cos(angle);
  // Five terms of SHA, then five of declination, each in units of 1 / kStarScale degree.
  const double* r = tb::kStars[(month - 1) / 6][star];
  auto terms = [&](const double* t) {
    return t[0] / tb::kStarScale + t[1] / tb::kStarScale + t[2] / tb::kStarScale * w +
           t[3] / tb::kStarScale * sinA + t[4] / tb::kStarScale * cosA;
  };
  sha = terms(r);
  gha = nav::NormDegreesOf(ghaAries + sha);
  declination = terms(r + 5);
}

// The body at the time of the series run just made.
void Body(double radiansPerDegree, double dayOfYear, const std::string& name,
          const SeriesTime& st, double ghaAries, double& gha, double& declination,
          double& sha, double& horizontalParallax, double& semiDiameter,
          std::string& starMarker) {
  if (st.month < kFirstBodyMonth) return;
  Block block{};
  if (FindBlock(name, st, block)) {
    BodyFromBlock(name, block, ghaAries, gha, declination, sha, horizontalParallax,
                  semiDiameter);
    return;
  }
  const int star = StarIndex(name);
  if (star < 0) return;
  starMarker = std::string(kStarMarker);
  StarPath(radiansPerDegree, dayOfYear, st.month, star, ghaAries, gha, declination, sha);
}

}  // namespace

void Ephemeris(double& radiansPerDegree, double& time, double& dayOfMonth, double& dayOfYear,
               double& month, double& year, std::string& bodyName, double& longitude,
               double& gha, double& declination, double& ghaHour, double& declinationHour,
               double& sha, double& ghaAries, double& lhaAries, double& ghaAriesHour,
               double& ariesIncrement, double& ghaSunLow, double& horizontalParallax,
               double& semiDiameter, std::string& starMarker) {
  // Low-precision part: Aries, its LHA, the Sun, provisional body values.
  const LowPrecision low =
      LowPrecisionPart(radiansPerDegree, time, dayOfMonth, month, year, longitude);
  ghaAries = low.ghaAries;
  lhaAries = low.lhaAries;
  ghaSunLow = low.ghaSun;
  gha = low.ghaSun;
  declination = low.declinationSun;
  semiDiameter = low.semiDiameter;
  const int m = MonthOf(month);
  if (m == 0) return;
  // Aries and the body at the whole hour.
  const double savedTime = time;
  time = std::floor(time);
  SeriesTime st = AriesSeries(time, dayOfYear, m, ghaAries);
  ghaAriesHour = ghaAries;
  Body(radiansPerDegree, dayOfYear, bodyName, st, ghaAries, gha, declination, sha,
       horizontalParallax, semiDiameter, starMarker);
  ghaHour = gha;
  declinationHour = declination;
  // Aries, its increment from the hour, and the body at the instant.
  time = savedTime;
  st = AriesSeries(time, dayOfYear, m, ghaAries);
  ariesIncrement = nav::NormDegreesOf(ghaAries - ghaAriesHour);
  Body(radiansPerDegree, dayOfYear, bodyName, st, ghaAries, gha, declination, sha,
       horizontalParallax, semiDiameter, starMarker);
}

bool IsStar(std::string_view name) { return StarIndex(name) >= 0; }

bool IsServedBody(std::string_view name) {
  for (std::string_view body : kBodyNames) {
    if (body == name) return true;
  }
  return false;
}

bool IsServedMonth(int month) { return month >= kFirstBodyMonth && month <= kLastBodyMonth; }

AlmanacValues AlmanacAt(std::string_view body, int month, int dayOfMonth, int dayOfYear,
                        double hours) {
  AlmanacValues v;
  double rpd = nav::kRadiansPerDegree, time = hours, dom = dayOfMonth, doy = dayOfYear;
  double mon = month, year = kAlmanacYear, longitude = 0.0;
  std::string name(body);
  Ephemeris(rpd, time, dom, doy, mon, year, name, longitude, v.gha, v.declination, v.ghaHour,
            v.declinationHour, v.sha, v.ghaAries, v.lhaAries, v.ghaAriesHour, v.ariesIncrement,
            v.ghaSunLow, v.horizontalParallax, v.semiDiameter, v.starMarker);
  return v;
}

}  // namespace almanac
