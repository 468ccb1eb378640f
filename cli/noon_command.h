// celnav noon: meridian altitudes in, the latitude of each body's passage out.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// Runs celnav noon.
// Given: args, the words after "noon"; in, out, err: standard input, output and error.
// Returns: 0 with a record per passage written; 1 when a row or a passage could not be
//   worked (each named on err; the others are written); 2 for a fault of the command (an
//   option, an unreadable file, a header without a needed column).
// Notes:
//  1. The rows of one body within three hours of one of its transits (upper or lower,
//     whichever its LHA at the DR longitude lies nearer) make one passage. A lone row is
//     the meridian altitude itself and must lie within 30 minutes of time of the transit;
//     two rows or more are a noon curve, fitted for its greatest altitude (least at the
//     lower transit), nav/meridian_latitude.h.
int RunNoonCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);

}  // namespace cli
