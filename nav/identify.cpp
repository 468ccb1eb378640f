#include "nav/identify.h"

#include <algorithm>
#include <cmath>

#include "almanac/ephemeris.h"
#include "nav/angles.h"
#include "nav/corrections.h"
#include "nav/work.h"

namespace nav {

namespace {

constexpr double kR = kRadiansPerDegree;
constexpr double kHoursBetweenTimes = 24.0 / SightIdentifier::kTimes;

// What the quick altitude and azimuth may miss (degrees).
// Notes:
//  1. Place: a star's stored place is its place at the instant (the tables give a star one
//     place a day), so only the rounding of the quick formula is left; the Moon moves at most
//     0.7 degree an hour on the sky and the planets 0.06 (Venus near inferior conjunction),
//     taken here as 1 and 0.15 over the 1.5 h to the nearest stored time.
//  2. Ho: the quick figures take every body's Ho as a star's. The Moon adds its parallax in
//     altitude (HP at most 1.03 degrees) and a semi-diameter (at most 0.28), the planets
//     their parallax and phase (under 0.03 degree).
struct Margins {
  double place, ho;
};
constexpr Margins kStarMargins{0.01, 0.01};
constexpr Margins kPlanetMargins{0.25, 0.1};
constexpr Margins kMoonMargins{1.5, 1.5};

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

// A body as the quick figures see it.
//   place     its stored place
//   sinHc     sine of the quick altitude
//   margins   of its kind, and the sine of the place's
//   worked    whether `full' holds its full work
struct Trial {
  const almanac::Body* body = nullptr;
  Direction place;
  double sinHc = 0;
  Margins margins{};
  int kind = 0;         // 0 a star, 1 a planet, 2 the Moon
  double sinPlace = 0;  // sine of margins.place
  bool worked = false;
  IdentifyCandidate full;
};

// How far the quick azimuth lies from the bearing, degrees [0, 180].
double QuickAzimuthOff(const Observer& o, const Direction& place, double bearing) {
  const double z = std::atan2(-Dot(o.west, place), Dot(o.north, place)) / kR;
  const double off = std::fabs((z < 0 ? z + 360.0 : z) - bearing);
  return off > 180.0 ? 360.0 - off : off;
}

// How far the true azimuth may lie from the quick one (degrees).
// Notes:
//  1. A place within `place' degrees of the stored one, seen at zenith distance z, turns by
//     asin(sin place / sin z) at most, and by anything when that circle reaches the zenith or
//     the nadir (sin z <= sin place). asin x <= x pi / 2 on [0, 1] bounds it without an
//     arcsine.
double AzimuthMargin(double sinHc, double sinPlace) {
  const double sinZ = std::sqrt(std::max(0.0, 1.0 - sinHc * sinHc));
  if (sinZ <= sinPlace) return 180.0;
  return std::min(180.0, 90.0 * sinPlace / sinZ + kStarMargins.place);
}

// The candidate of a body worked in full, as the sight of that body from the DR.
bool Work(const Sight& as, const almanac::Body& body, double bearing, double altitudeTolerance,
          double azimuthTolerance, double drError, IdentifyCandidate& c, Obstacle& obstacle) {
  Sight s = as;
  s.body = body;
  const SightWork w = WorkSight(s);
  if (w.obstacle != Obstacle::None) {
    obstacle = w.obstacle;
    return false;
  }
  c.body = body;
  c.hc = w.reduction.computedAltitude;
  c.zn = w.reduction.azimuth;
  const double dAltitude = w.corrections.observedAltitude - c.hc;
  c.dAltitude = dAltitude * 60.0;
  c.dAzimuth = NormSignedDegreesOf(c.zn - bearing);
  // A mile of DR error is at most a minute of altitude.
  c.distance = std::hypot(c.dAltitude / drError, c.dAzimuth / azimuthTolerance);
  c.within = std::fabs(dAltitude) <= altitudeTolerance && std::fabs(c.dAzimuth) <= azimuthTolerance;
  return true;
}

// The identification from the candidates worked, in the order of the catalogue: those within
// the tolerances, or else the nearest few, nearest first.
Identification Rank(std::vector<IdentifyCandidate> tried) {
  Identification result;
  std::stable_sort(tried.begin(), tried.end(),
                   [](const IdentifyCandidate& a, const IdentifyCandidate& b) { return a.distance < b.distance; });
  for (const IdentifyCandidate& c : tried) {
    if (c.within) result.candidates.push_back(c);
  }
  result.anyWithin = !result.candidates.empty();
  if (!result.anyWithin) {
    const std::size_t n = std::min<std::size_t>(kIdentifyNearest, tried.size());
    result.candidates.assign(tried.begin(), tried.begin() + static_cast<std::ptrdiff_t>(n));
  }
  return result;
}

bool Tried(const almanac::Body& body) { return !body.IsSun() && body.kind != almanac::BodyKind::Aries; }

}  // namespace

Identification IdentifySight(const Sight& sight, double bearing, double altitudeTolerance,
                             double azimuthTolerance, double drError) {
  return SightIdentifier().Identify(sight, bearing, altitudeTolerance, azimuthTolerance, drError);
}

const SightIdentifier::DayPlaces& SightIdentifier::PlacesOf(const almanac::Instant& t) {
  // The key: the date as the tables see it (year, month block, Greenwich day numbers).
  const std::uint64_t key = ((static_cast<std::uint64_t>(static_cast<std::uint32_t>(t.year)) * 16 +
                              static_cast<std::uint64_t>(t.month & 15)) * 64 +
                             static_cast<std::uint64_t>(t.dayOfMonth & 63)) * 512 +
                            static_cast<std::uint64_t>(t.dayOfYear & 511);
  if (const auto found = days_.find(key); found != days_.end()) return found->second;
  if (days_.size() >= kDays) days_.clear();
  DayPlaces& day = days_[key];
  almanac::Instant at = t;
  for (const almanac::Body& body : almanac::kCatalogue) {
    if (!Tried(body) || body.limb == almanac::Limb::Upper) continue;
    if (body.IsStar()) {
      const almanac::AlmanacValues v = almanac::AlmanacAt(body, t);
      day.stars[body.index] = DirectionOf(v.sha, v.declination);
      continue;
    }
    const std::size_t slot = body.IsMoon() ? 0 : 1 + body.index;
    for (int i = 0; i < kTimes; ++i) {
      at.ut = (i + 0.5) * kHoursBetweenTimes;
      const almanac::AlmanacValues v = almanac::AlmanacAt(body, at);
      day.moving[slot][static_cast<std::size_t>(i)] = DirectionOf(v.sha, v.declination);
    }
  }
  return day;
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
  const DayPlaces& day = PlacesOf(sight.instant);
  const Observer o = ObserverAt(sight.latitude, sight.longitude,
                                almanac::AlmanacAt(almanac::kAriesBody, sight.instant).ghaAries);
  const auto time = static_cast<std::size_t>(std::clamp(static_cast<int>(sight.instant.ut / kHoursBetweenTimes), 0, kTimes - 1));
  const Margins kMargins[3] = {kStarMargins, kPlanetMargins, kMoonMargins};
  double sinPlace[3], sinLow[3], sinHigh[3];
  for (int k = 0; k < 3; ++k) {
    // The window of altitude of each kind as sines, the arcsine being monotonic.
    const double margin = altitudeTolerance + kMargins[k].place + kMargins[k].ho;
    sinPlace[k] = std::sin(kMargins[k].place * kR);
    sinLow[k] = std::sin(std::max(-90.0, ho - margin) * kR) - 1e-12;
    sinHigh[k] = std::sin(std::min(90.0, ho + margin) * kR) + 1e-12;
  }
  std::vector<Trial> trials;
  trials.reserve(almanac::kCatalogue.size());
  for (const almanac::Body& body : almanac::kCatalogue) {
    if (!Tried(body)) continue;
    Trial t;
    t.body = &body;
    t.place = body.IsStar() ? day.stars[body.index] : day.moving[body.IsMoon() ? 0 : 1 + body.index][time];
    const int kind = body.IsStar() ? 0 : body.IsMoon() ? 2 : 1;
    t.kind = kind;
    t.margins = kMargins[kind];
    t.sinPlace = sinPlace[kind];
    t.sinHc = Dot(o.zenith, t.place);
    trials.push_back(t);
  }
  if (!std::isfinite(ho) || !std::isfinite(o.zenith.z) || !std::isfinite(o.zenith.x)) {
    // Nothing quick to go by: every body in full.
    for (Trial& t : trials) t.sinHc = std::nan("");
  }
  Obstacle obstacle = Obstacle::None;
  const auto work = [&](Trial& t) {
    t.worked = true;
    return Work(as, *t.body, bearing, altitudeTolerance, azimuthTolerance, drError, t.full, obstacle);
  };
  const auto ranked = [&] {
    if (obstacle != Obstacle::None) {
      Identification stopped;
      stopped.obstacle = obstacle;
      return stopped;
    }
    std::vector<IdentifyCandidate> tried;
    for (const Trial& t : trials) {
      if (t.worked) tried.push_back(t.full);
    }
    return Rank(std::move(tried));
  };
  // Work those that may lie within the tolerances: in altitude (compared as sines, the
  // arcsine being monotonic), then in azimuth.
  bool anyWithin = false;
  for (Trial& t : trials) {
    const int k = t.kind;
    const bool unknown = !std::isfinite(t.sinHc);
    if (!unknown && (t.sinHc < sinLow[k] || t.sinHc > sinHigh[k])) continue;
    if (!unknown && QuickAzimuthOff(o, t.place, bearing) > azimuthTolerance + AzimuthMargin(t.sinHc, t.sinPlace)) {
      continue;
    }
    if (!work(t)) return ranked();
    anyWithin = anyWithin || t.full.within;
  }
  if (anyWithin) return ranked();
  // None within: bound the distance of the bodies, squared, and work those that may be among
  // the nearest. A first bound from the altitude alone (|sin Ho - sin Hc| <= |Ho - Hc|)
  // orders them; the quick figures then bound the nearest in that order, until the first
  // bound of the next exceeds the kIdentifyNearest-th least upper bound found so far.
  const double sinHo = std::sin(ho * kR), perMinute = 60.0 / drError;
  const std::size_t n = trials.size();
  std::vector<double> low(n), high(n, HUGE_VAL);
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Trial& t = trials[i];
    order[i] = i;
    if (t.worked) {
      low[i] = high[i] = t.full.distance * t.full.distance;
      continue;
    }
    const double da = std::max(0.0, std::fabs(sinHo - t.sinHc) / kR - t.margins.place - t.margins.ho) * perMinute;
    low[i] = da * da * (1.0 - 1e-9);
  }
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return low[a] < low[b]; });
  std::vector<double> least;  // the least upper bounds so far, at most kIdentifyNearest
  const auto bound = [&] { return least.size() < static_cast<std::size_t>(kIdentifyNearest) ? HUGE_VAL : least.back(); };
  const auto keep = [&](double h) {
    least.insert(std::upper_bound(least.begin(), least.end(), h), h);
    if (least.size() > static_cast<std::size_t>(kIdentifyNearest)) least.pop_back();
  };
  std::size_t reached = 0;
  for (; reached < n && !(low[order[reached]] > bound()); ++reached) {
    const std::size_t i = order[reached];
    const Trial& t = trials[i];
    if (!t.worked) {
      const double hc = std::asin(std::clamp(t.sinHc, -1.0, 1.0)) / kR;
      const double da = std::fabs(ho - hc), ma = t.margins.place + t.margins.ho;
      const double dz = QuickAzimuthOff(o, t.place, bearing), mz = AzimuthMargin(t.sinHc, t.sinPlace);
      const double la = std::max(0.0, da - ma) * perMinute, lz = std::max(0.0, dz - mz) / azimuthTolerance;
      const double ha = (da + ma) * perMinute, hz = std::min(180.0, dz + mz) / azimuthTolerance;
      low[i] = (la * la + lz * lz) * (1.0 - 1e-9);
      high[i] = (ha * ha + hz * hz) * (1.0 + 1e-9);
    }
    keep(high[i]);
  }
  // Those not reached lie beyond the bound by their first bound already.
  for (std::size_t r = 0; r < reached; ++r) {
    Trial& t = trials[order[r]];
    if (!t.worked && !(low[order[r]] > bound())) {
      if (!work(t)) return ranked();
    }
  }
  return ranked();
}

}  // namespace nav
