#include "cli/fix_runs.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "almanac/calendar.h"
#include "cli/csv.h"
#include "cli/result_format.h"
#include "console/format.h"
#include "nav/angles.h"

namespace cli {

namespace {

// The chains of sights of one body in time order that the time rule allows as runs.
// Given: sights. Returns: each chain as indices into sights, in time order.
std::vector<std::vector<std::size_t>> RunChains(const std::vector<FixSight>& sights) {
  std::vector<std::size_t> order(sights.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const SightResult &x = sights[a].result, &y = sights[b].result;
    return x.body != y.body ? x.body < y.body : x.utSeconds < y.utSeconds;
  });
  std::vector<std::vector<std::size_t>> chains;
  std::size_t start = 0;
  while (start < order.size()) {
    // The chain from start: one body, short gaps, a short span; two sights at one second
    // spoil it.
    const SightResult& first = sights[order[start]].result;
    std::size_t end = start + 1;
    bool distinct = true;
    while (end < order.size()) {
      const SightResult& next = sights[order[end]].result;
      const double gap = next.utSeconds - sights[order[end - 1]].result.utSeconds;
      if (next.body != first.body || gap > kRunGapSeconds || next.utSeconds - first.utSeconds > kRunSpanSeconds) break;
      if (gap == 0) distinct = false;
      ++end;
    }
    if (distinct && end - start >= static_cast<std::size_t>(nav::kRunLeastSights)) {
      chains.emplace_back(order.begin() + static_cast<long>(start), order.begin() + static_cast<long>(end));
    }
    start = end;
  }
  return chains;
}

// The sight of a run at its middle time, with the DR reckoned there.
// Given: sights, the book's; run, with its fit; computer.
// Changes: run.line. Returns: false when the body cannot be worked at that time.
bool MiddleSight(const std::vector<FixSight>& sights, SightRun& run, SightComputer& computer) {
  const nav::RunFit& fit = run.fit;
  // The DR: the weighted sum of the sights' positions (longitudes about the first's, so
  // that a run across the date line stays whole).
  const SightInput& first = sights[run.sights.front()].input;
  double lat = 0, dLon = 0, nearest = -1;
  std::size_t model = run.sights.front();
  for (std::size_t k = 0; k < run.sights.size(); ++k) {
    const FixSight& s = sights[run.sights[k]];
    lat += fit.weight[k] * s.input.latitude;
    double east = s.input.longitude - first.longitude;
    dLon += fit.weight[k] * nav::NormSignedDegrees(east);
    const double apart = std::fabs(s.result.utSeconds - fit.middleTime);
    if (static_cast<int>(k) != fit.outlier && (nearest < 0 || apart < nearest)) {
      nearest = apart;
      model = run.sights[k];
    }
  }
  // The sight nearest the middle time, moved to it and to that DR, as a UT stamp.
  FixSight& line = run.line;
  line.row = sights[model].row;
  line.input = sights[model].input;
  line.input.latitude = std::clamp(lat, -90.0, 90.0);
  double lon = first.longitude + dLon;
  line.input.longitude = nav::NormSignedDegrees(lon);
  const long days = static_cast<long>(std::floor(fit.middleTime / 86400.0));
  const long seconds = static_cast<long>(fit.middleTime - static_cast<double>(days) * 86400.0);
  almanac::CivilFromDays(days, line.input.year, line.input.month, line.input.day);
  line.input.packedTime = static_cast<double>(seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60);
  line.input.timeKind = nav::TimeKind::Universal;
  line.input.fromStamp = true;
  line.input.watchCorrectionSeconds = 0;
  RowFault fault;
  if (!computer.Compute(line.input, line.result, fault)) return false;
  // Ho of the line: Hc from the DR at the middle time plus the fitted Ho - Hc.
  line.result.observedAltitude = line.result.computedAltitude + fit.difference / 60.0;
  line.result.intercept = -fit.difference;
  return true;
}

// The run record's own columns: its number, the sights used, the intercept at the middle
// time (minutes, positive away, as reduce writes it) and its rate, and the errors.
std::string RunColumns(const SightRun& run, std::size_t k) {
  const nav::RunFit& fit = run.fit;
  return ',' + std::to_string(k + 1) + ',' + std::to_string(fit.used) + ',' + Fixed(-fit.difference, 3) + ',' +
         Fixed(-fit.slope, 4) + ',' + Fixed(fit.sightError, 3) + ',' + Fixed(fit.differenceError, 3);
}

}  // namespace

// Chains of one body by the time rule, each fitted and made a line at its middle time.
std::vector<SightRun> FindSightRuns(const std::vector<FixSight>& sights, SightComputer& computer,
                                    double floorMinutes) {
  std::vector<SightRun> runs;
  for (std::vector<std::size_t>& chain : RunChains(sights)) {
    SightRun run;
    run.sights = std::move(chain);
    // Ho - Hc of each sight from its own DR, minutes.
    std::vector<nav::RunSight> points;
    for (std::size_t i : run.sights) {
      const SightResult& r = sights[i].result;
      points.push_back({r.utSeconds, (r.observedAltitude - r.computedAltitude) * 60.0});
    }
    run.fit = nav::FitSightRun(points, floorMinutes);
    if (run.fit.ok && MiddleSight(sights, run, computer)) runs.push_back(std::move(run));
  }
  // In the order of the last of each run's sights in the book.
  auto end = [](const SightRun& r) { return *std::max_element(r.sights.begin(), r.sights.end()); };
  std::sort(runs.begin(), runs.end(), [&](const SightRun& a, const SightRun& b) { return end(a) < end(b); });
  return runs;
}

// The run record: the run's line at its middle time from the DR then, as CSV.
void WriteRunCsv(const SightRun& run, std::size_t k, const LineFigures& g, std::ostream& out) {
  const SightResult& r = run.line.result;
  out << "run,," << CsvField(r.body) << ',' << Stamp(r) << ',' << Fixed(run.line.input.latitude, 8) << ','
      << Fixed(run.line.input.longitude, 8) << ',' << NavAngle(run.line.input.latitude, "N", "S") << ','
      << NavAngle(run.line.input.longitude, "E", "W") << ",,,,," << Fixed(g.zn, 1) << ','
      << Fixed(g.residual, 3) << ',' << (g.outlier ? "outlier" : "") << RunColumns(run, k) << '\n';
}

// The run objects of the JSON output, after its lines.
void WriteRunsJson(const std::vector<SightRun>& runs, const std::vector<LineFigures>& ofRun, std::ostream& out) {
  out << ",\"runs\":[";
  for (std::size_t k = 0; k < runs.size(); ++k) {
    const SightRun& run = runs[k];
    const nav::RunFit& fit = run.fit;
    out << (k > 0 ? "," : "") << "{\"run\":" << k + 1 << ",\"body\":" << JsonString(run.line.result.body)
        << ",\"ut\":" << JsonString(Stamp(run.line.result)) << ",\"lat\":" << Fixed(run.line.input.latitude, 8)
        << ",\"lon\":" << Fixed(run.line.input.longitude, 8) << ",\"sights\":" << fit.used
        << ",\"intercept_min\":" << Fixed(-fit.difference, 3) << ",\"slope_min_per_min\":" << Fixed(-fit.slope, 4)
        << ",\"sigma_min\":" << Fixed(fit.sightError, 3) << ",\"intercept_sigma_min\":" << Fixed(fit.differenceError, 3)
        << ",\"zn\":" << Fixed(ofRun[k].zn, 1) << ",\"residual_nmi\":" << Fixed(ofRun[k].residual, 3)
        << ",\"outlier\":" << (ofRun[k].outlier ? "true" : "false") << '}';
  }
  out << ']';
}

// Names the sight that each run left out.
void WarnRuns(const std::vector<FixSight>& sights, const std::vector<SightRun>& runs, std::ostream& err) {
  for (const SightRun& run : runs) {
    const nav::RunFit& fit = run.fit;
    if (fit.outlier < 0) continue;
    const FixSight& s = sights[run.sights[static_cast<std::size_t>(fit.outlier)]];
    const std::string who = s.result.id.empty() ? s.result.body : "id " + ShownText(s.result.id) + ", " + s.result.body;
    // Off the line of the others, which is the run's line.
    const double minutes = (s.result.utSeconds - fit.middleTime) / 60.0;
    const double off = (s.result.observedAltitude - s.result.computedAltitude) * 60.0 - fit.difference - fit.slope * minutes;
    err << console::Format("celnav fix: warning: the sight of row %ld (%s) lies %.1f' off the line of the other "
                           "%d sights of its run, %.1f times their error; it is left out of the run's line",
                           s.row, who.c_str(), std::fabs(off), fit.used, fit.outlierRatio)
        << '\n';
  }
}

}  // namespace cli
