/*
 * Picks the events with a bearing and hands nav the longitude west-positive.
 */
#include "cli/plan_sun_bearing.h"

#include "nav/compass_check.h"

namespace cli {

bool ShowsSunBearing(const std::string& key) { return key == "sunrise" || key == "sunset"; }

bool SunBearing(double utSeconds, double latitude, double longitudeEast, double& zn) {
  // Negating 0.0 would give -0.0, hence the test.
  return nav::SunBearingAt(utSeconds, latitude, longitudeEast == 0 ? 0.0 : -longitudeEast, zn);
}

}  // namespace cli
