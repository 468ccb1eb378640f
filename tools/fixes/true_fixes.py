#!/usr/bin/python3
"""Sight books made backwards from known true positions, for the tests of `celnav fix`.

    /usr/bin/python3 tools/fixes/true_fixes.py > tools/fixes/true_fixes.txt

Needs Debian's python3-numpy and python3-erfa.  For each case a ship sails a known track;
at every sight the true altitude of the body at the ship's true position is worked from
JPL DE405 reduced to apparent places with ERFA (tools/ephemeris/sources.py, through the
almanac() reader of tools/sights/sight_textbook.py), and the corrections are undone in their
textbook form to the sextant reading a navigator would have taken:

  Ho   sin Ho = sin d sin L + cos d cos L cos t at the true position (geocentric)
  Ha   from Ho = Ha + R(Ha) (+ SD for the Sun's lower limb), R the refraction
       tan(Ha - atan(12 Ha + 36)) minutes, solved by iteration
  Hs   Ha + 1.76' sqrt(h) - IC, rounded to 0.1' as read off the sextant

The DR positions of the rows are the true track moved by a fixed error, so that the change
of DR between two rows is the true run; one case gives a single DR with course and speed
instead.  The ship's track is a great circle worked on the sphere (the C++ code takes the run
by mid-latitude sailing).  Four cases have a reading wrong (4.0', 1 degree twice, 45'), the line the fix must leave
out; of the two readings 1 degree wrong one gives an intercept over 60', the other one
under it.

The last block is the table of tests/fix_truth_test.cpp: name, true latitude and longitude
at the last sight (north and east positive), the row of the bad line (0 for none), whether
the readings carry only their rounding, and the sight book as CSV.
"""
from __future__ import annotations

import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "sights"))
import sight_textbook as tb  # noqa: E402

def offset(lat, lon, north, east):
    """A position moved by north and east nautical miles (a small offset, plane sailing)."""
    return lat + north / 60.0, lon + east / (60.0 * math.cos(math.radians(lat)))


def sextant(body, month, dom, ut_hours, lat, lon, eye, ic):
    """The sextant reading (degrees, rounded to 0.1') of a body from the true position."""
    doy = tb.day_of_year(dom, month)
    gha, dec, dist = tb.almanac(body, doy + ut_hours / 24.0)
    ho, zn = tb.altitude_azimuth(lat, dec, (gha + lon) % 360.0)
    sd = tb.sun_semi_diameter(dist) if body.startswith("SUN") else 0.0
    hp = tb.horizontal_parallax(body, dist)
    ha = ho
    for _ in range(20):
        ha = ho - tb.main_correction(body, ha, hp, sd)
    hs = ha + 1.76 * math.sqrt(eye) / 60.0 - ic / 60.0
    tenths = round(hs * 600.0)
    return tenths / 600.0, ho, zn


def dm(value, pos, neg):
    """Degrees and minutes with the hemisphere letter: '45 18.0 N'."""
    tenths = round(abs(value) * 600.0)
    return f"{tenths // 600} {tenths % 600 / 10:04.1f} {neg if value < 0 else pos}"


def packed(value, pos, neg):
    """The form's packed number with the letter: '4518.0 N'."""
    tenths = round(abs(value) * 600.0)
    return f"{tenths // 600}{tenths % 600 / 10:04.1f} {neg if value < 0 else pos}"


def hms(hours):
    s = round(hours * 3600.0)
    return f"{s // 3600:02d}:{s // 60 % 60:02d}:{s % 60:02d}"


# name, date (month, day), start UT (hours), true start (lat, lon east +), course, speed (kn),
# DR error (north, east nmi), height of eye (m), IC ('), sights [(body, minutes after start)],
# spelling of the rows, bad row (1-based among the sights, 0 none), extra minutes of the bad
# reading, single DR with course and speed.
CASES = [
    ("three_stars_evening", (11, 15), 17.0, (45.30, 7.20), 0.0, 0.0, (6.0, -5.0), 10.0, 0.0,
     [("VEGA", 0), ("CAPELLA", 3), ("ALTAIR", 6)], "dm", 0, 0.0, False),
    ("four_stars_south", (12, 20), 3.0, (-33.90, 18.40), 0.0, 0.0, (-4.0, 7.0), 15.0, -0.8,
     [("ACHERNAR", 0), ("CANOPUS", 2), ("SIRIUS", 4), ("PEACOCK", 6)], "packed", 0, 0.0, False),
    ("five_stars_pacific", (9, 10), 6.0, (20.50, -150.20), 90.0, 8.0, (3.0, 3.0), 4.0, 1.2,
     [("ARCTURUS", 0), ("ALTAIR", 4), ("VEGA", 8), ("ANTARES", 12), ("DENEB", 16)], "decimal", 0,
     0.0, False),
    ("sun_running_fix_30nmi", (8, 15), 10.0, (40.00, -20.00), 45.0, 10.0, (5.0, -8.0), 3.0, 0.0,
     [("SUN LL", 0), ("SUN LL", 180)], "dm", 0, 0.0, False),
    ("stars_running_course_speed", (10, 5), 18.5, (50.10, -5.30), 250.0, 12.0, (-6.0, 4.0), 5.0,
     0.0, [("VEGA", 0), ("ARCTURUS", 20), ("CAPELLA", 40), ("ALTAIR", 60)], "mixed", 0, 0.0, True),
    ("bad_line_named", (11, 15), 17.0, (45.30, 7.20), 0.0, 0.0, (6.0, -5.0), 10.0, 0.0,
     [("VEGA", 0), ("CAPELLA", 2), ("ALTAIR", 4), ("DENEB", 6), ("FOMALHAUT", 8)], "dm", 3, 4.0,
     False),
    ("two_stars_one_dr", (12, 1), 7.5, (36.50, 150.80), 0.0, 0.0, (4.0, 4.0), 8.0, 0.0,
     [("VEGA", 0), ("FOMALHAUT", 1)], "packed", 0, 0.0, False),
    ("six_stars_one_degree_wrong", (11, 15), 17.0, (45.30, 7.20), 0.0, 0.0, (6.0, -5.0), 10.0, 0.0,
     [("VEGA", 0), ("CAPELLA", 2), ("ALTAIR", 4), ("DENEB", 6), ("FOMALHAUT", 8), ("KOCHAB", 10)], "dm", 3,
     60.0, False),
    ("six_stars_one_degree_wrong_under_60", (11, 15), 17.0, (45.30, 7.20), 0.0, 0.0, (-4.0, -3.0), 10.0,
     0.0, [("VEGA", 0), ("CAPELLA", 2), ("ALTAIR", 4), ("DENEB", 6), ("FOMALHAUT", 8), ("KOCHAB", 10)], "dm",
     3, 60.0, False),
    ("six_stars_45_minutes_wrong", (11, 15), 17.0, (45.30, 7.20), 0.0, 0.0, (6.0, -5.0), 10.0, 0.0,
     [("VEGA", 0), ("CAPELLA", 2), ("ALTAIR", 4), ("DENEB", 6), ("FOMALHAUT", 8), ("KOCHAB", 10)], "dm", 5,
     45.0, False),
]


def position_text(spelling, lat, lon, i):
    if spelling == "mixed":
        spelling = ("dm", "packed", "decimal")[i % 3]
    if spelling == "dm":
        return dm(lat, "N", "S"), dm(lon, "E", "W")
    if spelling == "packed":
        return packed(lat, "N", "S"), packed(lon, "E", "W")
    return f"{lat:.6f}", f"{lon:.6f}"


def make(case):
    (name, (month, dom), ut0, (lat0, lon0), course, speed, (err_n, err_e), eye, ic, sights,
     spelling, bad, bad_minutes, single_dr) = case
    last_minutes = sights[-1][1]
    header = "id,body,ut,date,time,kind,lat,lon,he,hs,ic"
    if single_dr:
        header += ",course,speed"
    rows = [header]
    lines = []
    true_last = tb.sail(lat0, lon0, course, speed * last_minutes / 60.0)
    dr_last = offset(*true_last, err_n, err_e)
    for i, (body, minutes) in enumerate(sights):
        ut = ut0 + minutes / 60.0
        true = tb.sail(lat0, lon0, course, speed * minutes / 60.0)
        dr = dr_last if single_dr else offset(*true, err_n, err_e)
        hs, ho, zn = sextant(body, month, dom, ut, true[0], true[1], eye, ic)
        lines.append((body, ho, zn))
        if i + 1 == bad:
            hs += bad_minutes / 60.0
        lat_t, lon_t = position_text(spelling, dr[0], dr[1], i)
        hs_t = f"{int(hs)} {(hs - int(hs)) * 60:04.1f}"
        stamp = f"2028-{month:02d}-{dom:02d}T{hms(ut)}"
        run = ""
        if single_dr:
            run = f",{course:.1f},{speed:.1f}"
        if i % 2 == 0:
            rows.append(f"s{i + 1},{body},{stamp},,,,{lat_t},{lon_t},{eye},{hs_t},{ic}{run}")
        else:
            # Zone time of the DR longitude, as the form reckons it (west positive).
            west = -dr[1]
            zd = math.copysign(math.floor(abs(west) / 15.0 + 0.5), west) if west else 0.0
            zt = ut - zd
            day = dom + math.floor(zt / 24.0)
            zt %= 24.0
            rows.append(f"s{i + 1},{body},,2028-{month:02d}-{day:02d},{hms(zt)},ZT,{lat_t},{lon_t},"
                        f"{eye},{hs_t},{ic}{run}")
    return name, true_last, bad, bad == 0, rows, lines


def main() -> int:
    made = [make(c) for c in CASES]
    print("# Sight books made backwards from true positions (tools/fixes/true_fixes.py)")
    for name, true, bad, clean, rows, lines in made:
        print(f"{name}: true position at the last sight {true[0]:.6f} {true[1]:.6f}"
              f" (north, east positive), bad row {bad}")
        for body, ho, zn in lines:
            print(f"  {body:10s} true Ho {ho:9.5f}  Zn {zn:6.1f}")
        for r in rows:
            print("  " + r)
    print()
    print("// name, true latitude, true longitude, bad line (1-based, 0 none), clean, sight book")
    for name, true, bad, clean, rows, lines in made:
        book = "\\n".join(rows) + "\\n"
        print(f'{{"{name}", {true[0]:.7f}, {true[1]:.7f}, {bad}, {"true" if clean else "false"},\n'
              f' "{book}"}},')
    return 0


if __name__ == "__main__":
    sys.exit(main())
