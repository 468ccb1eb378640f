#!/usr/bin/python3
"""Expected almanac rows of the result screen for the Moon and Venus sights of true_sights.py.

    /usr/bin/python3 tools/sights/result_rows.py

For each sight: GHA and declination at the whole hour of UT and at the sight, the change of
declination since the hour (minutes, of the magnitude), the Moon's horizontal parallax, and
the SHA (360 - 15 RA) of the body; for Venus also the main correction (refraction alone) and
the total with the additional correction, in the textbook forms of true_sights.py.
"""
from __future__ import annotations

import math
import pathlib
import sys

import numpy as np

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import sight_textbook as tb  # noqa: E402
import sources as src  # noqa: E402  (put on the path by sight_textbook)
import true_sights as ts  # noqa: E402


def place(body: str, day: float):
    d = np.array([day])
    ra, dec, dist = src.body_place(src.De405(), tb.BODY[body], d)
    gha = (15.0 * (src.gast_hours(d) - ra)) % 360.0
    return float(gha[0]), float(dec[0]), float(dist[0]), (360.0 - 15.0 * float(ra[0])) % 360.0


def main() -> int:
    for sight in ts.SIGHTS:
        if sight[0] not in ("moon_lower_limb", "venus"):
            continue
        r = ts.work(sight)
        hour = math.floor(r["ut"])
        gha_h, dec_h, _, _ = place(r["body"], r["doy"] + hour / 24.0)
        gha, dec, dist, sha = place(r["body"], r["doy"] + r["ut"] / 24.0)
        change = (abs(dec) - abs(dec_h)) * 60.0
        ha = r["ha"]
        refraction = tb.refraction(ha) * 60.0
        print(f"{r['name']}: GHAh {gha_h:.5f} GHA {gha:.5f} Dech {dec_h:.5f} Dec {dec:.5f} "
              f"d {change:+.2f}' HP {r['hp'] * 60:.2f}' SHA {sha:.5f} Ha {ha:.5f} "
              f"main {refraction:.2f}' addl {r['extra'] * 60:.1f}' Ho {r['ho']:.5f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
