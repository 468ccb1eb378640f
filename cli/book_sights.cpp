/*
 * Pulls rows from an open sight book one at a time, computes each and passes it to the caller's
 * callback, going on past a refused row so that one run reports them all.
 */
#include "cli/book_sights.h"

#include <ostream>

#include "cli/reduce_command.h"

namespace cli {

bool WorkEverySight(BookInput& input, SightComputer& computer, const std::string& command,
                    std::ostream& err, const std::function<bool(BookSight&, RowFault&)>& take) {
  SightBook& book = *input.book;
  bool allTaken = true;
  for (;;) {
    // Made afresh for each row, since take may move from it, as fix does.
    BookSight s;
    RowFault fault;
    const SightBook::Step step = book.Next(s.input, fault);
    if (step == SightBook::Step::End) break;
    s.row = book.Row();
    // A sight of a whole book is worked from its own DR position.
    s.input.assumedPosition = false;
    // The && stops at the first stage to refuse, so take never gets a sight that was not computed.
    if (step == SightBook::Step::Sight && computer.Compute(s.input, s.result, fault) && take(s, fault)) continue;
    err << RowMessage(command, book.Row(), fault.column, fault.reason) << '\n';
    allTaken = false;
  }
  return allTaken;
}

}  // namespace cli
