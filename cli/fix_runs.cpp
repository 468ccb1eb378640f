#include "cli/fix_runs.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>

#include "almanac/calendar.h"
#include "cli/csv.h"
#include "cli/result_format.h"
#include "console/format.h"
#include "nav/angles.h"

namespace cli {

// The record stays this small: a book may hold millions of sights.
static_assert(sizeof(FixSight) <= 80);

namespace {

// The chains of sights of one body in time order that the time rule allows as runs.
// Given: sights; order, the sights that may make runs, in the book's order.
// Changes: order, sorted by body and time.
// Returns: each chain as its first and one past its last place in order.
std::vector<std::pair<std::size_t, std::size_t>> RunChains(const FixSights& book, std::vector<std::size_t>& order) {
  const SightPages& sights = book.sights;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const FixSight &x = sights[a], &y = sights[b];
    return x.body != y.body ? book.Body(x) < book.Body(y) : x.utSeconds < y.utSeconds;
  });
  std::vector<std::pair<std::size_t, std::size_t>> chains;
  std::size_t start = 0;
  while (start < order.size()) {
    // The chain from start: one body, short gaps, a short span; two sights at one second
    // spoil it.
    const FixSight& first = sights[order[start]];
    std::size_t end = start + 1;
    bool distinct = true;
    while (end < order.size()) {
      const FixSight& next = sights[order[end]];
      const double gap = next.utSeconds - sights[order[end - 1]].utSeconds;
      if (next.body != first.body || gap > kRunGapSeconds || next.utSeconds - first.utSeconds > kRunSpanSeconds) break;
      if (gap == 0) distinct = false;
      ++end;
    }
    if (distinct && end - start >= static_cast<std::size_t>(nav::kRunLeastSights)) {
      chains.emplace_back(start, end);
    }
    start = end;
  }
  return chains;
}

// The sight of a run at its middle time, with the DR reckoned there.
// Given: sights, the book's; run, with its fit; computer.
// Changes: run.line. Returns: false when the body cannot be worked at that time.
bool MiddleSight(const FixSights& book, SightRun& run, SightComputer& computer) {
  const SightPages& sights = book.sights;
  const nav::RunFit& fit = run.fit;
  // The DR: the weighted sum of the sights' positions (longitudes about the first's, so
  // that a run across the date line stays whole).
  const FixSight& first = sights[run.sights.front()];
  double lat = 0, dLon = 0, nearest = -1;
  std::size_t model = run.sights.front();
  for (std::size_t k = 0; k < run.sights.size(); ++k) {
    const FixSight& s = sights[run.sights[k]];
    lat += fit.weight[k] * s.latitude;
    double east = s.longitude - first.longitude;
    dLon += fit.weight[k] * nav::NormSignedDegrees(east);
    const double apart = std::fabs(s.utSeconds - fit.middleTime);
    if (static_cast<int>(k) != fit.outlier && (nearest < 0 || apart < nearest)) {
      nearest = apart;
      model = run.sights[k];
    }
  }
  // The sight nearest the middle time, moved to it and to that DR, as a UT stamp.
  SightInput input = book.Input(sights[model]);
  input.latitude = std::clamp(lat, -90.0, 90.0);
  double lon = first.longitude + dLon;
  input.longitude = nav::NormSignedDegrees(lon);
  const long days = static_cast<long>(std::floor(fit.middleTime / 86400.0));
  const long seconds = static_cast<long>(fit.middleTime - static_cast<double>(days) * 86400.0);
  almanac::CivilFromDays(days, input.year, input.month, input.day);
  input.packedTime = static_cast<double>(seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60);
  RowFault fault;
  SightResult result;
  if (!computer.Compute(input, result, fault)) return false;
  FixSight& line = run.line;
  line = sights[model];
  FixSights::Fill(line, input, result);
  // Ho of the line: Hc from the DR at the middle time plus the fitted Ho - Hc.
  line.observedAltitude = line.computedAltitude + fit.difference / 60.0;
  run.intercept = -fit.difference;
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

FixSight FixSights::Compact(long row, const SightInput& in, const SightResult& r) {
  FixSight s;
  // Rows follow one another but where the book holds more than sights.
  const std::size_t at = sights.size();
  if (rowSteps.empty() || static_cast<long>(at) + rowSteps.back().second != row) {
    rowSteps.emplace_back(at, row - static_cast<long>(at));
  }
  s.idAt = static_cast<std::uint32_t>(ids.size());
  s.idSize = static_cast<std::uint8_t>(std::min(r.id.size(), kLongId));
  if (r.id.size() >= kLongId) longIds.emplace_back(s.idAt, r.id.size());
  ids += r.id;
  // A book names few bodies: the last one named is the likeliest.
  std::size_t b = bodies.size();
  for (std::size_t k = bodies.size(); k-- > 0;) {
    if (bodies[k] == r.body) {
      b = k;
      break;
    }
  }
  if (b == bodies.size()) bodies.push_back(r.body);
  s.body = static_cast<std::uint16_t>(b);
  if (in.hasRun) {
    courses.push_back({in.course, in.speed});
    s.courseAt = static_cast<std::uint32_t>(courses.size());
  }
  Fill(s, in, r);
  return s;
}

void FixSights::Fill(FixSight& s, const SightInput& in, const SightResult& r) {
  s.latitude = in.latitude;
  s.longitude = in.longitude;
  s.utYear = static_cast<std::int16_t>(r.utYear);
  s.utMonth = static_cast<std::uint8_t>(r.utMonth);
  s.utDay = static_cast<std::uint8_t>(r.utDay);
  s.utSeconds = r.utSeconds;
  s.gha = r.gha;
  s.declination = r.declination;
  s.observedAltitude = r.observedAltitude;
  s.computedAltitude = r.computedAltitude;
  s.azimuth = r.azimuth;
}

long FixSights::Row(std::size_t i) const {
  const auto step = std::upper_bound(rowSteps.begin(), rowSteps.end(), i,
                                     [](std::size_t at, const std::pair<std::size_t, long>& p) { return at < p.first; });
  return static_cast<long>(i) + std::prev(step)->second;
}

std::string_view FixSights::Id(const FixSight& s) const {
  std::size_t size = s.idSize;
  if (size == kLongId) {
    const auto at = std::lower_bound(longIds.begin(), longIds.end(), std::make_pair(s.idAt, std::size_t{0}));
    size = at->second;
  }
  return std::string_view(ids).substr(s.idAt, size);
}

SightInput FixSights::Input(const FixSight& s) const {
  SightInput in;
  in.id = std::string(Id(s));
  in.body = Body(s);
  in.year = s.utYear;
  in.month = s.utMonth;
  in.day = s.utDay;
  const long seconds = SecondsOfDay(s);
  in.packedTime = static_cast<double>(seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60);
  in.timeKind = nav::TimeKind::Universal;
  in.fromStamp = true;
  in.watchCorrectionSeconds = 0;
  in.latitude = s.latitude;
  in.longitude = s.longitude;
  // The sextant reading stands in for one that no longer enters: the line's Ho is the fit's.
  in.sextantAltitude = s.observedAltitude;
  in.assumedPosition = false;
  in.hasRun = HasRun(s);
  if (in.hasRun) {
    in.course = Course(s).course;
    in.speed = Course(s).speed;
  }
  return in;
}

// utSeconds is the whole days to the date in seconds plus the rounded seconds of the day.
long SecondsOfDay(const FixSight& s) {
  return static_cast<long>(s.utSeconds - static_cast<double>(almanac::DaysFromCivil(s.utYear, s.utMonth, s.utDay)) * 86400.0);
}

std::string StampOf(const FixSight& s) {
  SightResult r;
  r.utYear = s.utYear;
  r.utMonth = s.utMonth;
  r.utDay = s.utDay;
  // The stamp rounds the hours to the second they came from.
  r.utHours = static_cast<double>(SecondsOfDay(s)) / 3600.0;
  return Stamp(r);
}

// Chains of one body by the time rule, each fitted and made a line at its middle time.
SightRuns FindSightRuns(const FixSights& book, const std::vector<std::size_t>& entering,
                        SightComputer& computer, double floorMinutes) {
  const SightPages& sights = book.sights;
  std::vector<std::size_t> order = entering;
  if (order.empty()) {
    order.resize(sights.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  }
  const std::vector<std::pair<std::size_t, std::size_t>> chains = RunChains(book, order);
  SightRuns found;
  std::vector<std::size_t>& members = found.members_;
  std::vector<SightRun>& runs = found.runs_;
  // Room for every chain once, so that the spans into it stay where they are.
  std::size_t most = 0;
  for (const auto& [start, end] : chains) most += end - start;
  members.reserve(most);
  runs.reserve(chains.size());
  for (const auto& [start, end] : chains) {
    SightRun run;
    run.sights = std::span<const std::size_t>(order).subspan(start, end - start);
    // Ho - Hc of each sight from its own DR, minutes.
    std::vector<nav::RunSight> points;
    for (std::size_t i : run.sights) {
      const FixSight& r = sights[i];
      points.push_back({r.utSeconds, (r.observedAltitude - r.computedAltitude) * 60.0});
    }
    run.fit = nav::FitSightRun(points, floorMinutes);
    if (!run.fit.ok || !MiddleSight(book, run, computer)) continue;
    // The weights made the line's DR and are not wanted after.
    std::vector<double>().swap(run.fit.weight);
    const std::size_t at = members.size();
    members.insert(members.end(), run.sights.begin(), run.sights.end());
    run.sights = std::span<const std::size_t>(members).subspan(at, end - start);
    runs.push_back(std::move(run));
  }
  // In the order of the last of each run's sights in the book.
  auto end = [](const SightRun& r) { return *std::max_element(r.sights.begin(), r.sights.end()); };
  std::sort(runs.begin(), runs.end(), [&](const SightRun& a, const SightRun& b) { return end(a) < end(b); });
  return found;
}

// The run record: the run's line at its middle time from the DR then, as CSV.
void WriteRunCsv(const FixSights& sights, const SightRun& run, std::size_t k, const LineFigures& g,
                 std::ostream& out, const char* more) {
  const FixSight& r = run.line;
  out << "run,," << CsvField(sights.Body(r)) << ',' << StampOf(r) << ',' << Fixed(r.latitude, 8) << ','
      << Fixed(r.longitude, 8) << ',' << NavAngle(r.latitude, "N", "S") << ','
      << NavAngle(r.longitude, "E", "W") << ",,,,," << Fixed(g.zn, 1) << ','
      << Fixed(g.residual, 3) << ',' << (g.outlier ? "outlier" : "") << RunColumns(run, k) << more << '\n';
}

// The run objects of the JSON output, after its lines.
void WriteRunsJson(const FixSights& sights, const SightRuns& runs,
                   const std::function<LineFigures(std::size_t)>& figuresOfRun, std::ostream& out) {
  out << ",\"runs\":[";
  for (std::size_t k = 0; k < runs.size(); ++k) {
    const SightRun& run = runs[k];
    const LineFigures g = figuresOfRun(k);
    const nav::RunFit& fit = run.fit;
    out << (k > 0 ? "," : "") << "{\"run\":" << k + 1 << ",\"body\":" << JsonString(sights.Body(run.line))
        << ",\"ut\":" << JsonString(StampOf(run.line)) << ",\"lat\":" << Fixed(run.line.latitude, 8)
        << ",\"lon\":" << Fixed(run.line.longitude, 8) << ",\"sights\":" << fit.used
        << ",\"intercept_min\":" << Fixed(-fit.difference, 3) << ",\"slope_min_per_min\":" << Fixed(-fit.slope, 4)
        << ",\"sigma_min\":" << Fixed(fit.sightError, 3) << ",\"intercept_sigma_min\":" << Fixed(fit.differenceError, 3)
        << ",\"zn\":" << Fixed(g.zn, 1) << ",\"residual_nmi\":" << Fixed(g.residual, 3)
        << ",\"outlier\":" << (g.outlier ? "true" : "false") << '}';
  }
  out << ']';
}

// Names the sight that each run left out.
void WarnRuns(const FixSights& book, const SightRuns& runs, std::ostream& err) {
  const SightPages& sights = book.sights;
  for (const SightRun& run : runs) {
    const nav::RunFit& fit = run.fit;
    if (fit.outlier < 0) continue;
    const std::size_t i = run.sights[static_cast<std::size_t>(fit.outlier)];
    const FixSight& s = sights[i];
    const std::string who =
        book.Id(s).empty() ? book.Body(s) : "id " + ShownText(book.Id(s)) + ", " + book.Body(s);
    // Off the line of the others, which is the run's line.
    const double minutes = (s.utSeconds - fit.middleTime) / 60.0;
    const double off = (s.observedAltitude - s.computedAltitude) * 60.0 - fit.difference - fit.slope * minutes;
    err << console::Format("celnav fix: warning: the sight of row %ld (%s) lies %.1f' off the line of the other "
                           "%d sights of its run, %.1f times their error; it is left out of the run's line",
                           book.Row(i), who.c_str(), std::fabs(off), fit.used, fit.outlierRatio)
        << '\n';
  }
}

}  // namespace cli
