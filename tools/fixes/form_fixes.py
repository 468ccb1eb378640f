#!/usr/bin/python3
"""Two-sight fixes made backwards from a chosen true position, from JPL DE405.

    /usr/bin/python3 tools/fixes/form_fixes.py > tools/fixes/form_fixes.txt
    /usr/bin/python3 tools/fixes/form_fixes.py --explore LAT LON DAY MONTH H M
        (altitude and azimuth of every body from a position at an instant, to choose sights)

Needs Debian's python3-numpy and python3-erfa.  For each fix a true position of the ship at
the first sight is chosen, and the course and distance it runs until the second (0 for two
sights taken together); the true position at the second sight, where the run ends, is the
true fix.  The navigator's DR position is the true one displaced by a chosen error, and is
run on by the same course and distance.  For each sight:

  GHA, dec     from DE405 reduced to apparent places with ERFA, through the reader of
               tools/ephemeris/sources.py, at the instant (not from the almanac's tables)
  H            the geocentric altitude of the body from the true position,
               sin H = sin d sin L + cos d cos L cos t: the observed altitude Ho exactly
  Hs           worked backwards from Ho through the corrections in their textbook form
               (those of tools/sights/sight_textbook.py), then rounded to 0.1' as read on
               the sextant:
                 dip         -1.76' sqrt(h), h in metres
                 refraction  tan(Ha - atan(12 Ha + 36)) minutes (Bennett's cotangent form)
                 Sun         refraction +- SD
                 Moon        HP cos Ha + refraction +- atan(sin HP / 3.67)
                 stars, Jupiter, Saturn: refraction only
  Zn           the azimuth from the true position, for the angle of cut

The run is a great circle: the end point from a start, a course and a distance by the
spherical destination formula (Smart, Textbook on Spherical Astronomy, ch. I).

The last block of the output is the table of tests/form_fix_truth_test.cpp, which types each
pair of sights through the form, stores the first, computes the second and asks for the fix.
"""
from __future__ import annotations

import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "sights"))
import sight_textbook as tb  # noqa: E402
import sources as src  # noqa: E402  (put on the path by sight_textbook)


# name; true position at the first sight (lat, lon: degrees, N and W positive); run to the
# second sight (course degrees true, distance nm); DR error (north nm, east nm); height of
# eye (m); index correction ('); then two sights: body, (day, month), UT (h, m, s).
FIXES = [
    ("two_stars_at_twilight", (41.2170, 69.8040), (0, 0), (4.0, -6.0), 3.0, 0.0,
     ("ARCTURUS", (12, 9), (23, 40, 10)), ("ALTAIR", (12, 9), (23, 46, 40))),
    ("sun_and_moon_by_day", (35.4300, 15.1200), (0, 0), (-5.0, 3.0), 8.0, -1.2,
     ("SUN LL", (13, 10), (12, 0, 0)), ("MOON LL", (13, 10), (12, 10, 15))),
    ("star_and_planet", (-12.5200, 120.3300), (0, 0), (3.0, 2.0), 5.0, 0.5,
     ("ACHERNAR", (25, 8), (9, 10, 30)), ("SATURN", (25, 8), (9, 14, 5))),
    ("running_fix_20_miles", (47.1000, 8.4500), (65, 20), (-2.0, 4.0), 6.0, 0.0,
     ("SUN LL", (5, 7), (8, 20, 0)), ("SUN LL", (5, 7), (12, 30, 0))),
    ("near_the_date_line", (-18.1500, 179.9700), (0, 0), (3.0, -4.0), 4.0, 0.0,
     ("ACHERNAR", (10, 11), (9, 0, 30)), ("HAMAL", (10, 11), (9, 5, 10))),
    ("south_and_east", (-33.8500, -151.2500), (0, 0), (-4.0, 5.0), 10.0, 1.5,
     ("CANOPUS", (3, 12), (10, 0, 0)), ("PEACOCK", (3, 12), (10, 4, 20))),
    ("low_angle_of_cut", (36.5000, -30.2000), (0, 0), (5.0, 5.0), 3.0, 0.0,
     ("KOCHAB", (12, 9), (16, 50, 0)), ("DUBHE", (12, 9), (16, 53, 30))),
    ("positions_90_degrees_apart", (28.4000, 40.6000), (0, 0), (-3.0, -3.0), 5.0, 0.0,
     ("VEGA", (1, 10), (0, 30, 0)), ("HAMAL", (1, 10), (0, 36, 30))),
]


def wrap180(a: float) -> float:
    return (a + 180.0) % 360.0 - 180.0


def destination(lat: float, lon_west: float, course: float, dist_nm: float):
    """End of a great-circle run of dist_nm on an initial course (degrees true), longitude
    west positive as the form takes it."""
    if dist_nm == 0:
        return lat, lon_west
    lat2, lon_east = tb.sail(lat, -lon_west, course, dist_nm)
    return lat2, -lon_east


def displaced(lat: float, lon_west: float, north_nm: float, east_nm: float):
    """A position moved by small northing and easting (nm), on the sphere."""
    dist = math.hypot(north_nm, east_nm)
    return destination(lat, lon_west, math.degrees(math.atan2(east_nm, north_nm)) % 360.0, dist)


def almanac(body: str, doy: int, ut: float):
    """GHA, declination (degrees), HP and SD (degrees, 0 where none) at the instant."""
    gha, dec, dist = tb.almanac(body, doy + ut / 24.0)
    hp, sd = tb.horizontal_parallax(body, dist), 0.0
    if tb.BODY.get(body) == "sun":
        sd = tb.sun_semi_diameter(dist)
    return gha, dec, hp, sd


def sextant_reading(body: str, ho: float, hp: float, sd: float, eye: float, ic: float):
    """Hs (degrees, rounded to 0.1') that gives Ho, and the Ho that the rounded Hs gives."""
    dip = -1.76 * math.sqrt(eye) / 60.0
    ha = ho
    for _ in range(50):
        ha = ho - tb.main_correction(body, ha, hp, sd)
    hs = ha - dip - ic / 60.0
    hs_read = round(hs * 600.0) / 600.0
    ha_read = hs_read + ic / 60.0 + dip
    return hs_read, ha_read + tb.main_correction(body, ha_read, hp, sd)


def sight(body, date, hms, true_pos, eye, ic):
    dom, month = date
    doy = tb.day_of_year(dom, month)
    ut = hms[0] + hms[1] / 60.0 + hms[2] / 3600.0
    gha, dec, hp, sd = almanac(body, doy, ut)
    ho, zn = tb.altitude_azimuth(true_pos[0], dec, (gha - true_pos[1]) % 360.0)
    hs, ho_read = sextant_reading(body, ho, hp, sd, eye, ic)
    return dict(body=body, dom=dom, month=month, hms=hms, gha=gha, dec=dec, hp=hp, sd=sd,
                ho=ho, zn=zn, hs=hs, ho_read=ho_read)


def gp_distance(a, b) -> float:
    """Distance between the two geographical positions, degrees."""
    return math.degrees(math.acos(
        math.sin(math.radians(a["dec"])) * math.sin(math.radians(b["dec"])) +
        math.cos(math.radians(a["dec"])) * math.cos(math.radians(b["dec"])) *
        math.cos(math.radians(a["gha"] - b["gha"]))))


def packed(deg: float) -> str:
    """An angle's magnitude as the form takes it: degrees x 100 + minutes, minutes to 0.1'."""
    tenths = round(abs(deg) * 600.0)
    return f"{tenths // 600}{(tenths % 600) / 10:04.1f}"


def work(fix):
    name, true1, (course, run), (err_n, err_e), eye, ic, s1, s2 = fix
    true2 = destination(*true1, course, run)
    dr1 = displaced(*true1, err_n, err_e)
    # The DR positions as the navigator writes them, to 0.1'; the second is run on from the
    # first as written.
    dr1 = tuple(math.copysign(round(abs(v) * 600.0) / 600.0, v) for v in dr1)
    dr2 = destination(*dr1, course, run)
    dr2 = tuple(math.copysign(round(abs(v) * 600.0) / 600.0, v) for v in dr2)
    a = sight(*s1, true1, eye, ic)
    b = sight(*s2, true2, eye, ic)
    cut = abs(wrap180(a["zn"] - b["zn"]))
    cut = 180.0 - cut if cut > 90.0 else cut
    return dict(name=name, true1=true1, true2=true2, dr1=dr1, dr2=dr2, course=course, run=run,
                eye=eye, ic=ic, a=a, b=b, cut=cut, gp=gp_distance(a, b))


def sun_altitude(lat, lon, doy, ut):
    gha, dec, _, _ = almanac("SUN LL", doy, ut)
    return tb.altitude_azimuth(lat, dec, (gha - lon) % 360.0)[0]


def explore(lat, lon, dom, month, h, m):
    doy = tb.day_of_year(dom, month)
    ut = h + m / 60.0
    print(f"Sun altitude {sun_altitude(lat, lon, doy, ut):.1f}")
    for body in list(src.STARS) + list(tb.BODY):
        gha, dec, _, _ = almanac(body, doy, ut)
        hc, zn = tb.altitude_azimuth(lat, dec, (gha - lon) % 360.0)
        if hc > 10:
            print(f"{body:16s} Hc {hc:6.2f}  Zn {zn:6.1f}  GHA {gha:7.2f}  dec {dec:7.2f}")


def hemisphere(value: float, positive: str, negative: str) -> str:
    return positive if value >= 0 else negative


def main() -> int:
    if len(sys.argv) > 1 and sys.argv[1] == "--explore":
        v = [float(x) for x in sys.argv[2:8]]
        explore(v[0], v[1], int(v[2]), int(v[3]), v[4], v[5])
        return 0
    rows = [work(f) for f in FIXES]
    print("# Two-sight fixes of 2028 made backwards from DE405 (tools/fixes/form_fixes.py)")
    print(f"# TT - UT1 = {src.DELTA_T} s; angles in degrees; W and N positive")
    for r in rows:
        print(f"{r['name']}: true fix {r['true2'][0]:.5f} {r['true2'][1]:.5f}, DR "
              f"{r['dr2'][0]:.5f} {r['dr2'][1]:.5f}, run {r['run']} nm on {r['course']}, "
              f"cut {r['cut']:.1f}, GPs {r['gp']:.1f} apart")
        for key in ("a", "b"):
            s = r[key]
            print(f"  {s['body']:9s} 2028-{s['month']:02d}-{s['dom']:02d} "
                  f"{s['hms'][0]:02d}:{s['hms'][1]:02d}:{s['hms'][2]:02d} UT  GHA {s['gha']:.5f}"
                  f"  dec {s['dec']:.5f}  Ho {s['ho']:.5f}  Zn {s['zn']:.1f}  Hs {packed(s['hs'])}"
                  f"  (Ho from Hs {s['ho_read']:.5f})")
    print()
    print("// name, HE m, IC', then per sight: body, date, UT, DR lat, DR lon (packed, hemisphere),")
    print("// Hs packed; then the true fix (degrees, N and W positive) and the angle of cut")
    for r in rows:
        cells = [f'"{r["name"]}"', f'"{r["eye"]:g}"', f'"{r["ic"]:g}"']
        for key, dr in (("a", r["dr1"]), ("b", r["dr2"])):
            s = r[key]
            cells += [f'"{s["body"]}"', f'"{s["dom"]:02d}{s["month"]:02d}"',
                      f'"{s["hms"][0]:02d}{s["hms"][1]:02d}{s["hms"][2]:02d}"',
                      f'"{packed(dr[0])}", "{hemisphere(dr[0], "n", "s")}"',
                      f'"{packed(dr[1])}", "{hemisphere(dr[1], "w", "e")}"', f'"{packed(s["hs"])}"']
        cells += [f"{r['true2'][0]:.6f}", f"{r['true2'][1]:.6f}", f"{r['cut']:.1f}"]
        print("{" + ", ".join(cells) + "},")
    return 0


if __name__ == "__main__":
    sys.exit(main())
