#include "cli/fix_command.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <istream>
#include <memory>
#include <ostream>
#include <utility>

#include "cli/command_options.h"
#include "cli/csv.h"
#include "cli/file_output.h"
#include "cli/fix_runs.h"
#include "cli/gnss_dr.h"
#include "cli/track_files.h"
#include "cli/plotting_sheet.h"
#include "cli/svg_writer.h"
#include "nav/least_squares_fix.h"
#include "cli/reduce_command.h"
#include "cli/sight_book.h"
#include "cli/sight_computation.h"
#include "console/format.h"
#include "nav/angles.h"
#include "nav/sight_checks.h"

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
void Run(const FixSights& book, const FixSight& s, const FixSight& last, double& north, double& east) {
  north = east = 0;
  if (book.HasRun(s)) {
    const CourseSpeed& c = book.Course(s);
    const double hours = (last.utSeconds - s.utSeconds) / 3600.0;
    north = c.speed * hours * std::cos(c.course * kR);
    east = c.speed * hours * std::sin(c.course * kR);
    return;
  }
  const double dLat = last.latitude - s.latitude;
  double dLon = last.longitude - s.longitude;
  dLon = nav::NormSignedDegrees(dLon);
  const double mid = (last.latitude + s.latitude) / 2.0;
  north = dLat * 60.0;
  east = dLon * 60.0 * std::cos(mid * kR);
}

// Why a sight does not enter the fix.
enum class Barred { No, BelowHorizon, LargeIntercept };

// Whether a sight may enter the fix: not when its body is below the horizon at the DR
// position (Hc below 0) or its intercept exceeds nav::kInterceptMostMinutes; such a line is
// a blunder or a DR far out, and no fix is the better for it.
Barred BarOf(const FixSight& r) {
  if (r.computedAltitude < 0) return Barred::BelowHorizon;
  if (std::fabs(InterceptOf(r)) > nav::kInterceptMostMinutes) return Barred::LargeIntercept;
  return Barred::No;
}

// The lines of the fix: one per single sight (outside the runs and not barred), in the
// book's order, then one per run.
struct FixLines {
  std::vector<FixLine> lines;  // given to the fix, and let go once it is solved
  std::size_t count = 0;       // the lines
  std::size_t singles = 0;     // the lines of single sights
  std::vector<int> before;     // the single sights before each sight
  std::vector<int> runOf;      // the run of each sight, -1 for none
  std::vector<Barred> barred;  // why each sight does not enter the fix
  std::size_t barredCount = 0;

  bool Single(std::size_t i) const { return runOf[i] < 0 && barred[i] == Barred::No; }
  // The line of sight i, -1 for a sight of a run or one barred.
  int OfSight(std::size_t i) const { return Single(i) ? before[i] : -1; }
  int OfRun(std::size_t k) const { return static_cast<int>(singles + k); }
  // The sight of a line, -1 for a run's line; the single sight of line j is the last sight
  // with j single sights before it.
  int SightOf(int line) const {
    if (static_cast<std::size_t>(line) >= singles) return -1;
    return static_cast<int>(std::upper_bound(before.begin(), before.end(), line) - before.begin()) - 1;
  }
  // The run of a line, -1 for a sight's line.
  int RunOfLine(int line) const {
    return static_cast<std::size_t>(line) < singles ? -1 : static_cast<int>(static_cast<std::size_t>(line) - singles);
  }
};

// The line of a sight (or of a run's middle sight), advanced to the time of the last sight.
FixLine LineOf(const FixSights& book, const FixSight& s, const FixSight& last, double sigma) {
  FixLine line{s.gha, s.declination, s.observedAltitude, 0, 0, sigma};
  Run(book, s, last, line.runNorth, line.runEast);
  return line;
}

// Gathers the lines of the fix; a run's line takes the error of its fitted Ho - Hc.
// Given: barred, why each sight does not enter (all Barred::No with --keep-all).
FixLines GatherLines(const FixSights& book, const SightRuns& runs,
                     const FixSight& last, std::vector<Barred> barred) {
  const SightPages& sights = book.sights;
  FixLines l;
  l.barred = std::move(barred);
  l.runOf.assign(sights.size(), -1);
  for (std::size_t k = 0; k < runs.size(); ++k) {
    for (std::size_t i : runs[k].sights) l.runOf[i] = static_cast<int>(k);
  }
  // Each vector at its size once: a book may hold a million sights.
  l.before.resize(sights.size());
  for (std::size_t i = 0; i < sights.size(); ++i) {
    l.before[i] = static_cast<int>(l.singles);
    if (l.Single(i)) ++l.singles;
    if (l.barred[i] != Barred::No) ++l.barredCount;
  }
  l.count = l.singles + runs.size();
  l.lines.reserve(l.count);
  for (std::size_t i = 0; i < sights.size(); ++i) {
    if (l.Single(i)) l.lines.push_back(LineOf(book, sights[i], last, 0));
  }
  for (const SightRun& run : runs) l.lines.push_back(LineOf(book, run.line, last, run.fit.differenceError));
  return l;
}

// The runs among the sights that enter the fix, their indices those of the whole book.
SightRuns RunsOfSightsEntering(const FixSights& book, const std::vector<Barred>& barred,
                                           SightComputer& computer, double floor) {
  std::vector<std::size_t> entering;
  if (!std::all_of(barred.begin(), barred.end(), [](Barred b) { return b == Barred::No; })) {
    for (std::size_t i = 0; i < barred.size(); ++i) {
      if (barred[i] == Barred::No) entering.push_back(i);
    }
    // Every sight barred: no runs.
    if (entering.empty()) return {};
  }
  return FindSightRuns(book, entering, computer, floor);
}

// The figures of every sight and of every run at the fix, worked as each is written, so
// that none is kept for the whole book.
// Notes:
//  1. The sights of a run are not in the fix; their residuals are those of their own lines
//     at it, and the one named is the sight the run left out.
class FixFigures {
 public:
  FixFigures(const FixResult& f, const FixSights& book, const SightRuns& runs, const FixLines& l,
             const FixSight& last)
      : f_(f), book_(book), runs_(runs), l_(l), last_(last), leftOut_(l.count, false) {
    for (int line : f.leftOut) leftOut_[static_cast<std::size_t>(line)] = true;
  }
  // Whether the fix left out a line.
  bool LeftOut(std::size_t line) const { return leftOut_[line]; }
  LineFigures OfSight(std::size_t i) const {
    const int line = l_.OfSight(i);
    if (line >= 0) return OfLine(line);
    LineFigures g;
    g.residual = nav::LineResidual(LineOf(book_, book_.sights[i], last_, 0), f_.latitude, f_.longitude, g.zn);
    if (l_.barred[i] != Barred::No) {
      g.outlier = true;
      return g;
    }
    const SightRun& run = runs_[static_cast<std::size_t>(l_.runOf[i])];
    g.outlier = run.fit.outlier >= 0 && run.sights[static_cast<std::size_t>(run.fit.outlier)] == i;
    return g;
  }
  LineFigures OfRun(std::size_t k) const { return OfLine(l_.OfRun(k)); }

 private:
  LineFigures OfLine(int line) const {
    const std::size_t j = static_cast<std::size_t>(line);
    return LineFigures{f_.azimuth[j], f_.residual[j], f_.outlier == line || leftOut_[j]};
  }
  const FixResult& f_;
  const FixSights& book_;
  const SightRuns& runs_;
  const FixLines& l_;
  const FixSight& last_;
  std::vector<bool> leftOut_;
};

// A sight as the warning of the fix names it: its id, or its row when it has none, and body.
std::string SightName(const FixSights& book, std::size_t i) {
  const FixSight& s = book.sights[i];
  const std::string_view id = book.Id(s);
  return (id.empty() ? "row " + std::to_string(book.Row(i)) : std::string(id)) + " " + book.Body(s);
}

// A line of the fix as the warning names it: its sight's, or its run's number and body.
std::string LineName(const FixSights& book, const SightRuns& runs, const FixLines& l,
                     int line) {
  const int sight = l.SightOf(line);
  if (sight >= 0) return SightName(book, static_cast<std::size_t>(sight));
  const std::size_t k = static_cast<std::size_t>(l.RunOfLine(line));
  return "run " + std::to_string(k + 1) + " " + book.Body(runs[k].line);
}

// The warning of the fix record: each line left out and why ("left out: s3 ALTAIR, 6.3
// sigma"), the three lines that disagree, the weak geometry; parted by "; ".
std::string FixWarning(const FixResult& f, const FixSights& book, const SightRuns& runs,
                       const FixLines& l) {
  const SightPages& sights = book.sights;
  std::string warning;
  const auto add = [&](const std::string& words) { warning += (warning.empty() ? "" : "; ") + words; };
  for (std::size_t i = 0; i < sights.size() && l.barredCount > 0; ++i) {
    if (l.barred[i] == Barred::BelowHorizon) add("left out: " + SightName(book, i) + ", below the horizon");
    if (l.barred[i] == Barred::LargeIntercept) {
      add("left out: " + SightName(book, i) + ", intercept " + Fixed(std::fabs(InterceptOf(sights[i])), 1) + "'");
    }
  }
  for (std::size_t j = 0; j < f.leftOut.size(); ++j) {
    add("left out: " + LineName(book, runs, l, f.leftOut[j]) + ", " + Fixed(f.leftOutRatio[j], 1) + " sigma");
  }
  if (f.threeLinesDisagree) add("lines disagree");
  if (f.weak) add("weak geometry");
  return warning;
}

// The fix record and one record per line, as CSV; a book with runs adds each run's record
// after the last line of its sights, and the run columns at the end of every record.
void WriteCsv(const FixResult& f, const FixSights& book, const SightRuns& runs,
              const FixLines& l, const FixFigures& figures, const FixSight& last, const GnssCheck* gnss,
              std::ostream& out) {
  const SightPages& sights = book.sights;
  const bool withRuns = !runs.empty();
  // With a GNSS log, its columns end every record; only the fix record fills them.
  const char* noGnss = gnss != nullptr ? ",,,," : "";
  out << "record,id,body,ut,lat,lon,lat_dm,lon_dm,semi_major_nmi,semi_minor_nmi,orientation_deg,"
         "sigma_nmi,zn,residual_nmi,warning" << (withRuns ? kRunColumns : "") << (gnss != nullptr ? kGnssColumns : "")
      << "\n";
  out << "fix,,," << StampOf(last) << ',' << Fixed(f.latitude, 8) << ',' << Fixed(f.longitude, 8) << ','
      << NavAngle(f.latitude, "N", "S") << ',' << NavAngle(f.longitude, "E", "W") << ','
      << Fixed(f.semiMajor, 3) << ',' << Fixed(f.semiMinor, 3) << ',' << Fixed(f.orientation, 1) << ','
      << Fixed(f.sigma, 3) << ",,," << CsvField(FixWarning(f, book, runs, l)) << (withRuns ? ",,,,,," : "");
  if (gnss != nullptr && gnss->ok) {
    out << ',' << Fixed(gnss->latitude, 8) << ',' << Fixed(gnss->longitude, 8) << ',' << Fixed(gnss->distance, 3)
        << ',' << Fixed(gnss->bearing, 1);
  } else {
    out << noGnss;
  }
  out << '\n';
  std::size_t nextRun = 0;
  for (std::size_t i = 0; i < sights.size(); ++i) {
    const FixSight& r = sights[i];
    const LineFigures g = figures.OfSight(i);
    out << "line," << CsvField(book.Id(r)) << ',' << CsvField(book.Body(r)) << ',' << StampOf(r) << ",,,,,,,,,"
        << Fixed(g.zn, 1) << ',' << Fixed(g.residual, 3) << ',' << (g.outlier ? "outlier" : "");
    if (withRuns) out << ',' << (l.runOf[i] < 0 ? std::string() : std::to_string(l.runOf[i] + 1)) << ",,,,,";
    out << noGnss << '\n';
    // The runs whose last sight this was.
    for (; nextRun < runs.size() && runs[nextRun].sights.size() > 0 &&
           *std::max_element(runs[nextRun].sights.begin(), runs[nextRun].sights.end()) == i;
         ++nextRun) {
      WriteRunCsv(book, runs[nextRun], nextRun, figures.OfRun(nextRun), out, noGnss);
    }
  }
}

// The fix as one JSON object, its lines nested; a book with runs adds the run of each line
// and the runs after the lines.
void WriteJson(const FixResult& f, const FixSights& book, const SightRuns& runs,
               const FixLines& l, const FixFigures& figures, const FixSight& last, const GnssCheck* gnss,
               std::ostream& out) {
  const SightPages& sights = book.sights;
  out << "{\"ut\":" << JsonString(StampOf(last)) << ",\"lat\":" << Fixed(f.latitude, 8)
      << ",\"lon\":" << Fixed(f.longitude, 8) << ",\"lat_dm\":" << JsonString(NavAngle(f.latitude, "N", "S"))
      << ",\"lon_dm\":" << JsonString(NavAngle(f.longitude, "E", "W"))
      << ",\"semi_major_nmi\":" << Fixed(f.semiMajor, 3) << ",\"semi_minor_nmi\":" << Fixed(f.semiMinor, 3)
      << ",\"orientation_deg\":" << Fixed(f.orientation, 1) << ",\"sigma_nmi\":" << Fixed(f.sigma, 3)
      << ",\"lines_disagree\":" << (f.threeLinesDisagree ? "true" : "false")
      << ",\"warning\":" << JsonString(FixWarning(f, book, runs, l)) << ",\"lines\":[";
  for (std::size_t i = 0; i < sights.size(); ++i) {
    const FixSight& r = sights[i];
    const LineFigures g = figures.OfSight(i);
    out << (i > 0 ? "," : "") << "{\"id\":" << JsonString(std::string(book.Id(r))) << ",\"body\":"
        << JsonString(book.Body(r)) << ",\"ut\":" << JsonString(StampOf(r)) << ",\"zn\":" << Fixed(g.zn, 1)
        << ",\"residual_nmi\":" << Fixed(g.residual, 3) << ",\"outlier\":" << (g.outlier ? "true" : "false");
    if (!runs.empty()) out << ",\"run\":" << l.runOf[i] + 1;
    out << '}';
  }
  out << ']';
  if (!runs.empty()) WriteRunsJson(book, runs, [&](std::size_t k) { return figures.OfRun(k); }, out);
  if (gnss != nullptr && gnss->ok) {
    out << ",\"gnss_lat\":" << Fixed(gnss->latitude, 8) << ",\"gnss_lon\":" << Fixed(gnss->longitude, 8)
        << ",\"gnss_error_nmi\":" << Fixed(gnss->distance, 3) << ",\"gnss_bearing\":" << Fixed(gnss->bearing, 1);
  } else if (gnss != nullptr) {
    out << ",\"gnss_lat\":null,\"gnss_lon\":null,\"gnss_error_nmi\":null,\"gnss_bearing\":null";
  }
  out << "}\n";
}

// How the warnings name a sight: its row, and its id and body.
std::string Who(const FixSights& book, std::size_t i) {
  const FixSight& s = book.sights[i];
  const std::string who = book.Id(s).empty() ? book.Body(s) : "id " + ShownText(book.Id(s)) + ", " + book.Body(s);
  return "row " + std::to_string(book.Row(i)) + " (" + who + ")";
}

// Tells of a line of the fix that stands out.
// Given: line; off, its distance from the fix (nmi); ratio; leftOut, whether the fix left it
//   out (its distance is then from the fix of the others); kept, what follows the advice to
//   check a line kept.
void WarnStandingOut(const FixSights& book, const SightRuns& runs, const FixLines& l,
                     int line, double off, double ratio, bool leftOut, const char* kept, std::ostream& err) {
  const char* fix = leftOut ? "the fix of the others" : "the fix";
  const char* done = leftOut ? "it is left out of the fix (--keep-all keeps it)" : "";
  const int sight = l.SightOf(line);
  if (sight >= 0) {
    err << console::Format("celnav fix: warning: the line of %s stands %.1f nmi off %s, %.1f times what its "
                           "error allows; %s%s",
                           Who(book, static_cast<std::size_t>(sight)).c_str(), off, fix, ratio, leftOut ? done : "check that sight", kept)
        << '\n';
    return;
  }
  const std::size_t k = static_cast<std::size_t>(l.RunOfLine(line));
  const SightRun& run = runs[k];
  err << console::Format("celnav fix: warning: the line of run %zu (%d sights of %s, first row %ld) stands "
                         "%.1f nmi off %s, %.1f times what its error allows; %s%s",
                         k + 1, run.fit.used, book.Body(run.line).c_str(), book.Row(run.sights.front()), off, fix,
                         ratio, leftOut ? done : "check those sights", kept)
      << '\n';
}

// Names the lines left out and the line that stands out, says that the geometry is weak,
// or that three lines disagree.
void Warn(const FixResult& f, const FixSights& book, const SightRuns& runs,
          const FixLines& l, bool keepAll, std::ostream& err) {
  const SightPages& sights = book.sights;
  WarnRuns(book, runs, err);
  for (std::size_t i = 0; i < sights.size() && l.barredCount > 0; ++i) {
    const FixSight& r = sights[i];
    if (l.barred[i] == Barred::BelowHorizon) {
      err << console::Format("celnav fix: warning: the body of %s is below the horizon at the DR position (Hc %.1f "
                             "deg); it is left out of the fix",
                             Who(book, i).c_str(), r.computedAltitude)
          << '\n';
    } else if (l.barred[i] == Barred::LargeIntercept) {
      err << console::Format("celnav fix: warning: the intercept of %s is %.1f', over %.0f'; it is left out of the fix",
                             Who(book, i).c_str(), std::fabs(InterceptOf(r)), nav::kInterceptMostMinutes)
          << '\n';
    }
  }
  for (std::size_t j = 0; j < f.leftOut.size(); ++j) {
    const int line = f.leftOut[j];
    WarnStandingOut(book, runs, l, line, std::fabs(f.residual[static_cast<std::size_t>(line)]), f.leftOutRatio[j],
                    true, "", err);
  }
  if (f.outlier >= 0) {
    // Kept when the fix may leave out no more.
    const bool full = !keepAll && !f.leftOut.empty() && f.leftOut.size() == f.residual.size() / 3;
    WarnStandingOut(book, runs, l, f.outlier, std::fabs(f.residual[static_cast<std::size_t>(f.outlier)]),
                    f.outlierRatio, false, full ? "; it is kept, as no more than a third of the lines are left out" : "",
                    err);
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
// sights at its middle time, and the sight a run left out as an outlier of its own. A line
// the fix left out is drawn apart as well; a sight barred from the fix is listed but does
// not widen the sheet, its line lying 60 miles or more away.
PlotSheet SheetOf(const FixResult& f, const FixSights& book, const SightRuns& runs,
                  const FixLines& l, const FixFigures& figures, const FixSight& last, const GnssCheck* gnss,
                  bool keepEveryLine) {
  const SightPages& sights = book.sights;
  PlotSheet sheet{StampOf(last), last.latitude, last.longitude, f.latitude, f.longitude,
                  f.semiMajor, f.semiMinor, f.orientation, f.sigma, {}, {}};
  sheet.keepEveryLine = keepEveryLine;
  if (gnss != nullptr && gnss->ok) {
    sheet.hasGnss = true;
    sheet.gnssLatitude = gnss->latitude;
    sheet.gnssLongitude = gnss->longitude;
    sheet.gnssError = gnss->distance;
    sheet.gnssBearing = gnss->bearing;
  }
  // Each line as the sheet takes it; the sheet keeps the few it draws.
  const auto lineOf = [&](const FixSight& s, const FixLine& line, double intercept, const LineFigures& g, int count) {
    const FixSight& r = s;
    SheetLine sl;
    sl.kind = count > 1 ? SheetLine::Kind::Run : SheetLine::Kind::Line;
    sl.sights = count;
    sl.body = book.Body(r);
    sl.ut = StampOf(r);
    // The position it was reduced from: the DR, a longitude of 0 as +0.
    sl.assumedLatitude = r.latitude;
    sl.assumedLongitude = r.longitude == 0 ? 0.0 : r.longitude;
    sl.runNorth = line.runNorth;
    sl.runEast = line.runEast;
    sl.azimuth = r.azimuth;
    sl.intercept = intercept;
    sl.fixAzimuth = g.zn;
    sl.residual = g.residual;
    sl.outlier = g.outlier;
    return sl;
  };
  const auto leaveOut = [](SheetLine& sl, bool framed) {
    sl.inFix = false;
    sl.leftOut = true;
    sl.framed = framed;
  };
  // The lines of single sights, the sight a run left out, drawn so that it stands out, and
  // the lines left out of the fix.
  for (std::size_t i = 0; i < sights.size(); ++i) {
    const int line = l.OfSight(i);
    const LineFigures g = figures.OfSight(i);
    if (line < 0 && l.barred[i] == Barred::No && !g.outlier) continue;
    SheetLine sl = lineOf(sights[i], LineOf(book, sights[i], last, 0), InterceptOf(sights[i]), g, 1);
    if (line >= 0) {
      if (figures.LeftOut(static_cast<std::size_t>(line))) leaveOut(sl, true);
    } else if (l.barred[i] != Barred::No) {
      leaveOut(sl, false);
    } else {
      sl.inFix = false;
    }
    AddSheetLine(sheet, sl);
  }
  // One line for each run, at its middle time.
  for (std::size_t k = 0; k < runs.size(); ++k) {
    const std::size_t line = static_cast<std::size_t>(l.OfRun(k));
    SheetLine sl = lineOf(runs[k].line, LineOf(book, runs[k].line, last, 0), runs[k].intercept, figures.OfRun(k),
                          static_cast<int>(runs[k].sights.size()) - (runs[k].fit.outlier >= 0 ? 1 : 0));
    if (figures.LeftOut(line)) leaveOut(sl, true);
    AddSheetLine(sheet, sl);
  }
  // What the sheet says of the lines left out.
  const std::string warning = FixWarning(f, book, runs, l);
  for (std::size_t at = 0; at != std::string::npos && !warning.empty();) {
    const std::size_t end = warning.find("; ", at);
    const std::string part = warning.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (part.rfind("left out: ", 0) == 0) sheet.leftOut.push_back(part.substr(10));
    at = end == std::string::npos ? end : end + 2;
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
  // The sheet may not take the place of the book it is drawn from, a file named or the one
  // standard input reads.
  if (!options.svgFile.empty() && OutputOverInput(input, options.svgFile, "the plotting sheet", "fix", err)) {
    return kExitUsage;
  }
  if (!TrackFilesAllowed(input, "fix", err)) return kExitUsage;
  // Every sight reduced from its own DR position.
  SightComputer computer(options.refractionFactor);
  FixSights book;
  SightPages& sights = book.sights;
  const bool failed = !WorkEverySight(input, computer, "fix", err, [&](BookSight& s, RowFault&) {
    sights.push_back(book.Compact(s.row, s.input, s.result));
    return true;
  });
  // A book not read to its end gives no fix: the lines read may not be all it holds.
  if (ReadingFailed(input, "fix", err)) return kExitUsage;
  book.Trim();
  if (sights.size() < 2) {
    err << "celnav fix: a fix needs two or more lines; " << sights.size() << " could be read\n";
    return kExitRowFailed;
  }
  // The lines, advanced to the time of the last sight; each run of sights of one body is
  // one line at its middle time.
  std::size_t lastIndex = 0;
  for (std::size_t i = 1; i < sights.size(); ++i) {
    if (sights[i].utSeconds >= sights[lastIndex].utSeconds) lastIndex = i;
  }
  const FixSight& last = sights[lastIndex];
  const double floor = options.sigmaMinutes > 0 ? options.sigmaMinutes : nav::kLineSigmaMinutes;
  // The sights barred from the fix take no part in the runs either.
  std::vector<Barred> barred(sights.size(), Barred::No);
  if (!options.keepAll) {
    for (std::size_t i = 0; i < sights.size(); ++i) barred[i] = BarOf(sights[i]);
  }
  const SightRuns runs = RunsOfSightsEntering(book, barred, computer, floor);
  FixLines lines = GatherLines(book, runs, last, std::move(barred));
  if (lines.lines.size() < 2) {
    err << "celnav fix: a fix needs two or more lines; the " << sights.size() << " sights read give "
        << lines.lines.size() << " (a run of sights of one body is one line";
    if (lines.barredCount > 0) {
      err << "; " << lines.barredCount << " left out, below the horizon or with an intercept over 60', which "
          << "--keep-all takes";
    }
    err << ")\n";
    return kExitRowFailed;
  }
  FixResult f =
      options.keepAll
          ? nav::LeastSquaresFix(lines.lines, last.latitude, last.longitude, options.sigmaMinutes)
          : nav::FixLeavingOutBlunders(lines.lines, last.latitude, last.longitude, options.sigmaMinutes);
  if (!f.ok) {
    err << "celnav fix: no fix: " << f.why << '\n';
    return kExitRowFailed;
  }
  // What is written follows from the sights and the fix: the lines and the ratios of the
  // test for blunders go before it.
  std::vector<FixLine>().swap(lines.lines);
  std::vector<double>().swap(f.ratio);
  const FixFigures figures(f, book, runs, lines, last);
  // The receiver's position at the time of the fix, with --nmea.
  GnssCheck check;
  const GnssCheck* gnss = nullptr;
  if (input.HasGnss()) {
    check = CheckAgainstGnss(input.track, last.utSeconds, f.latitude, f.longitude);
    gnss = &check;
  }
  if (options.json) {
    WriteJson(f, book, runs, lines, figures, last, gnss, out);
  } else {
    WriteCsv(f, book, runs, lines, figures, last, gnss, out);
  }
  Warn(f, book, runs, lines, options.keepAll, err);
  if (gnss != nullptr && !gnss->ok) {
    err << "celnav fix: warning: no GNSS position at the time of the fix: " << gnss->why
        << "; the gnss columns are empty\n";
  }
  // The plotting sheet, after the text so that a path that cannot be written loses none of it.
  const bool drawn = !options.svgFile.empty() || !options.gpxFile.empty() || !options.kmlFile.empty();
  const bool tracks = !options.gpxFile.empty() || !options.kmlFile.empty();
  const PlotSheet sheet = drawn ? SheetOf(f, book, runs, lines, figures, last, gnss, tracks) : PlotSheet{};
  if (!options.svgFile.empty()) {
    std::string why;
    if (!WriteSvgFile(options.svgFile, DrawPlottingSheet(sheet), why)) {
      err << "celnav fix: cannot write the plotting sheet to '" << ShownText(options.svgFile) << "': " << why << '\n';
      return kExitUsage;
    }
    if (SheetLineCount(sheet) > kSheetMostLines) {
      err << "celnav fix: the plotting sheet draws the first " << kSheetMostLines << " of its " << SheetLineCount(sheet)
          << " lines\n";
    }
  }
  if (drawn && !WriteTrackFiles(options, TrackOfFix(sheet), "fix", err)) return kExitUsage;
  return failed ? kExitRowFailed : 0;
}

}  // namespace cli
