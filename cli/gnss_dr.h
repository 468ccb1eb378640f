// A GNSS receiver's log as the commands use it: the DR of a sight book's row that gives no
// position, taken from the receiver's track at the sight's time, and the check of a fix
// against the receiver.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/nmea_log.h"
#include "cli/sight_input.h"

namespace cli {

// The farthest a sight may lie in time from the receiver's fix on either side of it
// (seconds): over ten minutes a ship may have turned or stopped.
inline constexpr double kGnssGapSeconds = 600.0;

// The receiver's fixes in time order, and where it was at any instant between them.
class GnssTrack {
 public:
  GnssTrack() = default;
  explicit GnssTrack(std::vector<GnssFix> fixes) : fixes_(std::move(fixes)) {}
  const std::vector<GnssFix>& Fixes() const { return fixes_; }
  // The receiver's position at an instant.
  // Given: utSeconds (seconds from 1970-01-01, UTC).
  // Returns: true with the latitude and longitude (degrees, north and east positive); false
  //   with why when no fix lies within kGnssGapSeconds before or after it.
  // Notes:
  //  1. Linear in latitude and in longitude (the short way round, across the date line)
  //     between the fixes before and after the instant: over ten minutes at 30 knots the
  //     rhumb line and the great circle part by less than a metre. An instant of a fix
  //     takes that fix alone.
  bool PositionAt(double utSeconds, double& latitude, double& longitude, std::string& why) const;
  // The fix nearest in time to an instant; the track must not be empty.
  const GnssFix& Nearest(double utSeconds) const;

 private:
  std::vector<GnssFix> fixes_;
};

// Reads the log named by an option.
// Given: path; command, for the messages ("fix"); err.
// Returns: true with the track; false after one line on err when the file cannot be read
//   or holds no fix. Sentences skipped (a bad or missing checksum, malformed, void or
//   undated) are told in one line on err, with the first of them, and never used.
bool LoadGnssLog(const std::string& path, const std::string& command, std::ostream& err, GnssTrack& track);

// Gives a sight read without a position (sight.hasPosition false) the receiver's position
// at its time as its DR.
// Given: track; sight, read from its row.
// Returns: true with sight.latitude, sight.longitude set and hasPosition true; false with
//   the fault (column lat) when the track has no fix within kGnssGapSeconds either side of
//   the sight, or its zone time cannot be placed.
// Notes:
//  1. Zone and daylight time are turned into UT by the zone of the longitude, which is
//     what is sought: the UT is worked from the longitude of the receiver's fix nearest
//     the watch time, then again from the position so found, until the zone stays (a
//     ship crossing a zone boundary at the time of the sight is refused: give it in UT).
bool FillDrFromGnss(const GnssTrack& track, SightInput& sight, RowFault& fault);

// The columns that the check adds at the end of every record of celnav fix.
inline constexpr const char* kGnssColumns = ",gnss_lat,gnss_lon,gnss_error_nmi,gnss_bearing";

// The celestial fix against the receiver at the fix's time.
//   latitude, longitude   the receiver's position (degrees, north and east positive)
//   distance              nautical miles from it to the fix (great circle)
//   bearing               degrees true of the fix from it, [0, 360)
struct GnssCheck {
  bool ok = false;
  std::string why;  // when not ok: why the track gives no position then
  double latitude = 0, longitude = 0, distance = 0, bearing = 0;
};
GnssCheck CheckAgainstGnss(const GnssTrack& track, double utSeconds, double fixLatitude, double fixLongitude);

// An instant as the messages and files write it, "2028-11-15T17:08:00Z" (whole seconds).
std::string UtcStamp(double utSeconds);

}  // namespace cli
