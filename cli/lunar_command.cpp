/*
 * Clears lunar distances row by row: the book gives a sight, ReadLunar adds the lunar's own
 * columns to it, nav::ClearLunar works it, and AppendLunar writes the result as CSV or JSON.
 * ReadLunar reads fields of the book's current row, so it must run after book.Next and before the
 * following call. Reading and clearing share one RowFault, told at the foot of the loop, after
 * which the next row is taken. Rows are not kept; only with a track file asked for is a position
 * stored for each lunar written, and those files are made after the loop.
 */
#include "cli/lunar_command.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "almanac/body.h"
#include "almanac/calendar.h"
#include "cli/check_rows.h"
#include "cli/command_options.h"
#include "cli/csv.h"
#include "cli/lunar_track.h"
#include "cli/number_text.h"
#include "cli/reduce_command.h"
#include "cli/sight_book.h"
#include "cli/sight_computation.h"
#include "cli/sight_fields.h"
#include "cli/track_files.h"
#include "nav/atmosphere.h"
#include "nav/lunar_clearing.h"

namespace cli {

namespace {

// 0.00000001 degree is about a millimetre on the Earth's surface.
constexpr int kDegreeDecimals = 8;

// The columns a lunar reads beyond those of a sight.
struct LunarColumns {
  // A negative index is a column that the header lacks. RunLunarCommand refuses that for limb and
  // ds alone, and fills the members by position, so their order here must match its initializer.
  int limb = -1, bodyLimb = -1, ds = -1, hsMoon = -1, hsBody = -1;
};

// A limb as written: near or far.
bool ReadEdge(std::string_view text, nav::DiscEdge& edge, std::string& why) {
  // Case does not matter: "near" and "Near" both pass. On any other word edge keeps its value.
  const std::string word = UpperCase(text);
  if (word == "NEAR" || word == "FAR") {
    edge = word == "NEAR" ? nav::DiscEdge::Near : nav::DiscEdge::Far;
    return true;
  }
  why = text.empty() ? std::string("missing (near or far)") : QuotedWhy(text, " is neither near nor far");
  return false;
}

// An altitude of the row, -1 to 90 degrees.
bool ReadRowAltitude(std::string_view text, double& degrees, std::string& why) {
  // The number is stored before its range is checked, so after false the caller must drop the row
  // and not use degrees. -0.5 passes, -1.5 does not.
  if (!ReadAltitude(text, degrees, why)) return false;
  if (degrees < -1.0 || degrees > 90.0) {
    why = QuotedWhy(text, " is outside -1 to 90 degrees");
    return false;
  }
  return true;
}

// The lunar of a row read as a sight (its body, time, DR, height of eye and IC) and its own
// columns.
// Returns: false with the fault of the first column that cannot be read.
bool ReadLunar(const SightBook& book, const LunarColumns& c, const SightInput& sight, double factor,
               nav::Lunar& lunar, RowFault& fault) {
  // The readers below write their reason straight into the fault through this reference; fail adds
  // only the column.
  std::string& why = fault.reason;
  const auto fail = [&](const char* column) {
    fault.column = column;
    return false;
  };
  const almanac::Body& body = *sight.entry;
  if (body.IsMoon() || body.kind == almanac::BodyKind::Aries) {
    why = body.IsMoon() ? "the Moon is one end of every lunar: name the Sun, a planet or a star"
                        : "Aries is no body to measure to";
    return fail("body");
  }
  // The caller uses one Lunar for all rows. Without this reset a star's row would keep the limb of
  // a Sun's row before it, as bodyEdge is set for the Sun alone.
  lunar = nav::Lunar{};
  lunar.body = body;
  if (!ReadEdge(book.Field(c.limb), lunar.moonEdge, why)) return fail("limb");
  // The Sun must have a limb named; a planet or star must leave the column empty, so that a limb
  // meant for another row is refused and not silently ignored.
  const std::string_view bodyLimb = book.Field(c.bodyLimb);
  if (body.IsSun()) {
    if (!ReadEdge(bodyLimb, lunar.bodyEdge, why)) return fail("body_limb");
  } else if (!bodyLimb.empty()) {
    why = QuotedWhy(bodyLimb, " given for a body without a disc (leave it empty)");
    return fail("body_limb");
  }
  const std::string_view ds = book.Field(c.ds);
  if (ds.empty()) {
    why = "missing";
    return fail("ds");
  }
  if (!ReadAltitude(ds, lunar.sextantDistance, why)) return fail("ds");
  // Both ends are refused: 0 and 180 themselves are faults.
  if (lunar.sextantDistance <= 0.0 || lunar.sextantDistance >= 180.0) {
    why = QuotedWhy(ds, " is outside 0 to 180 degrees");
    return fail("ds");
  }
  const std::string_view hsMoon = book.Field(c.hsMoon), hsBody = book.Field(c.hsBody);
  // An empty altitude is no fault: the flag stays false, and only a text that is present but
  // unreadable or out of range fails the row.
  lunar.hasMoonAltitude = !hsMoon.empty();
  if (lunar.hasMoonAltitude && !ReadRowAltitude(hsMoon, lunar.moonAltitude, why)) return fail("hs_moon");
  lunar.hasBodyAltitude = !hsBody.empty();
  if (lunar.hasBodyAltitude && !ReadRowAltitude(hsBody, lunar.bodyAltitude, why)) return fail("hs_body");
  // The watch time, reduced to Greenwich as a sight's.
  const nav::Sight core = CoreSight(sight, factor);
  const almanac::Instant& t = core.instant;
  // dayOfYear counts from 1, hence the - 1: 22 December 2028 is day 357 and adds 356 days to 1
  // January. The day count must be the one that CivilFromDays undoes in AppendInstant, or the
  // times written would shift.
  const long days = almanac::DaysFromCivil(t.year, 1, 1) + t.dayOfYear - 1;
  lunar.watchUtSeconds = static_cast<double>(days) * 86400.0 + t.ut * 3600.0;
  lunar.latitude = core.latitude;
  // West is positive here and in the clearing's result; AppendLunar and PositionOf change the sign
  // for output.
  lunar.longitudeWest = core.longitude;
  lunar.eyeHeight = core.eyeHeight;
  lunar.indexCorrection = core.indexCorrection;
  // The air as its refraction factor: at 10 C the factor is the pressure's share alone.
  lunar.celsius = nav::kStandardCelsius;
  lunar.hectopascals = nav::kStandardHectopascals * factor;
  return true;
}

// A UT instant as YYYY-MM-DDTHH:MM:SS.s.
void AppendInstant(std::string& out, double utSeconds) {
  // Rounded to whole tenths before the split, so that a carry runs through all the fields: 59.97 s
  // becomes 600 tenths and is written 00:01:00.0, not 60.0 seconds.
  const double tenths = std::round(utSeconds * 10.0);
  // floor, not truncation, keeps inDay from going negative before the day count's zero: -0.1 s is
  // day -1 with 863999 tenths, 23:59:59.9.
  const long days = static_cast<long>(std::floor(tenths / 864000.0));
  const long inDay = static_cast<long>(tenths - static_cast<double>(days) * 864000.0);
  int year = 0, month = 0, day = 0;
  almanac::CivilFromDays(days, year, month, day);
  char text[40];
  // An hour has 36000 tenths, a minute 600: 659805 gives 18:19:40.5.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02ld:%02ld:%02ld.%ld", year, month, day, inDay / 36000,
                inDay / 600 % 60, inDay / 10 % 60, inDay % 10);
  out += text;
}

// The words of the warnings, parted by "; ".
std::string WarningText(unsigned warnings) {
  static constexpr struct {
    unsigned bit;
    const char* text;
  } kWords[] = {
      {nav::kLunarSlowRate, "rate under 0.2'/min"}, {nav::kLunarBodyLow, "body below 10 deg"},
      {nav::kLunarMoonLow, "Moon below 10 deg"},    {nav::kLunarTooFar, "distance over 120 deg"},
      {nav::kLunarTooNear, "distance under 15 deg"},
  };
  std::string text;
  // Several bits may be set; the words follow the table's order: a slow rate with a low Moon gives
  // "rate under 0.2'/min; Moon below 10 deg".
  for (const auto& w : kWords) {
    if ((warnings & w.bit) == 0) continue;
    if (!text.empty()) text += "; ";
    text += w.text;
  }
  return text;
}

// Which altitudes the clearing took from readings.
const char* AltitudesText(const nav::LunarClearing& c) {
  // Both must be tested first, or a lunar with two readings would be told as having the Moon's
  // alone.
  if (c.moonAltitudeMeasured && c.bodyAltitudeMeasured) return "measured";
  if (c.moonAltitudeMeasured) return "Moon measured, body computed";
  if (c.bodyAltitudeMeasured) return "body measured, Moon computed";
  return "computed from DR";
}

// One lunar's row, CSV or one JSON object, appended to out.
void AppendLunar(std::string& out, bool json, const std::string& id, const almanac::Body& body,
                 const nav::Lunar& l, const nav::LunarClearing& c) {
  const bool timed = c.status == nav::LunarStatus::Cleared;
  // A time may be found without a longitude, so lon has a condition of its own beside that of the
  // time's columns.
  const bool hasLon = timed && c.longitudeFrom != nav::LunarLongitudeFrom::None;
  const std::string_view name = almanac::CentreName(body);
  // Texts are kept empty in JSON as well (an empty warning is ""), a time found or null.
  CheckRow row(out, json);
  row.Text("id", id, true);
  row.Text("body", name, true);
  row.Number("ds", true, l.sextantDistance, kDegreeDecimals);
  row.Number("d_apparent", true, c.apparentDistance, kDegreeDecimals);
  row.Number("d_cleared", true, c.clearedDistance, kDegreeDecimals);
  std::string found;
  if (timed) AppendInstant(found, c.utFound);
  row.Text("ut_found", found);
  row.Number("watch_error_s", timed, c.watchError, 1);
  row.Number("rate", timed, c.rate, 4);
  row.Number("seconds_per_tenth", timed, c.secondsPerTenth, 1);
  row.Number("lon", hasLon, -c.longitudeWest, kDegreeDecimals);
  row.Text("warning", WarningText(c.warnings), true);
  row.Text("altitudes", AltitudesText(c), true);
  row.Text("status", timed ? "cleared" : "not matched", true);
  row.Finish();
}

// The lunar's position as --gpx and --kml write it.
LunarPosition PositionOf(const SightInput& sight, long row, const nav::Lunar& l, const nav::LunarClearing& c) {
  LunarPosition p;
  p.id = sight.id;
  p.row = row;
  p.body = std::string(almanac::CentreName(*sight.entry));
  p.drLatitude = l.latitude;
  p.drLongitude = -l.longitudeWest;
  AppendInstant(p.watchUt, l.watchUtSeconds);
  // Must come before the Z is added, since it looks at the end of the text: 17:08:00.0 becomes
  // 17:08:00Z, while 17:08:00.5 keeps its tenth.
  if (p.watchUt.ends_with(".0")) p.watchUt.resize(p.watchUt.size() - 2);  // a watch read to the second
  p.watchUt += 'Z';
  // An unmatched lunar goes back with its DR and watch time only, enough for TrackOfLunars to
  // place the DR.
  if (c.status != nav::LunarStatus::Cleared) return p;
  AppendInstant(p.utFound, c.utFound);
  p.utFound += 'Z';
  p.clearedDistance = c.clearedDistance;
  p.watchError = c.watchError;
  p.hasLongitude = c.longitudeFrom != nav::LunarLongitudeFrom::None;
  p.longitude = -c.longitudeWest;
  p.from = c.longitudeFrom == nav::LunarLongitudeFrom::Moon ? "the Moon" : p.body;
  return p;
}

}  // namespace

int RunLunarCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  BookInput input;
  if (!OpenBook(args, "lunar", in, err, input, BookNeeds{.hs = false})) return kExitUsage;
  const CommandOptions& options = input.options;
  if (!TrackFilesAllowed(input, "lunar", err)) return kExitUsage;
  SightBook& book = *input.book;
  const LunarColumns columns{book.Column("limb"), book.Column("body_limb"), book.Column("ds"), book.Column("hs_moon"),
                             book.Column("hs_body")};
  // The other three columns may be absent from the header; a Sun's row without body_limb is then
  // refused by ReadLunar, not here.
  for (const auto& [index, name] : {std::pair{columns.limb, "limb"}, std::pair{columns.ds, "ds"}}) {
    if (index < 0) {
      err << "celnav lunar: the header has no column " << name << '\n';
      return kExitUsage;
    }
  }
  if (!options.json) out << kLunarHeader << '\n';
  SightInput sight;
  RowFault fault;
  nav::Lunar lunar;
  std::string line;
  bool failed = false;
  const bool tracks = !options.gpxFile.empty() || !options.kmlFile.empty();
  std::vector<LunarPosition> positions;  // kept for --gpx and --kml only
  for (;;) {
    const SightBook::Step step = book.Next(sight, fault);
    if (step == SightBook::Step::End) break;
    // When the step is not a sight, ReadLunar is not called and the fault set by Next stands for
    // the message below.
    if (step == SightBook::Step::Sight && ReadLunar(book, columns, sight, options.refractionFactor, lunar, fault)) {
      const nav::LunarClearing c = nav::ClearLunar(lunar);
      // Nothing is written for this row. The fault names the column the time came from: ut for a
      // stamp, otherwise date.
      if (c.status == nav::LunarStatus::NotServed) {
        fault.column = sight.fromStamp ? "ut" : "date";
        fault.reason = "the watch time is outside the almanac (" + ServedMonths() + ")";
      } else {
        line.clear();
        AppendLunar(line, options.json, sight.id, *sight.entry, lunar, c);
        out << line;
        if (tracks) positions.push_back(PositionOf(sight, book.Row(), lunar, c));
        if (!out) break;
        // An unmatched lunar has its row written and its DR kept by now, then falls through to the
        // message and counts as failed.
        if (c.status == nav::LunarStatus::Cleared) continue;
        fault.column = "ds";
        fault.reason = "the cleared distance is not reached within a day of the watch time";
      }
    }
    err << RowMessage("lunar", book.Row(), fault.column, fault.reason) << '\n';
    failed = true;
  }
  // Comes before the row result: a failed read gives the usage exit even when rows have failed
  // too, and no track files are written.
  if (ReadingFailed(input, "lunar", err)) return kExitUsage;
  // The files, after the text, and only when a lunar was written.
  if (tracks && !positions.empty() && !WriteTrackFiles(options, TrackOfLunars(positions), "lunar", err)) {
    return kExitUsage;
  }
  return failed ? kExitRowFailed : 0;
}

}  // namespace cli
