// celnav plan: the Sun's true bearing beside sunrise and sunset, against its azimuth from
// DE405 at the true events (tools/instruments/compass_truth.py --plan).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/plan_command.h"
#include "tests/command_harness.h"

namespace {

struct TrueDay {
  const char* name;
  double latitude, longitude;  // north and east positive
  int year, month, day;        // local date
  double events[6];            // UT seconds from 1970, -1 for none
};

struct TrueBearings {
  const char* name;
  double sunrise, sunset;  // degrees, -1 for none
};

constexpr TrueDay kDays[] = {
#include "plan_truth_cases.inc"
};
constexpr TrueBearings kBearings[] = {
#include "plan_bearing_cases.inc"
};

// The number after "key" inside the JSON object of an event, or -1 when it has none.
double EventZn(const std::string& json, const std::string& event) {
  const std::size_t at = json.find("\"" + event + "\":{");
  if (at == std::string::npos) return -2;
  const std::size_t end = json.find('}', at);
  const std::size_t zn = json.find("\"zn_deg\":", at);
  if (zn == std::string::npos || zn > end) return -1;
  return std::stod(json.substr(zn + 9));
}

// Every day: the bearing within 0.1 degree where the Sun rises and sets, none where it does
// not; the text shows the same figure beside the time.
TEST(PlanSunBearing, AgreesWithDe405AtSunriseAndSunset) {
  static_assert(sizeof kDays / sizeof kDays[0] == sizeof kBearings / sizeof kBearings[0]);
  double worst = 0;
  for (std::size_t i = 0; i < sizeof kDays / sizeof kDays[0]; ++i) {
    const TrueDay& d = kDays[i];
    ASSERT_STREQ(d.name, kBearings[i].name);
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", d.year, d.month, d.day);
    const std::vector<std::string> args = {std::to_string(d.latitude), std::to_string(d.longitude), date};
    std::vector<std::string> json = args;
    json.push_back("--json");
    const command_test::Outcome o = command_test::RunWithArgs(cli::RunPlanCommand, json);
    ASSERT_EQ(o.status, 0) << o.err;
    const command_test::Outcome text = command_test::RunWithArgs(cli::RunPlanCommand, args);
    for (const auto& [event, want, label] : {std::tuple{"sunrise", kBearings[i].sunrise, "Sunrise "},
                                             std::tuple{"sunset", kBearings[i].sunset, "Sunset "}}) {
      const double got = EventZn(o.out, event);
      const std::size_t line = text.out.find(label);
      const std::string row = text.out.substr(line, text.out.find('\n', line) - line);
      if (want < 0) {
        EXPECT_EQ(got, -1) << d.name << " " << event;
        EXPECT_EQ(row.find("Zn"), std::string::npos) << row;
        continue;
      }
      EXPECT_NEAR(got, want, 0.1) << d.name << " " << event;
      worst = std::fmax(worst, std::fabs(got - want));
      char shown[32];
      std::snprintf(shown, sizeof shown, "  Zn %.1f", got);
      EXPECT_EQ(row.substr(row.size() - std::string(shown).size()), shown) << row;
    }
  }
  std::printf("worst bearing at sunrise and sunset: %.3f deg\n", worst);
}

}  // namespace
