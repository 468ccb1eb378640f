#!/usr/bin/python3
"""The Ho of the Sun, Jupiter and Saturn against true topocentric sights, 2001 to 2050.

    /usr/bin/python3 tools/sights/sun_parallax.py [--celnav build/celnav] > tools/sights/sun_parallax.txt

Needs Debian's python3-numpy and python3-erfa.  Every sight is made from JPL DE405 reduced
to apparent places with ERFA (tools/ephemeris/sources.py), independently of the C++ code:

  geocentric   GHA, declination and distance D of the body; the geocentric altitude h of
               its centre from the observer's geodetic vertical is what Ho stands for (the
               altitude that Hc is computed to)
  topocentric  the body's vector less the observer's (erfa.gd2gc, WGS84, sea level), its
               altitude h' from the same vertical, and the Sun's semi-diameter seen from
               there, asin(696000 km / D')
  the reading  the limb at h' -+ SD', raised by the refraction of the program's formula
               (tan(Ha - atan(12 Ha + 36)) minutes, solved for Ha), and the dip
               -1.76' sqrt(HE) and the index correction taken back: Hs, unrounded

The sights are worked by `celnav reduce` (with --celnav) and its Ho compared with h: the
error of the correction chain (parallax, semi-diameter, the almanac's SD and distance).
The figure "without parallax" is Ho less the hp column times cos Ha, what the chain gave
before it took the Sun's parallax.  Jupiter's and Saturn's HP (the hp column) is compared
with asin(6378.137 km / D) every five days.

The last two blocks are tests/sun_parallax_cases.inc (Sun sights of every decade at 10 to 85
degrees: name, body, UT year, day of year, UT hours, latitude, longitude west positive, HE,
Hs, IC minutes, true geocentric altitude) and tests/planet_parallax_cases.inc (the HP of
Jupiter and Saturn: body, year, day of year, UT hours, HP arcseconds).
"""
from __future__ import annotations

import argparse
import csv
import datetime
import io
import math
import pathlib
import subprocess
import sys

import erfa
import numpy as np

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import sight_textbook as tb  # noqa: E402
import sources as src  # noqa: E402  (put on the path by sight_textbook)

SUN_RADIUS_KM = src.SUN_RADIUS_KM
SIGHTS_PER_YEAR = 120
SEED = 20270104
DE405 = src.De405(src.mjd_of_day0(src.FIRST_YEAR) - 40.0, src.mjd_of_day0(src.LAST_YEAR) + 430.0)


def apparent_altitude(true_limb: float) -> float:
    """Ha whose refraction (the program's formula) brings it down to the true altitude."""
    ha = true_limb
    for _ in range(30):
        ha = true_limb - tb.refraction(ha)
    return ha


def place(body: str, days: np.ndarray):
    """GHA, declination (degrees) and distance (km) of a body at almanac day numbers."""
    ra, dec, dist = src.body_place(DE405, tb.BODY[body], days)
    gha = (15.0 * (src.gast_hours(days) - ra)) % 360.0
    return gha, dec, dist


def altitudes(gha, dec, dist_km, lat, lon_east):
    """Geocentric and topocentric altitudes (degrees) and the topocentric distance (km)."""
    lam, phi = math.radians(lon_east), math.radians(lat)
    d, g = math.radians(dec), math.radians(gha)
    # Earth-fixed, x to Greenwich, z to the north pole; the body's longitude is -GHA.
    body = dist_km * np.array([math.cos(d) * math.cos(-g), math.cos(d) * math.sin(-g), math.sin(d)])
    observer = np.array(erfa.gd2gc(1, lam, phi, 0.0)) / 1000.0
    up = np.array([math.cos(phi) * math.cos(lam), math.cos(phi) * math.sin(lam), math.sin(phi)])
    topo = body - observer
    h_geo = math.degrees(math.asin(float(body @ up) / dist_km))
    r = float(np.linalg.norm(topo))
    h_topo = math.degrees(math.asin(float(topo @ up) / r))
    return h_geo, h_topo, r


def make_sights(rng, year: int, bodies, count: int, min_alt: float):
    """Sights of a year: random instants, positions within 70 degrees of the equator, the
    body at min_alt or higher; heights of eye 0 to 20 m, index corrections -3' to +3'."""
    src.set_year(year)
    last = 366 if src.is_leap(year) else 365
    out = []
    while len(out) < count:
        # Instants of whole seconds, as a sight book gives them.
        days = 1.0 + np.round(rng.uniform(0.0, last, 64) * 86400.0) / 86400.0
        for body in bodies:
            gha, dec, dist = place(body, days)
            for k in range(len(days)):
                lat = rng.uniform(-70.0, 70.0)
                lon = rng.uniform(-180.0, 180.0)
                h_geo, h_topo, r = altitudes(gha[k], dec[k], dist[k], lat, lon)
                if h_geo < min_alt or len(out) >= count:
                    continue
                limb = 0.0
                if body.startswith("SUN"):
                    sd = math.degrees(math.asin(SUN_RADIUS_KM / r))
                    limb = sd if body == "SUN UL" else -sd
                # The reading: the limb refracted, the dip and IC taken back.
                ha = apparent_altitude(h_topo + limb)
                he = round(rng.uniform(0.0, 20.0), 1)
                ic = round(rng.uniform(-3.0, 3.0), 1)
                hs = ha + 1.76 * math.sqrt(he) / 60.0 - ic / 60.0
                seconds = round((float(days[k]) - 1.0) * 86400.0)
                stamp = datetime.datetime(year, 1, 1) + datetime.timedelta(seconds=seconds)
                out.append(dict(body=body, year=year, day=float(days[k]), stamp=stamp, lat=lat, lon=lon,
                                he=he, ic=ic, hs=hs, h_geo=h_geo, h_topo=h_topo, ha=ha))
    return out


def reduce_book(celnav: str, sights):
    """Runs the sights through `celnav reduce`; returns its rows in order."""
    book = io.StringIO()
    w = csv.writer(book)
    w.writerow(["id", "body", "ut", "lat", "lon", "he", "hs", "ic"])
    for i, s in enumerate(sights):
        w.writerow([i, s["body"], s["stamp"].strftime("%Y-%m-%dT%H:%M:%S"), f"{s['lat']:.8f}",
                    f"{s['lon']:.8f}", s["he"], f"{s['hs']:.10f}", s["ic"]])
    run = subprocess.run([celnav, "reduce", "-"], input=book.getvalue(), capture_output=True, text=True,
                         check=True)
    return list(csv.DictReader(io.StringIO(run.stdout)))


def decade(year: int) -> str:
    first = (year - 1) // 10 * 10 + 1
    return f"{first}-{first + 9}"


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--celnav", default="build/celnav")
    args = parser.parse_args()
    rng = np.random.default_rng(SEED)
    sights = []
    for year in range(src.FIRST_YEAR, src.LAST_YEAR + 1):
        for body in ("SUN LL", "SUN UL"):
            sights += make_sights(rng, year, [body], SIGHTS_PER_YEAR, 10.0)
        for body in ("JUPITER", "SATURN"):
            sights += make_sights(rng, year, [body], 12, 10.0)
    rows = reduce_book(args.celnav, sights)
    worst, worst_old, count = {}, {}, {}
    for s, r in zip(sights, rows):
        err = (float(r["ho"]) - s["h_geo"]) * 60.0
        hp = float(r["hp"] or 0.0)
        old = err - hp * math.cos(math.radians(float(r["ha"]))) * 60.0
        key = (s["body"][:3], decade(s["year"]))
        count[key] = count.get(key, 0) + 1
        if abs(err) > abs(worst.get(key, (0.0,))[0]):
            worst[key] = (err, s)
        worst_old[key] = max(worst_old.get(key, 0.0), abs(old))
        s["err"] = err
    print("# Ho - true geocentric altitude, sights made from topocentric truth (DE405 + ERFA)")
    print(f"# {len(sights)} sights, {SIGHTS_PER_YEAR * 2} of the Sun and 24 of Jupiter and Saturn a year,"
          " altitudes 10 deg and above")
    print("# body decade count worst(') at (date, Ho) | worst without parallax (')")
    for key in sorted(worst):
        err, s = worst[key]
        print(f"{key[0]} {key[1]} {count[key]:5d} {err:+.4f} at {s['stamp']:%Y-%m-%d} {s['h_geo']:.1f} deg"
              f" | {worst_old[key]:.4f}")
    for lo, hi in ((10, 20), (20, 40), (40, 60), (60, 90)):
        band = [abs(s["err"]) for s in sights if s["body"].startswith("SUN") and lo <= s["h_geo"] < hi]
        print(f"Sun {lo:2d}-{hi:2d} deg: {len(band)} sights, worst {max(band):.4f}'")

    # Jupiter's and Saturn's HP every five days against their distance.
    print()
    print("# HP of Jupiter and Saturn (hp column) against asin(6378.137 km / D), every 5 days")
    hp_sights, truth = [], []
    for year in range(src.FIRST_YEAR, src.LAST_YEAR + 1):
        src.set_year(year)
        days = np.arange(1.0, 366.0, 5.0) + 0.5
        for body in ("JUPITER", "SATURN"):
            _, _, dist = place(body, days)
            for day, dkm in zip(days, dist):
                stamp = datetime.datetime(year, 1, 1) + datetime.timedelta(days=float(day) - 1.0)
                hp_sights.append(dict(body=body, year=year, day=float(day), stamp=stamp, lat=0.0, lon=0.0,
                                      he=0.0, ic=0.0, hs=30.0))
                truth.append(math.degrees(math.asin(src.EARTH_RADIUS_KM / dkm)) * 3600.0)
    rows = reduce_book(args.celnav, hp_sights)
    for body in ("JUPITER", "SATURN"):
        errs = [float(r["hp"]) * 3600.0 - t for s, r, t in zip(hp_sights, rows, truth) if s["body"] == body]
        vals = [t for s, t in zip(hp_sights, truth) if s["body"] == body]
        print(f"{body}: HP {min(vals):.3f}\" to {max(vals):.3f}\", worst error {max(map(abs, errs)):.4f}\""
              f" ({max(map(abs, errs)) / 60.0:.6f}')")

    # The tables of the C++ test: Sun sights of every decade at spread altitudes, and HP.
    print()
    print("// name, body, year, dayOfYear, UT h, lat, lon (west +), HE, Hs, IC', true geocentric altitude")
    picked = []
    bands = [(10, 15), (15, 25), (25, 40), (40, 60), (60, 90)]
    for first in range(2001, 2051, 10):
        for b, (lo, hi) in enumerate(bands):
            for s in sights:
                if (s["body"] == ("SUN LL" if b % 2 == 0 else "SUN UL") and first <= s["year"] < first + 10 and lo <= s["h_geo"] < hi
                        and s["year"] == first + 2 * b):
                    picked.append(s)
                    break
    for s in picked:
        doy = int(math.floor(s["day"]))
        ut = (s["day"] - doy) * 24.0
        name = f"{s['body'][4:].lower()}_{s['stamp']:%Y%m%d}"
        print(f'{{"{name}", "{s["body"]}", {s["year"]}, {doy}, {ut!r}, {s["lat"]!r}, {-s["lon"]!r}, '
              f'{s["he"]}, {s["hs"]!r}, {s["ic"]}, {s["h_geo"]!r}}},')
    print()
    print("// body, year, dayOfYear, UT h, HP arcseconds")
    for s, t in list(zip(hp_sights, truth))[:: len(hp_sights) // 12]:
        doy = int(math.floor(s["day"]))
        print(f'{{"{s["body"]}", {s["year"]}, {doy}, {(s["day"] - doy) * 24.0!r}, {t:.5f}}},')
    return 0


if __name__ == "__main__":
    sys.exit(main())
