#include "main/field_printers.h"

#include <cmath>

#include "console/format.h"
#include "main/texts.h"

// Day and month of the form's date number (day x 100 + month); the year made whole.
void SplitDate(Program& p) {
  State& s = p.s;
  // The month part is at most .12 of a day number, so the nearest integer is the day.
  const double q = s.dateNumber / 100.0;
  s.localDay = std::round(q);
  s.month = std::round(100.0 * (q - std::trunc(q)));
  s.year = std::round(s.year);
}

// Time split into hours, minutes and whole seconds (nav::SplitHours).
// Given: workValue, hours (any sign). Changes: timeHours, timeMinutes, timeSeconds; workValue
// becomes the packed time with the sign of the input.
void SplitHours(Program& p) {
  State& s = p.s;
  const nav::SplitTime t = nav::SplitHours(s.workValue);
  s.timeHours = t.hours;
  s.timeMinutes = t.minutes;
  s.timeSeconds = t.seconds;
  s.workValue = t.packed;
}

// Angle split into whole degrees and minutes (nav::SplitDegrees).
// Given: workValue, degrees (any sign). Changes: wholeDegrees, arcMinutes (of the magnitude);
// workValue becomes the packed angle with the sign of the input.
void SplitDegrees(Program& p) {
  State& s = p.s;
  const nav::SplitAngle a = nav::SplitDegrees(s.workValue);
  s.wholeDegrees = a.degrees;
  s.arcMinutes = a.minutes;
  s.workValue = a.packed;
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
