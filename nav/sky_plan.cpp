#include "nav/sky_plan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "nav/magnitudes.h"
#include "nav/twilight.h"
#include "almanac/body.h"
#include "almanac/ephemeris.h"
#include "nav/angles.h"
#include "nav/sight_reduction.h"
#include "nav/ut_instant.h"

namespace nav {

namespace {

constexpr double kR = kRadiansPerDegree;
constexpr int kMostInSet = 4;

// The bodies of the list, one name each: the Sun and the Moon by their lower limbs (the
// Moon's limb is chosen afterwards), the planets, the stars.
std::vector<almanac::Body> ListedBodies() {
  std::vector<almanac::Body> bodies;
  for (const almanac::Body& b : almanac::kCatalogue) {
    if (b.kind == almanac::BodyKind::Aries || b.limb == almanac::Limb::Upper) continue;
    bodies.push_back(b);
  }
  return bodies;
}

// Whether the Sun lights the Moon's upper limb: the great circle from the Moon towards the
// Sun leaves it upwards.
// Given: altitudes and azimuths of the Moon and the Sun (degrees).
// Notes:
//  1. The circle's first step changes the altitude by the sign of
//     sin hSun - sin hMoon cos D, D the arc between them (the cosine rule in the triangle
//     zenith, Moon, Sun).
bool UpperLimbLit(double moonHc, double moonZn, double sunHc, double sunZn) {
  const double hm = moonHc * kR, hs = sunHc * kR;
  const double cosD = std::sin(hm) * std::sin(hs) + std::cos(hm) * std::cos(hs) * std::cos((sunZn - moonZn) * kR);
  return std::sin(hs) - std::sin(hm) * cosD > 0;
}

// Elongation of the Moon from the Sun, degrees, from their GHA and declination.
double Elongation(const almanac::AlmanacValues& moon, const almanac::AlmanacValues& sun) {
  double c = std::sin(moon.declination * kR) * std::sin(sun.declination * kR) +
             std::cos(moon.declination * kR) * std::cos(sun.declination * kR) * std::cos((moon.gha - sun.gha) * kR);
  return ArcCos(c) / kR;
}

// Least gap in azimuth between neighbours of a set (azimuths sorted around the circle).
// Given: zn, the azimuths of the set (degrees), in any order; sorted in place.
double LeastGap(std::span<double> zn) {
  // Insertion sort: a set has three or four bodies.
  for (std::size_t i = 1; i < zn.size(); ++i) {
    for (std::size_t j = i; j > 0 && zn[j] < zn[j - 1]; --j) std::swap(zn[j], zn[j - 1]);
  }
  double least = 360.0 - (zn.back() - zn.front());
  for (std::size_t i = 1; i < zn.size(); ++i) least = std::min(least, zn[i] - zn[i - 1]);
  return least;
}

// Each body through the almanac and the reduction from the DR position, kept when it stands
// in the band; the Sun's Hc is kept whether it stands there or not.
bool ListBodies(double utSeconds, double latitude, double longitudeWest, std::vector<SkyBody>& bodies,
                double& sunAltitude) {
  bodies.clear();
  // The day of the year with its fraction, for the planets' magnitudes.
  almanac::Instant t;
  if (!UtInstant(utSeconds, t)) return false;
  const double dayNumber = t.dayOfYear + t.ut / 24.0;
  almanac::AlmanacValues sun, moon;
  double sunHc = 0, sunZn = 0;
  for (const almanac::Body& body : ListedBodies()) {
    almanac::AlmanacValues v;
    if (!TableValuesAtInstant(body, utSeconds, v)) return false;
    const Reduction r = ReduceSight(Method::DeadReckoning, latitude, longitudeWest, v.gha, v.declination, 0.0);
    SkyBody b{std::string(body.name), 0, r.computedAltitude, r.azimuth};
    if (body.IsSun()) {
      sun = v;
      sunHc = b.hc;
      sunZn = b.zn;
      b.magnitude = kSunMagnitude;
    } else if (body.IsMoon()) {
      moon = v;
      b.magnitude = MoonMagnitude(Elongation(moon, sun));
      if (UpperLimbLit(b.hc, b.zn, sunHc, sunZn)) b.name = std::string(almanac::kMoonUpperLimb);
    } else if (!StarMagnitude(body.name, b.magnitude)) {
      PlanetMagnitude(body.name, t.year, dayNumber, b.magnitude);
    }
    if (b.hc >= kListLowest && b.hc <= kListHighest) bodies.push_back(b);
  }
  std::stable_sort(bodies.begin(), bodies.end(), [](const SkyBody& a, const SkyBody& b) { return a.zn < b.zn; });
  sunAltitude = sunHc;
  return true;
}

// Whether a listed body can be taken by day: the Sun, the Moon, a bright Venus.
bool SeenByDay(const SkyBody& b) {
  if (b.name == almanac::kSunLowerLimb || b.name == almanac::kMoonLowerLimb || b.name == almanac::kMoonUpperLimb) {
    return true;
  }
  return b.name == almanac::kVenus && b.magnitude <= kVenusDaylightMagnitude;
}

}  // namespace

// The bodies of the band, whatever the Sun's altitude.
bool BodiesAt(double utSeconds, double latitude, double longitudeWest, std::vector<SkyBody>& bodies) {
  double sunHc = 0;
  return ListBodies(utSeconds, latitude, longitudeWest, bodies, sunHc);
}

// The bodies of the band, and by day only those a navigator can see.
bool SkyAt(double utSeconds, double latitude, double longitudeWest, Sky& sky) {
  if (!ListBodies(utSeconds, latitude, longitudeWest, sky.bodies, sky.sunHc)) return false;
  sky.byDay = sky.sunHc > kDaylightSunAltitude;
  if (sky.byDay) std::erase_if(sky.bodies, [](const SkyBody& b) { return !SeenByDay(b); });
  return true;
}

// The spread as written, against the least for the set's size.
bool IsGoodSet(const SightSet& set) {
  const double least = set.bodies.size() >= 4 ? kLeastSpreadOfFour : kLeastSpreadOfThree;
  return std::round(set.spread) >= least;
}

namespace {

// The greatest spread of a set: index tuples of the candidates in the order of azimuth.
//   zn       azimuths of the candidates, increasing
//   count    the set's size
//   idx      the tuple being built
//   best     the greatest rounded spread so far, -1 before any
struct SpreadSearch {
  const std::vector<double>& zn;
  int count;
  std::array<int, kMostInSet> idx{};
  double best = -1;
};

// Extends the tuple from place `depth' with members from `from' on.
// Given: least, the least gap between the tuple's members so far (360 before two).
// Notes:
//  1. The members are in the order of azimuth, so their gaps are those of LeastGap, the
//     same differences to the bit.
//  2. The members still to come lie between the last and the first one round the circle
//     and split that arc: its share for each of the gaps it makes bounds the spread, and a
//     beginning that cannot round above the best so far is not extended.
void Widen(SpreadSearch& s, int depth, int from, double least) {
  if (depth < 0 || depth >= kMostInSet) return;
  const int n = static_cast<int>(s.zn.size());
  const int rest = s.count - depth - 1;
  for (int i = from; i <= n - (s.count - depth); ++i) {
    s.idx[static_cast<std::size_t>(depth)] = i;
    const double z = s.zn[static_cast<std::size_t>(i)];
    const double first = depth == 0 ? z : s.zn[static_cast<std::size_t>(s.idx[0])];
    const double gap = depth == 0 ? least : std::min(least, z - s.zn[static_cast<std::size_t>(s.idx[static_cast<std::size_t>(depth - 1)])]);
    const double around = 360.0 - (z - first);
    if (rest == 0) {
      s.best = std::max(s.best, std::round(std::min(around, gap)));
      continue;
    }
    // Rounding to more than the best needs half a degree more; the margin covers the last
    // bit of the differences. The arc left only shrinks as the member moves on.
    const double enough = s.best + 0.5 - 1e-9;
    if (around / (rest + 1) < enough) break;
    if (gap < enough) continue;
    Widen(s, depth + 1, i + 1, gap);
  }
}

// The first set of a spread: index tuples of the candidates in increasing order.
//   zn            azimuths of the candidates, brightest first
//   count         the set's size
//   spread        the rounded spread sought (the greatest)
//   idx           the tuple being built; best, the first of the spread, once found
struct SetSearch {
  const std::vector<double>& zn;
  int count;
  double spread;
  std::array<int, kMostInSet> idx{};
  bool found = false;
  std::array<int, kMostInSet> best{};
};

// Least gap in azimuth between neighbours of a set whose azimuths are sorted: LeastGap
// without its sort, the same differences to the bit.
double SortedLeastGap(const std::array<double, kMostInSet>& zn, int size) {
  double least = 360.0 - (zn[static_cast<std::size_t>(size - 1)] - zn[0]);
  for (std::size_t i = 1; i < static_cast<std::size_t>(size); ++i) least = std::min(least, zn[i] - zn[i - 1]);
  return least;
}

// Extends the tuple from place `depth' with members from `from' on, in lexicographic order,
// until the first set of the spread sought.
// Given: sorted, the azimuths of the tuple's first `depth' members in increasing order.
// Notes:
//  1. A body added to a set splits one of its gaps, so a set's least gap is never more
//     than that of any two or more of its members: a beginning whose least gap cannot
//     round to the spread sought is not extended.
void Extend(SetSearch& s, int depth, int from, const std::array<double, kMostInSet>& sorted) {
  if (depth < 0 || depth >= kMostInSet) return;
  const int n = static_cast<int>(s.zn.size());
  const int size = depth + 1;
  for (int i = from; i <= n - (s.count - depth) && !s.found; ++i) {
    s.idx[static_cast<std::size_t>(depth)] = i;
    // The new member put in its place among the sorted azimuths.
    std::array<double, kMostInSet> with = sorted;
    const double z = s.zn[static_cast<std::size_t>(i)];
    std::size_t j = static_cast<std::size_t>(depth);
    for (; j > 0 && z < with[j - 1]; --j) with[j] = with[j - 1];
    with[j] = z;
    if (size == s.count) {
      if (std::round(SortedLeastGap(with, size)) >= s.spread) {
        s.found = true;
        s.best = s.idx;
      }
      continue;
    }
    if (size >= 2 && SortedLeastGap(with, size) < s.spread - 0.5 - 1e-9) continue;
    Extend(s, depth + 1, i + 1, with);
  }
}

}  // namespace

// Every set of `count` candidates, the best kept.
bool SuggestSet(const std::vector<SkyBody>& bodies, int count, SightSet& set) {
  // Candidates brightest first, so that a set's members come out brightest first.
  std::vector<SkyBody> c;
  for (const SkyBody& b : bodies) {
    if (b.name != almanac::kSunLowerLimb && b.hc >= kSetLowest && b.hc <= kSetHighest) c.push_back(b);
  }
  std::stable_sort(c.begin(), c.end(), [](const SkyBody& a, const SkyBody& b) { return a.magnitude < b.magnitude; });
  const int n = static_cast<int>(c.size());
  if (count < 1 || count > kMostInSet || n < count) return false;
  // Index tuples in increasing order: lexicographic order of index tuples is the order of
  // brightness, so the first set of a spread met is the brightest of that spread.
  std::vector<double> zn;
  for (const SkyBody& b : c) zn.push_back(b.zn);
  // The greatest spread first, over the azimuths in order; then the brightest set of it.
  std::vector<double> around = zn;
  std::sort(around.begin(), around.end());
  SpreadSearch widest{around, count};
  Widen(widest, 0, 0, 360.0);
  SetSearch search{zn, count, widest.best};
  Extend(search, 0, 0, {});
  set.bodies.clear();
  std::array<double, kMostInSet> members{};
  for (int i = 0; i < count; ++i) {
    const SkyBody& b = c[static_cast<std::size_t>(search.best[static_cast<std::size_t>(i)])];
    set.bodies.push_back(b);
    members[static_cast<std::size_t>(i)] = b.zn;
  }
  set.spread = LeastGap(std::span<double>(members.data(), static_cast<std::size_t>(count)));
  return true;
}

}  // namespace nav
