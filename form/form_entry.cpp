#include "form/form_entry.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "console/format.h"
#include "screen/caption.h"
#include "screen/body_names.h"
#include "screen/line_editor.h"
#include "screen/form_sight.h"
#include "screen/form_values.h"
#include "almanac/ephemeris.h"
#include "screen/almanac_year.h"
#include "screen/field_printers.h"
#include "screen/horizon.h"
#include "form/form_screen.h"
#include "screen/defaults.h"
#include "screen/texts.h"
#include "screen/cues.h"
#include "form/distance_entry.h"
#include "nav/sight_ranges.h"
#include "nav/sight_words.h"

namespace screens {

namespace {

// Reads one field with the line editor at (row, column) and returns its entry.
std::string ReadField(Program& p, int row, int column, int width, EntryKind kind) {
  p.con.Locate(row, column, false);
  return LineEditor(p, width, kind);
}

bool IsClear(const std::string& entry) { return entry == texts::kClearText; }
double EntryValue(const std::string& entry) { return std::atof(entry.c_str()); }

double AsTyped(double v) { return v; }

// Whether an entry lies in [low, high] by what it means: entry and bounds are compared after
// the conversion of their packed form, so that 8960.1 (90 00.1') does not pass a bound of 9000.
bool WithinBounds(double v, double low, double high, double (*convert)(double)) {
  const double value = convert(v);
  return value >= convert(low) && value <= convert(high);
}

// Reads a numeric field until its entry is accepted: the clear text sets the value to 0, an
// entry outside [low, high] (compared after `convert`, the field's packed conversion) plays
// the error cue and is read again, and 0 (or an empty entry) keeps the value.
void ReadNumber(Program& p, int row, int column, int width, double& value, double low, double high,
                double (*convert)(double) = AsTyped) {
  for (;;) {
    const std::string entry = ReadField(p, row, column, width, EntryKind::Number);
    if (IsClear(entry)) {
      value = 0;
      return;
    }
    const double v = EntryValue(entry);
    if (!WithinBounds(v, low, high, convert)) {
      CueError(p);
      continue;
    }
    if (v != 0) value = v;
    return;
  }
}

enum class KeyAnswer { Escape, Kept, Taken };

// The hemisphere key after a latitude or longitude, and the time-kind key after the time:
// waits at (row, column) for one of the given one-letter answers, taken in upper case into
// `into`; Enter keeps the current one, Escape goes back. Any other key plays the error cue and
// is waited for again. The key is not echoed: the field shows it when shown again.
KeyAnswer ReadHemisphereKey(Program& p, int row, int column, std::initializer_list<std::string_view> answers,
                        std::string& into) {
  for (;;) {
    p.con.Locate(row, column, true);
    const std::string key = p.con.ReadKey();
    if (key.size() == 1 && key[0] == console::keys::kEscape) return KeyAnswer::Escape;
    if (key.size() == 1 && key[0] == console::keys::kEnter) return KeyAnswer::Kept;
    if (key.size() == 1) {
      const std::string upper(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
      for (std::string_view answer : answers) {
        if (upper == answer) {
          into = upper;
          return KeyAnswer::Taken;
        }
      }
    }
    CueError(p);
  }
}

// Method group: the method, then the caption when it is on.
// Notes:
//  1. A refused entry stays what Enter alone keeps, so that Enter after it is refused again.
void EnterMethodGroup(Program& p) {
  State& s = p.s;
  std::string typed(MethodText(s.form.method));
  for (;;) {
    s.result.almanac.starMarker = {};
    p.con.SetColour(15, 0);
    p.con.PrintAt(24, 3, texts::kMethodHint);
    p.con.SetColour(7, 0);
    p.con.Locate(2, 12, false);
    CuePrompt(p);
    const std::string entry = ReadField(p, 2, 12, 3, EntryKind::Method);
    if (!entry.empty()) typed = entry;
    if (typed == texts::kAssumedPositionText || typed == texts::kConciseTableText) break;
    CueError(p);
  }
  s.form.method = MethodOfText(typed);
  ShowMethodField(p);
  p.con.Blank(24, 3, 45);
  if (s.dialogue.captionOn) EnterCaption(p);
}

// Latitude or longitude entry, then its hemisphere key (Escape there reopens the entry).
// Notes:
//  1. The magnitude of the entry is tested, so that a typed minus sign cannot smuggle in a
//     latitude beyond 90 or a longitude beyond 180 degrees; the sign comes from the key.
//  2. The test is on the degrees the entry means: 8960.1 (89 60.1', that is 90 00.1') is
//     refused although it is below the packed bound 9000.
void EnterPosition(Program& p, bool latitude) {
  State& s = p.s;
  double& value = latitude ? s.form.drLatitude : s.form.drLongitude;
  std::string& letter = latitude ? s.dialogue.latitudeLetter : s.dialogue.longitudeLetter;
  const int row = latitude ? 3 : 4;
  const double bound = latitude ? kLatMax : kLonMax;
  const std::string_view positive = latitude ? texts::kNorthLetter : texts::kWestLetter;
  const std::string_view negative = latitude ? texts::kSouthLetter : texts::kEastLetter;
  void (*show)(Program&) = latitude ? ShowLatitudeField : ShowLongitudeField;
  for (;;) {
    const std::string entry = ReadField(p, row, latitude ? 40 : 39, latitude ? 8 : 9, EntryKind::Number);
    if (IsClear(entry)) {
      value = 0;
    } else {
      const double v = EntryValue(entry);
      if (!WithinBounds(std::fabs(v), 0, bound, PackedAngleToDegrees)) {
        CueError(p);
        continue;
      }
      if (v != 0) value = PackedAngleToDegrees(v);
    }
    show(p);
    if (ReadHemisphereKey(p, row, 50, {positive, negative}, letter) == KeyAnswer::Escape) continue;
    value = std::fabs(value) * (letter == negative ? -1.0 : 1.0);
    show(p);
    return;
  }
}

// Position group: body name, latitude and longitude with their hemisphere keys.
// Notes:
//  1. A refused name stays what Enter alone keeps, so that Enter after it is refused again.
void EnterPositionFields(Program& p) {
  State& s = p.s;
  std::string typed(s.form.body->name);
  const almanac::Body* body = nullptr;
  do {
    const std::string entry = ReadField(p, 2, 39, 15, EntryKind::Name);
    if (!entry.empty()) typed = entry;
    body = RecogniseBody(p, typed);
  } while (body == nullptr);
  s.form.body = body;
  ShowBodyField(p);
  EnterPosition(p, true);
  EnterPosition(p, false);
}

bool InsideOpen(double v, double low, double high) { return v > low && v < high; }

// The year that an entry of a year range means: the whole year, or two digits after
// kTwoDigitYearBase. Gives 0 for an entry that is no whole number (28.5).
int TypedYear(double v) {
  if (v != std::floor(v)) return 0;
  return static_cast<int>(v < kYearRangeBHigh ? kTwoDigitYearBase + v : v);
}

// The date: a year entry sets the year of the sight when the tables carry it; a date outside
// the months that the almanac's tables hold, or a day its month lacks in the year of the
// sight, is refused with the blinking mark and the reason on row 24, which stand until an
// entry (a date or a year) is accepted.
// Notes:
//  1. A day that the month does not have (30 February, 31 April, 29 February of a common
//     year) is refused like a month outside the tables, rather than read as the first of
//     the next month.
//  2. Enter alone keeps the date, which must then exist in the year just typed: 29 February
//     kept into a common year is refused, and a new date must be typed.
//  3. A year entry that the tables do not carry (99, 2077, 28.5) is refused with the mark
//     and the year stays.
void EnterDate(Program& p) {
  State& s = p.s;
  console::Console& con = p.con;
  for (;;) {
    // The whole field first, so that no digit of an earlier entry stands where a separator
    // belongs; then the day and month in reverse where the entry is typed.
    ShowDateField(p);
    con.SetColour(0, 7);
    const auto two = [](double v) {
      return console::Format(v < 10 ? texts::kDatePromptFormatShort : texts::kDatePromptFormat, v);
    };
    con.PrintAt(4, 12, two(s.form.localDay));
    con.PrintAt(4, 15, two(s.form.month));
    con.SetColour(7, 0);
    const std::string entry = ReadField(p, 4, 12, 5, EntryKind::Number);
    if (IsClear(entry)) {
      CueError(p);
      continue;
    }
    const double v = EntryValue(entry);
    if (InsideOpen(v, kYearRangeALow, kYearRangeAHigh) || InsideOpen(v, kYearRangeBLow, kYearRangeBHigh)) {
      const int year = TypedYear(v);
      if (!almanac::Carries(year)) {
        RefuseDateEntry(p, YearRefusalReason());
        continue;
      }
      ClearDateRefusal(p);
      s.form.year = year;
      ShowYear(p);
      continue;
    }
    const double q = v / 100.0;
    const double f = q - std::trunc(q);
    if (v > kDateMax || (v < kDateMin && v != 0) || f > kMonthMax || (f < kMonthMin && v != 0) ||
        !DayExistsInYear(v != 0 ? v : DateNumber(s), s.form.year)) {
      RefuseDateEntry(p, DateRefusalReason(v != 0 ? v : DateNumber(s), s.form.year));
      continue;
    }
    ClearDateRefusal(p);
    if (v != 0) SetDate(s, v);
    ShowDateField(p);
    return;
  }
}

// Time group: date, time with its kind, watch correction.
// Notes:
//  1. A negative time of day is refused: the field could not show it as it would be used.
void EnterTimeFields(Program& p) {
  State& s = p.s;
  EnterDate(p);
  for (;;) {
    ReadNumber(p, 5, 12, 8, s.form.packedWatchTime, 0, kTimeMax);
    s.form.watchTime = PackedTimeToHours(s.form.packedWatchTime);
    ShowTimeField(p);
    std::string kind(TimeKindText(s.form.timeKind));
    const auto answer = ReadHemisphereKey(
        p, 5, 23, {texts::kZoneTimeText, texts::kDaylightTimeText, texts::kUniversalTimeText}, kind);
    if (answer == KeyAnswer::Escape) continue;
    s.form.timeKind = nav::TimeKindOfText(kind);
    ShowTimeField(p);
    break;
  }
  ReadNumber(p, 6, 17, 3, s.form.watchCorrection, nav::kWatchCorrectionMin, nav::kWatchCorrectionMax);
  s.form.watchCorrectionHours = PackedTimeToHours(s.form.watchCorrection);
  ShowWatchCorrectionField(p);
}

// Height of eye, tested against its range while a shore-line distance is in force.
// Notes:
//  1. A negative height is refused: the dip is taken from its square root.
void EnterEyeHeight(Program& p) {
  State& s = p.s;
  for (;;) {
    ReadNumber(p, 4, 70, 5, s.form.eyeHeight, 0, std::numeric_limits<double>::max());
    ShowEyeHeightBlock(p);
    CheckEyeHeightForDistance(p);
    if (!s.dialogue.eyeHeightRefused) return;
    s.dialogue.eyeHeightRefused = false;
  }
}

// Sextant altitude and index correction, each tested by the degrees it means.
void EnterAltitudeAndIndex(Program& p) {
  State& s = p.s;
  for (;;) {
    const std::string entry = ReadField(p, 5, 66, 8, EntryKind::Number);
    if (IsClear(entry)) {
      s.form.sextantAltitude = 0;
      break;
    }
    // An empty entry keeps Hs in the packed form that its field shows.
    double v = EntryValue(entry);
    if (v == 0) v = nav::SplitDegrees(s.form.sextantAltitude).packed;
    if (v != 0 && !WithinBounds(v, kAltMin, kLatMax, PackedAngleToDegrees)) {
      CueError(p);
      continue;
    }
    s.form.sextantAltitude = PackedAngleToDegrees(v);
    break;
  }
  ShowSextantAltitudeField(p);
  ReadNumber(p, 6, 69, 5, s.form.packedIndexCorrection, kIcMin, kIcMax, PackedAngleToDegrees);
  s.form.indexCorrection = PackedAngleToDegrees(s.form.packedIndexCorrection);
  ShowIndexCorrectionField(p);
}

// Sextant fields from the group's start, from the height of eye, or from the altitude.
void EnterSextantFields(Program& p, Place from) {
  State& s = p.s;
  if (from == Place::EntrySextantGroup && s.form.distanceUnit != kDistanceOff) {
    CancelHorizonForDistance(s);
    ShowDistance(p);
    EnterDistance(p);
  }
  if (from != Place::EntrySextantAltitude && !s.form.artificialHorizon) EnterEyeHeight(p);
  EnterAltitudeAndIndex(p);
}

// The end of every entry: the cursor hidden and the time reduced, so that the prompt works
// with the new times; then the form's full prompt.
Place EndFieldEntry(Program& p) {
  p.con.ShowCursor(false);
  TimeReduction(p);
  return Place::FormPromptFull;
}

}  // namespace

// The sextant group (shore-line distance when a unit is on, height of eye unless an artificial
// horizon is used, sextant altitude, index correction), then the end of the entry.
// Given: from, Place::EntrySextantGroup for the whole group, Place::EntryEyeHeight or
//        Place::EntrySextantAltitude to start at that field.
Place EnterSextantGroup(Program& p, Place from) {
  EnterSextantFields(p, from);
  return EndFieldEntry(p);
}

// The time group (date, time and its kind, watch correction); the entry ends after it when
// groupEdit says the time group only, else the sextant group follows.
Place EnterDateGroup(Program& p) {
  EnterTimeFields(p);
  if (p.s.dialogue.groupEdit == GroupEdit::TimeGroupOnly) return EndFieldEntry(p);
  return EnterSextantGroup(p, Place::EntrySextantGroup);
}

// The position group (body name, latitude, longitude with their hemisphere keys); the entry
// ends after it when groupEdit says the position group only, else the time group follows.
Place EnterBodyGroup(Program& p) {
  EnterPositionFields(p);
  if (p.s.dialogue.groupEdit == GroupEdit::PositionGroupOnly) return EndFieldEntry(p);
  return EnterDateGroup(p);
}

// The whole form from the method field to the index correction.
Place EnterFormFields(Program& p) {
  EnterMethodGroup(p);
  return EnterBodyGroup(p);
}

}  // namespace screens
