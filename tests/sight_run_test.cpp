// The fit of a run of sights on made-up straight lines, where the answer is known exactly:
// the line at the middle time, the threshold of the sight left out, and three sights.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "nav/sight_run.h"

namespace {

// Sights on Ho - Hc = 2.0' + 0.25' a minute from t = 1000 s, one of them moved by `off`.
std::vector<nav::RunSight> Line(const std::vector<double>& seconds, int moved, double off) {
  std::vector<nav::RunSight> run;
  for (std::size_t i = 0; i < seconds.size(); ++i) {
    const double y = 2.0 + 0.25 * (seconds[i] - 1000.0) / 60.0;
    run.push_back({seconds[i], y + (static_cast<int>(i) == moved ? off : 0.0)});
  }
  return run;
}

}  // namespace

TEST(SightRun, TheLineAtTheMiddleTimeAndTheSightLeftOut) {
  const std::vector<double> six = {1000, 1055, 1121, 1180, 1242, 1300};  // mean 1149.67 s
  struct Case {
    const char* name;
    std::vector<double> seconds;
    int moved;
    double off;    // minutes
    int outlier;   // the sight left out, -1 none
    double middle; // seconds
  } const cases[] = {
      {"on the line", six, -1, 0.0, -1, 1150},
      // Perfect sights about the line: the run's error is the floor, 0.5', so a sight is
      // left out beyond 1.5'.
      {"1.6' off", six, 2, 1.6, 2, 1155},  // the mean of the other five, 1155.4 s
      {"1.4' off", six, 2, 1.4, -1, 1150},
      {"3' off, the first", six, 0, -3.0, 0, 1180},  // 1179.6 s
      {"three sights cannot say which", {1000, 1060, 1120}, 1, 3.0, -1, 1060},
  };
  for (const Case& c : cases) {
    const nav::RunFit f = nav::FitSightRun(Line(c.seconds, c.moved, c.off), 0.5);
    ASSERT_TRUE(f.ok) << c.name;
    EXPECT_EQ(f.outlier, c.outlier) << c.name;
    EXPECT_EQ(f.middleTime, c.middle) << c.name;
    if (c.outlier < 0 && c.off != 0) continue;  // the moved sight pulls the line
    EXPECT_NEAR(f.difference, 2.0 + 0.25 * (c.middle - 1000.0) / 60.0, 1e-9) << c.name;
    EXPECT_NEAR(f.slope, 0.25, 1e-9) << c.name;
    EXPECT_NEAR(f.sightError, 0.0, 1e-6) << c.name;
    // Perfect sights: the line's error is the floor over the root of the sights used.
    EXPECT_NEAR(f.differenceError, 0.5 / std::sqrt(static_cast<double>(f.used)), 1e-12) << c.name;
    double sum = 0;
    for (double w : f.weight) sum += w;
    EXPECT_NEAR(sum, 1.0, 1e-12) << c.name;
  }
  // Too few sights, or all at one time, are no run.
  EXPECT_FALSE(nav::FitSightRun(Line({1000, 1060}, -1, 0), 0.5).ok);
  EXPECT_FALSE(nav::FitSightRun(Line({1000, 1000, 1000, 1000}, -1, 0), 0.5).ok);
}
