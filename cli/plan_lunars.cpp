/*
 * Builds the lunar distance part of a plan in three steps that share no state beyond the vectors
 * passed along. The day's instant is first put in among the twilight ones, then each instant with
 * a time is searched for lunars, and the listings are written as text or as JSON. An instant
 * without a time travels the whole way, its title giving the reason.
 */
#include "cli/plan_lunars.h"

#include <cmath>
#include <cstdio>

#include "almanac/body.h"
#include "cli/number_text.h"
#include "cli/result_format.h"
#include "nav/lunar_clearing.h"

namespace cli {

namespace {

// The sign of a rate, always shown: + while the distance opens, - while it closes.
std::string SignedRate(double rate) {
  // The sign is read from the rounded text, not from the number, so the row carries one sign and
  // it agrees with the digits shown.
  const std::string shown = Fixed(rate, 2);
  std::string t = shown[0] == '-' ? "" : "+";
  t += shown;
  return t;
}

// Why a listing holds no lunar.
std::string NoneText(const LunarListing& l) {
  // Meaningful only for a listed instant, since moonAltitude otherwise keeps its initial 0. The
  // Moon is tested first because a low Moon rules out every body at once.
  if (l.moonAltitude < nav::kLunarLeastAltitude) {
    return "none: the Moon stands at " + NavAngle(l.moonAltitude) + ", below 10 deg";
  }
  return std::string("none: no body ") + (l.at.byDay ? "of the day sky " : "") +
         "15 to 120 deg off, above 10 deg, at 0.2'/min";
}

}  // namespace

std::vector<LunarInstant> LunarInstants(const std::vector<LunarInstant>& listings, double sunrise, double sunset,
                                        double latitude, double longitudeWest) {
  std::vector<LunarInstant> out;
  for (const LunarInstant& l : listings) {
    out.push_back(l);
    // Only a morning brings in a day entry: morning, evening becomes morning, day, evening, while
    // a lone "at" comes back alone.
    if (l.label != "morning") continue;
    LunarInstant day;
    day.label = "day";
    day.byDay = true;
    if (sunrise < 0 || sunset < 0) {
      day.title = "Lunars by day: no sunrise and sunset";
    } else if (nav::DayLunarInstant(sunrise, sunset, latitude, longitudeWest, day.utSeconds)) {
      day.title = "Lunars by day, the Moon highest";
    } else {
      // The call was handed utSeconds to fill, so it is set negative again; ListLunars takes any
      // value of 0 or more as a time to search.
      day.utSeconds = -1;
      day.title = "Lunars by day: the Moon and the Sun never stand above 10 deg together";
    }
    out.push_back(day);
  }
  return out;
}

bool ListLunars(const std::vector<LunarInstant>& instants, double latitude, double longitudeWest,
                std::vector<LunarListing>& listings) {
  listings.clear();
  for (const LunarInstant& at : instants) {
    LunarListing l;
    l.at = at;
    if (at.utSeconds >= 0) {
      // On failure, listings keeps the instants done before this one, so a caller must not take it
      // as complete.
      if (!nav::LunarsAt(at.utSeconds, latitude, longitudeWest, at.byDay, l.lunars, l.moonAltitude)) return false;
      l.listed = true;
    }
    listings.push_back(l);
  }
  return true;
}

std::string LunarsText(const std::vector<LunarListing>& listings, const InstantTexts& when) {
  std::string t = "\nLunar distances: bodies 15 to 120 deg from the Moon, both above 10 deg,\n"
                  "the distance (centres, as seen) changing by 0.2'/min or more, fastest first\n";
  for (const LunarListing& l : listings) {
    t += '\n';
    if (!l.listed) {
      t += l.at.title + '\n';
      continue;
    }
    t += l.at.title + " at " + when.zone(l.at.utSeconds) + '\n';
    if (l.lunars.empty()) {
      t += "  " + NoneText(l) + '\n';
      continue;
    }
    // The rate last, so that no row ends as a listing's rows of altitudes do.
    constexpr const char* kRow = "  %-16s %-10s  %-10s  %-10s %6s\n";
    // A row within its column widths takes 61 bytes with the newline; snprintf would cut one over
    // 119, newline included.
    char line[120];
    std::snprintf(line, sizeof line, kRow, "Lunar with", "Distance", "Moon Hc", "Body Hc", "'/min");
    t += line;
    for (const nav::LunarChoice& c : l.lunars) {
      const std::string name(almanac::CentreName(c.body));
      std::snprintf(line, sizeof line, kRow, name.c_str(), NavAngle(c.distance).c_str(),
                    NavAngle(c.moonAltitude).c_str(), NavAngle(c.bodyAltitude).c_str(), SignedRate(c.rate).c_str());
      t += line;
    }
  }
  return t;
}

std::string LunarsJson(const std::vector<LunarListing>& listings, const InstantTexts& when) {
  std::string j = "[";
  for (std::size_t i = 0; i < listings.size(); ++i) {
    const LunarListing& l = listings[i];
    if (i > 0) j += ',';
    j += "{\"label\":" + JsonString(l.at.label);
    if (!l.listed) {
      // The same keys stay present with null times and an empty array, but moon_alt is left out as
      // no altitude was computed.
      j += ",\"zt\":null,\"ut\":null,\"note\":" + JsonString(l.at.title) + ",\"bodies\":[]}";
      continue;
    }
    j += ",\"zt\":" + JsonString(when.zone(l.at.utSeconds)) + ",\"ut\":" + JsonString(when.universal(l.at.utSeconds)) +
         ",\"moon_alt\":" + Fixed(l.moonAltitude, 6) + ",\"bodies\":[";
    for (std::size_t k = 0; k < l.lunars.size(); ++k) {
      const nav::LunarChoice& c = l.lunars[k];
      if (k > 0) j += ',';
      // The rate goes through Fixed, not SignedRate, because a JSON number may not begin with a
      // plus.
      j += "{\"body\":" + JsonString(std::string(almanac::CentreName(c.body))) +
           ",\"distance\":" + Fixed(c.distance, 6) + ",\"rate\":" + Fixed(c.rate, 4) +
           ",\"moon_alt\":" + Fixed(c.moonAltitude, 6) + ",\"body_alt\":" + Fixed(c.bodyAltitude, 6) + "}";
    }
    j += "]";
    if (l.lunars.empty()) j += ",\"note\":" + JsonString(NoneText(l));
    j += "}";
  }
  return j + "]";
}

}  // namespace cli
