// The forward model of a measured distance (nav/sky_distance.h) against the Moon and other
// bodies seen from ships, worked from DE405 with ERFA (tools/lunar/sky_distance_truth.py):
// the geocentric distance, each centre's true and refracted altitude and azimuth, the Moon's
// augmented semi-diameter, and the distance of the refracted limbs found by refracting a
// ring of points of each disc.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "almanac/body.h"
#include "nav/corrections.h"
#include "nav/sky_distance.h"

namespace {

struct SkyCase {
  const char* first;
  const char* second;
  double unix, latitude, longitudeWest, celsius, hectopascals;
  double geocentric, apparent;
  double moonAltitude, moonApparent, moonAzimuth, moonSemiDiameter;
  double bodyAltitude, bodyApparent, bodyAzimuth, bodySemiDiameter;
  double nearNear, nearFar, farNear, farFar;
};

constexpr SkyCase kCases[] = {
#include "sky_distance_cases.inc"
};

// Minutes of arc between two angles given in degrees.
double Minutes(double got, double want) { return (got - want) * 60.0; }

// Minutes of arc between two azimuths, on the sky at an altitude.
double AzimuthMinutes(double got, double want, double altitude) {
  double d = std::remainder(got - want, 360.0);
  return d * std::cos(altitude * 3.14159265358979 / 180.0) * 60.0;
}

TEST(SkyDistance, PlacesAndDistancesOfTheMoonAndAnotherBodyAgreeWithDe405) {
  // The almanac's places lie within 0.02' of DE405; what the model adds to them is exact
  // arithmetic, so every figure agrees within 0.03'.
  constexpr double kTolerance = 0.03;
  for (const SkyCase& c : kCases) {
    const std::string name = std::string(c.second) + " at " + std::to_string(c.unix);
    const nav::SkyDistance s = nav::SkyDistanceAt(almanac::BodyNamed(c.first), almanac::BodyNamed(c.second), c.unix,
                                                  c.latitude, c.longitudeWest, c.celsius, c.hectopascals);
    ASSERT_TRUE(s.served) << name;
    const struct {
      const char* what;
      double got, want;
    } checks[] = {
        {"geocentric distance", s.geocentric, c.geocentric},
        {"apparent distance", s.apparent, c.apparent},
        {"Moon's true altitude", s.first.altitude, c.moonAltitude},
        {"Moon's apparent altitude", s.first.apparentAltitude, c.moonApparent},
        {"Moon's augmented SD", s.first.augmentedSemiDiameter, c.moonSemiDiameter},
        {"body's true altitude", s.second.altitude, c.bodyAltitude},
        {"body's apparent altitude", s.second.apparentAltitude, c.bodyApparent},
        {"body's augmented SD", s.second.augmentedSemiDiameter, c.bodySemiDiameter},
        {"near limbs", nav::ApparentEdgeDistance(s, nav::DiscEdge::Near, nav::DiscEdge::Near), c.nearNear},
        {"near to far limb", nav::ApparentEdgeDistance(s, nav::DiscEdge::Near, nav::DiscEdge::Far), c.nearFar},
        {"far to near limb", nav::ApparentEdgeDistance(s, nav::DiscEdge::Far, nav::DiscEdge::Near), c.farNear},
        {"far limbs", nav::ApparentEdgeDistance(s, nav::DiscEdge::Far, nav::DiscEdge::Far), c.farFar},
    };
    for (const auto& k : checks) {
      EXPECT_NEAR(Minutes(k.got, k.want), 0.0, kTolerance)
          << name << ": " << k.what << " want " << k.want << " got " << k.got;
    }
    EXPECT_NEAR(AzimuthMinutes(s.first.azimuth, c.moonAzimuth, c.moonAltitude), 0.0, kTolerance) << name;
    EXPECT_NEAR(AzimuthMinutes(s.second.azimuth, c.bodyAzimuth, c.bodyAltitude), 0.0, kTolerance) << name;
  }
}

TEST(SkyDistance, TheMoonLowIsFlattenedByRefractionAndItsSemiDiameterAugmentedHigh) {
  for (const SkyCase& c : kCases) {
    const nav::SkyDistance s = nav::SkyDistanceAt(almanac::BodyNamed(c.first), almanac::BodyNamed(c.second), c.unix,
                                                  c.latitude, c.longitudeWest, c.celsius, c.hectopascals);
    ASSERT_TRUE(s.served);
    const nav::SkyPlace& m = s.first;
    // The vertical semi-diameter is short of the horizontal one by the change of the
    // refraction across the disc: 0.06' and more below 15 degrees.
    const double flattening = (m.horizontalSemiDiameter - m.verticalSemiDiameter) * 60.0;
    if (m.altitude < 15.0) {
      EXPECT_GT(flattening, 0.06) << c.second;
    } else if (m.altitude > 45.0) {
      EXPECT_LT(flattening, 0.03) << c.second;
    }
    // The augmentation is about SD sin(h) HP: 0.2' and more high, under 0.1' low.
    const double augmented = (m.augmentedSemiDiameter - m.semiDiameter) * 60.0;
    if (m.altitude > 45.0) {
      EXPECT_GT(augmented, 0.18) << c.second;
    } else if (m.altitude < 15.0) {
      EXPECT_LT(augmented, 0.08) << c.second;
    }
  }
}

TEST(SkyDistance, RefractedAltitudeIsTheInverseOfTheRefractionOfTheApparentAltitude) {
  const struct {
    double trueAltitude, factor;
  } cases[] = {{-0.5, 1.0}, {0.0, 1.0}, {5.0, 1.0}, {10.0, 1.2}, {45.0, 0.9}, {89.9, 1.0}};
  for (const auto& c : cases) {
    const double ha = nav::RefractedAltitude(c.trueAltitude, c.factor);
    EXPECT_NEAR((ha + nav::Refraction(ha, c.factor) - c.trueAltitude) * 3600.0, 0.0, 1e-6) << c.trueAltitude;
    EXPECT_GT(ha, c.trueAltitude);
  }
}

TEST(SkyDistance, AnInstantOutsideTheTablesIsNotServed) {
  // 1 January 2000 and 10 May 2052.
  for (double unix : {946684800.0, 2599000000.0}) {
    const nav::SkyDistance s =
        nav::SkyDistanceAt(almanac::BodyNamed("MOON LL"), almanac::BodyNamed("SPICA"), unix, 40.0, 20.0, 10.0, 1010.0);
    EXPECT_FALSE(s.served) << unix;
  }
}

}  // namespace
