// celnav identify: a sight book whose sights name no body in, the bodies each may be of out.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// Runs celnav identify.
// Given: args, the words after "identify"; in, out, err: standard input, output and error.
// Returns: 0 when every row was worked (also a row that no body fits, which is told on err
//   with its nearest bodies written), 1 when any row could not be read or worked (each named
//   on err), 2 for a fault of the command (an option, an unreadable file, a header without a
//   needed column).
// Notes:
//  1. The columns are those of celnav reduce without body (and method: the sight is worked
//     from the DR position), and zn, the true bearing taken with the sight in degrees, with
//     zn_tolerance and alt_tolerance in degrees (nav/identify.h for their defaults).
//  2. --dr-error NM, how far the DR may be off (nautical miles), weighs Ho - Hc in the
//     ranking (nav::IdentifySight); the tolerances of the row decide only what is within.
//  3. Rows are streamed: memory does not grow with the number of rows.
int RunIdentifyCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                       std::ostream& err);

}  // namespace cli
