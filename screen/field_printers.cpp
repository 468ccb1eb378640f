#include "screen/field_printers.h"

#include <cmath>

#include "console/format.h"
#include "screen/texts.h"

namespace screens {

namespace {

// Prints a split angle with one format pair at (row, column) and ends the line.
void PrintSplitAngle(Program& p, int row, int column, std::string_view label, const nav::SplitAngle& a,
                     std::string_view suffix, std::string_view normal, std::string_view leadingZero) {
  const std::string_view format = a.minutes < kMinutesLeadingZero ? leadingZero : normal;
  p.con.Locate(row, column, false);
  p.con.PrintLine(console::Format(format, std::string(label).c_str(), a.degrees, a.minutes,
                                  std::string(suffix).c_str()));
}

}  // namespace

nav::SplitAngle PrintAngleField(Program& p, int row, int column, std::string_view label, double value,
                                std::string_view suffix) {
  const nav::SplitAngle a = nav::SplitDegrees(value);
  PrintSplitAngle(p, row, column, label, a, suffix, texts::kAngleFormatA, texts::kAngleFormatALeadingZero);
  return a;
}

nav::SplitAngle PrintPositionField(Program& p, int row, int column, std::string_view label, double value,
                                   std::string_view suffix) {
  const nav::SplitAngle a = nav::SplitDegrees(value);
  PrintSplitAngle(p, row, column, label, a, suffix, texts::kAngleFormatB, texts::kAngleFormatBLeadingZero);
  return a;
}

bool ShowsAsZero(const nav::SplitAngle& a) {
  return a.degrees == 0.0 && console::Format("%.1f", a.minutes) == "0.0";
}

// The sign of a negative angle shown by PrintAngleField, which prints magnitudes only.
// Notes:
//  1. For altitudes that may lie below 0 (Hs, 2Hs, Ha, Ho): the minus stands in the blank
//     just before the first digit of the degrees, inside the field's own cells, so the
//     field shown again covers it.
//  2. A value that shows as 0 degrees 00.0' keeps no sign (no -0 on any screen).
void ShowAngleSign(Program& p, int row, int column, const nav::SplitAngle& shown, double value) {
  if (!(value < 0.0)) return;
  if (ShowsAsZero(shown)) return;
  // Format pair A: a label of 7 cells, then the degrees right-aligned in 3.
  const int digits = shown.degrees < 10.0 ? 1 : shown.degrees < 100.0 ? 2 : 3;
  p.con.PrintAt(row, column + 7 + (3 - digits) - 1, texts::kNegativeMarker);
}

// One part of a shown time in its two digits.
// Given: v, whole hours or minutes (seconds false) or whole seconds (seconds true).
// Returns: the text of the time fields' formats, with its leading zero below 10.
std::string TimePartText(double v, bool seconds) {
  const std::string_view format = seconds ? texts::kSecondsFormat : texts::kHoursMinutesFormat;
  const std::string_view shortFormat = seconds ? texts::kSecondsFormatShort : texts::kHoursMinutesFormatShort;
  return console::Format(v < 10.0 ? shortFormat : format, v);
}

nav::SplitTime PrintTimeField(Program& p, int row, int column, std::string_view label, double hours,
                              std::string_view suffix) {
  const nav::SplitTime t = nav::SplitHours(hours);
  console::Console& con = p.con;
  con.Locate(row, column, false);
  con.PrintLine(label);
  con.PrintAt(row, column + 7, TimePartText(t.hours, false));
  con.PrintAt(row, column + 10, TimePartText(t.minutes, false));
  con.PrintAt(row, column + 13, TimePartText(t.seconds, true));
  con.PrintLine(suffix);
  return t;
}

}  // namespace screens
