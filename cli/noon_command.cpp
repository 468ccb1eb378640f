#include "cli/noon_command.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <map>
#include <string>
#include <utility>
#include <ostream>

#include "almanac/calendar.h"
#include "cli/book_sights.h"
#include "cli/command_options.h"
#include "cli/csv.h"
#include "cli/reduce_command.h"
#include "cli/sight_book.h"
#include "cli/sight_computation.h"
#include "cli/track_files.h"
#include "console/format.h"
#include "nav/angles.h"
#include "nav/meridian_latitude.h"
#include "nav/noon_run.h"

namespace cli {

using nav::Transit;

namespace {

// Rows of one body whose passages lie closer than this make one passage (seconds).
constexpr double kSamePassageSeconds = 3.0 * 3600.0;
// A lone meridian altitude taken so far off the meridian that its latitude may be this far
// off is named on err (minutes of arc).
constexpr double kOffMeridianWarningMinutes = 0.5;
// Degrees of hour angle per hour, near enough to tell a passage and a time from the meridian.
constexpr double kNominalRate = 15.0;
constexpr double kR = nav::kRadiansPerDegree;

// A meridian altitude of the book, with the transit it lies nearest.
struct NoonSight : BookSight {
  nav::NearTransit near;
  double passageSeconds = 0;  // the passage it lies nearest, seconds of SightResult::utSeconds
};

// The rows of one body about one of its transits.
struct Passage {
  std::vector<NoonSight> sights;
};

// One record of the output.
struct NoonRecord {
  std::string id, body, ut;
  Transit transit = Transit::Upper;
  double ho = 0, declination = 0, latitude = 0;
  double longitude = 0;  // the ship's at the latitude's instant (east positive), for --gpx and --kml
  int sights = 1;
  bool fitted = false;
  double rmsMinutes = 0;
  std::string latitudeUt;  // the instant the latitude belongs to
};

const char* TransitWord(Transit t) { return t == Transit::Upper ? "upper" : "lower"; }

// The column of a row's time: ut, or time when the row gives date, time and kind.
std::string TimeColumn(const SightInput& s) { return s.fromStamp ? "ut" : "time"; }

// A time from the meridian as the navigator says it: "42 min", "2 h 05 min".
std::string TimeFromMeridian(double hourAngle) {
  const long minutes = std::lround(std::fabs(hourAngle) / kNominalRate * 60.0);
  if (minutes < 60) return std::to_string(minutes) + " min";
  return console::Format("%ld h %02ld min", minutes / 60, minutes % 60);
}

// Whether a row cannot be a meridian altitude, with the fault; a row that may be one is still
// to be grouped.
bool Refused(const NoonSight& s, RowFault& fault) {
  if (std::fabs(s.near.hourAngle) > nav::kCurveHourAngle) {
    fault = {TimeColumn(s.input), "no meridian sight: " + s.result.body + " stands " +
                                      TimeFromMeridian(s.near.hourAngle) +
                                      " of time from its nearest transit at the DR longitude"};
    return true;
  }
  const bool sameName = (s.input.latitude >= 0) == (s.result.declination >= 0);
  if (s.near.transit == Transit::Lower && !sameName) {
    fault = {"lat", "no meridian sight: " + s.result.body + " is near its lower transit (LHA " +
                        Fixed(s.result.lha, 1) + "), which a ship on the other side of the equator " +
                        "from its declination cannot see"};
    return true;
  }
  return false;
}

// The passages of a book, indexed by body, transit and the time of their first sight, so
// that finding a sight's passage does not scan every passage so far.
// Notes:
//  1. A sight belongs to the earliest passage (in the order the passages were begun) of its
//     body and transit whose first sight's passage lies within kSamePassageSeconds of its
//     own. A passage is begun only when no passage of its body and transit lies that close,
//     so the first sights of one body and transit stand at least kSamePassageSeconds apart
//     and a window of twice that width holds at most three of them.
class PassageIndex {
 public:
  // The passage of the book that a sight belongs to, or null.
  Passage* Find(std::vector<Passage>& passages, const NoonSight& s) const {
    const auto key = starts_.find(Key(s));
    if (key == starts_.end()) return nullptr;
    const std::map<double, std::size_t>& times = key->second;
    std::size_t best = passages.size();
    // A second either side of the window keeps the rounding of the bounds on the safe side;
    // the test itself is the exact one.
    for (auto it = times.lower_bound(s.passageSeconds - kSamePassageSeconds - 1.0);
         it != times.end() && it->first <= s.passageSeconds + kSamePassageSeconds + 1.0; ++it) {
      if (std::fabs(it->first - s.passageSeconds) < kSamePassageSeconds) best = std::min(best, it->second);
    }
    return best < passages.size() ? &passages[best] : nullptr;
  }

  // Records that passages[index] has just been begun with the sight s.
  void Add(const NoonSight& s, std::size_t index) { starts_[Key(s)].emplace(s.passageSeconds, index); }

 private:
  using BodyTransit = std::pair<std::string, Transit>;
  static BodyTransit Key(const NoonSight& s) { return {s.result.body, s.near.transit}; }
  std::map<BodyTransit, std::map<double, std::size_t>> starts_;
};

// The record of a lone meridian altitude; false with the reason when it stands too far from
// the meridian. A sight a little off the meridian is named on err with what it may cost.
bool LoneRecord(const NoonSight& s, NoonRecord& record, std::string& why, std::ostream& err) {
  const SightResult& r = s.result;
  if (std::fabs(s.near.hourAngle) > nav::kLoneMeridianHourAngle) {
    why = "no meridian sight: " + r.body + " stands " + TimeFromMeridian(s.near.hourAngle) +
          " of time from its meridian passage at the DR longitude (a lone sight must lie within " +
          "30 min; several sights of one passage make a noon curve)";
    return false;
  }
  const double off = nav::AltitudeOffMeridian(s.input.latitude, r.declination, s.near.hourAngle,
                                              s.near.transit) * 60.0;
  if (off > kOffMeridianWarningMinutes) {
    err << console::Format("celnav noon: warning: row %ld (%s) was taken %s of time from the meridian "
                           "passage at the DR longitude; if the DR longitude is right, its latitude is %.1f' off",
                           s.row, r.body.c_str(), TimeFromMeridian(s.near.hourAngle).c_str(), off)
        << '\n';
  }
  record.ut = Stamp(r);
  record.latitudeUt = record.ut;
  record.longitude = s.input.longitude;
  record.ho = r.observedAltitude;
  record.declination = r.declination;
  record.latitude = nav::MeridianLatitude(r.observedAltitude, r.declination, s.input.latitude,
                                          s.near.transit);
  return true;
}

// The body's declination at an instant, through the same time reduction and almanac as the
// rows: the sight of `like` moved to the instant (seconds of SightResult::utSeconds).
bool AtInstant(const SightInput& like, double seconds, SightComputer& computer, SightResult& result,
               RowFault& fault) {
  SightInput s = like;
  const double whole = std::round(seconds);
  const long days = static_cast<long>(std::floor(whole / 86400.0));
  const long ofDay = static_cast<long>(whole - static_cast<double>(days) * 86400.0);
  almanac::CivilFromDays(days, s.year, s.month, s.day);
  s.packedTime = static_cast<double>(ofDay / 3600 * 10000 + ofDay % 3600 / 60 * 100 + ofDay % 60);
  s.timeKind = nav::TimeKind::Universal;
  s.fromStamp = true;
  s.watchCorrectionSeconds = 0;
  return computer.Compute(s, result, fault);
}

// The sights of a curve as those of a ship under way, times in hours from the first sight's.
// Given: p; withRun, whether the book has the course and speed columns.
// Notes:
//  1. A row with a course and speed runs at that speed along that course; in a book with
//     those columns the rows that leave them empty run at the speed made good between their
//     own DR positions (nav::SpeedMadeGood), which is none when they all give one position.
//     The DR of a row is the ship's at its time. A book without the columns is a ship lying
//     still, whatever its DR positions.
std::vector<nav::RunningSight> RunningSights(const Passage& p, bool withRun) {
  const double origin = p.sights.front().result.utSeconds;
  std::vector<double> hours, latitude, longitudeWest;
  for (const NoonSight& s : p.sights) {
    if (s.input.hasRun || !withRun) continue;
    hours.push_back((s.result.utSeconds - origin) / 3600.0);
    latitude.push_back(s.input.latitude);
    longitudeWest.push_back(-s.input.longitude);
  }
  double north = 0, east = 0;
  nav::SpeedMadeGood(hours, latitude, longitudeWest, north, east);
  std::vector<nav::RunningSight> sights;
  for (const NoonSight& s : p.sights) {
    const SightResult& r = s.result;
    nav::RunningSight sight{(r.utSeconds - origin) / 3600.0, r.observedAltitude, r.gha, r.declination,
                            s.input.latitude, -s.input.longitude, north, east};
    if (s.input.hasRun) {
      sight.north = s.input.speed * std::cos(s.input.course * kR);
      sight.east = s.input.speed * std::sin(s.input.course * kR);
    }
    sights.push_back(sight);
  }
  return sights;
}

// The record of a noon curve; false with the reason when it has no extreme among its sights.
// Notes:
//  1. Times are counted from the first sight's. The curvature of the curve comes from the
//     first sight's DR latitude and declination, the extreme altitude of the rows, and the
//     rate of the hour angle between the first and last rows (the ship's change of
//     longitude included); the curve's true shape from the same DR latitude, declination
//     and rate.
//  2. The declination is the body's at the time of the fitted extreme; the DR latitude that
//     chooses the side is that of the sight nearest it.
//  3. A ship under way (RunningSights) is fitted by nav::FitRunningNoonCurve: its altitudes
//     are reduced to where it stands at the fitted passage, so that their hour angle runs at
//     the rate of the body's GHA alone, which gives the curvature; the side is then chosen
//     by the ship's position at that instant. withRun tells a book with course and speed.
bool CurveRecord(const Passage& p, bool withRun, SightComputer& computer, NoonRecord& record, std::string& why) {
  const NoonSight& first = p.sights.front();
  const Transit transit = first.near.transit;
  std::vector<nav::CurveSight> curve;
  double extreme = first.result.observedAltitude;
  const NoonSight* earliest = &first;
  const NoonSight* latest = &first;
  for (const NoonSight& s : p.sights) {
    curve.push_back({(s.result.utSeconds - first.result.utSeconds) / 3600.0, s.result.observedAltitude});
    extreme = transit == Transit::Upper ? std::max(extreme, s.result.observedAltitude)
                                        : std::min(extreme, s.result.observedAltitude);
    if (s.result.utSeconds < earliest->result.utSeconds) earliest = &s;
    if (s.result.utSeconds > latest->result.utSeconds) latest = &s;
  }
  const double span = (latest->result.utSeconds - earliest->result.utSeconds) / 3600.0;
  double rate = span > 1.0 / 60.0 ? (latest->near.hourAngle - earliest->near.hourAngle) / span : kNominalRate;
  // A ship under way: the altitudes reduced to where it stands at the fitted passage, whose
  // hour angle runs at the rate of the body's GHA alone.
  const std::vector<nav::RunningSight> running = RunningSights(p, withRun);
  const bool moving = std::any_of(running.begin(), running.end(),
                                  [](const nav::RunningSight& s) { return s.north != 0 || s.east != 0; });
  if (moving && span > 1.0 / 60.0) {
    rate = nav::NormDegreesOf(latest->result.gha - earliest->result.gha) / span;
  }
  const double curvature = nav::MeridianCurvature(first.input.latitude, first.result.declination,
                                                  extreme, rate, transit);
  const nav::CurveModel model{curvature, first.input.latitude, first.result.declination, rate};
  nav::RunningFit ship;
  const nav::CurveFit fit = moving ? (ship = nav::FitRunningNoonCurve(running, transit, model)).curve
                                   : nav::FitMeridianCurve(curve, transit, model);
  if (!fit.ok) {
    why = fit.why;
    return false;
  }
  const double seconds = first.result.utSeconds + fit.hours * 3600.0;
  const NoonSight* nearest = &first;
  for (const NoonSight& s : p.sights) {
    if (std::fabs(s.result.utSeconds - seconds) < std::fabs(nearest->result.utSeconds - seconds)) nearest = &s;
  }
  SightResult at;
  RowFault fault;
  if (!AtInstant(nearest->input, seconds, computer, at, fault)) {
    why = "at its fitted extreme " + fault.reason;
    return false;
  }
  record.ut = Stamp(at);
  record.latitudeUt = record.ut;
  record.ho = fit.altitude;
  record.declination = at.declination;
  const double side = moving ? ship.latitude : nearest->input.latitude;
  record.longitude = moving ? -ship.longitudeWest : nearest->input.longitude;
  record.latitude = nav::MeridianLatitude(fit.altitude, at.declination, side, transit);
  record.sights = static_cast<int>(p.sights.size());
  record.fitted = true;
  record.rmsMinutes = fit.rmsMinutes;
  return true;
}

// Whether a record's altitude and latitude can be those of a ship; false with the reason when
// they cannot (Ho above 90 degrees, or a latitude beyond a pole: a wrong body, Hs or transit).
bool OnTheEarth(const NoonRecord& r, std::string& why) {
  if (r.ho <= 90.0 && std::fabs(r.latitude) <= 90.0) return true;
  why = "no latitude: Ho " + Fixed(r.ho, 1) + " and declination " + Fixed(r.declination, 1) + " at the " +
        TransitWord(r.transit) + " transit meet at no latitude on the Earth (a wrong body, Hs or transit?)";
  return false;
}

// The message of a passage that could not be worked: it names its first row and all its rows.
std::string PassageMessage(const Passage& p, const std::string& why) {
  const NoonSight& first = p.sights.front();
  std::string rows = "row " + std::to_string(first.row);
  if (p.sights.size() > 1) {
    rows = "rows ";
    for (std::size_t i = 0; i < p.sights.size(); ++i) {
      rows += (i == 0 ? "" : i + 1 == p.sights.size() ? " and " : ", ") + std::to_string(p.sights[i].row);
    }
  }
  return RowMessage("noon", first.row, TimeColumn(first.input),
                    "the noon curve of " + first.result.body + " (" + rows + "): " + why);
}

// Writes a record as CSV; withRun adds the lat_ut column of a book with course and speed.
void WriteCsv(const NoonRecord& r, bool withRun, std::ostream& out) {
  out << CsvField(r.id) << ',' << CsvField(r.body) << ',' << r.ut << ',' << TransitWord(r.transit) << ','
      << Fixed(r.ho, 8) << ',' << Fixed(r.declination, 8) << ',' << Fixed(r.latitude, 8) << ','
      << NavAngle(r.latitude, "N", "S") << ',' << r.sights << ','
      << (r.fitted ? Fixed(r.rmsMinutes, 2) : "");
  if (withRun) out << ',' << r.latitudeUt;
  out << '\n';
}

// Writes a record as a JSON line; withRun adds its lat_ut.
void WriteJson(const NoonRecord& r, bool withRun, std::ostream& out) {
  out << "{\"id\":" << JsonString(r.id) << ",\"body\":" << JsonString(r.body) << ",\"ut\":" << JsonString(r.ut)
      << ",\"transit\":" << JsonString(TransitWord(r.transit)) << ",\"ho\":" << Fixed(r.ho, 8)
      << ",\"dec\":" << Fixed(r.declination, 8) << ",\"lat\":" << Fixed(r.latitude, 8)
      << ",\"lat_nav\":" << JsonString(NavAngle(r.latitude, "N", "S")) << ",\"sights\":" << r.sights
      << ",\"fit_rms\":" << (r.fitted ? Fixed(r.rmsMinutes, 2) : "null");
  if (withRun) out << ",\"lat_ut\":" << JsonString(r.latitudeUt);
  out << "}\n";
}

// The noon latitudes for a chart plotter: each a point on the ship's longitude at its instant,
// and its parallel as a line of position, 20 miles either side.
TrackDocument TrackOfNoons(const std::vector<NoonRecord>& records) {
  constexpr double kHalfMiles = 20.0;
  TrackDocument d;
  d.name = "Noon latitudes";
  d.pointsFolder = "Noon";
  for (const NoonRecord& r : records) {
    const std::string ut = r.latitudeUt + "Z";
    const std::string text = "Latitude " + NavAngle(r.latitude, "N", "S") + " by " + r.body + " at its " +
                             TransitWord(r.transit) + " transit, " + ut + " (" + std::to_string(r.sights) +
                             (r.sights == 1 ? " sight" : " sights") + (r.id.empty() ? "" : ", id " + r.id) + ")";
    d.waypoints.push_back({"NOON " + r.body + " " + r.latitudeUt.substr(11, 8), text, ut, "fix",
                           {r.latitude, r.longitude}});
    const double spread = kHalfMiles / (60.0 * std::max(std::cos(r.latitude * kR), 0.01));
    TrackLine line;
    line.name = "Latitude " + r.body + " " + r.latitudeUt.substr(11, 8);
    line.description = text;
    for (const double east : {-spread, spread}) {
      double lon = std::remainder(r.longitude + east, 360.0);
      line.points.push_back({r.latitude, lon == -180.0 ? 180.0 : lon});
    }
    d.lines.push_back(std::move(line));
  }
  if (!records.empty()) d.description = d.waypoints.front().description;
  return d;
}

}  // namespace

// Reads every row, groups the rows by body and passage, and writes a record per passage in
// the order of their first rows.
int RunNoonCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  BookInput input;
  if (!OpenBook(args, "noon", in, err, input)) return kExitUsage;
  const CommandOptions& options = input.options;
  if (!TrackFilesAllowed(input, "noon", err)) return kExitUsage;
  // Every row worked from its own DR position, and grouped by body and passage.
  SightComputer computer(options.refractionFactor);
  std::vector<Passage> passages;
  PassageIndex index;
  bool failed = !WorkEverySight(input, computer, "noon", err, [&](BookSight& worked, RowFault& fault) {
    NoonSight s{std::move(worked), {}, 0};
    s.near = nav::NearestTransit(s.result.lha);
    s.passageSeconds = s.result.utSeconds - s.near.hourAngle / kNominalRate * 3600.0;
    if (Refused(s, fault)) return false;
    Passage* p = index.Find(passages, s);
    if (p == nullptr) {
      index.Add(s, passages.size());
      p = &passages.emplace_back();
    }
    p->sights.push_back(std::move(s));
    return true;
  });
  if (ReadingFailed(input, "noon", err)) return kExitUsage;
  // A book that gives the ship's course and speed says which instant each latitude is of.
  const bool withRun = input.book->Column("course") >= 0 && input.book->Column("speed") >= 0;
  if (!options.json) out << "id,body,ut,transit,ho,dec,lat,lat_nav,sights,fit_rms" << (withRun ? ",lat_ut" : "") << '\n';
  std::vector<NoonRecord> written;  // kept for --gpx and --kml only
  const bool tracks = !options.gpxFile.empty() || !options.kmlFile.empty();
  for (const Passage& p : passages) {
    const NoonSight& first = p.sights.front();
    NoonRecord record;
    record.id = first.result.id;
    record.body = first.result.body;
    record.transit = first.near.transit;
    std::string why;
    const bool ok = (p.sights.size() == 1 ? LoneRecord(first, record, why, err)
                                          : CurveRecord(p, withRun, computer, record, why)) &&
                    OnTheEarth(record, why);
    if (!ok) {
      err << (p.sights.size() == 1 ? RowMessage("noon", first.row, TimeColumn(first.input), why)
                                   : PassageMessage(p, why))
          << '\n';
      failed = true;
      continue;
    }
    if (options.json) {
      WriteJson(record, withRun, out);
    } else {
      WriteCsv(record, withRun, out);
    }
    if (tracks) written.push_back(record);
    if (!out) break;
  }
  // The files, after the text, and only when a latitude was found.
  if (tracks && !written.empty() && !WriteTrackFiles(options, TrackOfNoons(written), "noon", err)) return kExitUsage;
  return failed ? kExitRowFailed : 0;
}

}  // namespace cli
