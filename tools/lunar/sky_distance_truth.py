#!/usr/bin/python3
"""The places and distances of the Moon and another body seen from ships, from DE405 and
ERFA (lunar_truth.py), for the unit tests of nav/sky_distance: tests/sky_distance_cases.inc.

Each case is drawn at random (fixed seed) until both bodies stand where the case asks: the
Moon low (5 to 15 degrees) or high (45 to 80), the other body above 5 degrees, their distance
15 to 120 degrees, the ship north or south of the equator; years over 2001 to 2050, and some
cases in cold, warm, high and low air.

    /usr/bin/python3 tools/lunar/sky_distance_truth.py > tests/sky_distance_cases.inc
"""
from __future__ import annotations

import random

import lunar_truth as lt

# (other body, Moon low or high, hemisphere, year, celsius, hPa)
PLAN = [
    ("SUN LL", "low", "N", 2003, 10.0, 1010.0),
    ("SUN LL", "high", "S", 2012, 10.0, 1010.0),
    ("SUN LL", "high", "N", 2027, -10.0, 1030.0),
    ("VENUS", "low", "S", 2008, 30.0, 990.0),
    ("VENUS", "high", "N", 2035, 10.0, 1010.0),
    ("MARS", "high", "S", 2020, 10.0, 1010.0),
    ("JUPITER", "low", "N", 2017, 10.0, 1010.0),
    ("SATURN", "high", "S", 2044, 0.0, 1000.0),
    ("REGULUS", "low", "S", 2001, 10.0, 1010.0),
    ("SPICA", "high", "N", 2024, 10.0, 1010.0),
    ("ANTARES", "low", "N", 2031, 25.0, 1020.0),
    ("ALDEBARAN", "high", "S", 2050, 10.0, 1010.0),
    ("ALTAIR", "low", "S", 2040, -20.0, 1040.0),
    ("HAMAL", "high", "N", 2014, 10.0, 1010.0),
    ("FOMALHAUT", "low", "S", 2029, 10.0, 1010.0),
    ("POLLUX", "high", "N", 2046, 10.0, 1010.0),
]


def draw(rng: random.Random, body: str, band: str, hemi: str, year: int, celsius: float, hpa: float):
    lo, hi = (5.0, 15.0) if band == "low" else (45.0, 80.0)
    while True:
        day = rng.uniform(1.0, 365.0)
        unix = lt.unix_seconds(year, day)
        unix = round(unix)
        lat = rng.uniform(5.0, 60.0) * (1 if hemi == "N" else -1)
        lon_west = rng.uniform(-180.0, 180.0)
        m = lt.Seen("MOON LL", unix, lat, lon_west, 1.0)
        if not lo <= m.alt <= hi:
            continue
        b = lt.Seen(body, unix, lat, lon_west, 1.0)
        if b.alt < 5.0:
            continue
        if body.startswith("SUN") is False and lt.Seen("SUN LL", unix, lat, lon_west, 1.0).alt > -3.0 \
                and body not in ("VENUS", "JUPITER"):
            pass  # a star by day is still a sound test of the arithmetic
        p = lt.pair("MOON LL", body, unix, lat, lon_west, celsius, hpa)
        if 15.0 <= p["geocentric"] <= 120.0:
            return unix, round(lat, 4), round(lon_west, 4), p


def main() -> None:
    rng = random.Random(34)
    print("// Made by tools/lunar/sky_distance_truth.py from DE405 and ERFA: the Moon and another body")
    print("// seen from a ship. first, second, UT s from 1970, lat, lon (W+), C, hPa; degrees:")
    print("// geocentric, apparent centres; Moon true alt, apparent alt, az, augmented SD; the same of")
    print("// the other; limbs near-near, near-far, far-near, far-far (Moon's edge first).")
    for body, band, hemi, year, celsius, hpa in PLAN:
        unix, lat, lon, p = draw(rng, body, band, hemi, year, celsius, hpa)
        a, b = p["a"], p["b"]
        vals = [p["geocentric"], p["apparent"], a.alt, a.app_alt, a.az, a.sd, b.alt, b.app_alt, b.az, b.sd,
                p["near_near"], p["near_far"], p["far_near"], p["far_far"]]
        print('{"MOON LL", "%s", %.0f, %.4f, %.4f, %.1f, %.1f, %s},' %
              (body, unix, lat, lon, celsius, hpa, ", ".join("%.9f" % v for v in vals)))


if __name__ == "__main__":
    main()
