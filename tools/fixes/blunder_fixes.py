#!/usr/bin/python3
"""Two-sight fixes with one sextant reading wrong, from JPL DE405.

    /usr/bin/python3 tools/fixes/blunder_fixes.py > tools/fixes/blunder_fixes.txt

Needs Debian's python3-numpy and python3-erfa.  Each pair is made backwards from a true
position as in form_fixes.py (DE405 through tools/ephemeris/sources.py, the corrections
undone in their textbook form, the reading rounded to 0.1'); both sights are taken from one
DR position (no run).  Then the reading of a sight is put wrong by a chosen amount, as a
navigator misreading the sextant by a degree would, and for the pair as read:

  Ho           the observed altitude of each reading, the textbook corrections applied
  intercept    Ho - Hc, Hc the altitude from the DR position (minutes; + toward)
  fix          the intersection of the two circles of equal altitude (the points whose
               dot product with the unit vector of each geographical position is sin Ho)
               nearer the DR position, and its distance from the DR position (nm)
  cut          the acute angle between the two lines at the DR position (the azimuths'
               difference folded into 0 to 90 degrees)

The last block is the table of tests/form_fix_truth_test.cpp, which types each pair through the
form and checks what the fix screen shows and flags.
"""
from __future__ import annotations

import math
import pathlib
import sys

import numpy as np

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import form_fixes as ff  # noqa: E402
import sight_textbook as tb  # noqa: E402  (put on the path by form_fixes)

# name; true position = DR position (lat, lon: degrees, N and W positive); height of eye (m);
# index correction ('); two sights: body, (day, month), UT (h, m, s); the errors put into the
# first and the second reading (minutes of arc).
PAIRS = [
    ("saturn_then_vega_70_minutes_low", (46.1667, 16.3333), 10.0, 0.0,
     ("SATURN", (15, 12), (18, 15, 0)), ("VEGA", (15, 12), (18, 17, 0)), (0.0, -70.0)),
    ("saturn_then_vega_as_read", (46.1667, 16.3333), 10.0, 0.0,
     ("SATURN", (15, 12), (18, 15, 0)), ("VEGA", (15, 12), (18, 17, 0)), (0.0, 0.0)),
    ("low_cut_half_a_degree_low", (36.5000, -30.2000), 3.0, 0.0,
     ("KOCHAB", (12, 9), (16, 50, 0)), ("DUBHE", (12, 9), (16, 53, 30)), (0.0, -30.0)),
    ("good_cut_70_minutes_high", (41.2170, 69.8040), 3.0, 0.0,
     ("ARCTURUS", (12, 9), (23, 40, 10)), ("ALTAIR", (12, 9), (23, 46, 40)), (0.0, 70.0)),
    ("first_of_two_90_minutes_high", (41.2170, 69.8040), 3.0, 0.0,
     ("ALTAIR", (12, 9), (23, 40, 10)), ("ARCTURUS", (12, 9), (23, 46, 40)), (90.0, 0.0)),
]


def unit(lat: float, lon_west: float) -> np.ndarray:
    la, lo = math.radians(lat), math.radians(-lon_west)
    return np.array([math.cos(la) * math.cos(lo), math.cos(la) * math.sin(lo), math.sin(la)])


def position(v: np.ndarray):
    v = v / np.linalg.norm(v)
    return math.degrees(math.asin(v[2])), -math.degrees(math.atan2(v[1], v[0]))


def distance_nm(a: np.ndarray, b: np.ndarray) -> float:
    return 60.0 * math.degrees(math.atan2(np.linalg.norm(np.cross(a, b)), float(np.dot(a, b))))


def observed(s: dict, hs: float, eye: float, ic: float) -> float:
    """Ho from a reading Hs (degrees) through the textbook corrections."""
    ha = hs + ic / 60.0 - 1.76 * math.sqrt(eye) / 60.0
    return ha + tb.main_correction(s["body"], ha, s["hp"], s["sd"])


def intersect(g1, h1, g2, h2, dr):
    """The point of both circles nearer dr, or None when they do not meet."""
    c = float(np.dot(g1, g2))
    s1, s2 = math.sin(math.radians(h1)), math.sin(math.radians(h2))
    a = (s1 - s2 * c) / (1 - c * c)
    b = (s2 - s1 * c) / (1 - c * c)
    base = a * g1 + b * g2
    rest = 1.0 - float(np.dot(base, base))
    if rest < 0:
        return None
    n = np.cross(g1, g2)
    n = n / np.linalg.norm(n)
    points = [base + math.sqrt(rest) * n, base - math.sqrt(rest) * n]
    return min(points, key=lambda p: distance_nm(p, dr))


def work(pair):
    name, true, eye, ic, s1, s2, errors = pair
    a = ff.sight(*s1, true, eye, ic)
    b = ff.sight(*s2, true, eye, ic)
    for s, error in zip((a, b), errors):
        s["hs"] = round((s["hs"] + error / 60.0) * 600.0) / 600.0
    dr = unit(*true)
    lines = []
    for s in (a, b):
        ho = observed(s, s["hs"], eye, ic)
        hc, zn = tb.altitude_azimuth(true[0], s["dec"], (s["gha"] - true[1]) % 360.0)
        lines.append(dict(s=s, ho=ho, intercept=60.0 * (ho - hc), zn=zn, gp=unit(s["dec"], s["gha"])))
    fix = intersect(lines[0]["gp"], lines[0]["ho"], lines[1]["gp"], lines[1]["ho"], dr)
    cut = abs(ff.wrap180(lines[0]["zn"] - lines[1]["zn"]))
    cut = 180.0 - cut if cut > 90.0 else cut
    return dict(name=name, true=true, eye=eye, ic=ic, errors=errors, lines=lines, cut=cut,
                fix=None if fix is None else position(fix),
                distance=None if fix is None else distance_nm(fix, dr))


def main() -> int:
    rows = [work(p) for p in PAIRS]
    print("# Two-sight fixes of 2028 with one reading wrong (tools/fixes/blunder_fixes.py)")
    print(f"# TT - UT1 = {ff.src.DELTA_T} s; angles in degrees; W and N positive")
    for r in rows:
        fix = "none" if r["fix"] is None else f"{r['fix'][0]:.4f} {r['fix'][1]:.4f}, {r['distance']:.1f} nm from DR"
        print(f"{r['name']}: DR {r['true'][0]:.4f} {r['true'][1]:.4f}, readings off by "
              f"{r['errors'][0]:g}' and {r['errors'][1]:g}', cut {r['cut']:.1f}, fix {fix}")
        for ln in r["lines"]:
            s = ln["s"]
            print(f"  {s['body']:9s} 2028-{s['month']:02d}-{s['dom']:02d} "
                  f"{s['hms'][0]:02d}:{s['hms'][1]:02d}:{s['hms'][2]:02d} UT  Hs {ff.packed(s['hs'])}"
                  f"  Ho {ln['ho']:.5f}  Zn {ln['zn']:.1f}  intercept {ln['intercept']:+.1f}'")
    print()
    print("// name, HE m, IC', DR lat, DR lon (packed, hemisphere), then per sight: body, date,")
    print("// UT, Hs packed; the intercepts (', + toward), the fix distance from DR (nm) and the cut")
    for r in rows:
        lat, lon = r["true"]
        cells = [f'"{r["name"]}"', f'"{r["eye"]:g}"', f'"{r["ic"]:g}"',
                 f'"{ff.packed(lat)}", "{ff.hemisphere(lat, "n", "s")}"',
                 f'"{ff.packed(lon)}", "{ff.hemisphere(lon, "w", "e")}"']
        for ln in r["lines"]:
            s = ln["s"]
            cells += [f'"{s["body"]}"', f'"{s["dom"]:02d}{s["month"]:02d}"',
                      f'"{s["hms"][0]:02d}{s["hms"][1]:02d}{s["hms"][2]:02d}"', f'"{ff.packed(s["hs"])}"']
        cells += [f"{ln['intercept']:.1f}" for ln in r["lines"]]
        cells += [f"{r['distance']:.1f}", f"{r['cut']:.1f}"]
        print("{" + ", ".join(cells) + "},")
    return 0


if __name__ == "__main__":
    sys.exit(main())
