#include "cli/fix_command.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <memory>
#include <ostream>
#include <utility>

#include "cli/command_options.h"
#include "cli/csv.h"
#include "cli/fix_runs.h"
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

// The lines of the fix: one per sight outside the runs, then one per run.
struct FixLines {
  std::vector<FixLine> lines;
  std::vector<int> ofSight;  // the line of each sight, -1 for a sight of a run
  std::vector<int> ofRun;    // the line of each run
  std::vector<int> runOf;    // the run of each sight, -1 for none
};

// The line of a sight (or of a run's middle sight), advanced to the time of the last sight.
FixLine LineOf(const FixSight& s, const FixSight& last, double sigma) {
  FixLine line{s.result.gha, s.result.declination, s.result.observedAltitude, 0, 0, sigma};
  Run(s, last, line.runNorth, line.runEast);
  return line;
}

// Gathers the lines of the fix; a run's line takes the error of its fitted Ho - Hc.
FixLines GatherLines(const std::vector<FixSight>& sights, const std::vector<SightRun>& runs,
                     const FixSight& last) {
  FixLines l;
  l.runOf.assign(sights.size(), -1);
  for (std::size_t k = 0; k < runs.size(); ++k) {
    for (std::size_t i : runs[k].sights) l.runOf[i] = static_cast<int>(k);
  }
  for (std::size_t i = 0; i < sights.size(); ++i) {
    l.ofSight.push_back(l.runOf[i] < 0 ? static_cast<int>(l.lines.size()) : -1);
    if (l.runOf[i] < 0) l.lines.push_back(LineOf(sights[i], last, 0));
  }
  for (const SightRun& run : runs) {
    l.ofRun.push_back(static_cast<int>(l.lines.size()));
    l.lines.push_back(LineOf(run.line, last, run.fit.differenceError));
  }
  return l;
}

// The figures of every sight and of every run at the fix.
// Notes:
//  1. The sights of a run are not in the fix; their residuals are those of their own lines
//     at it, and the one named is the sight the run left out.
void Figures(const FixResult& f, const std::vector<FixSight>& sights, const std::vector<SightRun>& runs,
             const FixLines& l, const FixSight& last, std::vector<LineFigures>& ofSight,
             std::vector<LineFigures>& ofRun) {
  auto fromFix = [&](int line) {
    return LineFigures{f.azimuth[static_cast<std::size_t>(line)], f.residual[static_cast<std::size_t>(line)],
                       f.outlier == line};
  };
  ofSight.assign(sights.size(), {});
  for (std::size_t i = 0; i < sights.size(); ++i) {
    if (l.ofSight[i] >= 0) {
      ofSight[i] = fromFix(l.ofSight[i]);
      continue;
    }
    LineFigures& g = ofSight[i];
    g.residual = nav::LineResidual(LineOf(sights[i], last, 0), f.latitude, f.longitude, g.zn);
    const SightRun& run = runs[static_cast<std::size_t>(l.runOf[i])];
    g.outlier = run.fit.outlier >= 0 && run.sights[static_cast<std::size_t>(run.fit.outlier)] == i;
  }
  ofRun.clear();
  for (int line : l.ofRun) ofRun.push_back(fromFix(line));
}

// The warning of the fix record: the three lines that disagree, the weak geometry, or both.
std::string FixWarning(const FixResult& f) {
  std::string warning = f.threeLinesDisagree ? "lines disagree" : "";
  if (f.weak) warning += std::string(warning.empty() ? "" : "; ") + "weak geometry";
  return warning;
}

// The fix record and one record per line, as CSV; a book with runs adds each run's record
// after the last line of its sights, and the run columns at the end of every record.
void WriteCsv(const FixResult& f, const std::vector<FixSight>& sights, const std::vector<SightRun>& runs,
              const FixLines& l, const std::vector<LineFigures>& ofSight, const std::vector<LineFigures>& ofRun,
              const SightResult& last, std::ostream& out) {
  const bool withRuns = !runs.empty();
  out << "record,id,body,ut,lat,lon,lat_dm,lon_dm,semi_major_nmi,semi_minor_nmi,orientation_deg,"
         "sigma_nmi,zn,residual_nmi,warning" << (withRuns ? kRunColumns : "") << "\n";
  out << "fix,,," << Stamp(last) << ',' << Fixed(f.latitude, 8) << ',' << Fixed(f.longitude, 8) << ','
      << NavAngle(f.latitude, "N", "S") << ',' << NavAngle(f.longitude, "E", "W") << ','
      << Fixed(f.semiMajor, 3) << ',' << Fixed(f.semiMinor, 3) << ',' << Fixed(f.orientation, 1) << ','
      << Fixed(f.sigma, 3) << ",,," << FixWarning(f) << (withRuns ? ",,,,,," : "") << '\n';
  std::size_t nextRun = 0;
  for (std::size_t i = 0; i < sights.size(); ++i) {
    const SightResult& r = sights[i].result;
    out << "line," << CsvField(r.id) << ',' << CsvField(r.body) << ',' << Stamp(r) << ",,,,,,,,,"
        << Fixed(ofSight[i].zn, 1) << ',' << Fixed(ofSight[i].residual, 3) << ','
        << (ofSight[i].outlier ? "outlier" : "");
    if (withRuns) out << ',' << (l.runOf[i] < 0 ? std::string() : std::to_string(l.runOf[i] + 1)) << ",,,,,";
    out << '\n';
    // The runs whose last sight this was.
    for (; nextRun < runs.size() && runs[nextRun].sights.size() > 0 &&
           *std::max_element(runs[nextRun].sights.begin(), runs[nextRun].sights.end()) == i;
         ++nextRun) {
      WriteRunCsv(runs[nextRun], nextRun, ofRun[nextRun], out);
    }
  }
}

// The fix as one JSON object, its lines nested; a book with runs adds the run of each line
// and the runs after the lines.
void WriteJson(const FixResult& f, const std::vector<FixSight>& sights, const std::vector<SightRun>& runs,
               const FixLines& l, const std::vector<LineFigures>& ofSight, const std::vector<LineFigures>& ofRun,
               const SightResult& last, std::ostream& out) {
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
        << ",\"ut\":" << JsonString(Stamp(r)) << ",\"zn\":" << Fixed(ofSight[i].zn, 1)
        << ",\"residual_nmi\":" << Fixed(ofSight[i].residual, 3)
        << ",\"outlier\":" << (ofSight[i].outlier ? "true" : "false");
    if (!runs.empty()) out << ",\"run\":" << l.runOf[i] + 1;
    out << '}';
  }
  out << ']';
  if (!runs.empty()) WriteRunsJson(runs, ofRun, out);
  out << "}\n";
}

// Names the line that stands out, says that the geometry is weak, or that three lines disagree.
void Warn(const FixResult& f, const std::vector<FixSight>& sights, const std::vector<SightRun>& runs,
          const FixLines& l, std::ostream& err) {
  WarnRuns(sights, runs, err);
  if (f.outlier >= 0) {
    const double off = std::fabs(f.residual[static_cast<std::size_t>(f.outlier)]);
    const auto sight = std::find(l.ofSight.begin(), l.ofSight.end(), f.outlier);
    if (sight != l.ofSight.end()) {
      const FixSight& s = sights[static_cast<std::size_t>(sight - l.ofSight.begin())];
      const std::string who = s.result.id.empty() ? s.result.body : "id " + ShownText(s.result.id) + ", " + s.result.body;
      err << console::Format("celnav fix: warning: the line of row %ld (%s) stands %.1f nmi off the fix, %.1f "
                             "times what its error allows; check that sight",
                             s.row, who.c_str(), off, f.outlierRatio)
          << '\n';
    } else {
      const std::size_t k = static_cast<std::size_t>(std::find(l.ofRun.begin(), l.ofRun.end(), f.outlier) - l.ofRun.begin());
      const SightRun& run = runs[k];
      err << console::Format("celnav fix: warning: the line of run %zu (%d sights of %s, first row %ld) stands "
                             "%.1f nmi off the fix, %.1f times what its error allows; check those sights",
                             k + 1, run.fit.used, run.line.result.body.c_str(), sights[run.sights.front()].row,
                             off, f.outlierRatio)
          << '\n';
    }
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
// the position it was reduced from and its run: a line per single sight, one per run of
// sights at its middle time, and the sight a run left out as an outlier of its own.
PlotSheet SheetOf(const FixResult& f, const std::vector<FixSight>& sights, const std::vector<SightRun>& runs,
                  const FixLines& l, const std::vector<LineFigures>& ofSight,
                  const std::vector<LineFigures>& ofRun, const FixSight& last) {
  PlotSheet sheet{Stamp(last.result), last.input.latitude, last.input.longitude, f.latitude, f.longitude,
                  f.semiMajor, f.semiMinor, f.orientation, f.sigma, {}};
  const auto add = [&](const FixSight& s, const FixLine& line, const LineFigures& g, int count) {
    const SightResult& r = s.result;
    SheetLine sl;
    sl.kind = count > 1 ? SheetLine::Kind::Run : SheetLine::Kind::Line;
    sl.sights = count;
    sl.body = r.body;
    sl.ut = Stamp(r);
    sl.assumedLatitude = r.latitude;
    sl.assumedLongitude = r.longitude;
    sl.runNorth = line.runNorth;
    sl.runEast = line.runEast;
    sl.azimuth = r.azimuth;
    sl.intercept = r.intercept;
    sl.fixAzimuth = g.zn;
    sl.residual = g.residual;
    sl.outlier = g.outlier;
    sheet.lines.push_back(sl);
  };
  // The lines of single sights, and the sight a run left out, drawn so that it stands out.
  for (std::size_t i = 0; i < sights.size(); ++i) {
    if (l.ofSight[i] >= 0) {
      add(sights[i], l.lines[static_cast<std::size_t>(l.ofSight[i])], ofSight[i], 1);
    } else if (ofSight[i].outlier) {
      add(sights[i], LineOf(sights[i], last, 0), ofSight[i], 1);
      sheet.lines.back().inFix = false;
    }
  }
  // One line for each run, at its middle time.
  for (std::size_t k = 0; k < runs.size(); ++k) {
    add(runs[k].line, l.lines[static_cast<std::size_t>(l.ofRun[k])], ofRun[k],
        static_cast<int>(runs[k].sights.size()) - (runs[k].fit.outlier >= 0 ? 1 : 0));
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
  // Every sight reduced from its own DR position.
  SightComputer computer(options.refractionFactor);
  std::vector<FixSight> sights;
  const bool failed = !WorkEverySight(input, computer, "fix", err, [&](FixSight& s, RowFault&) {
    sights.push_back(std::move(s));
    return true;
  });
  // A book not read to its end gives no fix: the lines read may not be all it holds.
  if (ReadingFailed(input, "fix", err)) return kExitUsage;
  if (sights.size() < 2) {
    err << "celnav fix: a fix needs two or more lines; " << sights.size() << " could be read\n";
    return kExitRowFailed;
  }
  // The lines, advanced to the time of the last sight; each run of sights of one body is
  // one line at its middle time.
  std::size_t lastIndex = 0;
  for (std::size_t i = 1; i < sights.size(); ++i) {
    if (sights[i].result.utSeconds >= sights[lastIndex].result.utSeconds) lastIndex = i;
  }
  const FixSight& last = sights[lastIndex];
  const double floor = options.sigmaMinutes > 0 ? options.sigmaMinutes : nav::kLineSigmaMinutes;
  const std::vector<SightRun> runs = FindSightRuns(sights, computer, floor);
  const FixLines lines = GatherLines(sights, runs, last);
  if (lines.lines.size() < 2) {
    err << "celnav fix: a fix needs two or more lines; the " << sights.size() << " sights read give "
        << lines.lines.size() << " (a run of sights of one body is one line)\n";
    return kExitRowFailed;
  }
  const FixResult f = nav::LeastSquaresFix(lines.lines, last.input.latitude, last.input.longitude,
                               options.sigmaMinutes);
  if (!f.ok) {
    err << "celnav fix: no fix: " << f.why << '\n';
    return kExitRowFailed;
  }
  std::vector<LineFigures> ofSight, ofRun;
  Figures(f, sights, runs, lines, last, ofSight, ofRun);
  if (options.json) {
    WriteJson(f, sights, runs, lines, ofSight, ofRun, last.result, out);
  } else {
    WriteCsv(f, sights, runs, lines, ofSight, ofRun, last.result, out);
  }
  Warn(f, sights, runs, lines, err);
  // The plotting sheet, after the text so that a path that cannot be written loses none of it.
  if (!options.svgFile.empty() &&
      !WriteSvgFile(options.svgFile, DrawPlottingSheet(SheetOf(f, sights, runs, lines, ofSight, ofRun, last)))) {
    err << "celnav fix: cannot write the plotting sheet to '" << ShownText(options.svgFile) << "'\n";
    return kExitUsage;
  }
  return failed ? kExitRowFailed : 0;
}

}  // namespace cli
