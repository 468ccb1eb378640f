#include "almanac/ephemeris.h"

#include <cmath>

#include "almanac/almanac_tables.h"
#include "almanac/bodies.h"
#include "almanac/series.h"
#include "almanac/years.h"
#include "almanac/angles.h"

namespace almanac {

namespace {

namespace tb = tables;

// A year's tables hold 3560 values: 4 quarter blocks of Aries, the Sun and each planet, 12
// Moon month blocks, and a record of each of the 58 stars for each half of the year.
namespace y0 = tb::y2028;
static_assert(sizeof y0::kAries + sizeof y0::kSun + sizeof y0::kMoon + sizeof y0::kVenus +
                  sizeof y0::kMars + sizeof y0::kJupiter + sizeof y0::kSaturn +
                  sizeof y0::kStars ==
              3560 * sizeof(double));
static_assert(sizeof y0::kSun / sizeof y0::kSun[0] == (kLastBodyMonth - kFirstBodyMonth + 1) / 3 &&
              sizeof y0::kMoon / sizeof y0::kMoon[0] == kLastBodyMonth - kFirstBodyMonth + 1);
static_assert(tb::kStarCount == kStarNames.size(), "a record for every star of the catalogue");

// The instant in the tables of its Greenwich year: a Greenwich day before 1 January or after
// 31 December moves, by the calendar's New-Year rollover, to the neighbouring year's December
// or January when the tables carry that year. At the ends of the span the instant stays, in
// its year's margins.
Instant InTablesYear(const Instant& t) {
  const CivilDate g = RollOverNewYear(t.year, t.dayOfYear);
  if (g.year == t.year || !Carries(g.year)) return t;
  return {g.year, g.month, g.day, g.dayOfYear, t.ut};
}

// Day numbers and series arguments of one instant, shared by the Aries series and the body.
struct SeriesTime {
  const YearTables* year;  // the tables of the instant's year
  int month;           // 1..12
  double bodyDay;      // day number on the bodies' time scale (TT)
  double uQuarter;     // series argument of the body's quarter block
  double uMonth;       // series argument of the Moon's month block
};

// The month as a table index, or 0 when it has no table.
int MonthOf(int month) { return month >= 1 && month <= 12 ? month : 0; }

// Sidereal time from the Aries series for the time in hours.
// Given: y, the year's tables; time (UT hours), dayOfYear, month (1..12).
// Changes: ghaAries, the GHA of Aries (degrees).
// Returns: the day numbers and series arguments of the bodies for the same instant.
SeriesTime AriesSeries(const YearTables& y, double time, double dayOfYear, int month, double& ghaAries) {
  const double day = dayOfYear + time / 24.0;
  const int quarter = QuarterStartDay(y.year, month);
  const int monthStart = MonthStartDay(y.year, month);
  const double u = 2.0 * (day - quarter) / tb::kHalfSpanQuarter + tb::kTimeOffset;
  const int block = (month - 1) / 3;
  const double s = SeriesSum(y.aries[block], 36, u);
  ghaAries = 15.0 * NormHoursOf(s / tb::kScaleA + time);
  // The bodies are tabulated against terrestrial time.
  const double bodyDay = day + y.bodyDayOffset;
  return {&y, month, bodyDay, 2.0 * (bodyDay - quarter) / tb::kHalfSpanQuarter + tb::kTimeOffset,
          2.0 * (bodyDay - monthStart) / tb::kHalfSpanMonth + tb::kTimeOffset};
}

// One body block: where it starts, its series length and argument.
struct Block {
  const double* values;
  int length;
  double u;
};

// The table block of a planet, the Sun or the Moon for the instant.
Block FindBlock(const Body& body, const SeriesTime& st) {
  const int quarter = (st.month - kFirstBodyMonth) / 3;
  const YearTables& y = *st.year;
  if (body.IsSun()) return {y.sun[quarter], 24, st.uQuarter};
  if (body.IsMoon()) return {y.moon[st.month - kFirstBodyMonth], 36, st.uMonth};
  switch (static_cast<Planet>(body.index)) {
    case Planet::Venus: return {y.venus[quarter], 36, st.uQuarter};
    case Planet::Mars: return {y.mars[quarter], 18, st.uQuarter};
    case Planet::Jupiter: return {y.jupiter[quarter], 18, st.uQuarter};
    case Planet::Saturn: break;
  }
  return {y.saturn[quarter], 12, st.uQuarter};
}

// Body from its block: SHA, GHA, declination, and the Moon's HP and SD or the Sun's SD.
void BodyFromBlock(const Body& body, const Block& b, double moonSdPerHp, double ghaAries,
                   AlmanacValues& v) {
  const bool moon = body.IsMoon(), third = moon || body.IsSun();
  // Right ascension (hours), declination, and the Moon's parallax or the Sun's
  // semi-diameter: two or three series in one pass.
  double sums[3] = {};
  if (third) {
    SeriesSums(b.values, b.length, b.u, sums);
  } else {
    double two[2];
    SeriesSums(b.values, b.length, b.u, two);
    sums[0] = two[0], sums[1] = two[1];
  }
  const double ra = sums[0] / (moon ? tb::kScaleA : tb::kScaleB);
  v.sha = 15.0 * NormHoursOf(24.0 - ra);
  v.gha = NormDegreesOf(ghaAries + v.sha);
  v.declination = sums[1] / (moon ? tb::kScaleB : tb::kScaleC);
  if (moon) {
    v.horizontalParallax = sums[2] / tb::kScaleParallax;
    v.semiDiameter = v.horizontalParallax * moonSdPerHp;
  } else if (third) {
    v.semiDiameter = sums[2] / tb::kScaleSunSd;
  }
}

// Star from its record: constant, rate and one periodic pair in the star time, for the
// day of the year (the time of day does not enter).
// Notes:
//  1. Each star has one record for January to June and one for July to December, chosen
//     by the month like the blocks: one record over the whole year would leave the
//     half-yearly terms of nutation and aberration at up to 0.027'.
void StarPath(const YearTables& y, double dayOfYear, int month, int star, double ghaAries,
              AlmanacValues& v) {
  const double w = (dayOfYear + tb::kStarE0) / y.starE1;
  const double angle = tb::kStarRate * w * kRadiansPerDegree;
  const double sinA = std::sin(angle), cosA = std::cos(angle);
  // Five terms of SHA, then five of declination, each in units of 1 / kStarScale degree.
  const double* r = y.stars[(month - 1) / 6][star];
  auto terms = [&](const double* t) {
    return t[0] / tb::kStarScale + t[1] / tb::kStarScale + t[2] / tb::kStarScale * w +
           t[3] / tb::kStarScale * sinA + t[4] / tb::kStarScale * cosA;
  };
  v.sha = terms(r);
  v.gha = NormDegreesOf(ghaAries + v.sha);
  v.declination = terms(r + 5);
}

// The body at the time of the series run just made; Aries leaves the values as they are.
void BodyAt(const Body& body, double dayOfYear, const SeriesTime& st, double ghaAries,
            AlmanacValues& v) {
  if (st.month < kFirstBodyMonth) return;
  switch (body.kind) {
    case BodyKind::Aries: return;
    case BodyKind::Star:
      v.starMarker = kStarMarker;
      StarPath(*st.year, dayOfYear, st.month, body.index, ghaAries, v);
      return;
    default: BodyFromBlock(body, FindBlock(body, st), st.year->moonSdPerHp, ghaAries, v);
  }
}

// The low-precision part: Aries, its LHA, the Sun, and the Sun's values as provisional
// body values. Gives the tables of the instant's year and the table month (0: none).
int LowPart(const Instant& t, double longitudeWest, const YearTables*& tables, AlmanacValues& v) {
  const YearTables& y = NearestTables(t.year);
  tables = &y;
  const LowPrecision low = LowPrecisionPart(y.low, kRadiansPerDegree, t.ut, t.dayOfMonth, t.month,
                                            t.year, longitudeWest);
  v.ghaAries = low.ghaAries;
  v.lhaAries = low.lhaAries;
  v.ghaSunLow = low.ghaSun;
  v.gha = low.ghaSun;
  v.declination = low.declinationSun;
  v.semiDiameter = low.semiDiameter;
  return MonthOf(t.month);
}

// Aries and the body at the instant, from the series of the table month m.
void InstantPart(const Body& body, const YearTables& y, const Instant& t, int m, AlmanacValues& v) {
  const SeriesTime st = AriesSeries(y, t.ut, t.dayOfYear, m, v.ghaAries);
  BodyAt(body, t.dayOfYear, st, v.ghaAries, v);
}

}  // namespace

AlmanacValues Ephemeris(const Body& body, const Instant& local, double longitudeWest) {
  AlmanacValues v;
  const Instant t = InTablesYear(local);
  const YearTables* y = nullptr;
  const int m = LowPart(t, longitudeWest, y, v);
  if (m == 0) return v;
  // Aries and the body at the whole hour, then at the instant with Aries' increment.
  const SeriesTime st = AriesSeries(*y, std::floor(t.ut), t.dayOfYear, m, v.ghaAries);
  v.ghaAriesHour = v.ghaAries;
  BodyAt(body, t.dayOfYear, st, v.ghaAries, v);
  v.ghaHour = v.gha;
  v.declinationHour = v.declination;
  InstantPart(body, *y, t, m, v);
  v.ariesIncrement = NormDegreesOf(v.ghaAries - v.ghaAriesHour);
  return v;
}

AlmanacValues EphemerisAtInstant(const Body& body, const Instant& local, double longitudeWest) {
  AlmanacValues v;
  const Instant t = InTablesYear(local);
  const YearTables* y = nullptr;
  const int m = LowPart(t, longitudeWest, y, v);
  if (m != 0) InstantPart(body, *y, t, m, v);
  return v;
}

bool IsServedMonth(int month) { return month >= kFirstBodyMonth && month <= kLastBodyMonth; }

bool Serves(const Body& body, const Instant& t) {
  return TablesFor(t.year) != nullptr && IsServedMonth(t.month) && body.kind != BodyKind::Aries;
}

}  // namespace almanac
