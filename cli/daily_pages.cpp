#include "cli/daily_pages.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "almanac/bodies.h"
#include "almanac/body.h"
#include "almanac/calendar.h"
#include "almanac/ephemeris.h"
#include "cli/result_format.h"
#include "nav/angles.h"
#include "nav/body_transit.h"
#include "nav/magnitudes.h"
#include "nav/meridian_passage.h"
#include "nav/moon_events.h"
#include "nav/twilight.h"

namespace cli {

using almanac::Body;
using almanac::BodyNamed;

namespace {

constexpr double kHour = 3600.0;
constexpr double kDay = 86400.0;
constexpr double kR = nav::kRadiansPerDegree;
constexpr double kMoonHourlyGha = 14.0 + 19.0 / 60.0;  // degrees, the increments tables' rate

// The grid of the pages: the first row of the hours, the rows a day takes (24 and a rule).
constexpr int kPageRows = 88;
constexpr int kFirstHourRow = 5;
constexpr int kDayRows = 25;
constexpr int kLeftColumns = 122, kRightColumns = 100;

constexpr const char* kMonthNames[12] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                         "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
constexpr const char* kDayNames[7] = {"THU.", "FRI.", "SAT.", "SUN.", "MON.", "TUE.", "WED."};  // day 0: Thursday

// The marks of the book, as text and as drawn.
constexpr const char* kAboveText = "++++";
constexpr const char* kAboveDrawn = "\u25A1";  // white square
constexpr const char* kBelowText = "----";
constexpr const char* kBelowDrawn = "\u25A0";  // black square
constexpr const char* kAllNight = "////";
constexpr const char* kNoEvent = "--:--";

const Body& Sun() { return BodyNamed(almanac::kSunLowerLimb); }
const Body& Moon() { return BodyNamed(almanac::kMoonLowerLimb); }
const Body* const kPlanets[4] = {&BodyNamed(almanac::kVenus), &BodyNamed(almanac::kMars),
                                 &BodyNamed(almanac::kJupiter), &BodyNamed(almanac::kSaturn)};
constexpr const char* kPlanetTitles[4] = {"VENUS", "MARS", "JUPITER", "SATURN"};

// The almanac at a UT instant (seconds from 1970), as celnav almanac takes it.
almanac::AlmanacValues At(const Body& body, double t) {
  almanac::AlmanacValues v;
  nav::AlmanacAtInstant(body, t, v);
  return v;
}

// An angle of the full circle as celnav almanac rounds it, "183 18.4" (degrees and minutes).
std::string Gha(double degrees) {
  const long tenths = std::lround(std::fabs(degrees) * 600.0) % (360L * 600L);
  char text[24];
  std::snprintf(text, sizeof text, "%3ld %04.1f", tenths / 600, (tenths % 600) / 10.0);
  return text;
}

// A declination with its hemisphere, "N23 02.8", "S 5 12.3"; a value that rounds to zero is N.
std::string Dec(double degrees) {
  const long tenths = std::lround(std::fabs(degrees) * 600.0);
  const char hemisphere = tenths > 0 && degrees < 0 ? 'S' : 'N';
  char text[24];
  std::snprintf(text, sizeof text, "%c%2ld %04.1f", hemisphere, tenths / 600, (tenths % 600) / 10.0);
  return text;
}

// Minutes of arc of an angle in degrees, to 0.1' ("54.2"), never -0.0.
std::string Minutes(double degrees) { return Fixed(degrees * 60.0, 1); }

// A UT instant as the time of a day, to the minute, rounded as celnav plan rounds it: "05:12";
// "24:03" the next day, "-00:04" the day before.
std::string TimeOfDay(double utSeconds, double dayStart) {
  const long minutes = static_cast<long>(std::floor((utSeconds - dayStart) / 60.0 + 0.5));
  const long m = std::labs(minutes);
  char text[48];
  std::snprintf(text, sizeof text, "%s%02ld:%02ld", minutes < 0 ? "-" : "", m / 60, m % 60);
  return text;
}

// A star's name as the page prints it: each word capitalised, the three long names short.
std::string StarTitle(std::string_view name) {
  if (name == "RIGIL KENTAURUS") return "Rigil Kent.";
  if (name == "KAUS AUSTRALIS") return "Kaus Aust.";
  if (name == "ZUBENELGENUBI") return "Zuben'ubi";
  std::string t(name);
  for (std::size_t i = 1; i < t.size(); ++i) {
    if (t[i - 1] != ' ') t[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(t[i])));
  }
  return t;
}

// The hourly values of one hour.
struct Hour {
  almanac::AlmanacValues sun, moon, planets[4];
};

// The elongation of a body from the Sun, degrees.
double Elongation(const almanac::AlmanacValues& body, const almanac::AlmanacValues& sun) {
  double c = std::sin(body.declination * kR) * std::sin(sun.declination * kR) +
             std::cos(body.declination * kR) * std::cos(sun.declination * kR) * std::cos((body.gha - sun.gha) * kR);
  return nav::ArcCos(c) / kR;
}

// What a day of the opening is: its start, its date, its name.
struct Day {
  double start;
  int year, month, day;
  const char* name;
};

Day DayOf(long dayNumber) {
  Day d{static_cast<double>(dayNumber) * kDay, 0, 0, 0, kDayNames[dayNumber % 7]};
  almanac::CivilFromDays(dayNumber, d.year, d.month, d.day);
  return d;
}

// "2028 SEPTEMBER 14, 15, 16 (THU., FRI., SAT.)"; a month's end between the days names both.
std::string Title(const std::vector<Day>& days) {
  std::string dates = std::to_string(days.front().year) + " " + kMonthNames[days.front().month - 1] + " ";
  std::string names;
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (i > 0) {
      dates += ", ";
      names += ", ";
      if (days[i].month != days[i - 1].month) {
        if (days[i].year != days[i - 1].year) dates += std::to_string(days[i].year) + " ";
        dates += std::string(kMonthNames[days[i].month - 1]) + " ";
      }
    }
    dates += std::to_string(days[i].day);
    names += days[i].name;
  }
  return dates + " (" + names + ")";
}

// The row of an hour of the opening.
int HourRow(int hour) { return kFirstHourRow + hour / 24 * kDayRows + hour % 24; }

// The UT column: the date at each day's first hour; a rule to column ruleTo between days.
void PutHours(Page& p, const std::vector<Day>& days, int ruleTo) {
  for (std::size_t k = 0; k < days.size(); ++k) {
    for (int h = 0; h < 24; ++h) {
      char text[16];
      if (h == 0) {
        std::snprintf(text, sizeof text, "%2d %02d", days[k].day, h);
      } else {
        std::snprintf(text, sizeof text, "%02d", h);
      }
      p.Put(HourRow(static_cast<int>(k) * 24 + h), 0, 5, 'r', text);
    }
    if (k + 1 < days.size()) p.Rule(HourRow(static_cast<int>(k) * 24 + 23) + 1, 0, ruleTo);
  }
}

// v of a body between two hours (minutes, signed), and d (minutes, without sign).
std::string V(const almanac::AlmanacValues& a, const almanac::AlmanacValues& b, double rate) {
  return Minutes(nav::NormSignedDegreesOf(b.gha - a.gha - rate));
}
std::string D(const almanac::AlmanacValues& a, const almanac::AlmanacValues& b) {
  return Minutes(std::fabs(b.declination - a.declination));
}

// A planet's column of the left page: its magnitude, GHA and declination by the hour, v and
// d, and the mark of a planet near the Sun.
void PlanetColumn(Page& p, int k, const std::vector<Hour>& hours, int hourCount, const Day& middle) {
  const int c = 16 + k * 19;
  // The magnitude, v and d and the Sun's nearness at 12 h of the middle day.
  double magnitude = 0;
  const double dayOfYear = almanac::DayOfYear(middle.year, middle.month, middle.day) + 0.5;
  std::string title = kPlanetTitles[k];
  if (nav::PlanetMagnitude(kPlanets[k]->name, middle.year, dayOfYear, magnitude)) {
    title += std::string(magnitude > 0 && Fixed(magnitude, 1) != "0.0" ? " +" : " ") + Fixed(magnitude, 1);
  }
  p.Put(2, c, 17, 'c', title, true);
  p.Put(3, c, 8, 'r', "GHA");
  p.Put(3, c + 9, 8, 'r', "Dec");
  for (int h = 0; h < hourCount; ++h) {
    p.Put(HourRow(h), c, 8, 'r', Gha(hours[h].planets[k].gha));
    p.Put(HourRow(h), c + 9, 8, 'r', Dec(hours[h].planets[k].declination));
  }
  const almanac::AlmanacValues a = At(*kPlanets[k], middle.start + 12 * kHour);
  const almanac::AlmanacValues b = At(*kPlanets[k], middle.start + 13 * kHour);
  p.Put(HourRow(hourCount - 1) + 2, c, 17, 'c', "v " + V(a, b, 15.0) + "  d " + D(a, b));
  if (Elongation(a, At(Sun(), middle.start + 12 * kHour)) < kNearSunElongation) {
    p.Put(HourRow(hourCount - 1) + 3, c, 17, 'c', "near the Sun");
  }
}

// The stars of the left page in the order of their names, at the middle day, and under them
// the planets' SHA and meridian passage.
void StarTable(Page& p, const Day& middle) {
  std::vector<std::pair<std::string, const Body*>> stars;
  for (const Body& b : almanac::kCatalogue) {
    if (b.IsStar() && b.name != "POLARIS") stars.push_back({StarTitle(b.name), &b});
  }
  std::sort(stars.begin(), stars.end());
  constexpr int kStars = 92;
  p.Put(2, kStars, 29, 'c', "STARS", true);
  p.Put(3, kStars, 11, 'l', "Name");
  p.Put(3, kStars + 12, 8, 'r', "SHA");
  p.Put(3, kStars + 21, 8, 'r', "Dec");
  for (std::size_t i = 0; i < stars.size(); ++i) {
    const almanac::AlmanacValues v = At(*stars[i].second, middle.start);
    const int row = kFirstHourRow + static_cast<int>(i);
    p.Put(row, kStars, 11, 'l', stars[i].first);
    p.Put(row, kStars + 12, 8, 'r', Gha(v.sha));
    p.Put(row, kStars + 21, 8, 'r', Dec(v.declination));
  }
  const int row = kFirstHourRow + static_cast<int>(stars.size()) + 1;
  p.Rule(row - 1, kStars, p.columns);
  p.Put(row, kStars, 11, 'l', "Day " + std::to_string(middle.day), true);
  p.Put(row, kStars + 12, 8, 'r', "SHA");
  p.Put(row, kStars + 21, 9, 'r', "Mer.Pass.");
  for (int k = 0; k < 4; ++k) {
    const almanac::AlmanacValues v = At(*kPlanets[k], middle.start);
    double pass = 0;
    const bool found = nav::PassageInDay(*kPlanets[k], 0.0, 0.0, middle.start, pass);
    p.Put(row + 1 + k, kStars, 11, 'l', StarTitle(kPlanetTitles[k]));
    p.Put(row + 1 + k, kStars + 12, 8, 'r', Gha(v.sha));
    p.Put(row + 1 + k, kStars + 21, 8, 'r', found ? TimeOfDay(pass, middle.start) : kNoEvent);
  }
}

// The left page: Aries, the four planets, the stars, the meridian passages.
void LeftPage(Page& p, const std::vector<Day>& days, const std::vector<Hour>& hours, const Day& middle) {
  const int hourCount = static_cast<int>(days.size()) * 24;
  p.Put(2, 0, 5, 'l', "UT", true);
  p.Put(2, 6, 8, 'r', "ARIES", true);
  p.Put(3, 6, 8, 'r', "GHA");
  for (int k = 0; k < 4; ++k) PlanetColumn(p, k, hours, hourCount, middle);
  for (int h = 0; h < hourCount; ++h) p.Put(HourRow(h), 6, 8, 'r', Gha(hours[h].sun.ghaAries));
  PutHours(p, days, 91);
  p.Rule(HourRow(hourCount - 1) + 1, 0, 91);
  // Aries' meridian passage at Greenwich on the middle day.
  double pass = 0;
  const bool passes = nav::PassageInDay(almanac::kAriesBody, 0.0, 0.0, middle.start, pass);
  p.Put(HourRow(hourCount - 1) + 2, 0, 14, 'l', "Mer. Pass.");
  p.Put(HourRow(hourCount - 1) + 3, 0, 14, 'r', passes ? TimeOfDay(pass, middle.start) : kNoEvent);
  StarTable(p, middle);
}

// The text of a sunrise or a twilight, or the book's mark for a day without it.
void PutSunEvent(Page& p, int row, int column, const nav::SunEvent& e, bool twilight, double dayStart) {
  if (e.found()) {
    p.Put(row, column, 5, 'r', TimeOfDay(e.utSeconds, dayStart));
  } else if (e.kind == nav::SunEvent::Kind::SunAbove) {
    p.Mark(row, column, 5, 'r', twilight ? kAllNight : kAboveText, twilight ? kAllNight : kAboveDrawn);
  } else {
    p.Mark(row, column, 5, 'r', kBelowText, kBelowDrawn);
  }
}

// The text of a moonrise or a moonset, or its mark.
void PutMoonEvent(Page& p, int row, int column, const nav::MoonEvent& e, double dayStart) {
  switch (e.kind) {
    case nav::MoonEvent::Kind::Found: p.Put(row, column, 5, 'r', TimeOfDay(e.utSeconds, dayStart)); break;
    case nav::MoonEvent::Kind::Above: p.Mark(row, column, 5, 'r', kAboveText, kAboveDrawn); break;
    case nav::MoonEvent::Kind::Below: p.Mark(row, column, 5, 'r', kBelowText, kBelowDrawn); break;
    case nav::MoonEvent::Kind::None: p.Put(row, column, 5, 'r', kNoEvent); break;
  }
}

// A latitude as the tables head it, "N 72", "0", "S 60".
std::string LatitudeText(int latitude) {
  if (latitude == 0) return "0";
  return std::string(latitude > 0 ? "N " : "S ") + std::to_string(std::abs(latitude));
}

// The marks of the tables and what they mean, from a row on at a column.
void Legend(Page& p, int row, int column) {
  p.Mark(row, column, 5, 'l', kAboveText, kAboveDrawn);
  p.Put(row++, column + 6, 34, 'l', "above the horizon all day");
  p.Mark(row, column, 5, 'l', kBelowText, kBelowDrawn);
  p.Put(row++, column + 6, 34, 'l', "below the horizon all day");
  p.Put(row, column, 5, 'l', kAllNight);
  p.Put(row++, column + 6, 34, 'l', "twilight all night");
  p.Put(row, column, 5, 'l', kNoEvent);
  p.Put(row++, column + 6, 34, 'l', "no moonrise or moonset that day");
  p.Put(row + 1, column, 40, 'l', "Times: UT at the meridian of Greenwich");
}

// The tables of the Sun's and the Moon's risings and settings by latitude.
void RisingTables(Page& p, const std::vector<Day>& days, const Day& middle) {
  constexpr int kLat = 60, kFirst = 65, kStep = 6;
  std::vector<nav::MoonDay> moonDays;
  for (const Day& d : days) moonDays.push_back(nav::SampleMoonDay(d.start));
  const int riseTop = 2, setTop = 37;
  for (int top : {riseTop, setTop}) {
    const bool rise = top == riseTop;
    p.Put(top, kLat, 4, 'l', "Lat.", true);
    p.Put(top, rise ? kFirst : kFirst + kStep, 2 * kStep - 1, 'c', "Twilight", true);
    p.Put(top, rise ? kFirst + 2 * kStep : kFirst, 5, 'r', rise ? "Sunrise" : "Sunset", true);
    p.Put(top, kFirst + 3 * kStep, 3 * kStep - 1, 'c', rise ? "Moonrise" : "Moonset", true);
    p.Put(top + 1, rise ? kFirst : kFirst + kStep, 5, 'r', rise ? "Naut." : "Civil");
    p.Put(top + 1, rise ? kFirst + kStep : kFirst + 2 * kStep, 5, 'r', rise ? "Civil" : "Naut.");
    for (std::size_t k = 0; k < days.size(); ++k) {
      p.Put(top + 1, kFirst + (3 + static_cast<int>(k)) * kStep, 5, 'r', std::to_string(days[k].day));
    }
    p.Rule(top + 2, kLat, p.columns);
    p.Rule(top + 3 + static_cast<int>(kPageLatitudes.size()), kLat, p.columns);
  }
  for (std::size_t i = 0; i < kPageLatitudes.size(); ++i) {
    const int lat = kPageLatitudes[i];
    const int rr = riseTop + 3 + static_cast<int>(i), sr = setTop + 3 + static_cast<int>(i);
    p.Put(rr, kLat, 4, 'l', LatitudeText(lat));
    p.Put(sr, kLat, 4, 'l', LatitudeText(lat));
    nav::DayOfSun sun;
    std::string why;
    nav::FindDayOfSun(lat, 0.0, middle.start + 12 * kHour, sun, why);
    PutSunEvent(p, rr, kFirst, sun.nauticalMorning, true, middle.start);
    PutSunEvent(p, rr, kFirst + kStep, sun.civilMorning, true, middle.start);
    PutSunEvent(p, rr, kFirst + 2 * kStep, sun.sunrise, false, middle.start);
    PutSunEvent(p, sr, kFirst, sun.sunset, false, middle.start);
    PutSunEvent(p, sr, kFirst + kStep, sun.civilEvening, true, middle.start);
    PutSunEvent(p, sr, kFirst + 2 * kStep, sun.nauticalEvening, true, middle.start);
    for (std::size_t k = 0; k < days.size(); ++k) {
      const nav::MoonRiseSet m = nav::FindMoonRiseSet(moonDays[k], lat, 0.0);
      const int c = kFirst + (3 + static_cast<int>(k)) * kStep;
      PutMoonEvent(p, rr, c, m.rise, days[k].start);
      PutMoonEvent(p, sr, c, m.set, days[k].start);
    }
  }
  Legend(p, setTop + 4 + static_cast<int>(kPageLatitudes.size()) + 1, kLat);
}

// The equation of time at an instant: apparent less mean time, "+04:12" or "-03:30".
std::string EquationOfTime(double utSeconds) {
  const almanac::AlmanacValues v = At(Sun(), utSeconds);
  const double hourAngle = nav::NormSignedDegreesOf(v.gha - 180.0 - std::fmod(utSeconds, kDay) / kHour * 15.0);
  const long seconds = std::lround(hourAngle * 240.0);
  const long s = std::labs(seconds);
  char text[48];
  std::snprintf(text, sizeof text, "%s%02ld:%02ld", seconds == 0 ? " " : seconds < 0 ? "-" : "+", s / 60, s % 60);
  return text;
}

// The table of the days: the equation of time, the meridian passages, the Moon's age and phase.
void DayTable(Page& p, const std::vector<Day>& days) {
  const int top = 81;
  p.Put(top, 6, 20, 'c', "SUN", true);
  p.Put(top, 28, 27, 'c', "MOON", true);
  p.Put(top + 1, 0, 5, 'l', "Day", true);
  p.Put(top + 1, 6, 13, 'c', "Eqn. of Time");
  p.Put(top + 1, 20, 6, 'r', "Mer.");
  p.Put(top + 1, 28, 11, 'c', "Mer. Pass.");
  p.Put(top + 1, 43, 4, 'r', "Age");
  p.Put(top + 1, 49, 6, 'r', "Phase");
  p.Put(top + 2, 6, 6, 'r', "00h");
  p.Put(top + 2, 13, 6, 'r', "12h");
  p.Put(top + 2, 20, 6, 'r', "Pass.");
  p.Put(top + 2, 28, 5, 'r', "Upper");
  p.Put(top + 2, 34, 5, 'r', "Lower");
  p.Rule(top + 3, 0, 57);
  for (std::size_t k = 0; k < days.size(); ++k) {
    const Day& d = days[k];
    const int row = top + 4 + static_cast<int>(k);
    p.Put(row, 0, 5, 'l', std::to_string(d.day));
    p.Put(row, 6, 6, 'r', EquationOfTime(d.start));
    p.Put(row, 13, 6, 'r', EquationOfTime(d.start + 12 * kHour));
    nav::ShipTrack still;
    nav::MeridianPassage noon;
    std::string why;
    const bool found = nav::FindMeridianPassage(still, d.start + 12 * kHour, noon, why);
    p.Put(row, 20, 6, 'r', found ? TimeOfDay(noon.utSeconds, d.start) : kNoEvent);
    double pass = 0;
    p.Put(row, 28, 5, 'r', nav::PassageInDay(Moon(), 0.0, 0.0, d.start, pass) ? TimeOfDay(pass, d.start) : kNoEvent);
    p.Put(row, 34, 5, 'r', nav::PassageInDay(Moon(), 0.0, 180.0, d.start, pass) ? TimeOfDay(pass, d.start) : kNoEvent);
    const nav::MoonPhase phase = nav::MoonPhaseAt(d.start + 12 * kHour);
    p.Put(row, 43, 4, 'r', phase.served ? std::to_string(std::lround(std::floor(phase.ageDays))) : "--");
    p.Put(row, 49, 6, 'r', phase.served ? Fixed(std::round(phase.litPercent), 0) + "%" : "--");
  }
}

// The right page: the Sun and the Moon by the hour, the risings and settings, the days.
void RightPage(Page& p, const std::vector<Day>& days, const std::vector<Hour>& hours, const Day& middle) {
  const int hourCount = static_cast<int>(days.size()) * 24;
  p.Put(2, 0, 5, 'l', "UT", true);
  p.Put(2, 6, 17, 'c', "SUN", true);
  p.Put(3, 6, 8, 'r', "GHA");
  p.Put(3, 15, 8, 'r', "Dec");
  p.Put(2, 25, 32, 'c', "MOON", true);
  p.Put(3, 25, 8, 'r', "GHA");
  p.Put(3, 34, 4, 'r', "v");
  p.Put(3, 39, 8, 'r', "Dec");
  p.Put(3, 48, 4, 'r', "d");
  p.Put(3, 53, 4, 'r', "HP");
  p.Rule(1, 0, p.columns);
  p.Rule(4, 0, 57);
  for (int h = 0; h < hourCount; ++h) {
    const Hour& a = hours[h];
    const Hour& b = hours[h + 1];
    p.Put(HourRow(h), 6, 8, 'r', Gha(a.sun.gha));
    p.Put(HourRow(h), 15, 8, 'r', Dec(a.sun.declination));
    p.Put(HourRow(h), 25, 8, 'r', Gha(a.moon.gha));
    p.Put(HourRow(h), 34, 4, 'r', V(a.moon, b.moon, kMoonHourlyGha));
    p.Put(HourRow(h), 39, 8, 'r', Dec(a.moon.declination));
    p.Put(HourRow(h), 48, 4, 'r', D(a.moon, b.moon));
    p.Put(HourRow(h), 53, 4, 'r', Minutes(a.moon.horizontalParallax));
  }
  PutHours(p, days, 57);
  // Under the columns: the Sun's SD and d at 12 h of the middle day, the Moon's SD each day.
  const int bottom = HourRow(hourCount - 1) + 1;
  p.Rule(bottom, 0, 57);
  const almanac::AlmanacValues s12 = At(Sun(), middle.start + 12 * kHour);
  const almanac::AlmanacValues s13 = At(Sun(), middle.start + 13 * kHour);
  p.Put(bottom + 1, 6, 17, 'c', "SD " + Minutes(s12.semiDiameter) + "  d " + D(s12, s13));
  std::string sd = "SD";
  for (const Day& d : days) sd += "  " + Minutes(At(Moon(), d.start + 12 * kHour).semiDiameter);
  p.Put(bottom + 1, 25, 32, 'c', sd);
  RisingTables(p, days, middle);
  DayTable(p, days);
}

}  // namespace

Opening DailyOpening(long firstDay, int days) {
  std::vector<Day> list;
  for (int k = 0; k < days; ++k) list.push_back(DayOf(firstDay + k));
  const Day& middle = list[static_cast<std::size_t>(std::min(1, days - 1))];
  // Every hour of the days and the hour after them (for the last v and d).
  std::vector<Hour> hours(static_cast<std::size_t>(days) * 24 + 1);
  for (std::size_t h = 0; h < hours.size(); ++h) {
    const double t = list.front().start + static_cast<double>(h) * kHour;
    hours[h].sun = At(Sun(), t);
    hours[h].moon = At(Moon(), t);
    for (int k = 0; k < 4; ++k) hours[h].planets[k] = At(*kPlanets[k], t);
  }
  Opening o;
  o.left.rows = o.right.rows = kPageRows;
  o.left.columns = kLeftColumns;
  o.right.columns = kRightColumns;
  const std::string title = Title(list);
  o.left.Put(0, 0, kLeftColumns, 'c', title, true);
  o.right.Put(0, 0, kRightColumns, 'c', title, true);
  o.left.Rule(1, 0, kLeftColumns);
  o.left.Rule(4, 0, kLeftColumns);
  LeftPage(o.left, list, hours, middle);
  RightPage(o.right, list, hours, middle);
  return o;
}

}  // namespace cli
