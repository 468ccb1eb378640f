#include "nav/identify.h"

#include <algorithm>
#include <cmath>

#include "nav/angles.h"
#include "nav/work.h"

namespace nav {

Identification IdentifySight(const Sight& sight, double bearing, double altitudeTolerance,
                             double azimuthTolerance, double drError) {
  Identification result;
  std::vector<IdentifyCandidate> tried;
  tried.reserve(almanac::kCatalogue.size());
  Sight as = sight;
  as.method = Method::DeadReckoning;
  // Work the sight as each body in turn.
  for (const almanac::Body& body : almanac::kCatalogue) {
    if (body.IsSun() || body.kind == almanac::BodyKind::Aries) continue;
    as.body = body;
    const SightWork w = WorkBookSight(as);
    if (w.obstacle != Obstacle::None) {
      result.obstacle = w.obstacle;
      return result;
    }
    IdentifyCandidate c;
    c.body = body;
    c.hc = w.reduction.computedAltitude;
    c.zn = w.reduction.azimuth;
    const double dAltitude = w.corrections.observedAltitude - c.hc;
    c.dAltitude = dAltitude * 60.0;
    c.dAzimuth = NormSignedDegreesOf(c.zn - bearing);
    // A mile of DR error is at most a minute of altitude.
    c.distance = std::hypot(c.dAltitude / drError, c.dAzimuth / azimuthTolerance);
    c.within = std::fabs(dAltitude) <= altitudeTolerance && std::fabs(c.dAzimuth) <= azimuthTolerance;
    tried.push_back(c);
  }
  // Nearest first; those within the tolerances, or else the nearest few.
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

}  // namespace nav
