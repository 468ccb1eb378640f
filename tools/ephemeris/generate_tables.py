#!/usr/bin/python3
"""Generate the almanac's Chebyshev tables and stored constants.

    /usr/bin/python3 tools/ephemeris/generate_tables.py --all        # every file, in parallel
    /usr/bin/python3 tools/ephemeris/generate_tables.py --year 2027   # one year, to stdout
    /usr/bin/python3 tools/ephemeris/generate_tables.py --common      # almanac/almanac_tables.h
    /usr/bin/python3 tools/ephemeris/generate_tables.py --index       # almanac/tables/all_years.h

Needs Debian's python3-numpy, python3-erfa, python3-casacore and casacore-data-jpl-de405.
The output is the same byte for byte on every run: coefficients are written as whole
numbers of their scale units.
"""
from __future__ import annotations

import argparse
import concurrent.futures
import math
import os
import pathlib
import subprocess
import sys

import erfa
import numpy as np

import sources as src

# Chebyshev time mapping: u = 2 (D - start) / W + c0 and x = u / 2 in [-1, +1].
# A quarter block is fitted over start - 3.006 .. start + 93.19 days and a month block over
# start - 1.04 .. start + 32.16 days: the quarter or month, the Greenwich day before its
# first day and after its last day (day 0 .. 92 for January .. March, day 182 .. 367 for
# July .. December), and the body day offset.
W_QUARTER = 48.1
W_MONTH = 16.6
C0 = -1.875
NODES = 256                 # interpolation nodes per series before truncation

# Scale divisors: a stored coefficient is the value in hours or degrees times its divisor.
KA = 1e9   # Aries (sidereal time minus UT, hours) and the Moon's right ascension (hours)
KB = 1e8   # the Moon's declination (degrees) and the other bodies' right ascension (hours)
KC = 1e8   # the other bodies' declination (degrees)
KP = 1e9   # the Moon's horizontal parallax (degrees)
KS = 1e9   # the Sun's semi-diameter (degrees)
KX = 1e7   # star terms (degrees)

ROOT = pathlib.Path(__file__).resolve().parents[2]

PLANETS = (("VENUS", "venus", 36), ("MARS", "mars", 18),
           ("JUPITER", "jupiter", 18), ("SATURN", "saturn", 12))
SUN_LENGTH, MOON_LENGTH, ARIES_LENGTH = 24, 36, 36

# Star formula: w = (day of year + E0) / E1; the periodic pair is in K * w degrees.
# K also scales the nutation term of the low-precision obliquity (1 / K = 9.2" in degrees),
# and E1 is searched so that one period of K * w is the best single period for all stars.
# The record of a day serves the whole UT day: it is fitted to 0 h .. 24 h of each day.
# Each star has a record for each half of the year, fitted over the Greenwich days that
# the months of that half can reach (one record over the whole year misses 0.02').
K_STAR = 1.0 / (9.2025 / 3600.0)
E0 = -274.5                 # centres w on 1 October, midday


def star_halves(year: int) -> tuple[tuple[int, int], tuple[int, int]]:
    """First and last Greenwich day of each half: 0 .. 1 July, 30 June .. the day after the
    year (0..183 and 182..367 in a leap year)."""
    starts = src.month_starts(year)
    return (0, starts[6]), (starts[6] - 1, starts[12])


STAR_ITERATIONS = 100       # Lawson iterations of the least-maximum star fits


def nodes(n: int) -> np.ndarray:
    """Chebyshev points of the first kind on [-1, 1], ascending."""
    return np.cos(math.pi * (np.arange(n)[::-1] + 0.5) / n)


def cheb_coefficients(values: np.ndarray, length: int) -> np.ndarray:
    """Chebyshev coefficients (a0 halved convention) interpolating values at nodes(n)."""
    n = len(values)
    k = np.arange(length)[:, None]
    j = np.arange(n)[::-1][None, :]
    basis = np.cos(math.pi * k * (j + 0.5) / n)
    return 2.0 / n * basis @ values


def day_of_x(x: np.ndarray, start: int, half_span: float) -> np.ndarray:
    """Day number at which the series argument is x (inverse of the time mapping)."""
    return start + half_span * (x - C0 / 2.0)


def scaled(coeffs: np.ndarray, divisor: float) -> list[int]:
    """Coefficients as whole scale units, highest order first."""
    return [int(round(c * divisor)) for c in coeffs[::-1]]


def unwrap_hours(hours: np.ndarray) -> np.ndarray:
    return np.unwrap(hours * (2 * math.pi / 24.0)) * (24.0 / (2 * math.pi))


def aries_block(start: int) -> list[int]:
    x = nodes(NODES)
    day = day_of_x(x, start, W_QUARTER)
    s = unwrap_hours(np.mod(src.gast_hours(day) - 24.0 * day, 24.0))
    return scaled(cheb_coefficients(s, ARIES_LENGTH), KA)


def body_block(de, body: str, start: int, half_span: float, length: int):
    """Series of one body block; for the Moon also the samples of HP and SD for q."""
    x = nodes(NODES)
    body_day = day_of_x(x, start, half_span)
    ra, dec, dist = src.body_place(de, body, body_day - src.DELTA_T_DAYS)
    ra = unwrap_hours(ra)
    hp, sd = src.semi_diameters(body, dist) if body in ("sun", "moon") else (None, None)
    if body == "moon":
        values = scaled(cheb_coefficients(ra, length), KA) + scaled(
            cheb_coefficients(dec, length), KB) + scaled(cheb_coefficients(hp, length), KP)
        return values, (hp, sd)
    values = scaled(cheb_coefficients(ra, length), KB) + scaled(cheb_coefficients(dec, length), KC)
    if body == "sun":
        values += scaled(cheb_coefficients(sd, length), KS)
    return values, None


def star_design(days: np.ndarray, e1: float) -> np.ndarray:
    w = (days + E0) / e1
    angle = np.radians(K_STAR * w)
    return np.column_stack([np.ones_like(w), w, np.sin(angle), np.cos(angle)])


def star_truth(first_day: int, last_day: int):
    """SHA and declination of each star at nine instants of every UT day, 0 h to 24 h."""
    days = np.arange(first_day, last_day + 1, dtype=float)
    instants = (days[:, None] + np.linspace(0.0, 1.0, 9)[None, :]).ravel()
    record_days = np.repeat(days, 9)
    truth = {}
    for name in src.STARS:
        ra, dec = src.star_place(name, instants)
        truth[name] = (np.unwrap(np.radians(360.0 - 15.0 * ra)) * 180 / math.pi, dec, record_days)
    return truth


def minimax_fit(a: np.ndarray, y: np.ndarray) -> np.ndarray:
    """Least maximum error fit by Lawson's iteratively reweighted least squares."""
    weights = np.full(len(y), 1.0 / len(y))
    fit, *_ = np.linalg.lstsq(a, y, rcond=None)
    for _ in range(STAR_ITERATIONS):
        weights *= np.abs(a @ fit - y) + 1e-15
        weights /= weights.sum()
        root = np.sqrt(weights)
        fit, *_ = np.linalg.lstsq(a * root[:, None], y * root, rcond=None)
    return fit


def worst_star_error(truth, e1: float) -> float:
    """Largest error (degrees) of GHA x cos(dec) or dec over all stars for a divisor e1."""
    worst = 0.0
    for sha, dec, days in truth.values():
        a = star_design(days, e1)
        for series, weight in ((sha, math.cos(math.radians(dec.mean()))), (dec, 1.0)):
            worst = max(worst, weight * np.abs(a @ minimax_fit(a, series) - series).max())
    return worst


def best_e1(truths) -> float:
    """Star time divisor e1 (one period of k w from 300 to 420 days) of least worst error
    over the records of both halves."""
    periods = np.arange(300.0, 421.0, 5.0)
    errors = [max(worst_star_error(truth, p * K_STAR / 360.0) for truth in truths)
              for p in periods]
    return round(float(periods[int(np.argmin(errors))] * K_STAR / 360.0), 4)


def star_record(sha: np.ndarray, dec: np.ndarray, days: np.ndarray, e1: float) -> list[int]:
    a = star_design(days, e1)
    record = []
    for series in (sha, dec):
        fit = minimax_fit(a, series)
        whole = math.floor(fit[0])
        record += [int(whole * KX), int(round((fit[0] - whole) * KX))]
        record += [int(round(v * KX)) for v in fit[1:]]
    return record


def low_precision_constants() -> list[tuple[str, float, str]]:
    """Constants s1..s21 of the low-precision Sun and sidereal time (Meeus, ch. 12, 22, 25)."""
    t_cent = (2400000.5 + src.MJD_DAY0 + 274.0 - 2451545.0) / 36525.0
    centre = 1.914602 - 0.004817 * t_cent     # first term of the equation of centre, degrees
    s14 = math.sqrt(2 * 0.019993)             # so that s14 R sin E has both centre terms
    s15 = centre / s14
    slope = 0.004454 / s14                    # semi-diameter change per unit of R
    s17 = 3.0 / (0.266527 - slope * s15)
    omega_rate = 1934.136261                  # lunar node, degrees per century (decreasing)
    eps_rate = 0.0130042                      # mean obliquity, degrees per century (decreasing)
    return [
        ("s1", -730563.5, "epoch offset: the day count is days from 2000 January 1.5"),
        ("s2", 0.06570982441908, "sidereal hours gained per day"),
        ("s3", 6.697374558, "mean sidereal time at 2000 January 1, 0 h UT, hours"),
        ("s4", 17.20 * math.cos(math.radians(23.4393)) / 15.0 / 3600.0,
         "equation of the equinoxes, amplitude in hours"),
        ("s5", 125.04452, "longitude of the Moon's node at the epoch, degrees"),
        ("s6", omega_rate / 36525.0, "regression of the node, degrees per day"),
        ("s7", 15.04106864, "sidereal rate, degrees per hour of UT"),
        ("s8", 30.6, "days per month of the crude day count"),
        ("s9", -2000.0 - 32.5 / 365.25 - 125.04452 / (omega_rate / 100.0),
         "year offset: T is the longitude of the Moon's node"),
        ("s10", -omega_rate / 100.0, "node, degrees per year"),
        ("s11", 1.0 / (15.0 * 0.00273790935), "hours of UT per degree of the mean Sun's motion"),
        ("s12", 180.00584 - 282.93735 - 1.71946 * 125.04452 / omega_rate,
         "mean anomaly of the Sun minus V, degrees"),
        ("s13", -omega_rate / 1.71946, "node degrees per degree of perihelion motion"),
        ("s14", s14, "equation of centre factor"),
        ("s15", s15, "equation of centre factor"),
        ("s16", -slope * s17, "semi-diameter factor"),
        ("s17", s17, "semi-diameter divisor"),
        ("s18", -1.0 / (K_STAR * eps_rate / omega_rate), "node degrees per K of obliquity"),
        ("s19", K_STAR * (23.439291 - eps_rate * 125.04452 / omega_rate),
         "mean obliquity at the epoch node, in 1/K degrees"),
        ("s20", 90.0, "right ascension branch, degrees"),
        ("s21", 180.0, "right ascension branch when X > 0, degrees"),
    ]


def fmt(value: float) -> str:
    return repr(float(value))


def array_lines(name: str, blocks: list[list[int]], comment: str) -> list[str]:
    width = len(blocks[0])
    lines = [f"// {comment}", f"inline constexpr double {name}[{len(blocks)}][{width}] = {{"]
    for block in blocks:
        lines.append("    {")
        for i in range(0, width, 6):
            lines.append("        " + " ".join(f"{v}.0," for v in block[i:i + 6]))
        lines.append("    },")
    lines.append("};")
    return lines


def nested_array_lines(name: str, halves: list[list[list[int]]], comment: str) -> list[str]:
    """A [halves][records][values] array."""
    lines = [f"// {comment}",
             f"inline constexpr double {name}[{len(halves)}][{len(halves[0])}][{len(halves[0][0])}] = {{"]
    for records in halves:
        lines.append("    {")
        for record in records:
            lines.append("        {")
            for i in range(0, len(record), 6):
                lines.append("            " + " ".join(f"{v}.0," for v in record[i:i + 6]))
            lines.append("        },")
        lines.append("    },")
    lines.append("};")
    return lines


def common_header() -> str:
    """The constants every year shares: time mapping, scales and the star formula."""
    out = [
        "// Generated by tools/ephemeris/generate_tables.py --common; do not edit by hand.",
        "// The constants that the tables of every year share (almanac/tables/y*.h hold the years).",
        "#pragma once",
        "",
        "namespace almanac::tables {",
        "",
        "// Time mapping u = 2 (D - start) / W + c0 (days); bodies use D + delta (TT - UT in days).",
        f"inline constexpr double kHalfSpanQuarter = {fmt(W_QUARTER)};",
        f"inline constexpr double kHalfSpanMonth = {fmt(W_MONTH)};",
        f"inline constexpr double kTimeOffset = {fmt(C0)};",
        "// Scale divisors of the stored coefficients (units per hour or per degree).",
        f"inline constexpr double kScaleA = {fmt(KA)};",
        f"inline constexpr double kScaleB = {fmt(KB)};",
        f"inline constexpr double kScaleC = {fmt(KC)};",
        f"inline constexpr double kScaleParallax = {fmt(KP)};",
        f"inline constexpr double kScaleSunSd = {fmt(KS)};",
        "// Star formula: w = (day of year + e0) / e1; the periodic pair is in k * w degrees.",
        f"inline constexpr double kStarE0 = {fmt(E0)};",
        f"inline constexpr double kStarScale = {fmt(KX)};",
        f"inline constexpr double kStarRate = {fmt(K_STAR)};",
        "// The low-precision Sun's obliquity (s18, s19 of each year) is counted in units of the",
        "// nodal nutation in obliquity, 9.2025\": the units in a degree.",
        f"inline constexpr double kObliquityUnitsPerDegree = {fmt(K_STAR)};",
        "// Series lengths of the bodies and the number of stars.",
        f"inline constexpr int kSunLength = {SUN_LENGTH};",
        f"inline constexpr int kMoonLength = {MOON_LENGTH};",
        f"inline constexpr int kAriesLength = {ARIES_LENGTH};",
    ]
    out += [f"inline constexpr int k{name.capitalize()}Length = {n};" for name, _, n in PLANETS]
    out += [f"inline constexpr int kStarCount = {len(src.STARS)};",
            "", "}  // namespace almanac::tables", ""]
    return "\n".join(out)


def index_header(years: list[int]) -> str:
    """Every year's header and the catalogue of the years, in order."""
    out = ["// Generated by tools/ephemeris/generate_tables.py --index; do not edit by hand.",
           "// The years the almanac's tables carry, each from its own header.",
           "#pragma once", "", "#include <array>", "", '#include "almanac/year_tables.h"']
    out += [f'#include "almanac/tables/y{y}.h"' for y in years]
    out += ["", "namespace almanac {", "",
            f"inline constexpr std::array<YearTables, {len(years)}> kYears = {{{{"]
    for y in years:
        n = f"tables::y{y}::"
        out.append(f"    {{{y}, {n}kBodyDayOffset, {n}kStarE1, {n}kMoonSdPerHp, {n}kLow, {n}kAries,")
        out.append(f"     {n}kSun, {n}kMoon, {n}kVenus, {n}kMars, {n}kJupiter, {n}kSaturn, {n}kStars}},")
    out += ["}};", "", "}  // namespace almanac", ""]
    return "\n".join(out)


def year_header(year: int) -> str:
    """The tables of one year."""
    src.set_year(year)
    starts = src.month_starts(year)
    quarters, months = starts[0:12:3], starts[:12]
    de = src.De405()
    aries = [aries_block(q) for q in quarters]
    sun = [body_block(de, "sun", q, W_QUARTER, SUN_LENGTH)[0] for q in quarters]
    moon, hp_sd = [], []
    for m in months:
        values, samples = body_block(de, "moon", m, W_MONTH, MOON_LENGTH)
        moon.append(values)
        hp_sd.append(samples)
    hp = np.concatenate([s[0] for s in hp_sd])
    sd = np.concatenate([s[1] for s in hp_sd])
    q_ratio = round(float(np.sum(hp * sd) / np.sum(hp * hp)), 8)
    planets = {name: [body_block(de, body, q, W_QUARTER, n)[0] for q in quarters]
               for name, body, n in PLANETS}
    halves = star_halves(year)
    truths = [star_truth(first, last) for first, last in halves]
    e1 = best_e1(truths)
    stars = [[star_record(*truth[name], e1) for name in src.STARS] for truth in truths]

    (h1a, h1b), (h2a, h2b) = halves
    out = [
        f"// Generated by tools/ephemeris/generate_tables.py --year {year}; do not edit by hand.",
        f"// From: JPL DE405, records from MJD {de.starts[0]:.0f} to {de.starts[-1] + 32.0:.0f} of {src.DE405_TABLE}",
        f"//   (sha256 {de.digest()}),",
        "//   reduced to geocentric apparent places (light time, deflection, aberration, IAU",
        f"//   2006/2000A precession-nutation, true equinox of date) with ERFA {erfa.version.erfa_version}",
        f"//   (pyerfa {erfa.__version__}, numpy {np.__version__}); Aries from ERFA's apparent",
        "//   sidereal time; stars from their Hipparcos catalogue values through eraAtci13.",
        f"// Settings: year {year}, TT - UT1 = {src.DELTA_T} s, {NODES}-node Chebyshev",
        "//   interpolation truncated to the series lengths; stars fitted for the least maximum",
        f"//   error (Lawson) over nine instants of each day {h1a}..{h1b} (January to June) and",
        f"//   {h2a}..{h2b} (July to December), e1 searched likewise.",
        "#pragma once",
        "",
        f"namespace almanac::tables::y{year} {{",
        "",
        f"inline constexpr double kBodyDayOffset = {fmt(src.DELTA_T)} / 86400.0;",
        f"inline constexpr double kMoonSdPerHp = {fmt(q_ratio)};",
        f"inline constexpr double kStarE1 = {fmt(e1)};",
        "",
        "// Low-precision Sun and sidereal time.",
        "inline constexpr double kLow[22] = {",
        "    0.0,",
    ]
    for name, value, comment in low_precision_constants():
        out.append(f"    {fmt(value)},  // {name}: {comment}")
    out.append("};")
    out.append("")
    q_text = ", ".join(str(q) for q in quarters)
    m_text = ", ".join(str(m) for m in months)
    out += array_lines("kAries", aries, f"Aries, quarters from days {q_text}: "
                       "sidereal time minus UT (hours x kScaleA)")
    out.append("")
    out += array_lines("kSun", sun, f"Sun, quarters from days {q_text}: RA (h x kScaleB), "
                       "dec (deg x kScaleC), SD (deg x kScaleSunSd)")
    out.append("")
    out += array_lines("kMoon", moon, f"Moon, months from days {m_text}: RA (h x kScaleA), "
                       "dec (deg x kScaleB), HP (deg x kScaleParallax)")
    for name, _, n in PLANETS:
        out.append("")
        out += array_lines(f"k{name.capitalize()}", planets[name],
                           f"{name.capitalize()}, quarters from days {q_text}: RA (h x kScaleB), "
                           f"dec (deg x kScaleC), {n} coefficients each")
    out.append("")
    out += nested_array_lines("kStars", stars, "Stars, January to June then July to December, "
                              "in the compare order: SHA then dec, each as whole degrees, "
                              "remainder, rate, sine and cosine amplitudes (x kStarScale)")
    out += ["", f"}}  // namespace almanac::tables::y{year}", ""]
    return "\n".join(out)


def write_year(year: int) -> str:
    """Run this script for one year in its own process, into almanac/tables/y<year>.h."""
    path = ROOT / "almanac" / "tables" / f"y{year}.h"
    env = dict(os.environ, OMP_NUM_THREADS="1", OPENBLAS_NUM_THREADS="1")
    text = subprocess.run([sys.executable, __file__, "--year", str(year)], check=True,
                          capture_output=True, text=True, env=env).stdout
    path.write_text(text)
    return path.name


def main() -> int:
    parser = argparse.ArgumentParser()
    what = parser.add_mutually_exclusive_group(required=True)
    what.add_argument("--year", type=int)
    what.add_argument("--common", action="store_true")
    what.add_argument("--index", action="store_true")
    what.add_argument("--all", action="store_true", help="write every file under almanac/")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    args = parser.parse_args()
    years = list(range(src.FIRST_YEAR, src.LAST_YEAR + 1))
    if args.year is not None:
        if args.year not in years:
            print(f"generate_tables.py: the tables carry {years[0]} to {years[-1]}", file=sys.stderr)
            return 2
        sys.stdout.write(year_header(args.year))
    elif args.common:
        sys.stdout.write(common_header())
    elif args.index:
        sys.stdout.write(index_header(years))
    else:
        (ROOT / "almanac" / "tables").mkdir(exist_ok=True)
        (ROOT / "almanac" / "almanac_tables.h").write_text(common_header())
        (ROOT / "almanac" / "tables" / "all_years.h").write_text(index_header(years))
        with concurrent.futures.ProcessPoolExecutor(args.jobs) as pool:
            for name in pool.map(write_year, years):
                print(name, file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
