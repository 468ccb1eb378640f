#include "cli/sight_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <istream>
#include <string_view>

#include "cli/csv.h"
#include "cli/result_format.h"
#include "cli/sight_computation.h"
#include "console/format.h"
#include "nav/sight_words.h"

namespace cli {

namespace {

// |degrees| in whole degrees and minutes with four decimals of the minute, and whether the
// value shows as negative at that precision.
// Notes:
//  1. Minutes that would print as 60.0000 carry into the degrees; a value that prints as
//     0 0.0000 carries no sign.
struct DegreesAndMinutes {
  double whole = 0, minutes = 0;
  bool negative = false;
};
DegreesAndMinutes SplitDegrees(double degrees) {
  const double a = std::fabs(degrees);
  DegreesAndMinutes dm;
  dm.whole = std::floor(a);
  dm.minutes = (a - dm.whole) * 60.0;
  if (dm.minutes >= 59.99995) {
    dm.whole += 1.0;
    dm.minutes = 0.0;
  }
  dm.negative = degrees < 0 && (dm.whole > 0 || dm.minutes >= 0.00005);
  return dm;
}

// Degrees and minutes with four decimals of the minute and the letter, "46 10.0000 N".
std::string DegreesMinutes(double degrees, const char* positive, const char* negative) {
  const DegreesAndMinutes dm = SplitDegrees(degrees);
  return console::Format("%.0f %.4f %s", dm.whole, dm.minutes, dm.negative ? negative : positive);
}

// An altitude in degrees and minutes, "62 58.4000"; a negative one signs the degrees.
std::string Altitude(double degrees) {
  const DegreesAndMinutes dm = SplitDegrees(degrees);
  return console::Format("%s%.0f %.4f", dm.negative ? "-" : "", dm.whole, dm.minutes);
}

// The packed time of the form as HH:MM:SS with the fraction of a second it carries.
// Notes:
//  1. The fraction is kept to 0.0001 s without trailing zeros: the form's eight-character
//     field takes 01:20:59.97 as 12059.97, and a fraction cut to tenths (59.97 as 59.0 or
//     59.47 as 59.5) would round to another whole second of UT when reduced again.
//  2. A value typed with more decimals than that is cut, not rounded, so that 59.99999 s
//     never becomes 60.
std::string Time(double packed) {
  long long n = std::llround(packed * 10000.0);
  if (n / 10000 % 100 >= 60 || n / 1000000 % 100 >= 60) n = static_cast<long long>(std::floor(packed * 10000.0));
  const long long whole = n / 10000, fraction = n % 10000;
  std::string t = console::Format("%02lld:%02lld:%02lld", whole / 10000, whole / 100 % 100, whole % 100);
  if (fraction > 0) {
    std::string digits = console::Format("%04lld", fraction);
    while (digits.back() == '0') digits.pop_back();
    t += "." + digits;
  }
  return t;
}

// The kind of time as the command line spells it.
const char* Kind(nav::TimeKind kind) {
  switch (kind) {
    case nav::TimeKind::Universal: return "UT";
    case nav::TimeKind::Daylight: return "DT";
    case nav::TimeKind::Zone: break;
  }
  return "ZT";
}

// The sight book's name of each distance unit, in the order of nav::DistanceUnit.
constexpr const char* kUnitNames[4] = {"", "nmi", "km", "cable"};

}  // namespace

// The input columns of celnav reduce, then the result columns of the log.
std::string SightLogHeader() {
  return "id,body,date,time,kind,wc,lat,lon,he,ah,dist,dist_unit,hs,ic,method," + ResultHeaderForLog();
}

// The form's values as the sight book spells them, then the results.
// Notes:
//  1. The position is north and east positive with the hemisphere letter; the longitude of
//     the sight is west positive.
//  2. The height of eye and the distance keep four decimals: their fields take up to four
//     typed ones (.1255), and a digit lost here would change the dip of the sight reduced
//     again from the log.
std::string SightLogRow(const LoggedSight& logged, long number) {
  const nav::Sight& s = logged.sight;
  char date[32];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", logged.year, logged.month, logged.day);
  const bool ah = s.artificialHorizon;
  const bool dist = s.distanceUnit != nav::DistanceUnit::Off;
  const std::string_view method =
      s.method == nav::Method::AssumedPosition ? nav::kAssumedPositionText : nav::kConciseTableText;
  // Appended piece by piece: one long chain of + trips a false -Wrestrict of GCC 12.
  const std::string fields[] = {
      std::to_string(number), CsvField(s.body.name), date, Time(logged.packedWatchTime), Kind(logged.timeKind),
      Fixed(logged.watchCorrectionSeconds, 1), DegreesMinutes(s.latitude, "N", "S"),
      DegreesMinutes(s.longitude, "W", "E"), ah ? std::string() : Fixed(s.eyeHeight, 4), ah ? "1" : "0",
      dist ? Fixed(s.distance, 4) : std::string(), dist ? kUnitNames[static_cast<int>(s.distanceUnit)] : "",
      Altitude(s.sextantAltitude), Fixed(s.indexCorrection * 60.0, 4), CsvField(method)};
  std::string row;
  for (const std::string& f : fields) {
    row += f;
    row += ',';
  }
  row += ResultCsvForLog(ResultOfWork(std::to_string(number), s.body, s.instant, logged.work));
  return row;
}

// The log's bytes, line by line: only the last byte and the first field of each line
// matter.
SightLogStart ReadSightLogStart(std::istream& in) {
  SightLogStart start;
  std::string line;
  while (std::getline(in, line)) {
    start.empty = false;
    start.openRow = in.eof();  // the last line ended without a line feed
    const std::string_view id = std::string_view(line).substr(0, line.find(','));
    if (id.empty() || id.size() > 15 || id.find_first_not_of("0123456789") != std::string_view::npos) continue;
    start.lastNumber = std::max(start.lastNumber, std::stol(std::string(id)));
  }
  return start;
}

SightLog::SightLog(Writer write, const SightLogStart& start) : write_(std::move(write)), number_(start.lastNumber) {
  // Built by appends: GCC 12 takes an assignment of a literal here for an overlapping copy
  // (a false -Wrestrict in optimised builds).
  if (start.empty) {
    waiting_.append(SightLogHeader()).push_back('\n');
  } else if (start.openRow) {
    waiting_.push_back('\n');
  }
  otherEnds_ = waiting_.empty() ? 0 : 1;
}

// Hands what waits to the writer until it is all taken or the writer takes no more.
bool SightLog::Drain() {
  std::size_t done = 0;
  while (done < waiting_.size()) {
    const long n = write_(waiting_.data() + done, waiting_.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // The rows whose line end was taken are written (the header's, or the earlier run's
  // open row's, comes first).
  std::size_t ends = static_cast<std::size_t>(
      std::count(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(done), '\n'));
  const std::size_t other = std::min(otherEnds_, ends);
  otherEnds_ -= other;
  ends -= other;
  heldRows_ -= std::min(heldRows_, ends);
  waiting_.erase(0, done);
  return waiting_.empty();
}

// The row after what waits; held back when not taken whole.
LogOutcome SightLog::Write(const LoggedSight& sight) {
  const std::string row = SightLogRow(sight, ++number_) + "\n";
  if (heldRows_ >= kHeldRows) {
    // Room for the rows held before this one first; the new row only if they all went.
    if (!Drain()) {
      ++lost_;
      return LogOutcome::Lost;
    }
  }
  waiting_ += row;
  ++heldRows_;
  return Drain() ? LogOutcome::Written : LogOutcome::Held;
}

bool SightLog::Flush() { return Drain(); }

}  // namespace cli
