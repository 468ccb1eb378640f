// A sextant sight and what the navigation core makes of it, as values.
//
// Angles are decimal degrees (latitude and declination positive north, longitude positive
// west), times decimal hours, heights metres, unless a field says otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "almanac/body.h"
#include "almanac/ephemeris.h"

namespace nav {

// How the sight is reduced: from the DR position (the concise-table method) or from an
// assumed position of whole degrees of latitude and of hour angle.
enum class Method : std::uint8_t { DeadReckoning, AssumedPosition };

// The kind of time the watch was set to: zone time (the zone of the longitude), daylight
// time (one hour less) or universal time.
enum class TimeKind : std::uint8_t { Zone, Daylight, Universal };

// The unit of a shore-line distance, or none: the dip is then that of the sea horizon.
enum class DistanceUnit : std::uint8_t { Off = 0, Miles = 1, Kilometres = 2, Cables = 3 };

// Which way the line of position lies from the position of the reduction.
enum class Direction : std::uint8_t { Toward, Away };

// A sight as the navigator took it, its time already reduced to Greenwich.
//   body               the body observed (almanac/body.h)
//   instant            Greenwich date and UT of the sight
//   method             DR or assumed position (methodText)
//   latitude           DR latitude (drLatitude)
//   longitude          DR longitude, west positive (drLongitude)
//   eyeHeight          height of eye, metres; 0 with an artificial horizon
//   artificialHorizon  the reading is twice the altitude, and there is no dip
//   distanceUnit       unit of the shore-line distance, or Off (distanceUnit)
//   distance           shore-line distance in that unit (horizonDistance)
//   sextantAltitude    Hs, degrees
//   indexCorrection    IC, degrees, added to Hs
//   refractionFactor   (P / 1010) x (283 / (273 + T)) of the air; 1 is the standard atmosphere
struct Sight {
  almanac::Body body = almanac::kAriesBody;
  almanac::Instant instant;
  Method method = Method::DeadReckoning;
  double latitude = 0, longitude = 0;
  double eyeHeight = 0;
  bool artificialHorizon = false;
  DistanceUnit distanceUnit = DistanceUnit::Off;
  double distance = 0;
  double sextantAltitude = 0;
  double indexCorrection = 0;
  double refractionFactor = 1.0;
};

// The corrections from Hs to Ho (degrees, each to be added).
//   dip                 of the sea horizon, or of a shore line short of it (negative)
//   smallCorrections    index correction plus dip
//   doubleAltitude      with an artificial horizon, the reading corrected before it is halved
//   apparentAltitude    Ha
//   refraction          negative
//   horizontalParallax  HP of the body as the corrections take it: the Moon's and the Sun's
//                       from the almanac, Jupiter's and Saturn's from their distance; 0 for
//                       the stars, and for Venus and Mars, whose parallax is inside their
//                       additional correction
//   parallax            parallax in altitude, HP cos Ha (positive)
//   moonSemiDiameter    the Moon's semi-diameter the main correction took from its HP; 0 for
//                       every other body
//   mainCorrection      refraction and parallax, with the semi-diameter of the Sun or the Moon
//   additionalCorrection of Venus and Mars
//   totalCorrection     main plus additional
//   observedAltitude    Ho
//   beyondHorizon       the shore line lies beyond the visible horizon: only the dip is
//                       missing, nothing after it is computed and the sight cannot be worked
struct Corrections {
  double dip = 0, smallCorrections = 0, doubleAltitude = 0, apparentAltitude = 0;
  double refraction = 0, mainCorrection = 0, additionalCorrection = 0, totalCorrection = 0;
  double observedAltitude = 0;
  double horizontalParallax = 0, parallax = 0;
  bool beyondHorizon = false;
  double moonSemiDiameter = 0;
};

// The reduction of a sight to a line of position.
//   lha                 local hour angle, degrees, [0, 360]
//   latitude            latitude of the reduction (DR or assumed), degrees
//   longitude           longitude of the reduction, west positive, (-180, +180] when assumed
//   azimuth             true azimuth Zn, degrees, [0, 360]
//   computedAltitude    Hc, degrees
//   intercept           (Hc - Ho) x 60, minutes of arc, positive away from the body
//   direction           Away when the intercept is positive, Toward otherwise (also at 0)
struct Reduction {
  double lha = 0, latitude = 0, longitude = 0;
  double azimuth = 0, computedAltitude = 0, intercept = 0;
  Direction direction = Direction::Toward;
};

// The four hour-circle angles of the result screen: from the observer's meridian eastward to
// the hour circle of Greenwich, Aries, the Sun and the body, whole degrees, [0, 360].
using HourCircleAngles = std::array<double, 4>;

// What stops a sight from being worked to its line of position.
//   OutsideAlmanac  the tables do not hold the body at the sight's date: nothing is computed
//   BeyondHorizon   the shore line lies beyond the visible horizon: the almanac values and
//                   the hour-circle angles stand, the corrections stop at the dip
enum class Obstacle : std::uint8_t { None, OutsideAlmanac, BeyondHorizon };

// How far a latitude by Polaris can be trusted, beyond the error of Ho itself.
//   Sound         from 10 to 70 degrees of latitude: as good as the altitude
//   LowAltitude   below 10 degrees: Polaris is low and its refraction uncertain
//   HighLatitude  above 70 degrees: Polaris is high; the figures say how the errors of Ho and
//                 of the DR longitude carry into the latitude
enum class PolarisTrust : std::uint8_t { Sound, LowAltitude, HighLatitude };

// The latitude found from a sight of Polaris.
//   solved            false when no latitude gives Ho at this hour angle (Ho beyond the
//                     altitudes the star reaches); nothing else is then set
//   latitude          degrees, north positive
//   perHo             minutes of latitude per minute of error of Ho (|d latitude / d Ho|)
//   perLongitude      minutes of latitude per minute of error of the DR longitude
//   trust             Sound, LowAltitude or HighLatitude
//   refractionSpread  minutes of latitude that the uncertainty of the refraction may move it
struct PolarisLatitude {
  bool solved = false;
  double latitude = 0, perHo = 0, perLongitude = 0;
  PolarisTrust trust = PolarisTrust::Sound;
  double refractionSpread = 0;
};

// A sight worked from the almanac to its line of position.
//   obstacle     None when the whole work was done
//   almanac      the body's almanac values at the instant
//   angles       the hour-circle angles (the form fills them; WorkSight leaves them 0)
//   corrections  Hs to Ho
//   reduction    Hc, Zn and the intercept
//   polaris      for a sight of Polaris, the latitude from it; empty for any other body
struct SightWork {
  Obstacle obstacle = Obstacle::None;
  almanac::AlmanacValues almanac;
  HourCircleAngles angles{};
  Corrections corrections;
  Reduction reduction;
  std::optional<PolarisLatitude> polaris;
};

}  // namespace nav
