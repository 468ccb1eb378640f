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
  if (t.dayOfYear >= 1 && t.dayOfYear <= 365) return t;  // within every year: no calendar work
  const CivilDate g = RollOverNewYear(t.year, t.dayOfYear);
  if (g.year == t.year || !Carries(g.year)) return t;
  return {g.year, g.month, g.day, g.dayOfYear, t.ut};
}

// Day numbers and series arguments of one instant, shared by the Aries series and the body.
struct SeriesTime {
  const YearTables* year;  // the tables of the instant's year
  int month;           // 1..12
  double uAries;       // series argument of the Aries quarter block
  double uQuarter;     // series argument of the body's quarter block
  double uMonth;       // series argument of the Moon's month block
};

// The month as a table index, or 0 when it has no table.
int MonthOf(int month) { return month >= 1 && month <= 12 ? month : 0; }

// The series arguments of Aries and the bodies for a time.
// Given: y, the year's tables; time (UT hours), dayOfYear, month (1..12).
SeriesTime SeriesTimeOf(const YearTables& y, double time, double dayOfYear, int month) {
  const double day = dayOfYear + time / 24.0;
  const int quarter = QuarterStartDay(y.year, month);
  const int monthStart = MonthStartDay(y.year, month);
  // The bodies are tabulated against terrestrial time.
  const double bodyDay = day + y.bodyDayOffset;
  return {&y, month, 2.0 * (day - quarter) / tb::kHalfSpanQuarter + tb::kTimeOffset,
          2.0 * (bodyDay - quarter) / tb::kHalfSpanQuarter + tb::kTimeOffset,
          2.0 * (bodyDay - monthStart) / tb::kHalfSpanMonth + tb::kTimeOffset};
}

// One body block: where it starts, its series length and argument, and how many series
// it holds (right ascension and declination; the Sun's and the Moon's a third).
struct Block {
  const double* values;
  int length;
  double u;
  int series;
};

// The table block of a planet, the Sun or the Moon for the instant; none (no series) for a
// star or Aries.
Block FindBlock(const Body& body, const SeriesTime& st) {
  const int quarter = (st.month - kFirstBodyMonth) / 3;
  const YearTables& y = *st.year;
  if (body.kind == BodyKind::Star || body.kind == BodyKind::Aries) return {nullptr, 0, 0.0, 0};
  if (body.IsSun()) return {y.sun[quarter], 24, st.uQuarter, 3};
  if (body.IsMoon()) return {y.moon[st.month - kFirstBodyMonth], 36, st.uMonth, 3};
  switch (static_cast<Planet>(body.index)) {
    case Planet::Venus: return {y.venus[quarter], 36, st.uQuarter, 2};
    case Planet::Mars: return {y.mars[quarter], 18, st.uQuarter, 2};
    case Planet::Jupiter: return {y.jupiter[quarter], 18, st.uQuarter, 2};
    case Planet::Saturn: break;
  }
  return {y.saturn[quarter], 12, st.uQuarter, 2};
}

// The sums of the series of one time: Aries's and the body's (as many as its block holds).
struct Sums {
  double aries = 0;
  double body[3] = {};
};

// The Aries series and K series of the body's block in one pass: the recurrences are
// independent, so the processor runs them side by side. The body's shorter series join for
// their last orders, as SeriesSum would run them alone, so each sum is the same to the bit.
template <int K>
Sums SeriesPass(const SeriesTime& st, const Block& b) {
  constexpr int kAriesLength = 36;
  const double* aries = st.year->aries[(st.month - 1) / 3];
  Clenshaw a, body[K > 0 ? K : 1];
  const int late = kAriesLength - b.length;
  for (int i = 0; i < late; ++i) a.Step(st.uAries, aries[i]);
  for (int i = 0; i < b.length; ++i) {
    a.Step(st.uAries, aries[late + i]);
    for (int k = 0; k < K; ++k) body[k].Step(b.u, b.values[k * b.length + i]);
  }
  Sums sums;
  sums.aries = a.Sum();
  for (int k = 0; k < K; ++k) sums.body[k] = body[k].Sum();
  return sums;
}

// Body from the sums of its block: SHA, GHA, declination, and the Moon's HP and SD or the
// Sun's SD.
void BodyFromSums(const Body& body, const double (&sums)[3], double moonSdPerHp,
                  double ghaAries, AlmanacValues& v) {
  const bool moon = body.IsMoon();
  // Right ascension (hours), then SHA and GHA; the declination.
  const double ra = sums[0] / (moon ? tb::kScaleA : tb::kScaleB);
  v.sha = 15.0 * NormHoursOf(24.0 - ra);
  v.gha = NormDegreesOf(ghaAries + v.sha);
  v.declination = sums[1] / (moon ? tb::kScaleB : tb::kScaleC);
  // The third series: the Moon's parallax or the Sun's semi-diameter.
  if (moon) {
    v.horizontalParallax = sums[2] / tb::kScaleParallax;
    v.semiDiameter = v.horizontalParallax * moonSdPerHp;
  } else if (body.IsSun()) {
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

// The series of Aries and of the body at a time (UT hours) of the table month.
Sums SeriesAt(const Body& body, const YearTables& y, double time, double dayOfYear, int month) {
  const SeriesTime st = SeriesTimeOf(y, time, dayOfYear, month);
  const Block b = FindBlock(body, st);
  switch (b.series) {
    case 3: return SeriesPass<3>(st, b);
    case 2: return SeriesPass<2>(st, b);
    default: return SeriesPass<0>(st, b);
  }
}

// Aries and the body from the series of a time: GHA of Aries, and the body's values (Aries
// as the body leaves them as they are).
void SkyFromSums(const Body& body, const YearTables& y, double time, double dayOfYear, int month,
                 const Sums& sums, AlmanacValues& v) {
  v.ghaAries = 15.0 * NormHoursOf(sums.aries / tb::kScaleA + time);
  switch (body.kind) {
    case BodyKind::Aries: return;
    case BodyKind::Star:
      v.starMarker = kStarMarker;
      StarPath(y, dayOfYear, month, body.index, v.ghaAries, v);
      return;
    default: BodyFromSums(body, sums.body, y.moonSdPerHp, v.ghaAries, v);
  }
}

// Aries and the body at a time of the table month.
void SkyAt(const Body& body, const YearTables& y, double time, double dayOfYear, int month,
           AlmanacValues& v) {
  SkyFromSums(body, y, time, dayOfYear, month, SeriesAt(body, y, time, dayOfYear, month), v);
}

// The low-precision part: Aries, its LHA, the Sun, and the Sun's values as provisional
// body values (its declination only where the tables' values of the body do not follow).
// Gives the tables of the instant's year and the table month (0: none).
int LowPart(const Body& body, const Instant& t, double longitudeWest, const YearTables*& tables,
            AlmanacValues& v) {
  const YearTables& y = NearestTables(t.year);
  tables = &y;
  const int m = MonthOf(t.month);
  const bool declination = m == 0 || body.kind == BodyKind::Aries;
  const LowPrecision low = LowPrecisionPart(y.low, kRadiansPerDegree, t.ut, t.dayOfMonth, t.month,
                                            t.year, longitudeWest, declination);
  v.ghaAries = low.ghaAries;
  v.lhaAries = low.lhaAries;
  v.ghaSunLow = low.ghaSun;
  v.gha = low.ghaSun;
  v.declination = low.declinationSun;
  v.semiDiameter = low.semiDiameter;
  return m;
}

}  // namespace

AlmanacValues Ephemeris(const Body& body, const Instant& local, double longitudeWest) {
  AlmanacValues v;
  const Instant t = InTablesYear(local);
  const YearTables* y = nullptr;
  const int m = LowPart(body, t, longitudeWest, y, v);
  if (m == 0) return v;
  // Aries and the body at the whole hour, then at the instant with Aries' increment.
  SkyAt(body, *y, std::floor(t.ut), t.dayOfYear, m, v);
  v.ghaAriesHour = v.ghaAries;
  v.ghaHour = v.gha;
  v.declinationHour = v.declination;
  SkyAt(body, *y, t.ut, t.dayOfYear, m, v);
  v.ariesIncrement = NormDegreesOf(v.ghaAries - v.ghaAriesHour);
  return v;
}

AlmanacValues EphemerisAtInstant(const Body& body, const Instant& local, double longitudeWest) {
  AlmanacValues v;
  const Instant t = InTablesYear(local);
  const int m = MonthOf(t.month);
  // The series first: the low-precision part, independent of them, runs in their shadow
  // while the long recurrences wait on one another.
  const YearTables& y = NearestTables(t.year);
  const Sums sums = m != 0 ? SeriesAt(body, y, t.ut, t.dayOfYear, m) : Sums{};
  const YearTables* tables = nullptr;
  LowPart(body, t, longitudeWest, tables, v);
  if (m != 0) SkyFromSums(body, y, t.ut, t.dayOfYear, m, sums, v);
  return v;
}

AlmanacValues TableValuesAt(const Body& body, const Instant& local) {
  AlmanacValues v;
  const Instant t = InTablesYear(local);
  SkyAt(body, NearestTables(t.year), t.ut, t.dayOfYear, t.month, v);
  return v;
}

bool IsServedMonth(int month) { return month >= kFirstBodyMonth && month <= kLastBodyMonth; }

bool Serves(const Body& body, const Instant& t) {
  return TablesFor(t.year) != nullptr && IsServedMonth(t.month) && body.kind != BodyKind::Aries;
}

}  // namespace almanac
