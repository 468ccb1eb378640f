// The lunars the plan lists (nav/lunar_plan.h) against the places of DE405 and ERFA at the
// same places and instants (tools/lunar/plan_lunars.py): each listed body truly 15 to 120
// degrees from the Moon, both above 10 degrees, its distance changing by 0.2' a minute or
// more, with its figures; none that qualifies left out; the fastest first.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "nav/lunar_plan.h"

namespace {

struct PlanLunarCase {
  int place;
  const char* body;
  double moonAltitude, bodyAltitude, distance, rate;
};

constexpr PlanLunarCase kBodies[] = {
#include "plan_lunar_cases.inc"
};

struct Place {
  double unix, latitude, longitudeWest;
  bool byDay;
};
constexpr Place kPlaces[] = {{1861121820, 46.166667, 16.333333, false},
                             {1861113000, 46.166667, 16.333333, true},
                             {1860950640, -33.9, -18.4, false}};

const PlanLunarCase* Truth(int place, std::string_view body) {
  for (const PlanLunarCase& c : kBodies) {
    if (c.place == place && body == c.body) return &c;
  }
  return nullptr;
}

TEST(PlanLunars, TheListedLunarsAreThoseThatQualifyFastestFirst) {
  for (int p = 0; p < 3; ++p) {
    const Place& place = kPlaces[p];
    std::vector<nav::LunarChoice> lunars;
    double moon = 0;
    ASSERT_TRUE(nav::LunarsAt(place.unix, place.latitude, place.longitudeWest, place.byDay, lunars, moon));
    ASSERT_FALSE(lunars.empty()) << p;
    for (std::size_t i = 0; i < lunars.size(); ++i) {
      const nav::LunarChoice& c = lunars[i];
      const PlanLunarCase* t = Truth(p, c.body.name);
      ASSERT_NE(t, nullptr) << c.body.name;
      const std::string name = std::string(c.body.name) + " at place " + std::to_string(p);
      EXPECT_NEAR((c.distance - t->distance) * 60.0, 0.0, 0.03) << name;
      EXPECT_NEAR((c.moonAltitude - t->moonAltitude) * 60.0, 0.0, 0.03) << name;
      EXPECT_NEAR((c.bodyAltitude - t->bodyAltitude) * 60.0, 0.0, 0.03) << name;
      EXPECT_NEAR(c.rate, t->rate, 0.002) << name;
      EXPECT_TRUE(t->distance >= 14.99 && t->distance <= 120.01 && t->moonAltitude >= 9.99 &&
                  t->bodyAltitude >= 9.99 && std::fabs(t->rate) >= 0.199)
          << name;
      if (place.byDay) {
        EXPECT_TRUE(c.body.IsSun() || c.body.IsPlanet(almanac::Planet::Venus)) << name;
      }
      if (i > 0) {
        EXPECT_GE(std::fabs(lunars[i - 1].rate), std::fabs(c.rate)) << name;
      }
    }
    // Every body that qualifies clear of the limits, and is faster than the last listed
    // when the list is full, is there (Venus by day also wants its brightness).
    const double slowest = lunars.size() == nav::kMostLunarsListed ? std::fabs(lunars.back().rate) + 0.002 : 0.0;
    for (const PlanLunarCase& t : kBodies) {
      if (t.place != p || (place.byDay && std::string_view(t.body) == "VENUS")) continue;
      const bool qualifies = t.distance > 15.05 && t.distance < 119.95 && t.moonAltitude > 10.05 &&
                             t.bodyAltitude > 10.05 && std::fabs(t.rate) > 0.202 && std::fabs(t.rate) > slowest;
      if (!qualifies) continue;
      bool listed = false;
      for (const nav::LunarChoice& c : lunars) listed = listed || c.body.name == t.body;
      EXPECT_TRUE(listed) << t.body << " at place " << p;
    }
  }
}

TEST(PlanLunars, NoLunarWhileTheMoonIsDown) {
  // 22 December 2028, 07:52 UT at 46 10 N 16 20 W: the Moon 40 degrees below the horizon.
  std::vector<nav::LunarChoice> lunars;
  double moon = 0;
  ASSERT_TRUE(nav::LunarsAt(1861084320, 46.166667, 16.333333, false, lunars, moon));
  EXPECT_TRUE(lunars.empty());
  EXPECT_LT(moon, -30.0);
}

}  // namespace
