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
// Notes:
//  1. The rows go out in batches of about kBatchBytes, one write each instead of one a row;
//     a batch is written before the message of a faulty row, so that the rows before it
//     come first wherever both streams go.
int RunReduceCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                     std::ostream& err) {
  constexpr std::size_t kBatchBytes = 1 << 14;
  BookInput input;
  if (!OpenBook(args, "reduce", in, err, input)) return kExitUsage;
  const CommandOptions& options = input.options;
  SightBook& book = *input.book;
  if (!options.json) out << ResultHeader() << '\n';
  SightComputer computer(options.refractionFactor);
  SightInput sight;
  SightResult result;
  RowFault fault;
  std::string batch;  // rows not yet written, the buffer kept from batch to batch
  batch.reserve(2 * kBatchBytes);
  bool failed = false;
  const auto flush = [&] {
    if (!batch.empty()) out << batch;
    batch.clear();
    return static_cast<bool>(out);
  };
  for (;;) {
    const SightBook::Step step = book.Next(sight, fault);
    if (step == SightBook::Step::End) break;
    if (step == SightBook::Step::Sight && computer.Compute(sight, result, fault)) {
      if (options.json) {
        AppendResultJson(batch, result, options.notation);
      } else {
        AppendResultCsv(batch, result, options.notation);
      }
      batch += '\n';
      if (batch.size() >= kBatchBytes && !flush()) break;
      continue;
    }
    if (!flush()) break;
    err << RowMessage("reduce", book.Row(), fault.column, fault.reason) << '\n';
    failed = true;
  }
  flush();
  if (ReadingFailed(input, "reduce", err)) return kExitUsage;
  return failed ? kExitRowFailed : 0;
}

}  // namespace cli
