// A GNSS receiver's log of NMEA 0183 sentences read into its fixes: the time (UTC) and
// position of each, in time order. A pure routine: text in, fixes and counts out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

// One position of the receiver.
//   utSeconds   UTC, seconds from 1970-01-01 0 h (as SightResult::utSeconds), with the
//               sentence's fraction of a second
//   latitude, longitude   degrees, north and east positive
//   line        the log's line it was read from (the first line is 1)
struct GnssFix {
  double utSeconds = 0;
  double latitude = 0, longitude = 0;
  long line = 0;
};

// Why a line of the log gave no fix, counted by NmeaLog.
enum class NmeaSkip {
  BadChecksum,  // the checksum after '*' is not that of the sentence
  NoChecksum,   // no '*' and two hexadecimal digits end the sentence
  Malformed,    // a field that should hold a time, date or position does not
  NoFix,        // the receiver said it had no fix (RMC or GLL status V, GGA quality 0, mode N)
  Undated,      // a time of day that no RMC or ZDA sentence of the log gives a date to
  kCount
};

// What the log held.
//   fixes       one per instant, in time order (the first sentence of an instant stands)
//   skipped     the sentences that gave no fix, by NmeaSkip
//   firstSkippedLine, firstSkippedWhy   the first of them: its line and what was wrong
//   sentences   the sentences read (every line that holds a '$')
//   others      sentences of other types (GSA, GSV, VTG, proprietary): not used, no fault
struct NmeaLog {
  std::vector<GnssFix> fixes;
  long skipped[static_cast<int>(NmeaSkip::kCount)] = {};
  long firstSkippedLine = 0;
  std::string firstSkippedWhy;
  long sentences = 0, others = 0;
  long Skipped(NmeaSkip why) const { return skipped[static_cast<int>(why)]; }
  long SkippedAll() const;
};

// Whether a sentence carries its own checksum.
// Given: sentence, from its '$' (or '!') to its end, line end removed.
// Returns: true when '*' and two hexadecimal digits (either case) end it and they are the
//   exclusive or of every byte between the '$' and the '*'.
bool NmeaChecksumOk(std::string_view sentence);

// Reads a log.
// Given: text, the whole log (lines ended by LF, CR LF or CR; blank lines skipped).
// Returns: its fixes and the counts of what was skipped.
// Notes:
//  1. The sentences used are RMC (time, status, position, date), GGA (time, position,
//     quality), GLL (position, time, status) and ZDA (time and date), of any talker (GP,
//     GN, GL, GA, BD, ...). A line may carry text before its '$' (a logger's time stamp).
//  2. A sentence whose checksum fails, or that has none, is skipped and counted: a
//     position of a garbled line is never used.
//  3. GGA and GLL give a time of day only: it takes the date of the nearest dated sentence
//     (RMC or ZDA) before it, rolled over midnight when the time of day falls back by more
//     than twelve hours (and back a day for times before the log's first date). A log
//     without any date gives no fix.
//  4. A position the receiver calls void (RMC, GLL status V; GGA quality 0; mode
//     indicator N) is skipped as NoFix; its date still dates the sentences after it.
NmeaLog ReadNmeaLog(std::string_view text);

// The words of a skip, for the messages: "with a bad checksum", "without a fix", ...
const char* NmeaSkipWords(NmeaSkip why);

}  // namespace cli
