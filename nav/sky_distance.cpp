#include "nav/sky_distance.h"

#include <cmath>
#include <optional>

#include "almanac/ephemeris.h"
#include "nav/additional_correction.h"
#include "nav/angles.h"
#include "nav/atmosphere.h"
#include "nav/corrections.h"
#include "nav/ut_instant.h"

namespace nav {

namespace {

constexpr double kR = kRadiansPerDegree;

// Equatorial HP of a body (degrees): BodyHorizontalParallax, and for Venus and Mars, whose
// parallax that routine leaves to their additional correction, their daily parallax.
double EquatorialParallax(const almanac::Body& body, const almanac::Instant& t, const almanac::AlmanacValues& a) {
  if (body.IsPlanet(almanac::Planet::Venus) || body.IsPlanet(almanac::Planet::Mars)) {
    const std::optional<PlanetDay> day = PlanetDayAt(body, t.year, t.dayOfYear + t.ut / 24.0);
    return day ? day->parallax : 0.0;
  }
  return BodyHorizontalParallax(body, t, a);
}

// Altitude and azimuth of a direction from the geodetic vertical.
// Given: lha, declination (degrees), latitude (geodetic, degrees).
// Returns: altitude and azimuth (from north through east, [0, 360)), degrees.
void AltitudeAzimuth(double lha, double declination, double latitude, double& altitude, double& azimuth) {
  const double sl = std::sin(latitude * kR), cl = std::cos(latitude * kR);
  const double sd = std::sin(declination * kR), cd = std::cos(declination * kR);
  const double ch = std::cos(lha * kR), sh = std::sin(lha * kR);
  const double up = sl * sd + cl * cd * ch;
  const double north = cl * sd - sl * cd * ch;
  const double east = -cd * sh;
  altitude = std::atan2(up, std::hypot(north, east)) / kR;
  double az = std::atan2(east, north) / kR;
  if (az < 0) az += 360.0;
  azimuth = az >= 360.0 ? 0.0 : az;
}

// The apparent disc's extent toward the other body: the support function of the flattened
// disc, sqrt(v^2 cos^2 q + h^2 sin^2 q), q the angle at the body between the vertical and the
// great circle to the other.
double RadiusToward(const SkyPlace& self, const SkyPlace& other, double apparentDistance) {
  if (self.augmentedSemiDiameter <= 0) return 0.0;
  const double sa = std::sin(self.apparentAltitude * kR), ca = std::cos(self.apparentAltitude * kR);
  const double sd = std::sin(apparentDistance * kR), cd = std::cos(apparentDistance * kR);
  double cosQ = 0;
  if (ca * sd > 1e-12) cosQ = (std::sin(other.apparentAltitude * kR) - sa * cd) / (ca * sd);
  cosQ = std::fmax(-1.0, std::fmin(1.0, cosQ));
  const double v = self.verticalSemiDiameter * cosQ, h = self.horizontalSemiDiameter;
  return std::sqrt(v * v + h * h * (1.0 - cosQ * cosQ));
}

}  // namespace

GeocentricObserver ObserverOnEllipsoid(double latitude) {
  const double sl = std::sin(latitude * kR), cl = std::cos(latitude * kR);
  const double b = 1.0 - kEllipsoidFlattening;
  const double c = 1.0 / std::sqrt(cl * cl + b * b * sl * sl);
  return {c * cl, b * b * c * sl};
}

SkyPlace TrueSkyPlace(const almanac::Body& body, const almanac::Instant& t, const almanac::AlmanacValues& a,
                      double latitude, double longitudeWest) {
  SkyPlace p;
  p.gha = a.gha >= 360.0 ? a.gha - 360.0 : a.gha;
  p.declination = a.declination;
  p.horizontalParallax = EquatorialParallax(body, t, a);
  p.semiDiameter = (body.IsSun() || body.IsMoon()) ? a.semiDiameter : 0.0;
  // Parallax on the ellipsoid; a star (no parallax) keeps its geocentric place.
  double topoDistance = 0;
  double geoDistance = 0;
  if (p.horizontalParallax > 0) {
    geoDistance = 1.0 / std::sin(p.horizontalParallax * kR);
    const TopocentricPlace topo = Topocentric(p.gha, p.declination, geoDistance, latitude, longitudeWest);
    p.topocentricGha = topo.gha;
    p.topocentricDeclination = topo.declination;
    topoDistance = topo.distance;
  } else {
    p.topocentricGha = p.gha;
    p.topocentricDeclination = p.declination;
  }
  // The semi-diameter at the observer's distance.
  p.augmentedSemiDiameter = p.semiDiameter;
  if (p.semiDiameter > 0 && topoDistance > 0) {
    p.augmentedSemiDiameter = std::asin(std::sin(p.semiDiameter * kR) * geoDistance / topoDistance) / kR;
  }
  AltitudeAzimuth(p.topocentricGha - longitudeWest, p.topocentricDeclination, latitude, p.altitude, p.azimuth);
  return p;
}

void RefractSkyPlace(SkyPlace& p, double factor) {
  // Refraction of the centre and of the upper and lower limbs.
  p.apparentAltitude = RefractedAltitude(p.altitude, factor);
  const double s = p.augmentedSemiDiameter;
  if (s > 0) {
    p.verticalSemiDiameter = (RefractedAltitude(p.altitude + s, factor) - RefractedAltitude(p.altitude - s, factor)) / 2.0;
    const double ct = std::cos(p.altitude * kR), ca = std::cos(p.apparentAltitude * kR);
    p.horizontalSemiDiameter = ct > 1e-6 ? s * ca / ct : s;
  }
}

TopocentricPlace Topocentric(double gha, double declination, double distance, double latitude,
                             double longitudeWest) {
  // The body in the frame of the observer's meridian (x at the equator on it, y to the east,
  // z to the pole), less the observer.
  const double lha = (gha - longitudeWest) * kR, dec = declination * kR;
  const GeocentricObserver o = ObserverOnEllipsoid(latitude);
  const double x = distance * std::cos(dec) * std::cos(lha) - o.rhoCos;
  const double y = -distance * std::cos(dec) * std::sin(lha);
  const double z = distance * std::sin(dec) - o.rhoSin;
  TopocentricPlace t;
  t.distance = std::sqrt(x * x + y * y + z * z);
  t.declination = std::atan2(z, std::hypot(x, y)) / kR;
  double g = std::atan2(-y, x) / kR + longitudeWest;
  g = std::fmod(g, 360.0);
  if (g < 0) g += 360.0;
  t.gha = g >= 360.0 ? 0.0 : g;
  return t;
}

double RefractedAltitude(double altitude, double factor) {
  // Newton on g(Ha) = Ha + R(Ha) - h, from Ha = h - R(h); g rises with Ha, slope near 1.
  constexpr double kStep = 1e-4;
  double ha = altitude - Refraction(altitude, factor);
  for (int i = 0; i < 30; ++i) {
    const double g = ha + Refraction(ha, factor) - altitude;
    const double slope = 1.0 + (Refraction(ha + kStep, factor) - Refraction(ha - kStep, factor)) / (2.0 * kStep);
    if (!(slope > 0.1)) break;
    const double next = ha - g / slope;
    if (std::fabs(next - ha) < 1e-11) return next;
    ha = next;
  }
  return ha;
}

double ArcBetween(double lon1, double lat1, double lon2, double lat2) {
  const double c1 = std::cos(lat1 * kR), c2 = std::cos(lat2 * kR);
  const double x1 = c1 * std::cos(lon1 * kR), y1 = c1 * std::sin(lon1 * kR), z1 = std::sin(lat1 * kR);
  const double x2 = c2 * std::cos(lon2 * kR), y2 = c2 * std::sin(lon2 * kR), z2 = std::sin(lat2 * kR);
  const double cx = y1 * z2 - z1 * y2, cy = z1 * x2 - x1 * z2, cz = x1 * y2 - y1 * x2;
  return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), x1 * x2 + y1 * y2 + z1 * z2) / kR;
}

SkyDistance SkyDistanceAt(const almanac::Body& first, const almanac::Body& second, double utSeconds,
                          double latitude, double longitudeWest, double celsius, double hectopascals) {
  SkyDistance sky;
  almanac::Instant t;
  if (!UtInstant(utSeconds, t) || !almanac::Serves(first, t) || !almanac::Serves(second, t)) return sky;
  const double factor = RefractionFactor(celsius, hectopascals);
  sky.served = true;
  sky.first = TrueSkyPlace(first, t, almanac::AlmanacAt(first, t), latitude, longitudeWest);
  sky.second = TrueSkyPlace(second, t, almanac::AlmanacAt(second, t), latitude, longitudeWest);
  RefractSkyPlace(sky.first, factor);
  RefractSkyPlace(sky.second, factor);
  // Hour angles are west positive: as longitudes of the sphere they are taken negated,
  // which leaves the arcs as they are.
  sky.geocentric = ArcBetween(sky.first.gha, sky.first.declination, sky.second.gha, sky.second.declination);
  sky.topocentric = ArcBetween(sky.first.topocentricGha, sky.first.topocentricDeclination,
                               sky.second.topocentricGha, sky.second.topocentricDeclination);
  sky.apparent = ArcBetween(sky.first.azimuth, sky.first.apparentAltitude, sky.second.azimuth,
                            sky.second.apparentAltitude);
  sky.first.radiusTowardOther = RadiusToward(sky.first, sky.second, sky.apparent);
  sky.second.radiusTowardOther = RadiusToward(sky.second, sky.first, sky.apparent);
  return sky;
}

double ApparentEdgeDistance(const SkyDistance& sky, DiscEdge firstEdge, DiscEdge secondEdge) {
  auto edge = [](DiscEdge e, double radius) {
    return e == DiscEdge::Near ? -radius : e == DiscEdge::Far ? radius : 0.0;
  };
  return sky.apparent + edge(firstEdge, sky.first.radiusTowardOther) + edge(secondEdge, sky.second.radiusTowardOther);
}

}  // namespace nav
