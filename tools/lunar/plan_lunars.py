#!/usr/bin/python3
"""The lunars that celnav plan lists, from DE405 and ERFA (lunar_truth.py): at a few places
and instants, every star, planet and the Sun with the Moon's and its apparent altitude,
the refracted centres' distance and the geocentric distance's rate. The cases of
tests/plan_lunar_test.cpp (tests/plan_lunar_cases.inc).

    /usr/bin/python3 tools/lunar/plan_lunars.py > tests/plan_lunar_cases.inc
"""
from __future__ import annotations

import lunar_truth as lt
import sources as src

# (name, UT seconds from 1970, latitude, longitude west, day sky)
CASES = [
    ("22 Dec 2028 evening, 46 10 N 16 20 W", lt.unix_seconds(2028, 357 + (18 * 60 + 17) / 1440.0), 46 + 10 / 60,
     16 + 20 / 60, False),
    ("22 Dec 2028 by day, 46 10 N 16 20 W", lt.unix_seconds(2028, 357 + (15 * 60 + 50) / 1440.0), 46 + 10 / 60,
     16 + 20 / 60, True),
    ("20 Dec 2028 evening, 33 54 S 18 24 E", lt.unix_seconds(2028, 355 + (18 * 60 + 44) / 1440.0), -33.9, -18.4,
     False),
]


def main() -> None:
    print("// Made by tools/lunar/plan_lunars.py from DE405 and ERFA: case, body, Moon's and body's")
    print("// apparent altitudes, the refracted centres' distance (degrees), the rate ('/min).")
    bodies = ["SUN LL", "VENUS", "MARS", "JUPITER", "SATURN"] + list(src.STARS)
    for i, (name, unix, lat, lon_west, day) in enumerate(CASES):
        print(f"// case {i}: {name}, UT {unix:.0f}, lat {lat:.6f}, lon W {lon_west:.6f}, by day {int(day)}")
        for body in bodies:
            if day and body not in ("SUN LL", "VENUS"):
                continue
            a = lt.Seen("MOON LL", unix, lat, lon_west, 1.0)
            b = lt.Seen(body, unix, lat, lon_west, 1.0)
            dist = lt.apparent_centres("MOON LL", body, unix, lat, lon_west)
            rate = (lt.pair_geocentric("MOON LL", body, unix + 30.0) -
                    lt.pair_geocentric("MOON LL", body, unix - 30.0)) * 60.0
            print(f'{{{i}, "{body}", {a.app_alt:.6f}, {b.app_alt:.6f}, {dist:.6f}, {rate:.5f}}},')


if __name__ == "__main__":
    main()
