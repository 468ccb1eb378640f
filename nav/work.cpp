#include "nav/work.h"

#include "almanac/ephemeris.h"
#include "nav/corrections.h"
#include "nav/polaris_latitude.h"
#include "nav/sight_reduction.h"

namespace nav {

SightWork WorkSight(const Sight& sight) {
  SightWork w;
  if (!almanac::Serves(sight.body, sight.instant)) {
    w.obstacle = Obstacle::OutsideAlmanac;
    return w;
  }
  // The tables' values of the body at the instant and Ho; then Hc, Zn and the intercept, and for Polaris the
  // latitude.
  w.almanac = almanac::TableValuesAt(sight.body, sight.instant);
  w.corrections = CorrectAltitude(sight, w.almanac);
  if (w.corrections.beyondHorizon) {
    w.obstacle = Obstacle::BeyondHorizon;
    return w;
  }
  w.reduction = ReduceSight(sight.method, sight.latitude, sight.longitude, w.almanac.gha,
                            w.almanac.declination, w.corrections.observedAltitude);
  w.polaris = PolarisLatitudeOf(sight.body, w.almanac, w.corrections, sight.latitude, sight.longitude);
  return w;
}

}  // namespace nav
