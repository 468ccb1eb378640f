// Key-script tests of what the command prompts leave on the screen after a word.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "program/program.h"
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
  EXPECT_TRUE(form.s().form.artificialHorizon);
  EXPECT_EQ(form.s().form.distanceUnit, kDistanceOff);
  EXPECT_FALSE(ShowsDistanceNote(form)) << form.Row(24);
  EXPECT_NE(form.Row(25).find(texts::kFormHelpLineA), std::string::npos) << "the help line stays";

  Session start("abcd" + Line("nm") + Line("ah"), Begin::WithIntro);
  ASSERT_TRUE(start.Go());
  EXPECT_TRUE(start.s().form.artificialHorizon);
  EXPECT_FALSE(ShowsDistanceNote(start)) << start.Row(24);
  EXPECT_EQ(start.Text(24, 8, texts::kStartHint.size()), texts::kStartHint);
}

namespace {

// A headless console that keeps the row asked for as it stands at each pause.
class PauseWatcher : public console::HeadlessConsole {
 public:
  PauseWatcher(std::string_view keys, int row) : HeadlessConsole(keys), row_(row) {}
  void Wait(double seconds) override {
    rowsAtPauses.push_back(RowText(row_));
    HeadlessConsole::Wait(seconds);
  }
  std::vector<std::string> rowsAtPauses;

 private:
  int row_;
};

// Runs the program on the watcher until the keys run out.
void RunOn(PauseWatcher& con) {
  Program program(con);
  program.introPages = false;
  try {
    RunProgram(program);
  } catch (const console::ScriptEnded&) {
  } catch (const console::ProgramEnded&) {
  }
}

}  // namespace

// The caption word goes on to the caption's entry, and the notice word to a pause: neither
// leaves the typed word standing on the prompt, on the form or on the result screen.
TEST(TypedWord, TheCaptionWordIsWipedFromThePromptBeforeTheCaptionIsAsked) {
  struct Case {
    const char* where;
    std::string keys;
    int row, column;
  } cases[] = {
      {"form", KeepForm() + Line("CA"), 7, 46},
      {"result screen", KeepForm() + Line("GO") + Line("CA"), 23, 35},
  };
  for (const Case& c : cases) {
    Session run(c.keys);
    ASSERT_TRUE(run.Go());
    EXPECT_EQ(run.CursorRow(), 2) << c.where << ": the caption is not asked\n" << run.Screen();
    EXPECT_EQ(run.Text(c.row, c.column, 8), "        ") << c.where << "\n" << run.Screen();
  }
}

TEST(TypedWord, TheNoticeWordIsWipedFromThePromptDuringItsPause) {
  struct Case {
    const char* where;
    std::string keys;
    int row, column;
  } cases[] = {
      {"form", KeepForm() + Line("V"), 7, 46},
      {"result screen", KeepForm() + Line("GO") + Line("V"), 23, 35},
  };
  for (const Case& c : cases) {
    PauseWatcher con(c.keys, c.row);
    RunOn(con);
    ASSERT_FALSE(con.rowsAtPauses.empty()) << c.where << ": no pause";
    const std::string& during = con.rowsAtPauses.back();
    EXPECT_EQ(during.substr(static_cast<std::size_t>(c.column - 1), 8), "        ") << c.where << ": " << during;
  }
}
