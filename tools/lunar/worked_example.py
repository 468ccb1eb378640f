#!/usr/bin/python3
"""The README's worked lunar, made backwards from DE405 and ERFA (lunar_truth.py): Hamal
from the Moon's far (lit) limb at the evening twilight of 22 December 2028, the ship truly
at 46 10.0' N 17 02.0' W while her DR says 16 20.0' W, the watch 2 min 40 s fast. The
readings are rounded to 0.1' as a sextant gives them; writes docs/lunar_example.csv.

    /usr/bin/python3 tools/lunar/worked_example.py
"""
from __future__ import annotations

import math
import pathlib

import lunar_truth as lt

OUT = pathlib.Path(__file__).resolve().parents[2] / "docs" / "lunar_example.csv"
TRUE_UT = lt.unix_seconds(2028, 357 + (18 * 3600 + 17 * 60) / 86400.0)   # 22 December, 18:17:00 UT
LAT, TRUE_LON_WEST = 46 + 10.0 / 60, 17 + 2.0 / 60
HE, IC = 3.0, -1.2 / 60


def dm(degrees: float) -> str:
    tenths = round(degrees * 600.0)
    return f"{tenths // 600} {(tenths % 600) / 10:04.1f}"


def main() -> None:
    p = lt.pair("MOON LL", "HAMAL", TRUE_UT, LAT, TRUE_LON_WEST)
    a, b = p["a"], p["b"]
    dip = 1.76 / 60.0 * math.sqrt(HE)
    ds = p["far_near"] - IC
    hs_moon = lt.refracted(a.alt - a.sd, 1.0) + dip - IC
    hs_body = b.app_alt + dip - IC
    with open(OUT, "w") as out:
        out.write("id,body,limb,ut,lat,lon,he,ic,ds,hs_moon,hs_body\n")
        out.write(f"L1,HAMAL,far,2028-12-22T18:19:40,46 10.0 N,16 20.0 W,{HE:.0f},-1.2,{dm(ds)},{dm(hs_moon)},"
                  f"{dm(hs_body)}\n")
    print(f"true geocentric distance {p['geocentric']:.6f} deg, true UT 18:17:00, true lon 17 02.0 W")


if __name__ == "__main__":
    main()
