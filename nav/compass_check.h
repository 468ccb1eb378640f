// The compass checked by the true bearing of a body: its azimuth at any altitude, or its
// amplitude at rising or setting, against the bearing read off the compass.
//
// Instants are UT as seconds from 1970-01-01 0 h (nav/ut_instant.h); angles are degrees,
// latitude north positive, longitude west positive, bearings from north through east,
// errors, variation and deviation east positive.
#pragma once

#include <cstdint>

#include "almanac/body.h"

namespace nav {

// How the bearing was taken: at any altitude (azimuth), or with the body on the horizon
// (amplitude).
enum class BearingKind : std::uint8_t { Azimuth, Amplitude };

// The horizon that an amplitude is taken on.
//   Celestial  the centre on the celestial (sensible) horizon: its true altitude 0, no
//              refraction; the Sun's lower limb then stands about half a diameter above
//              the sea, as the amplitude tables take it
//   Visible    the centre on the visible sea horizon: its apparent altitude is minus the
//              dip, its true altitude that less the refraction there (about -0.7 degree)
enum class HorizonKind : std::uint8_t { Celestial, Visible };

// An azimuth bearing of a body above this altitude is doubtful: a compass card or a
// bearing circle tilted by the ship's motion errs by more the higher the body (degrees).
inline constexpr double kTiltedCardAltitude = 30.0;
// An amplitude is taken with the centre within this of its horizon (degrees).
inline constexpr double kAmplitudeAltitudeLimit = 1.0;

// A bearing of a body taken with the compass.
//   body              the body (its limb does not matter: the bearing is of the centre)
//   utSeconds         the instant of the bearing
//   latitude          degrees, north positive
//   longitude         degrees, west positive
//   compassBearing    the bearing read off the compass, degrees [0, 360]
//   kind              azimuth or amplitude
//   horizon           for an amplitude, the horizon the centre stood on
//   eyeHeight         metres, for the dip of the visible horizon
//   refractionFactor  of the air (nav/atmosphere.h), for the refraction at the horizon
//   hasVariation      a variation of the chart was given
//   variation         degrees, east positive
struct CompassBearing {
  almanac::Body body = almanac::kAriesBody;
  double utSeconds = 0;
  double latitude = 0, longitude = 0;
  double compassBearing = 0;
  BearingKind kind = BearingKind::Azimuth;
  HorizonKind horizon = HorizonKind::Celestial;
  double eyeHeight = 0;
  double refractionFactor = 1.0;
  bool hasVariation = false;
  double variation = 0;
};

// What a navigator must be told of a bearing; the check is worked all the same.
//   tiltedCard     an azimuth of a body above kTiltedCardAltitude
//   offHorizon     an amplitude of a body not within kAmplitudeAltitudeLimit of its horizon
//   neverOnHorizon the body does not reach that horizon this day (it stays above or below):
//                  the amplitude is none, and the bearing at the instant is used
//   belowHorizon   an azimuth of a body below the visible horizon (a wrong time or body)
struct CompassWarnings {
  bool tiltedCard = false, offHorizon = false, neverOnHorizon = false, belowHorizon = false;
  bool any() const { return tiltedCard || offHorizon || neverOnHorizon || belowHorizon; }
};

// The check of a compass bearing.
//   served        false when the tables do not hold the body at the instant (or, for an
//                 amplitude, at the moment it stands on its horizon): nothing else set
//   trueBearing   Zn of the centre: at the instant for an azimuth; for an amplitude at the
//                 instant, nearest the one given, when the centre stands on its horizon
//   hasAmplitude  an amplitude that was found (not neverOnHorizon)
//   amplitude     degrees from the prime vertical, positive toward north, negative south
//   rising        the amplitude is east (rising), else west (setting)
//   altitude      true altitude of the centre at the instant (topocentric, no refraction)
//   horizonAltitude  the true altitude of the centre on the horizon of an amplitude
//   error         compass error: trueBearing - compassBearing, (-180, 180], east positive
//   hasDeviation  a variation was given
//   deviation     error - variation, (-180, 180], east positive
//   warnings      see CompassWarnings
struct CompassCheck {
  bool served = false;
  double trueBearing = 0;
  bool hasAmplitude = false;
  double amplitude = 0;
  bool rising = true;
  double altitude = 0, horizonAltitude = 0;
  double error = 0;
  bool hasDeviation = false;
  double deviation = 0;
  CompassWarnings warnings;
};

// The true altitude of a body's centre when it stands on the horizon of an amplitude.
// Given: horizon; eyeHeight, metres; refractionFactor, of the air.
// Returns: degrees, topocentric: 0 for the celestial horizon; for the visible one the
//   dip 1.76' sqrt(h) below it less the refraction at that apparent altitude
//   (nav::Refraction: 35.4' at the sea horizon of 3 m in the standard air).
double AmplitudeHorizonAltitude(HorizonKind horizon, double eyeHeight, double refractionFactor);

// The compass error, and the deviation, from a bearing of a body.
// Given: b, the bearing (CompassBearing).
// Returns: the check (CompassCheck).
// Notes:
//  1. The body's place is the almanac's, its apparent geocentric GHA and declination
//     (within 0.02' of DE405). Zn is the azimuth of that place from the position
//     (nav::Azimuth): parallax moves a body in its vertical circle, so the topocentric
//     azimuth is the same to within the Earth's flattening (under 0.01 degree for the Moon).
//  2. The altitude is topocentric: the geocentric one less HP cos h (the Moon's 54' to 61',
//     the Sun's 0.15', nav::BodyHorizontalParallax).
//  3. An amplitude is worked as a navigator works it from the tables, sin A = sin d / cos L
//     at the celestial horizon, but at the body's true altitude on the horizon chosen and
//     with the declination of the moment it stands there: the hour angle of that altitude
//     on the side the body is on (east rising, west setting) is found, the almanac read
//     again at that moment, and so on until the hour angle is settled to 1e-7 degree. The
//     Moon's declination moves up to 0.3 degree an hour, which at latitude 70 moves its
//     amplitude three times as much.
//  4. Truth: against DE405 reduced with ERFA to the topocentric place of a WGS 84 observer
//     (tools/instruments/compass_truth.py), latitudes 0 to 70 and the years 2001 to 2050,
//     the true bearing lies within 0.005 degree for an azimuth and 0.025 for an amplitude
//     of the Sun, the Moon and the planets (the almanac's 0.02' and the Moon's moving
//     place), within 0.001 degree for the stars, and the altitude within 0.01 degree
//     (tests/compass_truth_cases.inc).
// References: Bowditch, American Practical Navigator (2002), chapter 17, azimuths and
//   amplitudes; Smart, Textbook on Spherical Astronomy, the altitude and azimuth formulas.
CompassCheck CheckCompass(const CompassBearing& b);

// The Sun's true bearing at an instant, for the bearing at sunrise and sunset.
// Given: utSeconds; latitude, longitudeWest, degrees.
// Returns: true with zn, degrees [0, 360), or false when the tables do not serve the instant.
bool SunBearingAt(double utSeconds, double latitude, double longitudeWest, double& zn);

}  // namespace nav
