/*
 * Derives index corrections by plain arithmetic and takes the values to compare with, the Sun's
 * semi-diameter and the pair's apparent distance, from the almanac and the sky model. No state is
 * kept, so a correction reaches CheckArc only as an argument.
 */
#include "nav/sextant_check.h"

#include "almanac/ephemeris.h"
#include "nav/atmosphere.h"
#include "nav/sky_distance.h"
#include "nav/twilight.h"

namespace nav {

SunIndex IndexFromSun(double on, double off) {
  return {(off - on) / 2.0, (on + off) / 4.0};
}

// Zero is handled apart because negating 0.0 gives -0.0, which can print with a minus.
double IndexFromHorizon(double reading) { return reading == 0 ? 0.0 : -reading; }

bool AlmanacSunSemiDiameter(double utSeconds, double& minutes) {
  almanac::AlmanacValues v;
  // On failure minutes keeps whatever the caller had in it.
  if (!AlmanacAtInstant(almanac::BodyNamed(almanac::kSunLowerLimb), utSeconds, v)) return false;
  minutes = v.semiDiameter * 60.0;
  return true;
}

ArcCheck CheckArc(const almanac::Body& first, const almanac::Body& second, double utSeconds, double latitude,
                  double longitudeWest, double reading, double indexCorrection, double refractionFactor) {
  ArcCheck c;
  // The air as the sky model takes it: the standard temperature and the pressure that
  // gives the factor, the same density.
  const SkyDistance sky = SkyDistanceAt(first, second, utSeconds, latitude, longitudeWest, kStandardCelsius,
                                        kStandardHectopascals * refractionFactor);
  // An arcError of 0 here means no comparison was made, not a true arc.
  if (!sky.served) return c;
  c.served = true;
  c.trueDistance = sky.apparent;
  // With 45 degrees read and +0.6', angle is 45.01; against 45.005 arcError is +0.3'.
  c.angle = reading + indexCorrection / 60.0;
  c.arcError = (c.angle - c.trueDistance) * 60.0;
  c.altitude1 = sky.first.apparentAltitude;
  c.altitude2 = sky.second.apparentAltitude;
  return c;
}

}  // namespace nav
