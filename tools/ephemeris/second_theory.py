"""An independent check of the almanac: VSOP87 and ELP 2000-82B series reduced with ERFA.

The series come from Debian's libnova (its heliocentric VSOP87 planets and geocentric
ELP 2000-82B Moon, both referred to the ecliptic and equinox of J2000); only the series are
used, and the reduction to apparent places is ERFA's, as in sources.py.  Aries is the IAU
1994 apparent sidereal time (eraGst94, a different precession-nutation model) and the stars
go through a classical chain: space motion to the date (eraPmsafe), geocentric parallax
and aberration with the Earth of eraEpv00, deflection by the Sun (eraLdsun) and the IAU
1976/1980 precession-nutation matrix (eraPnm80).
"""
from __future__ import annotations

import ctypes
import math

import erfa
import numpy as np

import sources as src

_LIB = ctypes.CDLL("libnova-0.16.so.0")


class _Helio(ctypes.Structure):
    _fields_ = [("L", ctypes.c_double), ("B", ctypes.c_double), ("R", ctypes.c_double)]


class _Rect(ctypes.Structure):
    _fields_ = [("X", ctypes.c_double), ("Y", ctypes.c_double), ("Z", ctypes.c_double)]


_HELIO = {
    "earth": _LIB.ln_get_earth_helio_coords,
    "venus": _LIB.ln_get_venus_helio_coords,
    "mars": _LIB.ln_get_mars_helio_coords,
    "jupiter": _LIB.ln_get_jupiter_helio_coords,
    "saturn": _LIB.ln_get_saturn_helio_coords,
}
_ECL_TO_ICRS = erfa.ecm06(2451545.0, 0.0).T   # ecliptic of J2000 to ICRS axes


def _helio_km(body: str, mjd: np.ndarray) -> np.ndarray:
    out = np.empty((len(mjd), 3))
    h = _Helio()
    for i, t in enumerate(mjd):
        _HELIO[body](ctypes.c_double(2400000.5 + t), ctypes.byref(h))
        lon, lat = math.radians(h.L), math.radians(h.B)
        out[i] = [h.R * math.cos(lat) * math.cos(lon), h.R * math.cos(lat) * math.sin(lon),
                  h.R * math.sin(lat)]
    return out @ _ECL_TO_ICRS.T * src.AU_KM


def _moon_geo_km(mjd: np.ndarray) -> np.ndarray:
    out = np.empty((len(mjd), 3))
    r = _Rect()
    for i, t in enumerate(mjd):
        _LIB.ln_get_lunar_geo_posn(ctypes.c_double(2400000.5 + t), ctypes.byref(r),
                                   ctypes.c_double(0.0))
        out[i] = [r.X, r.Y, r.Z]
    return out @ _ECL_TO_ICRS.T


def _state(fn, mjd: np.ndarray):
    """Position and velocity (km, km/day) by a central difference of one hour."""
    h = 1.0 / 24.0
    return fn(mjd), (fn(mjd + h) - fn(mjd - h)) / (2 * h)


def body_place(body: str, day: np.ndarray):
    """Apparent RA (hours), declination (degrees) and distance (km) from VSOP87 / ELP."""
    mjd = src.tt_mjd(day)
    earth = lambda t: _state(lambda x: _helio_km("earth", x), t)
    sun = lambda t: (np.zeros((len(t), 3)), np.zeros((len(t), 3)))
    if body == "sun":
        target = sun
    elif body == "moon":
        target = lambda t: (_helio_km("earth", t) + _moon_geo_km(t), None)
    else:
        target = lambda t: (_helio_km(body, t), None)
    ra, dec, dist = src.apparent_from_states(target, earth, sun, mjd, deflect=(body != "sun"))
    return np.degrees(ra) / 15.0, np.degrees(dec), dist


def gast_hours(day: np.ndarray) -> np.ndarray:
    ut1 = src.MJD_DAY0 + np.asarray(day, dtype=float)
    return np.degrees(erfa.gst94(2400000.5, ut1)) / 15.0


def star_place(name: str, day: np.ndarray):
    ra0, dec0, pmra, pmdec, plx, rv = src.STARS[name]
    mjd = src.tt_mjd(day)
    mas = math.radians(1.0 / 3.6e6)
    pr = pmra * mas / math.cos(math.radians(dec0))
    out_ra, out_dec = np.empty(len(mjd)), np.empty(len(mjd))
    for i, t in enumerate(mjd):
        ra1, dec1, *_ = erfa.pmsafe(math.radians(ra0), math.radians(dec0), pr, pmdec * mas,
                                    plx / 1000.0, rv, 2451545.0, 0.0, 2400000.5, t)
        pvh, pvb = erfa.epv00(2400000.5, t)
        # Barycentric direction, moved to the geocentre by the parallax.
        p = erfa.s2c(ra1, dec1) - pvb[0] * (plx / 1000.0) * math.radians(1.0 / 3600.0)
        p = p / np.linalg.norm(p)
        em = np.linalg.norm(pvh[0])
        p = erfa.ldsun(p, pvh[0] / em, em)
        v = pvb[1] * (src.AU_KM / src.C_KM_PER_DAY)
        p = erfa.ab(p, v, em, math.sqrt(1.0 - v @ v))
        p = erfa.pnm80(2400000.5, t) @ p
        out_ra[i] = math.atan2(p[1], p[0]) % (2 * math.pi)
        out_dec[i] = math.atan2(p[2], math.hypot(p[0], p[1]))
    return np.degrees(out_ra) / 15.0, np.degrees(out_dec)
