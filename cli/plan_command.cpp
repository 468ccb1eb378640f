#include "cli/plan_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <utility>

#include "cli/command_options.h"
#include "cli/option_parser.h"
#include "cli/plan_lunars.h"
#include "cli/plan_sun_bearing.h"
#include "cli/result_format.h"
#include "cli/sight_computation.h"
#include "cli/sight_fields.h"
#include "cli/star_finder.h"
#include "cli/svg_writer.h"
#include "nav/sky_plan.h"
#include "nav/twilight.h"
#include "almanac/calendar.h"
#include "nav/time_reduction.h"
#include "cli/almanac_command.h"
#include "almanac/ephemeris.h"
#include "nav/corrections.h"
#include "nav/meridian_passage.h"
#include "nav/packed.h"
#include "nav/ut_instant.h"

namespace cli {

using nav::DayOfSun;
using nav::SightSet;
using nav::SkyBody;
using nav::SunEvent;

namespace {

constexpr double kHour = 3600.0;
constexpr double kMaxZone = 14.0;  // hours; the widest zone descriptions in use
constexpr const char* kUsage =
    "usage: celnav plan LAT LON DATE [--zone ZD] [--at TIME] [--course DEG --speed KN [--dr-time TIME]]"
    " [--he M [--ic MIN]] [--json] [--svg FILE]";
// The ship's course and speed, and the sextant's height of eye and index correction, that
// the options admit: knots and metres beyond any ship's, minutes beyond any sound sextant's.
constexpr double kMostCourse = 360.0, kMostSpeed = 40.0;
constexpr double kMostEyeHeight = 100.0, kMostIndexMinutes = 30.0;
constexpr double kNoonHours = 12.0;  // the default time of the DR position, zone time

// The request, as read from the command line.
struct PlanRequest {
  double latitude = 0, longitudeEast = 0;
  int year = 0, month = 0, day = 0;
  double zone = 0;  // hours, ZT + ZD = UT
  bool hasAt = false;
  double atHours = 0;  // zone time of the date
  bool moving = false;      // course and speed given: the ship is under way
  double course = 0, speed = 0;  // degrees true, knots
  bool hasDrTime = false;
  double drHours = kNoonHours;  // zone time of the date of the DR position
  bool hasEye = false, hasIc = false;  // the sextant altitudes to preset are listed
  double eyeHeight = 0, icMinutes = 0;  // metres; minutes, added to Hs
  bool json = false;
  std::string svgFile;  // where to write the star finder; empty = none
};

// The local apparent noon of the day: the Sun's meridian passage at the DR position, or
// of the meridian the ship is on then.
struct Noon {
  nav::MeridianPassage passage;
  double drSeconds = 0;  // UT of the DR position of a ship under way
};

// One listing of the sky: its instant, what it is, the bodies and the two sets.
struct SkyListing {
  std::string label;  // "morning", "evening" or "at"
  std::string why;    // the instant's meaning, or the reason for no listing
  bool listed = false;
  double utSeconds = 0;
  bool toSecond = false;  // an instant given off the whole minute is named to the second
  std::vector<SkyBody> bodies;
  bool byDay = false;  // the Sun above -3 deg: only what can be taken by day is listed
  double sunHc = 0;
  bool hasThree = false, hasFour = false;  // a set was found among the bodies of the band
  SightSet three, four;
  std::vector<double> hs;  // with a height of eye: the sextant altitude to preset for each
                           // body (degrees), NaN where none gives its Hc
};

// Reads the arguments. Returns false after one line on err.
// Notes:
//  1. Every word that does not begin with "--" is one of the three operands LAT LON DATE, so
//     that a southern latitude or a western longitude may be typed signed (-33.9).
bool ReadRequest(const std::vector<std::string>& args, PlanRequest& r, std::ostream& err) {
  const auto fail = [&](const std::string& m) {
    err << "celnav plan: " << m << '\n';
    return false;
  };
  std::vector<std::string> words;
  bool zoneGiven = false, courseGiven = false, speedGiven = false;
  // A number of an option within its bounds, noting that the option was given.
  const auto within = [](double low, double high, double& value, bool& given) {
    return [low, high, &value, &given](const std::string& v, std::string&) {
      return given = ReadNumberWithin(v, low, high, value);
    };
  };
  // A zone time of the date, noting that it was given.
  const auto time = [](double& hours, bool& given) {
    return [&hours, &given](const std::string& v, std::string& why) {
      double packed = 0;
      if (!ReadTime(v, packed, why)) return false;
      hours = nav::PackedTimeToHours(packed);
      return given = true;
    };
  };
  const Option options[] = {
      {"--json", Option::Value::kNone, [&r](const std::string&, std::string&) { return r.json = true; }},
      {"--zone", Option::Value::kText, within(-kMaxZone, kMaxZone, r.zone, zoneGiven),
       "--zone takes hours from -14 to +14 (ZT + ZD = UT), not '{value}'"},
      {"--svg", Option::Value::kNonEmpty, [&r](const std::string& v, std::string&) {
         r.svgFile = v;
         return true;
       }},
      {"--at", Option::Value::kText, time(r.atHours, r.hasAt), "--at: {why}"},
      {"--course", Option::Value::kText, within(0.0, kMostCourse, r.course, courseGiven),
       "--course takes degrees true from 0 to 360, not '{value}'"},
      {"--speed", Option::Value::kText, within(0.0, kMostSpeed, r.speed, speedGiven),
       "--speed takes knots from 0 to 40, not '{value}'"},
      {"--dr-time", Option::Value::kText, time(r.drHours, r.hasDrTime), "--dr-time: {why}"},
      {"--he", Option::Value::kText, within(0.0, kMostEyeHeight, r.eyeHeight, r.hasEye),
       "--he takes the height of eye in metres from 0 to 100, not '{value}'"},
      {"--ic", Option::Value::kText, within(-kMostIndexMinutes, kMostIndexMinutes, r.icMinutes, r.hasIc),
       "--ic takes the index correction in minutes from -30 to +30, not '{value}'"},
  };
  OptionRules rules;
  rules.who = "celnav plan";
  rules.unknownAfter = std::string(" (") + kUsage + ")";
  rules.operand = [&words](const std::string& a) {
    if (a.size() > 1 && a[0] == '-' && a[1] == '-') return false;
    words.push_back(a);
    return true;
  };
  if (!ParseOptions(args, options, rules, err)) return false;
  if (words.size() != 3) return fail(std::string(kUsage));
  if (courseGiven != speedGiven) return fail("--course and --speed go together (degrees true and knots)");
  if (r.hasDrTime && !courseGiven) return fail("--dr-time goes with --course and --speed");
  if (r.hasIc && !r.hasEye) return fail("--ic goes with --he (the height of eye)");
  r.moving = courseGiven;
  std::string why;
  if (!ReadPosition(words[0], true, r.latitude, why)) return fail("latitude: " + why);
  if (!ReadPosition(words[1], false, r.longitudeEast, why)) return fail("longitude: " + why);
  if (!ReadDate(words[2], r.year, r.month, r.day, why)) return fail("date: " + why);
  if (!almanac::Carries(r.year) || !almanac::IsServedMonth(r.month)) {
    return fail(words[2] + " is outside the almanac (" + ServedMonths() + ")");
  }
  // The zone of the longitude, as the form reckons zone time: whole hours, west positive.
  if (!zoneGiven) r.zone = nav::ZoneOfLongitude(-r.longitudeEast);
  return true;
}

// A UT instant as its date and time to the minute, "2028-09-15 06:12", or to the second,
// "2028-09-15 06:12:30".
std::string UtText(double utSeconds, bool toSecond = false) {
  const double unit = toSecond ? 1.0 : 60.0;
  const double count = std::floor(utSeconds / unit + 0.5);
  const double perDay = 86400.0 / unit;
  const long days = static_cast<long>(std::floor(count / perDay));
  const long inDay = static_cast<long>(count - days * perDay) * static_cast<long>(unit);
  int y = 0, mo = 0, d = 0;
  almanac::CivilFromDays(days, y, mo, d);
  char text[40];
  if (toSecond) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02ld:%02ld:%02ld", y, mo, d, inDay / 3600, inDay / 60 % 60,
                  inDay % 60);
  } else {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02ld:%02ld", y, mo, d, inDay / 3600, inDay / 60 % 60);
  }
  return text;
}

// The zone time of a UT instant to the minute (or the second), "05:12", with its date when
// that is not the requested date: "00:03 2028-06-22".
std::string ZoneText(const PlanRequest& r, double utSeconds, bool toSecond = false) {
  const std::string local = UtText(utSeconds - r.zone * kHour, toSecond);
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", r.year, r.month, r.day);
  return local.compare(0, 10, date) == 0 ? local.substr(11) : local.substr(11) + " " + local.substr(0, 10);
}

// The zone description as written, "+1", "-12", "+5.5", "0".
// Notes:
//  1. To two decimals of an hour at most, without trailing zeros or point; a zone that shows
//     as zero carries no sign (Fixed gives it none).
std::string ZoneDescription(double zone) {
  std::string t = Fixed(zone, 2);
  while (t.back() == '0') t.pop_back();
  if (t.back() == '.') t.pop_back();
  if (t == "0") return "0";
  return t[0] == '-' ? t : "+" + t;
}

// The events of the day in their order, with the altitudes they are defined by.
struct EventRow {
  const char* key;   // JSON name
  const char* name;  // text label
  double altitude;   // for the note of an absent event, degrees
  const SunEvent* event;
};

std::vector<EventRow> EventRows(const DayOfSun& d) {
  return {{"nautical_twilight_begins", "Nautical twilight begins", nav::kNauticalAltitude, &d.nauticalMorning},
          {"civil_twilight_begins", "Civil twilight begins", nav::kCivilAltitude, &d.civilMorning},
          {"sunrise", "Sunrise", 0.0, &d.sunrise},
          {"sunset", "Sunset", 0.0, &d.sunset},
          {"civil_twilight_ends", "Civil twilight ends", nav::kCivilAltitude, &d.civilEvening},
          {"nautical_twilight_ends", "Nautical twilight ends", nav::kNauticalAltitude, &d.nauticalEvening}};
}

// Why an event is absent, "Sun stays above -12 deg".
std::string AbsentText(const EventRow& e) {
  const bool above = e.event->kind == SunEvent::Kind::SunAbove;
  const std::string where = e.altitude == 0.0 ? "the horizon" : Fixed(e.altitude, 0) + " deg";
  return std::string("Sun stays ") + (above ? "above " : "below ") + where;
}

// The middle of a nautical twilight, rounded to the whole minute, when both its ends exist.
bool Middle(const SunEvent& a, const SunEvent& b, double& utSeconds) {
  if (!a.found() || !b.found()) return false;
  utSeconds = 60.0 * std::floor((a.utSeconds + b.utSeconds) / 120.0 + 0.5);
  return true;
}

// The sextant altitude to preset for each body of a listing: its Hc taken back through the
// core's corrections with the height of eye and index correction, in the standard air.
void PresetAltitudes(const PlanRequest& r, SkyListing& l) {
  l.hs.assign(l.bodies.size(), std::nan(""));
  almanac::Instant instant;
  if (!nav::UtInstant(l.utSeconds, instant)) return;
  for (std::size_t i = 0; i < l.bodies.size(); ++i) {
    const almanac::Body* body = almanac::FindBody(l.bodies[i].name);
    almanac::AlmanacValues values;
    if (body == nullptr || !nav::AlmanacAtInstant(*body, l.utSeconds, values)) continue;
    nav::Sight sight;
    sight.body = *body;
    sight.instant = instant;
    // The place of the listing: the Sun's altitude there lights the phase of Venus and Mars.
    sight.latitude = r.latitude;
    sight.longitude = -r.longitudeEast;
    sight.eyeHeight = r.eyeHeight;
    sight.indexCorrection = r.icMinutes / 60.0;
    double hs = 0;
    if (nav::SextantAltitudeFor(sight, values, l.bodies[i].hc, hs)) l.hs[i] = hs;
  }
}

// The sky at one instant: the bodies and the two sets.
bool ListSky(const PlanRequest& r, SkyListing& l) {
  nav::Sky sky;
  if (!nav::SkyAt(l.utSeconds, r.latitude, -r.longitudeEast, sky)) return false;
  l.listed = true;
  l.bodies = std::move(sky.bodies);
  l.byDay = sky.byDay;
  l.sunHc = sky.sunHc;
  l.hasThree = nav::SuggestSet(l.bodies, 3, l.three);
  l.hasFour = nav::SuggestSet(l.bodies, 4, l.four);
  if (r.hasEye) PresetAltitudes(r, l);
  return true;
}

// Why the listing holds only the bodies of the day sky, in two lines of text (each without
// its indent and line end), or the same as one note for JSON.
std::string DayLines(const SkyListing& l) {
  return "The Sun stands at " + NavAngle(l.sunHc) + " (above " + Fixed(nav::kDaylightSunAltitude, 0) +
         " deg): by day only the Sun, the Moon and\nVenus (magnitude " + Fixed(nav::kVenusDaylightMagnitude, 1) +
         " or brighter) can be taken; no star is listed.";
}

// Why a set that was found is not offered: it crowds in azimuth.
std::string CrowdedText(const SightSet& s, int count) {
  const double least = count == 4 ? nav::kLeastSpreadOfFour : nav::kLeastSpreadOfThree;
  return "no good set stands (best spread " + Fixed(std::round(s.spread), 0) + " deg, under " + Fixed(least, 0) + ")";
}

// Why no set of `count` bodies is offered: too few bodies in the band (has false), or the
// one found crowds in azimuth. "none: ..."
std::string NoSetText(bool has, const SightSet& s, int count) {
  if (has) return "none: " + CrowdedText(s, count);
  return "none: fewer than " + std::to_string(count) + " bodies between 15 and 70 deg";
}

// The names of a set, "SIRIUS, CAPELLA, DENEB".
std::string SetNames(const SightSet& s) {
  std::string t;
  for (const SkyBody& b : s.bodies) {
    if (!t.empty()) t += ", ";
    t += b.name;
  }
  return t;
}

// Text of one listing.
void WriteListingText(std::ostream& out, const PlanRequest& r, const SkyListing& l) {
  out << '\n';
  if (!l.listed) {
    out << l.why << '\n';
    return;
  }
  out << l.why << " at " << ZoneText(r, l.utSeconds, l.toSecond) << " ZT (" << UtText(l.utSeconds, l.toSecond)
      << " UT)\n";
  if (l.byDay) {
    std::string lines = DayLines(l);
    lines.insert(lines.find('\n') + 1, "  ");
    out << "  " << lines << '\n';
  }
  if (l.bodies.empty()) {
    out << "  no body between 10 and 75 deg\n";
    return;
  }
  constexpr const char* kRow = "  %-16s %5s   %-10s  %5s";
  char line[96];
  std::snprintf(line, sizeof line, kRow, "Body", "Mag", "Hc", "Zn");
  out << line << (r.hasEye ? "   Hs\n" : "\n");
  for (std::size_t i = 0; i < l.bodies.size(); ++i) {
    const SkyBody& b = l.bodies[i];
    std::snprintf(line, sizeof line, kRow, b.name.c_str(), Fixed(b.magnitude, 1).c_str(), NavAngle(b.hc).c_str(),
                  Fixed(b.zn, 1).c_str());
    out << line;
    if (r.hasEye) out << "   " << (std::isnan(l.hs[i]) ? std::string("none") : NavAngle(l.hs[i]));
    out << '\n';
  }
  const auto set = [&](const char* what, bool has, const SightSet& s, int count) {
    out << "  " << what;
    if (has && nav::IsGoodSet(s)) {
      out << SetNames(s) << " (spread " << Fixed(std::round(s.spread), 0) << " deg)\n";
    } else {
      out << NoSetText(has, s, count) << '\n';
    }
  };
  set("Three bodies: ", l.hasThree, l.three, 3);
  set("Four bodies:  ", l.hasFour, l.four, 4);
}

// A set as JSON: null when none was found or it crowds, the reason of a crowded one beside it.
std::string SetJson(const char* key, bool has, const SightSet& s, int count) {
  std::string j = std::string(",\"") + key + "\":";
  if (!has) return j + "null";
  if (!nav::IsGoodSet(s)) return j + "null,\"" + key + "_note\":" + JsonString(CrowdedText(s, count));
  std::string names;
  for (const SkyBody& b : s.bodies) {
    if (!names.empty()) names += ',';
    names += JsonString(b.name);
  }
  return j + "{\"bodies\":[" + names + "],\"spread_deg\":" + Fixed(std::round(s.spread), 0) + "}";
}

// One listing as JSON.
std::string ListingJson(const PlanRequest& r, const SkyListing& l) {
  std::string j = "{\"when\":" + JsonString(l.label);
  if (!l.listed) return j + ",\"ut\":null,\"zt\":null,\"note\":" + JsonString(l.why) + "}";
  j += ",\"ut\":" + JsonString(UtText(l.utSeconds, l.toSecond)) +
       ",\"zt\":" + JsonString(ZoneText(r, l.utSeconds, l.toSecond));
  if (l.byDay) {
    std::string note = DayLines(l);
    note[note.find('\n')] = ' ';
    j += ",\"note\":" + JsonString(note);
  }
  j += ",\"bodies\":[";
  for (std::size_t i = 0; i < l.bodies.size(); ++i) {
    const SkyBody& b = l.bodies[i];
    j += std::string(i == 0 ? "" : ",") + "{\"name\":" + JsonString(b.name) + ",\"mag\":" + Fixed(b.magnitude, 1) +
         ",\"hc_deg\":" + Fixed(b.hc, 4) + ",\"hc\":" + JsonString(NavAngle(b.hc)) + ",\"zn_deg\":" + Fixed(b.zn, 1);
    if (r.hasEye && std::isnan(l.hs[i])) j += ",\"hs_deg\":null,\"hs\":null";
    if (r.hasEye && !std::isnan(l.hs[i])) {
      j += ",\"hs_deg\":" + Fixed(l.hs[i], 4) + ",\"hs\":" + JsonString(NavAngle(l.hs[i]));
    }
    j += "}";
  }
  return j + "]" + SetJson("three", l.hasThree, l.three, 3) + SetJson("four", l.hasFour, l.four, 4) + "}";
}

// A course as the navigator writes it, three figures: "090", or "090.5" off the whole degree.
std::string CourseText(double course) {
  char text[16];
  const bool whole = std::fabs(course - std::round(course)) < 0.05;
  std::snprintf(text, sizeof text, whole ? "%03.0f" : "%05.1f", whole ? std::round(course) : course);
  return text;
}

// What the noon of a ship under way is for, two lines (without the last line end):
// "  (ship on 090 at 20.0 kn from 45 00.0' N  10 00.0' W at 12:00:00 ZT;\n
//    at noon 45 00.0' N  9 41.2' W)".
std::string ShipLines(const PlanRequest& r, const Noon& noon) {
  return "  (ship on " + CourseText(r.course) + " at " + Fixed(r.speed, 1) + " kn from " +
         NavAngle(r.latitude, "N", "S") + "  " + NavAngle(r.longitudeEast, "E", "W") + " at " +
         ZoneText(r, noon.drSeconds, true) + " ZT;\n   at noon " + NavAngle(noon.passage.latitude, "N", "S") + "  " +
         NavAngle(-noon.passage.longitudeWest, "E", "W") + ")";
}

// The local apparent noon as a JSON member, with the ship's position then when under way.
std::string NoonJson(const PlanRequest& r, const Noon& noon) {
  const nav::MeridianPassage& p = noon.passage;
  std::string j = "\"local_apparent_noon\":{\"zt\":" + JsonString(ZoneText(r, p.utSeconds, true)) +
                  ",\"ut\":" + JsonString(UtText(p.utSeconds, true)) + ",\"hc_deg\":" + Fixed(p.sunHc, 4) +
                  ",\"hc\":" + JsonString(NavAngle(p.sunHc));
  if (r.moving) j += ",\"lat\":" + Fixed(p.latitude, 6) + ",\"lon\":" + Fixed(-p.longitudeWest, 6);
  return j + "}";
}

// The whole plan as one JSON object on one line.
void WriteJson(std::ostream& out, const PlanRequest& r, const DayOfSun& d, const Noon& noon,
               const std::vector<SkyListing>& ls, const std::string& lunarsJson) {
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", r.year, r.month, r.day);
  std::string j = "{\"lat\":" + Fixed(r.latitude, 6) + ",\"lon\":" + Fixed(r.longitudeEast, 6) +
                  ",\"date\":" + JsonString(date) + ",\"zone\":" + Fixed(r.zone, 2) + ",\"events\":{";
  bool first = true;
  for (const EventRow& e : EventRows(d)) {
    j += std::string(first ? "" : ",") + JsonString(e.key) + ":";
    first = false;
    if (e.event->found()) {
      j += "{\"zt\":" + JsonString(ZoneText(r, e.event->utSeconds)) +
           ",\"ut\":" + JsonString(UtText(e.event->utSeconds));
      double zn = 0;
      if (ShowsSunBearing(e.key) && SunBearing(e.event->utSeconds, r.latitude, r.longitudeEast, zn)) {
        j += ",\"zn_deg\":";
        j += Fixed(zn, 1);
      }
      j += "}";
    } else {
      j += "{\"zt\":null,\"ut\":null,\"note\":" + JsonString(AbsentText(e)) + "}";
    }
  }
  j += "}," + NoonJson(r, noon) + ",\"sky\":[";
  for (std::size_t i = 0; i < ls.size(); ++i) {
    if (i > 0) j += ',';
    j += ListingJson(r, ls[i]);
  }
  out << j << "],\"lunars\":" << lunarsJson << "}\n";
}

// The plan as text.
void WriteText(std::ostream& out, const PlanRequest& r, const DayOfSun& d, const Noon& noon,
               const std::vector<SkyListing>& ls) {
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", r.year, r.month, r.day);
  out << "Twilight plan for " << NavAngle(r.latitude, "N", "S") << "  " << NavAngle(r.longitudeEast, "E", "W")
      << "  " << date << "  ZD " << ZoneDescription(r.zone) << " (ZT + ZD = UT)\n\n";
  // The zone-time column widens when an event falls on another date and carries it.
  int width = 8;
  for (const EventRow& e : EventRows(d)) {
    if (e.event->found() && ZoneText(r, e.event->utSeconds).size() > 5) width = 17;
  }
  const std::string noonZone = ZoneText(r, noon.passage.utSeconds, true);
  if (noonZone.size() > 8) width = static_cast<int>(noonZone.size());
  char line[120];
  std::snprintf(line, sizeof line, "%-25s %-*s %s", "", width, "ZT", "UT");
  out << line << '\n';
  for (const EventRow& e : EventRows(d)) {
    if (e.event->found()) {
      std::snprintf(line, sizeof line, "%-25s %-*s %s", e.name, width, ZoneText(r, e.event->utSeconds).c_str(),
                    UtText(e.event->utSeconds).c_str());
      // The Sun's true bearing at sunrise and sunset, beside their times.
      double zn = 0;
      if (ShowsSunBearing(e.key) && SunBearing(e.event->utSeconds, r.latitude, r.longitudeEast, zn)) {
        const std::size_t used = std::strlen(line);
        std::snprintf(line + used, sizeof line - used, "  Zn %s", Fixed(zn, 1).c_str());
      }
    } else {
      std::snprintf(line, sizeof line, "%-25s %-*s (%s)", e.name, width, "none", AbsentText(e).c_str());
    }
    out << line << '\n';
    // Local apparent noon in the order of the day, after the sunrise.
    if (e.event == &d.sunrise) {
      std::snprintf(line, sizeof line, "%-25s %-*s %s  Hc %s", "Local apparent noon", width, noonZone.c_str(),
                    UtText(noon.passage.utSeconds, true).c_str(), NavAngle(noon.passage.sunHc).c_str());
      out << line << '\n';
      if (r.moving) out << ShipLines(r, noon) << '\n';
    }
  }
  for (const SkyListing& l : ls) WriteListingText(out, r, l);
}

// What the star finder shows of the plan: the place and date, and each listing with its
// bodies and sets.
StarFinder FinderOf(const PlanRequest& r, const std::vector<SkyListing>& ls) {
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", r.year, r.month, r.day);
  StarFinder f{r.latitude, r.longitudeEast, date, ZoneDescription(r.zone), {}};
  // Each body with the Hs to preset that the text lists beside it (with a height of eye).
  const auto bodies = [&](const std::vector<SkyBody>& from, const SkyListing& l) {
    std::vector<FinderBody> to;
    for (const SkyBody& b : from) {
      to.push_back({b.name, b.magnitude, b.hc, b.zn});
      if (!r.hasEye) continue;
      to.back().hasHs = true;
      for (std::size_t i = 0; i < l.bodies.size() && i < l.hs.size(); ++i) {
        if (l.bodies[i].name == b.name) to.back().hs = l.hs[i];
      }
    }
    return to;
  };
  const auto set = [&](bool has, const SightSet& s, int count, const SkyListing& l) {
    FinderSet out;
    out.offered = has && nav::IsGoodSet(s);
    if (out.offered) {
      out.bodies = bodies(s.bodies, l);
      out.spread = s.spread;
    } else {
      out.none = NoSetText(has, s, count);
    }
    return out;
  };
  for (const SkyListing& l : ls) {
    FinderListing fl;
    fl.listed = l.listed;
    if (!l.listed) {
      fl.title = l.label == "morning" ? "Morning" : "Evening";
      fl.note = l.why;
    } else {
      fl.title = l.why + " at " + ZoneText(r, l.utSeconds, l.toSecond) + " ZT (" + UtText(l.utSeconds, l.toSecond) +
                 " UT)";
      if (l.byDay) {
        fl.note = DayLines(l);
        fl.note[fl.note.find('\n')] = ' ';
      }
      fl.bodies = bodies(l.bodies, l);
      fl.three = set(l.hasThree, l.three, 3, l);
      fl.four = set(l.hasFour, l.four, 4, l);
    }
    f.listings.push_back(fl);
  }
  return f;
}

}  // namespace

// Reads the request, finds the day's events, lists the sky at each twilight (or at --at).
int RunPlanCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  PlanRequest r;
  if (!ReadRequest(args, r, err)) return kExitUsage;
  const double midnight = almanac::SecondsOfDay(r.year, r.month, r.day) + r.zone * kHour;
  DayOfSun d;
  std::string why;
  if (!nav::FindDayOfSun(r.latitude, -r.longitudeEast, midnight + 12.0 * kHour, d, why)) {
    err << "celnav plan: " << why << " (" << AlmanacSpan() << ")\n";
    return kExitUsage;
  }
  // The meridian passage at the DR position, or of the ship steaming from it.
  Noon noon;
  nav::ShipTrack track;
  track.latitude = r.latitude;
  track.longitudeWest = -r.longitudeEast;
  if (r.moving) {
    noon.drSeconds = midnight + r.drHours * kHour;
    track.utSeconds = noon.drSeconds;
    track.course = r.course;
    track.speed = r.speed;
  }
  // Sought from the day's upper transit at the DR position, so that it is the same day's.
  if (!nav::FindMeridianPassage(track, d.upperTransit, noon.passage, why)) {
    err << "celnav plan: " << why << '\n';
    return kExitUsage;
  }
  std::vector<SkyListing> listings;
  if (r.hasAt) {
    SkyListing l;
    l.label = "at";
    l.why = "Bodies";
    l.utSeconds = midnight + r.atHours * kHour;
    l.toSecond = std::fabs(std::remainder(r.atHours * kHour, 60.0)) >= 0.5;
    listings.push_back(l);
  } else {
    const SunEvent* ends[2][2] = {{&d.nauticalMorning, &d.civilMorning}, {&d.civilEvening, &d.nauticalEvening}};
    const char* labels[2] = {"morning", "evening"};
    for (int i = 0; i < 2; ++i) {
      SkyListing l;
      l.label = labels[i];
      if (Middle(*ends[i][0], *ends[i][1], l.utSeconds)) {
        l.why = std::string(i == 0 ? "Morning" : "Evening") + " nautical twilight, middle";
      } else {
        l.why = std::string(i == 0 ? "Morning" : "Evening") +
                ": no nautical twilight to take sights in; --at TIME lists the bodies at a zone time";
        l.utSeconds = -1;
      }
      listings.push_back(l);
    }
  }
  for (SkyListing& l : listings) {
    if (l.utSeconds < 0) continue;
    if (!ListSky(r, l)) {
      err << "celnav plan: " << UtText(l.utSeconds) << " UT is outside the almanac ("
          << AlmanacSpan() << ")\n";
      return kExitUsage;
    }
  }
  // The lunars at each listing's instant and by day.
  std::vector<LunarInstant> lunarAt;
  for (const SkyListing& l : listings) {
    const std::string when = l.label == "at" ? "" : l.label == "morning" ? ", morning" : ", evening";
    const std::string title = "Lunars" + when + (l.label == "at" ? "" : l.listed ? " nautical twilight, middle"
                                                                                 : ": no nautical twilight");
    lunarAt.push_back({l.label, title, l.listed ? l.utSeconds : -1.0, l.byDay});
  }
  std::vector<LunarListing> lunars;
  const auto eventSeconds = [](const SunEvent& e) { return e.found() ? e.utSeconds : -1.0; };
  if (!ListLunars(LunarInstants(lunarAt, eventSeconds(d.sunrise), eventSeconds(d.sunset), r.latitude, -r.longitudeEast),
                  r.latitude, -r.longitudeEast, lunars)) {
    err << "celnav plan: the lunars' instants are outside the almanac (" << AlmanacSpan() << ")\n";
    return kExitUsage;
  }
  const InstantTexts when{[&](double u) { return ZoneText(r, u) + " ZT (" + UtText(u) + " UT)"; },
                          [](double u) { return UtText(u); }};
  if (r.json) {
    const InstantTexts json{[&](double u) { return ZoneText(r, u); }, [](double u) { return UtText(u); }};
    WriteJson(out, r, d, noon, listings, LunarsJson(lunars, json));
  } else {
    WriteText(out, r, d, noon, listings);
    out << LunarsText(lunars, when);
  }
  // The star finder, after the text so that a path that cannot be written loses none of it.
  if (!r.svgFile.empty() && !WriteSvgFile(r.svgFile, DrawStarFinder(FinderOf(r, listings)), why)) {
    err << "celnav plan: cannot write the star finder to '" << ShownText(r.svgFile) << "': " << why << '\n';
    return kExitUsage;
  }
  return 0;
}

}  // namespace cli
