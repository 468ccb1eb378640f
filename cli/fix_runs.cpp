#include "cli/fix_runs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "almanac/calendar.h"
#include "nav/angles.h"
#include "screen/texts.h"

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
  line.input.timeKind = std::string(screens::texts::kUniversalTimeText);
  line.input.fromStamp = true;
  line.input.watchCorrectionSeconds = 0;
  RowFault fault;
  if (!computer.Compute(line.input, line.result, fault)) return false;
  // Ho of the line: Hc from the DR at the middle time plus the fitted Ho - Hc.
  line.result.observedAltitude = line.result.computedAltitude + fit.difference / 60.0;
  line.result.intercept = -fit.difference;
  return true;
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

}  // namespace cli
