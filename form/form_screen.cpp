#include "form/form_screen.h"

#include <cmath>

#include "console/format.h"
#include "screen/field_printers.h"
#include "screen/form_values.h"
#include "screen/text_layout.h"
#include "screen/almanac_year.h"
#include "screen/texts.h"
#include "screen/frames.h"
#include "screen/horizon.h"

namespace screens {

namespace {

// The unit name shown after the distance.
std::string_view UnitText(DistanceUnit unit) {
  switch (unit) {
    case kDistanceKilometres: return texts::kUnitKilometres;
    case kDistanceCables: return texts::kUnitCables;
    default: return texts::kUnitMiles;
  }
}


// Widths of the slots that the body field (from column 31) and the height-of-eye block (from
// column 59) own on their rows.
constexpr int kBodySlotWidth = 8 + 15;
constexpr int kEyeHeightSlotWidth = 21;
// The watch correction's slot runs from column 5 to 26, the index correction's from 59 to 79.
constexpr int kWatchCorrectionSlotWidth = 22;
constexpr int kIndexCorrectionSlotWidth = 21;

// Prints one frame piece at (row, column) with the cursor hidden and ends the line.
void Piece(console::Console& con, int row, int column, char piece) {
  con.Locate(row, column, false);
  con.PrintLine(std::string(1, piece));
}

}  // namespace

// The frame of the form: the outer box (rows 1-22), two vertical lines at columns 27 and 54,
// and rules on rows 11 and 16 that divide it into three bands.
void DrawFormFrame(Program& p) {
  using namespace formpieces;
  console::Console& con = p.con;
  DrawBox(con, 1, 80, 22, std::string());
  const std::string rule(78, kHorizontal);
  Piece(con, 1, 27, kTopJunction);
  Piece(con, 1, 54, kTopJunction);
  for (int row = 2; row <= 21; ++row) {
    Piece(con, row, 27, kVertical);
    Piece(con, row, 54, kVertical);
  }
  Piece(con, 6, 27, kRow6Left);
  Piece(con, 6, 54, kRow6Right);
  for (int row : {11, 16}) {
    con.Locate(row, 2, false);
    con.PrintLine(rule);
    Piece(con, row, 27, kCrossing);
    Piece(con, row, 54, kCrossing);
  }
  Piece(con, 22, 27, kBottomJunction);
  Piece(con, 22, 54, kBottomJunction);
}

// The stamp in the top edge, the almanac stamp at (2, 59) with the mark of a non-standard
// atmosphere before it, and, when on, the caption.
void ShowFormHeader(Program& p) {
  State& s = p.s;
  console::Console& con = p.con;
  con.SetColour(15, 0);
  con.Locate(1, 59, false);
  con.PrintLine(texts::kStampText);
  con.Locate(2, 59, false);
  con.PrintLine(AlmanacStampText(s));
  // Refraction corrected for the air's temperature and pressure is marked before the stamp.
  if (s.form.refractionFactor != 1.0) con.PrintAt(2, 57, texts::kAtmosphereMark);
  con.SetColour(7, 0);
  if (s.dialogue.captionOn) {
    con.Locate(2, 18, false);
    con.PrintLine(std::string(texts::kCaptionLabel) + s.dialogue.caption + std::string(texts::kEraseText));
  }
}

// The hemisphere letters of the position from its signs (0 counts as north and west).
void SetHemisphereLetters(State& s) {
  s.dialogue.latitudeLetter = std::string(s.form.drLatitude < 0 ? texts::kSouthLetter : texts::kNorthLetter);
  s.dialogue.longitudeLetter = std::string(s.form.drLongitude < 0 ? texts::kEastLetter : texts::kWestLetter);
}

// Every field in display order.
void ShowFormFields(Program& p) {
  const State& s = p.s;
  ShowMethodField(p);
  ShowBodyField(p);
  ShowLatitudeField(p);
  ShowLongitudeField(p);
  ShowDateField(p);
  if (s.form.distanceUnit != kDistanceOff) ShowDistance(p);
  ShowEyeHeightBlock(p);
  ShowTimeField(p);
  ShowSextantAltitudeField(p);
  ShowWatchCorrectionField(p);
  ShowIndexCorrectionField(p);
}


// The method at (2, 8): the method label, then the method text at (2, 12).
void ShowMethodField(Program& p) {
  p.con.Locate(2, 8, false);
  p.con.PrintLine(console::Format(texts::kMethodFormat, std::string(texts::kMethodLabel).c_str(),
                                  std::string(MethodText(p.s.form.method)).c_str()));
}

// The body at (2, 31): the body label, then the name at (2, 39), filling the name's 15 cells.
void ShowBodyField(Program& p) {
  p.con.Locate(2, 31, false);
  p.con.PrintLine(PadRight(console::Format(texts::kBodyFormat, std::string(texts::kBodyLabel).c_str(),
                                           std::string(p.s.form.body->name).c_str()),
                           kBodySlotWidth));
}

namespace {

// A position field on its row: the magnitude in degrees and minutes and the hemisphere letter.
void ShowPosition(Program& p, int row, std::string_view label, double value,
                  const std::string& letter) {
  PrintPositionField(p, row, 31, label, value, letter);
}

}  // namespace

// The latitude at (3, 31), its value from (3, 40) and its letter at (3, 50).
void ShowLatitudeField(Program& p) {
  ShowPosition(p, 3, texts::kLatitudeLabel, p.s.form.drLatitude, p.s.dialogue.latitudeLetter);
}

// The longitude at (4, 31), its value from (4, 39) and its letter at (4, 50).
void ShowLongitudeField(Program& p) {
  ShowPosition(p, 4, texts::kLongitudeLabel, p.s.form.drLongitude, p.s.dialogue.longitudeLetter);
}

// The date: day at (4, 12), month at (4, 15), year at (4, 18).
void ShowDateField(Program& p) {
  const State& s = p.s;
  console::Console& con = p.con;
  const std::string label(texts::kDateLabel);
  con.Locate(4, 5, false);
  con.Print(console::Format(s.form.localDay < 10 ? texts::kDateFormatShort : texts::kDateFormatLong,
                            label.c_str(), static_cast<double>(s.form.localDay)));
  con.Locate(4, 15, false);
  con.Print(console::Format(s.form.month < 10 ? texts::kMonthFormatShort : texts::kMonthFormatLong,
                            static_cast<double>(s.form.month)));
  ShowYear(p);
}

// The year part of the date at (4, 18).
void ShowYear(Program& p) {
  p.con.Locate(4, 18, false);
  p.con.PrintLine(console::Format(texts::kYearFormat, static_cast<double>(p.s.form.year)));
}

// The height of eye at (4, 59), or the artificial-horizon label (row 3 blanked from column 55);
// either fills the block's 21 cells to column 79, so neither leaves a piece of the other. The
// unit stands at least one blank after the number (919.0 m as well as 10.0 m).
void ShowEyeHeightBlock(Program& p) {
  const State& s = p.s;
  console::Console& con = p.con;
  con.Locate(4, 59, false);
  if (s.form.artificialHorizon) {
    con.PrintLine(PadRight(texts::kArtificialHorizonLabel, kEyeHeightSlotWidth));
    con.Blank(3, 55, 24);
    return;
  }
  con.PrintLine(PadRight(console::Format(texts::kEyeHeightFormat, std::string(texts::kEyeHeightLabel).c_str(),
                                         s.form.eyeHeight, std::string(texts::kEyeHeightUnit).c_str()),
                         kEyeHeightSlotWidth));
}

// The time at (5, 5): hours at column 12, minutes 15, seconds 18, then the time kind at 23.
void ShowTimeField(Program& p) {
  const State& s = p.s;
  PrintTimeField(p, 5, 5, texts::kTimeLabel, s.form.watchTime,
                 std::string(texts::kTimeSuffix) + std::string(TimeKindText(s.form.timeKind)));
}

// Hs at (5, 59), with its sign.
void ShowSextantAltitudeField(Program& p) {
  const State& s = p.s;
  const nav::SplitAngle hs = PrintAngleField(p, 5, 59, texts::kAltitudeLabel, s.form.sextantAltitude);
  ShowAngleSign(p, 5, 59, hs, s.form.sextantAltitude);
}

// The watch correction in seconds, as entered, over its whole slot (a correction such as -.4,
// shown as -0.4, moves the unit one cell right; the next value covers it); the line is not ended.
void ShowWatchCorrectionField(Program& p) {
  p.con.Locate(6, 5, false);
  p.con.Print(PadRight(console::Format(texts::kWatchCorrectionFormat,
                                       std::string(texts::kWatchCorrectionLabel).c_str(), p.s.form.watchCorrection),
                       kWatchCorrectionSlotWidth));
}

// The index correction as entered (packed degrees x 100 + minutes), over its whole slot (-.001,
// shown as -0.001, moves the minute sign right); the line is not ended.
void ShowIndexCorrectionField(Program& p) {
  p.con.Locate(6, 59, false);
  p.con.Print(PadRight(console::Format(texts::kIndexCorrectionFormat,
                                       std::string(texts::kIndexCorrectionLabel).c_str(),
                                       p.s.form.packedIndexCorrection),
                       kIndexCorrectionSlotWidth));
}


// Shows the shore-line distance on row 3 (from column 56) with its unit.
// Notes:
//  1. A shore-line distance and an artificial horizon exclude each other: the caller has
//     cancelled the artificial horizon (CancelHorizonForDistance), and the height-of-eye
//     block is shown again with it.
void ShowDistance(Program& p) {
  const State& s = p.s;
  ShowEyeHeightBlock(p);
  // The number stands where its entry is typed: column 68 for cables, 71 for the others.
  std::string number = console::Format(texts::kDistanceNumberFormat, s.form.horizonDistance);
  if (s.form.distanceUnit != kDistanceCables) number = std::string(texts::kDistanceIndent) + number;
  p.con.Locate(3, 56, false);
  p.con.PrintLine(console::Format(texts::kDistanceFormat, std::string(texts::kDistanceLabel).c_str(),
                                  number.c_str(), std::string(UnitText(s.form.distanceUnit)).c_str()));
}

}  // namespace screens
