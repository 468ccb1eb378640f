// Key-script tests of what the command prompts leave on the screen after a word.
#include <gtest/gtest.h>

#include <string>

#include "screen/texts.h"
#include "tests/harness.h"

using namespace screens;

using harness::Begin;
using harness::Enters;
using harness::KeepForm;
using harness::Line;
using harness::Session;

namespace {

bool ShowsDistanceNote(const Session& run) { return run.Row(24).find(texts::kDistanceNote) != std::string::npos; }

}  // namespace

// The artificial horizon ends a shore-line distance; on the form and on the start screen the
// note that a distance is in use goes with it, as with the distance-off word.
TEST(DistanceNote, TheHorizonWordThatEndsADistanceTakesItsNoteAway) {
  // Form: a distance in miles entered (distance, height of eye, Hs, IC), then the horizon
  // word and its Hs and IC.
  const std::string withDistance = KeepForm() + Line("nm") + Enters(4);
  Session before(withDistance);
  ASSERT_TRUE(before.Go());
  ASSERT_TRUE(ShowsDistanceNote(before));
  Session form(withDistance + Line("ah") + Enters(2));
  ASSERT_TRUE(form.Go());
  EXPECT_EQ(form.s().artificialHorizon, 1);
  EXPECT_EQ(form.s().distanceUnit, kDistanceOff);
  EXPECT_FALSE(ShowsDistanceNote(form)) << form.Row(24);
  EXPECT_NE(form.Row(25).find(texts::kFormHelpLineA), std::string::npos) << "the help line stays";

  Session start("abcd" + Line("nm") + Line("ah"), Begin::WithIntro);
  ASSERT_TRUE(start.Go());
  EXPECT_EQ(start.s().artificialHorizon, 1);
  EXPECT_FALSE(ShowsDistanceNote(start)) << start.Row(24);
  EXPECT_EQ(start.Text(24, 8, texts::kStartHint.size()), texts::kStartHint);
}
