#include "nav/identify.h"

#include <algorithm>
#include <cmath>

#include "almanac/ephemeris.h"
#include "nav/angles.h"
#include "nav/corrections.h"
#include "nav/sight_reduction.h"

namespace nav {

namespace {

constexpr double kR = kRadiansPerDegree;
constexpr double kHoursBetweenTimes = 24.0 / SightIdentifier::kTimes;
// The turn of the Earth against the stars, degrees of GHA Aries an hour of UT.
constexpr double kSiderealRate = 360.98564736629 / 24.0;

// What the quick altitude and azimuth may miss (degrees).
// Notes:
//  1. Place: a star's stored place is its place on a day of the same month (the tables give
//     a star one place a day; it moves less than 0.005 degree in a month), and GHA Aries runs
//     from 0 h at the sidereal rate within 0.001 degree of the tables, so little more than
//     the rounding of the quick formula is left. The Moon moves at most 0.7 degree an hour on
//     the sky, taken here as 1 over the 1.5 h to the nearest stored time. The planets move at
//     most 0.06 degree an hour (Venus near superior conjunction, 1.25 degrees a day), taken
//     as 0.1 over the 12 h to the day's one stored place, at noon UT.
//  2. Ho: the quick figures take every body's Ho as a star's. The Moon adds its parallax in
//     altitude (HP at most 1.03 degrees) and a semi-diameter (at most 0.28), the planets
//     their parallax and phase (under 0.03 degree).
struct Margins {
  double place, ho;
};
constexpr Margins kStarMargins{0.02, 0.01};
constexpr Margins kPlanetMargins{1.25, 0.1};
constexpr Margins kMoonMargins{1.5, 1.5};
// By the kind of body: 0 a star, 1 a planet, 2 the Moon.
constexpr Margins kMargins[3] = {kStarMargins, kPlanetMargins, kMoonMargins};

using Direction = SightIdentifier::Direction;

Direction DirectionOf(double sha, double declination) {
  const double s = sha * kR, d = declination * kR;
  return {std::cos(d) * std::cos(s), std::cos(d) * std::sin(s), std::sin(d)};
}

double Dot(const Direction& a, const Direction& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The observer's zenith, north and west on the celestial sphere at a sidereal time.
// Given: latitude, longitude (west positive), ghaAries, degrees.
// Notes:
//  1. The zenith stands at declination L and SHA theta = longitude - GHA Aries, so that a
//     body's LHA is SHA - theta; zenith . body is sin Hc, north . body is
//     cos L sin d - sin L cos d cos LHA and west . body is cos d sin LHA.
struct Observer {
  Direction zenith, north, west;
};

Observer ObserverAt(double latitude, double longitude, double ghaAries) {
  const double l = latitude * kR, theta = (longitude - ghaAries) * kR;
  const double sl = std::sin(l), cl = std::cos(l), st = std::sin(theta), ct = std::cos(theta);
  return {{cl * ct, cl * st, sl}, {-sl * ct, -sl * st, cl}, {-st, ct, 0.0}};
}

// The bodies tried, in the order of the catalogue: every one but the Sun and Aries, with the
// kind of its margins (0 a star, 1 a planet, 2 the Moon) and where its place is stored.
struct TriedBody {
  const almanac::Body* body;
  int kind;
  std::size_t slot;  // a star's record, or 0 the Moon and 1 + the planet
};
constexpr std::size_t kTriedCount = almanac::kCatalogue.size() - 3;
constexpr std::array<TriedBody, kTriedCount> kTried = [] {
  std::array<TriedBody, kTriedCount> t{};
  std::size_t n = 0;
  for (const almanac::Body& b : almanac::kCatalogue) {
    if (b.IsSun() || b.kind == almanac::BodyKind::Aries) continue;
    t[n++] = {&b, b.IsStar() ? 0 : b.IsMoon() ? 2 : 1,
               b.IsStar() ? std::size_t{b.index} : b.IsMoon() ? 0 : std::size_t{1} + b.index};
  }
  return t;
}();

// A body as the quick figures see it.
//   place    its stored place
//   sinHc    sine of the quick altitude
//   low, high  bounds of its distance squared, once bounded
//   worked   whether it was worked in full
//   full     where its full work is among the candidates worked, when worked
struct Trial {
  Direction place;
  double sinHc, low, high;
  bool worked, bounded;
  std::size_t full;
};

// How far QuickAtan2 may lie from atan2 (radians): the polynomial's 1.15e-5 and the rounding.
constexpr double kQuickAtanError = 2e-5;

// atan2(y, x) within kQuickAtanError, for the quick figures alone, in [-pi, pi].
// Given: y, x, finite; both 0 gives 0.
// Notes:
//  1. atan on [0, 1] as the polynomial of Abramowitz and Stegun 4.4.49 (error under 1e-5),
//     taken into the octant of (x, y). A third of the cost of atan2 and of asin, which the
//     bounds of the nearest called a dozen times a sight.
double QuickAtan2(double y, double x) {
  const double ax = std::fabs(x), ay = std::fabs(y);
  const double big = std::max(ax, ay), small = std::min(ax, ay);
  if (big == 0) return 0;
  const double r = small / big, r2 = r * r;
  double a = r * (0.9998660 + r2 * (-0.3302995 + r2 * (0.1801410 + r2 * (-0.0851330 + r2 * 0.0208351))));
  if (ay > ax) a = 0.5 * kPi - a;
  if (x < 0) a = kPi - a;
  return y < 0 ? -a : a;
}

// How far the quick azimuth lies from the bearing, degrees [0, 180], within
// kQuickAtanError of the azimuth of the stored place (AzimuthMargin takes that in).
double QuickAzimuthOff(const Observer& o, const Direction& place, double bearing) {
  const double z = QuickAtan2(-Dot(o.west, place), Dot(o.north, place)) / kR;
  const double off = std::fabs((z < 0 ? z + 360.0 : z) - bearing);
  return off > 180.0 ? 360.0 - off : off;
}

// How far the true azimuth may lie from the quick one (degrees).
// Notes:
//  1. A place within `place' degrees of the stored one, seen at zenith distance z, turns by
//     asin(sin place / sin z) at most, and by anything when that circle reaches the zenith or
//     the nadir (sin z <= sin place). asin x <= x pi / 2 on [0, 1] bounds it without an
//     arcsine.
//  2. The quick azimuth's own error (kQuickAtanError) is added.
double AzimuthMargin(double sinHc, double sinPlace) {
  const double sinZ = std::sqrt(std::max(0.0, 1.0 - sinHc * sinHc));
  if (sinZ <= sinPlace) return 180.0;
  return std::min(180.0, 90.0 * sinPlace / sinZ + kStarMargins.place + kQuickAtanError / kR);
}

// The candidate of a body worked in full, as the sight of that body from the DR.
// Notes:
//  1. The steps of WorkBookSight that give Ho, Hc and Zn, without the Polaris latitude,
//     which the ranking does not read.
//  2. starCorrections: the corrections of the sight as a star; every star's are the same
//     (no parallax, semi-diameter or additional correction), so a star takes them as they are.
bool Work(const Sight& as, const almanac::Body& body, const Corrections& starCorrections, double bearing,
          double altitudeTolerance, double azimuthTolerance, double drError, IdentifyCandidate& c,
          Obstacle& obstacle) {
  Sight s = as;
  s.body = body;
  if (!almanac::Serves(s.body, s.instant)) {
    obstacle = Obstacle::OutsideAlmanac;
    return false;
  }
  // The tables' values at the instant alone, as a sight book's work takes them
  // (nav::WorkBookSight): Ho, Hc and Zn are those of the whole work to the bit.
  const almanac::AlmanacValues almanac = almanac::TableValuesAt(s.body, s.instant);
  const Corrections corrections = body.IsStar() ? starCorrections : CorrectAltitude(s, almanac);
  if (corrections.beyondHorizon) {
    obstacle = Obstacle::BeyondHorizon;
    return false;
  }
  const Reduction reduction = ReduceSight(s.method, s.latitude, s.longitude, almanac.gha, almanac.declination,
                                          corrections.observedAltitude);
  c.body = body;
  c.hc = reduction.computedAltitude;
  c.zn = reduction.azimuth;
  const double dAltitude = corrections.observedAltitude - c.hc;
  c.dAltitude = dAltitude * 60.0;
  c.dAzimuth = NormSignedDegreesOf(c.zn - bearing);
  // A mile of DR error is at most a minute of altitude.
  c.distance = std::hypot(c.dAltitude / drError, c.dAzimuth / azimuthTolerance);
  c.within = std::fabs(dAltitude) <= altitudeTolerance && std::fabs(c.dAzimuth) <= azimuthTolerance;
  return true;
}

// The identification from the candidates worked, in the order of the catalogue: those within
// the tolerances, or else the nearest few, nearest first.
// Notes:
//  1. Nearest first in a stable order: bodies at equal distance keep the order of the
//     catalogue. With every distance a number, insertion into order of the few worked gives
//     what any stable sort gives, without a buffer; a distance not a number (a figure of the
//     sight that is none) leaves it to std::stable_sort as it always was.
Identification Rank(const IdentifyCandidate* tried, std::size_t count) {
  Identification result;
  std::array<const IdentifyCandidate*, kTriedCount> order;
  std::vector<IdentifyCandidate> sorted;
  bool numbers = true;
  for (std::size_t i = 0; i < count; ++i) numbers = numbers && !std::isnan(tried[i].distance);
  if (numbers) {
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t k = i;
      for (; k > 0 && tried[i].distance < order[k - 1]->distance; --k) order[k] = order[k - 1];
      order[k] = &tried[i];
    }
  } else {
    sorted.assign(tried, tried + count);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const IdentifyCandidate& a, const IdentifyCandidate& b) { return a.distance < b.distance; });
    for (std::size_t i = 0; i < count; ++i) order[i] = &sorted[i];
  }
  std::size_t within = 0;
  for (std::size_t i = 0; i < count; ++i) within += order[i]->within;
  result.anyWithin = within > 0;
  if (result.anyWithin) {
    result.candidates.reserve(within);
    for (std::size_t i = 0; i < count; ++i) {
      if (order[i]->within) result.candidates.push_back(*order[i]);
    }
  } else {
    const std::size_t n = std::min<std::size_t>(kIdentifyNearest, count);
    result.candidates.reserve(n);
    for (std::size_t i = 0; i < n; ++i) result.candidates.push_back(*order[i]);
  }
  return result;
}

}  // namespace

Identification IdentifySight(const Sight& sight, double bearing, double altitudeTolerance,
                             double azimuthTolerance, double drError) {
  return SightIdentifier().Identify(sight, bearing, altitudeTolerance, azimuthTolerance, drError);
}

SightIdentifier::DayPlaces& SightIdentifier::PlacesOf(const almanac::Instant& t) {
  // The key: the date as the tables see it (year, month block, Greenwich day numbers).
  const std::uint64_t month = static_cast<std::uint64_t>(static_cast<std::uint32_t>(t.year)) * 16 +
                              static_cast<std::uint64_t>(t.month & 15);
  const std::uint64_t key = (month * 64 + static_cast<std::uint64_t>(t.dayOfMonth & 63)) * 512 +
                            static_cast<std::uint64_t>(t.dayOfYear & 511);
  if (const auto found = days_.find(key); found != days_.end()) return found->second;
  if (days_.size() >= kDays) {
    days_.clear();
    months_.clear();
  }
  // The places from the tables alone (the sight's date is one they serve), without the
  // low-precision part of the almanac.
  auto [stars, added] = months_.try_emplace(month);
  if (added) {
    for (const almanac::Body& body : almanac::kCatalogue) {
      if (!body.IsStar()) continue;
      const almanac::AlmanacValues v = almanac::TableValuesAt(body, t);
      stars->second[body.index] = DirectionOf(v.sha, v.declination);
    }
  }
  DayPlaces& day = days_[key];
  almanac::Instant at = t;
  at.ut = 0.0;
  // GHA Aries of the tables, which every body's values carry.
  day.ghaAries = almanac::TableValuesAt(almanac::kCatalogue[8], at).ghaAries;
  day.stars = &stars->second;
  return day;
}

// Fills the place of the Moon at stored time i of the day of t, and the planets' of that day
// when not yet filled.
static void FillMoving(SightIdentifier::DayPlaces& day, const almanac::Instant& t, int i) {
  constexpr std::uint32_t kPlanetsFilled = 1u << SightIdentifier::kTimes;
  if (day.filled & (1u << i)) return;
  day.filled |= 1u << i;
  almanac::Instant at = t;
  at.ut = (i + 0.5) * kHoursBetweenTimes;
  const almanac::AlmanacValues moon = almanac::TableValuesAt(almanac::kCatalogue[2], at);
  day.moon[static_cast<std::size_t>(i)] = DirectionOf(moon.sha, moon.declination);
  if (day.filled & kPlanetsFilled) return;
  day.filled |= kPlanetsFilled;
  at.ut = 12.0;
  for (const almanac::Body& body : almanac::kCatalogue) {
    if (body.kind != almanac::BodyKind::Planet) continue;
    const almanac::AlmanacValues v = almanac::TableValuesAt(body, at);
    day.planets[body.index] = DirectionOf(v.sha, v.declination);
  }
}

Identification SightIdentifier::Identify(const Sight& sight, double bearing, double altitudeTolerance,
                                         double azimuthTolerance, double drError) {
  Identification result;
  Sight as = sight;
  as.method = Method::DeadReckoning;
  // The date and the shore line stop every body alike: tried on a star first.
  const almanac::Body& star = almanac::kCatalogue[8];
  if (!almanac::Serves(star, sight.instant)) {
    result.obstacle = Obstacle::OutsideAlmanac;
    return result;
  }
  as.body = star;
  const Corrections starCorrections = CorrectAltitude(as, almanac::AlmanacValues{});
  if (starCorrections.beyondHorizon) {
    result.obstacle = Obstacle::BeyondHorizon;
    return result;
  }
  const double ho = starCorrections.observedAltitude;
  // The quick altitude of every body from its stored place and the sidereal time.
  DayPlaces& day = PlacesOf(sight.instant);
  const Observer o = ObserverAt(sight.latitude, sight.longitude, day.ghaAries + kSiderealRate * sight.instant.ut);
  const auto time = static_cast<std::size_t>(std::clamp(static_cast<int>(sight.instant.ut / kHoursBetweenTimes), 0, kTimes - 1));
  FillMoving(day, sight.instant, static_cast<int>(time));
  static const std::array<double, 3> sinPlace = [] {
    std::array<double, 3> s{};
    for (int k = 0; k < 3; ++k) s[k] = std::sin(kMargins[k].place * kR);
    return s;
  }();
  double sinLow[3], sinHigh[3];
  for (int k = 0; k < 3; ++k) {
    // The window of altitude of each kind as sines, the arcsine being monotonic.
    const double margin = altitudeTolerance + kMargins[k].place + kMargins[k].ho;
    sinLow[k] = std::sin(std::max(-90.0, ho - margin) * kR) - 1e-12;
    sinHigh[k] = std::sin(std::min(90.0, ho + margin) * kR) + 1e-12;
  }
  // Nothing quick to go by (a figure not finite): every body in full.
  const bool quick = std::isfinite(ho) && std::isfinite(o.zenith.x) && std::isfinite(o.zenith.z);
  std::array<Trial, kTriedCount> trials;
  // The candidates worked, in the order worked and then of the catalogue: kept from sight
  // to sight, clear of filling them anew each time.
  static_assert(kTriedCount <= std::tuple_size_v<decltype(worked_)>);
  auto& worked = worked_;
  auto& tried = tried_;
  std::size_t workedCount = 0;
  Obstacle obstacle = Obstacle::None;
  const auto work = [&](std::size_t i) {
    trials[i].worked = true;
    trials[i].full = workedCount++;
    return Work(as, *kTried[i].body, starCorrections, bearing, altitudeTolerance, azimuthTolerance, drError,
                worked[trials[i].full], obstacle);
  };
  const auto full = [&](const Trial& t) -> const IdentifyCandidate& { return worked[t.full]; };
  const auto ranked = [&] {
    if (obstacle != Obstacle::None) {
      Identification stopped;
      stopped.obstacle = obstacle;
      return stopped;
    }
    // In the order of the catalogue.
    std::size_t n = 0;
    for (const Trial& t : trials) {
      if (t.worked) tried[n++] = full(t);
    }
    return Rank(tried.data(), n);
  };
  // Work those that may lie within the tolerances: in altitude, then in azimuth.
  bool anyWithin = false;
  for (std::size_t i = 0; i < kTriedCount; ++i) {
    const TriedBody& b = kTried[i];
    Trial& t = trials[i];
    t.worked = t.bounded = false;
    t.place = b.kind == 0 ? (*day.stars)[b.slot] : b.kind == 2 ? day.moon[time] : day.planets[b.slot - 1];
    t.sinHc = Dot(o.zenith, t.place);
    if (quick && (t.sinHc < sinLow[b.kind] || t.sinHc > sinHigh[b.kind] ||
                  QuickAzimuthOff(o, t.place, bearing) > azimuthTolerance + AzimuthMargin(t.sinHc, sinPlace[b.kind]))) {
      continue;
    }
    if (!work(i)) return ranked();
    anyWithin = anyWithin || full(t).within;
  }
  if (anyWithin || !quick) return ranked();
  // None within: bound the distance of the bodies, squared, and work those that may be among
  // the nearest. A first bound from the altitude alone (|sin Ho - sin Hc| <= |Ho - Hc|);
  // then the quick figures bound those whose first bound may put them among the nearest
  // (below).
  const double sinHo = std::sin(ho * kR), perMinute = 60.0 / drError;
  const auto bound = [&](std::size_t i) {
    Trial& t = trials[i];
    if (t.bounded) return;
    t.bounded = true;
    if (t.worked) {
      t.low = t.high = full(t).distance * full(t).distance;
      return;
    }
    const Margins& m = kMargins[kTried[i].kind];
    // The quick altitude, within kQuickAtanError of the arcsine of its sine.
    const double hc = QuickAtan2(t.sinHc, std::sqrt(std::max(0.0, 1.0 - t.sinHc * t.sinHc))) / kR;
    const double da = std::fabs(ho - hc), ma = m.place + m.ho + kQuickAtanError / kR;
    const double dz = QuickAzimuthOff(o, t.place, bearing), mz = AzimuthMargin(t.sinHc, sinPlace[kTried[i].kind]);
    const double la = std::max(0.0, da - ma) * perMinute, lz = std::max(0.0, dz - mz) / azimuthTolerance;
    const double ha = (da + ma) * perMinute, hz = std::min(180.0, dz + mz) / azimuthTolerance;
    t.low = (la * la + lz * lz) * (1.0 - 1e-9);
    t.high = (ha * ha + hz * hz) * (1.0 + 1e-9);
  };
  constexpr auto kNearest = static_cast<std::size_t>(kIdentifyNearest);
  // The kIdentifyNearest bodies of the least first bounds, in their order, taken first; then
  // every other whose first bound does not exceed the third least upper bound found so far,
  // which falls as they come. (Taking more of the least in order first bounds fewer bodies,
  // but keeping them in order costs more than it saves.)
  constexpr std::size_t kLeast = kNearest;
  // The margin of each kind in altitude, and degrees a radian: the rounding of the product,
  // against a quotient, is far inside the slack of the bound.
  constexpr double kMarginOf[3] = {kMargins[0].place + kMargins[0].ho, kMargins[1].place + kMargins[1].ho,
                                   kMargins[2].place + kMargins[2].ho};
  constexpr double kDegreesPerRadian = 1.0 / kR;
  std::array<double, kTriedCount> first{};
  std::array<std::size_t, kLeast> least{};
  for (std::size_t i = 0; i < kTriedCount; ++i) {
    const Trial& t = trials[i];
    const double da = std::max(0.0, std::fabs(sinHo - t.sinHc) * kDegreesPerRadian - kMarginOf[kTried[i].kind]) * perMinute;
    first[i] = t.worked ? full(t).distance * full(t).distance : da * da * (1.0 - 1e-9);
    // Insert into the least, kept in order of their first bounds.
    std::size_t k = std::min(i, kLeast);
    for (; k > 0 && first[least[k - 1]] > first[i]; --k) {
      if (k < kLeast) least[k] = least[k - 1];
    }
    if (k < kLeast) least[k] = i;
  }
  // The kIdentifyNearest least upper bounds of the bodies bounded so far, the most of them
  // last: kIdentifyNearest bodies lie no farther than it, so a body whose first bound exceeds
  // it lies beyond the nearest.
  std::array<double, kNearest> highs;
  highs.fill(HUGE_VAL);
  const auto boundAndKeep = [&](std::size_t i) {
    bound(i);
    const double h = trials[i].high;
    if (!(h < highs.back())) return;
    std::size_t k = kNearest - 1;
    for (; k > 0 && highs[k - 1] > h; --k) highs[k] = highs[k - 1];
    highs[k] = h;
  };
  for (std::size_t i : least) {
    if (first[i] > highs.back()) break;
    boundAndKeep(i);
  }
  for (std::size_t i = 0; i < kTriedCount; ++i) {
    if (!trials[i].bounded && !(first[i] > highs.back())) boundAndKeep(i);
  }
  // Work the bounded in order of their lower bounds, keeping the kIdentifyNearest least
  // distances worked: once a lower bound exceeds the last of them, that body and all after it
  // lie beyond the nearest. Every body left unbounded has its first bound above the
  // kIdentifyNearest-th least upper bound of the bounded, and so lies beyond too.
  std::array<double, kNearest> nearest;
  nearest.fill(HUGE_VAL);
  const auto keep = [&](double d) {
    if (!(d < nearest.back())) return;
    std::size_t k = kNearest - 1;
    for (; k > 0 && nearest[k - 1] > d; --k) nearest[k] = nearest[k - 1];
    nearest[k] = d;
  };
  std::array<std::size_t, kTriedCount> order;
  std::size_t orderCount = 0;
  for (std::size_t i = 0; i < kTriedCount; ++i) {
    const Trial& t = trials[i];
    if (!t.bounded) continue;
    if (t.worked) {
      keep(t.low);
    } else {
      order[orderCount++] = i;
    }
  }
  std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(orderCount),
            [&](std::size_t a, std::size_t b) { return trials[a].low < trials[b].low; });
  for (std::size_t n = 0; n < orderCount; ++n) {
    const std::size_t i = order[n];
    if (trials[i].low > nearest.back()) break;
    if (!work(i)) return ranked();
    const double d = full(trials[i]).distance;
    keep(d * d);
  }
  return ranked();
}

}  // namespace nav
