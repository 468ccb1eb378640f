"""What the independent sight makers share: the almanac of a body from DE405 at an instant,
and the corrections and the reduction in their plain textbook form.

Used by tools/sights/true_sights.py and result_rows.py and by tools/fixes/true_fixes.py and
form_fixes.py, which work sights forwards (sextant to Ho to Hc) or backwards (true
position to Ho to the sextant reading) independently of the C++ code.  Needs Debian's
python3-numpy and python3-erfa.

  almanac      GHA, declination and distance from DE405 reduced to apparent places with
               ERFA, through the reader of tools/ephemeris/sources.py (not the almanac's
               Chebyshev tables)
  refraction   tan(Ha - atan(12 Ha + 36)) minutes (Bennett's cotangent form)
  Sun          refraction + HP cos Ha +- SD, HP = asin(6378.137 km / distance) (8.8")
  Moon         HP cos Ha + refraction +- atan(sin HP / 3.67)
  Jupiter, Saturn  refraction + HP cos Ha, HP from the distance as for the Sun
  Venus, Mars  refraction (their parallax is inside the additional correction)
  Hc, Zn       sin Hc = sin d sin L + cos d cos L cos t; Zn = atan2(-cos d sin t,
               cos L sin d - sin L cos d cos t), from north through east
  sail         the end of a great-circle run of a ship, for the sight books made backwards
"""
from __future__ import annotations

import math
import pathlib
import sys

import numpy as np

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "ephemeris"))
import sources as src  # noqa: E402

# Day of the year of the first of each month of 2028 (a leap year).
MONTH_START = (1, 32, 61, 92, 122, 153, 183, 214, 245, 275, 306, 336)

# The bodies other than stars as the form names them, and their names in the source chain.
BODY = {"SUN LL": "sun", "SUN UL": "sun", "MOON LL": "moon", "MOON UL": "moon",
        "JUPITER": "jupiter", "SATURN": "saturn", "VENUS": "venus", "MARS": "mars"}


def day_of_year(dom: int, month: int) -> int:
    """Day of the year 2028 of a day of a month."""
    return MONTH_START[month - 1] + dom - 1


def almanac(body: str, day: float):
    """GHA, declination (degrees) and distance (km, None for a star) at day number D (UT)."""
    d = np.array([day])
    if body in src.STARS:
        ra, dec = src.star_place(body, d)
        dist = None
    else:
        ra, dec, dist = src.body_place(src.De405(), BODY[body], d)
        dist = float(dist[0])
    gha = (15.0 * (src.gast_hours(d) - ra)) % 360.0
    return float(gha[0]), float(dec[0]), dist


def sun_semi_diameter(dist: float) -> float:
    """The Sun's semi-diameter (degrees) at a distance in km."""
    return float(src.semi_diameters("sun", np.array([dist]))[1][0])


def moon_parallax(dist: float) -> float:
    """The Moon's horizontal parallax (degrees) at a distance in km."""
    hp, _ = src.semi_diameters("moon", np.array([dist]))
    return float(hp[0])


def horizontal_parallax(body: str, dist) -> float:
    """Horizontal parallax (degrees) of the Sun, the Moon, Jupiter or Saturn at a distance
    in km, from the Earth's equatorial radius; 0 for a star (dist None), Venus and Mars."""
    if dist is None or BODY.get(body) in (None, "venus", "mars"):
        return 0.0
    return math.degrees(math.asin(src.EARTH_RADIUS_KM / dist))


def altitude_azimuth(lat: float, dec: float, t: float):
    """Altitude and true azimuth (degrees) of a body at hour angle t from latitude lat."""
    la, de, tr = (math.radians(v) for v in (lat, dec, t))
    hc = math.degrees(math.asin(math.sin(de) * math.sin(la) + math.cos(de) * math.cos(la) *
                                math.cos(tr)))
    zn = math.degrees(math.atan2(-math.cos(de) * math.sin(tr),
                                 math.cos(la) * math.sin(de) - math.sin(la) * math.cos(de) *
                                 math.cos(tr))) % 360.0
    return hc, zn


def sail(lat: float, lon: float, course: float, distance: float):
    """End (degrees, east positive) of a great-circle run of distance nautical miles from
    (lat, lon) on an initial course (degrees true), on a sphere of 60 miles to the degree."""
    la, lo, c = math.radians(lat), math.radians(lon), math.radians(course)
    d = math.radians(distance / 60.0)
    la2 = math.asin(math.sin(la) * math.cos(d) + math.cos(la) * math.sin(d) * math.cos(c))
    lo2 = lo + math.atan2(math.sin(c) * math.sin(d) * math.cos(la),
                          math.cos(d) - math.sin(la) * math.sin(la2))
    return math.degrees(la2), (math.degrees(lo2) + 540.0) % 360.0 - 180.0


def refraction(ha: float) -> float:
    """Refraction (degrees) at apparent altitude Ha (degrees), Bennett's cotangent form."""
    return math.tan(math.radians(ha) - math.atan(12.0 * ha + 36.0)) / 60.0


def main_correction(body: str, ha: float, hp: float, sd: float) -> float:
    """Refraction, semi-diameter and parallax in altitude (degrees) at apparent altitude Ha."""
    r = refraction(ha)
    p = hp * math.cos(math.radians(ha))
    if body.startswith("SUN"):
        return r + p + (sd if body == "SUN LL" else -sd)
    if body.startswith("MOON"):
        sdm = math.degrees(math.atan(math.sin(math.radians(hp)) / 3.67))
        return p + r + (sdm if body == "MOON LL" else -sdm)
    return r + p
