// Key-script tests of the form's fields under awkward entries: values whose shown form is longer
// than what was typed, and what a later, shorter value leaves behind.
#include <gtest/gtest.h>

#include "program/program.h"
#include "screen/defaults.h"
#include "screen/texts.h"
#include "tests/harness.h"

using namespace screens;

using harness::KeepForm;
using harness::Line;
using harness::Session;

namespace {

using namespace harness::field;

}  // namespace

// A watch correction typed as -.4 is shown as -0.4, one cell wider than its entry, and an index
// correction -.001 as -0.001; the value cleared afterwards covers the unit that stood there.
TEST(HostileEntry, AShorterValueCoversTheUnitOfALongerOne) {
  Session run(harness::FormWith({{kWatchCorrection, Line("-.4")}, {kIndex, Line("-.001")}}) +
              Line("ST") + Line("") + Line("") + "{Enter}" + Line("--") +  // the time group again
              Line("HS") + Line("") + Line("") + Line("--"));               // the sextant group again
  run.Go();
  EXPECT_EQ(run.Text(6, 5, 22), "WC          0   s     ");
  EXPECT_EQ(run.Text(6, 59, 21), "IC        0    '     ");
}

// A pasted caption far longer than two characters is echoed only inside its slot (columns 22
// to 26), so wiping it leaves the frame, the body field and the almanac stamp on row 2.
TEST(HostileEntry, ALongCaptionStaysInsideItsSlot) {
  Session framed(KeepForm() + Line("ca") + Line(std::string(70, 'q')) + Line("ab"));
  framed.Go();
  Session untouched(KeepForm());
  untouched.Go();
  EXPECT_EQ(framed.Text(2, 18, 9), "Cap:AB   ");
  EXPECT_EQ(framed.Text(2, 27, 54), untouched.Text(2, 27, 54));
}

// On the equator with the assumed LHA at 270 degrees the direct Hc comes out a hair below 0
// (cos 270 degrees is not exactly 0 in floating point): it shows as 0 degrees 00.0' with no
// minus in front, though the below-horizon mark stays.
TEST(HostileEntry, HcAHairBelowTheHorizonShowsNoMinusZero) {
  Session run(harness::FormWith({{kBody, Line("ACHERNAR")}, {kLatitude, Line("1")}, {kLatitudeKey, "s"},
                                 {kLongitude, Line("1")}, {kDate, Line("1507")}, {kTime, Line("235959.6")},
                                 {kTimeKind, "u"}}) +
              Line("go"));
  run.Go();
  ASSERT_LT(run.s().result.reduction.computedAltitude, 0.0);
  EXPECT_EQ(run.Text(19, 5, 16), "Hc       0\xF8" "00.0'");
}

// A caption of one character replaces both characters of the one before (the starting "--").
TEST(HostileEntry, AOneCharacterCaptionLeavesNothingOfTheOldOne) {
  Session run(KeepForm() + Line("ca") + Line("x"));
  run.Go();
  EXPECT_EQ(run.s().dialogue.caption, "X");
  EXPECT_EQ(run.Text(2, 18, 9), "Cap:X    ");
}

// With the printer out of order, the notice of a lost log line and the shore-line distance note
// share row 24 without either writing into the other, and the distance-off word wipes both.
TEST(HostileEntry, ThePrinterNoticeAndTheDistanceNoteShareRow24) {
  const std::string keys = KeepForm() + Line("go") + Line("pr") + Line("ext") + Line("nm");
  Session run(keys);
  run.setUp = [&run](Program&) { run.con->SetPrinterFails(true); };
  run.Go();
  const std::string row = run.Row(24);
  const std::string notice(texts::kPrinterNotice);
  const std::string note(texts::kDistanceNote);
  const std::size_t noteAt = row.find(note);
  ASSERT_NE(noteAt, std::string::npos) << row;
  EXPECT_EQ(row.substr(0, noteAt).find_last_not_of(' ') + 1, 4 + notice.size()) << row;
  EXPECT_EQ(row.substr(4, notice.size()), notice) << row;
  Session off(keys + Line("doff"));
  off.setUp = [&off](Program&) { off.con->SetPrinterFails(true); };
  off.Go();
  EXPECT_EQ(off.Row(24), std::string(80, ' '));
}
