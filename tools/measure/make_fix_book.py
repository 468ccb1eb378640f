#!/usr/bin/env python3
"""A large fix book for measuring `celnav fix`: sights from one ship standing still.

    make_fix_book.py drafts OUT.csv --rows N [--step S] [--seed K]
        rows of stars and planets at one DR, the altitude a guess; one row every S seconds
        from 2028-03-01 (S = 0: at random seconds over the year, so that few runs form)
    make_fix_book.py book REDUCED.csv OUT.csv [--seed K]
        the drafts that a reduction at the DR found 15 to 75 degrees high, hs moved by
        Hc - Ho (and a little noise), so that every line passes near the DR

The altitudes are set by reducing the drafts with celnav itself: the book is an input for
timing and for comparing two builds, not a truth.
"""
import argparse, csv, datetime as dt, random, sys

BODIES = ["VEGA", "ARCTURUS", "CAPELLA", "RIGEL", "SIRIUS", "ALTAIR", "DENEB", "SPICA", "REGULUS",
          "ALDEBARAN", "ANTARES", "FOMALHAUT", "POLLUX", "PROCYON", "BETELGEUSE", "ACHERNAR",
          "CANOPUS", "HAMAL", "KOCHAB", "MIRFAK", "VENUS", "MARS", "JUPITER", "SATURN"]

def drafts(a):
    rnd = random.Random(a.seed)
    t0 = dt.datetime(2028, 3, 1)
    w = csv.writer(open(a.out, "w", newline=""), lineterminator="\n")
    w.writerow(["id", "body", "ut", "lat", "lon", "he", "hs", "ic"])
    for i in range(a.rows):
        sec = i * a.step if a.step > 0 else rnd.randrange(300 * 86400)
        t = t0 + dt.timedelta(seconds=sec)
        w.writerow([f"s{i:07d}", rnd.choice(BODIES), t.strftime("%Y-%m-%dT%H:%M:%S"),
                    "40 00.0 N", "030 00.0 W", "3", "45 00.0", "0"])

def book(a):
    rnd = random.Random(a.seed)
    rows = csv.DictReader(open(a.reduced))
    w = csv.writer(open(a.out, "w", newline=""), lineterminator="\n")
    w.writerow(["id", "body", "ut", "lat", "lon", "he", "hs", "ic"])
    for r in rows:
        if not r["hc"]:
            continue
        hc, ho = float(r["hc"]), float(r["ho"])
        if not 15 <= hc <= 75:
            continue
        hs = 45.0 + (hc - ho) + rnd.gauss(0, 0.2) / 60.0
        w.writerow([r["id"], r["body"], r["ut"], "40 00.0 N", "030 00.0 W", "3", f"{hs:.5f}", "0"])

p = argparse.ArgumentParser()
sub = p.add_subparsers(dest="what", required=True)
d = sub.add_parser("drafts"); d.add_argument("out"); d.add_argument("--rows", type=int, required=True)
d.add_argument("--step", type=int, default=0); d.add_argument("--seed", type=int, default=2028)
b = sub.add_parser("book"); b.add_argument("reduced"); b.add_argument("out"); b.add_argument("--seed", type=int, default=2028)
a = p.parse_args()
drafts(a) if a.what == "drafts" else book(a)
