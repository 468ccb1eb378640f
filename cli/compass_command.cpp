#include "cli/compass_command.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <string>

#include "almanac/body.h"
#include "almanac/calendar.h"
#include "cli/check_rows.h"
#include "cli/command_options.h"
#include "cli/csv.h"
#include "cli/number_text.h"
#include "cli/reduce_command.h"
#include "cli/sight_book.h"
#include "cli/sight_computation.h"
#include "cli/sight_fields.h"
#include "console/format.h"
#include "nav/compass_check.h"

namespace cli {

namespace {

constexpr int kDegreeDecimals = 4;  // 0.0001 degree
constexpr int kErrorDecimals = 1;   // the compass log's tenth of a degree
constexpr int kAmplitudeDecimals = 2;
constexpr const char* kHeader = "id,body,zn,amplitude,error,error_deg,deviation,altitude,warning,deviation_deg";

// The columns of a compass bearing, found once from the header.
struct BearingColumns {
  int bearing, check, horizon, variation, he;
};

// The compass bearing of a row, and how it was taken.
struct RowBearing {
  double bearing = 0, variation = 0, eyeHeight = 0;
  bool hasVariation = false;
  nav::BearingKind kind = nav::BearingKind::Azimuth;
  nav::HorizonKind horizon = nav::HorizonKind::Celestial;
};

// Reads the bearing columns of the row read last.
// Returns: false with the fault of the first column that cannot be read.
// Notes:
//  1. The height of eye is needed for an amplitude on the visible horizon only (its dip);
//     elsewhere it is read when given, for the warning of a body below the sea horizon.
bool ReadBearing(const SightBook& book, const BearingColumns& c, RowBearing& b, RowFault& fault) {
  b = RowBearing{};
  fault.reason.clear();
  const auto fail = [&](const char* column, std::string why) {
    fault = {column, std::move(why)};
    return false;
  };
  const std::string_view bearing = book.Field(c.bearing);
  if (bearing.empty()) return fail("bearing", "missing");
  if (!ReadNumber(bearing, b.bearing, fault.reason)) return fail("bearing", fault.reason);
  if (b.bearing < 0 || b.bearing > 360) return fail("bearing", QuotedWhy(bearing, " is outside 0 to 360 degrees"));
  const std::string check = UpperCase(book.Field(c.check));
  if (check == "AMPLITUDE" || check == "AMP") {
    b.kind = nav::BearingKind::Amplitude;
  } else if (!check.empty() && check != "AZIMUTH" && check != "AZ") {
    return fail("check", QuotedWhy(book.Field(c.check), " is neither azimuth nor amplitude"));
  }
  const std::string horizon = UpperCase(book.Field(c.horizon));
  if (horizon == "VISIBLE" || horizon == "SEA") {
    b.horizon = nav::HorizonKind::Visible;
  } else if (!horizon.empty() && horizon != "CELESTIAL") {
    return fail("horizon", QuotedWhy(book.Field(c.horizon), " is neither celestial nor visible"));
  }
  if (b.horizon == nav::HorizonKind::Visible && b.kind == nav::BearingKind::Azimuth) {
    return fail("horizon", "a horizon is for an amplitude (check amplitude)");
  }
  const std::string_view he = book.Field(c.he);
  if (he.empty() && b.kind == nav::BearingKind::Amplitude && b.horizon == nav::HorizonKind::Visible) {
    return fail("he", "missing (the height of eye gives the dip of the visible horizon)");
  }
  if (!he.empty()) {
    if (!ReadNumber(he, b.eyeHeight, fault.reason)) return fail("he", fault.reason);
    if (b.eyeHeight < 0 || b.eyeHeight > 1000) return fail("he", QuotedWhy(he, " is outside 0 to 1000 metres"));
  }
  const std::string_view variation = book.Field(c.variation);
  if (!variation.empty()) {
    if (!ReadEastWest(variation, b.variation, fault.reason)) return fail("variation", fault.reason);
    b.hasVariation = true;
  }
  return true;
}

// An angle east or west: its size to the decimals and the letter, "2.3 E"; no letter for 0.
std::string EastWest(double degrees, int decimals) {
  std::string text;
  AppendFixed(text, std::fabs(degrees), decimals);
  if (text.find_first_not_of("0.") == std::string::npos) return text;
  return text + (degrees > 0 ? " E" : " W");
}

// The amplitude as the tables write it: "E 12.34 N", from east or west toward north or south.
std::string AmplitudeText(const nav::CompassCheck& c) {
  std::string text = c.rising ? "E " : "W ";
  AppendFixed(text, std::fabs(c.amplitude), kAmplitudeDecimals);
  if (text.find_first_not_of("EW 0.") == std::string::npos) return text;
  return text + (c.amplitude > 0 ? " N" : " S");
}

// The warnings of a check, parted by "; ".
std::string WarningText(const nav::CompassCheck& c) {
  std::string text;
  const auto add = [&text](const std::string& w) {
    if (!text.empty()) text += "; ";
    text += w;
  };
  if (c.warnings.tiltedCard) {
    add(console::Format("altitude above %g deg: a tilted card errs", nav::kTiltedCardAltitude));
  }
  if (c.warnings.belowHorizon) add("body below the horizon");
  if (c.warnings.neverOnHorizon) add("body never on that horizon this day: the bearing at the time is used");
  if (c.warnings.offHorizon) {
    add(console::Format("body %.1f deg from its horizon at that time: the amplitude is of the moment it stands there; "
                        "check the time",
                        std::fabs(c.altitude - c.horizonAltitude)));
  }
  return text;
}

// One check as a row, appended to out.
void AppendCheck(std::string& out, bool json, const SightInput& sight, const nav::CompassCheck& c) {
  CheckRow row(out, json);
  row.Text("id", sight.id, true);
  row.Text("body", almanac::CentreName(*sight.entry));
  row.Number("zn", true, c.trueBearing, kDegreeDecimals);
  row.Text("amplitude", c.hasAmplitude ? AmplitudeText(c) : std::string());
  row.Text("error", EastWest(c.error, kErrorDecimals));
  row.Number("error_deg", true, c.error, kDegreeDecimals);
  row.Text("deviation", c.hasDeviation ? EastWest(c.deviation, kErrorDecimals) : std::string());
  row.Number("altitude", true, c.altitude, kDegreeDecimals);
  row.Text("warning", WarningText(c));
  row.Number("deviation_deg", c.hasDeviation, c.deviation, kDegreeDecimals);
  row.Finish();
}

// The UT of a row as seconds from 1970 (nav/ut_instant.h).
double UtSecondsOf(const almanac::Instant& t) {
  const long days = almanac::DaysFromCivil(t.year, 1, 1) + t.dayOfYear - 1;
  return static_cast<double>(days) * 86400.0 + std::round(t.ut * 3600.0);
}

}  // namespace

// Notes:
//  1. The minutes of "3 30 E" are read as a navigator writes them; a number with a letter is
//     its size, the letter its side.
bool ReadEastWest(std::string_view text, double& degrees, std::string& why) {
  std::string_view t = Trim(text);
  double sign = 1;
  if (!t.empty() && (t.back() == 'E' || t.back() == 'e' || t.back() == 'W' || t.back() == 'w')) {
    sign = (t.back() == 'W' || t.back() == 'w') ? -1 : 1;
    t = Trim(t.substr(0, t.size() - 1));
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
      why = QuotedWhy(text, " has both a sign and a letter");
      return false;
    }
  }
  double value = 0;
  const std::size_t blank = t.find(' ');
  if (blank != std::string_view::npos) {
    double minutes = 0;
    if (!ReadNumber(t.substr(0, blank), value, why) || !ReadNumber(Trim(t.substr(blank)), minutes, why) ||
        minutes < 0 || minutes >= 60 || value != std::floor(value)) {
      why = QuotedWhy(text, " is not degrees, or degrees and minutes, with E or W");
      return false;
    }
    value = (std::fabs(value) + minutes / 60.0) * (t.front() == '-' ? -1.0 : 1.0);
  } else if (!ReadNumber(t, value, why)) {
    why = QuotedWhy(text, " is not degrees with E or W (5.5 W), or signed east positive");
    return false;
  }
  degrees = sign * value;
  if (std::fabs(degrees) > 180) {
    why = QuotedWhy(text, " is beyond 180 degrees");
    return false;
  }
  return true;
}

// Reads, checks and writes one bearing at a time.
int RunCompassCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err) {
  BookInput input;
  if (!OpenBook(args, "compass", in, err, input, BookNeeds{.altitude = false})) return kExitUsage;
  const CommandOptions& options = input.options;
  SightBook& book = *input.book;
  const BearingColumns columns{book.Column("bearing"), book.Column("check"), book.Column("horizon"),
                               book.Column("variation"), book.Column("he")};
  if (columns.bearing < 0) {
    err << "celnav compass: the header has no column bearing (the compass bearing of the body, degrees)\n";
    return kExitUsage;
  }
  if (!options.json) out << kHeader << '\n';
  SightInput sight;
  RowBearing bearing;
  RowFault fault;
  std::string line;
  bool failed = false;
  for (;;) {
    SightBook::Step step = book.Next(sight, fault);
    if (step == SightBook::Step::End) break;
    if (CheckWordInKind(book, {"AZIMUTH", "AZ", "AMPLITUDE", "AMP"}, fault)) step = SightBook::Step::Fault;
    if (step == SightBook::Step::Sight && ReadBearing(book, columns, bearing, fault)) {
      const nav::Sight core = CoreSight(sight, options.refractionFactor);
      nav::CompassBearing b;
      b.body = core.body;
      b.utSeconds = UtSecondsOf(core.instant);
      b.latitude = core.latitude;
      b.longitude = core.longitude;
      b.compassBearing = bearing.bearing;
      b.kind = bearing.kind;
      b.horizon = bearing.horizon;
      b.eyeHeight = bearing.eyeHeight;
      b.refractionFactor = options.refractionFactor;
      b.hasVariation = bearing.hasVariation;
      b.variation = bearing.variation;
      const nav::CompassCheck check = nav::CheckCompass(b);
      if (!check.served) {
        ObstacleFault(nav::Obstacle::OutsideAlmanac, sight, core, fault);
      } else {
        line.clear();
        AppendCheck(line, options.json, sight, check);
        out << line;
        if (!out) break;
        continue;
      }
    }
    out.flush();
    err << RowMessage("compass", book.Row(), fault.column, fault.reason) << '\n';
    failed = true;
  }
  if (ReadingFailed(input, "compass", err)) return kExitUsage;
  return failed ? kExitRowFailed : 0;
}

}  // namespace cli
