// The year in force and the year of the sight: the start-up year from the clock or the
// command line, years typed at the form's date, the calendar they bring (29 February), the
// almanac stamp and the almanac-year word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/form_options.h"
#include "screen/form_values.h"
#include "screen/texts.h"
#include "tests/harness.h"

using namespace screens;

using harness::Enters;
using harness::Line;
using harness::Session;

namespace {

using namespace harness::field;

// The almanac stamp as the form shows it for a year.
std::string Stamp(int year) {
  char text[24];
  std::snprintf(text, sizeof text, "ALMANAC %d JAN-DEC", year);
  return text;
}

// Keys from the date field to the form's prompt, every field after the date kept.
std::string DateThenPrompt(const std::string& dateKeys) { return Enters(kDate) + dateKeys + Enters(6); }

}  // namespace

// Today's year when the tables carry it, else the nearest carried year; a year chosen on
// the command line before either. The form shows it in its stamp and its date.
TEST(YearInForce, StartUpTakesTheChosenYearOrTheClocksOrTheNearestCarried) {
  struct Case {
    int calendar, chosen, want;
  } cases[] = {
      {2026, 0, 2026}, {2000, 0, 2001}, {2077, 0, 2050}, {0, 0, 2001}, {2026, 2028, 2028}, {2051, 2035, 2035},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.calendar) + " chosen " + std::to_string(c.chosen));
    Session run;
    run.calendarYear = c.calendar;
    run.setUp = [&](Program& p) { p.chosenYear = c.chosen; };
    run.Go();
    EXPECT_EQ(run.s().dialogue.almanacYear, c.want);
    EXPECT_EQ(run.s().form.year, c.want);
    EXPECT_EQ(run.Text(2, 59, 20), Stamp(c.want));
    EXPECT_EQ(run.Text(4, 18, 4), std::to_string(c.want));
  }
}

// --year takes four digits of a carried year; anything else is refused in one line.
TEST(YearInForce, TheYearOptionTakesAYearOfTheSpanOnly) {
  struct Case {
    std::vector<std::string> args;
    bool taken;
    int year;
  } cases[] = {
      {{"--year", "2028"}, true, 2028},  {{"--year", "2001"}, true, 2001},   {{"--year", "2050"}, true, 2050},
      {{"--silent"}, true, 0},           {{"--year", "2051"}, false, 0},     {{"--year", "2000"}, false, 0},
      {{"--year", "28"}, false, 0},      {{"--year", "20x8"}, false, 0},     {{"--year", "2028.0"}, false, 0},
      {{"--year"}, false, 0},
  };
  for (const Case& c : cases) {
    cli::FormOptions options;
    std::vector<std::string> rest;
    std::ostringstream err;
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(cli::TakeFormOptions(c.args, options, rest, err), c.taken);
    EXPECT_EQ(options.year, c.year);
    const std::string message = err.str();
    if (c.taken) {
      EXPECT_EQ(message, "");
    } else {
      EXPECT_EQ(message.rfind("celnav: --year ", 0), 0u) << message;
      EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    }
  }
  std::ostringstream err;
  cli::FormOptions options;
  std::vector<std::string> rest;
  cli::TakeFormOptions({"--year", "1999"}, options, rest, err);
  EXPECT_EQ(err.str(), "celnav: --year takes a year from 2001 to 2050, not '1999'\n");
}

// A year typed at the date: two digits for any year of the span, four from 2013; the date
// prompt is asked again with the year shown. A year the tables do not carry is refused
// with the mark and the year stays.
TEST(YearInForce, TheDateFieldTakesAYearOfTheSpan) {
  struct Case {
    const char* typed;
    int year;
    bool refused;
  } cases[] = {
      {"27", 2027, false},   {"1", 2001, false},    {"12", 2012, false},   {"50", 2050, false},
      {"2013", 2013, false}, {"2050", 2050, false}, {"51", 2028, true},    {"99", 2028, true},
      {"2051", 2028, true},  {"2099", 2028, true},  {"27.5", 2028, true},  {"0.5", 2028, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Session run(Enters(kDate) + Line(c.typed));
    run.Go();
    EXPECT_EQ(run.s().form.year, c.year);
    EXPECT_EQ(DateNumber(run.s()), 1512) << "the date stays";
    EXPECT_EQ(run.Text(4, 18, 4), std::to_string(c.year));
    EXPECT_EQ(run.ErrorCues(), c.refused ? 1 : 0);
    EXPECT_EQ(run.Text(4, 23, 2) == texts::kEntryWarningMark, c.refused);
    EXPECT_EQ(run.CursorRow(), 4);  // the date is asked again
    EXPECT_EQ(run.CursorColumn(), 12);
  }
  // Four digits up to 2012 are dates: 2012 is 20 December, and the entry goes on.
  Session date(Enters(kDate) + Line("2012"));
  date.Go();
  EXPECT_EQ(DateNumber(date.s()), 2012);
  EXPECT_EQ(date.s().form.year, 2028);
  EXPECT_EQ(date.CursorRow(), 5);
}

// 29 February exists in the leap years only: typed, kept into another year, or brought back
// by the almanac-year word.
TEST(YearInForce, TheTwentyNinthOfFebruaryFollowsTheYear) {
  struct Case {
    const char* what;
    std::string keys;
    int calendar;
    double dateNumber;
    int year, errors;
    bool marked;  // the last entry or word was refused
  } cases[] = {
      {"typed in a common year", Enters(kDate) + Line("27") + Line("2902"), 2028, 1512, 2027, 1, true},
      {"typed in a leap year", Enters(kDate) + Line("24") + Line("2902"), 2027, 2902, 2024, 0, false},
      {"28 February of a common year", Enters(kDate) + Line("27") + Line("2802"), 2028, 2802, 2027, 0, false},
      {"kept into a common year", DateThenPrompt(Line("2902")) + Line("st") + Line("27") + Line(""), 2028, 2902,
       2027, 1, true},
      {"kept then a new date", DateThenPrompt(Line("2902")) + Line("st") + Line("27") + Line("") + Line("0103"),
       2028, 103, 2027, 1, false},
      {"the almanac-year word into a common year", DateThenPrompt(Line("28") + Line("2902")) + Line("y"), 2027,
       2902, 2028, 1, true},
      {"the almanac-year word into a leap year", DateThenPrompt(Line("27") + Line("2802")) + Line("y"), 2028, 2802,
       2028, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session run(c.keys);
    run.calendarYear = c.calendar;
    run.Go();
    EXPECT_EQ(DateNumber(run.s()), c.dateNumber);
    EXPECT_EQ(run.s().form.year, c.year);
    EXPECT_EQ(run.ErrorCues(), c.errors);
    EXPECT_EQ(run.Text(4, 23, 2) == texts::kEntryWarningMark, c.marked);
  }
}

// The days of the year follow the sight's year: 1 March is day 61 of a leap year and day 60
// of a common one, and the Greenwich day before it the last of February.
TEST(YearInForce, DaysOfTheYearFollowTheSightsYear) {
  struct Case {
    const char* typed;
    int year, dayOfYear;  // of 1 March
  } cases[] = {{"28", 2028, 61}, {"27", 2027, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // 1 March at 00:30 zone time at 30 E (ZD -2): 22:30 UT on the last day of February.
    Session run(Enters(kLongitude) + Line("3000") + "e" + Line(c.typed) + Line("0103") + Line("3000") + "s" +
                Enters(4) + Line("go"));
    run.Go();
    EXPECT_EQ(run.s().time.instant.year, c.year);
    EXPECT_EQ(run.s().time.instant.dayOfYear, c.dayOfYear - 1);
    EXPECT_EQ(run.s().time.instant.dayOfMonth, 0);
    EXPECT_EQ(run.Text(10, 12, 2), c.year == 2028 ? "29" : "28") << "the Greenwich date";
  }
}

// The almanac-year word brings a typed year back to the year in force, shown bright in the
// date with the stamp; the time is reduced again in that year.
TEST(YearInForce, TheAlmanacYearWordReturnsToTheYearInForce) {
  Session run(DateThenPrompt(Line("28") + Line("")) + Line("y"));
  run.calendarYear = 2026;
  run.Go();
  EXPECT_EQ(run.s().dialogue.almanacYear, 2026);
  EXPECT_EQ(run.s().form.year, 2026);
  EXPECT_EQ(run.s().time.instant.year, 2026);
  EXPECT_FALSE(run.s().dialogue.logPhase);
  EXPECT_EQ(run.Text(4, 18, 4), "2026");
  EXPECT_EQ(run.Attr(4, 18), console::MakeAttribute(15, 0));
  EXPECT_EQ(run.Text(2, 59, 20), Stamp(2026));
  EXPECT_EQ(run.ErrorCues(), 0);
}

// Started on 20 December 2026 without --year, the form works tonight's sight: Vega at 17:15
// UT. Want values: DE405 with ERFA (tools/ephemeris/spot_values.py), GHA 68.598080, Dec
// 38.809200 degrees.
TEST(YearInForce, TonightsSightIsWorkedInTheClocksYear) {
  Session run(Enters(kDate) + Line("2012") + Line("171500") + "u" + Enters(4) + Line("go"));
  run.calendarYear = 2026;
  run.Go();
  ASSERT_EQ(run.s().form.year, 2026);
  EXPECT_NEAR(run.s().result.almanac.gha, 68.598080, 0.02 / 60);
  EXPECT_NEAR(run.s().result.almanac.declination, 38.809200, 0.02 / 60);
  EXPECT_EQ(run.Text(4, 12, 10), "20/12/2026");
}

// The main and additional corrections of Venus are shown in any carried year that gives an
// additional correction: 10 April 2027 (day 100), Ha about 20 degrees, 0.1'.
TEST(YearInForce, VenusShowsItsAdditionalCorrectionInAnyCarriedYear) {
  Session run(Enters(kBody) + Line("venus") + Enters(4) + Line("27") + Line("1004") + Line("190000") + "u" +
              Enters(2) + Line("2000") + Line("") + Line("go"));
  run.Go();
  ASSERT_EQ(run.s().form.year, 2027);
  ASSERT_NE(run.s().result.corrections.additionalCorrection, 0);
  EXPECT_EQ(run.Text(12, 59, 4), texts::kMainCorrectionLabel);
  EXPECT_EQ(run.Text(13, 59, 3), texts::kAdditionalCorrectionLabel);
}
