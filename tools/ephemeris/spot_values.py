#!/usr/bin/python3
"""Print the spot values of tests/ephemeris_test.cpp from the source chain (DE405 + ERFA).

    /usr/bin/python3 tools/ephemeris/spot_values.py

Each row: year, body, month, dayOfMonth, dayOfYear (the local date's year and month, the
Greenwich day counted in that year), UT hours, then GHA, declination, HP and SD in
degrees (HP and SD 0 where the body has none).  The test compares Ephemeris with these
within 0.02' (Aries 0.01'); they never come from running Ephemeris.
"""
import numpy as np

import sources as src

# (body name, source body, month, day of month, day of year, UT hours); the margins use a
# local month with the Greenwich day before its first or after its last day.
SPOTS = [
    # 2028
    (2028, "SUN LL", "sun", 7, 1, 183, 12.0),
    (2028, "SUN UL", "sun", 12, 21, 356, 15.25),
    (2028, "SUN LL", "sun", 7, 0, 182, 20.5),
    (2028, "SUN UL", "sun", 12, 32, 367, 6.0),
    (2028, "MOON LL", "moon", 7, 31, 213, 23.5),
    (2028, "MOON UL", "moon", 8, 1, 214, 0.5),
    (2028, "MOON LL", "moon", 9, 31, 275, 13.0),
    (2028, "MOON UL", "moon", 11, 17, 322, 4.75),
    (2028, "VENUS", "venus", 9, 22, 266, 6.25),
    (2028, "MARS", "mars", 10, 15, 289, 18.0),
    (2028, "JUPITER", "jupiter", 11, 30, 335, 3.0),
    (2028, "SATURN", "saturn", 12, 31, 366, 23.99),
    (2028, "ARCTURUS", None, 8, 10, 223, 20.0),
    (2028, "RIGIL KENTAURUS", None, 12, 1, 336, 4.0),
    (2028, "KOCHAB", None, 9, 30, 274, 12.0),
    (2028, "SIRIUS", None, 7, 0, 182, 2.0),
    # January to June: both quarter blocks of each body, Moon month boundaries, 1 January
    # with the day before, and 30 June into 1 July (Greenwich day 183 under June).
    (2028, "SUN UL", "sun", 1, 0, 0, 18.0),
    (2028, "SUN LL", "sun", 1, 1, 1, 0.5),
    (2028, "SUN UL", "sun", 5, 20, 141, 10.0),
    (2028, "SUN LL", "sun", 6, 31, 183, 4.0),
    (2028, "MOON LL", "moon", 1, 0, 0, 21.0),
    (2028, "MOON UL", "moon", 2, 29, 60, 23.5),
    (2028, "MOON LL", "moon", 3, 1, 61, 0.5),
    (2028, "MOON UL", "moon", 6, 30, 182, 22.0),
    (2028, "MOON LL", "moon", 6, 31, 183, 3.0),
    (2028, "VENUS", "venus", 2, 14, 45, 19.25),
    (2028, "VENUS", "venus", 6, 1, 153, 6.0),
    (2028, "MARS", "mars", 1, 20, 20, 5.0),
    (2028, "MARS", "mars", 4, 12, 103, 16.5),
    (2028, "JUPITER", "jupiter", 3, 31, 91, 23.99),
    (2028, "JUPITER", "jupiter", 4, 0, 91, 12.0),
    (2028, "SATURN", "saturn", 1, 15, 15, 8.0),
    (2028, "SATURN", "saturn", 6, 31, 183, 1.0),
    (2028, "ACHERNAR", None, 1, 0, 0, 12.0),
    (2028, "CANOPUS", None, 2, 10, 41, 3.0),
    (2028, "KOCHAB", None, 5, 25, 146, 22.0),
    (2028, "SIRIUS", None, 6, 31, 183, 2.0),
    (2028, "ARIES", None, 3, 20, 80, 0.0),
    (2028, "ARIES", None, 5, 15, 136, 17.5),
    (2028, "ARIES", None, 1, 0, 0, 21.0),
    (2028, "ARIES", None, 7, 1, 183, 12.0),
    # Other years: every body, a quarter and a Moon month change, the day before 1 January
    # and after 31 December (the neighbouring year's tables, or the margins at the ends of
    # the span), 29 February of a leap year.
    (2001, "SUN LL", "sun", 1, 0, 0, 12.0),
    (2001, "MOON LL", "moon", 2, 28, 59, 23.0),
    (2001, "MOON UL", "moon", 3, 1, 60, 1.0),
    (2001, "VENUS", "venus", 4, 1, 91, 5.5),
    (2001, "MARS", "mars", 12, 32, 366, 20.0),
    (2001, "JUPITER", "jupiter", 6, 15, 166, 14.0),
    (2001, "SATURN", "saturn", 9, 30, 273, 3.25),
    (2001, "SIRIUS", None, 2, 10, 41, 19.0),
    (2001, "ARIES", None, 1, 1, 1, 0.0),
    (2024, "MOON UL", "moon", 2, 29, 60, 6.0),
    (2024, "SUN LL", "sun", 2, 29, 60, 12.0),
    (2026, "MOON UL", "moon", 12, 20, 354, 18.0),
    (2026, "SUN UL", "sun", 12, 31, 365, 23.5),
    (2026, "VEGA", None, 12, 20, 354, 17.25),
    (2026, "JUPITER", "jupiter", 12, 20, 354, 20.0),
    (2026, "SATURN", "saturn", 12, 20, 354, 18.5),
    (2026, "VENUS", "venus", 10, 1, 274, 0.5),
    (2026, "MARS", "mars", 7, 0, 181, 22.0),
    (2027, "MOON LL", "moon", 1, 0, 0, 22.0),
    (2027, "SUN LL", "sun", 1, 0, 0, 22.0),
    (2027, "SUN UL", "sun", 3, 31, 90, 23.9),
    (2027, "SUN LL", "sun", 4, 0, 90, 23.95),
    (2027, "MOON UL", "moon", 2, 28, 59, 12.0),
    (2027, "MOON LL", "moon", 3, 1, 60, 12.0),
    (2027, "ANTARES", None, 7, 15, 196, 21.0),
    (2027, "JUPITER", "jupiter", 1, 0, 0, 4.0),
    (2027, "VENUS", "venus", 6, 30, 181, 21.0),
    (2027, "MARS", "mars", 7, 1, 182, 3.0),
    (2027, "SATURN", "saturn", 10, 1, 274, 0.25),
    (2027, "ARIES", None, 12, 31, 365, 6.0),
    (2026, "ARIES", None, 12, 20, 354, 18.0),
    (2035, "SUN LL", "sun", 6, 21, 172, 12.0),
    (2035, "MOON LL", "moon", 12, 32, 366, 1.0),
    (2035, "MOON UL", "moon", 9, 15, 258, 9.0),
    (2035, "VENUS", "venus", 11, 5, 309, 16.0),
    (2035, "MARS", "mars", 3, 1, 60, 2.0),
    (2035, "JUPITER", "jupiter", 7, 1, 182, 0.0),
    (2035, "SATURN", "saturn", 10, 1, 274, 6.0),
    (2035, "CAPELLA", None, 12, 31, 365, 20.0),
    (2035, "ARIES", None, 12, 31, 365, 23.5),
    (2050, "SUN UL", "sun", 12, 32, 366, 6.0),
    (2050, "MOON LL", "moon", 6, 15, 166, 3.0),
    (2050, "VENUS", "venus", 8, 1, 213, 20.0),
    (2050, "MARS", "mars", 12, 31, 365, 18.0),
    (2050, "JUPITER", "jupiter", 4, 1, 91, 10.0),
    (2050, "SATURN", "saturn", 1, 1, 1, 0.5),
    (2050, "DENEB", None, 10, 10, 283, 4.0),
    (2050, "ARIES", None, 12, 31, 365, 12.0),
    # The stars beyond the first 23: Polaris in several years, the fast movers, and both halves.
    (2026, "POLARIS", None, 12, 20, 354, 18.0),
    (2035, "POLARIS", None, 3, 15, 74, 5.0),
    (2050, "POLARIS", None, 9, 30, 273, 22.5),
    (2001, "DENEBOLA", None, 4, 10, 100, 21.0),
    (2027, "MENKENT", None, 5, 20, 140, 1.0),
    (2040, "AL NA'IR", None, 10, 5, 279, 19.0),
    (2028, "ZUBENELGENUBI", None, 6, 12, 164, 23.0),
    (2050, "HADAR", None, 2, 1, 32, 4.0),
    (2012, "KAUS AUSTRALIS", None, 8, 8, 221, 20.0),
    (2019, "ALPHERATZ", None, 11, 11, 315, 18.0),
]



def greenwich_year(year: int, doy: int) -> tuple[int, int]:
    """The year and day of the year of a Greenwich day counted in the local date's year:
    day 0 is 31 December of the year before, the day after the year 1 January of the next,
    inside the span of years the tables carry."""
    days = 366 if year % 4 == 0 else 365
    if doy < 1 and year > src.FIRST_YEAR:
        return year - 1, doy + (366 if (year - 1) % 4 == 0 else 365)
    if doy > days and year < src.LAST_YEAR:
        return year + 1, doy - days
    return year, doy


for year, name, body, month, dom, doy, hours in SPOTS:
    src.set_year(greenwich_year(year, doy)[0])
    day = np.array([greenwich_year(year, doy)[1] + hours / 24.0])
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
    print(f'    {{{year}, "{name}", {month}, {dom}, {doy}, {hours}, {gha:.6f}, {dec:.6f}, {hp:.6f}, {sd:.6f}}},')
