#include "pages/result_pages.h"

#include <cmath>

#include "console/format.h"
#include "nav/worksheet_pages.h"
#include "screen/frames.h"
#include "pages/page_texts.h"

namespace screens {

using namespace nav;

namespace {

namespace tx = page_texts;
using console::Format;

// A fixed text as a string.
std::string S(std::string_view text) { return std::string(text); }
// The name of a signed value: south below 0, north otherwise.
std::string_view NorthSouth(double v) { return v < 0 ? tx::kSouth : tx::kNorth; }
// The side of the meridian angle t.
std::string_view SideOfT(const PageTriangle& w) { return w.tWest ? tx::kWest : tx::kEast; }

// The sight that pages 1 and 2 work, from the reduction's latitude.
PageSight TriangleSight(const PageInput& input) {
  PageSight sight;
  sight.latitude = input.reductionLatitude;
  sight.declination = input.declination;
  sight.lha = input.lha;
  sight.observedAltitude = input.observedAltitude;
  sight.method = input.method;
  return sight;
}

// A degrees-and-minutes slot: label, |v| in whole degrees and minutes, trailing text.
void AngleSlot(console::Console& con, int row, int column, std::string_view label, double v,
               std::string_view after = {}, std::string_view sign = {}) {
  con.PrintAt(row, column, Format(tx::kAngleSlotFormat, S(label).c_str(), S(sign).c_str(), DegMinText(v).c_str(),
                                  S(after).c_str()));
}

// A number slot of page 1: a logarithm or natural to five decimals, or a dash for none.
void NumberSlot(console::Console& con, int row, int column, std::string_view label, double v) {
  if (!HasTableValue(v)) {
    con.PrintAt(row, column, Format("%-10s", S(label).c_str()) + S(tx::kNoValue));
    return;
  }
  con.PrintAt(row, column, Format(v > 1.0 ? tx::kLogSlotFormat : tx::kNaturalSlotFormat, S(label).c_str(), v));
}

// An ABC slot: label, magnitude to four decimals (two above the threshold) and name.
void AbcSlot(console::Console& con, int row, int column, std::string_view label, double v, bool defined) {
  if (!defined) {
    con.PrintAt(row, column, Format("%-3s", S(label).c_str()) + S(tx::kMeridian));
    return;
  }
  const double magnitude = std::fabs(v);
  con.PrintAt(row, column, Format(magnitude > tx::kAbcThreshold ? tx::kShortSlotWideFormat : tx::kShortSlotFormat,
                                  S(label).c_str(), magnitude) + " " + S(NorthSouth(v)));
}

// The bracketed body name and, under it, the bracketed name relation (blinking when contrary).
void BodyAndMarker(console::Console& con, const std::string& bodyName, std::string_view marker) {
  con.PrintAt(4, 60, S(tx::kBracketOpen) + bodyName + S(tx::kBracketClose));
  if (marker == tx::kNameMarker) con.SetColour(31, 0);
  con.PrintAt(5, 60, S(tx::kBracketOpen) + S(marker) + S(tx::kBracketClose));
  con.SetColour(7, 0);
}

// Page 1's warning for a body below the horizon: a box over the result screen and two tones.
void BelowHorizonWarning(console::Console& con) {
  DrawBox(con, 12, 26, 8, S(tx::kBelowTitle));
  for (int row = 13; row <= 18; ++row) con.Blank(row, 29, 24);
  con.Tone(600, tx::kWarningToneMs);
  con.Tone(800, tx::kWarningToneMs);
  con.PrintAt(14, 30, tx::kBelowLine1);
  con.PrintAt(15, 30, tx::kBelowLine2);
  con.PrintAt(16, 30, tx::kBelowLine3);
}

// The values of page 1, in the order the navigator works them.
void DrawHaversineValues(console::Console& con, const HaversineWork& w) {
  const auto& label = tx::kHaversineLabels;
  const std::string direction = S(DirectionText(w.direction, w.atAssumedPosition));
  AngleSlot(con, 4, 3, label[0], w.t, SideOfT(w));
  NumberSlot(con, 4, 21, tx::kLogHavTLabel, w.logHavT);
  AngleSlot(con, 6, 3, label[1], w.d, NorthSouth(w.d));
  NumberSlot(con, 6, 21, tx::kLogCosDLabel, w.logCosD);
  AbcSlot(con, 6, 37, tx::kBLabel, w.b, w.abcDefined);
  NumberSlot(con, 8, 21, tx::kLogCosLLabel, w.logCosL);
  AbcSlot(con, 8, 37, tx::kALabel, w.a, w.abcDefined);
  AbcSlot(con, 8, 53, tx::kCLabel, w.c, w.abcDefined);
  if (w.abcDefined) con.PrintAt(8, 69, Format(tx::kShortLogFormat, S(tx::kAzLabel).c_str(), w.azimuthAngle));
  AngleSlot(con, 10, 3, label[2], w.latDiff);
  con.PrintAt(10, 21, tx::kSumLabel);
  NumberSlot(con, 10, 37, "", w.logHavTheta);
  AngleSlot(con, 12, 3, label[3], w.L, NorthSouth(w.L));
  AngleSlot(con, 14, 3, label[4], w.theta);
  NumberSlot(con, 14, 53, tx::kNatHavThetaLabel, w.havTheta);
  AngleSlot(con, 16, 3, label[5], w.z);
  NumberSlot(con, 16, 53, tx::kNatHavLatDiffLabel, w.havLatDiff);
  con.PrintAt(16, 69, Format(tx::kNatHavZFormat, S(tx::kNatHavZLabel).c_str(), w.havZ));
  AngleSlot(con, 18, 3, label[6], w.ho, "", SignText(w.ho * 60.0, 0, "", tx::kMinus));
  con.PrintAt(20, 4, Format(tx::kInterceptFormat, w.intercept, direction.c_str()));
  con.PrintAt(20, 27, Format(tx::kAzimuthFormat, w.Zn));
  con.PrintAt(20, 39, tx::kHcResultLabel);
  AngleSlot(con, 20, 46, tx::kHcLabel, w.Hc, "", SignText(w.Hc * 60.0, 0, "", tx::kMinus));
  con.PrintAt(20, 62, tx::kLopLabel);
  con.PrintAt(20, 69, Format(tx::kLopFormat, w.lop));
}

}  // namespace

// Worksheet page 1, the cosine-haversine method.
// Given: con; input (see ReductionPage1 in the header for the fields it reads); flags.
// Returns: the hand-back (declination and Ho to the minute, Zn, intercept, direction text,
//   method tag, body name); nothing when input.directAltitude is below 0, when the page
//   shows only its warning over the screen as it stands.
// Changes: unless the warning is shown, the screen and flags: page 1 current and drawn,
//   pages 2 and 3 not current, page 2 not drawn.
std::optional<PageHandBack> ReductionPage1(console::Console& con, const PageInput& input, PageFlags& flags) {
  if (input.directAltitude < 0) {
    BelowHorizonWarning(con);
    return std::nullopt;
  }
  flags.shown = PageShown::One;
  const HaversineWork w = WorkHaversine(TriangleSight(input));
  con.SetColour(7, 0);
  con.Clear();
  if (!input.plain) {
    DrawBox(con, 1, 80, 22, "");
    const std::string rule = "\xD5" + std::string(19, pieces::kHorizontalB) + "\xB8";
    con.PrintAt(2, 2, rule);
    con.PrintAt(2, 59, rule);
  }
  DrawStampAndCaption(con, input.stamp, input.caption, input.captionOn);
  con.PrintAt(2, 24, tx::kHaversineHeading);
  con.PrintAt(14, 22, tx::kDashRule);
  con.PrintAt(16, 21, tx::kDashRuleFromEnd);
  BodyAndMarker(con, input.bodyName, w.contrary ? tx::kContraryName : tx::kSameName);
  DrawHaversineValues(con, w);
  flags.drawn = PageDrawn::One;
  PageHandBack back;
  back.declination = w.d;
  back.observedAltitude = w.ho;
  back.azimuth = w.Zn;
  back.intercept = w.intercept;
  back.directionText = S(DirectionText(w.direction, w.atAssumedPosition));
  back.methodTag = S(tx::kHaversineTag);
  back.bodyName = input.bodyName;
  return back;
}

namespace {

// A number slot of page 2: label and value text in the common format (the fourth column in
// the shorter one).
void TableSlot(console::Console& con, int row, int column, std::string_view label, const std::string& value,
               bool fourth = false) {
  con.PrintAt(row, column, Format(fourth ? tx::kTableSlotShortFormat : tx::kTableSlotFormat, S(label).c_str(),
                                  value.c_str()));
}
// A table value in whole units, or a dash where there is none.
std::string TableValue(double v) { return HasTableValue(v) ? Format(tx::kTableValueFormat, v) : S(tx::kNoValue); }
// An angle read back from the tables, to 0.1', with its name or side.
std::string AngleValue(double v, std::string_view after = {}) {
  return after.empty() ? DegMinTenthsText(v) : Format("%s %s", DegMinTenthsText(v).c_str(), S(after).c_str());
}
// A given of the triangle, taken to the whole minute, in whole minutes with its name or side.
std::string GivenValue(double v, std::string_view after) { return Format("%s %s", DegMinText(v).c_str(), S(after).c_str()); }
// Hc or Ho with its minus sign in front when negative; Ho, taken to the whole minute, is shown
// in whole minutes (wholeMinutes), Hc, worked from the tables, to 0.1'.
std::string AltitudeValue(double v, bool wholeMinutes = false) {
  return S(SignText(v * 600.0, 0, "", tx::kMinus)) + (wholeMinutes ? DegMinText(v) : DegMinTenthsText(v));
}

// The values of page 2, in the order the navigator works them.
void DrawDividedValues(console::Console& con, const DividedWork& w) {
  TableSlot(con, 6, 6, tx::kTLabel, GivenValue(w.t, SideOfT(w)));
  TableSlot(con, 8, 6, tx::kLatLabel, GivenValue(w.L, NorthSouth(w.L)));
  TableSlot(con, 8, 26, tx::kATLabel, TableValue(w.aT));
  TableSlot(con, 8, 46, tx::kBDLabel, TableValue(w.bD));
  TableSlot(con, 8, 66, tx::kBRLabel, TableValue(w.bR), true);
  TableSlot(con, 10, 6, tx::kDecLabel, GivenValue(w.d, NorthSouth(w.d)));
  TableSlot(con, 10, 26, tx::kADLabel, TableValue(w.aD));
  TableSlot(con, 10, 46, tx::kBTLabel, TableValue(w.bT));
  if (w.Hc < 0) con.SetColour(31, 0);
  TableSlot(con, 12, 6, tx::kHcLabel, AltitudeValue(w.Hc));
  con.SetColour(7, 0);
  con.PrintAt(12, 21, tx::kKLabel);
  TableSlot(con, 12, 26, "", AngleValue(w.K, NorthSouth(w.K)));
  TableSlot(con, 12, 46, tx::kKLLabel, AngleValue(w.KL));
  TableSlot(con, 14, 6, tx::kHoLabel, AltitudeValue(w.ho, true));
  TableSlot(con, 14, 26, tx::kBKLLabel, TableValue(w.bKL));
  TableSlot(con, 14, 46, tx::kAKLLabel, TableValue(w.aKL));
  TableSlot(con, 14, 66, tx::kZnLabel, Format(tx::kZnValueFormat, w.Zn), true);
  TableSlot(con, 16, 6, tx::kZLabel,
            Format(tx::kZFormat, S(NorthSouth(w.L)).c_str(), std::fabs(w.Z), S(SideOfT(w)).c_str()));
  con.PrintAt(16, 24, Format(tx::kInterceptFormat, w.intercept, S(DirectionText(w.direction, false)).c_str()));
}

}  // namespace

// Worksheet page 2, the divided triangle of the A and B tables.
// Given: con; input (see ReductionPage2 in the header for the fields it reads); flags.
// Returns: the hand-back (row 10 declination, row 14 Zn and Ho, row 16 intercept and
//   direction, method tag, body name).
// Changes: the screen and flags: page 2 current and drawn, pages 1 and 3 not current, page 1
//   not drawn.
PageHandBack ReductionPage2(console::Console& con, const PageInput& input, PageFlags& flags) {
  flags.shown = PageShown::Two;
  const DividedWork w = WorkDivided(TriangleSight(input));
  con.SetColour(7, 0);
  con.Clear();
  if (!input.plain) {
    DrawBox(con, 1, 80, 18, "");
    const std::string side = "\xD5" + std::string(15, pieces::kHorizontalB) + "\xB8";
    con.PrintAt(2, 5, side + S(tx::kDividedRow2Middle) + side);
  }
  DrawStampAndCaption(con, input.stamp, input.caption, input.captionOn);
  con.PrintAt(2, 23, tx::kDividedHeading);
  BodyAndMarker(con, input.bodyName, (w.L * w.d < 0) ? tx::kContraryName : tx::kSameName);
  DrawDividedValues(con, w);
  flags.drawn = PageDrawn::Two;
  PageHandBack back;
  back.declination = w.d;
  back.azimuth = w.Zn;
  back.observedAltitude = w.ho;
  back.intercept = w.intercept;
  back.directionText = S(DirectionText(w.direction, false));
  back.methodTag = S(tx::kDividedTag);
  back.bodyName = input.bodyName;
  return back;
}

}  // namespace screens
