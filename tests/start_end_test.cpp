// Key-script tests of how the program starts and ends: the introduction pages, the start
// screen, the quit dialog of every prompt and the closing screen.
#include <gtest/gtest.h>

#include "dialogs/quit_dialog.h"
#include "program/program.h"
#include "screen/defaults.h"
#include "screen/text_layout.h"
#include "screen/texts.h"
#include "screen/cues.h"
#include "nav/sight_ranges.h"
#include "tests/harness.h"

using namespace screens;

using harness::Begin;
using harness::KeepForm;
using harness::Line;
using harness::SouthEastSight;
using harness::Session;

namespace {

// Any four keys take the four introduction pages.
const std::string kThroughPages = "abcd";
const std::string kCompute = Line("go");
constexpr double kStart = console::HeadlessConsole::kStartClock;

// The prompt cues played so far (1000 Hz for 40 ms).
int PromptCues(const Session& run) {
  int cues = 0;
  for (const auto& t : run.con->Tones()) cues += t.hertz == 1000 && t.milliseconds == kD3;
  return cues;
}


bool ScreenIsBlank(const Session& run) {
  for (int row = 1; row <= console::kRows; ++row) {
    if (run.Row(row) != std::string(80, ' ')) return false;
  }
  return true;
}

}  // namespace

TEST(IntroPages, EachPageTakesOneKeyAndKeysTypedAheadNeverSkipTheTitle) {
  // Keys typed before the program starts are discarded; then each key turns one page.
  const char* const goldens[] = {"intro_page1", "intro_page2", "intro_page3", "intro_page4"};
  for (int keys = 0; keys < 4; ++keys) {
    Session run(kThroughPages.substr(0, static_cast<std::size_t>(keys)), Begin::WithIntro);
    run.TypeAhead("xyz{Enter}");
    EXPECT_TRUE(run.Go());
    EXPECT_EQ(harness::CompareGolden(run, goldens[keys]), "");
    EXPECT_FALSE(run.CursorVisible()) << keys;
  }
  Session title("", Begin::WithIntro);
  title.TypeAhead("xyz{Enter}");
  title.Go();
  EXPECT_EQ(title.Text(14, 37, texts::kTitleMark.size()), texts::kTitleMark);
  EXPECT_EQ(title.con->KeysLeft(), 0u);
  // Page 4's headings are blue.
  Session four("abc", Begin::WithIntro);
  four.Go();
  for (int row : {7, 11, 15, 19}) EXPECT_EQ(four.Attr(row, 7), console::MakeAttribute(1, 0)) << row;
  EXPECT_EQ(four.Attr(8, 3), console::MakeAttribute(7, 0));
}

TEST(StartScreen, FramedAndPlain) {
  Session framed(kThroughPages, Begin::WithIntro);
  EXPECT_TRUE(framed.Go());
  EXPECT_EQ(harness::CompareGolden(framed, "start_screen"), "");
  EXPECT_EQ(framed.CursorRow(), 8);
  EXPECT_EQ(framed.CursorColumn(), 38);
  EXPECT_TRUE(framed.CursorVisible());
  // The plain-on word draws the same screen without the two boxes.
  Session plain(kThroughPages + Line("pl"), Begin::WithIntro);
  EXPECT_TRUE(plain.Go());
  EXPECT_EQ(harness::CompareGolden(plain, "start_screen_plain"), "");
  EXPECT_TRUE(plain.s().dialogue.plainLayout);
}

TEST(StartScreen, EnterAloneOrTheAlmanacYearWordShowsTheFirstForm) {
  for (const char* word : {"", "y", "Y"}) {
    Session run(kThroughPages + Line(word), Begin::WithIntro);
    EXPECT_TRUE(run.Go());
    EXPECT_EQ(harness::CompareGolden(run, "form_default"), "") << "word '" << word << "'";
  }
}

TEST(StartScreen, SoundOffSilencesThePromptCueFromTheNextPromptOn) {
  struct Case {
    std::string words;
    int cues;  // the start screen's prompts, then the method field of the form
  };
  const Case cases[] = {
      {Line(""), 2},
      {Line("so") + Line(""), 1},
      {Line("so") + Line("sn") + Line(""), 3},
  };
  for (const Case& c : cases) {
    Session run(kThroughPages + c.words, Begin::WithIntro);
    run.Go();
    EXPECT_EQ(PromptCues(run), c.cues) << c.words;
  }
}

TEST(StartScreen, OptionWordsHoldIntoTheFirstForm) {
  Session run(kThroughPages + Line("ext") + Line("ca") + Line("kms") + Line("so") + Line(""),
              Begin::WithIntro);
  run.Go();
  EXPECT_TRUE(run.s().dialogue.extendedLines);
  EXPECT_TRUE(run.s().dialogue.captionOn);
  EXPECT_EQ(run.s().form.distanceUnit, kDistanceKilometres);
  EXPECT_TRUE(run.s().dialogue.soundOff);
  // The artificial horizon keeps the height of eye aside for later and ends the distance.
  Session horizon(kThroughPages + Line("nm") + Line("ah"), Begin::WithIntro);
  horizon.Go();
  EXPECT_TRUE(horizon.s().form.artificialHorizon);
  EXPECT_EQ(horizon.s().form.distanceUnit, kDistanceOff);
  EXPECT_EQ(horizon.s().form.eyeHeight, 0);
  EXPECT_EQ(horizon.s().form.savedEyeHeight, 10);
}

TEST(StartScreen, TheFirstMilesWordShowsTheDistanceNoteAndTheOffWordWipesIt) {
  const int column = CentredColumn(static_cast<int>(texts::kDistanceNote.size()));
  Session on(kThroughPages + Line("nm"), Begin::WithIntro);
  on.Go();
  EXPECT_EQ(on.Text(24, column, texts::kDistanceNote.size()), texts::kDistanceNote);
  EXPECT_EQ(on.Text(24, 8, texts::kStartHint.size()), texts::kStartHint);
  Session off(kThroughPages + Line("nm") + Line("doff"), Begin::WithIntro);
  off.Go();
  EXPECT_EQ(off.s().form.distanceUnit, kDistanceOff);
  EXPECT_EQ(off.Text(24, column, texts::kDistanceNote.size()), std::string(texts::kDistanceNote.size(), ' '));
}

TEST(StartScreen, UnknownWordsAndTheHorizonOffWordAreRefused) {
  Session run(kThroughPages + Line("ahof") + Line("xyz") + Line("n"), Begin::WithIntro);
  run.Go();
  EXPECT_EQ(run.ErrorCues(), 3);
  EXPECT_FALSE(run.s().form.artificialHorizon);
  EXPECT_EQ(run.s().form.eyeHeight, 10);
  // The refused entry is wiped when the prompt is shown again.
  EXPECT_EQ(run.Text(8, 25, 38), texts::kStartPrompt);
  EXPECT_EQ(run.CursorColumn(), 38);
}

TEST(StartScreen, RestartShowsThePagesAgainAndQuitEnds) {
  Session restart(kThroughPages + Line("so") + Line("rs"), Begin::WithIntro);
  EXPECT_TRUE(restart.Go());
  EXPECT_EQ(restart.Text(14, 37, texts::kTitleMark.size()), texts::kTitleMark);
  EXPECT_FALSE(restart.s().dialogue.soundOff) << "the defaults are set again";
  Session quit(kThroughPages + Line("quit"), Begin::WithIntro);
  EXPECT_FALSE(quit.Go());
  EXPECT_EQ(quit.EndStatus(), 0);
  EXPECT_TRUE(ScreenIsBlank(quit));
}

TEST(Restart, FromTheResultPromptRunsThePagesAndKeepsTheStoredOptions) {
  Session run(kThroughPages + Line("") + KeepForm() + kCompute + Line("pr") + Line("rs"), Begin::WithIntro);
  EXPECT_TRUE(run.Go());
  EXPECT_EQ(run.Text(14, 37, texts::kTitleMark.size()), texts::kTitleMark);
  EXPECT_TRUE(run.s().dialogue.printerLog);
  // Through the pages and the start screen again, the form shows its defaults.
  EXPECT_TRUE(run.More(kThroughPages + Line("")));
  EXPECT_EQ(harness::CompareGolden(run, "form_default"), "");
}

TEST(QuitDialog, TheQuestionOfEachMode) {
  Session form(KeepForm() + Line("q"));
  EXPECT_TRUE(form.Go());
  EXPECT_EQ(harness::CompareGolden(form, "quit_form"), "");
  EXPECT_EQ(form.Attr(7, 34), console::MakeAttribute(15, 0));
  EXPECT_TRUE(form.CursorVisible());

  // At the result prompt the question replaces the whole of row 23.
  Session results(KeepForm() + kCompute + Line("q"));
  EXPECT_TRUE(results.Go());
  EXPECT_EQ(harness::CompareGolden(results, "quit_results"), "");
  EXPECT_EQ(results.Row(23), std::string(33, ' ') + std::string(texts::kQuitQuestion) + std::string(34, ' '));

  Session start(kThroughPages + Line("q"), Begin::WithIntro);
  EXPECT_TRUE(start.Go());
  EXPECT_EQ(harness::CompareGolden(start, "quit_start"), "");
  EXPECT_EQ(start.Text(8, 44, texts::kQuitQuestion.size()), texts::kQuitQuestion);
}

TEST(QuitDialog, TheNegativeAnswerGoesBackToThePromptThatAsked) {
  // Form: the full prompt again, help line and all.
  Session form(KeepForm() + Line("q") + "n");
  form.Go();
  EXPECT_EQ(form.s().dialogue.quitMode, QuitFrom::None);
  EXPECT_EQ(form.CursorRow(), 7);
  EXPECT_EQ(form.CursorColumn(), 46);
  EXPECT_EQ(form.Text(7, 34, texts::kFormPromptText.size()), texts::kFormPromptText);
  EXPECT_NE(form.Row(25).find(texts::kFormHelpLineA), std::string::npos);
  // Result prompt: the prompt line comes back over the question.
  Session results(KeepForm() + kCompute + Line("q") + "N");
  results.Go();
  EXPECT_EQ(results.CursorRow(), 23);
  EXPECT_EQ(results.CursorColumn(), 35);
  EXPECT_EQ(results.Row(23).find(texts::kQuitQuestion), std::string::npos);
  EXPECT_NE(results.Row(23).find(texts::kResultPromptA), std::string::npos);
  // Start screen: its prompt, which wipes the question.
  Session start(kThroughPages + Line("q") + "n", Begin::WithIntro);
  start.Go();
  EXPECT_EQ(start.CursorRow(), 8);
  EXPECT_EQ(start.CursorColumn(), 38);
  EXPECT_EQ(start.Text(8, 25, 38), texts::kStartPrompt);
}

TEST(QuitDialog, AnyOtherKeyAsksAgainWithItsCue) {
  Session asked(KeepForm() + Line("q"));
  asked.Go();
  Session again(KeepForm() + Line("q") + "x{F1}{Enter}");
  EXPECT_TRUE(again.Go());
  EXPECT_EQ(PromptCues(again) - PromptCues(asked), 3);
  EXPECT_EQ(again.Text(7, 34, texts::kQuitQuestionForm.size()), texts::kQuitQuestionForm);
  EXPECT_EQ(again.ErrorCues(), 0);
}

TEST(QuitDialog, TheAffirmativeAnswerEndsAtOnceTheClosingAnswerAfterTheClosingScreen) {
  for (const char* answer : {"s", "S"}) {
    Session run(KeepForm() + Line("q") + answer);
    EXPECT_FALSE(run.Go());
    EXPECT_EQ(run.EndStatus(), 0);
    EXPECT_TRUE(ScreenIsBlank(run));
    EXPECT_LT(run.con->Clock(), kStart + 1.0) << "no pause";
  }
  for (const char* answer : {"g", "G"}) {
    Session run(KeepForm() + kCompute + Line("q") + answer);
    EXPECT_FALSE(run.Go());
    EXPECT_EQ(run.EndStatus(), 0);
    EXPECT_TRUE(ScreenIsBlank(run));
    // Ten frames, the centre pause and the last pause, each on the clock.
    EXPECT_GE(run.con->Clock(), kStart + 10 * kClosingFrameSeconds + kClosingCentrePause + kClosingLastPause);
  }
  EXPECT_EQ(texts::kClosingAnswer, texts::kFixStoreWord);
}

TEST(ClosingScreen, TheClosingPageAndItsPauses) {
  console::HeadlessConsole con;
  Program program(con);
  DrawClosingPage(program);
  EXPECT_EQ(harness::CompareGolden(con, "closing_page"), "");
  // The frames stand 40 ms each and the centre texts a second; nothing else took time.
  EXPECT_NEAR(con.Clock(), kStart + 0.4 + 1.0, 1e-9);
  // The outermost and innermost frames, by their corners.
  EXPECT_EQ(console::CellChar(con.At(1, 1)), 0xC9);
  EXPECT_EQ(console::CellChar(con.At(22, 80)), 0xBC);
  EXPECT_EQ(console::CellChar(con.At(10, 37)), 0xC9);
  EXPECT_EQ(console::CellChar(con.At(13, 44)), 0xBC);
  EXPECT_EQ(con.RowText(11).substr(38, 4), texts::kClosingCentre1);
}

TEST(EndToEnd, FromStartUpThroughTwoSightsAFixAndTheHelpToTheClosingScreen) {
  // Start-up: the four pages, an option on the start screen, Enter for the form.
  Session run(kThroughPages + Line("ext") + Line(""), Begin::WithIntro);
  EXPECT_TRUE(run.Go());
  EXPECT_EQ(run.CursorRow(), 2) << "the method field";
  // The first sight, with the extended Aries block the option asked for.
  EXPECT_TRUE(run.More(SouthEastSight("canopus", "100000", "3053.1")));
  EXPECT_NE(run.Screen().find("SIGHT REDUCTION"), std::string::npos);
  EXPECT_NE(run.Screen().find(texts::kAriesGhaLabel), std::string::npos);
  // The help at the result prompt's topic, left with its end key: the results come back.
  const std::string results = run.Screen();
  EXPECT_TRUE(run.More(Line("h")));
  EXPECT_NE(run.Screen(), results);
  EXPECT_TRUE(run.More("e"));
  EXPECT_EQ(run.Screen(), results);
  // Stored; the second sight; the fix, in south latitude and east longitude.
  EXPECT_TRUE(run.More(Line("st") + SouthEastSight("peacock", "100420", "3932.5") + Line("fx")));
  EXPECT_EQ(run.Text(13, 48, texts::kSouthText.size()), texts::kSouthText);
  EXPECT_EQ(run.Text(15, 48, texts::kEastText.size()), texts::kEastText);
  // The quit dialog over the fix screen, a second thought, then the closing screen and the end.
  EXPECT_TRUE(run.More(Line("q")));
  EXPECT_EQ(harness::CompareGolden(run, "quit_fix"), "");
  EXPECT_TRUE(run.More("n"));
  EXPECT_EQ(run.CursorRow(), 23);
  EXPECT_EQ(run.CursorColumn(), 47);
  EXPECT_EQ(run.Text(13, 48, texts::kSouthText.size()), texts::kSouthText) << "the fix screen stands";
  EXPECT_FALSE(run.More(Line("Q") + "g"));
  EXPECT_EQ(run.EndStatus(), 0);
  EXPECT_TRUE(ScreenIsBlank(run));
}
