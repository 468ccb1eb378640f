/*
 * Pulls sights from an opened book one step at a time, computes each and writes it as a CSV or
 * JSON row, or reports its fault on err. A faulty row does not stop the run; it only changes the
 * exit status. Options and book both come from the one OpenBook call, which must succeed before
 * anything is written.
 */
#include "cli/reduce_command.h"

#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "cli/command_options.h"
#include "cli/sight_book.h"
#include "cli/sight_computation.h"

namespace cli {

// "celnav CMD: row N, column C: reason".
std::string RowMessage(const std::string& command, long row, const std::string& column,
                       const std::string& reason) {
  std::string m = "celnav " + command + ": row " + std::to_string(row);
  if (!column.empty()) m += ", column " + column;
  return m + ": " + reason;
}

// Reads, computes and writes one sight at a time.
int RunReduceCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                     std::ostream& err) {
  BookInput input;
  if (!OpenBook(args, "reduce", in, err, input)) return kExitUsage;
  const CommandOptions& options = input.options;
  SightBook& book = *input.book;
  // JSON needs no header, since each object carries its column names.
  if (!options.json) out << ResultHeader() << '\n';
  SightComputer computer(options.refractionFactor);
  SightInput sight;
  SightResult result;
  RowFault fault;
  std::string line;  // one row of output, its buffer kept from row to row
  bool failed = false;
  for (;;) {
    const SightBook::Step step = book.Next(sight, fault);
    if (step == SightBook::Step::End) break;
    // Compute runs only on a step that gave a sight; a failure of either call reaches the message
    // below through the shared fault.
    if (step == SightBook::Step::Sight && computer.Compute(sight, result, fault)) {
      line.clear();
      if (options.json) {
        AppendResultJson(line, result, options.notation);
      } else {
        AppendResultCsv(line, result, options.notation);
      }
      line += '\n';
      out << line;
      if (!out) break;
      continue;
    }
    err << RowMessage("reduce", book.Row(), fault.column, fault.reason) << '\n';
    failed = true;
  }
  // Checked first, so a failed read outranks failed rows in the exit status.
  if (ReadingFailed(input, "reduce", err)) return kExitUsage;
  return failed ? kExitRowFailed : 0;
}

}  // namespace cli
