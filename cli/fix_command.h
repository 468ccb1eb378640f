// celnav fix: two or more sights in, the least-squares fix with its error ellipse out.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// Runs celnav fix.
// Given: args, the words after "fix"; in, out, err: standard input, output and error.
// Returns: 0 with the fix written; 1 when a row failed (named on err; the fix is made from
//   the others if two or more remain) or no fix could be made; 2 for a fault of the command.
int RunFixCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err);

}  // namespace cli
