// A sight of a sight book worked through the navigation core (time reduction, almanac,
// corrections, reduction), and the figures that the command line and the form's sight log
// write of it.
#pragma once

#include <string>
#include <string_view>

#include "cli/sight_input.h"
#include "almanac/ephemeris.h"
#include "nav/sight.h"

namespace cli {

// The figures of a computed sight. Angles in degrees; positions north and east positive.
struct SightResult {
  std::string id, body;
  int utYear = 0, utMonth = 0, utDay = 0;  // Greenwich date
  double utHours = 0;                      // whole seconds
  double utSeconds = 0;                    // seconds from 1970-01-01 0 h UT, for runs
  double gha = 0, declination = 0, sha = 0;
  bool star = false, hasSemiDiameter = false, hasParallax = false;
  double dip = 0, refraction = 0, semiDiameter = 0, horizontalParallax = 0, additional = 0;
  double apparentAltitude = 0, observedAltitude = 0;
  double latitude = 0, longitude = 0;  // the position used
  double lha = 0, computedAltitude = 0, azimuth = 0;
  double intercept = 0;  // minutes, positive away
  std::string direction;
  bool hasPolarisLatitude = false;  // a sight of Polaris whose latitude was found
  double polarisLatitude = 0;       // the latitude by Polaris at the DR longitude
  std::string warning;              // the signs of a blunder (nav::SightWarningText); empty when none
};

// Gathers the result figures of a sight the core has worked.
// Given: id, the row's id; body; t, the Greenwich instant; w, the work (without obstacle).
SightResult ResultOfWork(std::string id, const almanac::Body& body, const almanac::Instant& t,
                         const nav::SightWork& w);
// The same figures written into r, whose texts keep their buffers from sight to sight.
void WriteResultOfWork(SightResult& r, std::string_view id, const almanac::Body& body,
                       const almanac::Instant& t, const nav::SightWork& w);

// Computes sights one after another through the navigation core; nothing is kept from one
// sight to the next, so memory stays constant however many rows pass.
class SightComputer {
 public:
  explicit SightComputer(double refractionFactor = 1.0);
  // Computes the sight. Returns false with the fault (column and reason) when its date lies
  // outside the almanac or its shore line beyond the visible horizon.
  bool Compute(const SightInput& sight, SightResult& result, RowFault& fault);

 private:
  double refractionFactor_;
};

// The sight of a row as the core takes it (its time reduced, its longitude west positive).
// Given: in; refractionFactor, of the air (nav::Sight).
nav::Sight CoreSight(const SightInput& in, double refractionFactor);

// The fault of a row whose sight met an obstacle: the date outside the almanac (column ut
// or date) or the shore line beyond the visible horizon (column dist).
// Returns: false, with fault untouched, when there is no obstacle.
bool ObstacleFault(nav::Obstacle obstacle, const SightInput& in, const nav::Sight& sight, RowFault& fault);

// The months the almanac serves, "January 2001 to December 2050", for the message of a date
// outside them.
std::string ServedMonths();

}  // namespace cli
