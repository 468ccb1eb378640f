#!/usr/bin/python3
"""Runs of sights of one body made backwards from a true position, for `celnav fix`.

    /usr/bin/python3 tools/sights/run.py > tools/sights/run.txt

Needs Debian's python3-numpy and python3-erfa.  A ship lies still or steams at 15 knots;
each run is five to seven sights of one body a minute or so apart.  At every sight the true
altitude of the body at the ship's true position is worked from JPL DE405 reduced with ERFA
(almanac() of tools/sights/sight_textbook.py, not the almanac's tables), the textbook
corrections are undone (Bennett's refraction, the Sun's semi-diameter, the Moon's parallax
and semi-diameter, dip 1.76' sqrt(h), the index correction), a little noise of a fixed seed
is added and the reading is rounded to 0.1' as read off the sextant.  One sight of some
runs is 3.0' off: the sight the fix must leave out.

What a run must give, worked here from the truth alone:

  middle time   the mean UT of the sights without the bad one, rounded to the second
  DR there      the least-squares straight line of the rows' DR positions against time, at
                the middle time (the one DR itself when the rows give one)
  intercept     Hc - Ho at the middle time, minutes, positive away: Hc of the body from the
                DR there, Ho its true altitude from the ship's true position then

The last block is the table of tests/fix_run_test.cpp (tests/fix_run_cases.inc): the books
with the true position at the last sight, and the runs with their truth.
"""
from __future__ import annotations

import math
import pathlib
import random
import sys

import numpy as np

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import sight_textbook as tb  # noqa: E402

SEED = 2028
BAD_MINUTES = 3.0

# name, (month, day of 2028), start UT (h, m), true position at the start (lat, lon east +),
# course, speed (knots), DR error (north, east nmi), height of eye (m), IC ('), noise of a
# reading (' standard deviation), the way the rows give the run ("one": one DR, with course
# and speed columns when the ship moves; "track": the DR of each row, the true track moved
# by the error), and the
# runs: (body, sights, start minute, the bad sight 1-based or 0).
BOOKS = [
    ("three_star_runs_still", (11, 15), (17, 0), (45.30, 7.20), 0.0, 0.0, (6.0, -5.0), 10.0, 0.0, 0.1,
     "one", [("VEGA", 6, 0, 3), ("CAPELLA", 5, 7, 0), ("ALTAIR", 7, 13, 5)]),
    # The same sights with eight times the noise and no bad one: the fix's ellipse must grow.
    ("three_star_runs_still_noisy", (11, 15), (17, 0), (45.30, 7.20), 0.0, 0.0, (6.0, -5.0), 10.0, 0.0,
     0.8, "one", [("VEGA", 6, 0, 0), ("CAPELLA", 5, 7, 0), ("ALTAIR", 7, 13, 0)]),
    ("star_runs_15_knots", (10, 5), (18, 30), (50.10, -5.30), 60.0, 15.0, (-6.0, 4.0), 5.0, -0.8, 0.1,
     "one", [("ARCTURUS", 6, 0, 4), ("ALTAIR", 5, 7, 0), ("VEGA", 7, 13, 0)]),
    ("sun_run_15_knots_and_moon", (3, 2), (15, 0), (38.00, -28.00), 200.0, 15.0, (4.0, 5.0), 3.0, 0.4,
     0.1, "track", [("SUN LL", 7, 0, 6), ("MOON LL", 1, 8, 0)]),
    # Two runs of clean readings, no bad sight: nothing may be named.
    ("two_star_runs_clean", (11, 15), (17, 0), (45.30, 7.20), 0.0, 0.0, (6.0, -5.0), 10.0, 0.0, 0.05,
     "one", [("VEGA", 5, 0, 0), ("ALTAIR", 6, 6, 0)]),
]


def true_place(start, course, speed, seconds):
    """The ship's true position after seconds of its run, degrees (east positive)."""
    return tb.sail(start[0], start[1], course, speed * seconds / 3600.0)


def offset(lat, lon, north, east):
    """A position moved by north and east nautical miles (a small offset, plane sailing)."""
    return lat + north / 60.0, lon + east / (60.0 * math.cos(math.radians(lat)))


def body_at(body, doy, seconds, lat, lon):
    """The geocentric altitude and azimuth of a body from a place, with its SD and HP."""
    gha, dec, dist = tb.almanac(body, doy + seconds / 86400.0)
    h, zn = tb.altitude_azimuth(lat, dec, (gha + lon) % 360.0)
    sd = tb.sun_semi_diameter(dist) if body.startswith("SUN") else 0.0
    hp = tb.horizontal_parallax(body, dist)
    return h, zn, sd, hp


def reading(body, ho, sd, hp, eye, ic, error_minutes):
    """The sextant reading of a true altitude (degrees), with an error, rounded to 0.1'."""
    ha = ho
    for _ in range(30):
        ha = ho - tb.main_correction(body, ha, hp, sd)
    hs = ha + 1.76 * math.sqrt(eye) / 60.0 - ic / 60.0 + error_minutes / 60.0
    return round(hs * 600.0) / 600.0


def stamp(month, dom, seconds):
    s = int(seconds)
    return f"2028-{month:02d}-{dom + s // 86400:02d}T{s // 3600 % 24:02d}:{s // 60 % 60:02d}:{s % 60:02d}"


def dm(hs):
    tenths = round(hs * 600.0)
    return f"{tenths // 600} {tenths % 600 / 10:04.1f}"


def make(book, r):
    (name, (month, dom), (h0, m0), start, course, speed, (err_n, err_e), eye, ic, noise, way,
     runs) = book
    doy = tb.day_of_year(dom, month)
    t0 = h0 * 3600 + m0 * 60
    # The times of every sight: a minute apart give or take a quarter, from each run's start.
    sights = []
    for body, count, start_minute, bad in runs:
        t = t0 + start_minute * 60
        for k in range(count):
            sights.append((body, t, k + 1 == bad))
            t += r.randint(45, 75)
    t_last = max(t for _, t, _ in sights)
    dr_one = offset(*true_place(start, course, speed, t_last - t0), err_n, err_e)
    columns = way == "one" and speed > 0
    header = "id,body,ut,lat,lon,he,hs,ic" + (",course,speed" if columns else "")
    rows, made = [header], []
    for i, (body, t, bad) in enumerate(sights):
        true = true_place(start, course, speed, t - t0)
        dr = dr_one if way == "one" else offset(*true, err_n, err_e)
        dr = (round(dr[0], 6), round(dr[1], 6))
        ho, zn, sd, hp = body_at(body, doy, t, true[0], true[1])
        error = r.gauss(0.0, noise) + (BAD_MINUTES if bad else 0.0)
        hs = reading(body, ho, sd, hp, eye, ic, error)
        run = f",{course:.1f},{speed:.1f}" if columns else ""
        rows.append(f"s{i + 1},{body},{stamp(month, dom, t)},{dr[0]:.6f},{dr[1]:.6f},{eye},{dm(hs)},{ic}{run}")
        made.append(dict(body=body, t=t, bad=bad, row=i + 2, dr=dr, ho=ho, zn=zn))
    truths = []
    for body, count, _, bad in runs:
        if count < 3:
            continue
        mine = [s for s in made if s["body"] == body]
        used = [s for s in mine if not s["bad"]]
        times = np.array([s["t"] for s in used], dtype=float)
        middle = math.floor(times.mean() + 0.5)
        # The DR at the middle time, and Hc from it; Ho from the true position then.
        lat_fit = np.polyfit(times - middle, [s["dr"][0] for s in used], 1)
        lon_fit = np.polyfit(times - middle, [s["dr"][1] for s in used], 1)
        dr_mid = (float(lat_fit[1]), float(lon_fit[1]))
        hc, zn, _, _ = body_at(body, doy, middle, *dr_mid)
        true = true_place(start, course, speed, middle - t0)
        ho, _, _, _ = body_at(body, doy, middle, *true)
        bad_row = next((s["row"] for s in mine if s["bad"]), 0)
        truths.append(dict(book=name, body=body, middle=stamp(month, dom, middle), bad_row=bad_row,
                           intercept=(hc - ho) * 60.0, dr=dr_mid, zn=zn))
    true_last = true_place(start, course, speed, t_last - t0)
    return dict(name=name, true=true_last, rows=rows, runs=truths, noise=noise)


def main() -> int:
    # Every book draws from the seed afresh: the noisy book has the times and the draws of
    # the first, its errors eight times as large.
    made = [make(b, random.Random(SEED)) for b in BOOKS]
    print("# Runs of sights made backwards from true positions (tools/sights/run.py)")
    for m in made:
        print(f"{m['name']}: true position at the last sight {m['true'][0]:.6f} {m['true'][1]:.6f}"
              f" (north, east positive); noise {m['noise']}'")
        for t in m["runs"]:
            print(f"  run of {t['body']:9s} middle {t['middle']}  DR {t['dr'][0]:.6f} {t['dr'][1]:.6f}"
                  f"  intercept {t['intercept']:+.3f}' (positive away)  Zn {t['zn']:.1f}  bad row {t['bad_row']}")
        for row in m["rows"]:
            print("  " + row)
    print()
    print("// name, true latitude and longitude at the last sight (north, east positive), sight book")
    print("constexpr RunBook kRunBooks[] = {")
    for m in made:
        book = "\\n".join(m["rows"]) + "\\n"
        print(f'    {{"{m["name"]}", {m["true"][0]:.7f}, {m["true"][1]:.7f},\n     "{book}"}},')
    print("};")
    print("// book, body, middle time (UT), row of the sight 3' off (the header is row 1; 0 none),")
    print("// DR latitude and longitude at the middle time, true intercept there (minutes, positive away)")
    print("constexpr TrueRun kTrueRuns[] = {")
    for m in made:
        for t in m["runs"]:
            print(f'    {{"{t["book"]}", "{t["body"]}", "{t["middle"]}", {t["bad_row"]}, {t["dr"][0]:.7f}, '
                  f'{t["dr"][1]:.7f}, {t["intercept"]:.4f}}},')
    print("};")
    return 0


if __name__ == "__main__":
    sys.exit(main())
