#include "nav/sight_checks.h"

#include <cmath>

namespace nav {

// Each check against its limit.
SightChecks CheckSight(const Corrections& c, const Reduction& r) {
  SightChecks checks;
  checks.belowHorizon = r.computedAltitude < 0;
  checks.largeIntercept = std::fabs(r.intercept) > kInterceptMostMinutes;
  checks.lowAltitude = c.apparentAltitude < kLowAltitudeDegrees;
  return checks;
}

// The names of the failed checks, in the order of the struct.
std::string SightWarningText(const SightChecks& checks) {
  std::string text;
  WriteSightWarningText(checks, text);
  return text;
}

void WriteSightWarningText(const SightChecks& checks, std::string& text) {
  text.clear();
  const auto add = [&](bool failed, const char* words) {
    if (!failed) return;
    if (!text.empty()) text += "; ";
    text += words;
  };
  add(checks.belowHorizon, "body below the horizon");
  add(checks.largeIntercept, "intercept over 60'");
  add(checks.lowAltitude, "apparent altitude below 5 deg");
}

}  // namespace nav
