#include "nav/compass_check.h"

#include <cmath>

#include "nav/angles.h"
#include "nav/corrections.h"
#include "nav/sight_reduction.h"
#include "nav/twilight.h"
#include "nav/ut_instant.h"

namespace nav {

namespace {

constexpr double kR = kRadiansPerDegree;
// A body's hour angle grows by about 15 degrees an hour (the Moon's by 14.5, a star's by
// 15.04): the mean rate for the steps toward the moment of an amplitude.
constexpr double kDegreesPerSecond = 15.0 / 3600.0;
constexpr double kHourAngleSettled = 1e-7;  // degrees
constexpr int kMostSteps = 12;

// A body's place from a position at an instant: its hour angle, declination and
// altitudes.
struct Place {
  double lha = 0, declination = 0, geocentricAltitude = 0, altitude = 0, parallax = 0;
};

// The place at an instant; false when the tables do not serve it.
bool PlaceAt(const almanac::Body& body, double utSeconds, double latitude, double longitudeWest, Place& p) {
  almanac::AlmanacValues v;
  almanac::Instant t;
  if (!UtInstant(utSeconds, t) || !almanac::Serves(body, t) || !AlmanacAtInstant(body, utSeconds, v)) return false;
  double lha = v.gha - longitudeWest;
  p.lha = NormDegrees(lha);
  p.declination = v.declination;
  p.geocentricAltitude = ComputedAltitude(latitude, v.declination, p.lha);
  // Parallax in altitude lowers the topocentric place: HP cos h.
  p.parallax = BodyHorizontalParallax(body, t, v);
  p.altitude = p.geocentricAltitude - p.parallax * std::cos(p.geocentricAltitude * kR);
  return true;
}

// The wrap of an angle into (-180, 180].
double Signed(double degrees) {
  double d = std::remainder(degrees, 360.0);
  if (d <= -180.0) d += 360.0;
  return d == 0.0 ? 0.0 : d;
}

// The moment nearest an instant at which the centre stands at a true altitude on the side
// of the meridian the body is on, and the body's place then.
// Returns: false when the body never reaches that altitude on this side (it stays above or
//   below: neverOnHorizon), or the tables do not serve the moment.
bool OnHorizon(const CompassBearing& b, double horizonAltitude, const Place& now, Place& then, bool& never) {
  const bool rising = now.lha > 180.0;
  double t = b.utSeconds;
  then = now;
  never = false;
  for (int step = 0; step < kMostSteps; ++step) {
    // The geocentric altitude at which the topocentric one is the horizon's.
    const double target = horizonAltitude + then.parallax * std::cos(horizonAltitude * kR);
    const double lr = b.latitude * kR, dr = then.declination * kR;
    const double cosine = (std::sin(target * kR) - std::sin(lr) * std::sin(dr)) / (std::cos(lr) * std::cos(dr));
    if (!(std::fabs(cosine) <= 1.0)) {
      never = true;
      return false;
    }
    const double meridianAngle = std::acos(cosine) / kR;
    const double lha = rising ? 360.0 - meridianAngle : meridianAngle;
    const double off = Signed(lha - then.lha);
    if (std::fabs(off) < kHourAngleSettled) {
      then.lha = lha;
      return true;
    }
    t += off / kDegreesPerSecond;
    if (!PlaceAt(b.body, t, b.latitude, b.longitude, then)) return false;
  }
  return true;
}

}  // namespace

double AmplitudeHorizonAltitude(HorizonKind horizon, double eyeHeight, double refractionFactor) {
  if (horizon == HorizonKind::Celestial) return 0.0;
  // The visible horizon lies the dip below the celestial; the centre on it is seen there.
  const double apparent = kDipPerRootMetre * std::sqrt(std::fmax(eyeHeight, 0.0)) / 60.0;
  return apparent + Refraction(apparent, refractionFactor);
}

CompassCheck CheckCompass(const CompassBearing& b) {
  CompassCheck c;
  Place now;
  if (!PlaceAt(b.body, b.utSeconds, b.latitude, b.longitude, now)) return c;
  c.served = true;
  c.altitude = now.altitude;
  c.trueBearing = Azimuth(b.latitude, now.declination, now.lha);
  if (b.kind == BearingKind::Azimuth) {
    c.warnings.tiltedCard = c.altitude > kTiltedCardAltitude;
    c.warnings.belowHorizon =
        c.altitude < AmplitudeHorizonAltitude(HorizonKind::Visible, b.eyeHeight, b.refractionFactor);
  } else {
    c.horizonAltitude = AmplitudeHorizonAltitude(b.horizon, b.eyeHeight, b.refractionFactor);
    c.warnings.offHorizon = std::fabs(c.altitude - c.horizonAltitude) > kAmplitudeAltitudeLimit;
    Place then;
    bool never = false;
    if (OnHorizon(b, c.horizonAltitude, now, then, never)) {
      c.trueBearing = Azimuth(b.latitude, then.declination, then.lha);
      c.hasAmplitude = true;
      c.rising = then.lha > 180.0;
      // From east toward north is 90 - Zn; from west toward north Zn - 270.
      c.amplitude = Signed(c.rising ? 90.0 - c.trueBearing : c.trueBearing - 270.0);
    }
    c.warnings.neverOnHorizon = never;
    // The moment on the horizon beyond the tables (the last hours of the span): no figure
    // of the amplitude can be given.
    if (!c.hasAmplitude && !never) return CompassCheck{};
  }
  if (c.trueBearing >= 360.0) c.trueBearing -= 360.0;
  c.error = Signed(c.trueBearing - b.compassBearing);
  c.hasDeviation = b.hasVariation;
  if (b.hasVariation) c.deviation = Signed(c.error - b.variation);
  return c;
}

bool SunBearingAt(double utSeconds, double latitude, double longitudeWest, double& zn) {
  Place p;
  if (!PlaceAt(almanac::BodyNamed(almanac::kSunLowerLimb), utSeconds, latitude, longitudeWest, p)) return false;
  zn = Azimuth(latitude, p.declination, p.lha);
  if (zn >= 360.0) zn -= 360.0;
  return true;
}

}  // namespace nav
