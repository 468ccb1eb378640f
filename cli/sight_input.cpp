#include "cli/sight_input.h"

#include <cmath>
#include <utility>

#include "almanac/body_names.h"
#include "cli/sight_fields.h"
#include "console/format.h"
#include "nav/sight_ranges.h"

namespace cli {

namespace {

// The text of a column of the row, empty when the header or the row lacks it.
std::string_view Field(const std::vector<std::string_view>& fields, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= fields.size()) return {};
  return Trim(fields[index]);
}

// Reads a bounded decimal number; empty text gives the default when one is allowed.
bool Bounded(std::string_view text, double low, double high, double& value, std::string& why,
             std::string_view unit) {
  if (!ReadNumber(text, value, why)) return false;
  if (value < low || value > high) {
    why = QuotedWhy(text, console::Format(" is outside %g to %g %s", low, high, std::string(unit).c_str()));
    return false;
  }
  return true;
}

// Every value of the sight back to its default; the texts are emptied, keeping their buffers.
void Clear(SightInput& s) {
  std::string id = std::move(s.id), body = std::move(s.body);
  s = SightInput{};
  id.clear();
  body.clear();
  s.id = std::move(id);
  s.body = std::move(body);
}

}  // namespace

SightColumns::SightColumns(const CsvHeader& h, bool needBody, bool positionOptional)
    : needBody_(needBody), positionOptional_(positionOptional), id_(h.Find("id")), body_(h.Find("body")), date_(h.Find("date")), time_(h.Find("time")),
      kind_(h.Find("kind")), wc_(h.Find("wc")), ut_(h.Find("ut")), lat_(h.Find("lat")),
      lon_(h.Find("lon")), he_(h.Find("he")), ah_(h.Find("ah")), dist_(h.Find("dist")),
      distUnit_(h.Find("dist_unit")), hs_(h.Find("hs")), ic_(h.Find("ic")),
      method_(h.Find("method")), course_(h.Find("course")), speed_(h.Find("speed")) {}

SightColumns::SightColumns(const CsvHeader& h, const BookNeeds& needs)
    : SightColumns(h, needs.body, needs.positionOptional) {
  needAltitude_ = needs.altitude;
  needTimeAndPlace_ = needs.timeAndPlace;
  needHs_ = needs.hs;
}

// The first needed column the header lacks.
std::string SightColumns::Missing() const {
  if (needBody_ && body_ < 0) return "body";
  if (!needTimeAndPlace_) return {};
  if (ut_ < 0 && date_ < 0) return "date (or ut)";
  if (ut_ < 0 && time_ < 0) return "time (or ut)";
  if (ut_ < 0 && kind_ < 0) return "kind (or ut)";
  if (lat_ < 0 && (!positionOptional_ || lon_ >= 0)) return "lat";
  if (lon_ < 0 && (!positionOptional_ || lat_ >= 0)) return "lon";
  if (!needAltitude_) return {};
  if (he_ < 0 && ah_ < 0) return "he (or ah)";
  if (needHs_ && hs_ < 0) return "hs";
  return {};
}

std::string UnknownBodyWhy(std::string_view typed) {
  const std::vector<std::string_view> bodies = almanac::BodiesSharing(UpperCase(typed));
  if (bodies.size() < 2) return "unknown body " + QuotedWhy(typed, "");
  std::string names;
  if (bodies.size() > 3) {
    names = std::to_string(bodies.size()) + " bodies";
  } else {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      names += (i == 0 ? "" : i + 1 == bodies.size() ? " and " : ", ") + std::string(bodies[i]);
    }
  }
  return "body " + QuotedWhy(typed, " begins " + names);
}

// The catalogue's entry of the body that the recognition gives for the text in upper case.
// Notes:
//  1. A book names the same few bodies again and again; the first kRememberedBodies texts
//     are kept with their entries, and any other is looked up anew.
const almanac::Body* SightColumns::BodyEntry(std::string_view typed) {
  constexpr std::size_t kRememberedBodies = 64;
  // The first byte and the size first: the texts of a book's few bodies differ in them
  // nearly always, and the comparison of the bytes is then left out.
  for (const auto& [text, entry] : bodies_) {
    if (text.size() == typed.size() && (typed.empty() || text[0] == typed[0]) && text == typed) return entry;
  }
  const almanac::Body* body = almanac::RecognisedBody(UpperCase(typed));
  if (bodies_.size() < kRememberedBodies) bodies_.emplace_back(std::string(typed), body);
  return body;
}

// One row of the sight book.
// Notes:
//  1. The bounds are the form's: latitude 90, longitude 180, Hs -1 to 90 degrees, IC and the
//     watch correction within one minute and 60 seconds, a shore-line distance and the
//     height of eye with it within the distance entry's ranges.
//  2. A row with both ut and date/time takes ut.
bool SightColumns::Read(const std::vector<std::string_view>& f, SightInput& s, RowFault& fault) {
  std::string& why = fault.reason;
  const auto fail = [&](const char* column) {
    fault.column = column;
    return false;
  };
  // The columns' texts, each trimmed once.
  const std::string_view ahText = Field(f, ah_);
  const std::string_view bodyText = Field(f, body_);
  const std::string_view courseText = Field(f, course_);
  const std::string_view dateText = Field(f, date_);
  const std::string_view distText = Field(f, dist_);
  const std::string_view distUnitText = Field(f, distUnit_);
  const std::string_view heText = Field(f, he_);
  const std::string_view hsText = Field(f, hs_);
  const std::string_view icText = Field(f, ic_);
  const std::string_view idText = Field(f, id_);
  const std::string_view kindText = Field(f, kind_);
  const std::string_view latText = Field(f, lat_);
  const std::string_view lonText = Field(f, lon_);
  const std::string_view methodText = Field(f, method_);
  const std::string_view speedText = Field(f, speed_);
  const std::string_view timeText = Field(f, time_);
  const std::string_view utText = Field(f, ut_);
  const std::string_view wcText = Field(f, wc_);
  const auto need = [&](std::string_view text, const char* column) {
    if (!text.empty()) return true;
    why = "missing";
    return fail(column);
  };
  Clear(s);
  s.id.assign(idText);
  // Body, recognised as the form recognises it.
  if (needBody_) {
    if (!need(bodyText, "body")) return false;
    s.entry = BodyEntry(bodyText);
    if (s.entry == nullptr) {
      why = UnknownBodyWhy(bodyText);
      return fail("body");
    }
    s.body.assign(s.entry->name);
  }
  // A book that may leave out the time and the place: a row that gives no time of day and
  // no position (a date or a time stamp alone is the command's to read).
  if (!needTimeAndPlace_) {
    s.hasTimeAndPlace = false;
    for (const std::string_view c : {timeText, latText, lonText}) s.hasTimeAndPlace = s.hasTimeAndPlace || !c.empty();
    if (!s.hasTimeAndPlace) return true;
  }
  // Time: a universal stamp, or the local date, time, kind and watch correction.
  if (!utText.empty()) {
    if (!ReadStamp(utText, s.year, s.month, s.day, s.packedTime, why)) return fail("ut");
    s.timeKind = nav::TimeKind::Universal;
    s.fromStamp = true;
  } else {
    if (!need(dateText, "date") || !ReadDate(dateText, s.year, s.month, s.day, why)) return fail("date");
    if (!need(timeText, "time") || !ReadTime(timeText, s.packedTime, why)) return fail("time");
    if (!need(kindText, "kind") || !ReadTimeKind(kindText, s.timeKind, why)) return fail("kind");
    if (!wcText.empty() && !Bounded(wcText, nav::kWatchCorrectionMin, nav::kWatchCorrectionMax, s.watchCorrectionSeconds, why, "seconds")) {
      return fail("wc");
    }
  }
  // Position; both left empty, the GNSS log gives it.
  if (positionOptional_ && latText.empty() && lonText.empty()) {
    s.hasPosition = false;
  } else {
    if (!need(latText, "lat") || !ReadPosition(latText, true, s.latitude, why)) return fail("lat");
    if (!need(lonText, "lon") || !ReadPosition(lonText, false, s.longitude, why)) return fail("lon");
  }
  if (!needAltitude_) return true;
  // Horizon: artificial, or the sea horizon from a height of eye, with or without a shore line.
  if (!ReadYesNo(ahText, s.artificialHorizon, why)) return fail("ah");
  if (!s.artificialHorizon) {
    if (!need(heText, "he") || !Bounded(heText, 0, 1e6, s.eyeHeight, why, "metres")) return fail("he");
    if (!distText.empty()) {
      if (!ReadDistanceUnit(distUnitText, s.distanceUnit, why)) return fail("dist_unit");
      const bool cables = s.distanceUnit == nav::DistanceUnit::Cables;
      if (!Bounded(distText, cables ? nav::kShoreDistanceMinCables : nav::kShoreDistanceMin,
                   cables ? nav::kShoreDistanceMaxCables : nav::kShoreDistanceMax, s.distance, why,
                   cables ? "cables" : (s.distanceUnit == nav::DistanceUnit::Kilometres ? "km" : "nautical miles"))) {
        return fail("dist");
      }
      if (!Bounded(heText, nav::kShoreEyeHeightMin, nav::kShoreEyeHeightMax, s.eyeHeight, why, "metres with a shore-line distance")) {
        return fail("he");
      }
    }
  }
  // Sextant altitude and index correction.
  if (needHs_) {
    if (!need(hsText, "hs") || !ReadAltitude(hsText, s.sextantAltitude, why)) return fail("hs");
    if (s.sextantAltitude < -1.0 || s.sextantAltitude > 90.0) {
      why = QuotedWhy(hsText, " is outside -1 to 90 degrees");
      return fail("hs");
    }
  }
  if (!icText.empty() && !Bounded(icText, -60, 60, s.indexCorrectionMinutes, why, "minutes")) {
    return fail("ic");
  }
  if (needBody_ && !ReadMethod(methodText, s.assumedPosition, why)) return fail("method");
  // Course and speed of the run to the last sight (celnav fix).
  const bool course = !courseText.empty(), speed = !speedText.empty();
  if (course != speed) {
    why = "course and speed go together";
    return fail(course ? "speed" : "course");
  }
  if (course) {
    if (!Bounded(courseText, 0, 360, s.course, why, "degrees")) return fail("course");
    if (!Bounded(speedText, 0, 100, s.speed, why, "knots")) return fail("speed");
    s.hasRun = true;
  }
  return true;
}

}  // namespace cli
