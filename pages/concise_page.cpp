#include "pages/concise_page.h"

#include <cmath>
#include <string>

#include "console/format.h"
#include "screen/frames.h"
#include "pages/page_texts.h"

namespace screens {

using namespace nav;

namespace {

namespace tx = page_texts;

// A fixed text as a string.
std::string S(std::string_view text) { return std::string(text); }
// Sign text of an angle shown in whole minutes.
std::string_view MinuteSign(double v, std::string_view plus = tx::kPlus) {
  return SignText(v * 60.0, 0, plus, tx::kMinus);
}

}  // namespace

// The sign texts of page 3.
// Given: w, the worked page. Returns: the sign text of each signed magnitude it shows.
ConciseSigns ConciseSignsOf(const ConciseWork& w) {
  ConciseSigns signs;
  signs.d = MinuteSign(w.d);
  signs.B = MinuteSign(w.B);
  signs.Z1 = SignText(w.Z1, 1, tx::kPlus, tx::kMinus);
  signs.F = MinuteSign(w.F);
  signs.H = MinuteSign(w.H, tx::kNoSign);
  signs.Z2 = SignText(w.Z2, 1, tx::kPlus, tx::kMinus);
  signs.corr1 = MinuteSign(w.corr1);
  signs.corr2 = MinuteSign(w.corr2);
  signs.Hc = MinuteSign(w.Hc, tx::kNoSign);
  signs.ho = MinuteSign(w.ho, tx::kNoSign);
  return signs;
}

namespace {

// The frame of page 3: the outer box, the rule under the heading, the divider of the
// position block and the two entry boxes.
void DrawConciseFrame(console::Console& con) {
  using namespace pieces;
  DrawBox(con, 1, 80, 22, "");
  con.PrintAt(3, 1, "\xC6" + std::string(78, kHorizontalB) + "\xB5");
  con.PrintAt(3, 27, "\xCB");
  for (int row = 4; row <= 21; ++row) con.PrintAt(row, 27, std::string(1, kVerticalB));
  con.PrintAt(22, 27, "\xD0");
  con.PrintAt(4, 35, tx::kConciseBoxTop);
  con.PrintAt(5, 35, tx::kConciseBoxMiddle);
  con.PrintAt(6, 35, tx::kConciseBoxBottom);
  con.PrintAt(11, 43, tx::kSmallBoxTop);
  con.PrintAt(12, 43, tx::kSmallBoxMiddle);
  con.PrintAt(13, 43, tx::kSmallBoxBottom);
}

// Fixed labels: heading, entry label, the two position blocks, column heads.
void DrawConciseLabels(console::Console& con) {
  // Centred about column 42, so that the almanac stamp at (2, 59) leaves it whole.
  con.PrintAt(2, 42 - static_cast<int>(tx::kConciseHeading.size()) / 2, tx::kConciseHeading);
  con.SetColour(1, 0);
  con.PrintAt(5, 3, tx::kConciseEntryLabel);
  con.SetColour(7, 0);
  con.PrintAt(8, 7, tx::kWestBlockTitle);
  con.PrintAt(9, 3, tx::kGhaLabel);
  con.PrintAt(10, 3, tx::kLessLhaLabel);
  con.PrintAt(11, 3, tx::kAssumedLongitudeLabel);
  con.PrintAt(14, 7, tx::kEastBlockTitle);
  con.PrintAt(15, 3, tx::kLhaLabel);
  con.PrintAt(16, 3, tx::kLessGhaLabel);
  con.PrintAt(17, 3, tx::kAssumedLongitudeLabel);
  con.PrintAt(7, 28, tx::kConciseColumns);
  con.PrintAt(13, 28, tx::kPLabel);
  con.PrintAt(13, 34, tx::kHColumnLabel);
  con.PrintAt(13, 64, tx::kZ2Label);
  con.PrintAt(9, 45, tx::kDeclinationLabel);
  con.PrintAt(10, 45, tx::kFLabel);
  con.PrintAt(15, 28, tx::kCorrection1Label);
  con.PrintAt(16, 28, tx::kCorrection2Label);
}

// The position block: GHA, LHA and the assumed longitude, on the side of the longitude.
void DrawPositionBlock(console::Console& con, const ConciseWork& w, const std::string& longitudeSide) {
  const std::string letter = S(w.assumedLongitude < 0 ? tx::kEast : tx::kWest);
  const std::string longitude = DegMinText(w.assumedLongitude) + " " + letter;
  if (longitudeSide == tx::kWest) {
    con.PrintAt(9, 15, DegMinText(w.gha));
    con.PrintAt(10, 15, DegMinText(w.t));
    con.PrintAt(11, 15, longitude);
  } else {
    con.PrintAt(15, 15, DegMinText(w.t));
    con.PrintAt(16, 15, DegMinText(w.gha));
    con.PrintAt(17, 15, longitude);
  }
}

// The reduction block, rows 5 to 20 of the right part.
void DrawReductionBlock(console::Console& con, const ConciseWork& w) {
  using console::Format;
  const ConciseSigns sign = ConciseSignsOf(w);
  const std::string latitudeSide = S(w.L >= 0 ? tx::kNorth : tx::kSouth);
  const std::string declinationSide = S(w.declination >= 0 ? tx::kNorth : tx::kSouth);
  con.PrintAt(5, 37, Format(tx::kConciseLatFormat, std::fabs(w.L), latitudeSide.c_str(), w.t));
  con.PrintAt(8, 28, Format(tx::kConciseRow8Format, "", S(sign.B).c_str(), "", S(sign.Z1).c_str(),
                            std::fabs(w.Z1)));
  con.PrintAt(8, 33, DegMinText(w.A));
  con.PrintAt(8, 52, DegMinText(w.B));
  con.PrintAt(9, 28, Format(tx::kSignAtColumn51Format, "", S(sign.d).c_str()));
  con.PrintAt(9, 52, DegMinText(w.declination) + " " + declinationSide);
  con.PrintAt(10, 28, Format(tx::kSignAtColumn51Format, "", S(sign.F).c_str()));
  con.PrintAt(10, 52, DegMinText(w.F));
  con.PrintAt(12, 45, Format(tx::kEntryBoxFormat, w.A0, w.F0));
  con.PrintAt(14, 28, Format(tx::kConciseRow14Format, w.P0, "", S(sign.Z2).c_str(), std::fabs(w.Z2)));
  con.PrintAt(14, 33, Format(" %s", DegMinText(w.H).c_str()));
  con.PrintAt(14, 33, sign.H);
  con.PrintAt(15, 28, Format(tx::kCorrectionFormat, S(tx::kCorrection1Label).c_str(), S(sign.corr1).c_str(),
                             std::fabs(w.corr1) * 60.0));
  con.PrintAt(16, 28, Format(tx::kCorrectionFormat, S(tx::kCorrection2Label).c_str(), S(sign.corr2).c_str(),
                             std::fabs(w.corr2) * 60.0));
  con.PrintAt(17, 28, Format(tx::kConciseZFormat, "", S(tx::kZLabel).c_str(), w.Z));
  if (w.Hc < 0) con.SetColour(31, 0);
  con.PrintAt(17, 28, tx::kHcLabel);
  con.PrintAt(17, 33, Format(" %s", DegMinText(w.Hc).c_str()));
  con.PrintAt(17, 33, sign.Hc);
  con.SetColour(7, 0);
  con.PrintAt(18, 28, tx::kHoLabel);
  con.PrintAt(18, 33, Format(" %s", DegMinText(w.ho).c_str()));
  con.PrintAt(18, 33, sign.ho);
}

// The sight that page 3 works, from the DR position.
PageSight ConciseSight(const PageInput& input) {
  PageSight sight;
  sight.latitude = input.drLatitude;
  sight.longitude = input.drLongitude;
  sight.gha = input.gha;
  sight.declination = input.declination;
  sight.lha = input.lha;
  sight.observedAltitude = input.observedAltitude;
  sight.method = input.method;
  return sight;
}

}  // namespace

// Worksheet page 3, the concise sight reduction tables.
// Given: con; input (see ReductionPage3 in the header for the fields it reads); flags.
// Returns: unless input.quiet, the hand-back (declination as reduced, whole-degree Zn, Ho to
//   the minute, body name, intercept, direction text, method tag); when quiet, nothing.
// Changes: flags: page 3 current, pages 1 and 2 not (their drawn flags stay); unless quiet,
//   the screen.
// Notes:
//  1. The hand-back declination is the body's declination to the minute with its own name
//     (north positive), the centre of the circle of position that a fix draws; the page's d,
//     signed by name against the latitude, would put a southern observer's body in the wrong
//     hemisphere.
std::optional<PageHandBack> ReductionPage3(console::Console& con, const PageInput& input, PageFlags& flags) {
  flags.shown = PageShown::Three;
  const ConciseWork w = WorkConcise(ConciseSight(input));
  if (input.quiet) return std::nullopt;
  const std::string direction = S(DirectionText(w.direction, w.atAssumedPosition));
  con.SetColour(7, 0);
  con.Clear();
  if (!input.plain) DrawConciseFrame(con);
  DrawStampAndCaption(con, input.stamp, input.caption, input.captionOn);
  DrawConciseLabels(con);
  DrawPositionBlock(con, w, input.longitudeSide);
  DrawReductionBlock(con, w);
  con.PrintAt(20, 28, console::Format(tx::kConciseRow20Format, w.intercept, direction.c_str(), w.Zn));
  PageHandBack back;
  back.declination = w.declination;
  back.azimuth = w.wholeZn;
  back.observedAltitude = w.ho;
  back.intercept = w.intercept;
  back.directionText = direction;
  back.methodTag = S(tx::kConciseTag);
  back.bodyName = input.bodyName;
  return back;
}

}  // namespace screens
