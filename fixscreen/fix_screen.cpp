#include "fixscreen/fix_screen.h"

#include <cmath>
#include <string>

#include "console/format.h"
#include "nav/running_fix.h"
#include "nav/sight_reduction.h"
#include "screen/field_printers.h"
#include "screen/screen_save.h"
#include "screen/text_layout.h"
#include "screen/texts.h"
#include "screen/frames.h"

namespace screens {

namespace {

std::string S(std::string_view text) { return std::string(text); }

// Hours, minutes and seconds of a record at three columns of a row, as the time fields show
// them.
void RecordTime(Program& p, int row, const int (&columns)[3], const SightRecord& r) {
  p.con.PrintAt(row, columns[0], TimePartText(r.utHours, false));
  p.con.PrintAt(row, columns[1], TimePartText(r.utMinutes, false));
  p.con.PrintAt(row, columns[2], TimePartText(r.utSeconds, true));
}

// The azimuth (FF2) and the intercept with its direction (FF3) of a record at rows 5 and 6,
// and on row 7 the flag of a line too far from its DR position for a sound sight.
// Notes:
//  1. The flag goes by the intercept from the DR position, which the record's line carries,
//     also for a sight reduced from an assumed position (whose shown intercept is from
//     there, and may be 40' long for a sound sight).
void RecordLine(Program& p, int column, const SightRecord& r) {
  p.con.PrintAt(5, column, console::Format(texts::kFormatFF2, S(texts::kFixAzimuthLabel).c_str(), r.azimuth));
  p.con.Locate(6, column, false);
  p.con.PrintLine(console::Format(texts::kFormatFF3, S(texts::kFixInterceptLabel).c_str(), r.interceptSize) +
                  r.directionText);
  const nav::Reduction fromDr = nav::ReduceSight(nav::Method::DeadReckoning, r.drLatitude, r.drLongitude, r.gha,
                                                 r.declination, r.observedAltitude);
  if (std::fabs(fromDr.intercept) > kLongInterceptMinutes) p.con.PrintAt(7, column, texts::kLongInterceptText);
}

// Steps of the records half: the box, the stamp and heading, and the two sights side by side.
// Notes:
//  1. While the current method is the assumed position, or the concise page is showing, the
//     stored sight shows (and from then on keeps) the azimuth it showed when it was stored.
void ShowRecords(Program& p) {
  State& s = p.s;
  console::Console& con = p.con;
  const SightRecord& now = s.sightRecord;
  if (!s.dialogue.plainLayout) DrawBox(con, 1, 80, 8, S(texts::kRecordsTitle));
  con.SetColour(15, 0);
  con.Locate(1, 62, false);
  con.PrintLine(texts::kStampText);
  con.SetColour(7, 0);
  con.Locate(1, 35, false);
  con.PrintLine(texts::kRecordsHeading);
  // Row 3: the bodies and the method; row 4: the times, with the current method tag by the
  // worksheet page that is showing.
  con.PrintAt(3, 10, S(texts::kFirstBodyLabel) + s.storedSight.bodyName);
  con.PrintAt(3, 37, S(texts::kFixMethodLabel) + now.methodText + S(texts::kFixMethodEnd));
  con.Locate(3, 57, false);
  con.PrintLine(S(texts::kSecondBodyLabel) + now.bodyName);
  con.PrintAt(4, 10, texts::kFixTimeLabel);
  RecordTime(p, 4, {15, 18, 21}, s.storedSight);
  const auto tagAt = [&](int row, int column) {
    con.Locate(row, column, false);
    con.PrintLine(now.methodTag);
  };
  if (s.dialogue.pages.shown == PageShown::One) tagAt(4, 30);
  if (s.dialogue.pages.shown == PageShown::Two) tagAt(4, 32);
  if (s.dialogue.pages.shown == PageShown::Three) tagAt(3, 31);
  con.PrintAt(4, 57, texts::kFixTimeLabel);
  RecordTime(p, 4, {62, 65, 68}, now);
  // Rows 5 and 6: azimuths and intercepts.
  if (s.form.method == nav::Method::AssumedPosition || s.dialogue.pages.shown == PageShown::Three) {
    s.storedSight.azimuth = s.shownAzimuth;
  }
  RecordLine(p, 10, s.storedSight);
  if (s.dialogue.recordsFromForm) {
    con.Locate(6, 57, false);
    con.PrintLine(texts::kNotComputedText);
  } else {
    RecordLine(p, 57, now);
  }
}

// One coordinate of the fix on its row: label and whole degrees (FF4) at column 29, minutes
// (FF5 below Mfix, else FF6) and the hemisphere text at column 42.
// Notes:
//  1. The magnitude is shown; the sign is the hemisphere text. A value that shows as
//     0 00.0' takes the north or west text, so that no zero is given a southern or eastern
//     sign.
void FixCoordinate(Program& p, int row, std::string_view label, double value,
                   std::string_view positive, std::string_view negative) {
  const nav::SplitAngle a = nav::SplitDegrees(std::fabs(value));
  const std::string_view hemisphere = value >= 0 || ShowsAsZero(a) ? positive : negative;
  p.con.PrintAt(row, 29, console::Format(texts::kFormatFF4, S(label).c_str(), a.degrees));
  const std::string_view minutes = a.minutes < kFixMinutesLeadingZero ? texts::kFormatFF5 : texts::kFormatFF6;
  p.con.Locate(row, 42, false);
  p.con.PrintLine(console::Format(minutes, a.minutes) + S(hemisphere));
}

// The fix half: the box, the latitude, the longitude, the angle of cut (none before the first
// fix), the distance from the DR position and the flag of a fix far from it.
void ShowFixBox(Program& p) {
  State& s = p.s;
  if (!s.dialogue.plainLayout) DrawBox(p.con, 11, 40, 10, S(texts::kFixTitle));
  p.con.Locate(11, 33, false);
  p.con.PrintLine(texts::kFixHeading);
  FixCoordinate(p, 13, texts::kFixLatitudeLabel, s.fix.latitude, texts::kNorthText, texts::kSouthText);
  FixCoordinate(p, 15, texts::kFixLongitudeLabel, s.fix.longitude, texts::kWestText, texts::kEastText);
  // Row 17: the angle of cut, with a warning when the lines cut too flat for a sound fix.
  if (s.fix.cut >= 0) {
    p.con.PrintAt(17, 29, console::Format(texts::kFormatFF4, S(texts::kFixCutLabel).c_str(), s.fix.cut));
    if (s.fix.cut < nav::kWeakCutDegrees) p.con.PrintAt(17, 42, texts::kWeakCutText);
  }
  p.con.Locate(18, 29, false);
  p.con.PrintLine(console::Format(texts::kFormatFF1, S(texts::kFixDistanceLabel).c_str(), s.fix.distance) +
                  S(texts::kFixDistanceUnit));
  if (s.fix.distance > kFarFixMiles) p.con.PrintAt(19, 29, texts::kFarFixText);
}

// Waits at (row, column) for a line, which is discarded (the overlays' wait for Enter).
void WaitForLine(Program& p, int row, int column) {
  p.con.Locate(row, column, true);
  p.con.ReadLine(2);
  p.con.ShowCursor(false);
}

}  // namespace

// The fix screen, or one half of it.
// Given (in p.s): fixScreenMode, recordsFromForm (true: the
//   current sight has no azimuth or intercept yet), storedSight, sightRecord, shownAzimuth,
//   fix, plainLayout, the page flags.
// Notes:
//  1. The fix box and the records alone end with a wait for a line (its text is discarded); the caller restores
//     the screen that was under them.
void ShowFixScreen(Program& p) {
  State& s = p.s;
  p.con.SetColour(7, 0);
  p.con.Clear();
  if (s.dialogue.fixScreenMode != FixScreenMode::FixBox) {
    ShowRecords(p);
    if (s.dialogue.fixScreenMode == FixScreenMode::Records) {
      WaitForLine(p, 7, 78);
      return;
    }
  }
  ShowFixBox(p);
  if (s.dialogue.fixScreenMode == FixScreenMode::FixBox) WaitForLine(p, 19, 58);
}

// An overlay: the screen saved, one half of the fix screen shown until Enter, the screen
// and its cursor restored.
void ShowFixOverlay(Program& p, FixScreenMode mode, bool fromForm) {
  State& s = p.s;
  SaveScreen(p);
  s.dialogue.recordsFromForm = fromForm;
  s.dialogue.fixScreenMode = mode;
  ShowFixScreen(p);
  s.dialogue.fixScreenMode = FixScreenMode::Full;
  s.dialogue.recordsFromForm = false;
  RestoreScreen(p);
}

}  // namespace screens
