#include "main/field_printers.h"

#include <cmath>

#include "console/format.h"
#include "main/texts.h"

namespace {
double Sgn(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

// The leading whole part of a non-negative packed number in units of `unit` (100 for the
// degrees of an angle or the minutes of a time, 10000 for the hours), and what is left.
// Notes:
//  1. The remainder is taken by subtraction, which is exact for the digits a user types, so
//     3630 leaves 30 minutes exactly (36.3 - 36 in binary would leave 0.2999999999999972).
double SplitPacked(double a, double unit, double& rest) {
  double whole = std::floor(a / unit);
  rest = a - whole * unit;
  if (rest < 0) {  // a / unit rounded up to the next whole
    whole -= 1;
    rest += unit;
  }
  return whole;
}

}  // namespace

// Packed angle to degrees.
// Given: x, whole degrees x 100 + minutes (the minutes may have decimals; minutes of 60 or
// more are not refused, they add). Returns: degrees, with the sign of x.
// Notes:
//  1. Worked from the digits, so that a packed entry gives the value it means: 3630 is 30
//     minutes over 36 degrees, 36.5 exactly (36.3 - 36 in binary would give 36.49999999999999),
//     and a rule such as INT(x + 0.5) gives the navigator's answer.
double PackedAngleToDegrees(double x) {
  double minutes = 0;
  const double wholeDegrees = SplitPacked(std::fabs(x), 100.0, minutes);
  const double degrees = wholeDegrees + minutes / 60.0;
  return x < 0 ? -degrees : degrees;
}

// Packed time to hours.
// Given: x, hours x 10000 + minutes x 100 + seconds. Returns: hours, with the sign of x.
// Notes:
//  1. 143025 is 14.50694 h; 1430 is 14 min 30 s, 0.2417 h.
//  2. Worked from the digits, as the packed angle: 103000 is 10.5 h exactly.
double PackedTimeToHours(double x) {
  double rest = 0, seconds = 0;
  const double hours = SplitPacked(std::fabs(x), 10000.0, rest);
  const double minutes = SplitPacked(rest, 100.0, seconds);
  const double value = hours + minutes / 60.0 + seconds / 3600.0;
  return x < 0 ? -value : value;
}

// Day and month of the form's date number (day x 100 + month); the year made whole.
void SplitDate(Program& p) {
  State& s = p.s;
  // The month part is at most .12 of a day number, so the nearest integer is the day.
  const double q = s.dateNumber / 100.0;
  s.localDay = std::round(q);
  s.month = std::round(100.0 * (q - std::trunc(q)));
  s.year = std::round(s.year);
}

// Time split into hours, minutes and whole seconds.
// Given: workValue, hours (any sign). Changes: timeHours, timeMinutes, timeSeconds; workValue
// becomes the packed time with the sign of the input.
// Notes:
//  1. kTimeNudge (1e-9 h, 3.6 microseconds) lifts a fraction of an hour stored a hair below a
//     whole number of minutes; it is far below the half second at which seconds round.
//  2. 60 seconds carry into the minutes and 60 minutes into the hours; hours are not wrapped,
//     so 23:59:59.7 splits to 24:00:00.
void SplitHours(Program& p) {
  State& s = p.s;
  const double sign = Sgn(s.workValue);
  const double v = std::fabs(s.workValue);
  const double f = v - std::floor(v) + kTimeNudge;
  s.timeHours = std::floor(v);
  s.timeMinutes = std::floor(f * 60.0);
  s.timeSeconds = std::nearbyint((f * 60.0 - s.timeMinutes) * 60.0);  // halves to even
  if (s.timeSeconds == 60.0) {
    s.timeSeconds = 0.0;
    s.timeMinutes += 1.0;
  }
  if (s.timeMinutes == 60.0) {
    s.timeMinutes = 0.0;
    s.timeHours += 1.0;
  }
  s.workValue = std::floor(s.timeHours * 10000.0 + s.timeMinutes * 100.0 + s.timeSeconds) * sign;
}

// Angle split into whole degrees and minutes.
// Given: workValue, degrees (any sign). Changes: wholeDegrees, arcMinutes (of the magnitude);
// workValue becomes the packed angle with the sign of the input.
// Notes:
//  1. Minutes above kMinutesCarry would print as 60.0 with one decimal; they are carried, so
//     12.99999 shows as 13 0.0 while its packed form stays 1259.9994.
void SplitDegrees(Program& p) {
  State& s = p.s;
  const double v = std::fabs(s.workValue);
  const double sign = Sgn(s.workValue);
  s.wholeDegrees = std::trunc(v);
  s.arcMinutes = 60.0 * (v - s.wholeDegrees);
  const double packed = (std::floor(v) * 100.0 + (v - std::floor(v)) * 60.0) * sign;
  if (s.arcMinutes > kMinutesCarry) {
    s.arcMinutes = 0.0;
    s.wholeDegrees += 1.0;
  }
  s.workValue = packed;
}

namespace {

// Prints a split angle with one format pair at (fieldRow, fieldColumn) and ends the line.
// The field suffix is entryText, the text shared with the line editor.
void PrintSplitAngle(Program& p, std::string_view normal, std::string_view leadingZero) {
  State& s = p.s;
  const std::string_view format = s.arcMinutes < kMinutesLeadingZero ? leadingZero : normal;
  p.con.Locate(s.fieldRow, s.fieldColumn, false);
  p.con.PrintLine(console::Format(format, s.fieldLabel.c_str(), s.wholeDegrees, s.arcMinutes,
                                  s.entryText.c_str()));
}

}  // namespace

// Angle field with format pair A: SplitDegrees of workValue, then the field at
// (fieldRow, fieldColumn): fieldLabel, degrees, minutes and the field suffix (entryText).
void PrintAngleField(Program& p) {
  SplitDegrees(p);
  PrintAngleValues(p);
}

// Second entry of the angle printer: the values already in wholeDegrees and arcMinutes.
void PrintAngleValues(Program& p) {
  PrintSplitAngle(p, texts::kAngleFormatA, texts::kAngleFormatALeadingZero);
}

// Whether the angle last split (wholeDegrees, arcMinutes) shows as 0 degrees 00.0' at the
// one decimal of the angle formats, so that its sign must not be shown (no -0 on any screen).
bool SplitAngleShowsZero(const State& s) {
  return s.wholeDegrees == 0.0 && console::Format("%.1f", s.arcMinutes) == "0.0";
}

// The sign of a negative angle shown by PrintAngleField, which prints magnitudes only.
// Given: value, the angle printed (degrees, any sign); fieldRow, fieldColumn, wholeDegrees
// and arcMinutes as the printer left them. Changes: the screen only.
// Notes:
//  1. For altitudes that may lie below 0 (Hs, 2Hs, Ha, Ho): the minus stands in the blank
//     just before the first digit of the degrees, inside the field's own cells, so the
//     field shown again covers it.
//  2. A value that shows as 0 degrees 00.0' keeps no sign (no -0 on any screen).
void ShowAngleSign(Program& p, double value) {
  const State& s = p.s;
  if (!(value < 0.0)) return;
  if (SplitAngleShowsZero(s)) return;
  // Format pair A: a label of 7 cells, then the degrees right-aligned in 3.
  const int digits = s.wholeDegrees < 10.0 ? 1 : s.wholeDegrees < 100.0 ? 2 : 3;
  p.con.PrintAt(s.fieldRow, s.fieldColumn + 7 + (3 - digits) - 1, texts::kNegativeMarker);
}

// Position field (latitude, longitude, declination) with format pair B.
void PrintPositionField(Program& p) {
  SplitDegrees(p);
  PrintPositionValues(p);
}

// Second entry of the position printer: the values already split.
void PrintPositionValues(Program& p) {
  PrintSplitAngle(p, texts::kAngleFormatB, texts::kAngleFormatBLeadingZero);
}

// Time field: SplitHours of workValue, then timeLabel at (fieldRow, fieldColumn), hours at
// column + 7, minutes at + 10, seconds at + 13 followed by timeSuffix; timeSuffix is emptied.
void PrintTimeField(Program& p) {
  SplitHours(p);
  PrintTimeValues(p);
}

// One part of a shown time in its two digits.
// Given: v, whole hours or minutes (seconds false) or whole seconds (seconds true).
// Returns: the text of the time fields' formats, with its leading zero below 10.
std::string TimePartText(double v, bool seconds) {
  const std::string_view format = seconds ? texts::kSecondsFormat : texts::kHoursMinutesFormat;
  const std::string_view shortFormat = seconds ? texts::kSecondsFormatShort : texts::kHoursMinutesFormatShort;
  return console::Format(v < 10.0 ? shortFormat : format, v);
}

// Second entry of the time printer: timeHours, timeMinutes and timeSeconds as they stand.
void PrintTimeValues(Program& p) {
  State& s = p.s;
  console::Console& con = p.con;
  con.Locate(s.fieldRow, s.fieldColumn, false);
  con.PrintLine(s.timeLabel);
  con.PrintAt(s.fieldRow, s.fieldColumn + 7, TimePartText(s.timeHours, false));
  con.PrintAt(s.fieldRow, s.fieldColumn + 10, TimePartText(s.timeMinutes, false));
  con.PrintAt(s.fieldRow, s.fieldColumn + 13, TimePartText(s.timeSeconds, true));
  con.PrintLine(s.timeSuffix);
  s.timeSuffix.clear();
}
