// celnav compass: bearings of bodies taken with the compass in, the compass error and the
// deviation out, one row per bearing.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Runs celnav compass.
// Given: args, the words after "compass"; in, out, err: standard input, output and error.
// Returns: 0 when every row was checked, 1 when any row failed (each named on err with its
//   column), 2 for a fault of the command (an option, an unreadable file, a header without
//   a needed column).
// Notes:
//  1. The book has the columns of celnav reduce for the body, the time and the position,
//     and bearing (the compass bearing, degrees), check (azimuth, the default, or
//     amplitude), horizon (celestial, the default, or visible: then he, the height of eye,
//     is needed) and variation (optional: 5.5 W, or signed degrees east positive).
//  2. Rows are streamed: memory does not grow with the number of rows.
int RunCompassCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err);

// A variation or an error as the navigator writes it: degrees, a letter E or W, or a signed
// number east positive ("5.5 W", "5.5W", "-5.5", "3 30 E" in degrees and minutes).
// Returns: false with the reason when it is none of them or beyond 180 degrees.
bool ReadEastWest(std::string_view text, double& degrees, std::string& why);

}  // namespace cli
