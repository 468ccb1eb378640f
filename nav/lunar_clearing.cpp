#include "nav/lunar_clearing.h"

#include <cmath>

#include "nav/angles.h"
#include "nav/atmosphere.h"
#include "nav/corrections.h"

namespace nav {

namespace {

constexpr double kR = kRadiansPerDegree;
constexpr const almanac::Body& kMoon = almanac::BodyNamed("MOON LL");

// The clearing worked at one trial time.
//   served            the almanac holds both bodies then
//   apparent, cleared the centres' apparent and cleared distances, degrees
//   geocentric        the almanac's distance at the trial time, degrees
//   moonApparent, bodyApparent   the centres' apparent altitudes, degrees
//   moonTrue, bodyTrue           the centres' true altitudes from hs (when measured)
struct Trial {
  bool served = false;
  double apparent = 0, cleared = 0, geocentric = 0;
  double moonApparent = 0, bodyApparent = 0, moonTrue = 0, bodyTrue = 0;
  SkyDistance sky;
};

// A direction of the horizon frame (north, east, up) at the observer, carried to the Earth's
// centre: the topocentric unit vector at altitude h and azimuth z (degrees), for a body at
// distance (equatorial radii; 0 for a star, which keeps its direction), plus the observer's
// geocentric place on the ellipsoid at the latitude.
struct Vector {
  double n = 0, e = 0, u = 0;
};
Vector Geocentric(double altitude, double azimuth, double distance, double latitude) {
  const double ch = std::cos(altitude * kR);
  const Vector d{ch * std::cos(azimuth * kR), ch * std::sin(azimuth * kR), std::sin(altitude * kR)};
  if (distance <= 0) return d;
  const GeocentricObserver o = ObserverOnEllipsoid(latitude);
  const double sl = std::sin(latitude * kR), cl = std::cos(latitude * kR);
  const Vector obs{-o.rhoCos * sl + o.rhoSin * cl, 0.0, o.rhoCos * cl + o.rhoSin * sl};
  // The topocentric distance rho: |obs + rho d| = distance.
  const double b = obs.n * d.n + obs.u * d.u;
  const double c = obs.n * obs.n + obs.u * obs.u - distance * distance;
  const double rho = -b + std::sqrt(b * b - c);
  return {obs.n + rho * d.n, rho * d.e, obs.u + rho * d.u};
}

double Arc(const Vector& a, const Vector& b) {
  const double cn = a.e * b.u - a.u * b.e, ce = a.u * b.n - a.n * b.u, cu = a.n * b.e - a.e * b.n;
  return std::atan2(std::sqrt(cn * cn + ce * ce + cu * cu), a.n * b.n + a.e * b.e + a.u * b.u) / kR;
}

// The edge's share of the centres' distance: a near limb adds the disc's extent, a far one
// takes it off.
double EdgeToCentre(DiscEdge edge, double radius) {
  return edge == DiscEdge::Near ? radius : edge == DiscEdge::Far ? -radius : 0.0;
}

// The true altitude of a centre from a sextant altitude: hs + IC + dip is the apparent limb
// (the lower one of a disc), refraction lowers it, the semi-diameter lifts it to the centre.
double TrueCentreFromReading(double hs, const Lunar& l, double semiDiameter, double factor) {
  const double ha = hs + l.indexCorrection + std::sqrt(std::fmax(0.0, l.eyeHeight)) * kDipPerRootMetre / 60.0;
  return ha + Refraction(ha, factor) + semiDiameter;
}

Trial ClearAt(const Lunar& l, double t) {
  Trial r;
  r.sky = SkyDistanceAt(kMoon, l.body, t, l.latitude, l.longitudeWest, l.celsius, l.hectopascals);
  if (!r.sky.served) return r;
  r.served = true;
  const SkyPlace& m = r.sky.first;
  const SkyPlace& b = r.sky.second;
  const double factor = RefractionFactor(l.celsius, l.hectopascals);
  // The centres' apparent altitudes: from the readings, or from the DR.
  r.moonApparent = m.apparentAltitude;
  if (l.hasMoonAltitude) {
    r.moonTrue = TrueCentreFromReading(l.moonAltitude, l, m.augmentedSemiDiameter, factor);
    r.moonApparent = RefractedAltitude(r.moonTrue, factor);
  }
  r.bodyApparent = b.apparentAltitude;
  if (l.hasBodyAltitude) {
    // The Sun's limb is the one its name gives: the lower, or the upper named.
    const double limb = l.body.limb == almanac::Limb::Upper ? -1.0 : 1.0;
    r.bodyTrue = TrueCentreFromReading(l.bodyAltitude, l, limb * b.augmentedSemiDiameter, factor);
    r.bodyApparent = RefractedAltitude(r.bodyTrue, factor);
  }
  // The centres' apparent distance.
  r.apparent = l.sextantDistance + l.indexCorrection + EdgeToCentre(l.moonEdge, m.radiusTowardOther) +
               EdgeToCentre(l.bodyEdge, b.radiusTowardOther);
  // The azimuth difference from the triangle zenith, Moon, body (refraction keeps azimuths),
  // on the side of the sky the model puts the body.
  const double sm = std::sin(r.moonApparent * kR), cm = std::cos(r.moonApparent * kR);
  const double sb = std::sin(r.bodyApparent * kR), cb = std::cos(r.bodyApparent * kR);
  double cosDz = (std::cos(r.apparent * kR) - sm * sb) / std::fmax(cm * cb, 1e-12);
  cosDz = std::fmax(-1.0, std::fmin(1.0, cosDz));
  const double side = std::remainder(b.azimuth - m.azimuth, 360.0) < 0 ? -1.0 : 1.0;
  const double bodyAzimuth = m.azimuth + side * std::acos(cosDz) / kR;
  // Refraction off, parallax off: both directions carried to the Earth's centre.
  const double moonTrue = r.moonApparent + Refraction(r.moonApparent, factor);
  const double bodyTrue = r.bodyApparent + Refraction(r.bodyApparent, factor);
  const double moonDistance = 1.0 / std::sin(m.horizontalParallax * kR);
  const double bodyDistance = b.horizontalParallax > 0 ? 1.0 / std::sin(b.horizontalParallax * kR) : 0.0;
  const Vector gm = Geocentric(moonTrue, m.azimuth, moonDistance, l.latitude);
  const Vector gb = Geocentric(bodyTrue, bodyAzimuth, bodyDistance, l.latitude);
  r.cleared = Arc(gm, gb);
  r.geocentric = r.sky.geocentric;
  return r;
}

// The almanac's geocentric distance at an instant, degrees (NaN when not served).
double GeocentricAt(const Lunar& l, double t) {
  const SkyDistance s = SkyDistanceAt(kMoon, l.body, t, l.latitude, l.longitudeWest, l.celsius, l.hectopascals);
  return s.served ? s.geocentric : std::nan("");
}

// The mismatch of the trial time: the almanac's distance less the cleared one, degrees.
double Mismatch(const Lunar& l, double t, bool& served) {
  const Trial r = ClearAt(l, t);
  served = r.served;
  return r.geocentric - r.cleared;
}

// Newton's method on the mismatch from the watch time.
bool NewtonTime(const Lunar& l, double& t, int& iterations) {
  constexpr double kStep = 10.0, kLongestStep = 3600.0;
  t = l.watchUtSeconds;
  for (int i = 0; i < 40; ++i) {
    ++iterations;
    bool s0 = false, s1 = false, s2 = false;
    const double f = Mismatch(l, t, s0);
    const double slope = (Mismatch(l, t + kStep, s1) - Mismatch(l, t - kStep, s2)) / (2.0 * kStep);
    if (!s0 || !s1 || !s2 || !std::isfinite(slope) || slope == 0.0) return false;
    const double step = std::fmax(-kLongestStep, std::fmin(kLongestStep, -f / slope));
    t += step;
    if (std::fabs(t - l.watchUtSeconds) > kLunarSearchSeconds) return false;
    if (std::fabs(step) < 1e-3) return true;
  }
  return false;
}

// The root nearest the watch time among the changes of sign over the day each side.
bool ScanTime(const Lunar& l, double& t, int& iterations) {
  constexpr double kStep = 1800.0;
  bool found = false;
  double best = 0;
  bool servedPrev = false;
  double prevT = l.watchUtSeconds - kLunarSearchSeconds;
  double prevF = Mismatch(l, prevT, servedPrev);
  for (double u = prevT + kStep; u <= l.watchUtSeconds + kLunarSearchSeconds + 0.5; u += kStep) {
    bool served = false;
    const double f = Mismatch(l, u, served);
    if (served && servedPrev && (prevF <= 0) != (f <= 0)) {
      // Bisection to 1 ms.
      double lo = prevT, hi = u, flo = prevF;
      while (hi - lo > 1e-3) {
        ++iterations;
        const double mid = 0.5 * (lo + hi);
        bool s = false;
        const double fm = Mismatch(l, mid, s);
        if ((fm <= 0) == (flo <= 0)) {
          lo = mid;
          flo = fm;
        } else {
          hi = mid;
        }
      }
      const double root = 0.5 * (lo + hi);
      if (!found || std::fabs(root - l.watchUtSeconds) < std::fabs(best - l.watchUtSeconds)) best = root;
      found = true;
    }
    prevT = u;
    prevF = f;
    servedPrev = served;
  }
  if (found) t = best;
  return found;
}

// The longitude of a time sight: the true altitude of a centre at an instant, the
// topocentric place taken again at each longitude found.
bool TimeSightLongitude(const Lunar& l, bool moon, double trueAltitude, double t, double& longitudeWest) {
  double lon = l.longitudeWest;
  for (int i = 0; i < 4; ++i) {
    const SkyDistance s = SkyDistanceAt(kMoon, l.body, t, l.latitude, lon, l.celsius, l.hectopascals);
    if (!s.served) return false;
    const SkyPlace& p = moon ? s.first : s.second;
    const double sl = std::sin(l.latitude * kR), cl = std::cos(l.latitude * kR);
    const double sd = std::sin(p.topocentricDeclination * kR), cd = std::cos(p.topocentricDeclination * kR);
    const double c = (std::sin(trueAltitude * kR) - sl * sd) / (cl * cd);
    if (!(std::fabs(c) <= 1.0)) return false;
    double lha = std::acos(c) / kR;
    if (p.azimuth < 180.0) lha = 360.0 - lha;  // east of the meridian
    lon = std::remainder(p.topocentricGha - lha, 360.0);
  }
  longitudeWest = lon <= -180.0 ? lon + 360.0 : lon;
  return true;
}

}  // namespace

LunarClearing ClearLunar(const Lunar& lunar) {
  LunarClearing c;
  const Trial atWatch = ClearAt(lunar, lunar.watchUtSeconds);
  if (!atWatch.served) return c;
  c.moonAltitudeMeasured = lunar.hasMoonAltitude;
  c.bodyAltitudeMeasured = lunar.hasBodyAltitude;
  // The time: Newton from the watch time, else the day's scan.
  double t = lunar.watchUtSeconds;
  bool found = NewtonTime(lunar, t, c.iterations);
  if (!found) found = ScanTime(lunar, t, c.iterations);
  const Trial r = found ? ClearAt(lunar, t) : atWatch;
  c.apparentDistance = r.apparent;
  c.clearedDistance = r.cleared;
  c.moonApparentAltitude = r.moonApparent;
  c.bodyApparentAltitude = r.bodyApparent;
  if (!found || !r.served) {
    c.status = LunarStatus::NotMatched;
    return c;
  }
  c.status = LunarStatus::Cleared;
  c.utFound = t;
  c.watchError = t - lunar.watchUtSeconds;
  // The rate of the geocentric distance, minutes of arc per minute of time.
  const double before = GeocentricAt(lunar, t - 30.0), after = GeocentricAt(lunar, t + 30.0);
  c.rate = std::isfinite(before) && std::isfinite(after) ? (after - before) * 60.0 : 0.0;
  // What 0.1' costs: from the rate of the mismatch itself, which with the altitudes worked
  // from the DR is the apparent distance's (the Moon's diurnal parallax moves it too).
  bool s1 = false, s2 = false;
  const double slope = (Mismatch(lunar, t + 30.0, s1) - Mismatch(lunar, t - 30.0, s2)) / 60.0 * 3600.0;
  c.timeRate = s1 && s2 ? std::fabs(slope) : std::fabs(c.rate);
  c.secondsPerTenth = c.timeRate > 0 ? 6.0 / c.timeRate : 0.0;
  // The longitude from the measured altitude nearer the prime vertical.
  const double moonSide = std::fabs(std::sin(r.sky.first.azimuth * kR));
  const double bodySide = std::fabs(std::sin(r.sky.second.azimuth * kR));
  const bool useMoon = lunar.hasMoonAltitude && (!lunar.hasBodyAltitude || moonSide > bodySide);
  if (useMoon || lunar.hasBodyAltitude) {
    const double h = useMoon ? r.moonTrue : r.bodyTrue;
    if (TimeSightLongitude(lunar, useMoon, h, t, c.longitudeWest)) {
      c.longitudeFrom = useMoon ? LunarLongitudeFrom::Moon : LunarLongitudeFrom::Body;
    }
  }
  // What makes the lunar unfavourable.
  if (std::fabs(c.rate) < kLunarLeastRate || c.timeRate < kLunarLeastRate) c.warnings |= kLunarSlowRate;
  if (c.bodyApparentAltitude < kLunarLeastAltitude) c.warnings |= kLunarBodyLow;
  if (c.moonApparentAltitude < kLunarLeastAltitude) c.warnings |= kLunarMoonLow;
  if (c.apparentDistance > kLunarGreatestDistance) c.warnings |= kLunarTooFar;
  if (c.apparentDistance < kLunarLeastDistance) c.warnings |= kLunarTooNear;
  return c;
}

}  // namespace nav
