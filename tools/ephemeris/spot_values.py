#!/usr/bin/python3
"""Print the spot values of tests/ephemeris_test.cpp from the source chain (DE405 + ERFA).

    /usr/bin/python3 tools/ephemeris/spot_values.py

Each row: body, month, dayOfMonth, dayOfYear, UT hours, then GHA, declination, HP and SD in
degrees (HP and SD 0 where the body has none).  The test compares Ephemeris with these
within 0.02' (Aries 0.01'); they never come from running Ephemeris.
"""
import numpy as np

import sources as src

# (body name, source body, month, day of month, day of year, UT hours); the margins use a
# local month with the Greenwich day before its first or after its last day.
SPOTS = [
    ("SUN LL", "sun", 7, 1, 183, 12.0),
    ("SUN UL", "sun", 12, 21, 356, 15.25),
    ("SUN LL", "sun", 7, 0, 182, 20.5),
    ("SUN UL", "sun", 12, 32, 367, 6.0),
    ("MOON LL", "moon", 7, 31, 213, 23.5),
    ("MOON UL", "moon", 8, 1, 214, 0.5),
    ("MOON LL", "moon", 9, 31, 275, 13.0),
    ("MOON UL", "moon", 11, 17, 322, 4.75),
    ("VENUS", "venus", 9, 22, 266, 6.25),
    ("MARS", "mars", 10, 15, 289, 18.0),
    ("JUPITER", "jupiter", 11, 30, 335, 3.0),
    ("SATURN", "saturn", 12, 31, 366, 23.99),
    ("ARCTURUS", None, 8, 10, 223, 20.0),
    ("RIGIL KENTAURUS", None, 12, 1, 336, 4.0),
    ("KOCHAB", None, 9, 30, 274, 12.0),
    ("SIRIUS", None, 7, 0, 182, 2.0),
    # January to June: both quarter blocks of each body, Moon month boundaries, 1 January
    # with the day before, and 30 June into 1 July (Greenwich day 183 under June).
    ("SUN UL", "sun", 1, 0, 0, 18.0),
    ("SUN LL", "sun", 1, 1, 1, 0.5),
    ("SUN UL", "sun", 5, 20, 141, 10.0),
    ("SUN LL", "sun", 6, 31, 183, 4.0),
    ("MOON LL", "moon", 1, 0, 0, 21.0),
    ("MOON UL", "moon", 2, 29, 60, 23.5),
    ("MOON LL", "moon", 3, 1, 61, 0.5),
    ("MOON UL", "moon", 6, 30, 182, 22.0),
    ("MOON LL", "moon", 6, 31, 183, 3.0),
    ("VENUS", "venus", 2, 14, 45, 19.25),
    ("VENUS", "venus", 6, 1, 153, 6.0),
    ("MARS", "mars", 1, 20, 20, 5.0),
    ("MARS", "mars", 4, 12, 103, 16.5),
    ("JUPITER", "jupiter", 3, 31, 91, 23.99),
    ("JUPITER", "jupiter", 4, 0, 91, 12.0),
    ("SATURN", "saturn", 1, 15, 15, 8.0),
    ("SATURN", "saturn", 6, 31, 183, 1.0),
    ("ACHERNAR", None, 1, 0, 0, 12.0),
    ("CANOPUS", None, 2, 10, 41, 3.0),
    ("KOCHAB", None, 5, 25, 146, 22.0),
    ("SIRIUS", None, 6, 31, 183, 2.0),
    ("ARIES", None, 3, 20, 80, 0.0),
    ("ARIES", None, 5, 15, 136, 17.5),
    ("ARIES", None, 1, 0, 0, 21.0),
    ("ARIES", None, 7, 1, 183, 12.0),
]

for name, body, month, dom, doy, hours in SPOTS:
    day = np.array([doy + hours / 24.0])
    gast = 15.0 * src.gast_hours(day)[0]
    hp = sd = 0.0
    if name == "ARIES":
        gha, dec = gast, 0.0
    elif body is None:
        ra, dec = src.star_place(name, day)
        gha, dec = (gast - 15.0 * ra[0]) % 360.0, dec[0]
    else:
        ra, dec, dist = src.body_place(src.De405(), body, day)
        gha, dec = (gast - 15.0 * ra[0]) % 360.0, dec[0]
        if body in ("sun", "moon"):
            hpv, sdv = src.semi_diameters(body, dist)
            hp = 0.0 if hpv is None else hpv[0]
            sd = sdv[0]
    print(f'    {{"{name}", {month}, {dom}, {doy}, {hours}, {gha:.6f}, {dec:.6f}, {hp:.6f}, {sd:.6f}}},')
