// The plan's shortcuts against the work they spare: the set search against every set of the
// candidates, the lunars' screen on the almanac's places against the forward model worked for
// every body, and the day's lunar instant against every step worked in full. Each shortcut
// must give what the full work gives, to the bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "almanac/ephemeris.h"
#include "nav/atmosphere.h"
#include "nav/lunar_clearing.h"
#include "nav/lunar_plan.h"
#include "nav/magnitudes.h"
#include "nav/sky_distance.h"
#include "nav/sky_plan.h"
#include "nav/ut_instant.h"

namespace {

// A small generator of its own, so that the cases are the same on every library.
struct Draws {
  std::uint64_t state;
  double Next() {  // in [0, 1)
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0);
  }
};

// The least gap of azimuths round the circle, as the plan defines a set's spread.
double LeastGapOf(std::vector<double> zn) {
  std::sort(zn.begin(), zn.end());
  double least = 360.0 - (zn.back() - zn.front());
  for (std::size_t i = 1; i < zn.size(); ++i) least = std::min(least, zn[i] - zn[i - 1]);
  return least;
}

// Every set of `count` candidates in the order of brightness; the first of the greatest
// rounded spread. Returns the indices into the candidates.
std::vector<int> EverySet(const std::vector<nav::SkyBody>& c, int count) {
  const int n = static_cast<int>(c.size());
  std::vector<int> idx(static_cast<std::size_t>(count)), best;
  for (int i = 0; i < count; ++i) idx[static_cast<std::size_t>(i)] = i;
  double most = -1;
  while (true) {
    std::vector<double> zn;
    for (int i : idx) zn.push_back(c[static_cast<std::size_t>(i)].zn);
    const double spread = std::round(LeastGapOf(zn));
    if (spread > most) {
      most = spread;
      best = idx;
    }
    int p = count - 1;
    while (p >= 0 && idx[static_cast<std::size_t>(p)] == n - count + p) --p;
    if (p < 0) return best;
    ++idx[static_cast<std::size_t>(p)];
    for (int q = p + 1; q < count; ++q) idx[static_cast<std::size_t>(q)] = idx[static_cast<std::size_t>(q - 1)] + 1;
  }
}

// Skies of 3 to 30 bodies; a third of the azimuths on whole and half degrees, where spreads
// tie and round at the half, some bodies above the set's band, magnitudes in half steps so
// that brightness ties too.
TEST(PlanSearch, TheSetSearchFindsTheFirstOfTheGreatestSpreadAmongEverySet) {
  Draws d{2028};
  int searched = 0;
  for (int sky = 0; sky < 1500; ++sky) {
    const int n = 3 + static_cast<int>(d.Next() * 28);
    std::vector<nav::SkyBody> bodies;
    for (int i = 0; i < n; ++i) {
      double zn = 360.0 * d.Next();
      if (d.Next() < 0.3) zn = std::round(zn * 2.0) / 2.0;
      nav::SkyBody b{"BODY " + std::to_string(i), std::round(d.Next() * 8.0) / 2.0 - 1.0, 15.0 + 50.0 * d.Next(), zn};
      if (d.Next() < 0.1) b.hc = 80.0;
      bodies.push_back(b);
    }
    std::vector<nav::SkyBody> candidates;
    for (const nav::SkyBody& b : bodies) {
      if (b.hc >= nav::kSetLowest && b.hc <= nav::kSetHighest) candidates.push_back(b);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const nav::SkyBody& a, const nav::SkyBody& b) { return a.magnitude < b.magnitude; });
    for (int count : {3, 4}) {
      nav::SightSet set;
      const bool found = nav::SuggestSet(bodies, count, set);
      ASSERT_EQ(found, static_cast<int>(candidates.size()) >= count) << "sky " << sky;
      if (!found) continue;
      ++searched;
      const std::vector<int> want = EverySet(candidates, count);
      ASSERT_EQ(set.bodies.size(), want.size());
      std::vector<double> zn;
      for (std::size_t i = 0; i < want.size(); ++i) {
        const nav::SkyBody& w = candidates[static_cast<std::size_t>(want[i])];
        EXPECT_EQ(set.bodies[i].name, w.name) << "sky " << sky << ", set of " << count << ", member " << i;
        zn.push_back(w.zn);
      }
      EXPECT_EQ(set.spread, LeastGapOf(zn)) << "sky " << sky << ", set of " << count;
    }
  }
  EXPECT_GT(searched, 2500);
}

constexpr const almanac::Body& kMoon = almanac::BodyNamed("MOON LL");

// The geocentric distance of the Moon and a body from the almanac (degrees).
bool Geocentric(const almanac::Body& body, double utSeconds, double& distance) {
  almanac::Instant t;
  if (!nav::UtInstant(utSeconds, t) || !almanac::Serves(body, t) || !almanac::Serves(kMoon, t)) return false;
  const almanac::AlmanacValues m = almanac::AlmanacAt(kMoon, t), b = almanac::AlmanacAt(body, t);
  distance = nav::ArcBetween(m.gha, m.declination, b.gha, b.declination);
  return true;
}

// The lunars of an instant with the forward model worked for every body tried: the Sun, by
// day a Venus bright enough, in the dark every planet and star.
bool EveryLunar(double ut, double latitude, double longitudeWest, bool byDay, std::vector<nav::LunarChoice>& lunars,
                double& moonAltitude) {
  lunars.clear();
  moonAltitude = 0;
  almanac::Instant t;
  if (!nav::UtInstant(ut, t)) return false;
  for (const almanac::Body& body : almanac::kCatalogue) {
    if (body.kind == almanac::BodyKind::Moon || body.kind == almanac::BodyKind::Aries) continue;
    if (body.IsSun() && body.limb != almanac::Limb::Lower) continue;
    double magnitude = 0;
    if (byDay && !body.IsSun() &&
        !(body.IsPlanet(almanac::Planet::Venus) &&
          nav::PlanetMagnitude(body.name, t.year, t.dayOfYear + t.ut / 24.0, magnitude) &&
          magnitude <= nav::kVenusDaylightMagnitude)) {
      continue;
    }
    const nav::SkyDistance s = nav::SkyDistanceAt(kMoon, body, ut, latitude, longitudeWest, nav::kStandardCelsius,
                                                  nav::kStandardHectopascals);
    if (!s.served) return false;
    moonAltitude = s.first.apparentAltitude;
    if (moonAltitude < nav::kLunarLeastAltitude) return true;
    if (s.second.apparentAltitude < nav::kLunarLeastAltitude) continue;
    if (s.apparent < nav::kLunarLeastDistance || s.apparent > nav::kLunarGreatestDistance) continue;
    double before = 0, after = 0;
    if (!Geocentric(body, ut - 30.0, before) || !Geocentric(body, ut + 30.0, after)) continue;
    const double rate = (after - before) * 60.0;
    if (std::fabs(rate) < nav::kLunarLeastRate) continue;
    lunars.push_back({body, s.apparent, rate, s.first.apparentAltitude, s.second.apparentAltitude});
  }
  std::stable_sort(lunars.begin(), lunars.end(), [](const nav::LunarChoice& a, const nav::LunarChoice& b) {
    return std::fabs(a.rate) > std::fabs(b.rate);
  });
  if (lunars.size() > nav::kMostLunarsListed) lunars.resize(nav::kMostLunarsListed);
  return true;
}

// The day's instant with both places worked in full at every step of 10 minutes.
bool EveryStep(double sunrise, double sunset, double latitude, double longitudeWest, double& utSeconds) {
  const almanac::Body& sun = almanac::BodyNamed("SUN LL");
  bool found = false;
  double best = -90.0;
  for (double u = std::ceil(sunrise / 600.0) * 600.0; u <= sunset; u += 600.0) {
    const nav::SkyDistance s = nav::SkyDistanceAt(kMoon, sun, u, latitude, longitudeWest, nav::kStandardCelsius,
                                                  nav::kStandardHectopascals);
    if (!s.served || s.second.apparentAltitude < nav::kLunarLeastAltitude) continue;
    if (s.first.apparentAltitude < nav::kLunarLeastAltitude || s.first.apparentAltitude <= best) continue;
    best = s.first.apparentAltitude;
    utSeconds = u;
    found = true;
  }
  return found;
}

// Instants over 2001 to 2050 (and a day beyond each end, which the tables do not serve),
// places from pole to pole, by day and in the dark.
TEST(PlanSearch, TheLunarsAndTheDaysInstantAreThoseOfTheForwardModelForEveryBody) {
  Draws d{34};
  const double first = 978220800.0, last = 2556230400.0;  // 2000-12-31 and 2051-01-02, 0 h UT
  int listed = 0, days = 0;
  for (int i = 0; i < 1200; ++i) {
    const double ut = std::floor(first + (last - first) * d.Next());
    const double latitude = -89.0 + 178.0 * d.Next(), longitudeWest = -180.0 + 360.0 * d.Next();
    const bool byDay = d.Next() < 0.3;
    const std::string at = std::to_string(ut) + " at " + std::to_string(latitude) + ", " + std::to_string(longitudeWest);
    std::vector<nav::LunarChoice> got, want;
    double gotMoon = -1, wantMoon = -2;
    ASSERT_EQ(nav::LunarsAt(ut, latitude, longitudeWest, byDay, got, gotMoon),
              EveryLunar(ut, latitude, longitudeWest, byDay, want, wantMoon))
        << at;
    EXPECT_EQ(gotMoon, wantMoon) << at;
    ASSERT_EQ(got.size(), want.size()) << at;
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].body.name, want[k].body.name) << at;
      EXPECT_EQ(got[k].distance, want[k].distance) << at << " " << want[k].body.name;
      EXPECT_EQ(got[k].rate, want[k].rate) << at << " " << want[k].body.name;
      EXPECT_EQ(got[k].moonAltitude, want[k].moonAltitude) << at << " " << want[k].body.name;
      EXPECT_EQ(got[k].bodyAltitude, want[k].bodyAltitude) << at << " " << want[k].body.name;
    }
    listed += static_cast<int>(want.size());
    // A daylight span of 2 to 22 hours from the instant.
    const double sunset = ut + 3600.0 * (2.0 + 20.0 * d.Next());
    double gotDay = -1, wantDay = -2;
    const bool found = EveryStep(ut, sunset, latitude, longitudeWest, wantDay);
    ASSERT_EQ(nav::DayLunarInstant(ut, sunset, latitude, longitudeWest, gotDay), found) << at;
    if (found) {
      EXPECT_EQ(gotDay, wantDay) << at;
      ++days;
    }
  }
  EXPECT_GT(listed, 2000);
  EXPECT_GT(days, 400);
}

}  // namespace
