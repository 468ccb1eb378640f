#include "nav/work.h"

#include "almanac/ephemeris.h"
#include "nav/corrections.h"
#include "nav/polaris_latitude.h"
#include "nav/sight_reduction.h"

namespace nav {

namespace {

// The steps after the almanac: Ho; then Hc, Zn and the intercept, and for Polaris the
// latitude. w holds the almanac values (and the angles, where they are wanted); the steps
// are written into it in place.
void Correct(const Sight& sight, SightWork& w) {
  w.corrections = CorrectAltitude(sight, w.almanac);
  if (w.corrections.beyondHorizon) {
    w.obstacle = Obstacle::BeyondHorizon;
    return;
  }
  w.reduction = ReduceSight(sight.method, sight.latitude, sight.longitude, w.almanac.gha,
                            w.almanac.declination, w.corrections.observedAltitude);
  w.polaris = PolarisLatitudeOf(sight.body, w.almanac, w.corrections, sight.latitude, sight.longitude);
}

}  // namespace

SightWork WorkSight(const Sight& sight) {
  SightWork w;
  if (!almanac::Serves(sight.body, sight.instant)) {
    w.obstacle = Obstacle::OutsideAlmanac;
    return w;
  }
  // The almanac at the whole hour and the instant, and the hour-circle angles.
  w.almanac = almanac::Ephemeris(sight.body, sight.instant, sight.longitude);
  w.angles = ComputeHourCircleAngles(sight.longitude, w.almanac.ghaAries, w.almanac.ghaSunLow,
                                     w.almanac.gha);
  Correct(sight, w);
  return w;
}

SightWork WorkBookSight(const Sight& sight) {
  SightWork w;
  if (!almanac::Serves(sight.body, sight.instant)) {
    w.obstacle = Obstacle::OutsideAlmanac;
    return w;
  }
  // The tables' values of the body at the instant alone.
  w.almanac = almanac::TableValuesAt(sight.body, sight.instant);
  Correct(sight, w);
  return w;
}

}  // namespace nav
