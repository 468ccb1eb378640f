#include "cli/fix_command.h"

#include <cmath>
#include <istream>
#include <memory>
#include <ostream>

#include "cli/command_options.h"
#include "cli/csv.h"
#include "cli/plotting_sheet.h"
#include "cli/svg_writer.h"
#include "nav/least_squares_fix.h"
#include "cli/reduce_command.h"
#include "cli/sight_book.h"
#include "cli/sight_computation.h"
#include "console/format.h"
#include "nav/angles.h"

namespace cli {

using nav::FixLine;
using nav::FixResult;

namespace {

constexpr double kR = nav::kRadiansPerDegree;

// A sight of the fix: its row, what was read and what was computed.
struct FixSight {
  long row;
  SightInput input;
  SightResult result;
};

// The run of the ship from a sight to the last one, nautical miles north and east.
// Notes:
//  1. A row with a course and speed gives the run as speed x time along the course (the
//     rows may then all give one DR position); any other row gives it as the change of DR
//     to the last row (mid-latitude sailing); rows with one position and no course and
//     speed make a fix with the ship standing still.
void Run(const FixSight& s, const FixSight& last, double& north, double& east) {
  north = east = 0;
  if (s.input.hasRun) {
    const double hours = (last.result.utSeconds - s.result.utSeconds) / 3600.0;
    north = s.input.speed * hours * std::cos(s.input.course * kR);
    east = s.input.speed * hours * std::sin(s.input.course * kR);
    return;
  }
  const double dLat = last.input.latitude - s.input.latitude;
  double dLon = last.input.longitude - s.input.longitude;
  dLon = nav::NormSignedDegrees(dLon);
  const double mid = (last.input.latitude + s.input.latitude) / 2.0;
  north = dLat * 60.0;
  east = dLon * 60.0 * std::cos(mid * kR);
}

// The warning of the fix record: the three lines that disagree, the weak geometry, or both.
std::string FixWarning(const FixResult& f) {
  std::string warning = f.threeLinesDisagree ? "lines disagree" : "";
  if (f.weak) warning += std::string(warning.empty() ? "" : "; ") + "weak geometry";
  return warning;
}

// The fix record and one record per line, as CSV.
void WriteCsv(const FixResult& f, const std::vector<FixSight>& sights, const SightResult& last,
              std::ostream& out) {
  out << "record,id,body,ut,lat,lon,lat_dm,lon_dm,semi_major_nmi,semi_minor_nmi,orientation_deg,"
         "sigma_nmi,zn,residual_nmi,warning\n";
  out << "fix,,," << Stamp(last) << ',' << Fixed(f.latitude, 8) << ',' << Fixed(f.longitude, 8) << ','
      << NavAngle(f.latitude, "N", "S") << ',' << NavAngle(f.longitude, "E", "W") << ','
      << Fixed(f.semiMajor, 3) << ',' << Fixed(f.semiMinor, 3) << ',' << Fixed(f.orientation, 1) << ','
      << Fixed(f.sigma, 3) << ",,," << FixWarning(f) << '\n';
  for (std::size_t i = 0; i < sights.size(); ++i) {
    const SightResult& r = sights[i].result;
    out << "line," << CsvField(r.id) << ',' << CsvField(r.body) << ',' << Stamp(r) << ",,,,,,,,,"
        << Fixed(f.azimuth[i], 1) << ',' << Fixed(f.residual[i], 3) << ','
        << (f.outlier == static_cast<int>(i) ? "outlier" : "") << '\n';
  }
}

// The fix as one JSON object, its lines nested.
void WriteJson(const FixResult& f, const std::vector<FixSight>& sights, const SightResult& last,
               std::ostream& out) {
  out << "{\"ut\":" << JsonString(Stamp(last)) << ",\"lat\":" << Fixed(f.latitude, 8)
      << ",\"lon\":" << Fixed(f.longitude, 8) << ",\"lat_dm\":" << JsonString(NavAngle(f.latitude, "N", "S"))
      << ",\"lon_dm\":" << JsonString(NavAngle(f.longitude, "E", "W"))
      << ",\"semi_major_nmi\":" << Fixed(f.semiMajor, 3) << ",\"semi_minor_nmi\":" << Fixed(f.semiMinor, 3)
      << ",\"orientation_deg\":" << Fixed(f.orientation, 1) << ",\"sigma_nmi\":" << Fixed(f.sigma, 3)
      << ",\"lines_disagree\":" << (f.threeLinesDisagree ? "true" : "false")
      << ",\"warning\":" << JsonString(FixWarning(f)) << ",\"lines\":[";
  for (std::size_t i = 0; i < sights.size(); ++i) {
    const SightResult& r = sights[i].result;
    out << (i > 0 ? "," : "") << "{\"id\":" << JsonString(r.id) << ",\"body\":" << JsonString(r.body)
        << ",\"ut\":" << JsonString(Stamp(r)) << ",\"zn\":" << Fixed(f.azimuth[i], 1)
        << ",\"residual_nmi\":" << Fixed(f.residual[i], 3)
        << ",\"outlier\":" << (f.outlier == static_cast<int>(i) ? "true" : "false") << '}';
  }
  out << "]}\n";
}

// Names the line that stands out, says that the geometry is weak, or that three lines disagree.
void Warn(const FixResult& f, const std::vector<FixSight>& sights, std::ostream& err) {
  if (f.outlier >= 0) {
    const FixSight& s = sights[static_cast<std::size_t>(f.outlier)];
    const std::string who = s.result.id.empty() ? s.result.body : "id " + ShownText(s.result.id) + ", " + s.result.body;
    err << console::Format("celnav fix: warning: the line of row %ld (%s) stands %.1f nmi off the fix, %.1f "
                           "times what its error allows; check that sight",
                           s.row, who.c_str(), std::fabs(f.residual[static_cast<std::size_t>(f.outlier)]),
                           f.outlierRatio)
        << '\n';
  }
  if (f.weak) {
    err << console::Format("celnav fix: warning: weak fix: the best cut of two lines is %.1f deg and the 95%% "
                           "ellipse reaches %.1f nmi",
                           f.bestCut, f.semiMajor)
        << (f.bestCut < nav::kWeakCut ? "; a body at a wider angle to the others would make it sound" : "")
        << '\n';
  }
  if (f.threeLinesDisagree) {
    err << "celnav fix: warning: the three lines disagree by far more than their error; a fourth "
           "sight would show which one is wrong\n";
  }
}

// What the plotting sheet shows of the fix: the DR at its time, the fix, and each line with
// the position it was reduced from and its run.
PlotSheet SheetOf(const FixResult& f, const std::vector<FixSight>& sights, const std::vector<FixLine>& lines,
                  const FixSight& last) {
  PlotSheet sheet{Stamp(last.result), last.input.latitude, last.input.longitude, f.latitude, f.longitude,
                  f.semiMajor, f.semiMinor, f.orientation, f.sigma, {}};
  for (std::size_t i = 0; i < sights.size(); ++i) {
    const SightResult& r = sights[i].result;
    SheetLine l;
    l.body = r.body;
    l.ut = Stamp(r);
    l.assumedLatitude = r.latitude;
    l.assumedLongitude = r.longitude;
    l.runNorth = lines[i].runNorth;
    l.runEast = lines[i].runEast;
    l.azimuth = r.azimuth;
    l.intercept = r.intercept;
    l.fixAzimuth = f.azimuth[i];
    l.residual = f.residual[i];
    l.outlier = f.outlier == static_cast<int>(i);
    sheet.lines.push_back(l);
  }
  return sheet;
}

}  // namespace

// Reads every sight, reduces each from its own DR, advances the lines to the last sight
// and writes the fix; the warnings follow on err.
// Notes:
//  1. A book whose reading fails before its end gives no fix, as reduce tells the same fault:
//     a fix from the rows read so far would leave out lines without saying so.
int RunFixCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
  BookInput input;
  if (!OpenBook(args, "fix", in, err, input)) return kExitUsage;
  const CommandOptions& options = input.options;
  SightBook& book = *input.book;
  // Every sight reduced from its own DR position.
  SightComputer computer(options.refractionFactor);
  std::vector<FixSight> sights;
  bool failed = false;
  for (;;) {
    FixSight s{};
    RowFault fault;
    const SightBook::Step step = book.Next(s.input, fault);
    if (step == SightBook::Step::End) break;
    s.row = book.Row();
    s.input.assumedPosition = false;
    if (step == SightBook::Step::Sight && computer.Compute(s.input, s.result, fault)) {
      sights.push_back(s);
      continue;
    }
    err << RowMessage("fix", book.Row(), fault.column, fault.reason) << '\n';
    failed = true;
  }
  // A book not read to its end gives no fix: the lines read may not be all it holds.
  if (ReadingFailed(input, "fix", err)) return kExitUsage;
  if (sights.size() < 2) {
    err << "celnav fix: a fix needs two or more lines; " << sights.size() << " could be read\n";
    return kExitRowFailed;
  }
  // The lines, advanced to the time of the last sight.
  std::size_t lastIndex = 0;
  for (std::size_t i = 1; i < sights.size(); ++i) {
    if (sights[i].result.utSeconds >= sights[lastIndex].result.utSeconds) lastIndex = i;
  }
  const FixSight& last = sights[lastIndex];
  std::vector<FixLine> lines;
  for (const FixSight& s : sights) {
    FixLine line{s.result.gha, s.result.declination, s.result.observedAltitude, 0, 0};
    Run(s, last, line.runNorth, line.runEast);
    lines.push_back(line);
  }
  const FixResult f = nav::LeastSquaresFix(lines, last.input.latitude, last.input.longitude,
                               options.sigmaMinutes);
  if (!f.ok) {
    err << "celnav fix: no fix: " << f.why << '\n';
    return kExitRowFailed;
  }
  if (options.json) {
    WriteJson(f, sights, last.result, out);
  } else {
    WriteCsv(f, sights, last.result, out);
  }
  Warn(f, sights, err);
  // The plotting sheet, after the text so that a path that cannot be written loses none of it.
  if (!options.svgFile.empty() &&
      !WriteSvgFile(options.svgFile, DrawPlottingSheet(SheetOf(f, sights, lines, last)))) {
    err << "celnav fix: cannot write the plotting sheet to '" << ShownText(options.svgFile) << "'\n";
    return kExitUsage;
  }
  return failed ? kExitRowFailed : 0;
}

}  // namespace cli
