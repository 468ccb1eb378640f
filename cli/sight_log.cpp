#include "cli/sight_log.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "cli/csv.h"
#include "cli/result_format.h"
#include "cli/sight_computation.h"
#include "console/format.h"
#include "screen/form_values.h"

namespace cli {

using namespace screens;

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
  if (kind == nav::TimeKind::Universal) return "UT";
  if (kind == nav::TimeKind::Daylight) return "DT";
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
//     the state is west positive.
//  2. The height of eye and the distance keep four decimals: their fields take up to four
//     typed ones (.1255), and a digit lost here would change the dip of the sight reduced
//     again from the log.
std::string SightLogRow(const State& s, long number) {
  char date[32];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", s.form.year, s.form.month, s.form.localDay);
  const bool ah = s.form.artificialHorizon;
  const bool dist = s.form.distanceUnit >= kDistanceMiles && s.form.distanceUnit <= kDistanceCables;
  // Appended piece by piece: one long chain of + trips a false -Wrestrict of GCC 12.
  const std::string fields[] = {
      std::to_string(number), CsvField(std::string(s.form.body->name)), date, Time(s.form.packedWatchTime), Kind(s.form.timeKind),
      Fixed(s.form.watchCorrection, 1), DegreesMinutes(s.form.drLatitude, "N", "S"),
      DegreesMinutes(s.form.drLongitude, "W", "E"), ah ? std::string() : Fixed(s.form.eyeHeight, 4), ah ? "1" : "0",
      dist ? Fixed(s.form.horizonDistance, 4) : std::string(), dist ? kUnitNames[static_cast<int>(s.form.distanceUnit)] : "",
      Altitude(s.form.sextantAltitude), Fixed(s.form.indexCorrection * 60.0, 4), CsvField(std::string(MethodText(s.form.method)))};
  std::string row;
  for (const std::string& f : fields) {
    row += f;
    row += ',';
  }
  row += ResultCsvForLog(ResultOfState(s, std::to_string(number)));
  return row;
}

SightLog::SightLog(std::ostream& out, bool header) : out_(out), header_(header) {}

// One row (after the header of a new log), flushed at once.
bool SightLog::Write(const State& s) {
  if (header_) out_ << SightLogHeader() << '\n';
  header_ = false;
  out_ << SightLogRow(s, ++number_) << '\n';
  out_.flush();
  if (out_) return true;
  // A later row may be written again (a disk that had filled up).
  out_.clear();
  failed_ = true;
  return false;
}

}  // namespace cli
