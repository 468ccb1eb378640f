"""Sunrise, sunset and the civil and nautical twilights of chosen days and places, from DE405.

Works the events of each case from JPL DE405 reduced to the Sun's apparent geocentric place
with ERFA (tools/ephemeris/sources.py: light time, aberration, IAU 2006/2000A precession-
nutation; Greenwich apparent sidereal time), not from the program's Chebyshev tables, and
the standard definitions:
  sunrise, sunset     the upper limb on the horizon with the standard refraction of 34':
                      the centre at -(34' + SD), SD = 959.63" / distance in au;
  civil twilight      the centre at -6 degrees, geometric;
  nautical twilight   the centre at -12 degrees, geometric.
The day of a case runs from the Sun's lower transit to the next, around the upper transit
nearest 12:00 zone time of the local date (the zone: the longitude in whole hours, west
positive); morning events lie before the upper transit, evening events after it.  Each
event is found from a scan of the altitude every 20 s over that half day (any crossing,
without assuming the altitude to change monotonically) and bisection to 0.01 s.

Output: one line per case, the UT of each event in seconds from 1970-01-01 (to 0.1 s) or
"none"; then the same as the C++ table of tests/plan_truth_test.cpp.

Run: /usr/bin/python3 tools/plan/true_twilight.py > tools/plan/true_twilight.txt
"""
import math
import pathlib
import sys

import numpy as np

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "ephemeris"))
import sources  # noqa: E402

# name, latitude (N +), longitude (E +), local date
CASES = [
    ("equator_80w", 0.0, -80.0, (2028, 8, 10)),
    ("equator_equinox", 0.0, 0.0, (2028, 9, 22)),
    ("45n_60w", 45.0, -60.0, (2028, 10, 15)),
    ("45s_170e", -45.0, 170.0, (2028, 11, 20)),
    ("60n_july_first", 60.0, 10.0, (2028, 7, 1)),
    ("60n_june_solstice", 60.0, 10.0, (2028, 6, 20)),
    ("60n_december", 60.0, 25.0, (2028, 12, 21)),
    ("66n_june_solstice", 66.0, -20.0, (2028, 6, 21)),
    ("45s_june", -45.0, -70.0, (2028, 6, 10)),
    ("45n_march_equinox", 45.0, 10.0, (2028, 3, 20)),
    ("66n_july_first", 66.0, -20.0, (2028, 7, 1)),
    ("66n_december", 66.0, -20.0, (2028, 12, 21)),
    ("70n_polar_day", 70.0, 20.0, (2028, 7, 15)),
    ("70s_polar_winter", -70.0, 20.0, (2028, 7, 15)),
    ("date_line_east", -15.0, 179.5, (2028, 8, 15)),
    ("date_line_west", -15.0, -179.5, (2028, 8, 15)),
    ("first_day_170e", 35.0, 170.0, (2028, 1, 1)),
    ("july_first_170e", 35.0, 170.0, (2028, 7, 1)),
    ("last_day_180w", 35.0, -180.0, (2028, 12, 31)),
]

EVENTS = [  # name, altitude (None: the limb on the horizon), rising
    ("nautical_morning", -12.0, True),
    ("civil_morning", -6.0, True),
    ("sunrise", None, True),
    ("sunset", None, False),
    ("civil_evening", -6.0, False),
    ("nautical_evening", -12.0, False),
]

UNIX_MJD = 40587.0
SD_1AU = 959.63 / 3600.0


def day_number(unix_seconds):
    """Almanac day number (D = 1.0 at 2028 January 1, 0 h UT) of UT instants."""
    return (np.asarray(unix_seconds, dtype=float) / 86400.0 + UNIX_MJD) - sources.MJD_DAY0


def sun(de, unix_seconds, lat, lon_east):
    """Altitude of the Sun's centre (degrees, geometric), its LHA (degrees) and SD (degrees)."""
    d = day_number(np.atleast_1d(unix_seconds))
    ra_h, dec, dist = sun_place(de, d)
    lha = np.mod((sources.gast_hours(d) - ra_h) * 15.0 + lon_east, 360.0)
    la, de_, t = map(np.radians, (lat, dec, lha))
    alt = np.degrees(np.arcsin(np.sin(la) * np.sin(de_) + np.cos(la) * np.cos(de_) * np.cos(t)))
    sd = SD_1AU / (dist / sources.AU_KM)
    return alt, lha, sd


def sun_place(de, d):
    return sources.body_place(de, "sun", d)


def unix_of(y, m, d):
    return (sources.erfa.cal2jd(y, m, d)[1] - UNIX_MJD) * 86400.0


def transit(de, lat, lon, guess, target):
    """UT where the Sun's LHA is `target` degrees, by the secant rule from a guess."""
    t = guess
    for _ in range(20):
        _, lha, _ = sun(de, t, lat, lon)
        off = (lha[0] - target + 180.0) % 360.0 - 180.0
        step = off / (15.0 / 3600.0)
        t -= step
        if abs(step) < 0.01:
            break
    return t


def events(de, lat, lon, date):
    zone = math.copysign(math.floor(abs(lon) / 15.0 + 0.5), -lon) if lon != 0 else 0.0
    noon = unix_of(*date) + (12.0 + zone) * 3600.0
    upper = transit(de, lat, lon, noon, 0.0)
    before = transit(de, lat, lon, upper - 43200.0, 180.0)
    after = transit(de, lat, lon, upper + 43200.0, 180.0)
    out = []
    for _, altitude, rising in EVENTS:
        a, b = (before, upper) if rising else (upper, after)
        grid = np.linspace(a, b, int((b - a) / 20.0) + 1)

        def above(t):
            alt, _, sd = sun(de, t, lat, lon)
            target = -(34.0 / 60.0) - sd if altitude is None else altitude
            return alt - target

        f = above(grid)
        sign = f > 0
        hits = np.nonzero(sign[1:] != sign[:-1])[0]
        hits = [i for i in hits if sign[i + 1] == rising]
        if not hits:
            out.append(None)
            continue
        i = hits[0] if rising else hits[-1]
        lo, hi = grid[i], grid[i + 1]
        while hi - lo > 0.01:
            mid = 0.5 * (lo + hi)
            if (above(mid)[0] > 0) == rising:
                hi = mid
            else:
                lo = mid
        out.append(0.5 * (lo + hi))
    return zone, out


def main():
    de = sources.De405()
    results = []
    for name, lat, lon, date in CASES:
        zone, times = events(de, lat, lon, date)
        results.append((name, lat, lon, date, zone, times))
        text = " ".join("none" if t is None else f"{t:.1f}" for t in times)
        print(f"{name} {lat} {lon} {date[0]:04d}-{date[1]:02d}-{date[2]:02d} zd {zone:+.0f}: {text}")
    print()
    print("// name, latitude, longitude (east +), year, month, day, then the UT of the six events")
    print("// (seconds from 1970; -1 where the Sun does not reach the altitude).")
    for name, lat, lon, date, zone, times in results:
        values = ", ".join("-1" if t is None else f"{t:.1f}" for t in times)
        print(f'    {{"{name}", {lat}, {lon}, {date[0]}, {date[1]}, {date[2]}, {{{values}}}}},')


if __name__ == "__main__":
    main()
