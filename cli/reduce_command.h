// celnav reduce: a sight book in, one result row per sight out.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// Runs celnav reduce.
// Given: args, the words after "reduce"; in, out, err: standard input, output and error.
// Returns: 0 when every row was reduced, 1 when any row failed (each named on err), 2 for a
//   fault of the command (an option, an unreadable file, a header without a needed column).
// Notes:
//  1. Rows are streamed: memory does not grow with the number of rows.
//  2. Writing stops once out has failed; the caller says so (console::FinishStandardOutput).
int RunReduceCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                     std::ostream& err);

// The message of a row that failed, without the line end.
std::string RowMessage(const std::string& command, long row, const std::string& column,
                       const std::string& reason);

}  // namespace cli
