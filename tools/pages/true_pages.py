"""The figures of three openings of the almanac pages, from DE405.

Works, for the openings of 2028 September 14-16, 2005 June 20-22 and 2043 December 20-22
(a quiet month, a June and a December solstice with the midnight sun and the polar night at
72 N), from JPL DE405 reduced to apparent geocentric places with ERFA
(tools/ephemeris/sources.py, the almanac's source chain, not its Chebyshev tables):
  - at every whole hour of the three days: GHA of Aries (Greenwich apparent sidereal time),
    and the GHA and declination of the Sun, the Moon, Venus, Mars, Jupiter and Saturn;
  - at 0 h of the middle day: the SHA and declination of the 57 stars;
  - for the middle day at each latitude of the pages (72 N to 60 S, longitude 0): the
    nautical and civil twilights, sunrise and sunset (tools/plan/true_twilight.py: the upper
    limb on the horizon with 34' of refraction, the centre at -6 and -12 degrees);
  - for each day at each latitude: the first moonrise and moonset of the Greenwich day, the
    geocentric altitude of the Moon's centre at HP - 34' - SD (HP and SD from its distance),
    found on a grid of 20 s and interpolated; and the Moon's upper and lower meridian
    passages at Greenwich, its hour angle through 0 and 180 degrees on the same grid; its
    age at 12 h (days since the conjunction in apparent ecliptic longitude, eraEqec06) and
    the lit share of its disc, (1 + cos i) / 2 with the phase angle i from the distances.
Output: tests/pages_truth_cases.inc, a table of C++ initialisers:
  {"YYYY-MM-DD", 'G' or 'D', "BODY", hour, degrees}        hourly GHA, declination
  {"YYYY-MM-DD", 'S' or 'd', "STAR", 0, degrees}           SHA, declination
  {"YYYY-MM-DD", 'T', "event", latitude, seconds}          Sun, seconds from 0 h UT of the
                                                           middle day; -1e9: none
  {"YYYY-MM-DD", 'R' or 'F', "day k", latitude, seconds}   moonrise (R), moonset (F) of day
                                                           k, seconds from its 0 h; -1e9: none
  {"YYYY-MM-DD", 'U' or 'L', "day k", 0, seconds}          the Moon's upper (U) and lower (L)
                                                           meridian passage at Greenwich
  {"YYYY-MM-DD", 'A' or 'P', "day k", 0, value}            the Moon's age (days) and lit share
                                                           (percent) at 12 h of day k
The date is the first day of the opening.

Run: /usr/bin/python3 tools/pages/true_pages.py > tests/pages_truth_cases.inc
"""
import datetime
import math
import pathlib
import sys

import numpy as np

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "ephemeris"))
sys.path.insert(0, str(ROOT / "plan"))
import sources  # noqa: E402
import true_twilight  # noqa: E402

OPENINGS = [(2028, 9, 14), (2005, 6, 20), (2043, 12, 20)]
LATITUDES = [72, 70, 68, 66, 64, 62, 60, 58, 56, 54, 52, 50, 45, 40, 35, 30, 20, 10, 0,
             -10, -20, -30, -35, -40, -45, -50, -52, -54, -56, -58, -60]
BODIES = ["sun", "moon", "venus", "mars", "jupiter", "saturn"]
NONE = -1e9


def day_number(year, month, day):
    """Almanac day number of 0 h of a date, in the day count of the year in force."""
    return float(datetime.date(year, month, day).toordinal() - datetime.date(sources.YEAR, 1, 1).toordinal() + 1)


def moon_events(de, d0):
    """The first moonrise and moonset of the day at d0 (day number) at each latitude."""
    grid = d0 + np.arange(0, 86400 + 20, 20) / 86400.0
    ra, dec, dist = sources.body_place(de, "moon", grid)
    hp, sd = sources.semi_diameters("moon", dist)
    lha = np.radians((sources.gast_hours(grid) - ra) * 15.0)
    target = hp - 34.0 / 60.0 - sd
    out = {}
    for lat in LATITUDES:
        la, de_ = math.radians(lat), np.radians(dec)
        alt = np.degrees(np.arcsin(np.sin(la) * np.sin(de_) + np.cos(la) * np.cos(de_) * np.cos(lha)))
        f = alt - target
        rise = set_ = NONE
        for i in range(len(grid) - 1):
            if (f[i] < 0) != (f[i + 1] < 0):
                when = (grid[i] + (grid[i + 1] - grid[i]) * f[i] / (f[i] - f[i + 1]) - d0) * 86400.0
                if when >= 86400.0:
                    continue
                if f[i + 1] >= 0 and rise == NONE:
                    rise = when
                if f[i + 1] < 0 and set_ == NONE:
                    set_ = when
        out[lat] = (rise, set_)
    return out


def moon_passages(de, d0):
    """The Moon's upper and lower meridian passages at Greenwich in the day at d0, seconds from
    its 0 h (NONE when it does not pass that day)."""
    grid = d0 + np.arange(0, 86400 + 20, 20) / 86400.0
    ra, _, _ = sources.body_place(de, "moon", grid)
    h = np.mod((sources.gast_hours(grid) - ra) * 15.0, 360.0)
    found = []
    for target in (0.0, 180.0):
        when = NONE
        off = np.mod(h - target + 180.0, 360.0) - 180.0
        for i in range(len(grid) - 1):
            if off[i] < 0 <= off[i + 1]:
                when = (grid[i] + (grid[i + 1] - grid[i]) * -off[i] / (off[i + 1] - off[i]) - d0) * 86400.0
                break
        found.append(when if when < 86400.0 else NONE)
    return found


def ecliptic_longitudes(de, d):
    """The apparent ecliptic longitudes (degrees) of the Sun and the Moon at day numbers d,
    their elongation (degrees), and the lit share of the Moon's disc (percent)."""
    d = np.atleast_1d(d)
    mjd = sources.tt_mjd(d)
    out = []
    for body in ("sun", "moon"):
        ra, dec, dist = sources.body_place(de, body, d)
        lon, _ = sources.erfa.eqec06(2400000.5, mjd, np.radians(ra * 15.0), np.radians(dec))
        out.append((np.degrees(lon), np.radians(ra * 15.0), np.radians(dec), dist))
    (ls, ras, des, rs), (lm, ram, dem, rm) = out
    e = np.arccos(np.sin(des) * np.sin(dem) + np.cos(des) * np.cos(dem) * np.cos(ras - ram))
    # The phase angle at the Moon, from the Sun's and the Moon's distances and the elongation.
    i = np.arctan2(rs * np.sin(e), rm - rs * np.cos(e))
    return ls, lm, np.degrees(e), 50.0 * (1.0 + np.cos(i))


def moon_age(de, d):
    """Days since the last conjunction in ecliptic longitude (bisection to 1 s)."""
    def diff(t):
        ls, lm, _, _ = ecliptic_longitudes(de, t)
        return (lm[0] - ls[0]) % 360.0
    # Step back a day at a time until the difference wraps, then bisect.
    t = d
    while diff(t - 1.0) < diff(t):
        t -= 1.0
    lo, hi = t - 1.0, t
    while hi - lo > 1.0 / 86400.0:
        mid = 0.5 * (lo + hi)
        if diff(mid) > 180.0:
            lo = mid
        else:
            hi = mid
    return d - 0.5 * (lo + hi)


def main():
    print("// Generated by tools/pages/true_pages.py from JPL DE405 and ERFA; do not edit.")
    for y, m, d in OPENINGS:
        sources.set_year(y)
        de = sources.De405()
        first = datetime.date(y, m, d)
        date = first.isoformat()
        d0 = day_number(y, m, d)
        hours = d0 + np.arange(72) / 24.0
        gast = sources.gast_hours(hours)
        for h in range(72):
            print(f'    {{"{date}", \'G\', "ARIES", {h}, {gast[h] * 15.0:.6f}}},')
        for body in BODIES:
            ra, dec, _ = sources.body_place(de, body, hours)
            for h in range(72):
                gha = ((gast[h] - ra[h]) * 15.0) % 360.0
                print(f'    {{"{date}", \'G\', "{body.upper()}", {h}, {gha:.6f}}},')
                print(f'    {{"{date}", \'D\', "{body.upper()}", {h}, {dec[h]:.6f}}},')
        middle = d0 + 1.0
        for name in sorted(sources.STARS):
            if name == "POLARIS":
                continue
            ra, dec = sources.star_place(name, np.array([middle]))
            sha = (360.0 - ra[0] * 15.0) % 360.0
            print(f'    {{"{date}", \'S\', "{name}", 0, {sha:.6f}}},')
            print(f'    {{"{date}", \'d\', "{name}", 0, {dec[0]:.6f}}},')
        mid = first + datetime.timedelta(days=1)
        start = true_twilight.unix_of(mid.year, mid.month, mid.day)
        for lat in LATITUDES:
            _, times = true_twilight.events(de, float(lat), 0.0, (mid.year, mid.month, mid.day))
            for (name, _, _), t in zip(true_twilight.EVENTS, times):
                value = NONE if t is None else t - start
                print(f'    {{"{date}", \'T\', "{name}", {lat}, {value:.1f}}},')
        for k in range(3):
            events = moon_events(de, d0 + k)
            for lat in LATITUDES:
                rise, set_ = events[lat]
                print(f'    {{"{date}", \'R\', "day {k}", {lat}, {rise:.1f}}},')
                print(f'    {{"{date}", \'F\', "day {k}", {lat}, {set_:.1f}}},')
            noon = d0 + k + 0.5
            _, _, _, lit = ecliptic_longitudes(de, noon)
            print(f'    {{"{date}", \'A\', "day {k}", 0, {moon_age(de, noon):.4f}}},')
            print(f'    {{"{date}", \'P\', "day {k}", 0, {lit[0]:.3f}}},')
            upper, lower = moon_passages(de, d0 + k)
            print(f'    {{"{date}", \'U\', "day {k}", 0, {upper:.1f}}},')
            print(f'    {{"{date}", \'L\', "day {k}", 0, {lower:.1f}}},')


if __name__ == "__main__":
    main()
