#!/usr/bin/python3
"""Two sights of 2027 made backwards from a true position, and what they must give.

    /usr/bin/python3 tools/sights/fix_2027.py

Needs Debian's python3-numpy, python3-erfa and python3-casacore with casacore-data-jpl-de405.
A ship lies at a true position at evening twilight; for each body the almanac quantities
come from DE405 reduced with ERFA (tools/ephemeris/sources.py, the year 2027 and its
TT - UT1), never from the almanac's tables.  The true altitude from the true position is
taken back through the textbook corrections (tools/sights/sight_textbook.py) to the
sextant altitude the navigator would read, rounded to 0.1'.  The sight is then worked
forward from a dead-reckoning position 8' south and 11' east of the truth: Ho, Hc, Zn and
the intercept, which the program must match, and the two lines of position must cross
within the rounding of the readings of the true position.

The last block of the output is the table of tests/sight_truth_test.cpp.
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

YEAR = 2027
TRUE_LAT, TRUE_LON = 32 + 41.0 / 60.0, 17 + 3.0 / 60.0     # degrees, north and west positive
DR_LAT, DR_LON = TRUE_LAT - 8.0 / 60.0, TRUE_LON - 11.0 / 60.0
EYE, IC = 6.0, -0.6                                        # metres; minutes
# name, body, date (day, month), UT (h, m, s)
SIGHTS = [
    ("sirius_2027", "SIRIUS", (14, 3), (20, 15, 0)),
    ("jupiter_2027", "JUPITER", (14, 3), (20, 15, 0)),
]


def worked(body: str, doy: int, ut: float, lat: float, lon: float):
    gha, dec, dist = tb.almanac(body, doy + ut / 24.0)
    lha = (gha - lon) % 360.0
    hc, zn = tb.altitude_azimuth(lat, dec, lha)
    return gha, dec, hc, zn, tb.horizontal_parallax(body, dist)


def main() -> int:
    src.set_year(YEAR)
    rows = []
    for name, body, (dom, month), (h, m, s) in SIGHTS:
        doy = datetime.date(YEAR, month, dom).timetuple().tm_yday
        ut = h + m / 60.0 + s / 3600.0
        gha, dec, true_alt, true_zn, hp = worked(body, doy, ut, TRUE_LAT, TRUE_LON)
        dip = -1.76 * math.sqrt(EYE) / 60.0
        # Ha with Ha + refraction(Ha) + HP cos Ha = the true altitude (a star has no
        # parallax, Jupiter 2"), then the reading.
        ha = true_alt
        for _ in range(20):
            ha = true_alt - tb.main_correction(body, ha, hp, 0.0)
        hs = round((ha - dip - IC / 60.0) * 600.0) / 600.0
        ha = hs + IC / 60.0 + dip
        ho = ha + tb.main_correction(body, ha, hp, 0.0)
        _, _, hc, zn, _ = worked(body, doy, ut, DR_LAT, DR_LON)
        rows.append(dict(name=name, body=body, dom=dom, month=month, doy=doy, ut=ut, hs=hs,
                         gha=gha, dec=dec, true_alt=true_alt, true_zn=true_zn, ho=ho, hc=hc,
                         zn=zn, intercept=(hc - ho) * 60.0))
    print(f"# Two sights of {YEAR} from the true position {TRUE_LAT:.5f} N {TRUE_LON:.5f} W"
          f" (tools/sights/fix_2027.py)")
    print(f"# TT - UT1 = {src.DELTA_T} s; DR {DR_LAT:.5f} {DR_LON:.5f}; HE {EYE} m; IC {IC}'")
    for r in rows:
        print(f"{r['name']}: GHA {r['gha']:.5f} dec {r['dec']:.5f} true altitude"
              f" {r['true_alt']:.5f} Zn {r['true_zn']:.3f}; Hs {r['hs']:.5f}")
    print()
    for r in rows:
        print(f'{{"{r["name"]}", "{r["body"]}", {r["dom"]}, {r["month"]}, {r["doy"]}, '
              f'{r["ut"]!r}, {DR_LAT!r}, {DR_LON!r}, "C", {EYE}, 0, {r["hs"]!r}, {IC}, '
              f'{r["ho"]:.6f}, {r["hc"]:.6f}, {r["zn"]:.5f}, {r["intercept"]:.3f}}},')
    return 0


if __name__ == "__main__":
    sys.exit(main())
