// The lunar distance cleared: from the sextant's distance between the Moon and the Sun, a
// planet or a star to the geocentric distance, the Greenwich time at which the almanac
// gives that distance, and the longitude from an altitude worked at that time.
#pragma once

#include <cstdint>

#include "almanac/body.h"
#include "nav/sky_distance.h"

namespace nav {

// A lunar as the navigator took it (degrees, west positive, metres, seconds).
//   body             the Sun, a planet or a star (a Sun's limb names the Sun)
//   moonEdge         the Moon's limb measured to: Near or Far (toward the body)
//   bodyEdge         the Sun's limb: Near or Far; Centre for a planet or a star
//   watchUtSeconds   the watch's Greenwich time, seconds from 1970-01-01 0 h UT
//   latitude         DR latitude; longitudeWest the DR longitude, west positive
//   eyeHeight        height of eye, metres (the dip of the altitudes)
//   indexCorrection  IC, degrees, added to every reading of the sextant
//   sextantDistance  ds, degrees
//   hasMoonAltitude, moonAltitude  hs of the Moon's lower limb, taken with the distance
//   hasBodyAltitude, bodyAltitude  hs of the body: the Sun's lower limb (its upper limb when
//                    body names it), a planet or a star
//   celsius, hectopascals  the air
struct Lunar {
  almanac::Body body = almanac::kAriesBody;
  DiscEdge moonEdge = DiscEdge::Near;
  DiscEdge bodyEdge = DiscEdge::Centre;
  double watchUtSeconds = 0;
  double latitude = 0, longitudeWest = 0;
  double eyeHeight = 0, indexCorrection = 0, sextantDistance = 0;
  bool hasMoonAltitude = false, hasBodyAltitude = false;
  double moonAltitude = 0, bodyAltitude = 0;
  double celsius = 10.0, hectopascals = 1010.0;
};

// How a lunar came out.
//   Cleared      a time was found within a day of the watch time
//   NotMatched   no instant within a day of the watch time gives the cleared distance
//   NotServed    the almanac does not hold the Moon or the body at the watch time
enum class LunarStatus : std::uint8_t { Cleared, NotMatched, NotServed };

// Unfavourable conditions of a lunar, as bits of LunarWarnings.
enum LunarWarning : std::uint8_t {
  kLunarSlowRate = 1,      // rate or timeRate under 0.2' a minute
  kLunarBodyLow = 2,       // the body stands below 10 degrees
  kLunarMoonLow = 4,       // the Moon stands below 10 degrees
  kLunarTooFar = 8,        // the distance is beyond 120 degrees
  kLunarTooNear = 16,      // the distance is under 15 degrees
};
inline constexpr double kLunarLeastRate = 0.2;                 // minutes of arc per minute
inline constexpr double kLunarLeastAltitude = 10.0;            // degrees
inline constexpr double kLunarLeastDistance = 15.0, kLunarGreatestDistance = 120.0;
// How far from the watch time the cleared distance is looked for, seconds.
inline constexpr double kLunarSearchSeconds = 86400.0;

// Which body's altitude gave the longitude.
enum class LunarLongitudeFrom : std::uint8_t { None, Moon, Body };

// The lunar cleared (degrees unless said).
//   status             Cleared, NotMatched or NotServed; with NotServed nothing else is set,
//                      with NotMatched only the distances and altitudes at the watch time
//   apparentDistance   centre to centre as seen (ds + IC and both limbs, the Moon's augmented
//                      semi-diameter and each disc flattened by refraction)
//   clearedDistance    geocentric: apparentDistance cleared of refraction and parallax
//   moonApparentAltitude, bodyApparentAltitude  of the centres, used in the clearing
//   moonAltitudeMeasured, bodyAltitudeMeasured  from hs (true) or from the DR (false)
//   utFound            seconds from 1970: the almanac's geocentric distance is the cleared
//   watchError         utFound - watchUtSeconds, seconds
//   rate               the geocentric distance's change at utFound, minutes of arc per
//                      minute of time (signed: negative while the distance closes)
//   timeRate           how fast the mismatch of the almanac's and the cleared distance
//                      changes at utFound, minutes of arc per minute (unsigned): |rate| with
//                      measured altitudes; with altitudes worked from the DR the apparent
//                      distance's rate, which the Moon's diurnal parallax makes differ
//   secondsPerTenth    seconds of time that 0.1' of distance moves utFound (6 / timeRate)
//   longitudeFrom      the body whose altitude gave the longitude, None without an altitude
//                      or when the altitude cannot be reached at the latitude
//   longitudeWest      of the time sight at utFound, west positive, (-180, 180]
//   warnings           LunarWarning bits
//   iterations         rounds of the search for the time
struct LunarClearing {
  LunarStatus status = LunarStatus::NotServed;
  double apparentDistance = 0, clearedDistance = 0;
  double moonApparentAltitude = 0, bodyApparentAltitude = 0;
  bool moonAltitudeMeasured = false, bodyAltitudeMeasured = false;
  double utFound = 0, watchError = 0, rate = 0, timeRate = 0, secondsPerTenth = 0;
  LunarLongitudeFrom longitudeFrom = LunarLongitudeFrom::None;
  double longitudeWest = 0;
  unsigned warnings = 0;
  int iterations = 0;
};

// Clears a lunar distance and finds the Greenwich time from it.
// Given: lunar, the observation (Lunar).
// Returns: the clearing (LunarClearing).
// Notes:
//  1. At a trial time the forward model (SkyDistanceAt, at the DR) gives the Moon's and the
//     body's HP, augmented semi-diameters flattened by refraction, azimuths and, when no hs
//     is given, the apparent altitudes. With an hs the altitude is the reading's: hs + IC +
//     dip is the apparent limb, the refraction and the augmented semi-diameter give the
//     centre's true and apparent altitudes.
//  2. The clearing proper is rigorous, not a table: from the apparent centres' altitudes and
//     their distance the azimuth difference follows; refraction taken off each altitude, each
//     topocentric direction is carried to the Earth's centre from the observer's place on
//     the WGS 84 ellipsoid at the DR latitude, the Moon at its distance 1 / sin HP equatorial
//     radii (which holds the oblateness term, up to 0.2' of distance), the Sun and the
//     planets at theirs; the cleared distance is the arc between the two geocentric
//     directions.
//  3. The time is the root of (almanac's geocentric distance - cleared distance), the
//     cleared distance itself worked again at each trial time, found by Newton's method
//     from the watch time, each step held to an hour; when that does not converge to 0.001 s
//     within a day, the day each side of the watch time is scanned in half hours for a change
//     of sign and the root nearest the watch time is bisected. No root: NotMatched.
//  4. The longitude is the time sight of the measured altitude nearer the prime vertical,
//     with the topocentric place at the time found and the DR latitude.
//  5. Accuracy, against lunars made backwards from DE405 with ERFA over 2001 to 2050 (the
//     Sun, planets and stars, both limbs, both hemispheres, the Moon high and low;
//     tools/lunar/make_lunars.py): the cleared distance within 0.02' (0.03' with the Moon
//     or the body at 6 to 9 degrees), the time within 3 s with exact readings; a reading
//     rounded to 0.1' costs up to secondsPerTenth / 2. Altitudes worked from a DR 10' off
//     cost up to 80 s, measured ones under 2 s. Not modelled: the phase of Venus and Mars (their centre of light is taken for
//     the centre: up to 0.2' for Mars), the real air's departure from the refraction
//     formula (0.1' at 10 degrees), the deflection of the vertical.
// References: Cotter, A History of the Navigator's Sextant (1983), on clearing the
//   distance; Astronomical Almanac, section K, the figure of the Earth; Bennett (1982) for
//   the refraction.
LunarClearing ClearLunar(const Lunar& lunar);

}  // namespace nav
