#!/usr/bin/python3
"""Sights of stars close together on the sky, to be named from Hs and a bearing off.

    /usr/bin/python3 tools/sights/identify_pairs.py > tools/sights/identify_pairs.txt

Needs Debian's python3-numpy, python3-erfa and python3-casacore with casacore-data-jpl-de405.
Every pair of the 58 stars less than PAIR_LIMIT apart on the sky (from their apparent places
of the pair's instant, DE405 and ERFA through sight_textbook.almanac) is set up in the sky of
ships placed for it: the middle of the pair at altitude H (20, 40, 55 degrees), the arc from
one star to the other turned PHI from the vertical (0 = one star straight above the other,
90 = both at one altitude), to either side.  The ship's position is the point of the sky
at the zenith (latitude its declination, longitude where its LHA is 0).  Each star of the
pair is then the sight: its true altitude from the ship, taken back through the textbook
corrections (Bennett's refraction, dip -1.76' sqrt(HE), IC) to the sextant reading rounded
to 0.1', and its true azimuth.

The navigator's errors: the bearing taken BEARING_OFF = -4, 0, +4 degrees off the true
azimuth, and the DR the true position or DR_ERROR miles from it towards each of the eight
points N, NE, ... NW (the great-circle run of sight_textbook.sail).  For each of these 27
readings every body that the program carries but the Sun is tried as identify tries it
(identify_cases.tried: Ho as a sight of that body, Hc and Zn from the DR) and ranked by

    distance = sqrt((d_alt' / DR_ERROR)^2 + (d_zn / zn_tolerance)^2),   within 3 deg, 5 deg

A placing is kept when both stars stand 10 to 70 degrees high and its true star is within
the tolerances for all 27 readings, and when the pair can be told apart there at all: when
the two stars, seen from the ship, differ in altitude by more than 2.4 DR errors or in
azimuth by more than 2.6 bearing errors (10.4 degrees).  A pair closer than that in both is
inside what the errors allow: the readings of one star can be those of the other, and no
ranking names it (such placings are counted, not kept).  The script checks that the truth
names the true star first for every reading of every placing kept, and counts the readings
that the former ranking (sqrt((d_alt / 3 deg)^2 + (d_zn / 5 deg)^2)) names wrong.

Its last block is tests/identify_pair_cases.inc, read by tests/identify_test.cpp: a row per
placing and true star, with the sight and the true position; the test makes the 27 readings
itself with the same run of the DR.
"""
from __future__ import annotations

import functools
import itertools
import math
import pathlib
import sys

import numpy as np

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import identify_cases as ic  # noqa: E402
import sight_textbook as tb  # noqa: E402
import sources as src  # noqa: E402

# The places of a body at an instant are asked for again and again (every reading of every
# placing tries every body at the pair's instant): kept once worked.
tb.almanac = functools.lru_cache(maxsize=None)(tb.almanac)

PAIR_LIMIT = 12.0             # degrees on the sky: "about 10", up to the next gap in the list
DR_ERROR = 30.0               # nautical miles, identify's default --dr-error
SMALL_DR_ERROR = 10.0         # nautical miles, a DR given as better with --dr-error
BEARING_OFF = (-4.0, 0.0, 4.0)
DR_POINTS = tuple(range(0, 360, 45))
HEIGHTS = (20.0, 40.0, 55.0)  # degrees, altitude of the pair's middle
TURNS = (0.0, 20.0, 40.0, 60.0, 75.0, 90.0)  # degrees, the pair's arc from the vertical
EYE, IC = 12.0, -1.4          # metres, minutes
ALT_SEPARATE = 2.4            # DR errors of altitude between the stars that tell them apart
ZN_SEPARATE = 10.4            # degrees of azimuth between them that do
YEAR = 2028
MAX_LATITUDE = 70.0           # degrees: ships sail below it, and the meridians converge above


def unit(gha: float, dec: float) -> np.ndarray:
    """The unit vector of a place of GHA and declination, y towards GHA 270 (east)."""
    g, d = math.radians(-gha), math.radians(dec)
    return np.array([math.cos(d) * math.cos(g), math.cos(d) * math.sin(g), math.sin(d)])


def zenith(a: np.ndarray, b: np.ndarray, height: float, turn: float) -> tuple[float, float]:
    """The ship (latitude, longitude east) whose zenith puts the middle of a and b at height
    with the arc towards b turned by turn (signed, degrees) from the vertical."""
    m = (a + b) / np.linalg.norm(a + b)
    t = b - (b @ m) * m
    t /= np.linalg.norm(t)
    n = np.cross(m, t)
    r = math.radians(turn)
    d = math.cos(r) * t + math.sin(r) * n
    # The zenith lies 90 - height from the middle, on the side of b turned by turn: b is then
    # above the middle when turn is 0.
    z = math.cos(math.radians(90.0 - height)) * m + math.sin(math.radians(90.0 - height)) * d
    lat = math.degrees(math.asin(max(-1.0, min(1.0, z[2]))))
    lon = math.degrees(math.atan2(z[1], z[0]))  # LHA of the zenith is 0: longitude east = -GHA
    return lat, (lon + 540.0) % 360.0 - 180.0


def reading_hs(true_alt: float) -> float:
    """The sextant reading of a star at true altitude true_alt (degrees), to 0.1'."""
    ha = true_alt
    for _ in range(30):
        ha = true_alt - tb.refraction(ha)
    return round((ha + 1.76 * math.sqrt(EYE) / 60.0 - IC / 60.0) * 600.0) / 600.0


def old_order(ranked):
    """The ranking of the former rule: d_alt over 3 degrees, d_zn over 5."""
    return sorted(ranked, key=lambda c: math.hypot(c[4] / 60.0 / ic.ALT_TOL, c[5] / ic.ZN_TOL))


def first(ranked):
    """The body named first: the nearest within the tolerances, else the nearest."""
    within = [c for c in ranked if c[6]]
    return (within or ranked)[0][1]


def close_pairs():
    """The pairs of stars closer than PAIR_LIMIT on the sky: (separation, a, b), closest
    first."""
    names = list(src.STARS)
    places = {x: unit(*tb.almanac(x, 20.0)[:2]) for x in names}
    pairs = []
    for a, b in itertools.combinations(names, 2):
        sep = math.degrees(math.acos(max(-1.0, min(1.0, places[a] @ places[b]))))
        if sep < PAIR_LIMIT:
            pairs.append((sep, a, b))
    return sorted(pairs)


def placings(pairs, dr_error: float, wanted=lambda s: True):
    """Every placing of every pair with DR errors of dr_error miles: the sights kept (those
    wanted among them), and the counts of what was tried; prints a line per sight kept."""
    rows = []
    counts = dict(placings=0, placed_out=0, outside=0, inseparable=0, readings=0, wrong=0, old_wrong=0,
                  close_readings=0, close_wrong=0, close_old_wrong=0)
    for k, (sep, a, b) in enumerate(pairs):
        # One instant a pair, spread over the year and the day.
        doy = 15 + 29 * k
        ut = 2.0 + 1.7 * k
        day = doy + ut / 24.0
        va, vb = unit(*tb.almanac(a, day)[:2]), unit(*tb.almanac(b, day)[:2])
        print(f"# {a} - {b}: {sep:.2f} deg")
        for height, turn, side in itertools.product(HEIGHTS, TURNS, (1.0, -1.0)):
            if turn == 0.0 and side < 0:
                continue
            lat, lon = zenith(va, vb, height, side * turn)
            for star, other in ((a, b), (b, a)):
                counts["placings"] += 1
                s = placing(star, other, doy, ut, lat, lon, dr_error)
                if s is None:
                    counts["placed_out"] += 1
                    continue
                verdicts = readings(s, dr_error)
                if verdicts is None:
                    counts["outside"] += 1
                    continue
                wrong, old_wrong = verdicts
                if s["close"]:
                    counts["inseparable"] += 1
                    counts["close_readings"] += 27
                    counts["close_wrong"] += wrong
                    counts["close_old_wrong"] += old_wrong
                    continue
                if not wanted(s):
                    continue
                counts["readings"] += 27
                counts["wrong"] += wrong
                counts["old_wrong"] += old_wrong
                print(f"#  {star:16s} H {height:4.0f} turn {side * turn:+4.0f}  d_alt of {other} "
                      f"{s['d_h']:7.1f}' d_zn {s['d_z']:6.2f}  named wrong {wrong}, by the former rule "
                      f"{old_wrong}")
                rows.append(s)
    print("# placings tried {placings}: a star below 10 or above 70 deg or the ship beyond 70 deg "
          "{placed_out}, the true star outside the window {outside}, another body inside the errors "
          "{inseparable}".format(**counts))
    print("# readings of the placings kept {readings}: named wrong {wrong}; by the former rule "
          "{old_wrong}".format(**counts))
    print("# readings of the placings with another body inside the errors {close_readings}: named "
          "wrong {close_wrong}; by the former rule {close_old_wrong}".format(**counts))
    return rows, counts


def table(rows):
    """The rows of tests/identify_pair_cases.inc."""
    print("// true star, the other of the pair, UT, true lat, lon (north, east +), HE m, Hs, IC',")
    print("// true Zn, the other's altitude and azimuth less the true star's from the ship (', deg)")
    for s in rows:
        print(f'{{"{s["body"]}", "{s["other"]}", "{ic.stamp(YEAR, s["doy"], s["ut"])}", {s["lat"]:.9f}, '
              f'{s["lon"]:.9f}, {EYE:g}, "{ic.hs_text(s["hs"])}", {IC:g}, {s["true_zn"]:.5f}, '
              f'{s["d_h"]:.2f}, {s["d_z"]:.3f}}},')


def main() -> int:
    src.set_year(YEAR)
    print("# Sights of stars close on the sky (tools/sights/identify_pairs.py)")
    pairs = close_pairs()
    names = list(src.STARS)
    print(f"# {len(pairs)} pairs of the {len(names)} stars closer than {PAIR_LIMIT:g} deg on the sky")
    print(f"# DR errors up to {DR_ERROR:g} miles (the default)")
    rows, counts = placings(pairs, DR_ERROR)
    # With a DR good to SMALL_DR_ERROR miles (--dr-error), the placings of the first pair that
    # lie inside the errors of the default and outside these.
    print(f"# DR errors up to {SMALL_DR_ERROR:g} miles (--dr-error {SMALL_DR_ERROR:g}), the placings of "
          f"{pairs[0][1]} and {pairs[0][2]} inside the errors of {DR_ERROR:g}")
    default_close = lambda s: bool(placing(s["body"], s["other"], s["doy"], s["ut"], s["lat"], s["lon"],
                                           DR_ERROR)["close"])
    small, small_counts = placings(pairs[:1], SMALL_DR_ERROR, default_close)
    print()
    table(rows)
    print()
    table(small)
    return 1 if counts["wrong"] or small_counts["wrong"] else 0


def placing(star, other, doy, ut, lat, lon, dr_error):
    """The sight of star from the ship at (lat, lon east), with the bodies that lie within
    what DR errors of dr_error miles allow of it (close), or None when a star of the pair is
    below 10 or above 70 degrees or the ship beyond MAX_LATITUDE."""
    day = doy + ut / 24.0
    seen = {}
    for x in (star, other):
        gha, dec, _ = tb.almanac(x, day)
        seen[x] = tb.altitude_azimuth(lat, dec, (gha + lon) % 360.0)
    if not all(10.0 <= h <= 70.0 for h, _ in seen.values()) or abs(lat) > MAX_LATITUDE:
        return None
    s = ic.sight(star, star, YEAR, doy, ut, lat, lon, EYE, 0, reading_hs(seen[star][0]), IC, seen[star][1])
    d_h = (seen[other][0] - seen[star][0]) * 60.0
    d_z = ic.wrap180(seen[other][1] - seen[star][1])
    # Every other body as the sight would read from the ship with the true bearing: d_alt
    # and d_zn of its own, the gap that the errors must not close.
    near = [c for c in ic.tried(s, s["true_zn"], ic.ALT_TOL, ic.ZN_TOL, dr_error) if c[1] != star]
    close = [c[1] for c in near if abs(c[4]) <= ALT_SEPARATE * dr_error and abs(c[5]) <= ZN_SEPARATE]
    s.update(other=other, d_h=d_h, d_z=d_z, close=close)
    return s


def readings(s, dr_error):
    """The 27 readings of a sight with DR errors of dr_error miles: (named wrong, named
    wrong by the former rule), or None when the true star is outside the window for one."""
    wrong = old_wrong = 0
    for bearing_off, point in itertools.product(BEARING_OFF, (None,) + DR_POINTS):
        lat, lon = (s["lat"], s["lon"]) if point is None else tb.sail(s["lat"], s["lon"], point, dr_error)
        dr = dict(s, lat=lat, lon=lon)
        ranked = ic.tried(dr, (s["true_zn"] + bearing_off) % 360.0, ic.ALT_TOL, ic.ZN_TOL, dr_error)
        own = next(c for c in ranked if c[1] == s["body"])
        if not own[6]:
            return None
        wrong += first(ranked) != s["body"]
        old_wrong += first(old_order(ranked)) != s["body"]
    return wrong, old_wrong


if __name__ == "__main__":
    sys.exit(main())
