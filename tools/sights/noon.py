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

    /usr/bin/python3 tools/sights/noon.py --study [SEEDS]

makes each curve case of three sights or more again with SEEDS seeds (200 unless told) and
works its latitude by a free parabola and by the DR's curvature (with and without the true
curve's departure from its parabola, and with the DR 1, 2 and 5 degrees off): the worst and
95th-percentile errors of each, the measure that chose the fit of celnav noon.

    /usr/bin/python3 tools/sights/noon.py --moving > tests/noon_moving_cases.inc

makes the noon curves of ships under way, for tests/noon_moving_test.cpp: a ship runs a
course at a speed (6, 12 and 20 kn on 16 headings, 45 N on 4 January 2027, the Sun near 22
degrees; and 12 kn on 16 headings at 10 S, the Sun near 77 degrees) through a true position,
and its true meridian passage is the instant at which the Sun's LHA at the ship's true
longitude of that instant is 0.  Fifteen readings over 15 minutes either side of it are made
backwards from the true topocentric altitude of the Sun's lower limb at the ship's true place
at each instant: the geocentric altitude less the parallax (the Earth's equatorial radius
over the Sun's distance, times cos h), through refraction, semi-diameter, dip and IC to the
sextant, rounded to 0.1' (no other noise).  Each row gives the DR at its own time (the true
track 8' north and 6' east of the truth) with the course and speed.  The comment lines of the
output give, per case, what a still ship's fit of the same readings puts into the latitude
and the time of the passage.

The last block of the default output is the table of tests/noon_test.cpp: per case its name, the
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
    # A high Sun, near 70 degrees; a DR 30' off in latitude and 10' in longitude.
    ("curve_sun_ll_high_70_2030", "SUN LL", 2030, (18, 6), 16.0, (43, 30.0), (-60, -30.0), "upper", -20.0, 6.0, 5.0, 0.3, 9, 1.5, 15.0, 0.2),
    ("curve_sun_ul_dr_off_2036", "SUN UL", 2036, (3, 9), 9.0, (50, 20.0), (45, 10.0), "upper", 30.0, 10.0, 4.0, -0.3, 9, -2.5, 15.0, 0.2),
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
    hp = tb.horizontal_parallax(body, dist)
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


# The study of the two fits of a noon curve (--study): each curve case of three sights or
# more made again with many seeds, and its latitude worked by both fits as celnav noon
# works it (Ho from the reading through the textbook corrections, the declination at the
# fitted time, the side from the DR).

def sight(body: str, day: float, lat: float, lon_east: float, eye: float, ic: float,
          noise: float) -> tuple[float, float, float]:
    """The reading (as `reading` makes it), the Ho worked back from it, and the GHA."""
    gha, dec, dist = tb.almanac(body, day)
    _, hs = reading(body, day, lat, lon_east, eye, ic, noise)
    hp = tb.horizontal_parallax(body, dist)
    sd = tb.sun_semi_diameter(dist) if body.startswith("SUN") else 0.0
    ha = hs + ic / 60.0 - 1.76 * math.sqrt(eye) / 60.0
    return hs, ha + tb.main_correction(body, ha, hp, sd), gha


def curvature(lat: float, dec: float, altitude: float, rate: float, transit: str) -> float:
    """The altitude's second derivative at the transit, degrees per hour squared."""
    r = math.radians(1.0)
    per_radian = math.cos(lat * r) * math.cos(dec * r) / max(math.cos(altitude * r), 1e-6)
    k = per_radian * (rate * r) ** 2 / r
    return -k if transit == "upper" else k


def departure(lat: float, dec: float, hour_angle: float, transit: str, k: float,
              hours: float) -> float:
    """The true altitude's change from the meridian altitude less its parabola (degrees)."""
    r = math.radians(1.0)
    lha = hour_angle if transit == "upper" else hour_angle + 180.0
    h = math.degrees(math.asin(math.sin(lat * r) * math.sin(dec * r) +
                               math.cos(lat * r) * math.cos(dec * r) * math.cos(lha * r)))
    meridian = 90.0 - abs(lat - dec) if transit == "upper" else abs(lat) + abs(dec) - 90.0
    return h - meridian - k / 2.0 * hours * hours


def fit_curve(hours: list[float], ho: list[float], transit: str, k: float | None,
              shape: tuple[float, float, float] | None = None):
    """(time, extreme, rms in minutes) of the curve: a free parabola when k is None, else
    the line through Ho - (k/2) t^2, refitted with the true curve's departure from its
    parabola (shape: DR latitude, declination, hour-angle rate) taken off the altitudes."""
    import numpy as np
    t0, h0 = sum(hours) / len(hours), sum(ho) / len(ho)
    t = np.array(hours) - t0
    y = np.array(ho) - h0
    if k is None:
        c2, c1, c0 = np.polyfit(t, y, 2)
    else:
        c2 = k / 2.0
        c1, c0 = np.polyfit(t, y - c2 * t * t, 1)
        if shape is not None:
            lat, dec, rate = shape
            zenith = abs(lat - dec) if transit == "upper" else 180.0 - abs(lat) - abs(dec)
            if zenith > 2.0:
                k_dr = curvature(lat, dec, 90.0 - zenith, rate, transit)
                at = -c1 / (2.0 * c2)
                y = y - np.array([departure(lat, dec, rate * (x - at), transit, k_dr, x - at) for x in t])
                c1, c0 = np.polyfit(t, y - c2 * t * t, 1)
    if (transit == "upper" and not c2 < 0) or (transit == "lower" and not c2 > 0):
        return None
    at = -c1 / (2.0 * c2)
    if at < t.min() - 1.0 / 60.0 or at > t.max() + 1.0 / 60.0:
        return None
    rms = math.sqrt(float(np.mean((y - (c0 + c1 * t + c2 * t * t)) ** 2))) * 60.0
    return t0 + at, h0 + c0 - c1 * c1 / (4.0 * c2), rms


def meridian_latitude(ho: float, dec: float, dr_lat: float, transit: str) -> float:
    if transit == "lower":
        lat = ho + 90.0 - abs(dec)
        return -lat if dec < 0 else lat
    z = 90.0 - ho
    return dec + z if dr_lat > dec else dec - z


def study(seeds: int) -> int:
    """Both fits over `seeds` seeds per curve case; the worst and 95th-percentile errors."""
    dr_offsets = (None, 60.0, 120.0, 300.0)  # the case's own DR, then 1, 2 and 5 degrees off
    print(f"# The noon curve's two fits over {seeds} seeds a case (tools/sights/noon.py --study)")
    print("# latitude error, minutes: worst / 95th percentile; refused: fits with no extreme")
    for name, body, year, (dom, month), guess, la, lo, transit, dlat, dlon, eye, ic, n, middle, half, \
            sigma in CURVES:
        if n < 3:
            continue
        src.set_year(year)
        lat, lon = dm(*la), dm(*lo)
        day = passage(body, doy_of(year, dom, month) + guess / 24.0, lon, transit)
        errors = {"free": [], "fixed, parabola only": [], "fixed": []}
        for off in dr_offsets[1:]:
            errors[f"fixed, DR {off:g}' off"] = []
        refused = {key: 0 for key in errors}
        rms = {"free": [], "fixed": []}
        for seed in range(seeds):
            rng = random.Random(seed)
            days, ho, gha = [], [], []
            for i in range(n):
                minutes = middle - half + 2.0 * half * i / (n - 1) + rng.uniform(-0.4, 0.4)
                at = to_second(day + minutes / 1440.0)
                _, h, g = sight(body, at, lat, lon, eye, ic, rng.gauss(0.0, sigma) / 60.0)
                days.append(at), ho.append(h), gha.append(g)
            hours = [(d - days[0]) * 24.0 for d in days]
            dr_lon = lon + dlon / 60.0
            turn = signed(gha[-1] - gha[0])
            rate = (turn if turn > 0 else turn + 360.0) / (hours[-1] - hours[0])
            _, dec_first, _ = tb.almanac(body, days[0])
            extreme = max(ho) if transit == "upper" else min(ho)
            for key in errors:
                if key == "free":
                    dr_lat = lat + dlat / 60.0
                    fit = fit_curve(hours, ho, transit, None)
                elif key == "fixed, parabola only":
                    dr_lat = lat + dlat / 60.0
                    fit = fit_curve(hours, ho, transit, curvature(dr_lat, dec_first, extreme, rate, transit))
                else:
                    off = dlat if key == "fixed" else math.copysign(float(key.split()[2][:-1]), dlat)
                    dr_lat = lat + off / 60.0
                    fit = fit_curve(hours, ho, transit, curvature(dr_lat, dec_first, extreme, rate, transit),
                                    (dr_lat, dec_first, rate))
                if fit is None:
                    refused[key] += 1
                    continue
                at, h, r = fit
                _, dec, _ = tb.almanac(body, days[0] + at / 24.0)
                errors[key].append(abs(meridian_latitude(h, dec, dr_lat, transit) - lat) * 60.0)
                if key in rms:
                    rms[key].append(r)
        print(f"{name} ({n} sights, {transit} transit, Ho {extreme:.1f}, DR {dlat:g}' {dlon:g}' off):")
        for key, e in errors.items():
            e.sort()
            p95 = e[min(len(e) - 1, int(math.ceil(0.95 * len(e))) - 1)] if e else float("nan")
            worst = e[-1] if e else float("nan")
            extra = f"; fit_rms up to {max(rms[key]):.2f}'" if key in rms and rms[key] else ""
            print(f"  {key:22s} worst {worst:.3f}'  95% {p95:.3f}'  refused {refused[key]}{extra}")
    return 0


# Ships under way (--moving): per place, name, (year, month, day), UT near the passage (h),
# the true position the ship passes at the still ship's passage (degrees, east positive), the
# speeds (kn), the headings (degrees), HE (m), IC (').
MOVING_PLACES = [
    ("n45", (2027, 1, 4), 13.3, 45.0, -20.0, (6.0, 12.0, 20.0), [22.5 * k for k in range(16)], 4.0, -0.5),
    ("s10", (2027, 1, 4), 2.0, -10.0, 150.0, (12.0,), [22.5 * k for k in range(16)], 5.0, 0.3),
]
MOVING_READINGS, MOVING_HALF_SPAN = 15, 15.0  # readings, minutes either side
MOVING_DR_OFF = (8.0, 6.0)                  # the DR north and east of the truth (minutes)
EARTH_RADIUS_KM = 6378.137


def topocentric_reading(body: str, day: float, lat: float, lon_east: float, eye: float,
                        ic: float) -> tuple[float, float, float]:
    """(topocentric true altitude, sextant reading to 0.1', geocentric altitude: the Ho that
    a chain with the Sun's parallax works from an unrounded reading) of the Sun at an
    instant from a place."""
    gha, dec, dist = tb.almanac(body, day)
    geo, _ = tb.altitude_azimuth(lat, dec, (gha + lon_east) % 360.0)
    hp = math.degrees(math.asin(EARTH_RADIUS_KM / dist))
    topo = geo - math.degrees(math.asin(math.sin(math.radians(hp)) * math.cos(math.radians(geo))))
    sd = tb.sun_semi_diameter(dist)
    ha = topo
    for _ in range(40):
        ha = topo - tb.main_correction(body, ha, 0.0, sd)
    hs = ha - (-1.76 * math.sqrt(eye) / 60.0) - ic / 60.0
    return topo, round(hs * 600.0) / 600.0, geo


def on_track(lat: float, lon: float, course: float, speed: float, hours: float):
    """The ship's true place (degrees, east positive) `hours` after it passes (lat, lon)."""
    if speed == 0.0:
        return lat, lon
    distance = speed * hours
    return tb.sail(lat, lon, course if distance >= 0 else (course + 180.0) % 360.0, abs(distance))


def moving_passage(body: str, t0: float, lat: float, lon: float, course: float, speed: float) -> float:
    """The day number at which the Sun's LHA at the ship's true longitude is 0, near t0."""
    def off(t: float) -> float:
        _, lo = on_track(lat, lon, course, speed, (t - t0) * 24.0)
        return hour_angle_off(body, t, lo, 0.0)
    lo_t, hi_t = t0 - 0.5 / 24.0, t0 + 0.5 / 24.0
    if not (off(lo_t) <= 0.0 < off(hi_t)):
        raise ValueError("no passage of the moving ship near the still one's")
    for _ in range(50):
        mid = 0.5 * (lo_t + hi_t)
        if off(mid) <= 0.0:
            lo_t = mid
        else:
            hi_t = mid
    return 0.5 * (lo_t + hi_t)


def still_fit_error(body, days, ho, dr_lat, transit, true_lat_at, passage_day):
    """What the fit of a ship standing still (as celnav noon fitted one) puts into the
    latitude (minutes, against the ship's at the fitted time) and into the passage
    (seconds), from the geocentric altitudes ho, unrounded: the ship's run alone."""
    hours = [(d - days[0]) * 24.0 for d in days]
    gha0, dec0, _ = tb.almanac(body, days[0])
    gha1, _, _ = tb.almanac(body, days[-1])
    rate = (signed(gha1 - gha0) % 360.0) / (hours[-1] - hours[0])
    k = curvature(dr_lat, dec0, max(ho), rate, transit)
    at, h, _ = fit_curve(hours, ho, transit, k, (dr_lat, dec0, rate))
    fitted = days[0] + at / 24.0
    _, dec, _ = tb.almanac(body, fitted)
    lat = meridian_latitude(h, dec, dr_lat, transit)
    return (lat - true_lat_at(fitted)) * 60.0, (fitted - passage_day) * 86400.0


def moving() -> int:
    """The table of tests/noon_moving_test.cpp."""
    print("// Made by tools/sights/noon.py --moving: noon curves of ships under way, the readings made")
    print("// backwards from the Sun's true topocentric altitude along the true track (DE405, ERFA).")
    cases = []
    for place, (year, month, dom), guess, lat0, lon0, speeds, headings, eye, ic in MOVING_PLACES:
        src.set_year(year)
        still = passage("SUN LL", doy_of(year, dom, month) + guess / 24.0, lon0, "upper")
        for speed in speeds:
            for course in headings:
                t_star = to_second(moving_passage("SUN LL", still, lat0, lon0, course, speed))

                def true_at(day, c=course, v=speed):
                    return on_track(lat0, lon0, c, v, (day - still) * 24.0)

                lat_star, _ = true_at(t_star)
                days, ho, rows = [], [], []
                for i in range(MOVING_READINGS):
                    minutes = -MOVING_HALF_SPAN + 2.0 * MOVING_HALF_SPAN * i / (MOVING_READINGS - 1)
                    at = to_second(t_star + minutes / 1440.0)
                    la, lo = true_at(at)
                    _, hs, geo = topocentric_reading("SUN LL", at, la, lo, eye, ic)
                    days.append(at)
                    ho.append(geo)
                    dr_lat = la + MOVING_DR_OFF[0] / 60.0
                    dr_lon = lo + MOVING_DR_OFF[1] / 60.0 / math.cos(math.radians(la))
                    rows.append(row_text(str(i + 1), "SUN LL", year, at, dr_lat, dr_lon, eye, ic, hs) +
                                f",{course:g},{speed:g}")
                north = speed * math.cos(math.radians(course))
                lat_error, time_error = still_fit_error(
                    "SUN LL", days, ho, lat0 + MOVING_DR_OFF[0] / 60.0, "upper",
                    lambda d: true_at(d)[0], t_star)
                name = f"{place}_{speed:g}kn_{course:05.1f}"
                print(f"// {name}: passage {stamp(year, t_star)} at {lat_star:.6f}; the still ship's fit"
                      f" {lat_error:+.2f}' {time_error:+.0f} s")
                cases.append((name, stamp(year, t_star), lat_star, north, rows))
    print("// name, true passage (UT), the ship's true latitude then (degrees), its speed north (kn),")
    print("// rows (id,body,ut,lat,lon,he,hs,ic,course,speed)")
    for name, at, lat, north, rows in cases:
        body = " ".join(f'"{r}\\n"' for r in rows)
        print(f'{{"{name}", "{at}", {lat!r}, {north!r},\n {body}}},')
    return 0


if __name__ == "__main__":
    if len(sys.argv) >= 2 and sys.argv[1] == "--moving":
        sys.exit(moving())
    if len(sys.argv) >= 2 and sys.argv[1] == "--study":
        sys.exit(study(int(sys.argv[2]) if len(sys.argv) >= 3 else 200))
    sys.exit(main())
