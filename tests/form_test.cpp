// Key-script tests of the form: the defaults, the field entry and the form's prompt.
#include <gtest/gtest.h>

#include "program/program.h"
#include "screen/defaults.h"
#include "screen/texts.h"
#include "tests/harness.h"

using namespace screens;

using harness::Enters;
using harness::KeepForm;
using harness::Line;
using harness::Session;

namespace {

using namespace harness::field;

// Keys from the method field to the prompt with one field typed: the others keep their value.
std::string FormWith(int field, std::string_view keys) { return harness::FormWith({{field, std::string(keys)}}); }

}  // namespace

TEST(Form, DefaultFormGolden) {
  Session run;
  EXPECT_TRUE(run.Go());
  EXPECT_EQ(harness::CompareGolden(run, "form_default"), "");
  EXPECT_EQ(run.CursorRow(), 2);
  EXPECT_EQ(run.CursorColumn(), 12);
  EXPECT_EQ(run.Attr(1, 62), console::MakeAttribute(15, 0));  // the stamp is bright
}

TEST(Form, FilledFormGolden) {
  Session run(Line("") + Line("arc") + Line("4530") + "s" + Line("12015") + "e" + Line("2010") +
          Line("201500") + "d" + Line("-5") + Line("3.5") + Line("3512.4") + Line("-2.5"));
  EXPECT_TRUE(run.Go());
  EXPECT_EQ(harness::CompareGolden(run, "form_filled"), "");
  EXPECT_EQ(run.s().form.body->name, "ARCTURUS");
  EXPECT_DOUBLE_EQ(run.s().form.drLatitude, -45.5);
  EXPECT_DOUBLE_EQ(run.s().form.drLongitude, -120.25);
  EXPECT_EQ(run.s().form.timeKind, nav::TimeKind::Daylight);
  EXPECT_EQ(run.s().time.zoneDescription, -9);  // 120 E, one hour less for daylight time
}

TEST(Form, EnterEverywhereKeepsTheDefaultsAndReducesTheTime) {
  Session run(KeepForm());
  EXPECT_TRUE(run.Go());
  const State& s = run.s();
  EXPECT_EQ(s.form.body->name, kDefaultBody);
  EXPECT_DOUBLE_EQ(s.form.drLatitude, kDefaultLatitude);
  EXPECT_NEAR(s.form.sextantAltitude, kDefaultSextantAltitude, 1e-12);
  EXPECT_NEAR(s.time.instant.ut, 18.25, 1e-9);  // 17:15 zone time, 16 20 W is zone +1
  EXPECT_EQ(s.time.instant.dayOfYear, 350);
  EXPECT_EQ(run.CursorRow(), 7);  // at the form's prompt
  EXPECT_EQ(run.CursorColumn(), 46);
  EXPECT_EQ(run.ErrorCues(), 0);
}

TEST(Form, LatitudeEntries) {
  struct Case { std::string keys; double latitude; } cases[] = {
      {Line("4530") + "s", -45.5},
      {Line("0") + "{Enter}", kDefaultLatitude},  // 0 keeps the latitude
      {Line("--") + "{Enter}", 0},                 // the clear text sets it to 0
      {Line("9001") + Line("") + "{Enter}", kDefaultLatitude},  // refused, then kept
      {Line("-9500") + Line("10") + "n", 1.0 / 6.0},         // a minus sign cannot pass 90
  };
  for (const auto& c : cases) {
    std::string keys = Enters(2) + c.keys;
    for (int i = kLatitudeKey + 1; i < 13; ++i) keys += "{Enter}";
    Session run(keys);
    run.Go();
    EXPECT_NEAR(run.s().form.drLatitude, c.latitude, 1e-12) << c.keys;
  }
}

TEST(Form, RefusedBodyNameIsAskedAgain) {
  Session run("{Enter}" + Line("XYZ") + Line("sp"));
  run.Go();
  EXPECT_EQ(run.ErrorCues(), 1);
  EXPECT_EQ(run.s().form.body->name, "SPICA");
  EXPECT_EQ(run.Text(2, 39, 6), "SPICA ");
  EXPECT_EQ(run.CursorRow(), 3);  // now at the latitude
}

// Dates refused and accepted; the date accepted at last takes the mark and the reason of
// the refusals before it away.
TEST(Form, DateEntries) {
  struct Case { std::string keys; double day, month; int errors; } cases[] = {
      {Line("2412"), 24, 12, 0},
      {Line("2413") + Line("2400") + Line("507"), 5, 7, 2},
      {Line("3109") + Line("3111") + Line("3009"), 30, 9, 2},  // days the month lacks
      {Line("101"), 1, 1, 0},                                 // 1 January
      {Line("3002") + Line("3104") + Line("3106") + Line("2902"), 29, 2, 3},
      {Line("3006"), 30, 6, 0},
      {Line("--") + Line(""), 15, 12, 1},
      {Line("28") + Line("2028") + Line("1008"), 10, 8, 0},  // years, then a date
  };
  for (const auto& c : cases) {
    Session run(Enters(kDate) + c.keys);
    run.Go();
    EXPECT_EQ(run.s().form.localDay, c.day) << c.keys;
    EXPECT_EQ(run.s().form.month, c.month) << c.keys;
    EXPECT_EQ(run.ErrorCues(), c.errors) << c.keys;
    EXPECT_EQ(run.Text(4, 23, 2), "  ") << c.keys << ": the mark is gone with the date accepted";
    EXPECT_EQ(run.Text(24, 5, 22), std::string(22, ' ')) << c.keys << ": and so is the reason";
    EXPECT_EQ(run.CursorRow(), 5) << c.keys;  // now at the time
  }
}

// A refused date or year says why on row 24, beside the blinking mark after the date; the
// next entry accepted, a date or a year, takes both away.
TEST(Form, ARefusedDateSaysWhy) {
  struct Case { const char* what; std::string keys; int calendar; std::string_view reason; } cases[] = {
      {"a year the tables lack", Line("2077"), 2028, "year 2001 to 2050"},
      {"a two-digit year the tables lack", Line("99"), 2028, "year 2001 to 2050"},
      {"a year that is no whole number", Line("28.5"), 2028, "year 2001 to 2050"},
      {"29 February of a common year", Line("2902"), 2027, "no 29 February in 2027"},
      {"29 February kept into a common year", Line("2902") + Enters(6) + Line("st") + Line("27") + Line(""), 2028,
       "no 29 February in 2027"},
      {"a day no April has", Line("3104"), 2028, "no 31 April"},
      {"a day no February has", Line("3002"), 2028, "no 30 February"},
      {"month 13", Line("2413"), 2028, "month 1 to 12"},
      {"month 0", Line("2400"), 2028, "month 1 to 12"},
      {"a month that is no whole number", Line("245.5"), 2028, "month 1 to 12"},
      {"day 32", Line("3212"), 2028, "day 1 to 31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session run(Enters(kDate) + c.keys);
    run.calendarYear = c.calendar;
    ASSERT_TRUE(run.Go());
    EXPECT_EQ(run.Text(4, 23, 2), texts::kEntryWarningMark);
    EXPECT_TRUE(run.Attr(4, 23) & 0x80) << "the mark blinks";
    EXPECT_EQ(run.Text(24, 5, 22), std::string(c.reason) + std::string(22 - c.reason.size(), ' '));
    EXPECT_EQ(run.CursorRow(), 4) << "the date is asked again";
    if (c.reason == "no 29 February in 2027" && c.keys == Line("2902")) {
      EXPECT_EQ(harness::CompareGolden(run, "form_date_refused"), "");
    }
    for (const char* accepted : {"1512", "28"}) {
      Session next(Enters(kDate) + c.keys + Line(accepted));
      next.calendarYear = c.calendar;
      ASSERT_TRUE(next.Go());
      EXPECT_EQ(next.Text(4, 23, 2), "  ") << accepted;
      EXPECT_EQ(next.Text(24, 5, 22), std::string(22, ' ')) << accepted;
    }
  }
}

// The almanac-year word refused for a date the year in force lacks says why too; the sight
// computed after a date accepted shows neither mark nor reason.
TEST(Form, TheMarkAndTheReasonGoWhenTheSightIsComputed) {
  Session refused(Enters(kDate) + Line("28") + Line("2902") + Enters(6) + Line("y"));
  refused.calendarYear = 2027;
  ASSERT_TRUE(refused.Go());
  EXPECT_EQ(refused.Text(4, 23, 2), texts::kEntryWarningMark);
  EXPECT_EQ(refused.Text(24, 5, 22), "no 29 February in 2027");
  Session computed(Enters(kDate) + Line("28") + Line("2902") + Enters(6) + Line("y") + Line("go"));
  computed.calendarYear = 2027;
  ASSERT_TRUE(computed.Go());
  EXPECT_EQ(computed.Text(4, 23, 2), "  ");
  EXPECT_NE(computed.Text(24, 5, 22), "no 29 February in 2027");
  Session typed(Enters(kDate) + Line("2413") + Line("1512") + Enters(6) + Line("go"));
  ASSERT_TRUE(typed.Go());
  EXPECT_EQ(typed.Text(4, 23, 2), "  ");
}

TEST(Form, TimeAndWatchCorrection) {
  Session a(FormWith(kTime, Line("143025")));
  a.Go();
  EXPECT_NEAR(a.s().form.watchTime, 14.50694, 5e-6);
  Session b(FormWith(kTime, Line("1430")));
  b.Go();
  EXPECT_NEAR(b.s().form.watchTime, 0.2417, 5e-5);
  Session c(FormWith(kWatchCorrection, Line("61") + Line("60")));
  c.Go();
  EXPECT_EQ(c.ErrorCues(), 1);
  EXPECT_EQ(c.s().form.watchCorrection, 60);
  EXPECT_NEAR(c.s().form.watchCorrectionHours, 60.0 / 3600.0, 1e-12);
}

TEST(Form, EscapeAtAHemisphereKeyReopensTheFieldBeforeIt) {
  Session run(Enters(kLongitudeKey - 1) + Line("1000") + "{Esc}" + Line("2000") + "e");
  run.Go();
  EXPECT_DOUBLE_EQ(run.s().form.drLongitude, -20.0);
  EXPECT_DOUBLE_EQ(run.s().form.drLatitude, kDefaultLatitude);
  EXPECT_EQ(run.CursorRow(), 4);  // the date comes next, in row 4 column 12
  EXPECT_EQ(run.CursorColumn(), 12);
}

TEST(Form, NegativeHeightOfEyeIsRefused) {
  Session run(FormWith(kEyeHeight, Line("-3") + Line("4")));
  run.Go();
  EXPECT_EQ(run.ErrorCues(), 1);
  EXPECT_EQ(run.s().form.eyeHeight, 4);
}

TEST(FormPrompt, GroupWordsStopAfterTheirGroup) {
  // ST: date, time, kind, watch correction, then the prompt again.
  Session st(KeepForm() + Line("st") + Line("1008") + Line("") + "{Enter}" + Line(""));
  st.Go();
  EXPECT_EQ(st.s().form.localDay, 10);
  EXPECT_EQ(st.CursorRow(), 7);
  // FX: body, latitude, key, longitude, key, then the prompt.
  Session fx(KeepForm() + Line("FX") + Line("sirius") + Enters(4));
  fx.Go();
  EXPECT_EQ(fx.s().form.body->name, "SIRIUS");
  EXPECT_EQ(fx.CursorRow(), 7);
}

TEST(FormPrompt, ArtificialHorizonSkipsTheHeightOfEye) {
  Session run(KeepForm() + Line("AH"));
  run.Go();
  EXPECT_TRUE(run.s().form.artificialHorizon);
  EXPECT_EQ(run.s().form.eyeHeight, 0);
  EXPECT_EQ(run.Text(4, 59, 18), texts::kArtificialHorizonLabel);
  EXPECT_EQ(run.CursorRow(), 5);  // straight to the sextant altitude
  EXPECT_EQ(run.CursorColumn(), 66);
}

TEST(FormPrompt, EnterAloneAsksAgainAndOtherWordsCompute) {
  Session empty(KeepForm() + Line(""));
  empty.Go();
  EXPECT_EQ(empty.CursorRow(), 7);
  EXPECT_NE(empty.Text(7, 34, 12), texts::kComputingMessage);
  Session compute(KeepForm() + Line("s"));
  compute.Go();
  EXPECT_EQ(compute.s().dialogue.commandText, "S");
  EXPECT_NE(compute.s().result.almanac.gha, 0.0) << "the sight was computed";
}

TEST(FormPrompt, PlainLayoutRedrawsWithoutFramesAndSkipsTheEntry) {
  Session run(KeepForm() + Line("pl"));
  run.Go();
  EXPECT_EQ(run.Row(1).substr(0, 10), std::string(10, ' '));
  EXPECT_EQ(run.Text(3, 31, 3), "Lat");
  EXPECT_EQ(run.CursorRow(), 7);
}

TEST(FormPrompt, QuitWordEndsTheProgram) {
  Session run(KeepForm() + Line("quit"));
  EXPECT_FALSE(run.Go());
  EXPECT_EQ(run.EndStatus(), 0);
  EXPECT_EQ(run.Row(7), std::string(80, ' '));
}

TEST(FormPrompt, SoundOffSilencesPromptCuesButNotErrors) {
  Session run(KeepForm() + Line("SO") + Line(""));
  run.Go();
  run.con->ClearTones();
  // A fresh run to count the tones after the word: prompt cues are 1000 Hz for 40 ms.
  Session again(KeepForm() + Line("SO") + Line("") + Line("fx") + Line("XYZ"));
  again.Go();
  int prompts = 0;
  for (const auto& t : again.con->Tones()) prompts += t.hertz == 1000 && t.milliseconds == 40;
  EXPECT_EQ(prompts, 2);  // the method field and the first prompt, before the word
  EXPECT_EQ(again.ErrorCues(), 1);
}

TEST(FormPrompt, NoticeStaysForItsPauseThenGoes) {
  Session run(KeepForm() + Line("v"));
  run.Go();
  EXPECT_GE(run.con->Clock(), console::HeadlessConsole::kStartClock + 3.0);
  EXPECT_EQ(run.Text(10, 33, 16), std::string(16, ' '));
  EXPECT_EQ(run.CursorRow(), 7);
}

TEST(FormPrompt, AlmanacYearWordShowsTheStampAndClearsTheLogPhase) {
  Session run(KeepForm() + Line("y"));
  run.Go();
  EXPECT_FALSE(run.s().dialogue.logPhase);
  EXPECT_EQ(run.Text(4, 18, 4), "2028");  // the headless clock's year
  EXPECT_EQ(run.Attr(4, 18), console::MakeAttribute(15, 0));
  EXPECT_EQ(run.Attr(2, 59), console::MakeAttribute(15, 0));
}

TEST(FormPrompt, RestartBringsBackTheDefaultsButKeepsTheOptions) {
  Session run(Enters(1) + Line("sirius") + Enters(11) + Line("go") + Line("pr") + Line("ext") + Line("rs"));
  run.Go();
  EXPECT_EQ(run.s().form.body->name, kDefaultBody);
  EXPECT_EQ(run.Text(2, 39, 4), kDefaultBody);
  EXPECT_TRUE(run.s().dialogue.printerLog);
  EXPECT_TRUE(run.s().dialogue.extendedLines);
}

TEST(FormPrompt, ArtificialHorizonWordsNeverLoseTheHeightOfEye) {
  // On twice, then off: the height comes back. Off alone: the height stays.
  Session twice(KeepForm() + Line("ah") + Enters(2) + Line("ah") + Enters(2) + Line("ahof") + Enters(3));
  twice.Go();
  EXPECT_EQ(twice.s().form.eyeHeight, 10);
  EXPECT_EQ(twice.CursorRow(), 7);
  Session off(KeepForm() + Line("ahof") + Enters(3));
  off.Go();
  EXPECT_EQ(off.s().form.eyeHeight, 10);
}
