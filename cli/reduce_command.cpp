#include "cli/reduce_command.h"

#include <istream>
#include <memory>
#include <ostream>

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
  if (!options.json) out << ResultHeader() << '\n';
  SightComputer computer(options.refractionFactor);
  SightInput sight;
  SightResult result;
  RowFault fault;
  bool failed = false;
  for (;;) {
    const SightBook::Step step = book.Next(sight, fault);
    if (step == SightBook::Step::End) break;
    if (step == SightBook::Step::Sight && computer.Compute(sight, result, fault)) {
      out << (options.json ? ResultJson(result, options.notation) : ResultCsv(result, options.notation))
          << '\n';
      if (!out) break;
      continue;
    }
    err << RowMessage("reduce", book.Row(), fault.column, fault.reason) << '\n';
    failed = true;
  }
  if (ReadingFailed(input, "reduce", err)) return kExitUsage;
  return failed ? kExitRowFailed : 0;
}

}  // namespace cli
