#!/usr/bin/python3
"""Compare the almanac (Ephemeris, through build/ephemeris_samples) with its source.

    /usr/bin/python3 tools/ephemeris/validate.py [--theory de405|vsop87] [--build DIR]
                                                 [--half first|second] [--year Y]
    /usr/bin/python3 tools/ephemeris/validate.py --decades [--theory ...]   # every year

--decades validates every year 2001 to 2050 (one process a year, in parallel) and prints
the worst error per body class for each decade.

For every body the instants are every whole hour and a set of random instants over the
whole span the tables serve, margins included: each month of the year from the Greenwich
day before its first day to the day after its last, with the month of the local date, so
that the block that the month selects is used at both of its ends.  --half reports January
to June or July to December alone.  Prints per body the maximum and RMS error, in minutes
of arc, of GHA x cos(dec) and of declination (Aries: GHA; the Moon also HP and SD, the Sun
SD), and exits with status 1 when a body misses its bar (0.02', Aries 0.01').

--theory de405 (default) compares with the chain the tables were generated from;
--theory vsop87 with the independent second theory of second_theory.py (its own accuracy
is about 0.01', so the bar is not applied there).
"""
from __future__ import annotations

import argparse
import math
import pathlib
import subprocess
import sys

import numpy as np

import sources as src

BODIES = [("SUN LL", "sun"), ("MOON LL", "moon"), ("VENUS", "venus"), ("MARS", "mars"),
          ("JUPITER", "jupiter"), ("SATURN", "saturn")]
BAR, ARIES_BAR = 0.02, 0.01


def instants(year: int, months, per_month_random: int, hour_step: int, rng):
    """(month, dayOfMonth, dayOfYear, hours) rows: whole hours and random instants."""
    starts = src.month_starts(year)
    rows = []
    for m in months:
        first, length = starts[m - 1], starts[m] - starts[m - 1]
        for dom in range(0, length + 2):
            for h in range(0, 24, hour_step):
                rows.append((m, dom, first + dom - 1, float(h)))
        for _ in range(per_month_random):
            dom = int(rng.integers(0, length + 2))
            rows.append((m, dom, first + dom - 1, round(float(rng.uniform(0, 24)), 6) % 24))
    return rows


def run_almanac(binary: pathlib.Path, body: str, year: int, rows) -> np.ndarray:
    text = "".join(f"{body}\t{year}\t{m}\t{dom}\t{doy}\t{h!r}\n" for m, dom, doy, h in rows)
    out = subprocess.run([str(binary)], input=text, capture_output=True, text=True, check=True)
    return np.array([[float(v) for v in line.split()] for line in out.stdout.splitlines()])


def wrap(deg: np.ndarray) -> np.ndarray:
    return (deg + 180.0) % 360.0 - 180.0


def stats(err_arcmin: np.ndarray) -> tuple[float, float]:
    return float(np.abs(err_arcmin).max()), float(np.sqrt(np.mean(err_arcmin ** 2)))


CLASSES = (("Aries", ("ARIES",)), ("Sun", ("SUN",)), ("Moon", ("MOON",)),
           ("Venus, Mars", ("VENUS", "MARS")), ("Jupiter, Saturn", ("JUPITER", "SATURN")))


def decades(args) -> int:
    """Every year in its own process; the worst error per body class and decade."""
    import concurrent.futures
    import os
    years = list(range(src.FIRST_YEAR, src.LAST_YEAR + 1))
    command = [sys.executable, __file__, "--theory", args.theory, "--build", args.build,
               "--random", str(args.random), "--hour-step", str(args.hour_step)]
    env = dict(os.environ, OMP_NUM_THREADS="1", OPENBLAS_NUM_THREADS="1")

    def run(year):
        done = subprocess.run(command + ["--year", str(year)], capture_output=True, text=True,
                              env=env)
        return year, done.returncode, done.stdout
    worst = {}
    failed = []
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        for year, code, out in pool.map(run, years):
            if code != 0:
                failed.append(year)
            for line in out.splitlines()[2:]:
                f = line.split()
                if len(f) < 8 or not f[-7].isdigit():
                    continue
                name = " ".join(f[:-7])
                values = [float(v) for v in (f[-6], f[-4], f[-2], f[-1]) if v != "nan"]
                cls = next((c for c, names in CLASSES if name in names), "stars")
                key = ((year - 2001) // 10, cls)
                if max(values) > worst.get(key, (0.0, ""))[0]:
                    worst[key] = (max(values), f"{name} {year}")
    print(f"theory {args.theory}; worst of GHA x cos(dec), dec, HP and SD, minutes of arc")
    print("| decade | " + " | ".join(c for c, _ in CLASSES) + " | stars |")
    print("|---" * (len(CLASSES) + 2) + "|")
    for d in range(5):
        cells = [f"{worst[(d, c)][0]:.4f}' ({worst[(d, c)][1].split()[-1]})"
                 for c in [c for c, _ in CLASSES] + ["stars"]]
        print(f"| {2001 + 10 * d}-{2010 + 10 * d} | " + " | ".join(cells) + " |")
    if failed:
        print("over the bar in " + ", ".join(str(y) for y in failed))
        return 1
    return 0


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--theory", choices=("de405", "vsop87"), default="de405")
    parser.add_argument("--build", default="build")
    parser.add_argument("--random", type=int, default=300, help="random instants per month")
    parser.add_argument("--hour-step", type=int, default=1)
    parser.add_argument("--half", choices=("first", "second"),
                        help="only January to June, or only July to December")
    parser.add_argument("--year", type=int, default=2028)
    parser.add_argument("--decades", action="store_true", help="every year, by decade")
    args = parser.parse_args()
    if args.decades:
        return decades(args)
    src.set_year(args.year)
    root = pathlib.Path(__file__).resolve().parents[2]
    binary = root / args.build / "ephemeris_samples"
    rng = np.random.default_rng(args.year)
    if args.theory == "de405":
        de = src.De405()
        body_place = lambda body, day: src.body_place(de, body, day)
        gast, star_place = src.gast_hours, src.star_place
    else:
        import second_theory as second
        body_place, gast, star_place = second.body_place, second.gast_hours, second.star_place
    months = {None: range(1, 13), "first": range(1, 7), "second": range(7, 13)}[args.half]
    rows = instants(args.year, months, args.random, args.hour_step, rng)
    span = {None: "January to December", "first": "January to June",
            "second": "July to December"}[args.half]
    print(f"theory {args.theory}; {span} {args.year}; TT - UT1 = {src.DELTA_T} s;"
          " errors in minutes of arc")
    print(f"{'body':16s} {'n':>6s} {'GHAcos max':>10s} {'rms':>7s} {'dec max':>8s} {'rms':>7s}"
          f" {'HP max':>7s} {'SD max':>7s}")
    failed = []

    def report(name, n, gha_err, dec_err=None, hp_err=None, sd_err=None, bar=BAR):
        g = stats(gha_err)
        d = stats(dec_err) if dec_err is not None else (float("nan"),) * 2
        hp = stats(hp_err)[0] if hp_err is not None else float("nan")
        sd = stats(sd_err)[0] if sd_err is not None else float("nan")
        print(f"{name:16s} {n:6d} {g[0]:10.4f} {g[1]:7.4f} {d[0]:8.4f} {d[1]:7.4f}"
              f" {hp:7.4f} {sd:7.4f}")
        worst = max(v for v in (g[0], d[0], hp, sd) if not math.isnan(v))
        if worst > bar:
            failed.append(name)

    day = np.array([doy + h / 24.0 for _, _, doy, h in rows])
    gast_deg = 15.0 * gast(day)
    got = run_almanac(binary, "SUN LL", args.year, rows)
    report("ARIES", len(day), wrap(got[:, 3] - gast_deg) * 60.0, bar=ARIES_BAR)
    for name, body in BODIES:
        got = run_almanac(binary, name, args.year, rows)
        ra, dec, dist = body_place(body, day)
        cosd = np.cos(np.radians(dec))
        gha_err = wrap(got[:, 0] - (gast_deg - 15.0 * ra)) * cosd * 60.0
        dec_err = (got[:, 1] - dec) * 60.0
        hp_err = sd_err = None
        if body in ("sun", "moon"):
            hp, sd = src.semi_diameters(body, dist)
            sd_err = (got[:, 5] - sd) * 60.0
            hp_err = (got[:, 4] - hp) * 60.0 if body == "moon" else None
        report(name.split()[0], len(day), gha_err, dec_err, hp_err, sd_err)
    for name in src.STARS:
        got = run_almanac(binary, name, args.year, rows)
        ra, dec = star_place(name, day)
        cosd = np.cos(np.radians(dec))
        report(name, len(day), wrap(got[:, 0] - (gast_deg - 15.0 * ra)) * cosd * 60.0,
               (got[:, 1] - dec) * 60.0)
    if args.theory == "de405" and failed:
        print("over the bar: " + ", ".join(failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
