/*
 * Turns the text of a GNSS log into a track of timed positions, gives a sight that lacks a
 * position one from that track, and measures how far a computed fix lies from it. LoadGnssLog
 * fills the track first; FillDrFromGnss and CheckAgainstGnss both refuse an empty one before they
 * search it. Both go through PositionAt, which interpolates between neighbouring fixes and
 * explains a refusal in why. Times are UT seconds from 1970, longitudes east positive, and the
 * searches rely on fixes in ascending time order.
 */
#include "cli/gnss_dr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>

#include "almanac/calendar.h"
#include "cli/csv.h"
#include "cli/sight_computation.h"
#include "nav/angles.h"
#include "nav/time_reduction.h"

namespace cli {

namespace {

constexpr double kR = nav::kRadiansPerDegree;

// A longitude difference the short way round, (-180, 180].
double ShortWay(double degrees) {
  // The remainder can come out as either end of the range: 540 gives -180, which the next line
  // turns into 180, while 350 gives -10.
  const double d = std::remainder(degrees, 360.0);
  return d == -180.0 ? 180.0 : d;
}

// The UT of a sight worked from a longitude (east positive), seconds from 1970.
double UtOf(SightInput sight, double longitude) {
  // The sight is a copy, so a trial longitude never reaches the caller's sight.
  sight.longitude = longitude;
  const almanac::Instant t = CoreSight(sight, 1.0).instant;
  // dayOfYear counts from 1, hence the 1 taken off: 1 January adds no days to the start of the
  // year.
  const long days = almanac::DaysFromCivil(t.year, 1, 1) + t.dayOfYear - 1;
  return static_cast<double>(days) * 86400.0 + std::round(t.ut * 3600.0);
}

}  // namespace

std::string UtcStamp(double utSeconds) {
  // Rounding comes before the split into day and time, so a carry reaches every field: 86399.5
  // becomes 86400 and prints as 00:00:00 of the next day, never as a 60th second. The floor in the
  // day count keeps the seconds of the day non-negative for times before 1970.
  const double whole = std::floor(utSeconds + 0.5);
  const long days = static_cast<long>(std::floor(whole / 86400.0));
  const long s = static_cast<long>(whole - static_cast<double>(days) * 86400.0);
  int year = 0, month = 0, day = 0;
  almanac::CivilFromDays(days, year, month, day);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02ld:%02ld:%02ldZ", year, month, day, s / 3600, s / 60 % 60,
                s % 60);
  return text;
}

// Needs a track with at least one fix, since past the end it returns the last one. A time midway
// between two fixes gets the earlier.
const GnssFix& GnssTrack::Nearest(double utSeconds) const {
  const auto after = std::lower_bound(fixes_.begin(), fixes_.end(), utSeconds,
                                      [](const GnssFix& f, double t) { return f.utSeconds < t; });
  if (after == fixes_.end()) return fixes_.back();
  if (after == fixes_.begin()) return *after;
  const auto before = after - 1;
  return utSeconds - before->utSeconds <= after->utSeconds - utSeconds ? *before : *after;
}

bool GnssTrack::PositionAt(double utSeconds, double& latitude, double& longitude, std::string& why) const {
  const auto after = std::lower_bound(fixes_.begin(), fixes_.end(), utSeconds,
                                      [](const GnssFix& f, double t) { return f.utSeconds < t; });
  // The instant of a fix, to the millisecond.
  if (after != fixes_.end() && after->utSeconds - utSeconds < 1e-3) {
    latitude = after->latitude;
    longitude = after->longitude;
    return true;
  }
  // Each side is tested on its own, so the two fixes used may lie up to twice kGnssGapSeconds
  // apart. Before the first fix hasBefore is false, which keeps the step back from after below
  // within the track.
  const bool hasBefore = after != fixes_.begin() && utSeconds - (after - 1)->utSeconds <= kGnssGapSeconds;
  const bool hasAfter = after != fixes_.end() && after->utSeconds - utSeconds <= kGnssGapSeconds;
  if (!hasBefore || !hasAfter) {
    // The words name the side that is lacking: with a fix before but none after, the text says
    // "after".
    why = "the GNSS log has no fix within " + std::to_string(static_cast<int>(kGnssGapSeconds / 60)) +
          " minutes " + (hasBefore ? "after " : hasAfter ? "before " : "of ") + UtcStamp(utSeconds) + " (it runs from " +
          UtcStamp(fixes_.front().utSeconds) + " to " + UtcStamp(fixes_.back().utSeconds) + ")";
    return false;
  }
  // Between the fixes either side, in proportion to the time.
  const GnssFix& a = *(after - 1);
  const GnssFix& b = *after;
  // The divisor cannot be zero: a is earlier than the time asked, and b at least about a
  // millisecond later.
  const double w = (utSeconds - a.utSeconds) / (b.utSeconds - a.utSeconds);
  latitude = a.latitude + w * (b.latitude - a.latitude);
  // The inner call crosses the 180th meridian the short way, the outer one brings the sum back in
  // range: from 179.9 to -179.9 the step is 0.2, and three quarters along 180.05 becomes -179.95.
  longitude = ShortWay(a.longitude + w * ShortWay(b.longitude - a.longitude));
  return true;
}

bool LoadGnssLog(const std::string& path, const std::string& command, std::ostream& err, GnssTrack& track) {
  const std::string who = "celnav " + command + ": the GNSS log '" + ShownText(path) + "'";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // An empty file passes this test, because copying nothing sets the fail bit of text and not of
  // in.
  if (!in || in.bad()) {
    err << "celnav " << command << ": cannot read the GNSS log '" << ShownText(path) << "'\n";
    return false;
  }
  NmeaLog log = ReadNmeaLog(text.str());
  // Skipped sentences are only reported; loading fails only when no fix is left, and track is then
  // unchanged.
  if (log.SkippedAll() > 0) {
    std::string counts;
    for (int k = 0; k < static_cast<int>(NmeaSkip::kCount); ++k) {
      if (log.skipped[k] == 0) continue;
      counts += (counts.empty() ? "" : ", ") + std::to_string(log.skipped[k]) + " " +
                NmeaSkipWords(static_cast<NmeaSkip>(k));
    }
    err << who << ": " << log.SkippedAll() << " of " << log.sentences << " sentences skipped (" << counts
        << "), the first at line " << log.firstSkippedLine << ", " << log.firstSkippedWhy << '\n';
  }
  if (log.fixes.empty()) {
    err << who << " holds no position fix (RMC, GGA or GLL with a date) in " << log.sentences << " sentences\n";
    return false;
  }
  track = GnssTrack(std::move(log.fixes));
  return true;
}

// The sight is changed only on success, when fault is also cleared; until then fault.column stays
// "lat".
bool FillDrFromGnss(const GnssTrack& track, SightInput& sight, RowFault& fault) {
  fault.column = "lat";
  if (track.Fixes().empty()) {
    fault.reason = "missing, and no GNSS log gives it";
    return false;
  }
  double latitude = 0, longitude = 0;
  if (sight.timeKind == nav::TimeKind::Universal) {
    if (!track.PositionAt(UtOf(sight, 0.0), latitude, longitude, fault.reason)) return false;
  } else {
    // The zone of the longitude decides the UT: from the fix nearest the watch time read as
    // UT, then from each position found, until the zone stays.
    double guess = track.Nearest(UtOf(sight, 0.0)).longitude;
    bool found = false;
    for (int round = 0; round < 4 && !found; ++round) {
      const double ut = UtOf(sight, guess);
      if (!track.PositionAt(ut, latitude, longitude, fault.reason)) {
        const double nearest = track.Nearest(ut).longitude;
        // Outside the log's reach, the nearest fix offers another zone to try. If its zone is the
        // one just used, the UT would come out the same, so the search ends with PositionAt's
        // reason.
        if (nav::ZoneOfLongitude(-nearest) == nav::ZoneOfLongitude(-guess)) return false;
        guess = nearest;
        continue;
      }
      // Zones are compared, not longitudes, since a move within one zone leaves the UT as it was.
      // The signs are turned because ZoneOfLongitude is given west positive values here. A track
      // that swaps zones at each try uses up the four rounds.
      found = nav::ZoneOfLongitude(-longitude) == nav::ZoneOfLongitude(-guess);
      guess = longitude;
    }
    if (!found) {
      fault.reason = "the zone time cannot be placed: the GNSS track crosses a time zone about then "
                     "(give the time as UT)";
      return false;
    }
  }
  sight.latitude = latitude;
  sight.longitude = longitude;
  sight.hasPosition = true;
  fault = {};
  return true;
}

// Notes:
//  1. The distance and initial bearing on the sphere, a minute of arc a nautical mile.
GnssCheck CheckAgainstGnss(const GnssTrack& track, double utSeconds, double fixLatitude, double fixLongitude) {
  // On an early return ok is not set and why holds the reason.
  GnssCheck c;
  if (track.Fixes().empty()) {
    c.why = "no GNSS log";
    return c;
  }
  if (!track.PositionAt(utSeconds, c.latitude, c.longitude, c.why)) return c;
  const double p1 = c.latitude * kR, p2 = fixLatitude * kR;
  const double dl = ShortWay(fixLongitude - c.longitude) * kR;
  const double h = std::pow(std::sin((p2 - p1) / 2), 2) + std::cos(p1) * std::cos(p2) * std::pow(std::sin(dl / 2), 2);
  // Rounding can lift the root just above 1 for nearly opposite points, where asin would give NaN;
  // min prevents that.
  c.distance = 2.0 * std::asin(std::min(1.0, std::sqrt(h))) / kR * 60.0;
  const double y = std::sin(dl) * std::cos(p2);
  const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
  // The bearing runs from the GNSS position to the fix: a fix due west gives -90 from atan2, hence
  // 270. Coinciding points have no direction and get 0.
  c.bearing = c.distance == 0 ? 0.0 : std::fmod(std::atan2(y, x) / kR + 360.0, 360.0);
  if (c.bearing >= 360.0) c.bearing = 0;
  c.ok = true;
  return c;
}

}  // namespace cli
