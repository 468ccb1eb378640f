#!/usr/bin/python3
"""Generate nav/additional_correction.cpp: the daily parallax and phase of Venus and Mars for
every day the almanac serves (31 December 2000 to 1 January 2051).

    /usr/bin/python3 tools/additional_correction/generate_table.py > nav/additional_correction.cpp
    /usr/bin/python3 tools/additional_correction/generate_table.py --report   # interpolation check

Needs Debian's python3-numpy, python3-erfa and python3-casacore with casacore-data-jpl-de405.
The DE405 records of each year are read by the almanac's own reader
(tools/ephemeris/sources.py), with the year's TT - UT1.  The output is the same byte for
byte on every run.

The correction (minutes of arc, to be added to the apparent altitude H of the centre of
light, giving the altitude of the centre of the disc, which the almanac tabulates) is

    c = p cos H - k cos(theta)

  p      the planet's horizontal parallax, asin(Earth's equatorial radius / distance);
  k      the distance from the centre of the disc to the centre of light, for a disc of
         uniform brightness lit at phase angle i: k = (4 / (3 pi)) SD (1 - cos i), SD the
         semi-diameter (the centroid of the lit part of the disc);
  theta  the angle at the planet between the upward vertical and the direction to the Sun:
         with the Sun's altitude h and the elongation E, the triangle zenith-planet-Sun
         gives cos(theta) = (sin h - sin H cos E) / (cos H sin E).

The table holds p, k and E at 0 h UT (p and k to 0.001', E to 0.01 degree), of Venus every
2 days and of Mars every 4, from a step before 31 December 2000 to past 1 January 2051, so
that the four samples around any instant of the span are there; the program interpolates them with the cubic through those four
samples and works c at the sight's altitude and the Sun's altitude at its DR.  Each sample
is reduced with the TT - UT1 of the year of its date (2001 before 2001, 2050 after 2050).
--report compares the interpolated, rounded samples with the values computed every 3 hours.
"""
from __future__ import annotations

import concurrent.futures
import datetime
import math
import os
import pathlib
import sys

import numpy as np

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "ephemeris"))
import sources as src  # noqa: E402

RADIUS_KM = {"venus": 6051.8, "mars": 3396.19}   # IAU mean (Venus) and equatorial (Mars) radii
BODIES = ("venus", "mars")
STEP = {"venus": 2, "mars": 4}         # days between samples
# Day count t: days from 31 December 2000, 0 h UT (Greenwich day 0 of 2001).  The last
# instant served is 1 January 2051, 24 h (t = 18264); the cubic of the cell that holds it
# needs the samples up to two steps past its start.
T0_MJD = src.mjd_of_day0(src.FIRST_YEAR)
LAST_T = (datetime.date(2051, 1, 2) - datetime.date(2000, 12, 31)).days
FIRST_T = {body: -step for body, step in STEP.items()}   # the first sample's day count
COUNT = {body: (LAST_T - FIRST_T[body]) // STEP[body] + 3 for body in BODIES}
SAMPLE_T = {body: FIRST_T[body] + STEP[body] * np.arange(COUNT[body]) for body in BODIES}


def planet_geometry(de, body: str, days: np.ndarray):
    """Horizontal parallax p and centre-of-light offset k (minutes) and elongation E
    (degrees) at almanac day numbers of the year in force."""
    mjd = src.tt_mjd(days)
    pe, _ = de.barycentric("earth", mjd)
    tau = np.zeros(len(mjd))
    for _ in range(4):
        pb, _ = de.barycentric(body, mjd - tau)
        tau = np.linalg.norm(pb - pe, axis=1) / src.C_KM_PER_DAY
    sun_then, _ = de.barycentric("sun", mjd - tau)
    sun_now, _ = de.barycentric("sun", mjd)
    dist = np.linalg.norm(pb - pe, axis=1)

    def angle(a, b):
        cos = np.sum(a * b, axis=1) / np.linalg.norm(a, axis=1) / np.linalg.norm(b, axis=1)
        return np.arccos(np.clip(cos, -1.0, 1.0))

    phase = angle(sun_then - pb, pe - pb)
    elongation = angle(sun_now - pe, pb - pe)
    p = np.degrees(np.arcsin(src.EARTH_RADIUS_KM / dist)) * 60.0
    sd = np.degrees(np.arcsin(RADIUS_KM[body] / dist)) * 60.0
    k = 4.0 / (3.0 * math.pi) * sd * (1.0 - np.cos(phase))
    return p, k, np.degrees(elongation)


def year_of_t(t: np.ndarray) -> np.ndarray:
    """The year of the date of each day count, held to the years carried."""
    years = np.array([(datetime.date(2000, 12, 31) + datetime.timedelta(days=int(math.floor(x)))).year
                      for x in t])
    return np.clip(years, src.FIRST_YEAR, src.LAST_YEAR)


def geometry_at(year: int, t):
    """p, k (minutes) and E (degrees) of both planets at day counts t ({body: t} or one
    array for both), in a year's TT - UT1."""
    src.set_year(year)
    de = src.De405()
    at = t if isinstance(t, dict) else {body: t for body in BODIES}
    return {body: planet_geometry(de, body, T0_MJD + np.asarray(at[body], dtype=float) - src.MJD_DAY0)
            for body in BODIES}


def _year_samples(year: int):
    t = {body: SAMPLE_T[body][year_of_t(SAMPLE_T[body]) == year] for body in BODIES}
    return t, geometry_at(year, t)


def samples():
    """Rounded samples: {body: (p, k, E) integer arrays in 0.001', 0.001', 0.01 degree}."""
    out = {body: [np.zeros(COUNT[body], dtype=int) for _ in range(3)] for body in BODIES}
    with concurrent.futures.ProcessPoolExecutor(min(os.cpu_count() or 1, 4)) as pool:
        for t, values in pool.map(_year_samples, range(src.FIRST_YEAR, src.LAST_YEAR + 1)):
            for body in BODIES:
                index = (t[body] - FIRST_T[body]) // STEP[body]
                p, k, e = values[body]
                for array, v, scale in zip(out[body], (p, k, e), (1000.0, 1000.0, 100.0)):
                    array[index] = np.floor(v * scale + 0.5).astype(int)
    for body in BODIES:
        for array in out[body]:
            assert array.min() >= 0 and array.max() < 65536
    return out


def interpolate(body: str, values: np.ndarray, t: np.ndarray) -> np.ndarray:
    """The cubic through the four samples around each t, as the program works it."""
    x = (t - FIRST_T[body]) / STEP[body]
    j = np.floor(x).astype(int)
    u = x - j
    a, b, c, d = (values[j + o].astype(float) for o in (-1, 0, 1, 2))
    return (-u * (u - 1) * (u - 2) / 6 * a + (u + 1) * (u - 1) * (u - 2) / 2 * b
            - (u + 1) * u * (u - 2) / 2 * c + (u + 1) * u * (u - 1) / 6 * d)


def correction(p, k, e, h, sun):
    """c = p cos H - k cos(theta), minutes, for altitudes H and Sun altitudes h (degrees)."""
    h, sun, e = np.radians(h), np.radians(sun), np.radians(e)
    cos_theta = np.clip((np.sin(sun) - np.sin(h) * np.cos(e)) / (np.cos(h) * np.sin(e)), -1, 1)
    return p * np.cos(h) - k * cos_theta


HEAD = """\
// The daily parallax and phase of Venus and Mars for every day the almanac serves.
//
// GENERATED by tools/additional_correction/generate_table.py from JPL DE405; do not edit.
// At 0 h UT, Venus every 2 days and Mars every 4: the horizontal parallax p and the offset k
// of the centre of light from the centre of the disc (0.001'), and the elongation E from
// the Sun (0.01 degree); the script's notes give the derivation.
#include "nav/additional_correction.h"

#include <cmath>
#include <cstdint>

#include "almanac/body.h"
#include "almanac/bodies.h"
#include "almanac/calendar.h"
#include "almanac/ephemeris.h"
#include "almanac/year_span.h"
#include "nav/angles.h"

namespace {

// One sample: p and k in thousandths of a minute of arc, E in hundredths of a degree.
struct Sample {
  std::uint16_t parallax, phase, elongation;
};

// A planet's samples: the first one's day count (days from 31 December 2000, 0 h UT), the
// days between two, and how many.
struct Samples {
  const Sample* first;
  int firstDay, step, count;
};

"""

TAIL = """\
// The end of the span served, 1 January 2051, 24 h UT, as a day count.
constexpr double kLastDay = 18264.0;

// Days from 31 December 2000, 0 h UT, to day 0 (31 December of the year before) of a year.
// Notes:
//  1. The calendar's day count runs on through the New Year, so that a Greenwich day 0 or
//     366 of a sight's year is the right sample without a rollover of its own.
int DayZero(int year) {
  return static_cast<int>(almanac::DaysFromYearDay(year, 0) - almanac::DaysFromYearDay(almanac::kFirstYear, 0));
}

// The cubic through four samples at u steps past the second (0 <= u < 1).
double Cubic(double a, double b, double c, double d, double u) {
  return -u * (u - 1) * (u - 2) / 6 * a + (u + 1) * (u - 1) * (u - 2) / 2 * b -
         (u + 1) * u * (u - 2) / 2 * c + (u + 1) * u * (u - 1) / 6 * d;
}

}  // namespace

namespace nav {

std::optional<PlanetDay> PlanetDayAt(const almanac::Body& body, int year, double dayNumber) {
  const bool venus = body.IsPlanet(almanac::Planet::Venus);
  if ((!venus && !body.IsPlanet(almanac::Planet::Mars)) || !almanac::Carries(year)) return std::nullopt;
  // Samples j - 1 .. j + 2 around the instant; outside the span served, nothing.
  const Samples& table = venus ? kVenusSamples : kMarsSamples;
  const double t = DayZero(year) + dayNumber;
  const double x = (t - table.firstDay) / table.step;
  if (!(t >= 0.0 && t <= kLastDay && x >= 1.0 && x < table.count - 2.0)) return std::nullopt;
  const int j = static_cast<int>(x);
  const double u = x - j;
  const Sample* s = table.first + (j - 1);
  PlanetDay d;
  d.parallax = Cubic(s[0].parallax, s[1].parallax, s[2].parallax, s[3].parallax, u) / 1000.0 / 60.0;
  d.phase = Cubic(s[0].phase, s[1].phase, s[2].phase, s[3].phase, u) / 1000.0 / 60.0;
  d.elongation = Cubic(s[0].elongation, s[1].elongation, s[2].elongation, s[3].elongation, u) / 100.0;
  return d;
}

double AdditionalCorrection(const almanac::Body& body, int year, double dayNumber,
                            double apparentAltitude, double sunAltitude) {
  const std::optional<PlanetDay> d = PlanetDayAt(body, year, dayNumber);
  if (!d) return 0.0;
  constexpr double r = kRadiansPerDegree;
  const double h = apparentAltitude * r, e = d->elongation * r;
  // The upward part of the direction from the planet to the Sun, from the triangle
  // zenith-planet-Sun, held to +-1 (an altitude the geometry cannot have, or E or the
  // planet's zenith distance near 0).
  const double towardSun = std::sin(sunAltitude * r) - std::sin(h) * std::cos(e);
  const double across = std::cos(h) * std::sin(e);
  const double cosTheta = std::fabs(towardSun) >= std::fabs(across) ? (towardSun < 0 ? -1.0 : 1.0)
                                                                     : towardSun / across;
  return d->parallax * std::cos(h) - d->phase * cosTheta;
}

double SightAdditionalCorrection(const Sight& sight, double apparentAltitude) {
  if (!sight.body.IsPlanet(almanac::Planet::Venus) && !sight.body.IsPlanet(almanac::Planet::Mars)) return 0.0;
  // The Sun's altitude at the DR position, from its GHA and declination of the instant.
  constexpr double r = kRadiansPerDegree;
  const almanac::AlmanacValues sun = almanac::AlmanacAt(almanac::BodyNamed(almanac::kSunLowerLimb), sight.instant);
  const double lat = sight.latitude * r, dec = sun.declination * r;
  const double lha = (sun.gha - sight.longitude) * r;
  const double sinSun = std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(lha);
  const double sunAltitude = std::asin(std::fmax(-1.0, std::fmin(1.0, sinSun))) / r;
  return AdditionalCorrection(sight.body, sight.instant.year, sight.instant.dayOfYear + sight.instant.ut / 24.0,
                              apparentAltitude, sunAltitude);
}

}  // namespace nav
"""


def sample_date(body: str, i: int) -> datetime.date:
    return datetime.date(2000, 12, 31) + datetime.timedelta(days=int(SAMPLE_T[body][i]))


def render(table) -> str:
    out = [HEAD]
    for body in BODIES:
        p, k, e = table[body]
        name = body.capitalize()
        out.append(f"// {name}: {{p, k, E}} every {STEP[body]} days from day count {FIRST_T[body]}, each year's\n"
                   "// first sample marked with its date.\n")
        out.append(f"constexpr Sample k{name}[{COUNT[body]}] = {{\n")
        row: list[str] = []
        for i in range(COUNT[body]):
            new_year = i == 0 or sample_date(body, i).year != sample_date(body, i - 1).year
            if row and (len(row) == 6 or new_year):
                out.append("    " + " ".join(row) + "\n")
                row = []
            if new_year:
                out.append(f"    // {sample_date(body, i).isoformat()}\n")
            row.append(f"{{{p[i]}, {k[i]}, {e[i]}}},")
        out.append("    " + " ".join(row) + "\n")
        out.append("};\n")
        out.append(f"constexpr Samples k{name}Samples = {{k{name}, {FIRST_T[body]}, {STEP[body]}, {COUNT[body]}}};\n\n")
    out.append(TAIL)
    return "".join(out)


def _year_check(args):
    year, table = args
    # Every 3 hours of the year's Greenwich days 0 to 367 (to 366 in a common year).
    first = (datetime.date(year, 1, 1) - datetime.date(2000, 12, 31)).days - 1
    last = first + (367 if src.is_leap(year) else 366)
    t = np.arange(first, last + 1e-9, 0.125)
    truth = geometry_at(year, t)
    h = np.arange(0.0, 90.1, 1.0)[None, :, None]
    sun = np.arange(-18.0, 90.1, 2.0)[None, None, :]
    rows = []
    for body in BODIES:
        p, k, e = (interpolate(body, a, t) / s for a, s in zip(table[body], (1000.0, 1000.0, 100.0)))
        tp, tk, te = truth[body]
        far = te >= 10.0
        got = correction(p[:, None, None], k[:, None, None], e[:, None, None], h, sun)
        want = correction(tp[:, None, None], tk[:, None, None], te[:, None, None], h, sun)
        # The Sun's altitudes that the geometry allows with the planet at H.
        ee = te[:, None, None]
        possible = (np.abs(h - sun) <= ee) & (ee <= 180.0 - np.abs(h + sun))
        diff = np.abs(got - want)[far][possible[far]]
        rows.append((body, float(diff.max()), float(np.abs(p - tp)[far].max()),
                     float(np.abs(k - tk)[far].max()), float(np.abs(e - te)[far].max())))
    return year, rows


def report(table) -> None:
    print("year  body   worst |c| diff'   |p| diff'  |k| diff'  |E| diff deg   (days E >= 10 deg)")
    with concurrent.futures.ProcessPoolExecutor(min(os.cpu_count() or 1, 4)) as pool:
        for year, rows in pool.map(_year_check, [(y, table) for y in range(src.FIRST_YEAR, src.LAST_YEAR + 1)]):
            for body, worst, dp, dk, de in rows:
                print(f"{year}  {body:5s}  {worst:.4f}           {dp:.4f}     {dk:.4f}     {de:.4f}")


def main() -> int:
    table = samples()
    if "--report" in sys.argv:
        report(table)
        return 0
    sys.stdout.write(render(table))
    return 0


if __name__ == "__main__":
    sys.exit(main())
