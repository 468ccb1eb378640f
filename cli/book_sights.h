// Every sight of a sight book worked from its own DR position, for the commands that need
// the whole book before they write (fix, noon).
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "cli/command_options.h"
#include "cli/sight_computation.h"
#include "cli/sight_input.h"

namespace cli {

// A sight of the book: its row, what was read and what was computed.
struct BookSight {
  long row = 0;
  SightInput input;
  SightResult result;
};

// Reads the book to its end, works each sight from its DR (never from an assumed position)
// and hands it on.
// Given: input, the open book; computer; command, its name for the messages ("fix");
//   take, given each worked sight: true to keep it, or false with the fault that refuses it.
// Returns: false when some row was refused, whether it could not be read, not worked or
//   not taken; each such row is named on err, with its column and the fault.
bool WorkEverySight(BookInput& input, SightComputer& computer, const std::string& command,
                    std::ostream& err, const std::function<bool(BookSight&, RowFault&)>& take);

}  // namespace cli
