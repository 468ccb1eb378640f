#!/usr/bin/python3
"""A ship's track over three days and the star sights of every twilight on it, made
backwards from DE405, for the test of `celnav fix --nmea` through a real GNSS log.

    /usr/bin/python3 tools/gnss/ship_track.py > tools/gnss/ship_track.txt

Needs Debian's python3-numpy and python3-erfa.  The ship leaves 38 N 45 W at 12:00 UT on
10 November 2028 and sails three legs of a day each (080 at 10 kn, 110 at 12 kn, 060 at
9 kn), each a great circle from where the leg begins (tools/sights/sight_textbook.py sail).
Its true position every two minutes is the track the test turns into an NMEA log with
gpsbabel; it crosses midnight UT three times and the date changes in the log.

At each twilight on the way (the Sun's centre 9 degrees below the horizon at the ship) four
stars from 20 to 70 degrees, the set best spread in azimuth, are taken three minutes apart;
each reading is made backwards from the ship's true position at its time, as
tools/fixes/true_fixes.py makes them (DE405 reduced to apparent places with ERFA, the
textbook refraction undone, dip 1.76' sqrt(h), rounded to 0.1').  The books leave lat and
lon empty: the log gives the DR.  The second book writes its times in zone time (ZT of the
ship's longitude, as the form reckons the zone), the others in UT.

Output: "track" lines (seconds after 2028-11-10 00:00 UT, latitude, longitude, north and
east positive), then per twilight a "book" line (its name and the ship's true position at
its last sight) and the book's rows.
"""
from __future__ import annotations

import itertools
import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "sights"))
sys.path.insert(0, str(HERE.parent / "fixes"))
import sight_textbook as tb  # noqa: E402
import true_fixes as tf  # noqa: E402
import sources as src  # noqa: E402

START = (38.0, -45.0)
START_HOURS = 12.0                           # UT of the start, hours after 10 November 0 h
LEGS = [(80.0, 10.0), (110.0, 12.0), (60.0, 9.0)]  # course, knots, a day each
STEP_SECONDS = 120
EYE, IC = 12.0, -0.6


def position(hours):
    """The ship's true position (degrees, east positive) at hours after 10 November 0 h."""
    lat, lon = START
    run = hours - START_HOURS
    for course, knots in LEGS:
        leg = min(run, 24.0)
        if leg <= 0:
            break
        end = tb.sail(lat, lon, course, knots * leg)
        if run <= 24.0:
            return end
        lat, lon = end
        run -= 24.0
    return lat, lon


def date_of(hours):
    """Month, day and UT hours of an instant."""
    day = 10 + int(hours // 24)
    return 11, day, hours - 24 * (day - 10)


def sun_altitude(hours):
    month, dom, ut = date_of(hours)
    lat, lon = position(hours)
    gha, dec, _ = tb.almanac("SUN LL", tb.day_of_year(dom, month) + ut / 24.0)
    return tb.altitude_azimuth(lat, dec, (gha + lon) % 360.0)[0]


def twilights():
    """Instants (hours) at which the Sun's centre stands 9 degrees down, to the minute."""
    found = []
    end = START_HOURS + 24 * len(LEGS)
    h = START_HOURS + 0.5
    prev = sun_altitude(h)
    while h < end - 1.0:
        nxt = h + 1.0 / 60
        alt = sun_altitude(nxt)
        if (prev + 9.0) * (alt + 9.0) <= 0:
            found.append(round(nxt * 60) / 60)
        prev, h = alt, nxt
    return found


def best_four(hours):
    """The four stars from 20 to 70 degrees best spread in azimuth at an instant."""
    month, dom, ut = date_of(hours)
    lat, lon = position(hours)
    seen = []
    for name in sorted(src.STARS):
        gha, dec, _ = tb.almanac(name, tb.day_of_year(dom, month) + ut / 24.0)
        hc, zn = tb.altitude_azimuth(lat, dec, (gha + lon) % 360.0)
        if 20.0 <= hc <= 70.0:
            seen.append((name, zn))
    best, spread = None, -1.0
    for four in itertools.combinations(seen, 4):
        z = sorted(s[1] for s in four)
        gap = min(min(b - a for a, b in zip(z, z[1:])), z[0] + 360 - z[-1])
        if gap > spread:
            best, spread = four, gap
    return [s[0] for s in best]


def main() -> int:
    print("# A ship's track and the star sights of its twilights (tools/gnss/ship_track.py)")
    end = START_HOURS + 24 * len(LEGS)
    for s in range(int(START_HOURS * 3600), int(end * 3600) + 1, STEP_SECONDS):
        lat, lon = position(s / 3600.0)
        print(f"track {s} {lat:.7f} {lon:.7f}")
    for k, t in enumerate(twilights()):
        stars = best_four(t)
        rows = []
        for i, name in enumerate(stars):
            hours = t + i * 3 / 60.0
            month, dom, ut = date_of(hours)
            lat, lon = position(hours)
            hs, _, _ = tf.sextant(name, month, dom, ut, lat, lon, EYE, IC)
            hs_t = f"{int(hs)} {(hs - int(hs)) * 60:04.1f}"
            if k == 1:
                west = -lon
                zd = math.copysign(math.floor(abs(west) / 15.0 + 0.5), west) if west else 0.0
                zt = ut - zd
                day = dom + math.floor(zt / 24.0)
                rows.append(f"t{i + 1},{name},,2028-{month:02d}-{day:02d},{tf.hms(zt % 24.0)},ZT,,,{EYE},{hs_t},{IC}")
            else:
                rows.append(f"t{i + 1},{name},2028-{month:02d}-{dom:02d}T{tf.hms(ut)},,,,,,{EYE},{hs_t},{IC}")
        last = position(t + (len(stars) - 1) * 3 / 60.0)
        print(f"book twilight{k + 1} {last[0]:.7f} {last[1]:.7f}")
        for r in rows:
            print("row " + r)
    return 0


if __name__ == "__main__":
    sys.exit(main())
