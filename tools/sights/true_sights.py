#!/usr/bin/python3
"""Expected results of eight sights, worked from JPL DE405 independently of the C++ code.

    /usr/bin/python3 tools/sights/true_sights.py > tools/sights/true_sights.txt

Needs Debian's python3-numpy and python3-erfa.  The almanac quantities (GHA, declination,
the Sun's semi-diameter, the Moon's horizontal parallax) come from DE405 reduced to apparent
places with ERFA, through the reader of tools/ephemeris/sources.py, at the instant of the
sight, not from the almanac's Chebyshev tables.  The corrections and the reduction are then
worked in their plain textbook form (the shared forms in tools/sights/sight_textbook.py):

  dip          -1.76' sqrt(h), h in metres (no dip with an artificial horizon)
  Ha           Hs + IC + dip, halved for an artificial horizon
  refraction   tan(Ha - atan(12 Ha + 36)) minutes (Bennett's cotangent form)
  Sun          refraction + HP cos Ha +- SD (HP from the distance, 8.8")
  Jupiter, Saturn  refraction + HP cos Ha
  Moon         HP cos Ha + refraction +- atan(sin HP / 3.67)
  Venus, Mars  refraction + the additional correction p cos H - k cos(theta), the parallax
               and phase of the instant lit by the Sun as it stands at the DR
               (tools/additional_correction/truth.py, not the program's table)
  Hc, Zn       sin Hc = sin d sin L + cos d cos L cos t; Zn = atan2(-cos d sin t,
               cos L sin d - sin L cos d cos t), from north through east
  intercept    (Hc - Ho) in minutes, positive away

The last block of the output is the table of tests/sight_truth_test.cpp.
"""
from __future__ import annotations

import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent / "additional_correction"))
import sight_textbook as tb  # noqa: E402
import sources as src  # noqa: E402  (put on the path by sight_textbook)
import truth as planet_truth  # noqa: E402

# name, body, date (day, month), UT (h, m, s), DR latitude and longitude (degrees and
# minutes; N and W positive), method, height of eye (m), artificial horizon, Hs (deg, min),
# index correction (minutes).
SIGHTS = [
    ("sun_lower_limb_february_ap", "SUN LL", (14, 2), (11, 20, 0), (50, 10.0), (4, 30.0), "A/P",
     8.0, 0, (24, 51.0), 0.8),
    ("spica_may", "SPICA", (18, 5), (22, 40, 0), (-12, -24.0), (60, 15.0), "C",
     5.0, 0, (46, 14.7), -0.4),
    ("sun_lower_limb", "SUN LL", (20, 7), (14, 30, 0), (38, 12.0), (12, 24.0), "C",
     3.5, 0, (62, 58.4), -1.2),
    ("sun_upper_limb_ap", "SUN UL", (29, 8), (19, 40, 0), (-22, -45.6), (151, 20.3), "A/P",
     12.0, 0, (42, 11.0), 2.0),
    ("moon_lower_limb", "MOON LL", (16, 9), (9, 13, 20), (34, 50.0), (-24, -10.0), "C",
     6.0, 0, (62, 25.3), 0.0),
    ("venus", "VENUS", (10, 10), (10, 0, 0), (40, 30.0), (70, 12.0), "C",
     4.0, 0, (27, 2.0), -0.5),
    ("vega_artificial_horizon", "VEGA", (15, 11), (19, 30, 0), (45, 18.0), (-7, -12.0), "C",
     0.0, 1, (71, 11.0), 1.5),
    ("mars", "MARS", (20, 12), (3, 10, 0), (-33, -54.0), (-18, -24.0), "C",
     20.0, 0, (46, 43.1), -0.8),
]


def degrees(dm) -> float:
    return dm[0] + dm[1] / 60.0


def additional_minutes(body: str, day: float, ha: float, lat: float, lon_west: float) -> float:
    """The additional correction of Venus or Mars (minutes) at day number D (UT) of the
    year in force, Ha, and the Sun's altitude at the DR (latitude, longitude west)."""
    sun = planet_truth.sun_altitude_at(src.YEAR, day, lat, lon_west)
    p, k, e = planet_truth.geometry(src.De405(), tb.BODY[body], [day])
    return float(planet_truth.correction(p, k, e, ha, sun)[0])


def work(sight):
    (name, body, (dom, month), (h, m, s), lat_dm, lon_dm, method, eye, ah, hs_dm, ic) = sight
    doy = tb.day_of_year(dom, month)
    ut = h + m / 60.0 + s / 3600.0
    lat, lon = degrees(lat_dm), degrees(lon_dm)
    gha, dec, dist = tb.almanac(body, doy + ut / 24.0)
    # Position of the reduction.
    if method == "A/P":
        rlat = math.floor(lat + 0.5)
        lha = math.floor((gha - lon) % 360.0 + 0.5)
        rlon = (gha - lha) % 360.0
        rlon = rlon - 360.0 if rlon > 180.0 else rlon
    else:
        rlat, rlon, lha = lat, lon, (gha - lon) % 360.0
    hc, zn = tb.altitude_azimuth(rlat, dec, lha)
    hs = degrees(hs_dm)
    dip = 0.0 if ah else -1.76 * math.sqrt(eye) / 60.0
    x = hs + ic / 60.0 + dip
    ha = x / 2.0 if ah else x
    hp, sd = tb.horizontal_parallax(body, dist), 0.0
    if body.startswith("SUN"):
        sd = tb.sun_semi_diameter(dist)
    main = tb.main_correction(body, ha, hp, sd)
    extra = additional_minutes(body, doy + ut / 24.0, ha, lat, lon) / 60.0 if body in ("VENUS", "MARS") else 0.0
    ho = ha + main + extra
    return dict(name=name, body=body, dom=dom, month=month, doy=doy, ut=ut, lat=lat, lon=lon,
                method=method, eye=eye, ah=ah, hs=hs_dm, ic=ic, gha=gha, dec=dec, hp=hp, sd=sd,
                ha=ha, extra=extra, ho=ho, rlat=rlat, rlon=rlon, lha=lha, hc=hc, zn=zn,
                intercept=(hc - ho) * 60.0)


def main() -> int:
    rows = [work(s) for s in SIGHTS]
    print("# Eight sights of 2028 worked from DE405 (tools/sights/true_sights.py)")
    print(f"# TT - UT1 = {src.DELTA_T} s; angles in degrees unless marked")
    for r in rows:
        print(f"{r['name']}: {r['body']} 2028-{r['month']:02d}-{r['dom']:02d} (day {r['doy']})"
              f" UT {r['ut']:.6f} h, DR {r['lat']:.4f} {r['lon']:.4f}, method {r['method']}")
        print(f"  Hs {r['hs'][0]} {r['hs'][1]:.1f}'  IC {r['ic']:+.1f}'  HE {r['eye']} m"
              f"  AH {r['ah']}  GHA {r['gha']:.5f}  dec {r['dec']:.5f}"
              f"  HP {r['hp'] * 60:.3f}'  SD {r['sd'] * 60:.3f}'")
        print(f"  Ha {r['ha']:.5f}  addl {r['extra'] * 60:.1f}'  Ho {r['ho']:.5f}"
              f"  position {r['rlat']:.4f} {r['rlon']:.5f}  LHA {r['lha']:.5f}")
        print(f"  Hc {r['hc']:.5f}  Zn {r['zn']:.4f}  intercept {r['intercept']:.2f}'")
    print()
    print("// name, body, day, month, dayOfYear, UT h, lat, lon, method, HE, AH, Hs, IC',"
          " want Ho, Hc, Zn, intercept'")
    for r in rows:
        hs = r["hs"][0] + r["hs"][1] / 60.0
        print(f'{{"{r["name"]}", "{r["body"]}", {r["dom"]}, {r["month"]}, {r["doy"]}, '
              f'{r["ut"]!r}, {r["lat"]!r}, {r["lon"]!r}, "{r["method"]}", {r["eye"]}, '
              f'{r["ah"]}, {hs!r}, {r["ic"]}, {r["ho"]:.6f}, {r["hc"]:.6f}, {r["zn"]:.5f}, '
              f'{r["intercept"]:.3f}}},')
    return 0


if __name__ == "__main__":
    sys.exit(main())
