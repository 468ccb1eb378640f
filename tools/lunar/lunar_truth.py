"""True places of two bodies seen from a ship, from DE405 reduced with ERFA: what the
lunar-distance makers of this folder share.  Independent of the C++ code: the geocentric
places come from DE405 through tools/ephemeris/sources.py (not the almanac's tables), the
observer's place on the ellipsoid from ERFA (eraGd2gc, WGS 84), the topocentric directions
from the vector difference of the body and the observer in the Earth-fixed frame, the
altitude and azimuth from the ellipsoid's normal, and the refracted limbs by refracting a
ring of points of each disc one by one.

  refraction   tan(Ha - atan(12 Ha + 36)) minutes times (P / 1010) (283 / (273 + T)),
               the navigator's formula; the true altitude is lifted by solving it for Ha
  Moon, Sun    semi-diameter asin(R / topocentric distance), R = 1737.4 km and 696 000 km
  parallax     of every body with a distance (the Sun, the Moon and the planets)
  limbs        the near and far limbs: the least and greatest distance between the two
               refracted rings of 1440 points each (for a star, its point)

Needs Debian's python3-numpy, python3-erfa and python3-casacore (DE405).
"""
from __future__ import annotations

import datetime
import math
import pathlib
import sys

import erfa
import numpy as np

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "ephemeris"))
import sources as src  # noqa: E402

SOURCE = {"SUN LL": "sun", "SUN UL": "sun", "MOON LL": "moon", "MOON UL": "moon",
          "VENUS": "venus", "MARS": "mars", "JUPITER": "jupiter", "SATURN": "saturn"}
MOON_RADIUS_KM = 1737.4
SUN_RADIUS_KM = 696000.0
RING = 1440

_de_cache: dict[int, object] = {}


def unix_seconds(year: int, day: float) -> float:
    """UT seconds from 1970 of almanac day number D of a year (D = 1.0: 1 January, 0 h)."""
    mjd = src.mjd_of_day0(year) + day
    return (mjd - 40587.0) * 86400.0


def year_day(unix: float) -> tuple[int, float]:
    """The year and almanac day number of UT seconds from 1970."""
    dt = datetime.datetime(1970, 1, 1) + datetime.timedelta(seconds=unix)
    year = dt.year
    mjd = unix / 86400.0 + 40587.0
    return year, mjd - src.mjd_of_day0(year)


def geocentric(body: str, unix: float):
    """GHA, declination (degrees) and distance (km; None for a star) of a body from DE405."""
    year, day = year_day(unix)
    src.set_year(year)
    d = np.array([day])
    if body in src.STARS:
        ra, dec = src.star_place(body, d)
        dist = None
    else:
        if year not in _de_cache:
            _de_cache[year] = src.De405()
        ra, dec, dist = src.body_place(_de_cache[year], SOURCE[body], d)
        dist = float(dist[0])
    gha = (15.0 * (src.gast_hours(d) - ra)) % 360.0
    return float(gha[0]), float(dec[0]), dist


def refraction(ha: float, factor: float) -> float:
    """Refraction (degrees, negative) at apparent altitude Ha (degrees)."""
    return math.tan(math.radians(ha) - math.atan(12.0 * ha + 36.0)) * factor / 60.0


def refracted(h: float, factor: float) -> float:
    """The apparent altitude Ha with Ha + R(Ha) = h, by bisection."""
    lo, hi = h, h + 2.0
    for _ in range(80):
        mid = 0.5 * (lo + hi)
        if mid + refraction(mid, factor) < h:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def air_factor(celsius: float, hpa: float) -> float:
    return (hpa / 1010.0) * (283.0 / (273.0 + celsius))


def _frame(lat: float, lon_east: float):
    la, lo = math.radians(lat), math.radians(lon_east)
    up = np.array([math.cos(la) * math.cos(lo), math.cos(la) * math.sin(lo), math.sin(la)])
    north = np.array([-math.sin(la) * math.cos(lo), -math.sin(la) * math.sin(lo), math.cos(la)])
    east = np.array([-math.sin(lo), math.cos(lo), 0.0])
    return up, north, east


def _altaz(v, up, north, east):
    v = v / np.linalg.norm(v, axis=-1, keepdims=True)
    alt = np.degrees(np.arcsin(np.clip(v @ up, -1, 1)))
    az = np.degrees(np.arctan2(v @ east, v @ north)) % 360.0
    return alt, az


def _unit_altaz(alt, az, up, north, east):
    a, z = np.radians(alt), np.radians(az)
    return (np.cos(a) * np.cos(z))[..., None] * north + (np.cos(a) * np.sin(z))[..., None] * east + \
        np.sin(a)[..., None] * up


def _arc(u, v):
    return np.degrees(np.arctan2(np.linalg.norm(np.cross(u, v), axis=-1), np.sum(u * v, axis=-1)))


class Seen:
    """One body seen from the ship: topocentric true altitude and azimuth of the centre, its
    apparent altitude, augmented semi-diameter, and the ring of its refracted limb."""

    def __init__(self, body: str, unix: float, lat: float, lon_west: float, factor: float):
        self.body = body
        self.gha, self.dec, dist = geocentric(body, unix)
        g, d = math.radians(self.gha), math.radians(self.dec)
        u = np.array([math.cos(d) * math.cos(g), -math.cos(d) * math.sin(g), math.sin(d)])
        self.geo_unit = u
        obs = np.array(erfa.gd2gc(1, math.radians(-lon_west), math.radians(lat), 0.0)) / 1000.0
        self.frame = _frame(lat, -lon_west)
        if dist is None:
            topo = u
            self.sd = 0.0
            self.hp = 0.0
        else:
            topo = dist * u - obs
            self.hp = math.degrees(math.asin(src.EARTH_RADIUS_KM / dist))
            radius = {"sun": SUN_RADIUS_KM, "moon": MOON_RADIUS_KM}.get(SOURCE[body], 0.0)
            self.sd = math.degrees(math.asin(radius / np.linalg.norm(topo)))
        self.topo_unit = topo / np.linalg.norm(topo)
        alt, az = _altaz(self.topo_unit, *self.frame)
        self.alt, self.az = float(alt), float(az)
        self.factor = factor
        self.app_alt = refracted(self.alt, factor)

    def apparent_unit(self):
        return _unit_altaz(np.array(self.app_alt), np.array(self.az), *self.frame)

    def ring(self):
        """Unit vectors of the refracted limb (one point for a body without a disc)."""
        if self.sd == 0.0:
            return self.apparent_unit()[None, :]
        u = self.topo_unit
        e1 = np.cross(u, [0.0, 0.0, 1.0])
        e1 /= np.linalg.norm(e1)
        e2 = np.cross(u, e1)
        th = np.linspace(0.0, 2.0 * math.pi, RING, endpoint=False)
        s = math.radians(self.sd)
        pts = math.cos(s) * u + math.sin(s) * (np.cos(th)[:, None] * e1 + np.sin(th)[:, None] * e2)
        alt, az = _altaz(pts, *self.frame)
        app = np.array([refracted(float(a), self.factor) for a in alt])
        return _unit_altaz(app, az, *self.frame)


def pair(first: str, second: str, unix: float, lat: float, lon_west: float, celsius=10.0, hpa=1010.0):
    """The two bodies seen from the ship and their distances (degrees): geocentric,
    topocentric, apparent centre to centre, and apparent near-near, near-far, far-near,
    far-far limbs (first's edge, second's edge)."""
    f = air_factor(celsius, hpa)
    a = Seen(first, unix, lat, lon_west, f)
    b = Seen(second, unix, lat, lon_west, f)
    out = {"a": a, "b": b,
           "geocentric": float(_arc(a.geo_unit, b.geo_unit)),
           "topocentric": float(_arc(a.topo_unit, b.topo_unit)),
           "apparent": float(_arc(a.apparent_unit(), b.apparent_unit()))}
    ra, rb = a.ring(), b.ring()
    dist = _arc(ra[:, None, :], rb[None, :, :])
    # The near limb of each is the side toward the other: the least distance joins the two
    # near limbs, the greatest the two far ones; a near limb to a far one is reached by the
    # ring points nearest the line of centres on the first and farthest on the second.
    ca, cb = a.apparent_unit(), b.apparent_unit()
    to_b = _arc(ra, cb)          # each point of a's ring from b's centre
    to_a = _arc(rb, ca)
    near_a, far_a = ra[np.argmin(to_b)], ra[np.argmax(to_b)]
    near_b, far_b = rb[np.argmin(to_a)], rb[np.argmax(to_a)]
    out["near_near"] = float(dist.min())
    out["far_far"] = float(dist.max())
    out["near_far"] = float(np.max(_arc(near_a[None, :], rb))) if b.sd else float(_arc(near_a, far_b))
    out["far_near"] = float(np.min(_arc(far_a[None, :], rb))) if b.sd else float(_arc(far_a, near_b))
    return out


def pair_geocentric(first: str, second: str, unix: float) -> float:
    """The geocentric distance of two bodies (degrees), without the places seen."""
    g1, d1, _ = geocentric(first, unix)
    g2, d2, _ = geocentric(second, unix)
    u = [np.array([math.cos(math.radians(d)) * math.cos(math.radians(g)),
                   -math.cos(math.radians(d)) * math.sin(math.radians(g)), math.sin(math.radians(d))])
         for g, d in ((g1, d1), (g2, d2))]
    return float(_arc(u[0], u[1]))


def apparent_centres(first: str, second: str, unix: float, lat: float, lon_west: float, factor: float = 1.0) -> float:
    """The refracted centres' distance (degrees), without the rings of the limbs."""
    a = Seen(first, unix, lat, lon_west, factor)
    b = Seen(second, unix, lat, lon_west, factor)
    return float(_arc(a.apparent_unit(), b.apparent_unit()))
