#include "cli/sextant_command.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "almanac/body_names.h"
#include "almanac/calendar.h"
#include "cli/check_rows.h"
#include "cli/command_options.h"
#include "cli/csv.h"
#include "cli/reduce_command.h"
#include "cli/sight_book.h"
#include "cli/sight_computation.h"
#include "cli/sight_fields.h"
#include "console/format.h"
#include "nav/sextant_check.h"

namespace cli {

namespace {

constexpr int kMinuteDecimals = 2;
constexpr int kDegreeDecimals = 5;  // 0.0006'
constexpr double kLargestIndexReading = 60.0;  // minutes: a reading of the index beyond a degree is none
constexpr double kDoubtfulArcError = 10.0;     // minutes: beyond it a star or a reading is wrong
constexpr const char* kHeader = "id,check,ic,sd_readings,sd_almanac,angle,ds_true,arc_error,warning,body,body2";

enum class CheckKind { Sun, Horizon, Stars };

// The columns of the checks, found once from the header.
struct CheckColumns {
  int check, on, off, reading, date, ut, body2, ds, ic, body;
};

// One row of output and the angle it is listed by.
struct CheckLine {
  double angle = 0;
  std::string text;
};

// The result of a row, as its columns are written.
struct CheckOut {
  CheckKind kind = CheckKind::Sun;
  bool hasSd = false, hasAlmanacSd = false, hasArc = false;
  double ic = 0, sd = 0, almanacSd = 0, angle = 0, trueDistance = 0, arcError = 0;
  std::string warning, body, body2;
};

constexpr const char* KindName(CheckKind k) {
  return k == CheckKind::Sun ? "sun" : k == CheckKind::Horizon ? "horizon" : "stars";
}

// Appends a warning, parted by "; ".
void Warn(std::string& warning, const std::string& text) {
  if (!warning.empty()) warning += "; ";
  warning += text;
}

// A reading of the index in minutes within a degree; empty text is missing.
bool ReadMinutes(std::string_view text, const char* column, double& minutes, RowFault& fault) {
  fault.column = column;
  if (text.empty()) {
    fault.reason = "missing";
    return false;
  }
  if (!ReadNumber(text, minutes, fault.reason)) return false;
  if (std::fabs(minutes) > kLargestIndexReading) {
    fault.reason = QuotedWhy(text, " is outside -60 to 60 minutes");
    return false;
  }
  return true;
}

// The kind of a row: the check column, or the columns the row fills.
bool ReadKind(const SightBook& book, const CheckColumns& c, CheckKind& kind, RowFault& fault) {
  const std::string text = UpperCase(book.Field(c.check));
  if (text == "SUN") {
    kind = CheckKind::Sun;
  } else if (text == "HORIZON") {
    kind = CheckKind::Horizon;
  } else if (text == "STARS" || text == "STAR") {
    kind = CheckKind::Stars;
  } else if (!text.empty()) {
    fault = {"check", QuotedWhy(book.Field(c.check), " is none of sun, horizon, stars")};
    return false;
  } else if (!book.Field(c.on).empty() || !book.Field(c.off).empty()) {
    kind = CheckKind::Sun;
  } else if (!book.Field(c.reading).empty()) {
    kind = CheckKind::Horizon;
  } else if (!book.Field(c.ds).empty()) {
    kind = CheckKind::Stars;
  } else {
    fault = {"check", "missing (sun, horizon or stars)"};
    return false;
  }
  return true;
}

// The index correction by the Sun, and its semi-diameter beside the almanac's.
// Notes:
//  1. A reading off the arc may be written as its size or as a negative reading; the
//     reading on the arc is positive.
//  2. The almanac's semi-diameter is the Sun's at the time stamp, or at 12 h UT of the date.
bool CheckSun(const SightBook& book, const CheckColumns& c, CheckOut& o, RowFault& fault) {
  double on = 0, off = 0;
  if (!ReadMinutes(book.Field(c.on), "on", on, fault)) return false;
  if (on <= 0) {
    fault.reason = QuotedWhy(book.Field(c.on), " is not a reading on the arc (above 0)");
    return false;
  }
  if (!ReadMinutes(book.Field(c.off), "off", off, fault)) return false;
  if (off == 0) {
    fault.reason = QuotedWhy(book.Field(c.off), " is not a reading off the arc");
    return false;
  }
  const nav::SunIndex index = nav::IndexFromSun(on, std::fabs(off));
  o.ic = index.indexCorrection;
  o.hasSd = true;
  o.sd = index.semiDiameter;
  int year = 0, month = 0, day = 0;
  double packed = 120000;
  const bool stamp = !book.Field(c.ut).empty();
  if (stamp || !book.Field(c.date).empty()) {
    fault.column = stamp ? "ut" : "date";
    const bool read = stamp ? ReadStamp(book.Field(c.ut), year, month, day, packed, fault.reason)
                            : ReadDate(book.Field(c.date), year, month, day, fault.reason);
    if (!read) return false;
  } else {
    Warn(o.warning, "no date: the semi-diameter is not compared with the almanac's");
    return true;
  }
  const double hours = std::floor(packed / 10000), minutes = std::floor(std::fmod(packed, 10000) / 100);
  const double seconds = almanac::SecondsOfDay(year, month, day) + hours * 3600 + minutes * 60 + std::fmod(packed, 100);
  if (!nav::AlmanacSunSemiDiameter(seconds, o.almanacSd)) {
    fault.reason = "outside the almanac (" + ServedMonths() + ")";
    return false;
  }
  o.hasAlmanacSd = true;
  if (std::fabs(o.sd - o.almanacSd) > nav::kSemiDiameterTolerance) {
    Warn(o.warning, console::Format("semi-diameter %.2f' from the readings, %.2f' in the almanac: poor readings",
                                    o.sd, o.almanacSd));
  }
  return true;
}

// The catalogue's entry of a body column that is a star or a planet.
bool ReadPairBody(std::string_view text, const char* column, const almanac::Body*& body, RowFault& fault) {
  fault.column = column;
  if (text.empty()) {
    fault.reason = "missing";
    return false;
  }
  body = almanac::RecognisedBody(UpperCase(text));
  if (body == nullptr) {
    fault.reason = UnknownBodyWhy(text);
    return false;
  }
  if (body->IsSun() || body->IsMoon()) {
    fault.reason = "the distance of the arc check is between two stars or planets, centre to centre";
    return false;
  }
  return true;
}

// The arc error at the angle of a measured star distance.
// Notes:
//  1. Both bodies must stand above the horizon; under 15 degrees the refraction of the
//     formula is less certain, and the warning says so.
bool CheckStars(const SightBook& book, const CheckColumns& c, const SightInput& sight, double refractionFactor,
                bool hasBookIc, double bookIc, CheckOut& o, RowFault& fault) {
  const almanac::Body *first = nullptr, *second = nullptr;
  if (!ReadPairBody(book.Field(c.body), "body", first, fault)) return false;
  if (!ReadPairBody(book.Field(c.body2), "body2", second, fault)) return false;
  if (first == second) {
    fault = {"body2", "the same body as body"};
    return false;
  }
  o.body = first->name;
  o.body2 = second->name;
  if (!sight.hasTimeAndPlace) {
    // No time of day and no position: a time stamp alone lacks the position.
    fault = {book.Field(c.ut).empty() && book.Field(c.date).empty() ? "ut" : "lat", "missing"};
    return false;
  }
  const std::string_view dsText = book.Field(c.ds);
  double ds = 0;
  fault.column = "ds";
  if (dsText.empty()) {
    fault.reason = "missing";
    return false;
  }
  if (!ReadAltitude(dsText, ds, fault.reason)) return false;
  if (ds <= 0 || ds > 150) {
    fault.reason = QuotedWhy(dsText, " is outside 0 to 150 degrees");
    return false;
  }
  if (!book.Field(c.ic).empty()) {
    if (!ReadMinutes(book.Field(c.ic), "ic", o.ic, fault)) return false;
  } else if (hasBookIc) {
    o.ic = bookIc;
  } else {
    Warn(o.warning, "no index correction given or found above: 0 taken");
  }
  const nav::Sight core = CoreSight(sight, refractionFactor);
  const long days = almanac::DaysFromCivil(core.instant.year, 1, 1) + core.instant.dayOfYear - 1;
  const double seconds = static_cast<double>(days) * 86400.0 + std::round(core.instant.ut * 3600.0);
  const nav::ArcCheck arc =
      nav::CheckArc(*first, *second, seconds, core.latitude, core.longitude, ds, o.ic, refractionFactor);
  if (!arc.served) {
    ObstacleFault(nav::Obstacle::OutsideAlmanac, sight, core, fault);
    return false;
  }
  for (const auto& [body, altitude, column] :
       {std::tuple{first, arc.altitude1, "body"}, std::tuple{second, arc.altitude2, "body2"}}) {
    if (altitude < 0) {
      fault = {column, std::string(body->name) + " is below the horizon at that time and place"};
      return false;
    }
    if (altitude < nav::kLeastPairAltitude) {
      Warn(o.warning, console::Format("%s at %.1f deg: its refraction is less certain below %g deg",
                                      std::string(body->name).c_str(), altitude, nav::kLeastPairAltitude));
    }
  }
  o.hasArc = true;
  o.angle = arc.angle;
  o.trueDistance = arc.trueDistance;
  o.arcError = arc.arcError;
  if (std::fabs(o.arcError) > kDoubtfulArcError) {
    Warn(o.warning, console::Format("arc error over %g': a wrong body or reading?", kDoubtfulArcError));
  }
  return true;
}

// A check as a row.
void AppendCheck(std::string& out, bool json, const std::string& id, const CheckOut& o) {
  CheckRow row(out, json);
  row.Text("id", id, true);
  row.Text("check", KindName(o.kind));
  row.Number("ic", true, o.ic, kMinuteDecimals);
  row.Number("sd_readings", o.hasSd, o.sd, kMinuteDecimals);
  row.Number("sd_almanac", o.hasAlmanacSd, o.almanacSd, kMinuteDecimals);
  row.Number("angle", o.hasArc, o.angle, kDegreeDecimals);
  row.Number("ds_true", o.hasArc, o.trueDistance, kDegreeDecimals);
  row.Number("arc_error", o.hasArc, o.arcError, kMinuteDecimals);
  row.Text("warning", o.warning);
  row.Text("body", o.body);
  row.Text("body2", o.body2);
  row.Finish();
}

}  // namespace

// Reads each check; writes the index checks at once and the arc checks by angle at the end.
int RunSextantCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err) {
  BookInput input;
  const BookNeeds needs{.body = false, .altitude = false, .timeAndPlace = false};
  if (!OpenBook(args, "sextant", in, err, input, needs)) return kExitUsage;
  const CommandOptions& options = input.options;
  SightBook& book = *input.book;
  const CheckColumns columns{book.Column("check"), book.Column("on"), book.Column("off"), book.Column("reading"),
                             book.Column("date"), book.Column("ut"), book.Column("body2"), book.Column("ds"),
                             book.Column("ic"), book.Column("body")};
  if (columns.check < 0 && columns.on < 0 && columns.reading < 0 && columns.ds < 0) {
    err << "celnav sextant: the header has no column check (sun, horizon or stars), on, reading or ds\n";
    return kExitUsage;
  }
  if (!options.json) out << kHeader << '\n';
  SightInput sight;
  RowFault fault;
  std::vector<CheckLine> arcs;  // the calibration table, written at the end by angle
  std::string line;
  bool failed = false, hasBookIc = false;
  double bookIc = 0;
  for (;;) {
    SightBook::Step step = book.Next(sight, fault);
    if (step == SightBook::Step::End) break;
    if (CheckWordInKind(book, {"SUN", "HORIZON", "STARS", "STAR"}, fault)) step = SightBook::Step::Fault;
    CheckOut o;
    bool done = false;
    if (step == SightBook::Step::Sight && ReadKind(book, columns, o.kind, fault)) {
      switch (o.kind) {
        case CheckKind::Sun: done = CheckSun(book, columns, o, fault); break;
        case CheckKind::Horizon: {
          double reading = 0;
          done = ReadMinutes(book.Field(columns.reading), "reading", reading, fault);
          o.ic = nav::IndexFromHorizon(reading);
          break;
        }
        case CheckKind::Stars:
          done = CheckStars(book, columns, sight, options.refractionFactor, hasBookIc, bookIc, o, fault);
          break;
      }
    }
    if (!done) {
      out.flush();
      err << RowMessage("sextant", book.Row(), fault.column, fault.reason) << '\n';
      failed = true;
      continue;
    }
    line.clear();
    AppendCheck(line, options.json, sight.id, o);
    if (o.kind == CheckKind::Stars) {
      arcs.push_back({o.angle, line});
      continue;
    }
    hasBookIc = true;
    bookIc = o.ic;
    out << line;
    if (!out) break;
  }
  std::stable_sort(arcs.begin(), arcs.end(), [](const CheckLine& a, const CheckLine& b) { return a.angle < b.angle; });
  for (const CheckLine& a : arcs) {
    if (!(out << a.text)) break;
  }
  if (ReadingFailed(input, "sextant", err)) return kExitUsage;
  return failed ? kExitRowFailed : 0;
}

}  // namespace cli
