#!/usr/bin/python3
"""Lunar distances made backwards from the true places of DE405 and ERFA (lunar_truth.py):
the sight book tests/lunar/true_lunars.csv that tests/lunar_truth_test.cpp runs
`celnav lunar` over, never made by the program.

For each lunar a true instant, a ship (both hemispheres) and a body are drawn at random
(fixed seed) until the Moon stands low (10 to 20 degrees) or high (45 to 80), as the case
asks, the body above 10 degrees, their distance 15 to 120 degrees and its rate 0.2' a minute
or more, and the refracted centres' distance and rate the same. The sextant's readings are then what the navigator would read there: the
distance between the refracted limbs asked for (each disc's ring of points refracted one
by one), less the index correction; the altitudes of the Moon's and the Sun's lower limbs
and of a planet or star, less dip and index correction. The watch is set wrong by up to
half an hour, and where altitudes were measured the DR longitude is off by up to a degree
(the lunar is what finds it); where the book gives none, the DR is the true position, which
the program then works the altitudes from.

Every year 2001 to 2050 has six lunars, the kinds taken in turn: the Sun (the Moon's near
or far limb to the Sun's near or far limb), the four planets, and stars along the Moon's
path. Columns past the book's: the kind, the true UT, the true geocentric distance (degrees)
and the true longitude (east positive).

    /usr/bin/python3 tools/lunar/make_lunars.py    # tests/lunar/true_lunars.csv, edge_lunars.csv

tests/lunar/edge_lunars.csv holds ten unfavourable lunars, each with the warning the
program must give: distances over 120 and under 15 degrees, rates under 0.2' a minute, the
Moon or the body at 6 to 9 degrees.
"""
from __future__ import annotations

import datetime
import math
import pathlib
import random

import lunar_truth as lt

OUT = pathlib.Path(__file__).resolve().parents[2] / "tests" / "lunar" / "true_lunars.csv"
STARS = ["REGULUS", "SPICA", "ANTARES", "ALDEBARAN", "HAMAL", "ALTAIR", "FOMALHAUT", "POLLUX",
         "NUNKI", "MARKAB", "ALPHERATZ", "DENEBOLA", "ARCTURUS", "PROCYON"]
PLANETS = ["VENUS", "MARS", "JUPITER", "SATURN"]
DIP_PER_ROOT_METRE = 1.76 / 60.0


def stamp(unix: float) -> str:
    dt = datetime.datetime(1970, 1, 1) + datetime.timedelta(seconds=round(unix))
    return dt.strftime("%Y-%m-%dT%H:%M:%S")


def kind_of(body: str) -> str:
    return "sun" if body.startswith("SUN") else "planet" if body in PLANETS else "star"


def draw(rng: random.Random, year: int, body: str, band: str, hemi: str):
    """A true instant and ship where the lunar is a good one, with its true distances."""
    lo, hi = (10.0, 20.0) if band == "low" else (45.0, 80.0)
    for _ in range(20000):
        unix = lt.unix_seconds(year, rng.uniform(1.0, 365.99))
        lat = rng.uniform(2.0, 60.0) * (1 if hemi == "N" else -1)
        lon_west = rng.uniform(-180.0, 180.0)
        m = lt.Seen("MOON LL", unix, lat, lon_west, 1.0)
        if not lo <= m.alt <= hi:
            continue
        b = lt.Seen(body, unix, lat, lon_west, 1.0)
        if b.alt < 10.5:
            continue
        g0 = lt.pair_geocentric("MOON LL", body, unix - 60.0)
        g1 = lt.pair_geocentric("MOON LL", body, unix + 60.0)
        geo = lt.pair_geocentric("MOON LL", body, unix)
        if not 15.5 <= geo <= 119.5 or abs(g1 - g0) * 60.0 / 2.0 < 0.22:
            continue
        # The apparent distance too: its range, and its rate, which times a lunar whose
        # altitudes are worked from the DR.
        a0 = lt.apparent_centres("MOON LL", body, unix - 60.0, lat, lon_west)
        a1 = lt.apparent_centres("MOON LL", body, unix + 60.0, lat, lon_west)
        if not 15.5 <= 0.5 * (a0 + a1) <= 119.5 or abs(a1 - a0) * 60.0 / 2.0 < 0.22:
            continue
        return unix, lat, lon_west
    raise RuntimeError(f"no lunar of {body} in {year}")


def draw_edge(rng: random.Random, year: int, body: str, edge: str):
    """A true instant and ship for an unfavourable lunar of one kind: far (over 120 degrees),
    near (under 15), slow (under 0.2' a minute), the Moon low or the body low (6 to 9
    degrees); the rest as good as in draw."""
    for _ in range(200000):
        unix = lt.unix_seconds(year, rng.uniform(1.0, 365.99))
        lat = rng.uniform(-60.0, 60.0)
        lon_west = rng.uniform(-180.0, 180.0)
        geo = lt.pair_geocentric("MOON LL", body, unix)
        want = {"far": (121.0, 135.0), "near": (10.0, 14.0)}.get(edge, (20.0, 110.0))
        if not want[0] <= geo <= want[1]:
            continue
        rate = abs(lt.pair_geocentric("MOON LL", body, unix + 60.0) -
                   lt.pair_geocentric("MOON LL", body, unix - 60.0)) * 30.0
        if (edge == "slow") != (rate < 0.15) or (edge == "slow" and rate < 0.05):
            continue
        m = lt.Seen("MOON LL", unix, lat, lon_west, 1.0)
        b = lt.Seen(body, unix, lat, lon_west, 1.0)
        low = lambda h: 6.0 <= h <= 9.0  # noqa: E731
        if (edge == "moon low") != low(m.alt) or (edge == "body low") != low(b.alt):
            continue
        if m.alt < 6.0 or b.alt < 6.0 or (edge not in ("moon low", "body low") and min(m.alt, b.alt) < 12.0):
            continue
        return unix, lat, lon_west
    raise RuntimeError(f"no {edge} lunar of {body} in {year}")


def lunar_row(rng: random.Random, ident: str, body: str, unix: float, lat: float, lon_west: float, measured: bool):
    """The book's row of a lunar taken at a true instant and ship, and its truth."""
    p = lt.pair("MOON LL", body, unix, lat, lon_west)
    a, b = p["a"], p["b"]
    moon_edge = rng.choice(["near", "far"])
    body_edge = rng.choice(["near", "far"]) if body.startswith("SUN") else ""
    key = {("near", "near"): "near_near", ("near", "far"): "near_far", ("far", "near"): "far_near",
           ("far", "far"): "far_far", ("near", ""): "near_near", ("far", ""): "far_near"}
    ic = round(rng.uniform(-3.0, 3.0), 1) / 60.0
    he = round(rng.uniform(2.0, 20.0), 1)
    dip = DIP_PER_ROOT_METRE * math.sqrt(he)
    ds = p[key[(moon_edge, body_edge)]] - ic
    row = {"id": ident, "body": "SUN" if body.startswith("SUN") else body, "limb": moon_edge, "body_limb": body_edge}
    row["ut"] = stamp(unix + rng.uniform(-1800.0, 1800.0))
    row["lat"] = f"{lat:.6f}"
    if measured:
        dr_lon_west = lon_west + rng.uniform(-1.0, 1.0)
        hs_moon = lt.refracted(a.alt - a.sd, 1.0) + dip - ic
        hs_body = (lt.refracted(b.alt - b.sd, 1.0) if body.startswith("SUN") else b.app_alt) + dip - ic
    else:
        dr_lon_west = lon_west
        hs_moon = hs_body = None
    row["lon"] = f"{(-dr_lon_west + 540.0) % 360.0 - 180.0:.6f}"
    row["he"] = f"{he:.1f}"
    row["ic"] = f"{ic * 60.0:.1f}"
    row["ds"] = f"{ds:.8f}"
    row["hs_moon"] = "" if hs_moon is None else f"{hs_moon:.8f}"
    row["hs_body"] = "" if hs_body is None else f"{hs_body:.8f}"
    row["kind"] = kind_of(body) + ("" if measured else " dr")
    row["true_ut"] = f"{unix:.1f}"
    row["true_d"] = f"{p['geocentric']:.8f}"
    row["true_lon"] = f"{(-lon_west + 540.0) % 360.0 - 180.0:.6f}"
    return row


def write(path: pathlib.Path, rows: list[dict]) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    cols = list(rows[0].keys())
    with open(path, "w") as out:
        out.write("# Lunars made backwards from DE405 and ERFA by tools/lunar/make_lunars.py.\n")
        out.write(",".join(cols) + "\n")
        for r in rows:
            out.write(",".join(r[c] for c in cols) + "\n")


def edges() -> None:
    """The unfavourable lunars of tests/lunar/edge_lunars.csv, each with its warning."""
    rng = random.Random(3435)
    plan = [("far", "SUN LL", 2011, "distance over 120 deg"), ("far", "SPICA", 2037, "distance over 120 deg"),
            ("near", "REGULUS", 2019, "distance under 15 deg"), ("near", "VENUS", 2042, "distance under 15 deg"),
            ("slow", "ALTAIR", 2006, "rate under 0.2'/min"), ("slow", "VEGA", 2033, "rate under 0.2'/min"),
            ("moon low", "ALDEBARAN", 2025, "Moon below 10 deg"), ("moon low", "SUN LL", 2048, "Moon below 10 deg"),
            ("body low", "JUPITER", 2013, "body below 10 deg"), ("body low", "ANTARES", 2029, "body below 10 deg")]
    rows = []
    for i, (edge, body, year, warning) in enumerate(plan):
        unix, lat, lon_west = draw_edge(rng, year, body, edge)
        row = lunar_row(rng, f"edge-{i}", body, round(unix, 1), lat, lon_west, True)
        row["warning"] = warning
        rows.append(row)
    write(OUT.parent / "edge_lunars.csv", rows)


def main() -> None:
    rng = random.Random(3434)
    rows = []
    bodies = ["SUN LL"] + PLANETS + STARS
    turn = 0
    for year in range(2001, 2051):
        for k in range(6):
            if k < 2:
                body = "SUN LL"
            elif k < 4:
                body = PLANETS[turn % len(PLANETS)]
            else:
                body = STARS[turn % len(STARS)]
            turn += 1 if k in (3, 5) else 0
            band = "low" if (k + year) % 2 == 0 else "high"
            hemi = "N" if (k // 2 + year) % 2 == 0 else "S"
            measured = k % 2 == 0 or year % 3 == 0
            celsius, hpa = (10.0, 1010.0)
            unix, lat, lon_west = draw(rng, year, body, band, hemi)
            unix = round(unix, 1)
            p = lt.pair("MOON LL", body, unix, lat, lon_west, celsius, hpa)
            a, b = p["a"], p["b"]
            moon_edge = rng.choice(["near", "far"])
            body_edge = rng.choice(["near", "far"]) if body.startswith("SUN") else ""
            key = {("near", "near"): "near_near", ("near", "far"): "near_far", ("far", "near"): "far_near",
                   ("far", "far"): "far_far", ("near", ""): "near_near", ("far", ""): "far_near"}
            ic = round(rng.uniform(-3.0, 3.0), 1) / 60.0
            he = round(rng.uniform(2.0, 20.0), 1)
            dip = DIP_PER_ROOT_METRE * math.sqrt(he)
            ds = p[key[(moon_edge, body_edge)]] - ic
            row = {"id": f"{year}-{k}", "body": "SUN" if body.startswith("SUN") else body,
                   "limb": moon_edge, "body_limb": body_edge}
            watch = unix + rng.uniform(-1800.0, 1800.0)
            row["ut"] = stamp(watch)
            row["lat"] = f"{lat:.6f}"
            if measured:
                dr_lon_west = lon_west + rng.uniform(-1.0, 1.0)
                f = lt.air_factor(celsius, hpa)
                moon_ll = lt.refracted(a.alt - a.sd, f)
                hs_moon = moon_ll + dip - ic
                if body.startswith("SUN"):
                    hs_body = lt.refracted(b.alt - b.sd, f) + dip - ic
                else:
                    hs_body = b.app_alt + dip - ic
            else:
                dr_lon_west = lon_west
                hs_moon = hs_body = None
            east = -dr_lon_west
            row["lon"] = f"{(east + 540.0) % 360.0 - 180.0:.6f}"
            row["he"] = f"{he:.1f}"
            row["ic"] = f"{ic * 60.0:.1f}"
            row["ds"] = f"{ds:.8f}"
            row["hs_moon"] = "" if hs_moon is None else f"{hs_moon:.8f}"
            row["hs_body"] = "" if hs_body is None else f"{hs_body:.8f}"
            row["kind"] = kind_of(body) + ("" if measured else " dr")
            row["true_ut"] = f"{unix:.1f}"
            row["true_d"] = f"{p['geocentric']:.8f}"
            row["true_lon"] = f"{(-lon_west + 540.0) % 360.0 - 180.0:.6f}"
            rows.append(row)
    OUT.parent.mkdir(parents=True, exist_ok=True)
    cols = list(rows[0].keys())
    with open(OUT, "w") as out:
        out.write("# Lunars made backwards from DE405 and ERFA by tools/lunar/make_lunars.py.\n")
        out.write(",".join(cols) + "\n")
        for r in rows:
            out.write(",".join(r[c] for c in cols) + "\n")


if __name__ == "__main__":
    main()
    edges()
