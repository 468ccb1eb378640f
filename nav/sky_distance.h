// The places of two bodies as an observer sees them, and the distance between them on the
// sky: geocentric (the almanac's), topocentric and refracted (the sextant's). The forward
// model of a lunar distance, and of any measured distance between two bodies.
#pragma once

#include <cstdint>

#include "almanac/body.h"
#include "almanac/ephemeris.h"

namespace nav {

// The Earth's ellipsoid (WGS 84): equatorial radius, km, and flattening.
inline constexpr double kEllipsoidEquatorialKm = 6378.137;
inline constexpr double kEllipsoidFlattening = 1.0 / 298.257223563;

// The edge of a disc a distance is measured to, as seen toward the other body: its centre,
// the near limb or the far limb.
enum class DiscEdge : std::uint8_t { Centre, Near, Far };

// One body seen from the observer (degrees; GHA and azimuth in [0, 360); west positive for
// hour angles; north positive).
//   gha, declination        geocentric apparent place, from the almanac
//   horizontalParallax      equatorial HP: the Moon's from the almanac, the Sun's, Jupiter's
//                           and Saturn's as BodyHorizontalParallax, Venus's and Mars's from
//                           their daily parallax; 0 for a star
//   semiDiameter            geocentric: the Sun's and the Moon's from the almanac; 0 otherwise
//   augmentedSemiDiameter   the semi-diameter seen from the observer (the Moon's grows with
//                           its altitude by up to 0.3'); equal to semiDiameter for the others
//   topocentricGha, topocentricDeclination  the place with the parallax on the ellipsoid
//   altitude, azimuth       topocentric, of the centre, without refraction (the true altitude)
//   apparentAltitude        altitude of the centre lifted by refraction
//   verticalSemiDiameter    the augmented semi-diameter after refraction, up and down (the
//                           disc is flattened: half the apparent height of the disc)
//   horizontalSemiDiameter  the same across (contracted by cos(apparent) / cos(true altitude))
//   radiusTowardOther       the apparent disc's extent toward the other body: the distance
//                           from its centre to its tangent square to the line of centres
struct SkyPlace {
  double gha = 0, declination = 0, horizontalParallax = 0, semiDiameter = 0;
  double augmentedSemiDiameter = 0;
  double topocentricGha = 0, topocentricDeclination = 0;
  double altitude = 0, azimuth = 0, apparentAltitude = 0;
  double verticalSemiDiameter = 0, horizontalSemiDiameter = 0, radiusTowardOther = 0;
};

// Two bodies seen from the observer and their distance (degrees).
//   served        false when the tables do not hold both bodies at the instant; nothing
//                 else is then set
//   first, second the places of the two bodies, in the order given
//   geocentric    centre to centre from the almanac's places (what a lunar is cleared to)
//   topocentric   centre to centre at the observer, parallax taken, without refraction
//   apparent      centre to centre as refracted (what the sextant sees, less the limbs)
struct SkyDistance {
  bool served = false;
  SkyPlace first, second;
  double geocentric = 0, topocentric = 0, apparent = 0;
};

// The apparent places of two bodies at an instant and place, and their distance.
// Given: first, second, bodies of the catalogue (a limb of the Sun or the Moon names its
//   disc: places are of the centre); utSeconds, UT, seconds from 1970-01-01 0 h; latitude,
//   the observer's geodetic latitude; longitudeWest, degrees, west positive; celsius and
//   hectopascals, the air at the observer.
// Returns: the places and distances (SkyDistance).
// Notes:
//  1. Parallax on the ellipsoid: the body's geocentric direction at the distance 1 / sin HP
//     equatorial radii, less the observer's geocentric position on WGS 84 at the latitude
//     (sea level: the height of eye moves the Moon by under 0.001'), gives the topocentric
//     place; the altitude and azimuth are taken from the geodetic vertical. Against the
//     spherical HP cos h the oblateness moves the Moon by up to 0.2' (in altitude and
//     azimuth) at middle latitudes.
//  2. Refraction is nav::Refraction of the apparent altitude scaled by
//     nav::RefractionFactor(celsius, hectopascals), inverted to lift the true altitude.
//     Each limb is lifted by the refraction at its own altitude, so the vertical semi-
//     diameter is half the refracted height of the disc.
//  3. The Moon's semi-diameter is augmented as sin SD' = sin SD r / rho, r and rho its
//     geocentric and topocentric distances.
//  4. Accuracy: the geocentric places are the almanac's, within 0.02' of DE405 (0.008' for
//     the Moon). Against the same models worked from DE405 with ERFA, limbs refracted point
//     by point (tools/lunar/sky_distance_truth.py), every altitude, azimuth, semi-diameter
//     and distance agrees within 0.01' (the almanac's own error). The models themselves:
//     the real refraction may differ from the formula's by 0.1' at 10 degrees, more below.
// References: Astronomical Almanac, sections B (topocentric place) and K (the ellipsoid);
//   Bennett, J. Inst. Navigation 35 (1982) for the refraction; Cotter, A History of the
//   Navigator's Sextant (1983) and Bowditch, American Practical Navigator, for the lunar.
SkyDistance SkyDistanceAt(const almanac::Body& first, const almanac::Body& second, double utSeconds,
                          double latitude, double longitudeWest, double celsius, double hectopascals);

// The two steps of each place of SkyDistanceAt, for work that needs one body's place alone
// or the almanac's values of a body once for several others.
// TrueSkyPlace: one body seen from the observer before refraction.
//   Given: body, t, the instant; a, the almanac's values of the body at t (AlmanacAt or
//     TableValuesAt: the same to the bit); latitude, geodetic, longitudeWest, degrees.
//   Returns: the place up to altitude and azimuth; apparentAltitude, verticalSemiDiameter,
//     horizontalSemiDiameter and radiusTowardOther are 0.
// RefractSkyPlace: sets apparentAltitude, verticalSemiDiameter and horizontalSemiDiameter
//   of a true place for the air of RefractionFactor factor.
// Notes:
//  1. SkyDistanceAt's places are these, to the bit; its apparent distance is ArcBetween of
//     the two places' azimuths and apparent altitudes.
SkyPlace TrueSkyPlace(const almanac::Body& body, const almanac::Instant& t, const almanac::AlmanacValues& a,
                      double latitude, double longitudeWest);
void RefractSkyPlace(SkyPlace& place, double factor);

// The apparent distance between two edges of the discs.
// Given: sky, from SkyDistanceAt; firstEdge, secondEdge, the edge of each disc.
// Returns: degrees: the centres' apparent distance, less radiusTowardOther for a near limb,
//   plus it for a far limb.
double ApparentEdgeDistance(const SkyDistance& sky, DiscEdge firstEdge, DiscEdge secondEdge);

// The apparent altitude that refraction gives a true altitude.
// Given: altitude, true, degrees; factor, RefractionFactor of the air.
// Returns: Ha with Ha + Refraction(Ha, factor) = altitude, degrees (to 1e-10 degree).
double RefractedAltitude(double altitude, double factor);

// The Greenwich hour angle and declination of a direction seen from an observer, and back:
// the parallax on the ellipsoid of a body at a distance.
// Given: gha, declination, degrees (geocentric); distance, in equatorial radii; latitude,
//   geodetic, longitudeWest, degrees.
// Returns: topocentric GHA (in [0, 360)) and declination, degrees, and the topocentric
//   distance in equatorial radii.
struct TopocentricPlace {
  double gha = 0, declination = 0, distance = 0;
};
TopocentricPlace Topocentric(double gha, double declination, double distance, double latitude,
                             double longitudeWest);

// The observer's geocentric position on the ellipsoid, in equatorial radii.
// Given: latitude, geodetic, degrees. Returns: rho cos phi' and rho sin phi' (phi' the
//   geocentric latitude).
struct GeocentricObserver {
  double rhoCos = 1, rhoSin = 0;
};
GeocentricObserver ObserverOnEllipsoid(double latitude);

// Angle between two directions of the sphere.
// Given: longitudes (any sense) and latitudes of two points, degrees.
// Returns: the arc between them, degrees in [0, 180], good to 1e-12 degree at any arc.
double ArcBetween(double lon1, double lat1, double lon2, double lat2);

}  // namespace nav
