// The form's sight log: one CSV row per computed sight, with the input columns of celnav
// reduce (so that the day's sights can be reduced again or fixed) and its result columns.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

#include "nav/sight.h"

namespace cli {

// A sight that the form computed, as the log writes it: the values as typed, and the work.
//   sight                   as the core took it: the body, the Greenwich instant, the DR
//                           (longitude west positive), the horizon, Hs, IC and the method
//   year, month, day        the local date (the universal date under universal time)
//   packedWatchTime         the watch time as typed, hours x 10000 + minutes x 100 + seconds
//   watchCorrectionSeconds  the watch correction as typed, seconds
//   timeKind                the kind of time the watch keeps
//   work                    what the core made of the sight
struct LoggedSight {
  nav::Sight sight;
  int year = 0, month = 0, day = 0;
  double packedWatchTime = 0, watchCorrectionSeconds = 0;
  nav::TimeKind timeKind = nav::TimeKind::Zone;
  nav::SightWork work;
};

// What became of a row of the log: written; held back, to be written with a later row or at
// the end (the disk is full, say); or lost.
enum class LogOutcome { Written, Held, Lost };

// The header line of the log, without the line end.
std::string SightLogHeader();
// One row of the log for a computed sight, without the line end.
// Given: sight; number, the sight's running number in the log (its id).
std::string SightLogRow(const LoggedSight& sight, long number);

// What a sight log already holds, read when it is opened for appending.
struct SightLogStart {
  bool empty = true;         // no byte yet: the header goes first
  bool openRow = false;      // the last row has no line end (a run ended while writing it)
  long lastNumber = 0;       // the greatest running number among the ids, 0 when none
};

// Reads what a log holds: whether it is empty, whether it ends inside a row, and the
// greatest id that is a running number (digits alone).
SightLogStart ReadSightLogStart(std::istream& in);

// Appends the rows to a log that stays open for the whole run.
// Notes:
//  1. A row that the target does not take whole (a full disk) is held back, in memory, and
//     written before the next row or at the end of the run: its sight is not lost while
//     the disk may still get room. At most kHeldRows rows are held; a row beyond them is
//     lost.
//  2. A row left without its line end by an earlier run gets one first, so that the first
//     row of this run starts a line of its own.
//  3. The ids go on from the greatest running number of the log, so that a log appended to
//     by several runs holds each id once.
class SightLog {
 public:
  static constexpr std::size_t kHeldRows = 1000;

  // Writes bytes to the log. Returns: the count of bytes taken (from 0 to size), or -1.
  using Writer = std::function<long(const char* bytes, std::size_t size)>;

  // Given: write, the log's writer; start, what the log held when opened.
  SightLog(Writer write, const SightLogStart& start);
  // Writes the row of a computed sight at once (after any row held back).
  // Returns: Written, Held (not yet taken by the target, kept for later) or Lost.
  LogOutcome Write(const LoggedSight& sight);
  // Tries once more to write the rows held back (at the end of the run).
  // Returns: true when no row is held back.
  bool Flush();
  // Rows lost: beyond the ones that may be held, or still held back after Flush.
  long LostRows() const { return lost_ + static_cast<long>(heldRows_); }
  // Whether a row is lost or still held back.
  bool Failed() const { return LostRows() > 0; }

 private:
  // Writes what waits; returns true when it was taken whole.
  bool Drain();

  Writer write_;
  std::string waiting_;      // bytes not yet taken: rows held back, perhaps the end of one
  std::size_t heldRows_ = 0;  // rows whose line end is in waiting_
  std::size_t otherEnds_ = 0; // line ends in waiting_ before the rows: the header's, or the
                              // one that closes an earlier run's open row
  long number_ = 0;
  long lost_ = 0;
};

}  // namespace cli
