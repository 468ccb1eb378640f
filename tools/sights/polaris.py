#!/usr/bin/python3
"""Sights of Polaris made backwards from true positions, and the latitudes they must give.

    /usr/bin/python3 tools/sights/polaris.py

Needs Debian's python3-numpy, python3-erfa and python3-casacore with casacore-data-jpl-de405.
For each sight a ship lies at a true position; Polaris's GHA and declination come from its
Hipparcos place reduced with ERFA (tools/ephemeris/sources.py, with the year's TT - UT1),
never from the almanac's tables.  The true altitude from the true position is taken back
through the textbook corrections (tools/sights/sight_textbook.py: dip -1.76' sqrt(h),
Bennett's refraction) to the sextant altitude the navigator reads, rounded to 0.1'.  The
navigator's DR latitude is some minutes off the truth, the DR longitude is the true one.

Worked forward, the sight must give back the true latitude (within 0.1': the reading's
rounding, 0.05', and the tables' 0.02').  How far the latitude can be trusted is found here
without the closed form: the latitude on the DR meridian is found by bisection of the
altitude, again with Ho 1' higher and with the longitude 1' further west, and the
differences are the minutes of latitude per minute of error of Ho and of the longitude; a
tenth of the refraction, carried the same way, is the spread that the air of a low star may
give.

The last block of the output is the table of tests/polaris_latitude_test.cpp.
"""
from __future__ import annotations

import datetime
import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import sight_textbook as tb  # noqa: E402
import sources as src  # noqa: E402  (put on the path by sight_textbook)

# name, year, date (day, month), UT (h, m, s), true latitude and longitude (degrees and
# minutes; N and W positive), DR latitude off the truth (minutes), height of eye (m), IC (').
SIGHTS = [
    ("lat15_caribbean", 2028, (10, 3), (23, 10, 0), (15, 10.0), (61, 30.0), -20.0, 4.0, -0.5),
    ("lat35_azores", 2028, (21, 6), (21, 45, 0), (35, 20.0), (20, 40.0), 25.0, 6.0, 0.0),
    ("lat55_north_sea", 2028, (15, 10), (17, 20, 0), (55, 40.0), (-4, -20.0), -15.0, 10.0, 1.2),
    ("lat68_lofoten", 2028, (20, 1), (15, 5, 0), (68, 10.0), (-14, -30.0), 30.0, 8.0, -1.0),
    ("lat42_biscay_2041", 2041, (5, 4), (4, 50, 0), (42, 50.0), (9, 20.0), -30.0, 3.0, 0.3),
    ("lat48_pacific_2003", 2003, (20, 11), (2, 15, 0), (48, 5.0), (125, 40.0), 12.0, 5.0, 0.0),
    ("low6_panama", 2028, (1, 12), (10, 0, 0), (6, 30.0), (79, 50.0), -25.0, 4.0, 0.0),
    ("low2_equator", 2028, (14, 8), (9, 40, 0), (2, 15.0), (-40, -10.0), 20.0, 3.0, 0.0),
    ("high74_greenland_sea", 2028, (15, 9), (21, 0, 0), (74, 30.0), (5, 0.0), -20.0, 12.0, 0.0),
    ("high82_svalbard_2035", 2035, (2, 2), (16, 30, 0), (82, 20.0), (-20, -40.0), 15.0, 15.0, 0.0),
]

STAR = "POLARIS"


def place(doy: int, ut: float):
    """Polaris's GHA and declination (degrees) at day of the year doy, UT ut (hours)."""
    gha, dec, _ = tb.almanac(STAR, doy + ut / 24.0)
    return gha, dec


def latitude_on_meridian(ho: float, dec: float, lha: float, near: float) -> float:
    """The latitude (degrees) near `near` where Polaris stands at altitude ho at hour angle lha,
    by bisection of the altitude along the meridian (no closed form)."""
    lo, hi = max(-90.0, near - 3.0), min(90.0, near + 3.0)
    f = lambda lat: tb.altitude_azimuth(lat, dec, lha)[0] - ho  # noqa: E731
    if f(lo) * f(hi) > 0:
        raise ValueError("no latitude within 3 degrees of the DR")
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if f(lo) * f(mid) <= 0:
            hi = mid
        else:
            lo = mid
    return 0.5 * (lo + hi)


def main() -> int:
    rows = []
    for name, year, (dom, month), (h, m, s), (lad, lam), (lod, lom), dr_off, eye, ic in SIGHTS:
        src.set_year(year)
        doy = datetime.date(year, month, dom).timetuple().tm_yday
        ut = h + m / 60.0 + s / 3600.0
        lat, lon = lad + lam / 60.0, lod + lom / 60.0
        gha, dec = place(doy, ut)
        lha = (gha - lon) % 360.0
        true_alt, _ = tb.altitude_azimuth(lat, dec, lha)
        dip = -1.76 * math.sqrt(eye) / 60.0
        # Ha with Ha + refraction(Ha) = the true altitude, then the reading to 0.1'.
        ha = true_alt
        for _ in range(30):
            ha = true_alt - tb.refraction(ha)
        hs = round((ha - dip - ic / 60.0) * 600.0) / 600.0
        ha = hs + ic / 60.0 + dip
        refraction = tb.refraction(ha)
        ho = ha + refraction
        dr_lat = lat + dr_off / 60.0
        found = latitude_on_meridian(ho, dec, lha, dr_lat)
        one = 1.0 / 60.0
        per_ho = abs(latitude_on_meridian(ho + one, dec, lha, dr_lat) - found) * 60.0
        per_lon = abs(latitude_on_meridian(ho, dec, (lha - one) % 360.0, dr_lat) - found) * 60.0
        spread = 0.1 * abs(refraction) * 60.0 * per_ho
        trust = "LowAltitude" if found < 10.0 else ("HighLatitude" if found > 70.0 else "Sound")
        rows.append(dict(name=name, year=year, dom=dom, month=month, doy=doy, ut=ut, lat=lat, lon=lon,
                         dr_lat=dr_lat, eye=eye, ic=ic, hs=hs, gha=gha, dec=dec, lha=lha,
                         true_alt=true_alt, ho=ho, found=found, per_ho=per_ho, per_lon=per_lon,
                         spread=spread, trust=trust))
    print("# Sights of Polaris from true positions (tools/sights/polaris.py)")
    for r in rows:
        print(f"{r['name']}: {r['year']} GHA {r['gha']:.5f} dec {r['dec']:.5f} LHA {r['lha']:.2f}"
              f" true altitude {r['true_alt']:.5f}; Hs {r['hs']:.5f} Ho {r['ho']:.5f};"
              f" latitude on the DR meridian {r['found']:.6f} (true {r['lat']:.6f})")
    print()
    print("// name, year, day, month, day of year, UT (h), DR latitude, longitude (W+), HE, IC ('),"
          " Hs, true latitude, per Ho, per longitude, refraction spread ('), trust")
    for r in rows:
        print(f'{{"{r["name"]}", {r["year"]}, {r["dom"]}, {r["month"]}, {r["doy"]}, {r["ut"]!r}, '
              f'{r["dr_lat"]!r}, {r["lon"]!r}, {r["eye"]}, {r["ic"]}, {r["hs"]!r}, {r["lat"]!r}, '
              f'{r["per_ho"]:.4f}, {r["per_lon"]:.5f}, {r["spread"]:.3f}, nav::PolarisTrust::{r["trust"]}}},')
    return 0


if __name__ == "__main__":
    sys.exit(main())
