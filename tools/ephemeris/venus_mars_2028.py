#!/usr/bin/python3
"""Daily horizontal parallax and phase of Venus and Mars for 2028, for the additional
correction of their altitudes.

    /usr/bin/python3 tools/ephemeris/venus_mars_2028.py > tools/ephemeris/venus_mars_2028.csv

From the almanac's source chain (DE405, light-time corrected, TT = UT1 + 69.1 s), at 12 h UT
of each day.  Columns: the date; for each planet the horizontal parallax in minutes of arc,
asin(6378.137 km / distance), and the phase, the illuminated fraction of the disk
(1 + cos i) / 2 with i the angle Sun-planet-Earth; and the planet's distance in au.
"""
import numpy as np

import sources as src

de = src.De405()
days = np.arange(1, 367, dtype=float) + 0.5
mjd = src.tt_mjd(days)
columns = {}
for body in ("venus", "mars"):
    pe, _ = de.barycentric("earth", mjd)
    tau = np.zeros(len(mjd))
    for _ in range(4):
        pb, _ = de.barycentric(body, mjd - tau)
        dist = np.linalg.norm(pb - pe, axis=1)
        tau = dist / src.C_KM_PER_DAY
    ps, _ = de.barycentric("sun", mjd - tau)
    to_sun, to_earth = ps - pb, pe - pb
    cos_i = np.sum(to_sun * to_earth, axis=1) / (
        np.linalg.norm(to_sun, axis=1) * np.linalg.norm(to_earth, axis=1))
    columns[body] = (np.degrees(np.arcsin(src.EARTH_RADIUS_KM / dist)) * 60.0,
                     (1.0 + cos_i) / 2.0, dist / src.AU_KM)

print("date,venus_hp_arcmin,venus_phase,venus_dist_au,mars_hp_arcmin,mars_phase,mars_dist_au")
start = np.datetime64("2028-01-01")
for i in range(len(days)):
    v, m = columns["venus"], columns["mars"]
    print(f"{start + i},{v[0][i]:.4f},{v[1][i]:.4f},{v[2][i]:.5f},"
          f"{m[0][i]:.4f},{m[1][i]:.4f},{m[2][i]:.5f}")
