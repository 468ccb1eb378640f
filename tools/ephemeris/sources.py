"""The source chain of the almanac tables: JPL DE405 reduced to apparent places with ERFA.

Everything here is vectorised over numpy arrays of instants.  Instants are given as the
almanac day number D = day of the year + UT / 24 of the year in force (set_year; D = 1.0 is
January 1, 0 h UT); UT is taken as UT1, and TT = UT1 + DELTA_T, the year's value from the
table below (TDB is taken equal to TT: the 1.7 ms difference moves the Moon by 0.001").

Reduction (IAU 2006/2000A, as in the IERS Conventions 2010 and the ERFA routines):
  1. barycentric positions and velocities from DE405 (the Earth from the Earth-Moon
     barycentre and the geocentric Moon);
  2. light time, iterated, for the position of the body at the time the light left it;
  3. light deflection by the Sun (eraLd), not for the Sun itself, held at its value 1
     degree from conjunction for a planet behind the Sun;
  4. annual aberration with the Earth's barycentric velocity (eraAb);
  5. frame bias, precession and nutation to the true equator and equinox of date
     (eraPnm06a), so that Greenwich apparent sidereal time (eraGst06a) minus the right
     ascension is the Greenwich hour angle.
Stars go through eraAtci13 (proper motion, parallax, radial velocity, deflection,
aberration, to CIRS) and the equation of the origins (eraEo06a) to the true equinox.
"""
from __future__ import annotations

import datetime
import math
import pathlib

import erfa
import numpy as np

HERE = pathlib.Path(__file__).resolve().parent
# JPL DE405 as Debian's casacore-data-jpl-de405 ships it (one row per 32-day record).
DE405_TABLE = "/usr/share/casacore/data/ephemerides/DE405"

FIRST_YEAR, LAST_YEAR = 2001, 2050

# TT - UT1 (seconds) at the middle of each year (1 July, 0 h).  Observed: the monthly
# determinations of the IERS Rapid Service/Prediction Center at USNO (deltat.data, TT - UT1
# from IERS Bulletins A and B), the value for 1 July of each year.  2026: the prediction of
# the same centre (deltat.preds of 2026: 69.11 s at 2026.5).
DELTA_T_OBSERVED = {
    2001: 64.2117, 2002: 64.4132, 2003: 64.5512, 2004: 64.6530, 2005: 64.7995,
    2006: 64.9895, 2007: 65.3413, 2008: 65.6288, 2009: 65.9509, 2010: 66.2409,
    2011: 66.4749, 2012: 66.7708, 2013: 67.1266, 2014: 67.4858, 2015: 67.8606,
    2016: 68.3964, 2017: 68.8245, 2018: 69.1134, 2019: 69.3582, 2020: 69.4241,
    2021: 69.3514, 2022: 69.2527, 2023: 69.2201, 2024: 69.1879, 2025: 69.1406,
    2026: 69.11,
}
# From 2027 a prediction: from 69.11 s at 2026.5, the mean rate of the decade before
# (2016.5 to 2026.5: 0.0714 s a year), accelerating by the tidal lengthening of the day
# of the long-term parabola dT = -20 + 32 T^2 s, T in centuries from 1820 (Morrison and
# Stephenson 2004): 0.0064 s a year per year.
DELTA_T_EPOCH, DELTA_T_AT_EPOCH = 2026.5, 69.11
DELTA_T_RATE = (69.11 - 68.3964) / 10.0
DELTA_T_ACCELERATION = 2.0 * 32.0 / 100.0 ** 2


def delta_t(year: int) -> float:
    """TT - UT1 (seconds, to 0.01 s) taken for a whole year of the tables."""
    if year in DELTA_T_OBSERVED:
        return round(DELTA_T_OBSERVED[year], 2)
    t = year + 0.5 - DELTA_T_EPOCH
    return round(DELTA_T_AT_EPOCH + DELTA_T_RATE * t + 0.5 * DELTA_T_ACCELERATION * t * t, 2)


def mjd_of_day0(year: int) -> float:
    """MJD of January 0, 0 h of a year (day number 0 of the almanac day count)."""
    return float(datetime.date(year, 1, 1).toordinal() - datetime.date(1858, 11, 17).toordinal() - 1)


def is_leap(year: int) -> bool:
    return year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)


def month_starts(year: int) -> tuple[int, ...]:
    """Day of the year of the first day of each month, and one past the last day."""
    days = (31, 29 if is_leap(year) else 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31)
    starts = [1]
    for d in days:
        starts.append(starts[-1] + d)
    return tuple(starts)


YEAR = 2028
MJD_DAY0 = mjd_of_day0(YEAR)
DELTA_T = delta_t(YEAR)
DELTA_T_DAYS = DELTA_T / 86400.0


def set_year(year: int) -> None:
    """Make every function of this module work in the day count and TT - UT1 of a year."""
    global YEAR, MJD_DAY0, DELTA_T, DELTA_T_DAYS
    YEAR, MJD_DAY0, DELTA_T = year, mjd_of_day0(year), delta_t(year)
    DELTA_T_DAYS = DELTA_T / 86400.0


AU_KM = 149597870.691       # DE405's astronomical unit
C_KM_PER_DAY = 299792.458 * 86400.0
EMRAT = 81.30056            # DE405 Earth/Moon mass ratio
SUN_RADIUS_KM = 696000.0    # gives the Sun's semi-diameter 959.6" at 1 au
EARTH_RADIUS_KM = 6378.137  # equatorial radius for the Moon's horizontal parallax
MOON_RADIUS_KM = 1737.4     # for the Moon's semi-diameter (0.2724 of the Earth's radius)
# The Sun's light deflection of a planet grows without bound as the planet goes behind the
# Sun (1.75" at the Sun's limb, and more for a line of sight through the disc).  It is held
# at its value for a planet 1 degree from conjunction as seen from the Sun's centre (the
# limiter of eraLd on 1 + q.e), where no planet can be seen in the Sun's glare; the series of
# a quarter cannot follow the narrow peak, which cost them 0.03' at the conjunctions.
DEFLECTION_LIMIT = math.radians(1.0) ** 2 / 2.0

# DE405 record layout: (offset into the coefficients, coefficients per component, sub-intervals).
DE405_ITEMS = {
    "venus": (168, 10, 2),
    "emb": (228, 13, 2),
    "mars": (306, 11, 1),
    "jupiter": (339, 8, 1),
    "saturn": (363, 7, 1),
    "moon_geo": (438, 13, 8),
    "sun": (750, 11, 2),
}

# Navigational stars: ICRS position at epoch J2000.0 (degrees), proper motion
# mu_alpha cos(delta) and mu_delta (mas/yr), parallax (mas), radial velocity (km/s).
# Positions and proper motions: the Hipparcos Catalogue (ESA 1997, CDS I/239), positions
# carried from the catalogue epoch J1991.25 to J2000.0 with the catalogue proper motion
# (as tabulated, RA in hours, in the star list of the PyEphem library, ephem/stars.py).
# Parallaxes: the Hipparcos Catalogue (ESA 1997).  Radial velocities: the Yale Bright Star
# Catalogue, 5th edition (their effect on a 2028 position is below 0.05").
STARS = {
    "ACHERNAR": (1.62856849 * 15, -57.23675744, 88.02, -40.08, 22.68, 16.0),
    "ANTARES": (16.49012803 * 15, -26.43200250, -10.16, -23.21, 5.40, -3.4),
    "ALDEBARAN": (4.59867740 * 15, 16.50930138, 62.78, -189.36, 50.09, 54.3),
    "ACRUX": (12.44330439 * 15, -63.09909168, -35.37, -14.73, 10.17, -11.2),
    "ARCTURUS": (14.26102001 * 15, 19.18241038, -1093.45, -1999.40, 88.85, -5.2),
    "BETELGEUSE": (5.91952924 * 15, 7.40706274, 27.33, 10.86, 7.63, 21.9),
    "CANOPUS": (6.39919718 * 15, -52.69566045, 19.99, 23.67, 10.43, 20.3),
    "ALTAIR": (19.84638864 * 15, 8.86832203, 536.82, 385.54, 194.44, -26.1),
    "DENEB": (20.69053187 * 15, 45.28033800, 1.56, 1.55, 1.01, -4.5),
    "CAPELLA": (5.27815528 * 15, 45.99799106, 75.52, -427.13, 77.29, 30.2),
    "DUBHE": (11.06213019 * 15, 61.75103324, -136.46, -35.25, 26.38, -9.4),
    "PEACOCK": (20.42746051 * 15, -56.73509009, 7.71, -86.15, 17.80, 2.0),
    "HAMAL": (2.11955753 * 15, 23.46242310, 190.73, -145.77, 49.48, -14.2),
    "KOCHAB": (14.84509068 * 15, 74.15550496, -32.29, 11.91, 25.79, 16.9),
    "POLLUX": (7.75526397 * 15, 28.02619865, -625.69, -45.95, 96.74, 3.3),
    "RIGEL": (5.24229787 * 15, -8.20164055, 1.87, -0.56, 4.22, 17.8),
    "PROCYON": (7.65503283 * 15, 5.22499314, -716.57, -1034.58, 285.93, -3.2),
    "RIGIL KENTAURUS": (14.66013779 * 15, -60.83397588, -3678.19, 481.84, 742.12, -21.6),
    "REGULUS": (10.13953074 * 15, 11.96720709, -249.40, 4.91, 42.09, 5.9),
    "VEGA": (18.61564903 * 15, 38.78369185, 201.02, 287.46, 128.93, -13.9),
    "SIRIUS": (6.75247697 * 15, -16.71611569, -546.01, -1223.08, 379.21, -5.5),
    "SPICA": (13.41988313 * 15, -11.16132203, -42.50, -31.73, 12.44, 1.0),
    "FOMALHAUT": (22.96084626 * 15, -29.62223601, 329.22, -164.22, 130.08, 6.5),
    # The rest of the navigator's 57 stars and Polaris: Hipparcos positions at the catalogue
    # epoch J1991.25 carried to J2000.0 with the catalogue proper motion, as above; the
    # positions as tabulated to 0.0001 s in PyEphem's ephem/stars.py or, where it gives them to
    # 0.1 s only, to 1e-6 h and 1e-5 degree in KStars' namedstars.dat (Debian kstars-data);
    # Polaris from the Hipparcos main catalogue line (HIP 11767).  Parallaxes from
    # namedstars.dat (to 0.1 mas; Atria and Sabik from the Hipparcos Catalogue).  No radial
    # velocity is taken: it moves these stars by less than 0.001' in 2001 to 2050.
    "ACAMAR": (2.97102074 * 15, -40.30467251, -53.53, 25.71, 25.5, 0.0),
    "ADHARA": (6.97709679 * 15, -28.97208388, 2.63, 2.29, 7.3, 0.0),
    "AL NA'IR": (22.13721829 * 15, -46.96096950, 127.6, -147.91, 33.7, 0.0),
    "ALIOTH": (12.90048635 * 15, 55.95981815, 111.74, -8.99, 36.2, 0.0),
    "ALKAID": (13.79234378 * 15, 49.31326496, -121.23, -15.56, 29.0, 0.0),
    "ALNILAM": (5.60355924 * 15, -1.20192258, 1.49, -1.06, 4.0, 0.0),
    "ALPHARD": (9.45978763 * 15, -8.65851918, -14.49, 33.25, 17.3, 0.0),
    "ALPHECCA": (15.57812984 * 15, 26.71469261, 120.38, -89.44, 42.6, 0.0),
    "ALPHERATZ": (0.13979405 * 15, 29.09043200, 135.68, -162.95, 32.3, 0.0),
    "ANKAA": (0.43806972 * 15, -42.30598149, 232.76, -353.64, 42.9, 0.0),
    "ATRIA": (16.81108191 * 15, -69.02771501, 17.85, -32.92, 7.85, 0.0),
    "AVIOR": (8.37523210 * 15, -59.50948311, -25.34, 22.72, 4.4, 0.0),
    "BELLATRIX": (5.41885057 * 15, 6.34969772, -8.75, -13.28, 15.3, 0.0),
    "DENEBOLA": (11.81766045 * 15, 14.57206345, -499.02, -113.78, 89.7, 0.0),
    "DIPHDA": (0.72649196 * 15, -17.98660466, 232.79, 32.71, 37.2, 0.0),
    "ELNATH": (5.43819830 * 15, 28.60744655, 23.28, -174.22, 25.1, 0.0),
    "ELTANIN": (17.94343609 * 15, 51.48889509, -8.52, -23.05, 21.0, 0.0),
    "ENIF": (21.73643294 * 15, 9.87501335, 30.02, 1.38, 0.8, 0.0),
    "GACRUX": (12.51943314 * 15, -57.11321164, 27.94, -264.33, 38.8, 0.0),
    "GIENAH": (12.26343616 * 15, -17.54192939, -159.58, 22.31, 19.7, 0.0),
    "HADAR": (14.06372348 * 15, -60.37303924, -33.96, -25.06, 3.2, 0.0),
    "KAUS AUSTRALIS": (18.40286622 * 15, -34.38462151, -39.61, -124.05, 21.6, 0.0),
    "MARKAB": (23.07934826 * 15, 15.20526656, 61.1, -42.56, 25.4, 0.0),
    "MENKAR": (3.03799008 * 15, 4.08954857, -11.81, -78.76, 10.7, 0.0),
    "MENKENT": (14.11137458 * 15, -36.36995455, -519.29, -517.87, 44.8, 0.0),
    "MIAPLACIDUS": (9.21999319 * 15, -69.71720779, -157.66, 108.91, 28.4, 0.0),
    "MIRFAK": (3.40538064 * 15, 49.86117956, 24.11, -26.01, 7.2, 0.0),
    "NUNKI": (18.92109051 * 15, -26.29671797, 13.87, -52.65, 15.0, 0.0),
    "POLARIS": (2.53030105 * 15, 89.26410952, 44.22, -11.74, 7.56, 0.0),
    "RASALHAGUE": (17.58224227 * 15, 12.56003893, 110.08, -222.61, 67.4, 0.0),
    "SABIK": (17.17296871 * 15, -15.72491016, 41.16, 97.65, 38.77, 0.0),
    "SCHEDAR": (0.67512280 * 15, 56.53733181, 50.36, -32.17, 10.1, 0.0),
    "SHAULA": (17.56014419 * 15, -37.10382280, -8.9, -29.95, 3.3, 0.0),
    "SUHAIL": (9.13326624 * 15, -43.43258946, -23.21, 14.28, 5.9, 0.0),
    "ZUBENELGENUBI": (14.84797587 * 15, -16.04177826, -105.69, -69.0, 38.4, 0.0),
}


def tt_mjd(day: np.ndarray) -> np.ndarray:
    """MJD (TT) of almanac day numbers D (UT)."""
    return MJD_DAY0 + np.asarray(day, dtype=float) + DELTA_T_DAYS


class De405:
    """The exported DE405 records (by default both files), evaluated by their Chebyshev series."""

    def __init__(self, first_mjd: float | None = None, last_mjd: float | None = None) -> None:
        """The records that cover TDB MJD first_mjd .. last_mjd (by default the year in
        force, from the Greenwich day before it to 60 days after it: the fitted spans,
        their margins and the light time of the farthest planet)."""
        import casacore.tables as tables
        first = MJD_DAY0 - 40.0 if first_mjd is None else first_mjd
        last = MJD_DAY0 + 430.0 if last_mjd is None else last_mjd
        table = tables.table(DE405_TABLE, ack=False)
        starts = table.getcol("MJD")
        rows = [r for r, start in enumerate(starts) if start + 32.0 > first and start <= last]
        self.starts = np.array([float(starts[r]) for r in rows])
        self.coeffs = np.array([table.getcell("x", r) for r in rows], dtype=float)
        table.close()

    def digest(self) -> str:
        """SHA-256 of the records read (start MJDs and coefficients as little-endian doubles)."""
        import hashlib
        h = hashlib.sha256()
        h.update(self.starts.astype("<f8").tobytes())
        h.update(self.coeffs.astype("<f8").tobytes())
        return h.hexdigest()

    def state(self, item: str, mjd: np.ndarray) -> tuple[np.ndarray, np.ndarray]:
        """Position (km) and velocity (km/day) of one DE405 item at TDB MJD values."""
        offset, ncf, nsub = DE405_ITEMS[item]
        mjd = np.atleast_1d(np.asarray(mjd, dtype=float))
        rec = np.floor((mjd - self.starts[0]) / 32.0).astype(int)
        if rec.min() < 0 or rec.max() >= len(self.starts):
            raise ValueError("instant outside the exported DE405 records")
        frac = mjd - self.starts[rec]
        span = 32.0 / nsub
        sub = np.minimum((frac // span).astype(int), nsub - 1)
        tau = 2.0 * (frac - sub * span) / span - 1.0
        base = offset + sub * ncf * 3
        idx = base[:, None, None] + np.arange(3)[None, :, None] * ncf + np.arange(ncf)[None, None, :]
        c = self.coeffs[rec[:, None, None], idx]                      # (n, 3, ncf)
        t = np.ones((len(mjd), ncf))
        dt = np.zeros((len(mjd), ncf))
        if ncf > 1:
            t[:, 1] = tau
            dt[:, 1] = 1.0
        for k in range(2, ncf):
            t[:, k] = 2.0 * tau * t[:, k - 1] - t[:, k - 2]
            dt[:, k] = 2.0 * t[:, k - 1] + 2.0 * tau * dt[:, k - 1] - dt[:, k - 2]
        pos = np.einsum("nck,nk->nc", c, t)
        vel = np.einsum("nck,nk->nc", c, dt) * (2.0 / span)
        return pos, vel

    def barycentric(self, body: str, mjd: np.ndarray) -> tuple[np.ndarray, np.ndarray]:
        """Barycentric position (km) and velocity (km/day) of a body, the Earth or the Moon."""
        if body in ("earth", "moon"):
            emb, embv = self.state("emb", mjd)
            moon, moonv = self.state("moon_geo", mjd)
            earth, earthv = emb - moon / (1.0 + EMRAT), embv - moonv / (1.0 + EMRAT)
            if body == "earth":
                return earth, earthv
            return earth + moon, earthv + moonv
        return self.state(body, mjd)


def _unit(v: np.ndarray) -> np.ndarray:
    return v / np.linalg.norm(v, axis=-1, keepdims=True)


def apparent_from_states(body_at, earth_at, sun_at, mjd: np.ndarray, deflect: bool):
    """Apparent geocentric place from barycentric state functions of TDB MJD.

    Given: body_at, earth_at, sun_at, functions mjd -> (position km, velocity km/day);
    mjd, TT instants; deflect, whether the Sun's light deflection applies.
    Returns: right ascension (radians, true equinox of date, [0, 2pi)), declination
    (radians) and distance (km, light-time corrected).
    """
    pe, ve = earth_at(mjd)
    ps, _ = sun_at(mjd)
    tau = np.zeros(len(mjd))
    for _ in range(4):
        pb, _ = body_at(mjd - tau)
        p = pb - pe
        tau = np.linalg.norm(p, axis=-1) / C_KM_PER_DAY
    dist = np.linalg.norm(p, axis=-1)
    direction = _unit(p)
    e = pe - ps
    em = np.linalg.norm(e, axis=-1) / AU_KM
    if deflect:
        psun_then, _ = sun_at(mjd - tau)
        q = _unit(pb - psun_then)
        direction = erfa.ld(1.0, direction, q, _unit(e), em, DEFLECTION_LIMIT)
    v = ve / C_KM_PER_DAY
    bm1 = np.sqrt(1.0 - np.sum(v * v, axis=-1))
    direction = erfa.ab(direction, v, em, bm1)
    rnpb = erfa.pnm06a(2400000.5, mjd)
    true = np.einsum("nij,nj->ni", rnpb, direction)
    ra = np.mod(np.arctan2(true[:, 1], true[:, 0]), 2.0 * math.pi)
    dec = np.arctan2(true[:, 2], np.hypot(true[:, 0], true[:, 1]))
    return ra, dec, dist


def body_place(de: De405, body: str, day: np.ndarray):
    """Apparent RA (hours), declination (degrees) and distance (km) from DE405."""
    mjd = tt_mjd(day)
    ra, dec, dist = apparent_from_states(
        lambda t: de.barycentric(body, t),
        lambda t: de.barycentric("earth", t),
        lambda t: de.barycentric("sun", t),
        mjd,
        deflect=(body != "sun"),
    )
    return np.degrees(ra) / 15.0, np.degrees(dec), dist


def gast_hours(day: np.ndarray) -> np.ndarray:
    """Greenwich apparent sidereal time (hours, [0, 24)) at almanac day numbers (UT1)."""
    day = np.asarray(day, dtype=float)
    ut1 = MJD_DAY0 + day
    return np.degrees(erfa.gst06a(2400000.5, ut1, 2400000.5, ut1 + DELTA_T_DAYS)) / 15.0


def star_place(name: str, day: np.ndarray):
    """Apparent RA (hours, true equinox of date) and declination (degrees) of a star."""
    ra0, dec0, pmra, pmdec, plx, rv = STARS[name]
    mjd = tt_mjd(day)
    mas = math.radians(1.0 / 3.6e6)
    pr = pmra * mas / math.cos(math.radians(dec0))
    ri, di, eo = erfa.atci13(math.radians(ra0), math.radians(dec0), pr, pmdec * mas,
                             plx / 1000.0, rv, 2400000.5, mjd)
    ra = np.mod(ri - eo, 2.0 * math.pi)
    return np.degrees(ra) / 15.0, np.degrees(di)


def semi_diameters(body: str, dist_km: np.ndarray):
    """Horizontal parallax and semi-diameter (degrees) for the Moon, semi-diameter for the Sun."""
    if body == "moon":
        return (np.degrees(np.arcsin(EARTH_RADIUS_KM / dist_km)),
                np.degrees(np.arcsin(MOON_RADIUS_KM / dist_km)))
    return None, np.degrees(np.arcsin(SUN_RADIUS_KM / dist_km))
