// The least-squares fix at the ends of the earth: perfect lines of position near a pole.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "nav/least_squares_fix.h"
#include "nav/sight_reduction.h"

namespace {

constexpr double kR = 3.14159265358979323846 / 180.0;

// Great-circle distance between two points, nautical miles (degrees, east positive).
double Miles(double latA, double lonA, double latB, double lonB) {
  const double c = std::sin(latA * kR) * std::sin(latB * kR) +
                   std::cos(latA * kR) * std::cos(latB * kR) * std::cos((lonB - lonA) * kR);
  return std::acos(std::fmax(-1.0, std::fmin(1.0, c))) / kR * 60.0;
}

// Three lines of a ship standing still, each Ho the exact altitude from the true position.
std::vector<nav::FixLine> PerfectLines(double lat, double lon) {
  const double places[][2] = {{10.0, 20.0}, {130.0, 40.0}, {250.0, 60.0}};  // GHA, dec
  std::vector<nav::FixLine> lines;
  for (const auto& place : places) {
    const double dec = lat > 0 ? place[1] : -place[1];
    const double ho = nav::ComputedAltitude(lat, dec, place[0] + lon);
    lines.push_back({place[0], dec, ho, 0, 0});
  }
  return lines;
}

TEST(LeastSquaresFix, PerfectLinesNearAPoleGiveTheTruePosition) {
  struct Case {
    double lat, lon;      // true position, east positive
    double drLat, drLon;  // DR
  } const cases[] = {
      {89.9, 30.0, 89.9, 30.0},        // the edge that always worked
      {89.95, 30.0, 89.95, 30.0},      // DR on the true position
      {89.95, 30.0, 89.8, 25.0},       // DR 9 nmi off
      {89.99, -100.0, 89.9, -100.0},   // within a mile of the pole
      {89.999, 60.0, 89.95, 60.0},     // within 4 cables of it
      {89.98, 170.0, 89.98, -10.0},    // the DR on the far side of the pole
      {-89.95, 45.0, -89.9, 40.0},     // the south pole
  };
  for (const Case& c : cases) {
    const nav::FixResult f = nav::LeastSquaresFix(PerfectLines(c.lat, c.lon), c.drLat, c.drLon, 0);
    ASSERT_TRUE(f.ok) << "true " << c.lat << " " << c.lon << ": " << f.why;
    EXPECT_LT(Miles(f.latitude, f.longitude, c.lat, c.lon), 0.01)
        << "want " << c.lat << " " << c.lon << " got " << f.latitude << " " << f.longitude;
    for (double r : f.residual) EXPECT_NEAR(r, 0.0, 0.01) << c.lat;
  }
}

}  // namespace
