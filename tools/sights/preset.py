#!/usr/bin/python3
"""The sextant altitudes to preset before a twilight, made backwards from DE405.

    /usr/bin/python3 tools/sights/preset.py > tools/sights/preset.txt

Needs Debian's python3-numpy and python3-erfa.  For each case (a place, a UT instant, a
height of eye and an index correction) and each body, the true altitude of the body's centre
from the DR position is worked from JPL DE405 reduced to apparent places with ERFA (the
almanac() reader of tools/sights/sight_textbook.py), and the corrections are undone in their
textbook form to the reading a navigator would see on the sextant when the body sits on the
horizon, as the sight makers of tools/sights and tools/fixes do:

  Ha   from Ho = Ha + R(Ha) (+- SD for the Sun's limbs; HP cos Ha +- SD for the Moon's,
       SD = atan(sin HP / 3.67)), R = tan(Ha - atan(12 Ha + 36)) minutes, by iteration;
       for Venus and Mars also the additional correction p cos H - k cos(theta), the parallax
       and phase of the instant with the Sun's altitude at the DR (tools/sights/true_sights.py,
       from tools/additional_correction/truth.py, not the program's table)
  Hs   Ha + 1.76' sqrt(h) - IC

The readings are given unrounded and rounded to 0.1' as a sextant is read.  The last block
is tests/plan_preset_cases.inc, the table of tests/plan_noon_test.cpp: place (N and E
positive), local date and zone time of the plan's --at, height of eye, IC, body, want Hs
(degrees, unrounded).
"""
from __future__ import annotations

import datetime
import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import sight_textbook as tb  # noqa: E402
import true_sights  # noqa: E402

UNIX_MJD = 40587.0

# latitude, longitude (E +), UT date, UT (h, m), zone (ZT + ZD = UT), height of eye (m),
# IC ('), bodies.
CASES = [
    (45.0, -60.0, (2028, 10, 15), (9, 30), 4, 10.0, -1.2,
     ["KOCHAB", "POLLUX", "VENUS", "MARS", "MOON LL"]),
    (45.0, -60.0, (2028, 10, 15), (9, 30), 4, 0.0, 30.0, ["DUBHE", "VENUS"]),
    (30.0, -40.0, (2028, 7, 1), (22, 29), 3, 4.0, 2.5, ["MOON UL", "SHAULA", "JUPITER", "ALKAID"]),
    (30.0, -40.0, (2028, 7, 1), (12, 0), 3, 2.0, 0.0, ["SUN LL"]),
    (-33.9, 151.2, (2028, 11, 30), (17, 51), -10, 100.0, -30.0, ["ELNATH", "SIRIUS", "MARS"]),
]


def day_number(date, h, m) -> float:
    return tb.day_of_year(date[2], date[1]) + (h + m / 60.0) / 24.0


def preset(body, date, h, m, lat, lon_east, eye, ic):
    """The true altitude of the body's centre and the sextant reading (degrees) for it."""
    doy = tb.day_of_year(date[2], date[1])
    gha, dec, dist = tb.almanac(body, day_number(date, h, m))
    ho, _ = tb.altitude_azimuth(lat, dec, (gha + lon_east) % 360.0)
    hp, sd = tb.horizontal_parallax(body, dist), 0.0
    if body.startswith("SUN"):
        sd = tb.sun_semi_diameter(dist)

    def corrected(ha):
        extra = (true_sights.additional_minutes(body, day_number(date, h, m), ha, lat, -lon_east) / 60.0
                 if body in ("VENUS", "MARS") else 0.0)
        return ha + tb.main_correction(body, ha, hp, sd) + extra

    ha = ho
    for _ in range(50):
        ha = ha + (ho - corrected(ha))
    assert abs(corrected(ha) - ho) < 1e-9, (body, corrected(ha) - ho)
    return ho, ha + 1.76 * math.sqrt(eye) / 60.0 - ic / 60.0


def dm(deg: float) -> str:
    tenths = round(abs(deg) * 600.0)
    return f"{'-' if deg < 0 else ''}{tenths // 600} {tenths % 600 / 10:04.1f}'"


def main() -> int:
    print("# Sextant altitudes to preset, from DE405 (tools/sights/preset.py)")
    rows = []
    for lat, lon, date, (h, m), zd, eye, ic, bodies in CASES:
        ut = datetime.datetime(*date, h, m)
        zt = ut - datetime.timedelta(hours=zd)
        print(f"{lat} {lon} {ut:%Y-%m-%d %H:%M} UT ({zt:%Y-%m-%d %H:%M} ZT), HE {eye} m, IC {ic:+.1f}'")
        for body in bodies:
            ho, hs = preset(body, date, h, m, lat, lon, eye, ic)
            print(f"  {body:10s} Hc {dm(ho)} ({ho:.5f})  Hs {dm(hs)} ({hs:.5f})")
            rows.append((lat, lon, zt, eye, ic, body, hs))
    print()
    print("// lat, lon, local year, month, day, ZT (HH:MM), HE (m), IC ('), body, want Hs (deg)")
    for lat, lon, zt, eye, ic, body, hs in rows:
        print(f'{{{lat!r}, {lon!r}, {zt.year}, {zt.month}, {zt.day}, "{zt:%H:%M}", {eye!r}, {ic!r}, '
              f'"{body}", {hs:.6f}}},')
    return 0


if __name__ == "__main__":
    sys.exit(main())
