#!/usr/bin/python3
"""Sights whose body must be named from the sextant altitude and a bearing 4 degrees off.

    /usr/bin/python3 tools/sights/identify_cases.py > tools/sights/identify_cases.txt

Needs Debian's python3-numpy, python3-erfa and python3-casacore with casacore-data-jpl-de405.
Gathers every star sight of the sight makers (tools/sights/true_sights.py, polaris.py,
fix_2027.py, tools/fixes/true_fixes.py and form_fixes.py) with its sextant reading as they
make it, and a few of their planet and Moon sights.  The bearing the navigator takes is the
body's true azimuth from the ship's true position (the maker's own, from DE405 reduced with
ERFA), turned 4 degrees either way.

Then, independently of the C++ code, every body the program carries but the Sun (the 58
stars, Venus, Mars, Jupiter, Saturn, the Moon's lower and upper limb) is tried for the
sight: its GHA and declination from DE405 and ERFA (sight_textbook.almanac), Ho from Hs
through the textbook corrections of that body (dip -1.76' sqrt(h), Bennett's refraction,
the Moon's HP cos Ha and its semi-diameter atan(sin HP / 3.67); the small additional
correction of Venus and Mars is left out except for the sight's own body, where the maker
gives it), Hc and Zn from the DR position, and the ranking of identify:

  d_alt = Ho - Hc (minutes), d_zn = Zn - bearing in (-180, 180] (degrees)
  within when |d_alt| <= 3 deg and |d_zn| <= 5 deg (or the row's tolerances)
  distance sqrt((d_alt / alt_tol)^2 + (d_zn / zn_tol)^2), nearest first

The output ends with the tables of tests/identify_test.cpp (tests/identify_cases.inc):
the sights, with the truth of their own body from the DR (Hc, Zn, d_alt) and the body the
ranking puts second with each bearing where it is clear; and rows that no body fits, with
the three nearest bodies.
"""
from __future__ import annotations

import datetime
import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent / "fixes"))
sys.path.insert(0, str(HERE.parent / "additional_correction"))
import sight_textbook as tb  # noqa: E402
import sources as src  # noqa: E402  (put on the path by sight_textbook)
import true_sights  # noqa: E402
import polaris  # noqa: E402
import fix_2027  # noqa: E402
import true_fixes  # noqa: E402
import form_fixes  # noqa: E402

OFF = 4.0                      # degrees the bearing is taken off the true azimuth
ALT_TOL, ZN_TOL = 3.0, 5.0     # degrees, identify's defaults
CLEAR = 0.01                   # a rank is checked only when its distance stands this far
                               # from its neighbours' (in units of the window)
PLANETS = ["VENUS", "MARS", "JUPITER", "SATURN"]
CANDIDATES = list(src.STARS) + PLANETS + ["MOON LL", "MOON UL"]


def wrap180(a: float) -> float:
    d = (a + 180.0) % 360.0 - 180.0
    return 180.0 if d == -180.0 else d


def stamp(year: int, doy: int, ut: float) -> str:
    """YYYY-MM-DDTHH:MM:SS of a day of the year and UT (hours, whole seconds)."""
    s = round(ut * 3600.0)
    day = datetime.date(year, 1, 1) + datetime.timedelta(days=doy - 1 + s // 86400)
    s %= 86400
    return f"{day.isoformat()}T{s // 3600:02d}:{s // 60 % 60:02d}:{s % 60:02d}"


def hs_text(hs: float) -> str:
    """A reading of whole tenths of a minute as 'D MM.M'."""
    tenths = round(hs * 600.0)
    return f"{tenths // 600} {tenths % 600 / 10:04.1f}"


def position(text: str, lat: bool) -> float:
    """A position as the sight books of true_fixes.py spell it, north and east positive."""
    t = text.strip()
    if t[-1] in "NSEW":
        sign = -1.0 if t[-1] in "SW" else 1.0
        body = t[:-1].strip()
        if " " in body:
            d, m = body.split()
            return sign * (float(d) + float(m) / 60.0)
        v = float(body)
        return sign * (int(v // 100) + (v - 100 * int(v // 100)) / 60.0)
    return float(t)


def sight(name, body, year, doy, ut, lat, lon_east, he, ah, hs, ic, true_zn, ho=None):
    """A sight as the tables hold it; ho, the maker's own Ho of its body where given."""
    return dict(name=name, body=body, year=year, doy=doy, ut=ut, lat=lat, lon=lon_east, he=he,
                ah=ah, hs=round(hs * 600.0) / 600.0, ic=ic, true_zn=true_zn, ho=ho)


def from_true_sights():
    """Spica and Vega (artificial horizon), and Venus, Mars and the Moon's lower limb; the
    DR is the position of the sight, so the true azimuth is the one from it."""
    out = []
    for s in true_sights.SIGHTS:
        if s[0] not in ("spica_may", "vega_artificial_horizon", "venus", "mars", "moon_lower_limb"):
            continue
        src.set_year(2028)
        r = true_sights.work(s)
        hs = r["hs"][0] + r["hs"][1] / 60.0
        out.append(sight(r["name"], r["body"], 2028, r["doy"], r["ut"], r["lat"], -r["lon"], r["eye"],
                         r["ah"], hs, r["ic"], r["zn"], r["ho"]))
    return out


def from_polaris():
    """The ten sights of Polaris, their readings made as polaris.py makes them."""
    out = []
    for name, year, (dom, month), (h, m, s), (lad, lam), (lod, lom), dr_off, eye, ic in polaris.SIGHTS:
        src.set_year(year)
        doy = datetime.date(year, month, dom).timetuple().tm_yday
        ut = h + m / 60.0 + s / 3600.0
        lat, lon = lad + lam / 60.0, lod + lom / 60.0
        gha, dec = polaris.place(doy, ut)
        true_alt, true_zn = tb.altitude_azimuth(lat, dec, (gha - lon) % 360.0)
        dip = -1.76 * math.sqrt(eye) / 60.0
        ha = true_alt
        for _ in range(30):
            ha = true_alt - tb.refraction(ha)
        hs = round((ha - dip - ic / 60.0) * 600.0) / 600.0
        out.append(sight("polaris_" + name, "POLARIS", year, doy, ut, lat + dr_off / 60.0, -lon, eye, 0,
                         hs, ic, true_zn))
    return out


def from_fix_2027():
    """Sirius and Jupiter of 2027, their readings made as fix_2027.py makes them."""
    out = []
    src.set_year(fix_2027.YEAR)
    for name, body, (dom, month), (h, m, s) in fix_2027.SIGHTS:
        doy = datetime.date(fix_2027.YEAR, month, dom).timetuple().tm_yday
        ut = h + m / 60.0 + s / 3600.0
        _, _, true_alt, true_zn, hp = fix_2027.worked(body, doy, ut, fix_2027.TRUE_LAT, fix_2027.TRUE_LON)
        dip = -1.76 * math.sqrt(fix_2027.EYE) / 60.0
        ha = true_alt
        for _ in range(20):
            ha = true_alt - tb.main_correction(body, ha, hp, 0.0)
        hs = round((ha - dip - fix_2027.IC / 60.0) * 600.0) / 600.0
        out.append(sight(name, body, fix_2027.YEAR, doy, ut, fix_2027.DR_LAT, -fix_2027.DR_LON,
                         fix_2027.EYE, 0, hs, fix_2027.IC, true_zn))
    return out


def from_true_fixes():
    """Every star row of the sight books of true_fixes.py, with the DR as the row spells it."""
    out = []
    src.set_year(2028)
    for case in true_fixes.CASES:
        name, (month, dom), ut0 = case[0], case[1], case[2]
        _, _, _, _, rows, lines = true_fixes.make(case)
        header = rows[0].split(",")
        for i, ((body, minutes), row, (_, _, zn)) in enumerate(zip(case[9], rows[1:], lines)):
            if body.startswith("SUN"):
                continue
            f = dict(zip(header, row.split(",")))
            hs_d, hs_m = f["hs"].split()
            out.append(sight(f"{name}_{f['id']}", body, 2028, tb.day_of_year(dom, month),
                             ut0 + minutes / 60.0, position(f["lat"], True), position(f["lon"], False),
                             float(f["he"]), 0, float(hs_d) + float(hs_m) / 60.0, float(f["ic"]), zn))
    return out


def from_form_fixes():
    """Every sight of form_fixes.py but the Sun's: its stars, Saturn and the Moon."""
    out = []
    src.set_year(2028)
    for fix in form_fixes.FIXES:
        r = form_fixes.work(fix)
        for key, dr in (("a", r["dr1"]), ("b", r["dr2"])):
            s = r[key]
            if s["body"].startswith("SUN"):
                continue
            h, m, sec = s["hms"]
            out.append(sight(f"{r['name']}_{s['body'].lower().replace(' ', '_')}", s["body"], 2028,
                             tb.day_of_year(s["dom"], s["month"]), h + m / 60.0 + sec / 3600.0, dr[0],
                             -dr[1], r["eye"], 0, s["hs"], r["ic"], s["zn"]))
    return out


def observed(body: str, s, dist) -> float:
    """Ho of the sight worked as a sight of body (textbook corrections)."""
    x = s["hs"] + s["ic"] / 60.0
    ha = x / 2.0 if s["ah"] else x - 1.76 * math.sqrt(s["he"]) / 60.0
    hp = tb.horizontal_parallax(body, dist)
    return ha + tb.main_correction(body, ha, hp, 0.0)


def tried(s, bearing: float, alt_tol: float, zn_tol: float):
    """Every body tried for the sight, nearest first: (distance, body, hc, zn, d_alt ', d_zn,
    within)."""
    src.set_year(s["year"])
    day = s["doy"] + s["ut"] / 24.0
    out = []
    for body in CANDIDATES:
        gha, dec, dist = tb.almanac(body, day)
        hc, zn = tb.altitude_azimuth(s["lat"], dec, (gha + s["lon"]) % 360.0)
        ho = s["ho"] if body == s["body"] and s["ho"] is not None else observed(body, s, dist)
        d_alt, d_zn = ho - hc, wrap180(zn - bearing)
        within = abs(d_alt) <= alt_tol and abs(d_zn) <= zn_tol
        out.append((math.hypot(d_alt / alt_tol, d_zn / zn_tol), body, hc, zn, d_alt * 60.0, d_zn, within))
    out.sort(key=lambda c: c[0])
    return out


def clear(ranked, i: int) -> bool:
    """Whether the i-th of the ranking stands clear of its neighbours."""
    return all(abs(ranked[i][0] - ranked[j][0]) >= CLEAR for j in (i - 1, i + 1) if 0 <= j < len(ranked))


def second(ranked) -> str:
    """The body ranked second among those within, where it is clear; else empty."""
    within = [c for c in ranked if c[6]]
    if len(within) < 2 or not clear(within, 1):
        return ""
    return within[1][1]


def empty_sky(s, alt_tol: float, zn_tol: float):
    """A bearing from the sight at which no body lies within the tolerances and the three
    nearest stand clear of each other: (bearing, ranked), or None."""
    for b in range(0, 360, 5):
        ranked = tried(s, float(b), alt_tol, zn_tol)
        if not any(c[6] for c in ranked) and all(clear(ranked, i) for i in range(3)):
            return float(b), ranked
    return None


def main() -> int:
    sights = from_true_sights() + from_polaris() + from_fix_2027() + from_true_fixes() + from_form_fixes()
    print("# Sights named from Hs and a bearing 4 deg off (tools/sights/identify_cases.py)")
    print("# angles in degrees; positions north and east positive; d_alt in minutes")
    first = total = 0
    rows = []
    for s in sights:
        star = s["body"] in src.STARS
        seconds = []
        for sign in (+1, -1):
            bearing = (s["true_zn"] + sign * OFF) % 360.0
            ranked = tried(s, bearing, ALT_TOL, ZN_TOL)
            own = next(c for c in ranked if c[1] == s["body"])
            ok = ranked[0][1] == s["body"]
            if star:
                total += 1
                first += ok
            within = sum(1 for c in ranked if c[6])
            print(f"{s['name']:40s} {s['body']:9s} bearing {bearing:7.2f}  first {ranked[0][1]:9s}"
                  f" {'ok' if ok else 'NOT FIRST'}  within {within}  own d_alt {own[4]:8.2f}'"
                  f" d_zn {own[5]:6.2f}  next {ranked[1][1]} at {ranked[1][0]:.2f}")
            seconds.append(second(ranked))
        rows.append((s, own, seconds))
    print(f"# the truth names {first} of {total} star sights first")
    print()
    print("// name, body, UT, DR lat, lon (north, east +), HE m, AH, Hs, IC', true Zn (from the")
    print("// true position); from the DR: Hc, Zn, d_alt ('); the body second with the bearing")
    print("// 4 deg right and 4 deg left of the true Zn (\"\" where the ranking is not clear)")
    for s, own, (plus, minus) in rows:
        print(f'{{"{s["name"]}", "{s["body"]}", "{stamp(s["year"], s["doy"], s["ut"])}", '
              f'{s["lat"]:.9f}, {s["lon"]:.9f}, {s["he"]:g}, {s["ah"]}, "{hs_text(s["hs"])}", '
              f'{s["ic"]:g}, {s["true_zn"]:.5f}, {own[2]:.6f}, {own[3]:.5f}, {own[4]:.3f}, '
              f'"{plus}", "{minus}"}},')
    print()
    # Rows that no body fits: Spica's sight pointed at an empty part of the sky, and Vega's
    # with its bearing 4 degrees off and an azimuth tolerance of 2 degrees.
    by_name = {s["name"]: s for s in sights}
    empties = []
    s = by_name["spica_may"]
    found = empty_sky(s, ALT_TOL, ZN_TOL)
    if found is None:
        raise SystemExit("no empty bearing for spica_may")
    empties.append(("spica_empty_sky", s, found[0], ZN_TOL, ALT_TOL, found[1]))
    s = by_name["three_stars_evening_s1"]
    b = (s["true_zn"] + OFF) % 360.0
    ranked = tried(s, b, ALT_TOL, 2.0)
    if any(c[6] for c in ranked) or not all(clear(ranked, i) for i in range(3)):
        raise SystemExit("vega with 2 deg: not a clear case")
    empties.append(("vega_narrow_window", s, b, 2.0, ALT_TOL, ranked))
    print("// rows that no body fits: name, UT, DR lat, lon, HE m, Hs, IC', bearing, zn_tolerance,")
    print("// alt_tolerance, then the three nearest bodies, nearest first, with their d_alt (')")
    print("// and d_zn")
    for name, s, b, zt, at, ranked in empties:
        near = ", ".join(f'"{c[1]}", {c[4]:.3f}, {c[5]:.5f}' for c in ranked[:3])
        print(f'{{"{name}", "{stamp(s["year"], s["doy"], s["ut"])}", {s["lat"]:.9f}, {s["lon"]:.9f}, '
              f'{s["he"]:g}, "{hs_text(s["hs"])}", {s["ic"]:g}, {b:.5f}, {zt:g}, {at:g}, {near}}},')
    return 0


if __name__ == "__main__":
    sys.exit(main())
