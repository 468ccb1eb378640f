// The lunar distances of the twilight plan: for each twilight listing (or the instant asked
// for) and for the day, the lunars a navigator could take, as text and as JSON.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "nav/lunar_plan.h"

namespace cli {

// An instant of the plan to list lunars at.
//   label      "morning", "day", "evening" or "at"
//   title      the heading of its lunars, "Lunars, morning nautical twilight, middle", to
//              which " at " and the instant are added; the reason for no instant when
//              utSeconds < 0
//   utSeconds  UT, seconds from 1970; negative: no instant
//   byDay      the sky is light (only the Sun and a bright Venus)
struct LunarInstant {
  std::string label, title;
  double utSeconds = -1;
  bool byDay = false;
};

// The lunars of one instant: the instant, the Moon's altitude and the lunars best first.
struct LunarListing {
  LunarInstant at;
  bool listed = false;
  double moonAltitude = 0;
  std::vector<nav::LunarChoice> lunars;
};

// The instants of the lunars: the twilight listings (or the one asked for) with the day's
// between the morning's and the evening's.
// Given: listings, the plan's instants in order; sunrise, sunset, UT seconds (negative when
//   the day has none); latitude, longitudeWest, degrees.
std::vector<LunarInstant> LunarInstants(const std::vector<LunarInstant>& listings, double sunrise, double sunset,
                                        double latitude, double longitudeWest);

// The lunars at each instant. Returns false when the almanac does not serve one of them.
bool ListLunars(const std::vector<LunarInstant>& instants, double latitude, double longitudeWest,
                std::vector<LunarListing>& listings);

// How an instant is told: "06:48 ZT (2028-12-15 07:48 UT)" for the text, and the ZT and
// UT alone for JSON.
struct InstantTexts {
  std::function<std::string(double)> zone, universal;
};

// The lunars as text: a blank line, a heading, then each listing's lines.
std::string LunarsText(const std::vector<LunarListing>& listings, const InstantTexts& when);

// The lunars as the JSON value of the plan's "lunars" key: an array of the listings.
std::string LunarsJson(const std::vector<LunarListing>& listings, const InstantTexts& when);

}  // namespace cli
