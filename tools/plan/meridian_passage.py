#!/usr/bin/python3
"""The Sun's meridian passage (local apparent noon) of places and ships, from DE405.

    /usr/bin/python3 tools/plan/meridian_passage.py > tools/plan/meridian_passage.txt

Needs Debian's python3-numpy and python3-erfa (and python3-ephem for the second opinion).
The Sun's GHA and declination come from JPL DE405 reduced to its apparent geocentric place
with ERFA, through the almanac() reader of tools/sights/sight_textbook.py (the almanac's
source chain, not its Chebyshev tables).

For each case the passage is the instant at which the Sun's local hour angle at the ship's
longitude of that instant is zero,

    LHA(t) = GHA(t) + longitude(t) = 0     (longitude east positive),

found by bisection to 0.001 s in the four hours either side of 12:00 zone time of the local
date (the zone: the longitude in whole hours).  A ship under way keeps its course along the
rhumb line from its DR position at the DR time (zone time of the date), worked with
meridional parts on the sphere:

    lat(t) = lat0 + d cos C / 60,  d = speed (t - t0)
    lon(t) = lon0 + tan C (psi(lat) - psi(lat0)),  psi = ln tan(45 + lat / 2)
             (or d sin C / (60 cos lat0) on an east or west course)

The Sun's true altitude then is that of its centre from the ship's position (geocentric, no
refraction): sin Hc = sin d sin L + cos d cos L cos LHA.

For the places standing still, PyEphem's next_transit of the Sun (its own theory, not
DE405) is printed beside, as a second opinion.

The last block is tests/plan_noon_cases.inc, the table of tests/plan_noon_test.cpp: name,
latitude, longitude (N and E positive), local date, course, speed, DR time (hours of zone
time), want UT (seconds from 1970), want latitude and longitude of the ship then, want Hc
(degrees).
"""
from __future__ import annotations

import datetime
import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "sights"))
import sight_textbook as tb  # noqa: E402
import sources as src  # noqa: E402  (put on the path by sight_textbook)

# name, latitude (N +), longitude (E +), local date, course (deg true), speed (kn),
# DR time (zone time, hours); speed 0 for a place standing still.
CASES = [
    ("equator_greenwich_equinox", 0.0, 0.0, (2028, 3, 20), 0.0, 0.0, 12.0),
    ("equator_80w_august", 0.0, -80.0, (2028, 8, 10), 0.0, 0.0, 12.0),
    ("tropic_of_cancer_solstice", 23.4367, 45.0, (2028, 6, 21), 0.0, 0.0, 12.0),
    ("tropic_of_capricorn_solstice", -23.4367, 150.0, (2028, 12, 21), 0.0, 0.0, 12.0),
    ("60n_june", 60.0, 10.0, (2028, 6, 20), 0.0, 0.0, 12.0),
    ("60n_november", 60.0, -150.0, (2028, 11, 3), 0.0, 0.0, 12.0),
    ("60s_february", -60.0, -65.0, (2028, 2, 11), 0.0, 0.0, 12.0),
    ("60s_july", -60.0, 120.0, (2028, 7, 15), 0.0, 0.0, 12.0),
    ("70n_polar_day", 70.0, 20.0, (2028, 7, 15), 0.0, 0.0, 12.0),
    ("70s_polar_night", -70.0, 20.0, (2028, 7, 15), 0.0, 0.0, 12.0),
    ("date_line_east", -15.0, 179.5, (2028, 8, 15), 0.0, 0.0, 12.0),
    ("date_line_west", -15.0, -179.5, (2028, 8, 15), 0.0, 0.0, 12.0),
    ("first_day_170e", 35.0, 170.0, (2028, 1, 1), 0.0, 0.0, 12.0),
    ("ship_east_20kn", 45.0, -10.0, (2028, 10, 15), 90.0, 20.0, 12.0),
    ("ship_west_20kn", 45.0, -10.0, (2028, 10, 15), 270.0, 20.0, 12.0),
    ("ship_east_20kn_60n", 60.0, 25.0, (2028, 5, 5), 90.0, 20.0, 8.0),
    ("ship_west_20kn_60s", -60.0, -40.0, (2028, 12, 1), 270.0, 20.0, 16.0),
    ("ship_northeast_20kn", -30.0, -40.0, (2028, 4, 2), 45.0, 20.0, 12.0),
    ("ship_southwest_40kn", 20.0, 60.0, (2028, 9, 9), 225.0, 40.0, 9.5),
    ("ship_east_across_date_line", 10.0, 179.9, (2028, 8, 15), 90.0, 20.0, 10.0),
    ("ship_west_across_date_line", 10.0, -179.9, (2028, 8, 15), 270.0, 20.0, 10.0),
]

UNIX_MJD = 40587.0


def zone(lon_east: float) -> float:
    """The zone description of a longitude (hours, ZT + ZD = UT): whole hours, west positive."""
    return (1.0 if lon_east < 0 else -1.0) * math.floor(abs(lon_east) / 15.0 + 0.5)


def unix_of(date, hours: float) -> float:
    """Seconds from 1970 of a UT date and hours."""
    days = (datetime.date(*date) - datetime.date(1970, 1, 1)).days
    return days * 86400.0 + hours * 3600.0


def day_number(unix_seconds: float) -> float:
    """The almanac day number D (1.0 at 1 January of the year in force, 0 h UT)."""
    return unix_seconds / 86400.0 + UNIX_MJD - src.MJD_DAY0


def psi(lat: float) -> float:
    return math.log(math.tan(math.pi / 4.0 + math.radians(lat) / 2.0))


def ship(case, t: float):
    """Latitude and longitude (degrees, east positive) of the ship at t (seconds from 1970)."""
    name, lat0, lon0, date, course, speed, dr_hours = case
    t0 = unix_of(date, dr_hours + zone(lon0))
    d = speed * (t - t0) / 3600.0
    c = math.radians(course)
    lat = lat0 + d * math.cos(c) / 60.0
    if abs(math.cos(c)) < 1e-12:
        dlon = d * math.sin(c) / (60.0 * math.cos(math.radians(lat0)))
    else:
        dlon = math.degrees(math.tan(c) * (psi(lat) - psi(lat0)))
    return lat, (lon0 + dlon + 540.0) % 360.0 - 180.0


def lha(case, t: float) -> float:
    """The Sun's local hour angle at the ship (degrees, (-180, 180])."""
    gha, _, _ = tb.almanac("SUN LL", day_number(t))
    _, lon = ship(case, t)
    return (gha + lon + 540.0) % 360.0 - 180.0


def passage(case):
    """UT of the meridian passage (seconds from 1970), the ship then, the Sun's Hc."""
    name, lat0, lon0, date, *_ = case
    noon = unix_of(date, 12.0 + zone(lon0))
    low, high = noon - 4 * 3600.0, noon + 4 * 3600.0
    assert lha(case, low) < 0 < lha(case, high), name
    while high - low > 0.001:
        mid = 0.5 * (low + high)
        if lha(case, mid) < 0:
            low = mid
        else:
            high = mid
    t = 0.5 * (low + high)
    lat, lon = ship(case, t)
    gha, dec, _ = tb.almanac("SUN LL", day_number(t))
    hc, _ = tb.altitude_azimuth(lat, dec, (gha + lon) % 360.0)
    return t, lat, lon, hc


def pyephem_transit(case):
    """PyEphem's transit of the Sun for a place standing still (seconds from 1970), or None."""
    try:
        import ephem
    except ImportError:
        return None
    name, lat, lon, date, *_ = case
    o = ephem.Observer()
    o.lat, o.lon = str(lat), str(lon)
    o.pressure = 0
    start = unix_of(date, 12.0 + zone(lon)) - 6 * 3600.0
    o.date = ephem.Date(datetime.datetime(1970, 1, 1) + datetime.timedelta(seconds=start))
    when = o.next_transit(ephem.Sun()).datetime()
    return (when - datetime.datetime(1970, 1, 1)).total_seconds()


def hms(unix_seconds: float) -> str:
    return (datetime.datetime(1970, 1, 1) +
            datetime.timedelta(seconds=round(unix_seconds, 2))).strftime("%Y-%m-%d %H:%M:%S.%f")[:-4]


def main() -> int:
    print("# The Sun's meridian passage from DE405 (tools/plan/meridian_passage.py)")
    print(f"# TT - UT1 = {src.DELTA_T} s")
    rows = []
    for case in CASES:
        t, lat, lon, hc = passage(case)
        rows.append((case, t, lat, lon, hc))
        second = pyephem_transit(case) if case[5] == 0 else None
        extra = f"  PyEphem {second - t:+.2f} s" if second is not None else ""
        print(f"{case[0]}: UT {hms(t)}  ship {lat:.5f} {lon:.5f}  Hc {hc:.5f}{extra}")
    print()
    print("// name, lat, lon, year, month, day, course, speed, DR hours (ZT), want UT (s from 1970),"
          " lat, lon, Hc (deg)")
    for (name, lat0, lon0, (y, m, d), course, speed, dr), t, lat, lon, hc in rows:
        print(f'{{"{name}", {lat0!r}, {lon0!r}, {y}, {m}, {d}, {course!r}, {speed!r}, {dr!r}, '
              f'{t:.3f}, {lat:.7f}, {lon:.7f}, {hc:.6f}}},')
    return 0


if __name__ == "__main__":
    sys.exit(main())
