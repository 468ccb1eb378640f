/*
 * Builds the printable back pages of an almanac as grids of text cells: increments, altitude
 * corrections, and the Polaris tables of a range of years. AppendixPages calls one builder per
 * kind of page and joins the results in reading order. The altitude tables run the program's own
 * nav::CorrectAltitude over a set of altitudes, so they follow its model rather than stored
 * figures, while the Polaris tables are worked here from the star's monthly places. Angles stay in
 * degrees until a cell is formatted, apart from the Polaris terms, which are worked in minutes of
 * arc.
 */
#include "cli/almanac_appendix.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "almanac/bodies.h"
#include "almanac/body.h"
#include "almanac/calendar.h"
#include "almanac/ephemeris.h"
#include "cli/result_format.h"
#include "nav/angles.h"
#include "nav/corrections.h"
#include "nav/twilight.h"

namespace cli {

namespace {

constexpr double kR = nav::kRadiansPerDegree;
// The rows of every page. The tightest fit is a Polaris page with two blocks, whose last line
// lands on row 85, so a longer latitude list or another line in a block can run off the page.
constexpr int kRows = 88;
constexpr const char* kMonths[12] = {"Jan.", "Feb.", "Mar.", "Apr.", "May", "June",
                                     "July", "Aug.", "Sept.", "Oct.", "Nov.", "Dec."};

// An angle of a few degrees, "3 45.0" (degrees and minutes to 0.1').
std::string DegMin(double degrees) {
  // Rounding to whole tenths of a minute comes before the split, so the minutes can never print as
  // 60.0: 3.9999 degrees gives 2400 tenths and "4 00.0". The minus sign is dropped when the value
  // rounds to zero.
  const long tenths = std::lround(std::fabs(degrees) * 600.0);
  char text[24];
  std::snprintf(text, sizeof text, "%s%ld %04.1f", degrees < 0 && tenths > 0 ? "-" : "", tenths / 600,
                (tenths % 600) / 10.0);
  return text;
}

// A correction in minutes, signed: "+15.4", "-33.8", "0.0".
std::string Signed(double degrees) {
  // The sign is chosen from the rounded text, not from the value, so 0.0004 degrees (0.024')
  // prints as a bare "0.0" and not as "+0.0".
  const std::string t = Fixed(degrees * 60.0, 1);
  return t[0] == '-' || t == "0.0" ? t : "+" + t;
}

// The increments and corrections of two minutes on one page.
Page IncrementsPage(int firstMinute) {
  Page p;
  p.rows = kRows;
  p.columns = 124;
  p.Put(0, 0, p.columns, 'c', "INCREMENTS AND CORRECTIONS", true);
  p.Rule(1, 0, p.columns);
  for (int k = 0; k < 2; ++k) {
    const int m = firstMinute + k, c = k * 63;
    p.Put(2, c, 28, 'l', std::to_string(m) + "m", true);
    p.Put(3, c, 2, 'r', "s");
    p.Put(3, c + 3, 7, 'r', "Sun Pl.");
    p.Put(3, c + 11, 7, 'r', "Aries");
    p.Put(3, c + 19, 7, 'r', "Moon");
    for (int j = 0; j < 3; ++j) {
      p.Put(3, c + 28 + j * 11, 4, 'r', "v/d");
      p.Put(3, c + 33 + j * 11, 4, 'r', "corr");
    }
    p.Rule(4, c, c + 61);
    // Second 60 repeats second 0 of the next minute, so a reading rounded up to 60 s needs no turn
    // of the page. In minute 59 it gives the full hourly rate.
    for (int s = 0; s <= 60; ++s) {
      const double hours = (m * 60.0 + s) / 3600.0;
      const int row = 5 + s;
      char sec[8];
      std::snprintf(sec, sizeof sec, "%02d", s);
      p.Put(row, c, 2, 'r', sec);
      p.Put(row, c + 3, 7, 'r', DegMin(kSunIncrementRate * hours));
      p.Put(row, c + 11, 7, 'r', DegMin(kAriesIncrementRate * hours));
      p.Put(row, c + 19, 7, 'r', DegMin(kMoonIncrementRate * hours));
    }
    // v or d from 0.0' to 17.9', in three columns of 6'.
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 60; ++i) {
        const double v = (j * 60 + i) / 10.0;
        p.Put(5 + i, c + 28 + j * 11, 4, 'r', Fixed(v, 1));
        // One correction serves the whole minute, taken at its middle: for minute 5 and v = 12.0,
        // 12.0 * 5.5 / 60 = 1.1.
        p.Put(5 + i, c + 33 + j * 11, 4, 'r', Fixed(v * (m + 0.5) / 60.0, 1));
      }
    }
  }
  return p;
}

// Ho - Ha of a body at an apparent altitude, with its almanac values, by the program's model.
double Correction(const almanac::Body& body, const almanac::Instant& t, const almanac::AlmanacValues& v, double ha) {
  // The apparent altitude goes in as the sextant altitude. The eye height keeps the default of
  // nav::Sight, so the total is Ho - Ha only while that default adds no dip.
  nav::Sight sight;
  sight.body = body;
  sight.instant = t;
  sight.sextantAltitude = ha;
  return nav::CorrectAltitude(sight, v).totalCorrection;
}

// The instant of 0 h on a day of a year.
almanac::Instant InstantOf(int year, int month, int day) {
  almanac::Instant t;
  t.year = year;
  t.month = month;
  t.dayOfMonth = day;
  // The day of the year is derived from the date so that the two cannot disagree; the time of day
  // is left at the default of almanac::Instant.
  t.dayOfYear = almanac::DayOfYear(year, month, day);
  return t;
}

// The apparent altitudes of the tables of the stars and the Sun, degrees.
constexpr double kAltitudes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                                 18, 19, 20, 22, 25, 28, 30, 35, 40, 45, 50, 55, 60, 70, 80, 90};

// Dip, the stars and planets, and the Sun.
Page StarsAndSunPage(int year) {
  Page p;
  p.rows = kRows;
  p.columns = 100;
  p.Put(0, 0, p.columns, 'c', "ALTITUDE CORRECTION TABLES (the program's model, standard air: 10 C, 1010 hPa)", true);
  p.Rule(1, 0, p.columns);
  // Dip by height of eye.
  p.Put(2, 0, 14, 'c', "DIP", true);
  p.Put(3, 0, 6, 'r', "Ht. m");
  p.Put(3, 7, 6, 'r', "Dip");
  p.Rule(4, 0, 14);
  for (int h = 1; h <= 40; ++h) {
    nav::Sight sight;
    sight.eyeHeight = h;
    sight.sextantAltitude = 45;
    // Only the dip is read from the result, so the other corrections at this altitude do not reach
    // the table.
    const nav::Corrections c = nav::CorrectAltitude(sight, almanac::AlmanacValues{});
    p.Put(4 + h, 0, 6, 'r', std::to_string(h));
    p.Put(4 + h, 7, 6, 'r', Signed(c.dip));
  }
  // The stars and planets, and the Sun's two limbs on two days.
  const almanac::Body& star = almanac::BodyNamed("VEGA");
  const almanac::Body& ll = almanac::BodyNamed(almanac::kSunLowerLimb);
  const almanac::Body& ul = almanac::BodyNamed(almanac::kSunUpperLimb);
  const almanac::Instant jan = InstantOf(year, 1, 1), jul = InstantOf(year, 7, 1);
  // The two limbs share the values found for the lower one; their columns differ only by the body
  // given to Correction. The dates lie near perihelion and aphelion, so they show the Sun's
  // semidiameter near its largest and smallest.
  const almanac::AlmanacValues sunJan = almanac::AlmanacAt(ll, jan), sunJul = almanac::AlmanacAt(ll, jul);
  const int c = 20;
  p.Put(2, c, 8, 'r', "App.", true);
  p.Put(2, c + 9, 12, 'c', "STARS AND", true);
  p.Put(3, c, 8, 'r', "Alt. Ha");
  p.Put(3, c + 9, 12, 'c', "PLANETS", true);
  p.Put(2, c + 22, 20, 'c', "SUN 1 Jan. SD " + Fixed(sunJan.semiDiameter * 60, 1), true);
  p.Put(2, c + 44, 20, 'c', "SUN 1 July SD " + Fixed(sunJul.semiDiameter * 60, 1), true);
  for (int k = 0; k < 2; ++k) {
    p.Put(3, c + 22 + k * 22, 9, 'r', "Lower");
    p.Put(3, c + 33 + k * 22, 9, 'r', "Upper");
  }
  p.Rule(4, c, c + 66);
  int row = 5;
  for (double ha : kAltitudes) {
    p.Put(row, c, 8, 'r', DegMin(ha));
    // One star stands for all, with empty almanac values, so no semidiameter or parallax of the
    // day enters this column.
    p.Put(row, c + 9, 12, 'c', Signed(Correction(star, jan, almanac::AlmanacValues{}, ha)));
    p.Put(row, c + 22, 9, 'r', Signed(Correction(ll, jan, sunJan, ha)));
    p.Put(row, c + 33, 9, 'r', Signed(Correction(ul, jan, sunJan, ha)));
    p.Put(row, c + 44, 9, 'r', Signed(Correction(ll, jul, sunJul, ha)));
    p.Put(row, c + 55, 9, 'r', Signed(Correction(ul, jul, sunJul, ha)));
    ++row;
  }
  // The 34 altitudes leave row at 39, so the notes fall on rows 40 and 41, beside the dip table
  // and clear of its columns.
  p.Put(row + 1, c, 70, 'l', "Ho = Ha + correction; Ha = Hs + IC + dip.");
  p.Put(row + 2, c, 70, 'l', "Venus and Mars add their additional correction of the day.");
  return p;
}

// The Moon's two limbs by apparent altitude and HP.
Page MoonPage(int year) {
  Page p;
  p.rows = kRows;
  p.columns = 100;
  p.Put(0, 0, p.columns, 'c', "ALTITUDE CORRECTION TABLES: THE MOON (Ho = Ha + correction)", true);
  p.Rule(1, 0, p.columns);
  const almanac::Instant t = InstantOf(year, 1, 1);
  constexpr double kHps[] = {54.0, 55.0, 56.0, 57.0, 58.0, 59.0, 60.0, 61.0};
  int top = 2;
  for (const std::string_view limb : {almanac::kMoonLowerLimb, almanac::kMoonUpperLimb}) {
    const almanac::Body& moon = almanac::BodyNamed(limb);
    p.Put(top, 0, p.columns, 'c', limb == almanac::kMoonLowerLimb ? "LOWER LIMB" : "UPPER LIMB", true);
    p.Put(top + 1, 0, 8, 'r', "Ha \\ HP");
    for (std::size_t j = 0; j < std::size(kHps); ++j) {
      p.Put(top + 1, 10 + static_cast<int>(j) * 9, 8, 'r', Fixed(kHps[j], 1));
    }
    p.Rule(top + 2, 0, 84);
    int row = top + 3;
    for (int ha = 0; ha <= 90; ha += 5) {
      p.Put(row, 0, 8, 'r', DegMin(ha));
      for (std::size_t j = 0; j < std::size(kHps); ++j) {
        almanac::AlmanacValues v;
        v.horizontalParallax = kHps[j] / 60.0;
        // The semidiameter follows from the parallax of the column, so a column needs no
        // ephemeris; the year enters only through the instant.
        v.semiDiameter = nav::MoonSemiDiameter(v.horizontalParallax);
        p.Put(row, 10 + static_cast<int>(j) * 9, 8, 'r', Signed(Correction(moon, t, v, ha)));
      }
      ++row;
    }
    top = row + 2;
  }
  return p;
}

// The Polaris table of a year: a0 by LHA Aries, a1 by latitude, a2 by month.
std::vector<Page> PolarisPages(int year) {
  const almanac::Body& polaris = almanac::BodyNamed("POLARIS");
  // The star's polar distance and SHA on the 15th of each month, and their means (degrees).
  double p[12], sha[12], p0 = 0, sha0 = 0;
  for (int m = 0; m < 12; ++m) {
    const almanac::AlmanacValues v = almanac::AlmanacAt(polaris, InstantOf(year, m + 1, 15));
    p[m] = 90.0 - v.declination;
    sha[m] = v.sha;
    p0 += p[m] / 12.0;
    sha0 += sha[m] / 12.0;
  }
  // Latitude 50 is the reference built into a0; a1 then carries only the difference from it and is
  // exactly 0.6 at that latitude.
  const double kTan50 = std::tan(50.0 * kR);
  const double perMinute = kR / 60.0;  // radians per minute of arc
  const auto square = [&](double t) {  // (p sin t)^2 / 2 in minutes, times tan L
    const double ps = p0 * 60.0 * std::sin(t * kR);
    return 0.5 * ps * ps * perMinute;
  };
  constexpr int kLatitudes[] = {0, 10, 20, 30, 40, 45, 50, 55, 60, 62, 64, 66, 68};
  std::vector<Page> pages;
  for (int half = 0; half < 2; ++half) {
    Page page;
    page.rows = kRows;
    page.columns = 107;
    page.Put(0, 0, page.columns, 'c', "POLARIS (POLE STAR) TABLE " + std::to_string(year) +
                                          ": Latitude = Ho - 1 deg + a0 + a1 + a2", true);
    page.Rule(1, 0, page.columns);
    int row = 2;
    // A block covers 120 degrees of LHA Aries. The first page takes blocks 0 and 1 (0 to 239), the
    // second block 2 alone (240 to 359).
    for (int block = half * 2; block < std::min(3, half * 2 + 2); ++block) {
      page.Put(row, 0, 10, 'l', "LHA ARIES", true);
      for (int c = 0; c < 12; ++c) {
        const int from = (block * 12 + c) * 10;
        page.Put(row, 11 + c * 8, 7, 'r', std::to_string(from) + "-" + std::to_string(from + 9), true);
      }
      page.Rule(row + 1, 0, page.columns);
      ++row;
      page.Put(row + 1, 0, 10, 'l', "a0", true);
      for (int u = 0; u < 10; ++u) {
        page.Put(row + 1 + u, 4, 6, 'r', std::to_string(u));
        for (int c = 0; c < 12; ++c) {
          // Adding the SHA to the LHA of Aries gives the star's own hour angle, which the cosine
          // and square() need.
          const double t = (block * 12 + c) * 10 + u + sha0;
          // The constants 58.8, 0.6 and 0.6 of the three terms add up to 60', which the "- 1 deg"
          // of the heading takes off again. They keep the entries positive: with a polar distance
          // of 40', a0 starts from about 18.8'. Changing one means changing another or the
          // heading.
          const double a0 = 58.8 - p0 * 60.0 * std::cos(t * kR) + square(t) * kTan50;
          page.Put(row + 1 + u, 11 + c * 8, 7, 'r', DegMin(a0 / 60.0));
        }
      }
      row += 12;
      page.Put(row, 0, 10, 'l', "a1 Lat.", true);
      for (std::size_t i = 0; i < std::size(kLatitudes); ++i) {
        page.Put(row + 1 + static_cast<int>(i), 4, 6, 'r', std::to_string(kLatitudes[i]));
        for (int c = 0; c < 12; ++c) {
          const double t = (block * 12 + c) * 10 + 5 + sha0;
          // Taken at the middle of the ten-degree column, as the term changes slowly. With p0 =
          // 40' and t = 90 degrees, square is 0.23', so a1 is 0.3 at the equator and 0.9 at
          // latitude 68.
          const double a1 = 0.6 + square(t) * (std::tan(kLatitudes[i] * kR) - kTan50);
          page.Put(row + 1 + static_cast<int>(i), 11 + c * 8, 7, 'r', Fixed(a1, 1));
        }
      }
      row += 15;
      page.Put(row, 0, 10, 'l', "a2 Month", true);
      for (int m = 0; m < 12; ++m) {
        page.Put(row + 1 + m, 4, 6, 'r', kMonths[m]);
        for (int c = 0; c < 12; ++c) {
          const double lha = (block * 12 + c) * 10 + 5;
          // The month's p cos t less the mean one already in a0, so a month whose place equals the
          // mean gives 0.6.
          const double a2 = 0.6 - (p[m] * std::cos((lha + sha[m]) * kR) - p0 * std::cos((lha + sha0) * kR)) * 60.0;
          page.Put(row + 1 + m, 11 + c * 8, 7, 'r', Fixed(a2, 1));
        }
      }
      row += 15;
    }
    pages.push_back(page);
  }
  return pages;
}

}  // namespace

// Gives 30 pages of increments, two of altitude corrections worked for firstYear alone, then two
// Polaris pages a year: 36 pages for two years. If lastYear is before firstYear, the Polaris pages
// are simply absent.
std::vector<Page> AppendixPages(int firstYear, int lastYear) {
  std::vector<Page> pages;
  for (int m = 0; m < 60; m += 2) pages.push_back(IncrementsPage(m));
  pages.push_back(StarsAndSunPage(firstYear));
  pages.push_back(MoonPage(firstYear));
  for (int year = firstYear; year <= lastYear; ++year) {
    for (Page& p : PolarisPages(year)) pages.push_back(std::move(p));
  }
  return pages;
}

}  // namespace cli
