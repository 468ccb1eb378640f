#!/usr/bin/python3
"""Which body two builds of celnav identify name first, over a large book of real sights.

    /usr/bin/python3 tools/compare/identify_ranking.py DATA OLD_CELNAV NEW_CELNAV [DR_MILES] [COPIES] [SEED]

DATA is a run directory of tools/compare_outputs.sh kept with KEEP=1 (its data/ folder):
fix_chosen.csv holds sights at the true positions of many tracks with the sextant
altitudes that the true positions give (every body but the Sun is kept), and
fix_chosen_reduced.csv their true azimuths.  Each sight is written COPIES times (default 8)
as a row of identify: the DR a random distance up to DR_MILES (default 30) from the true
position, spread evenly over the disc, and the bearing the true azimuth with an error
uniform in +-4 degrees (a fixed SEED, default 1).  Both binaries identify the book; the
script counts the rows whose first body changed, those now right and now wrong, and lists
the rows now wrong with the true body's and the new first body's d_alt and d_zn.
"""
from __future__ import annotations

import collections
import csv
import math
import pathlib
import random
import subprocess
import sys
import tempfile


def make_book(data: pathlib.Path, path: pathlib.Path, dr_miles: float, copies: int, seed: int):
    """Writes the book; returns the true body of each row id."""
    r = random.Random(seed)
    with open(data / "fix_chosen_reduced.csv") as f:
        zn = {row["id"]: float(row["zn"]) for row in csv.DictReader(f) if row["zn"]}
    truth = {}
    with open(data / "fix_chosen.csv") as f, open(path, "w") as out:
        out.write("id,ut,lat,lon,he,hs,ic,zn\n")
        for row in csv.DictReader(f):
            if row["body"].startswith("SUN") or row["id"] not in zn:
                continue
            lat0, lon0 = float(row["lat"]), float(row["lon"])
            for k in range(copies):
                d = dr_miles * math.sqrt(r.random())
                c = r.uniform(0.0, 2.0 * math.pi)
                lat = lat0 + d / 60.0 * math.cos(c)
                lon = (lon0 + d / 60.0 * math.sin(c) / math.cos(math.radians(lat0)) + 540.0) % 360.0 - 180.0
                bearing = (zn[row["id"]] + r.uniform(-4.0, 4.0)) % 360.0
                ident = f"{row['id']}_{k}"
                out.write(f"{ident},{row['ut']},{lat:.6f},{lon:.6f},{row['he']},{row['hs']},{row['ic']},"
                          f"{bearing:.3f}\n")
                truth[ident] = row["body"]
    return truth


def identify(binary: str, book: pathlib.Path):
    """The candidate rows of each id, in rank order."""
    text = subprocess.run([binary, "identify", str(book)], capture_output=True, text=True).stdout
    rows = collections.defaultdict(list)
    for row in csv.DictReader(text.splitlines()):
        rows[row["id"]].append(row)
    return rows


def main() -> int:
    data = pathlib.Path(sys.argv[1]) / "data"
    old_bin, new_bin = sys.argv[2], sys.argv[3]
    dr_miles = float(sys.argv[4]) if len(sys.argv) > 4 else 30.0
    copies = int(sys.argv[5]) if len(sys.argv) > 5 else 8
    seed = int(sys.argv[6]) if len(sys.argv) > 6 else 1
    with tempfile.TemporaryDirectory() as scratch:
        book = pathlib.Path(scratch) / "book.csv"
        truth = make_book(data, book, dr_miles, copies, seed)
        old, new = identify(old_bin, book), identify(new_bin, book)
    first = lambda rows, i: rows[i][0]["body"] if rows[i] else None
    limbs = lambda a, b: a.startswith("MOON") and (b or "").startswith("MOON")
    changed, better, worse = 0, collections.Counter(), []
    wrong = {"old": 0, "new": 0}
    other_limb = {"old": 0, "new": 0}
    for i, body in truth.items():
        o, n = first(old, i), first(new, i)
        for name, got in (("old", o), ("new", n)):
            wrong[name] += got != body
            other_limb[name] += got != body and limbs(body, got)
        if o == n:
            continue
        changed += 1
        if n == body:
            better[(body, o)] += 1
        elif o == body:
            worse.append(i)
    print(f"{len(truth)} rows, DR up to {dr_miles:g} miles, bearing within 4 deg: first body changed in "
          f"{changed}: now right {sum(better.values())}, now wrong {len(worse)}, wrong both ways "
          f"{changed - sum(better.values()) - len(worse)}")
    print(f"named wrong first: old {wrong['old']} (the Moon's other limb {other_limb['old']}), new "
          f"{wrong['new']} (the Moon's other limb {other_limb['new']})")
    print("now right (true body, formerly first):", better.most_common(12))
    for i in worse:
        own = next((r for r in new[i] if r["body"] == truth[i]), None)
        top = new[i][0]
        print(f"  now wrong {i}: {truth[i]} d_alt {own['d_alt']}' d_zn {own['d_zn']} | first {top['body']} "
              f"d_alt {top['d_alt']}' d_zn {top['d_zn']}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
