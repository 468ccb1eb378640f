#!/usr/bin/python3
"""Meridian sights made backwards from true positions, and the latitudes they must give.

    /usr/bin/python3 tools/sights/noon.py > /tmp/noon.txt

Needs Debian's python3-numpy, python3-erfa and python3-casacore with casacore-data-jpl-de405.
For each case a ship lies still at a true position.  The body's GHA and declination come
from DE405 (a star from its Hipparcos place) reduced with ERFA through
tools/sights/sight_textbook.py, with the year's TT - UT1, never from the almanac's tables.
The true meridian passage at the true longitude is found by bisection of the LHA (0 for the
upper transit, 180 for the lower) and rounded to the second; the true altitude there from
the true latitude is taken back through the textbook corrections (dip -1.76' sqrt(h),
Bennett's refraction, the Sun's semi-diameter, the Moon's parallax and semi-diameter) to
the sextant reading, rounded to 0.1'.  The navigator's DR is some tens of minutes of
latitude and a few minutes of longitude off the truth.

A noon curve is a run of 7 to 11 sights over about 15 minutes either side of the passage,
each reading with gaussian noise of 0.2' (a fixed seed) before it is rounded to 0.1'; and
a pair of sights without noise, whose curve takes its curvature from the DR.

The latitude given back must be the true one: within 0.1' for a lone meridian sight (the
reading's rounding, 0.05', and the tables' 0.02'), within 0.3' for a noon curve.

The last block of the output is the table of tests/noon_test.cpp: per case its name, the
transit, the number of sights, the true latitude and the rows of its sight book (columns
id,body,ut,lat,lon,he,hs,ic).
"""
from __future__ import annotations

import datetime
import math
import pathlib
import random
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import sight_textbook as tb  # noqa: E402
import sources as src  # noqa: E402  (put on the path by sight_textbook)

# Lone meridian sights: name, body, year, (day, month), a UT near the passage (h), true
# latitude and longitude (degrees, minutes; north and east positive), transit, DR latitude
# and longitude off the truth (minutes), height of eye (m), IC (').
LONE = [
    ("sun_ll_north_sun_south_2028", "SUN LL", 2028, (21, 6), 12.3, (48, 20.0), (-5, -10.0), "upper", 22.0, 6.0, 3.5, -1.2),
    ("sun_ul_north_sun_north_2031", "SUN UL", 2031, (10, 7), 16.2, (8, 15.0), (-62, -30.0), "upper", -18.0, -4.0, 5.0, 0.5),
    ("sun_ll_south_sun_north_2028", "SUN LL", 2028, (15, 8), 10.8, (-34, -40.0), (18, 25.0), "upper", 30.0, 3.0, 4.0, 0.0),
    ("sun_ul_south_sun_south_2045", "SUN UL", 2045, (20, 12), 3.3, (-12, -30.0), (130, 50.0), "upper", -25.0, -8.0, 6.0, -0.4),
    ("sun_ll_lower_midnight_78n_2028", "SUN LL", 2028, (22, 6), 23.0, (78, 13.0), (15, 35.0), "lower", -20.0, 5.0, 10.0, 0.0),
    ("sirius_upper_2028", "SIRIUS", 2028, (15, 2), 23.5, (25, 10.0), (-40, 0.0), "upper", 15.0, -7.0, 4.0, 0.3),
    ("canopus_upper_south_dateline_2037", "CANOPUS", 2037, (10, 2), 9.0, (-41, -20.0), (179, 45.0), "upper", -20.0, 9.0, 8.0, -0.8),
    ("jupiter_upper_south_2035", "JUPITER", 2035, (20, 6), 14.0, (-28, -5.0), (153, 30.0), "upper", 35.0, -5.0, 5.0, 0.0),
    ("saturn_upper_2003", "SATURN", 2003, (1, 1), 5.0, (40, 30.0), (-70, -10.0), "upper", -28.0, 4.0, 3.0, 1.0),
    ("moon_ll_upper_2028", "MOON LL", 2028, (16, 9), 9.0, (34, 50.0), (24, 10.0), "upper", 20.0, -6.0, 6.0, 0.0),
    ("moon_ul_upper_south_2041", "MOON UL", 2041, (12, 3), 2.0, (-20, -15.0), (-150, -20.0), "upper", -30.0, 5.0, 4.0, -0.5),
    ("kochab_lower_60n_2028", "KOCHAB", 2028, (20, 1), 3.0, (60, 10.0), (5, 20.0), "lower", -20.0, 6.0, 6.0, 0.0),
    ("dubhe_lower_2031", "DUBHE", 2031, (25, 7), 2.0, (62, 40.0), (-20, -15.0), "lower", 25.0, -3.0, 8.0, 0.2),
    ("acrux_lower_south_2028", "ACRUX", 2028, (5, 11), 8.0, (-45, -30.0), (170, 10.0), "lower", 18.0, 4.0, 5.0, 0.0),
]

# Noon curves: name, body, year, (day, month), UT near the passage, true latitude and
# longitude, transit, DR off (minutes), HE, IC, sights, the run's middle off the passage and
# its half span (minutes of time), the readings' noise (minutes of arc).
CURVES = [
    ("curve_sun_ll_north_2028", "SUN LL", 2028, (20, 3), 14.0, (40, 50.0), (-30, -15.0), "upper", 25.0, 8.0, 4.0, -0.6, 7, 2.0, 15.0, 0.2),
    ("curve_sun_ul_south_2033", "SUN UL", 2033, (12, 1), 2.0, (-33, -10.0), (151, 20.0), "upper", -30.0, -5.0, 6.0, 0.0, 9, -3.0, 15.0, 0.2),
    ("curve_sun_ll_sun_north_2041", "SUN LL", 2041, (5, 6), 20.0, (-3, -20.0), (-120, -40.0), "upper", 20.0, 3.0, 3.0, 0.4, 11, 1.0, 15.0, 0.2),
    ("curve_kochab_lower_2028", "KOCHAB", 2028, (25, 1), 3.0, (60, 10.0), (5, 20.0), "lower", -20.0, 6.0, 6.0, 0.0, 9, -2.0, 15.0, 0.2),
    # Two sights: the curvature from the DR, not from the sights; no noise.
    ("pair_sun_ll_2028", "SUN LL", 2028, (1, 10), 14.0, (36, 10.0), (-24, -40.0), "upper", 15.0, 4.0, 3.0, 0.0, 2, -1.0, 6.0, 0.0),
]


def dm(d: int, m: float) -> float:
    return d + m / 60.0


def signed(x: float) -> float:
    """An angle in (-180, 180]."""
    x = math.fmod(x, 360.0)
    if x > 180.0:
        x -= 360.0
    if x <= -180.0:
        x += 360.0
    return x


def hour_angle_off(body: str, day: float, lon_east: float, target: float) -> float:
    """The LHA at the longitude less the transit's (degrees, in (-180, 180])."""
    gha, _, _ = tb.almanac(body, day)
    return signed(gha + lon_east - target)


def passage(body: str, near: float, lon_east: float, transit: str) -> float:
    """The day number of the transit nearest `near`, by bisection of the LHA."""
    target = 0.0 if transit == "upper" else 180.0
    step = 0.25 / 24.0
    best = None
    t = near - 13.0 / 24.0
    while t < near + 13.0 / 24.0:
        a, b = hour_angle_off(body, t, lon_east, target), hour_angle_off(body, t + step, lon_east, target)
        if a <= 0.0 < b and abs(a) < 90.0 and abs(b) < 90.0:
            if best is None or abs(t - near) < abs(best - near):
                best = t
        t += step
    if best is None:
        raise ValueError(f"no {transit} transit of {body} near day {near}")
    lo, hi = best, best + step
    for _ in range(60):
        mid = 0.5 * (lo + hi)
        if hour_angle_off(body, mid, lon_east, target) <= 0.0:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def reading(body: str, day: float, lat: float, lon_east: float, eye: float, ic: float,
            noise: float = 0.0) -> tuple[float, float]:
    """The true altitude at the instant and the sextant reading (degrees, to 0.1')."""
    gha, dec, dist = tb.almanac(body, day)
    true_alt, _ = tb.altitude_azimuth(lat, dec, (gha + lon_east) % 360.0)
    hp = tb.moon_parallax(dist) if body.startswith("MOON") else 0.0
    sd = tb.sun_semi_diameter(dist) if body.startswith("SUN") else 0.0
    dip = -1.76 * math.sqrt(eye) / 60.0
    ha = true_alt
    for _ in range(40):
        ha = true_alt - tb.main_correction(body, ha, hp, sd)
    hs = ha - dip - ic / 60.0 + noise
    return true_alt, round(hs * 600.0) / 600.0


def stamp(year: int, day: float) -> str:
    """YYYY-MM-DDTHH:MM:SS of a day number of the year (whole seconds)."""
    t = datetime.datetime(year, 1, 1) + datetime.timedelta(days=day - 1.0)
    return t.strftime("%Y-%m-%dT%H:%M:%S")


def to_second(day: float) -> float:
    return round(day * 86400.0) / 86400.0


def hs_text(hs: float) -> str:
    tenths = round(hs * 600.0)
    return f"{tenths // 600} {(tenths % 600) / 10.0:04.1f}"


def row_text(rid: str, body: str, year: int, day: float, dr_lat: float, dr_lon: float,
             eye: float, ic: float, hs: float) -> str:
    return f"{rid},{body},{stamp(year, day)},{dr_lat:.6f},{dr_lon:.6f},{eye:g},{hs_text(hs)},{ic:g}"


def doy_of(year: int, dom: int, month: int) -> int:
    return datetime.date(year, month, dom).timetuple().tm_yday


def main() -> int:
    cases = []
    print("# Meridian sights from true positions (tools/sights/noon.py)")
    for name, body, year, (dom, month), guess, la, lo, transit, dlat, dlon, eye, ic in LONE:
        src.set_year(year)
        lat, lon = dm(*la), dm(*lo)
        day = to_second(passage(body, doy_of(year, dom, month) + guess / 24.0, lon, transit))
        true_alt, hs = reading(body, day, lat, lon, eye, ic)
        _, dec, _ = tb.almanac(body, day)
        row = row_text("1", body, year, day, lat + dlat / 60.0, lon + dlon / 60.0, eye, ic, hs)
        print(f"{name}: TT-UT1 {src.DELTA_T} s; passage {stamp(year, day)} dec {dec:.5f}"
              f" true altitude {true_alt:.5f}; Hs {hs:.5f}; latitude {lat:.6f}")
        cases.append((name, transit, 1, lat, [row]))
    for k, (name, body, year, (dom, month), guess, la, lo, transit, dlat, dlon, eye, ic, n,
            middle, half, sigma) in enumerate(CURVES):
        src.set_year(year)
        rng = random.Random(2028 + k)
        lat, lon = dm(*la), dm(*lo)
        day = passage(body, doy_of(year, dom, month) + guess / 24.0, lon, transit)
        rows = []
        worst = 0.0
        for i in range(n):
            minutes = middle - half + 2.0 * half * i / (n - 1)
            minutes += rng.uniform(-0.4, 0.4)
            at = to_second(day + minutes / 1440.0)
            noise = rng.gauss(0.0, sigma) / 60.0
            worst = max(worst, abs(noise) * 60.0)
            _, hs = reading(body, at, lat, lon, eye, ic, noise)
            rows.append(row_text(str(i + 1), body, year, at, lat + dlat / 60.0, lon + dlon / 60.0,
                                 eye, ic, hs))
        _, dec, _ = tb.almanac(body, day)
        print(f"{name}: TT-UT1 {src.DELTA_T} s; passage {stamp(year, to_second(day))} dec"
              f" {dec:.5f}; {n} sights, largest noise {worst:.2f}'; latitude {lat:.6f}")
        cases.append((name, transit, n, lat, rows))
    print()
    print("// name, transit, sights, true latitude (degrees), rows (id,body,ut,lat,lon,he,hs,ic)")
    for name, transit, n, lat, rows in cases:
        body = " ".join(f'"{r}\\n"' for r in rows)
        print(f'{{"{name}", "{transit}", {n}, {lat!r},\n {body}}},')
    return 0


if __name__ == "__main__":
    sys.exit(main())
