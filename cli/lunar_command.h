// celnav lunar: a sight book of lunar distances in, one row per lunar out: the distance
// cleared, the Greenwich time it gives, the watch's error and the longitude.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// The columns of a lunar's row written, in order.
inline constexpr const char* kLunarHeader =
    "id,body,ds,d_apparent,d_cleared,ut_found,watch_error_s,rate,seconds_per_tenth,lon,warning,altitudes,status";

// Runs celnav lunar.
// Given: args, the words after "lunar"; in, out, err: standard input, output and error.
// Returns: 0 when every lunar was cleared to a time, 1 when a row could not be read or a
//   lunar could not be matched within a day of its watch time (each named on err, the
//   unmatched one still written, without a time), 2 for a fault of the command (an option,
//   an unreadable file, a header without a needed column, a --gpx or --kml file that may
//   not or cannot be written).
// Notes:
//  1. The book is read as celnav reduce reads it (SightBook), without hs: its own columns
//     limb, body_limb, ds, hs_moon and hs_body are read here. Rows are streamed.
//  2. With --gpx or --kml, after the rows, the files of TrackOfLunars: each longitude found
//     at the DR latitude and the time found, and each DR; none when no lunar was written.
int RunLunarCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace cli
