"""True bearings and amplitudes of bodies from DE405 with ERFA, for the compass check.

    /usr/bin/python3 tools/instruments/compass_truth.py > tests/compass_truth_cases.inc
    /usr/bin/python3 tools/instruments/compass_truth.py --plan > tests/plan_bearing_cases.inc

Independent of the C++ code and of its Chebyshev tables: the apparent geocentric place of
each body comes from JPL DE405 reduced with ERFA (tools/ephemeris/sources.py: light time,
deflection, aberration, precession-nutation to the true equinox; the stars through
eraAtci13), the year's TT - UT1 of that chain, and the Greenwich apparent sidereal time
(eraGst06a).  The observer stands on the WGS 84 ellipsoid at sea level (eraGd2gc); the
body's topocentric vector is its geocentric one (distance from DE405; a star at infinity)
less the observer's, turned into the local horizon of the geodetic normal.  Polar motion and
diurnal aberration (0.3") are left out.

Cases, over latitudes 0 to 70 degrees north and south and every year 2001 to 2050:
  azimuth    a random instant with the body between 2 and 80 degrees of altitude: the true
             azimuth and the topocentric true altitude of its centre
  amplitude  the moment the centre stands on a horizon, rising or setting, found by the
             secant method on the topocentric altitude to 1e-7 degree; the instant given to
             the program lies up to 4 minutes of time from it (whole seconds), and the want
             is the azimuth at the moment itself
             celestial: true altitude 0;  visible: the dip 1.76' sqrt(h) below it less the
             refraction there, tan(Ha - atan(12 Ha + 36)) minutes (Bennett's cotangent form,
             tools/sights/sight_textbook.py), at 10 C and 1010 hPa
Printed: C++ initialisers {body, utSeconds, lat, lon east, kind, horizon, he, want zn,
want altitude (azimuth cases; the altitude at the instant given for amplitudes)}.
"""
from __future__ import annotations

import datetime
import math
import pathlib
import random
import sys

import erfa
import numpy as np

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "ephemeris"))
sys.path.insert(0, str(HERE.parent / "sights"))
import sources as src  # noqa: E402
import sight_textbook as tb  # noqa: E402

BODIES = {"SUN LL": "sun", "MOON LL": "moon", "VENUS": "venus", "MARS": "mars", "JUPITER": "jupiter",
          "SATURN": "saturn"}
STARS = ["SIRIUS", "CANOPUS", "ARCTURUS", "VEGA", "CAPELLA", "RIGEL", "ACHERNAR", "ALTAIR",
         "ALDEBARAN", "ANTARES", "SPICA", "POLLUX", "FOMALHAUT", "DENEB", "REGULUS", "ACRUX"]
EPOCH = datetime.datetime(1970, 1, 1)
_DE = None


def de405():
    """The DE405 records of the whole span, read once."""
    global _DE
    if _DE is None:
        _DE = src.De405(src.mjd_of_day0(2000) - 40.0, src.mjd_of_day0(2052) + 40.0)
    return _DE


def day_number(ut_seconds: float) -> tuple[int, float]:
    """The year and the almanac day number (day of the year + UT / 24) of a UT instant."""
    t = EPOCH + datetime.timedelta(seconds=ut_seconds)
    start = datetime.datetime(t.year, 1, 1)
    return t.year, 1.0 + (t - start).total_seconds() / 86400.0


def topocentric(body: str, ut_seconds: float, lat: float, lon_east: float):
    """True (no refraction) topocentric altitude and azimuth (degrees) of a body's centre."""
    year, day = day_number(ut_seconds)
    src.set_year(year)
    d = np.array([day])
    if body in BODIES:
        ra, dec, dist = src.body_place(de405(), BODIES[body], d)
        dist = float(dist[0])
    else:
        ra, dec = src.star_place(body, d)
        dist = math.inf
    ra, dec = math.radians(float(ra[0]) * 15.0), math.radians(float(dec[0]))
    gast = math.radians(float(src.gast_hours(d)[0]) * 15.0)
    # Hour angle and the body's direction in the frame of the observer's meridian.
    h = gast + math.radians(lon_east) - ra
    u = np.array([math.cos(dec) * math.cos(h), -math.cos(dec) * math.sin(h), math.sin(dec)])
    if math.isfinite(dist):
        xyz = erfa.gd2gc(1, math.radians(lon_east), math.radians(lat), 0.0) / 1000.0  # km
        r = math.hypot(xyz[0], xyz[1])
        v = dist * u - np.array([r, 0.0, xyz[2]])
        u = v / np.linalg.norm(v)
    la = math.radians(lat)
    # Local horizon of the geodetic normal: east, north, up.
    east = u[1]
    north = -math.sin(la) * u[0] + math.cos(la) * u[2]
    up = math.cos(la) * u[0] + math.sin(la) * u[2]
    alt = math.degrees(math.atan2(up, math.hypot(east, north)))
    zn = math.degrees(math.atan2(east, north)) % 360.0
    return alt, zn


def horizon_altitude(visible: bool, he: float) -> float:
    if not visible:
        return 0.0
    apparent = -1.76 * math.sqrt(he) / 60.0
    return apparent + tb.refraction(apparent)


def crossing(body, t0, lat, lon, target):
    """The instant near t0 at which the centre's topocentric altitude is target (secant)."""
    a, b = t0, t0 + 60.0
    fa = topocentric(body, a, lat, lon)[0] - target
    fb = topocentric(body, b, lat, lon)[0] - target
    for _ in range(40):
        if fb == fa:
            break
        c = b - fb * (b - a) / (fb - fa)
        a, fa = b, fb
        b = c
        fb = topocentric(body, b, lat, lon)[0] - target
        if abs(fb) < 1e-7:
            break
    return b, abs(fb) < 1e-6


def rough_crossing(body, t0, lat, lon, target, rising):
    """A first guess of the crossing on the day of t0: the altitude sampled every 10 minutes."""
    prev = None
    for k in range(0, 24 * 6 + 1):
        t = t0 + k * 600.0
        alt = topocentric(body, t, lat, lon)[0] - target
        if prev is not None and ((prev < 0 <= alt) if rising else (prev > 0 >= alt)):
            return t - 300.0
        prev = alt
    return None


def random_instant(rng: random.Random, year: int) -> float:
    start = (datetime.datetime(year, 1, 1) - EPOCH).total_seconds()
    days = 366 if src.is_leap(year) else 365
    return float(start + rng.randrange(0, days * 86400))


def main() -> None:
    rng = random.Random(35)
    names = list(BODIES) + STARS
    print("// Generated by tools/instruments/compass_truth.py (DE405 with ERFA, WGS 84 observer):")
    print("// body, UT seconds from 1970, latitude, longitude (east +), amplitude, visible, he (m),")
    print("// want zn, want topocentric true altitude at the instant given (degrees).")
    for year in range(2001, 2051):
        made = 0
        while made < 12:
            body = names[rng.randrange(len(names))]
            lat = rng.uniform(0.0, 70.0) * rng.choice((1, -1))
            lon = rng.uniform(-180.0, 180.0)
            t = random_instant(rng, year)
            kind = made % 3  # 0 azimuth, 1 celestial amplitude, 2 visible amplitude
            he = 0.0
            if kind == 0:
                alt, zn = topocentric(body, t, lat, lon)
                if not 2.0 <= alt <= 80.0:
                    continue
            else:
                he = round(rng.uniform(2.0, 30.0), 1) if kind == 2 else 0.0
                target = horizon_altitude(kind == 2, he)
                guess = rough_crossing(body, t, lat, lon, target, rng.random() < 0.5)
                if guess is None:
                    continue
                exact, ok = crossing(body, guess, lat, lon, target)
                if not ok:
                    continue
                zn = topocentric(body, exact, lat, lon)[1]
                t = float(round(exact + rng.uniform(-240.0, 240.0)))
                if day_number(t)[0] != year:
                    continue
                alt = topocentric(body, t, lat, lon)[0]
            print(f'    {{"{body}", {t:.0f}, {lat:.6f}, {lon:.6f}, {"true" if kind else "false"}, '
                  f'{"true" if kind == 2 else "false"}, {he:.1f}, {zn:.6f}, {alt:.6f}}},')
            made += 1


if __name__ == "__main__" and sys.argv[1:] != ["--plan"]:
    main()


def plan_bearings() -> None:
    """The Sun's true azimuth at the true sunrise and sunset of each day of
    tests/plan_truth_cases.inc (tools/plan/true_twilight.py): name, then the two azimuths
    (degrees; -1 where the Sun does not rise or set)."""
    import re
    cases = (HERE.parent.parent / "tests" / "plan_truth_cases.inc").read_text()
    print("// Generated by tools/instruments/compass_truth.py --plan (DE405 with ERFA, WGS 84 observer):")
    print("// name, then the Sun's true azimuth at the true sunrise and sunset of that day of")
    print("// plan_truth_cases.inc (degrees; -1 where there is none).")
    for m in re.finditer(r'\{"([^"]+)", ([-\d.]+), ([-\d.]+), \d+, \d+, \d+, \{([^}]*)\}\}', cases):
        name, lat, lon = m.group(1), float(m.group(2)), float(m.group(3))
        events = [float(v) for v in m.group(4).split(",")]
        zns = []
        for t in (events[2], events[3]):
            zns.append(-1.0 if t < 0 else topocentric("SUN LL", t, lat, lon)[1])
        print(f'    {{"{name}", {zns[0]:.4f}, {zns[1]:.4f}}},')


if __name__ == "__main__" and sys.argv[1:] == ["--plan"]:
    plan_bearings()
