// celnav sextant: checks of the sextant in, one row each out: the index correction by the
// Sun's diameter or the sea horizon, and the arc error by the distance between two stars.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// Runs celnav sextant.
// Given: args, the words after "sextant"; in, out, err: standard input, output and error.
// Returns: 0 when every row was checked, 1 when any row failed (each named on err with its
//   column), 2 for a fault of the command.
// Notes:
//  1. The column check names the kind of a row: sun (on and off, the readings of the limbs
//     brought together on and off the arc, minutes, and date or ut for the almanac's
//     semi-diameter), horizon (reading, minutes, negative off the arc) or stars (body,
//     body2, the time and the position as in celnav reduce, ds the sextant's distance, ic
//     the index correction in minutes). An empty check is the kind whose columns the row
//     fills.
//  2. A stars row without ic takes the index correction of the last sun or horizon row
//     above it (0 when there is none, and the warning says so).
//  3. The sun and horizon rows are written as they are read; the stars rows, the
//     calibration table of the arc, at the end in the order of their angle.
int RunSextantCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err);

}  // namespace cli
