#!/usr/bin/python3
"""Generate nav/additional_correction.cpp: the additional altitude correction of Venus and
Mars for every year the almanac carries (2001 to 2050).

    /usr/bin/python3 tools/additional_correction/generate_table.py > nav/additional_correction.cpp
    /usr/bin/python3 tools/additional_correction/generate_table.py --report [--year Y]   # fit summary

Needs Debian's python3-numpy, python3-erfa and python3-casacore with casacore-data-jpl-de405.
The DE405 records of each year are read and reduced by the almanac's own reader
(tools/ephemeris/sources.py), with the year's TT - UT1.  The output is the same byte for
byte on every run.

The correction (minutes of arc, to be added to the apparent altitude H) is the one of the
nautical almanacs that tabulated the planets' centre of disc:

    c = p cos H - k cos(theta)

  p      the planet's horizontal parallax, asin(Earth's equatorial radius / distance);
  k      the distance from the centre of the disc to the centre of light, for a disc of
         uniform brightness lit at phase angle i: k = (4 / (3 pi)) SD (1 - cos i), SD the
         semi-diameter (the centroid of the lit part of the disc);
  theta  the angle at the planet between the upward vertical and the direction to the Sun.

The table is for twilight, when the planets are observed: the Sun is taken on the horizon,
so that with the elongation E the spherical triangle zenith-planet-Sun gives
-cos(theta) = sin H cos E / (cos H sin E) (for E < 90 the lit limb turns from sideways at
H = 0 to straight down at H = E; altitudes that twilight cannot reach keep the limit of
+-1).  Each day is computed at 12 h UT and every whole altitude 0..90, and rounded to 0.1'.

The values are laid out in the table's fixed shape: five altitude schemes, scheme s giving
s tenths of a minute at the horizon and falling by a tenth wherever s * 0.1' * cos H passes
a half tenth (so c1..c5 are 0.1'..0.5' and the bounds b1..b21 are the altitudes where the
cosine steps fall); Venus has nine date ranges with schemes 1 2 3 4 5 4 3 2 1, the first
from day 1 (in 2028 the fifth ending on day 180, as the form's table has always had it);
Mars six ranges with schemes 1 2 3 4 3 2 from day 0.  Each year has its own ranges, to the
day after its last day.  The range bounds are chosen by dynamic programming to minimise the squared difference
between the table and the computed values over every day and every whole altitude that
twilight allows (H <= E, the altitude 0 always; higher altitudes keep the scheme's values,
as daylight sights are to be corrected from their own geometry); a range may come out
empty (first day after last day) when the year's values never call for its scheme.
"""
from __future__ import annotations

import concurrent.futures
import math
import os
import pathlib
import sys

import numpy as np

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "ephemeris"))
import sources as src  # noqa: E402

YEARS = range(src.FIRST_YEAR, src.LAST_YEAR + 1)
ALTITUDES = np.arange(0, 91)          # whole degrees
RADIUS_KM = {"venus": 6051.8, "mars": 3396.19}   # IAU mean (Venus) and equatorial (Mars) radii
VENUS_SHAPE = (1, 2, 3, 4, 5, 4, 3, 2, 1)
MARS_SHAPE = (1, 2, 3, 4, 3, 2)
VENUS_FIRST, MARS_FIRST = 1, 0
VENUS_FIFTH_END = {2028: 180}         # the fifth Venus range's last day, where it is fixed


def last_day(year: int) -> int:
    """The Greenwich day after the year's last day (local 31 December)."""
    return (366 if year % 4 == 0 else 365) + 1


def cosine_bands(scheme: int) -> list[tuple[int, int, int]]:
    """(low, high, tenths) bands of a scheme: where round(scheme cos H) keeps each value."""
    bands, low = [], 0
    for tenths in range(scheme, 0, -1):
        # Highest whole altitude with scheme * cos H >= tenths - 0.5.
        high = math.floor(math.degrees(math.acos((tenths - 0.5) / scheme)) + 1e-9)
        bands.append((low, high, tenths))
        low = high + 1
    return bands


def scheme_values(scheme: int) -> np.ndarray:
    """Table value (tenths) of a scheme at every whole altitude."""
    values = np.zeros(len(ALTITUDES))
    for low, high, tenths in reversed(cosine_bands(scheme)):
        values[(ALTITUDES >= low) & (ALTITUDES <= high)] = tenths
    return values


def planet_geometry(de, body: str, days: np.ndarray):
    """Horizontal parallax p and centre-of-light offset k (minutes) and elongation E (deg)."""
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


def computed_tenths(de, body: str, last: int) -> tuple[np.ndarray, np.ndarray]:
    """Correction in tenths of a minute, rounded, for days 0..last x altitudes 0..90,
    and the mask of the altitudes that the planet can have in twilight (H <= E)."""
    days = np.arange(0, last + 1) + 0.5
    p, k, e = planet_geometry(de, body, days)
    h = np.radians(ALTITUDES)[None, :]
    e = np.radians(e)[:, None]
    lit_down = np.clip(np.sin(h) * np.cos(e) / (np.cos(h) * np.sin(e)), -1.0, 1.0)
    minutes = p[:, None] * np.cos(h) + k[:, None] * lit_down
    return np.floor(minutes * 10.0 + 0.5), (h <= np.maximum(e, np.radians(1.0)))


def fit_ranges(truth: np.ndarray, reachable: np.ndarray, shape, first_day: int, last: int,
               fixed_end=None):
    """Date ranges for the schemes of shape, in order, covering first_day..last.

    fixed_end is (range index, last day) when one range must end on a given day.  Ranges may
    be empty.  Returns [(first, last, scheme)] and the total squared error.
    """
    days = list(range(first_day, last + 1))
    cost = {s: (reachable[days] * (truth[days] - scheme_values(s)[None, :]) ** 2).sum(axis=1)
            for s in set(shape)}
    prefix = {s: np.concatenate([[0.0], np.cumsum(c)]) for s, c in cost.items()}
    n, m = len(days), len(shape)
    best = np.full((m + 1, n + 1), np.inf)
    back = np.zeros((m + 1, n + 1), dtype=int)
    best[0, 0] = 0.0
    for r, scheme in enumerate(shape):
        for end in range(n + 1):
            if fixed_end and fixed_end[0] == r and end != fixed_end[1] - first_day + 1:
                continue
            for start in range(end + 1):
                c = best[r, start] + prefix[scheme][end] - prefix[scheme][start]
                if c < best[r + 1, end]:
                    best[r + 1, end], back[r + 1, end] = c, start
    ranges, end = [], n
    for r in range(m, 0, -1):
        start = back[r, end]
        ranges.append((start + first_day, end - 1 + first_day, shape[r - 1]))
        end = start
    ranges.reverse()
    return ranges, best[m, n]


def table_error(truth, reachable, ranges, from_day, to_day):
    """Largest and RMS difference (tenths) between the laid-out table and the computed values,
    over the altitudes that twilight can reach, on the days from_day..to_day that the ranges
    hold."""
    diffs = []
    for first, last, scheme in ranges:
        first, last = max(first, from_day), min(last, to_day)
        if last >= first:
            d = truth[first:last + 1] - scheme_values(scheme)[None, :]
            diffs.append(d[reachable[first:last + 1]])
    d = np.concatenate(diffs)
    return float(np.abs(d).max()), float(np.sqrt((d ** 2).mean()))


def bounds_b() -> list[int]:
    """b1..b21 in the order of the scheme layout (b6 shared by schemes 3 and 5)."""
    s2, s3, s4, s5 = (cosine_bands(s) for s in (2, 3, 4, 5))
    assert cosine_bands(1) == [(0, 60, 1)] and s3[1][1] == 60 and s5[2][1] == 60
    assert s3[2][0] == s5[3][0]
    return [s2[0][1], s2[1][0], s2[1][1],
            s3[0][1], s3[1][0], s3[2][0], s3[2][1],
            s4[0][1], s4[1][0], s4[1][1], s4[2][0], s4[2][1], s4[3][0], s4[3][1],
            s5[0][1], s5[1][0], s5[1][1], s5[2][0], s5[3][1], s5[4][0], s5[4][1]]


HEAD = """\
// The additional altitude correction of Venus and Mars for every year of the almanac.
//
// GENERATED by tools/additional_correction/generate_table.py from JPL DE405; do not edit.
// The values are p cos H - k cos(theta) (horizontal parallax in altitude plus the offset of
// the centre of light of the phase), for twilight, laid out in date ranges and altitude
// schemes; the script's notes give the derivation and its fit.
#include "nav/additional_correction.h"

#include <array>
#include <cmath>

#include "almanac/body.h"
#include "almanac/calendar.h"
#include "almanac/year_span.h"

namespace {

using nav::AltitudeBand;
using nav::CorrectionRange;

"""

TAIL = """\
// The scheme of a date range, or 0 when no range holds the day.
int SchemeOfDay(std::span<const CorrectionRange> ranges, double day) {
  for (const CorrectionRange& r : ranges) {
    if (day >= r.firstDay && day <= r.lastDay) return r.scheme;
  }
  return 0;
}

// The index of a carried year in the tables.
std::size_t YearIndex(int year) { return static_cast<std::size_t>(year - almanac::kFirstYear); }

}  // namespace

namespace nav {

std::span<const CorrectionRange> VenusRanges(int year) {
  if (!almanac::Carries(year)) return {};
  return kVenusRanges[YearIndex(year)];
}
std::span<const CorrectionRange> MarsRanges(int year) {
  if (!almanac::Carries(year)) return {};
  return kMarsRanges[YearIndex(year)];
}
std::span<const AltitudeBand> SchemeBands(int scheme) {
  if (scheme < 1 || scheme > 5) return {};
  const auto& bands = kSchemes[static_cast<std::size_t>(scheme - 1)];
  return {bands.data(), static_cast<std::size_t>(kSchemeSizes[scheme - 1])};
}

double AdditionalCorrection(const almanac::Body& body, int year, double dayOfYear,
                            double apparentAltitude) {
  const bool venus = body.IsPlanet(almanac::Planet::Venus);
  if (!venus && !body.IsPlanet(almanac::Planet::Mars)) return 0.0;
  // Whole day and whole degree, halves to even (the default rounding mode).
  double day = std::nearbyint(dayOfYear);
  const double altitude = std::nearbyint(apparentAltitude);
  // A Greenwich day across New Year is a day of the neighbouring year, as in the almanac.
  if (day < 1 && almanac::Carries(year - 1)) {
    day += almanac::IsLeap(year - 1) ? 366 : 365;
    --year;
  } else if (day > (almanac::IsLeap(year) ? 366 : 365) && almanac::Carries(year + 1)) {
    day -= almanac::IsLeap(year) ? 366 : 365;
    ++year;
  }
  const std::span<const CorrectionRange> ranges = venus ? VenusRanges(year) : MarsRanges(year);
  // The first band of the day's scheme that holds the altitude gives the value.
  for (const AltitudeBand& band : SchemeBands(SchemeOfDay(ranges, day))) {
    if (altitude >= band.low && altitude <= band.high) return kCorrections[band.value - 1];
  }
  return 0.0;
}

}  // namespace nav
"""


def render(years, b) -> str:
    out = [HEAD]
    out.append("// c1..c5: the correction values, degrees (0.1' to 0.5').\n")
    out.append("constexpr double kCorrections[5] = {\n    ")
    out.append(", ".join(f"{t}.0 / 600.0" for t in range(1, 6)) + "};\n\n")
    out.append("// b1..b21: altitude bounds of the schemes, whole degrees.\n")
    for i in range(0, 21, 7):
        out.append("constexpr int " + ", ".join(f"kB{j + 1} = {b[j]}" for j in range(i, i + 7))
                   + ";\n")
    out.append("""
// The five altitude schemes: bands (low, high, value index) in the order tested.
constexpr std::array<std::array<AltitudeBand, 5>, 5> kSchemes = {{
    {{{0, 60, 1}}},
    {{{0, kB1, 2}, {kB2, kB3, 1}}},
    {{{0, kB4, 3}, {kB5, 60, 2}, {kB6, kB7, 1}}},
    {{{0, kB8, 4}, {kB9, kB10, 3}, {kB11, kB12, 2}, {kB13, kB14, 1}}},
    {{{0, kB15, 5}, {kB16, kB17, 4}, {kB18, 60, 3}, {kB6, kB19, 2}, {kB20, kB21, 1}}},
}};
constexpr int kSchemeSizes[5] = {1, 2, 3, 4, 5};

""")
    count = len(years)
    for index, name in ((0, "Venus"), (1, "Mars")):
        size = len(years[0][1][index])
        out.append(f"// {name}: each year's date ranges (days of the year, inclusive) and their\n"
                   "// schemes; a range whose first day is after its last is empty.\n")
        out.append(f"constexpr std::array<std::array<CorrectionRange, {size}>, {count}> "
                   f"k{name}Ranges = {{{{\n")
        for year, ranges in years:
            out.append(f"    {{{{  // {year}\n")
            for first, last, scheme in ranges[index]:
                out.append(f"        {{{first}, {last}, {scheme}}},\n")
            out.append("    }},\n")
        out.append("}};\n\n")
    out.append(TAIL)
    return "".join(out)


def year_fit(year: int):
    """Venus and Mars ranges of one year, with the computed values they lay out."""
    src.set_year(year)
    de = src.De405()
    last = last_day(year)
    venus_truth, venus_reach = computed_tenths(de, "venus", last)
    mars_truth, mars_reach = computed_tenths(de, "mars", last)
    fifth = VENUS_FIFTH_END.get(year)
    venus, _ = fit_ranges(venus_truth, venus_reach, VENUS_SHAPE, VENUS_FIRST, last,
                          fixed_end=(4, fifth) if fifth else None)
    mars, _ = fit_ranges(mars_truth, mars_reach, MARS_SHAPE, MARS_FIRST, last)
    # An empty range is written just past the year so that its bounds read as empty.
    mars = [(f, l, s) if l >= f else (last + 1, last, s) for f, l, s in mars]
    venus = [(f, l, s) if l >= f else (last + 1, last, s) for f, l, s in venus]
    return (venus, mars), (venus_truth, venus_reach, mars_truth, mars_reach)


def ranges_of_year(year: int):
    return year, year_fit(year)[0]


def main() -> int:
    if "--report" in sys.argv:
        years = [int(sys.argv[sys.argv.index("--year") + 1])] if "--year" in sys.argv else YEARS
        for year in years:
            (venus, mars), (vt, vr, mt, mr) = year_fit(year)
            last = last_day(year)
            print(f"{year}")
            for name, truth, reach, ranges in (("Venus", vt, vr, venus), ("Mars", mt, mr, mars)):
                worst, rms = table_error(truth, reach, ranges, 0, last)
                print(f"  {name}: ranges {ranges}")
                print(f"    table - computed: max {worst / 10:.1f}', rms {rms / 10:.3f}'")
                print(f"    computed at 0 deg: min {truth[:, 0].min() / 10:.1f}' "
                      f"max {truth[:, 0].max() / 10:.1f}'; overall max {truth.max() / 10:.1f}'")
        return 0
    with concurrent.futures.ProcessPoolExecutor(os.cpu_count()) as pool:
        years = list(pool.map(ranges_of_year, YEARS))
    sys.stdout.write(render(years, bounds_b()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
