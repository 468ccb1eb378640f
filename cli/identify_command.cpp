#include "cli/identify_command.h"

#include <array>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "cli/command_options.h"
#include "cli/csv.h"
#include "cli/number_text.h"
#include "cli/reduce_command.h"
#include "cli/result_format.h"
#include "cli/sight_book.h"
#include "cli/sight_computation.h"
#include "cli/sight_fields.h"
#include "console/format.h"
#include "nav/identify.h"

namespace cli {

namespace {

constexpr int kDegreeDecimals = 4;  // 0.0001 degree is 0.006'
constexpr int kMinuteDecimals = 2;

// The columns of the bearing and the tolerances, found once from the header.
struct BearingColumns {
  int zn, znTolerance, altTolerance;
};

// The bearing and the tolerances of a sight.
struct Bearing {
  double zn = 0;
  double znTolerance = nav::kIdentifyAzimuthTolerance;
  double altTolerance = nav::kIdentifyAltitudeTolerance;
};

// A number of a column within (low, high], or [low, high] when low is allowed; empty text
// keeps the value given.
bool ReadBounded(std::string_view text, double low, double high, bool lowAllowed, double& value,
                 std::string& why) {
  if (text.empty()) return true;
  double v = 0;
  if (!ReadNumber(text, v, why)) return false;
  if (v < low || (v == low && !lowAllowed) || v > high) {
    why = QuotedWhy(text, console::Format(lowAllowed ? " is outside %g to %g degrees"
                                                     : " is not above %g and at most %g degrees",
                                          low, high));
    return false;
  }
  value = v;
  return true;
}

// Reads the bearing columns of the row read last.
// Returns: false with the fault of the first column that cannot be read.
// Notes:
//  1. The bearing is 0 to 360 degrees true; a tolerance of azimuth above 0 up to 180, of
//     altitude above 0 up to 90.
bool ReadBearing(const SightBook& book, const BearingColumns& c, Bearing& b, RowFault& fault) {
  b = Bearing{};
  fault.reason.clear();
  if (book.Field(c.zn).empty()) {
    fault = {"zn", "missing"};
    return false;
  }
  if (!ReadBounded(book.Field(c.zn), 0, 360, true, b.zn, fault.reason)) {
    fault.column = "zn";
    return false;
  }
  if (!ReadBounded(book.Field(c.znTolerance), 0, 180, false, b.znTolerance, fault.reason)) {
    fault.column = "zn_tolerance";
    return false;
  }
  if (!ReadBounded(book.Field(c.altTolerance), 0, 90, false, b.altTolerance, fault.reason)) {
    fault.column = "alt_tolerance";
    return false;
  }
  return true;
}

// The candidates of one sight as CSV rows, appended to out.
void AppendCsv(std::string& out, const std::string& id, const nav::Identification& found) {
  int rank = 0;
  for (const nav::IdentifyCandidate& c : found.candidates) {
    AppendCsvField(out, id);
    out += ',';
    out += std::to_string(++rank);
    out += ',';
    AppendCsvField(out, c.body.name);
    for (const auto& [value, decimals] : {std::pair{c.hc, kDegreeDecimals}, {c.zn, kDegreeDecimals},
                                          {c.dAltitude, kMinuteDecimals}, {c.dAzimuth, kDegreeDecimals}}) {
      out += ',';
      AppendFixed(out, value, decimals);
    }
    out += c.within ? ",yes\n" : ",no\n";
  }
}

// The candidates of one sight as one JSON object on a line, appended to out.
void AppendJson(std::string& out, const std::string& id, const nav::Identification& found) {
  out += "{\"id\":";
  AppendJsonString(out, id);
  out += ",\"within\":";
  out += found.anyWithin ? "true" : "false";
  out += ",\"candidates\":[";
  int rank = 0;
  for (const nav::IdentifyCandidate& c : found.candidates) {
    if (rank > 0) out += ',';
    out += "{\"rank\":";
    out += std::to_string(++rank);
    out += ",\"body\":";
    AppendJsonString(out, c.body.name);
    out += ",\"hc\":";
    AppendFixed(out, c.hc, kDegreeDecimals);
    out += ",\"zn\":";
    AppendFixed(out, c.zn, kDegreeDecimals);
    out += ",\"d_alt\":";
    AppendFixed(out, c.dAltitude, kMinuteDecimals);
    out += ",\"d_zn\":";
    AppendFixed(out, c.dAzimuth, kDegreeDecimals);
    out += ",\"within\":";
    out += c.within ? "true}" : "false}";
  }
  out += "]}\n";
}

// The reason in the notice of a sight that no body fits, made once for each pair of
// tolerances among the two asked for last (a book mostly keeps the default pair, with a few
// rows of their own).
class NoneWithinReason {
 public:
  const std::string& For(const Bearing& b) {
    static_assert(nav::kIdentifyNearest == 3, "the notice names three");
    for (Made& m : made_) {
      if (m.made && b.altTolerance == m.alt && b.znTolerance == m.zn) return m.text;
    }
    std::swap(made_[0], made_[1]);
    Made& m = made_[0];
    m.text = console::Format("no body within %g deg of altitude and %g deg of azimuth; the nearest three follow",
                             b.altTolerance, b.znTolerance);
    m.alt = b.altTolerance;
    m.zn = b.znTolerance;
    m.made = true;
    return m.text;
  }

 private:
  struct Made {
    bool made = false;
    double alt = 0, zn = 0;
    std::string text;
  };
  std::array<Made, 2> made_;  // the newest first
};

}  // namespace

// Reads, identifies and writes one sight at a time.
int RunIdentifyCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                       std::ostream& err) {
  BookInput input;
  if (!OpenBook(args, "identify", in, err, input, false)) return kExitUsage;
  const CommandOptions& options = input.options;
  SightBook& book = *input.book;
  const double drError = options.drErrorMiles > 0 ? options.drErrorMiles : nav::kIdentifyDrError;
  const BearingColumns columns{book.Column("zn"), book.Column("zn_tolerance"), book.Column("alt_tolerance")};
  if (columns.zn < 0) {
    err << "celnav identify: the header has no column zn (the bearing taken with the sight, degrees true)\n";
    return kExitUsage;
  }
  if (!options.json) out << "id,rank,body,hc,zn,d_alt,d_zn,within\n";
  nav::SightIdentifier identifier;  // the bodies' places of the days seen, kept from row to row
  SightInput sight;
  Bearing bearing;
  RowFault fault;
  std::string lines;  // the rows of output of one sight, the buffer kept from sight to sight
  // The notices, gathered and written to the unbuffered err a few kilobytes at a time rather
  // than a write a row; stdout, buffered, never kept them in step with its rows anyway.
  std::string notices;
  constexpr std::size_t kNoticeBlock = 16384;
  const auto flush = [&] {
    if (notices.size() >= kNoticeBlock) {
      err << notices;
      notices.clear();
    }
  };
  const auto notice = [&](const std::string& line) {
    notices += line;
    notices += '\n';
    flush();
  };
  // The notice of a sight no body fits, as RowMessage words it, appended in place.
  NoneWithinReason noneWithin;
  const auto noneWithinNotice = [&](long row) {
    notices += "celnav identify: row ";
    notices += std::to_string(row);
    notices += ": ";
    notices += noneWithin.For(bearing);
    notices += '\n';
    flush();
  };
  bool failed = false;
  for (;;) {
    const SightBook::Step step = book.Next(sight, fault);
    if (step == SightBook::Step::End) break;
    if (step == SightBook::Step::Sight && ReadBearing(book, columns, bearing, fault)) {
      const nav::Sight core = CoreSight(sight, options.refractionFactor);
      const nav::Identification found =
          identifier.Identify(core, bearing.zn, bearing.altTolerance, bearing.znTolerance, drError);
      if (!ObstacleFault(found.obstacle, sight, core, fault)) {
        if (!found.anyWithin) noneWithinNotice(book.Row());
        lines.clear();
        if (options.json) {
          AppendJson(lines, sight.id, found);
        } else {
          AppendCsv(lines, sight.id, found);
        }
        out << lines;
        if (!out) break;
        continue;
      }
    }
    notice(RowMessage("identify", book.Row(), fault.column, fault.reason));
    failed = true;
  }
  err << notices;
  if (ReadingFailed(input, "identify", err)) return kExitUsage;
  return failed ? kExitRowFailed : 0;
}

}  // namespace cli
