#!/usr/bin/python3
"""The parallax and phase of Venus and Mars, and true sights of them, worked from DE405 and
ERFA independently of the program and of the table's generator.

    /usr/bin/python3 tools/additional_correction/truth.py cases
    /usr/bin/python3 tools/additional_correction/truth.py table [--build DIR]    # every day 2001-2050
    /usr/bin/python3 tools/additional_correction/truth.py sights [--build DIR]   # every day 2001-2050

Needs Debian's python3-numpy, python3-erfa and python3-casacore with casacore-data-jpl-de405
(DE405 read by tools/ephemeris/sources.py, each year with its TT - UT1).

The physical correction, as the almanacs' tables of parallax and phase are made:
  p      asin(Earth's equatorial radius / distance), the distance from the planet's
         apparent place;
  k      (4 / (3 pi)) D (1 - f): the centre of light of a uniformly bright disc of apparent
         diameter D = 2 asin(radius / distance), lit with the illuminated fraction
         f = (1 + cos i) / 2, the phase angle i from the triangle Sun-planet-Earth (its three
         sides: the planet's heliocentric distance when the light left it, the Earth's from
         the Sun, the planet's from the Earth);
  E      the elongation, erfa.seps of the apparent places of the planet and the Sun;
  c      p cos H - k cos(theta), theta the angle at the planet between the upward vertical
         and the Sun, cos(theta) = (sin h - sin H cos E) / (cos H sin E) with the Sun's
         altitude h.

`cases` prints the two tables of tests/additional_correction_cases.inc (the table's values
at dates and altitudes) and of the sight of tests/altitude_corrections_test.cpp.

`table` works the program's table (build/additional_correction_samples) at a random instant
of every day 2001 to 2050, at Ha 0, 5, ..., 90 degrees and the Sun's altitudes -20, -15,
..., 90 that the geometry allows, against the physical correction, on the days the planet
stands 10 degrees or more from the Sun, and prints the worst per body and decade.

`sights` makes true sights of every day 2001 to 2050 on which the planet stands 10 degrees
or more from the Sun: a random observer (latitude -60 to 60, any longitude) and instant
(whole seconds), kept when the planet stands 5 to 85 degrees high with the Sun between -12
degrees and the horizon (twilight: Venus and Mars), or above the horizon (daylight: Venus),
two of each a day.  The sextant sees the planet's centre of light from the observer: the
topocentric place (the observer's geocentric position from erfa.gd2gc, WGS84, turned by
the sidereal time), moved toward the Sun by k of that distance and phase.  Its altitude is
taken back through the textbook refraction (tan(Ha - atan(12 Ha + 36)) minutes) and the dip
of a 4 m eye (1.76' sqrt(h)) to an unrounded Hs; `celnav reduce` of the book must give Ho =
the geocentric altitude of the centre of the disc from the geodetic vertical (what the
almanac's Hc is).  Prints the worst |Ho - truth| per body, per kind and per decade.
"""
from __future__ import annotations

import argparse
import concurrent.futures
import datetime
import math
import os
import pathlib
import subprocess
import sys
import tempfile

import erfa
import numpy as np

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "ephemeris"))
import sources as src  # noqa: E402

RADIUS_KM = {"venus": 6051.8, "mars": 3396.19}
EYE_M = 4.0


def geometry(de, body: str, days: np.ndarray):
    """p, k (minutes) and E (degrees) at day numbers of the year in force."""
    days = np.asarray(days, dtype=float)
    ra, dec, dist = src.body_place(de, body, days)
    sra, sdec, _ = src.body_place(de, "sun", days)
    e = np.degrees(erfa.seps(np.radians(ra * 15.0), np.radians(dec), np.radians(sra * 15.0),
                             np.radians(sdec)))
    # Sides of the triangle Sun-planet-Earth: light time from the distance of the place.
    mjd = src.tt_mjd(days)
    then = mjd - dist / src.C_KM_PER_DAY
    planet, _ = de.barycentric(body, then)
    sun_then, _ = de.barycentric("sun", then)
    earth, _ = de.barycentric("earth", mjd)
    r = np.linalg.norm(planet - sun_then, axis=1)
    earth_sun = np.linalg.norm(earth - sun_then, axis=1)
    cos_i = (r * r + dist * dist - earth_sun * earth_sun) / (2.0 * r * dist)
    lit = (1.0 + cos_i) / 2.0
    diameter = 2.0 * np.degrees(np.arcsin(RADIUS_KM[body] / dist)) * 60.0
    p = np.degrees(np.arcsin(src.EARTH_RADIUS_KM / dist)) * 60.0
    k = 4.0 / (3.0 * math.pi) * diameter * (1.0 - lit)
    return p, k, e


def correction(p, k, e, h, sun):
    """p cos H - k cos(theta), minutes (angles in degrees)."""
    h, sun, e = np.radians(h), np.radians(sun), np.radians(e)
    cos_theta = np.clip((np.sin(sun) - np.sin(h) * np.cos(e)) / (np.cos(h) * np.sin(e)), -1.0, 1.0)
    return p * np.cos(h) - k * cos_theta


# ---- cases ------------------------------------------------------------------------------

# body, year of the local date, Greenwich day of the year (counted in that year), UT hours,
# Ha, the Sun's altitude, what the case is.
CASES = [
    ("VENUS", 2026, 262, 12.0, 35.0, 0.0, "2026-09-19 at 35 deg, Sun on the horizon"),
    ("VENUS", 2026, 262, 12.0, 35.0, 35.0, "the same by day, the Sun as high as Venus"),
    ("VENUS", 2026, 262, 12.0, 35.0, 50.0, "the same, the Sun above Venus"),
    ("VENUS", 2028, 142, 20.0, 8.0, -6.0, "12 days before the inferior conjunction of 2028"),
    ("VENUS", 2028, 142, 20.0, 2.0, -9.0, "the same, low in deep twilight"),
    ("VENUS", 2028, 166, 4.0, 9.0, -4.0, "12 days after it, a morning sight"),
    ("VENUS", 2028, 166, 4.0, 30.0, 25.0, "the same by day"),
    ("VENUS", 2020, 148, 19.5, 5.0, -5.0, "days before the inferior conjunction of 2020"),
    ("VENUS", 2012, 145, 19.0, 6.0, -3.0, "two weeks before the transit of 2012"),
    ("VENUS", 2045, 30, 6.0, 20.0, -2.0, "far from conjunction, small phase"),
    ("MARS", 2003, 240, 0.0, 40.0, -20.0, "the close opposition of 2003"),
    ("MARS", 2018, 208, 22.0, 10.0, -8.0, "the opposition of 2018"),
    ("MARS", 2035, 258, 2.0, 60.0, -40.0, "the opposition of 2035"),
    ("MARS", 2027, 121, 20.0, 25.0, -6.0, "near quadrature, its largest phase"),
    ("VENUS", 2001, 0, 18.0, 10.0, -5.0, "day 0 of 2001: 31 December 2000"),
    ("MARS", 2001, 0, 0.0, 10.0, -5.0, "day 0 of 2001, 0 h: the first instant served"),
    ("VENUS", 2028, 0, 12.0, 15.0, -3.0, "day 0 of 2028: 31 December 2027"),
    ("VENUS", 2027, 365, 23.5, 15.0, -3.0, "the last hour of 2027"),
    ("VENUS", 2027, 366, 6.0, 15.0, -3.0, "day 366 of 2027: 1 January 2028"),
    ("VENUS", 2028, 366, 12.0, 15.0, -3.0, "day 366 of the leap year 2028: 31 December"),
    ("MARS", 2028, 367, 12.0, 15.0, -3.0, "day 367 of 2028: 1 January 2029"),
    ("MARS", 2050, 366, 23.75, 15.0, -3.0, "day 366 of 2050: 1 January 2051, the last day served"),
]


def day_count(year: int, day: int, ut: float) -> float:
    """Days from 31 December 2000, 0 h UT."""
    return (datetime.date(year, 1, 1) - datetime.date(2001, 1, 1)).days + day + ut / 24.0


def case_values(case):
    body, year, day, ut, h, sun, what = case
    t = day_count(year, day, ut)
    date = datetime.date(2000, 12, 31) + datetime.timedelta(days=math.floor(t))
    src.set_year(min(max(date.year, src.FIRST_YEAR), src.LAST_YEAR))
    d = np.array([t - (src.MJD_DAY0 - src.mjd_of_day0(src.FIRST_YEAR))])
    p, k, e = geometry(src.De405(), body.lower(), d)
    c = correction(p, k, e, h, sun)
    return float(p[0]), float(k[0]), float(e[0]), float(c[0])


# Sights of 28 April 2028 (day 119) at 00:30 UT from 40 N 75 W (west positive), Ha 10
# degrees, Venus in the evening twilight: body, year of the local date, day counted in it.
SIGHT = (119, 0.5, 40.0, 75.0, 10.0)
SIGHT_BODIES = [("VENUS", 2028), ("VENUS", 2027), ("MARS", 2028)]


def sun_altitude_at(year: int, day: float, lat: float, lon_west: float) -> float:
    """The Sun's geocentric altitude (degrees) at a place, from its apparent place."""
    src.set_year(year)
    d = np.array([day])
    ra, dec, _ = src.body_place(src.De405(), "sun", d)
    lha = np.radians(15.0 * (src.gast_hours(d) - ra) - lon_west)
    lat, dec = math.radians(lat), np.radians(dec)
    return float(np.degrees(np.arcsin(math.sin(lat) * np.sin(dec) + math.cos(lat) * np.cos(dec) * np.cos(lha)))[0])


def cases() -> int:
    print("// body, year, Greenwich day, UT h, Ha, Sun's altitude, want p', k', E deg, correction',")
    print("// what the case is (tools/additional_correction/truth.py cases)")
    for case in CASES:
        body, year, day, ut, h, sun, what = case
        p, k, e, c = case_values(case)
        print(f'{{"{body}", {year}, {day}, {ut}, {h}, {sun}, {p:.4f}, {k:.4f}, {e:.3f}, {c:.4f}, '
              f'"{what}"}},')
    day, ut, lat, lon, h = SIGHT
    print()
    print(f"// The sight of day {day} at {ut} h UT from {lat} N {lon} W, Ha {h}: body, year, the Sun's")
    print("// altitude there, want correction'")
    for body, year in SIGHT_BODIES:
        sun = sun_altitude_at(year, day + ut / 24.0, lat, lon)
        _, _, _, c = case_values((body, year, day, ut, h, sun, ""))
        print(f'{{"{body}", {year}, {sun:.4f}, {c:.4f}}},')
    return 0


# ---- true sights ------------------------------------------------------------------------


def _unit(v):
    return v / np.linalg.norm(v, axis=-1, keepdims=True)


def vector(ra_h, dec_deg):
    ra, dec = np.radians(ra_h * 15.0), np.radians(dec_deg)
    return np.stack([np.cos(dec) * np.cos(ra), np.cos(dec) * np.sin(ra), np.sin(dec)], axis=-1)


def refraction(ha):
    return np.tan(np.radians(ha) - np.arctan(12.0 * ha + 36.0)) / 60.0


def apparent_from_true(h):
    """Ha with Ha + R(Ha) = h (degrees), by iteration."""
    ha = np.array(h, dtype=float)
    for _ in range(30):
        ha = ha + (h - (ha + refraction(ha)))
    return ha


def year_sights(year: int, seed: int = 31):
    """Rows (body, kind, ut text, lat, lon, hs, truth Ho) of the year's true sights."""
    src.set_year(year)
    de = src.De405()
    rng = np.random.default_rng(seed * 10000 + year)
    last = 366 if src.is_leap(year) else 365
    per_day = 48
    day = np.repeat(np.arange(1, last + 1), per_day)
    seconds = rng.integers(0, 86400, len(day))
    d = day + seconds / 86400.0
    lat = rng.uniform(-60.0, 60.0, len(d))
    lon = rng.uniform(-180.0, 180.0, len(d))
    gast = np.radians(src.gast_hours(d) * 15.0)
    # The observer: geodetic vertical and geocentric position (km), true equator of date.
    xyz = erfa.gd2gc(1, np.radians(lon), np.radians(lat), np.zeros(len(d))) / 1000.0
    c, s = np.cos(gast), np.sin(gast)
    obs = np.stack([xyz[:, 0] * c - xyz[:, 1] * s, xyz[:, 0] * s + xyz[:, 1] * c, xyz[:, 2]], axis=-1)
    lst = gast + np.radians(lon)
    up = np.stack([np.cos(np.radians(lat)) * np.cos(lst), np.cos(np.radians(lat)) * np.sin(lst),
                   np.sin(np.radians(lat))], axis=-1)
    sra, sdec, sdist = src.body_place(de, "sun", d)
    sun_geo = vector(sra, sdec)
    sun_alt = np.degrees(np.arcsin(np.sum(sun_geo * up, axis=1)))
    rows = []
    for body, name in (("venus", "VENUS"), ("mars", "MARS")):
        ra, dec, dist = src.body_place(de, body, d)
        geo = vector(ra, dec)
        elong = np.degrees(np.arccos(np.clip(np.sum(geo * sun_geo, axis=1), -1, 1)))
        truth = np.degrees(np.arcsin(np.sum(geo * up, axis=1)))
        topo = geo * dist[:, None] - obs
        sun_topo = sun_geo * sdist[:, None] - obs
        tdist = np.linalg.norm(topo, axis=1)
        v = topo / tdist[:, None]
        # Phase angle at the planet between the Sun and the observer, and the centre of light.
        to_sun = sun_topo - topo
        cos_i = np.sum(_unit(to_sun) * (-v), axis=1)
        lit = (1.0 + cos_i) / 2.0
        k = 4.0 / (3.0 * math.pi) * 2.0 * np.arcsin(RADIUS_KM[body] / tdist) * (1.0 - lit)
        sv = _unit(sun_topo)
        w = _unit(sv - np.sum(sv * v, axis=1)[:, None] * v)
        light = _unit(v + k[:, None] * w)
        seen = np.degrees(np.arcsin(np.sum(light * up, axis=1)))
        kinds = [("twilight", (sun_alt >= -12.0) & (sun_alt <= 0.0))]
        if body == "venus":
            kinds.append(("daylight", sun_alt > 0.0))
        for kind, sun_ok in kinds:
            ok = sun_ok & (elong >= 10.0) & (truth >= 5.0) & (truth <= 85.0)
            for dd in range(1, last + 1):
                idx = np.nonzero(ok[(dd - 1) * per_day:dd * per_day])[0][:2] + (dd - 1) * per_day
                for i in idx:
                    ha = float(apparent_from_true(seen[i]))
                    hs = ha + 1.76 * math.sqrt(EYE_M) / 60.0
                    when = (datetime.datetime(year, 1, 1) + datetime.timedelta(days=int(day[i]) - 1,
                                                                               seconds=int(seconds[i])))
                    rows.append((name, kind, when.strftime("%Y-%m-%dT%H:%M:%S"), float(lat[i]),
                                 float(lon[i]), hs, float(truth[i]), float(sun_alt[i]), float(elong[i])))
    return rows


def sights(build: pathlib.Path) -> int:
    with concurrent.futures.ProcessPoolExecutor(min(os.cpu_count() or 1, 4)) as pool:
        rows = [r for year_rows in pool.map(year_sights, range(src.FIRST_YEAR, src.LAST_YEAR + 1))
                for r in year_rows]
    with tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False) as book:
        book.write("id,body,ut,lat,lon,he,hs,ic\n")
        for i, (name, kind, ut, lat, lon, hs, *_rest) in enumerate(rows):
            book.write(f"{i},{name},{ut},{lat:.8f},{lon:.8f},{EYE_M},{hs:.10f},0\n")
        path = book.name
    out = subprocess.run([str(build / "celnav"), "reduce", path], capture_output=True, text=True)
    os.unlink(path)
    lines = out.stdout.splitlines()
    header = lines[0].split(",")
    ho_col, id_col = header.index("ho"), header.index("id")
    worst: dict = {}
    count: dict = {}
    for line in lines[1:]:
        cells = line.split(",")
        i = int(cells[id_col])
        name, kind, ut, lat, lon, hs, truth, sun_alt, elong = rows[i]
        err = (float(cells[ho_col]) - truth) * 60.0
        decade = f"{(int(ut[:4]) - 1) // 10 * 10 + 1}-{(int(ut[:4]) - 1) // 10 * 10 + 10}"
        for key in ((name, kind, decade), (name, kind, "all")):
            count[key] = count.get(key, 0) + 1
            if abs(err) > abs(worst.get(key, (0.0,))[0]):
                worst[key] = (err, ut, lat, lon, sun_alt, elong)
    print("body   kind      decade      sights  worst Ho - truth'  (when, lat, lon, Sun's altitude, E)")
    for key in sorted(worst):
        err, ut, lat, lon, sun_alt, elong = worst[key]
        print(f"{key[0]:6s} {key[1]:9s} {key[2]:10s} {count[key]:7d}  {err:+.4f}   "
              f"{ut} {lat:.2f} {lon:.2f} {sun_alt:.1f} {elong:.1f}")
    return 0


# ---- the table against the physics, every day ---------------------------------------------

GRID_HA = np.arange(0.0, 90.1, 5.0)
GRID_SUN = np.arange(-20.0, 90.1, 5.0)


def year_table(args):
    """Worst |table - physics| (minutes) of a year per body, at a random instant of every day,
    over the grid of build/additional_correction_samples where the geometry allows it."""
    year, build = args
    src.set_year(year)
    de = src.De405()
    rng = np.random.default_rng(3100 + year)
    last = 366 if src.is_leap(year) else 365
    d = np.arange(1, last + 1) + rng.uniform(0.0, 1.0, last)
    out = {}
    for body, name in (("venus", "VENUS"), ("mars", "MARS")):
        p, k, e = geometry(de, body, d)
        text = "".join(f"{name}\t{year}\t{x!r}\n" for x in d)
        run = subprocess.run([str(build / "additional_correction_samples")], input=text,
                             capture_output=True, text=True, check=True)
        got = np.array([[float(v) for v in line.split()] for line in run.stdout.splitlines()])
        grid = got[:, 3:].reshape(len(d), len(GRID_SUN), len(GRID_HA))
        h = GRID_HA[None, None, :]
        sun = GRID_SUN[None, :, None]
        ee = e[:, None, None]
        want = correction(p[:, None, None], k[:, None, None], ee, h, sun)
        possible = (np.abs(h - sun) <= ee) & (ee <= 180.0 - np.abs(h + sun)) & (ee >= 10.0)
        diff = np.where(possible, np.abs(grid - want), 0.0)
        worst = diff.max(axis=(1, 2))
        i = int(np.argmax(worst))
        far = e >= 10.0
        out[name] = (float(worst.max()), float(d[i]), int(far.sum()),
                     float(np.abs(got[:, 0] - p)[far].max()), float(np.abs(got[:, 1] - k)[far].max()))
    return year, out


def table(build: pathlib.Path) -> int:
    with concurrent.futures.ProcessPoolExecutor(min(os.cpu_count() or 1, 4)) as pool:
        results = list(pool.map(year_table, [(y, build) for y in range(src.FIRST_YEAR, src.LAST_YEAR + 1)]))
    print("body   decade      days  worst |table - physics|'  (year, day)   |p| diff'  |k| diff'")
    for name in ("VENUS", "MARS"):
        for first in list(range(2001, 2051, 10)) + [None]:
            rows = [(y, r[name]) for y, r in results if first is None or first <= y < first + 10]
            year, (worst, day, _, _, _) = max(rows, key=lambda row: row[1][0])
            days = sum(r[2] for _, r in rows)
            dp = max(r[3] for _, r in rows)
            dk = max(r[4] for _, r in rows)
            label = "all" if first is None else f"{first}-{first + 9}"
            print(f"{name:6s} {label:10s} {days:5d}  {worst:.4f}                  ({year}, {day:.2f})"
                  f"   {dp:.4f}     {dk:.4f}")
    return 0


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("what", choices=["cases", "table", "sights"])
    parser.add_argument("--build", default=str(HERE.parent.parent / "build"))
    args = parser.parse_args()
    if args.what == "cases":
        return cases()
    return (table if args.what == "table" else sights)(pathlib.Path(args.build))


if __name__ == "__main__":
    sys.exit(main())
