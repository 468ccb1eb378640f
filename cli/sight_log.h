// The form's sight log: one CSV row per computed sight, with the input columns of celnav
// reduce (so that the day's sights can be reduced again or fixed) and its result columns.
#pragma once

#include <iosfwd>
#include <string>

#include "screen/state.h"

namespace cli {

// The header line of the log, without the line end.
std::string SightLogHeader();
// One row of the log for the computed sight in the state, without the line end.
// Given: s, the state after the computation; number, the sight's number in the session (its id).
std::string SightLogRow(const screens::State& s, long number);

// Appends the rows to a stream that stays open for the whole run.
class SightLog {
 public:
  // Given: out, the opened log; header, whether to write the header first (a new log).
  SightLog(std::ostream& out, bool header);
  // Writes the row of a computed sight and flushes it, so that a crash loses no sight.
  // Returns: false when the row could not be written.
  bool Write(const screens::State& s);
  // Whether a row could not be written.
  bool Failed() const { return failed_; }

 private:
  std::ostream& out_;
  bool header_;
  long number_ = 0;
  bool failed_ = false;
};

}  // namespace cli
