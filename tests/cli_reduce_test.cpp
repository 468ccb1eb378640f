// celnav reduce: a sight book through the command gives the form's numbers; the three
// spellings of a position; rows that cannot be read; the command's own faults.
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/csv.h"
#include "cli/reduce_command.h"
#include "cli/sight_computation.h"
#include "cli/sight_fields.h"
#include "console/headless_console.h"
#include "screen/form_values.h"
#include "screen/form_sight.h"
#include "screen/field_printers.h"
#include "program/program.h"
#include "screen/defaults.h"
#include "screen/texts.h"
#include "result/compute.h"
#include "tests/harness.h"

using namespace screens;

namespace {

struct Outcome {
  int status;
  std::string out, err;
};

Outcome Reduce(const std::string& book, std::vector<std::string> args = {}) {
  std::istringstream in(book);
  std::ostringstream out, err;
  const int status = cli::RunReduceCommand(args, in, out, err);
  return {status, out.str(), err.str()};
}

// The CSV output as rows of named values.
std::vector<std::map<std::string, std::string>> Rows(const std::string& csv) {
  std::istringstream in(csv);
  std::string line;
  std::vector<std::string> names, fields;
  std::getline(in, line);
  cli::SplitCsvLine(line, names);
  std::vector<std::map<std::string, std::string>> rows;
  while (std::getline(in, line)) {
    cli::SplitCsvLine(line, fields);
    std::map<std::string, std::string> row;
    for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) row[names[i]] = fields[i];
    rows.push_back(row);
  }
  return rows;
}

double Num(const std::map<std::string, std::string>& row, const std::string& name) {
  return std::stod(row.at(name));
}

// The six sights of tests/sight_truth_test.cpp (worked from DE405 by tools/sights/), as a
// navigator types them: the form's packed numbers, and the same sight as a sight-book row.
struct BookSight {
  const char* name;
  const char* body;
  double dateNumber, packedTime, packedLat, packedLon;  // lat N+, lon W+ as the form holds them
  const char* method;
  double eyeHeight;
  int artificialHorizon;
  double packedHs, packedIc;
  const char* row;  // the sight-book row (columns of kHeader)
  double ho, hc, zn, intercept;  // DE405 truth: degrees, minutes for the intercept
};

constexpr const char* kHeader = "id,body,ut,date,time,kind,lat,lon,he,ah,hs,ic,method\n";
constexpr BookSight kSights[] = {
    {"sun_lower_limb", "SUN LL", 2007, 143000, 3812, 1224, "C", 3.5, 0, 6258.4, -1.2,
     "1,sun ll,2028-07-20T14:30:00,,,,38 12.0 N,12 24.0 W,3.5,,62 58.4,-1.2,DR", 63.153383, 63.065606, 235.53634, -5.267},
    {"sun_upper_limb_ap", "SUN UL", 2908, 194000, -2245.6, 15120.3, "A/P", 12.0, 0, 4211.0, 2.0,
     "2,SUN UL,,2028-08-29,19:40:00,UT,2245.6 S,15120.3 W,12,,42 11.0,2.0,A/P", 41.834470, 41.716217, 52.79034, -7.095},
    {"moon_lower_limb", "MOON LL", 1609, 91320, 3450.0, -2410.0, "C", 6.0, 0, 6225.3, 0.0,
     "3,MOON LL,2028-09-16T09:13:20,,,,34.833333333333336,24.166666666666668,6,,62.421666666666667,0,", 63.085427, 63.041089, 217.68637, -2.660},
    {"venus", "VENUS", 1010, 100000, 4030.0, 7012.0, "C", 4.0, 0, 2702.0, -0.5,
     "4,ven,,10/10/2028,100000,U,40 30.0 N,70 12.0 W,4,0,27 02.0,-0.5,C", 26.935466, 26.918736, 101.98202, -1.004},
    {"vega_artificial_horizon", "VEGA", 1511, 193000, 4518.0, -712.0, "C", 0.0, 1, 7111.0, 1.5,
     "5,VEGA,2028-11-15T19:30:00,,,,4518.0 N,712.0 E,,1,71 11.0,1.5,", 35.580996, 35.557957, 291.90275, -1.382},
    {"mars", "MARS", 2012, 31000, -3354.0, -1824.0, "C", 20.0, 0, 4643.1, -0.8,
     "6,mars,2028-12-20T03:10:00,,,,33 54.0 S,18 24.0 E,20,,46°43.1',-0.8,", 46.559762, 46.684852, 38.46105, 7.505},
};

// The sight through the form's own computation: its fields set as the entry sets them from
// the packed numbers, then the time reduction and the computation that the form runs.
State ComputeThroughTheForm(const BookSight& t) {
  console::HeadlessConsole con;
  Program p(con);
  SetStartupDefaults(p);
  State& s = p.s;
  s.form.body = &almanac::BodyNamed(t.body);
  s.form.method = MethodOfText(t.method);
  s.form.drLatitude = PackedAngleToDegrees(t.packedLat);
  s.form.drLongitude = PackedAngleToDegrees(t.packedLon);
  SetDate(s, t.dateNumber);
  s.form.packedWatchTime = t.packedTime;
  s.form.watchTime = PackedTimeToHours(t.packedTime);
  s.form.timeKind = nav::TimeKind::Universal;
  s.form.watchCorrection = 0;
  s.form.watchCorrectionHours = 0;
  s.form.eyeHeight = t.eyeHeight;
  s.form.artificialHorizon = t.artificialHorizon != 0;
  s.form.sextantAltitude = PackedAngleToDegrees(t.packedHs);
  s.form.indexCorrection = PackedAngleToDegrees(t.packedIc);
  TimeReduction(p);
  EXPECT_EQ(ComputeSight(p), Place::Results) << t.name;
  return s;
}

// The first value written as a negative zero ("-0", "-0.000", "-0 00.0'"), or empty.
std::string NegativeZero(const std::string& text) {
  std::string token;
  for (char c : text + ",") {
    if (c == ',' || c == '\n' || c == ':' || c == '{' || c == '}' || c == '"') {
      const bool zero = token.size() >= 2 && token[0] == '-' &&
                        token.find_first_not_of("0. '", 1) == std::string::npos;
      if (zero) return token;
      token.clear();
    } else {
      token += c;
    }
  }
  return {};
}

}  // namespace

TEST(Reduce, SixSightsGiveTheFormsNumbersAndAgreeWithDe405) {
  std::string book = kHeader;
  for (const BookSight& t : kSights) book += std::string(t.row) + "\n";
  const Outcome run = Reduce(book);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = Rows(run.out);
  ASSERT_EQ(rows.size(), std::size(kSights));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const BookSight& t = kSights[i];
    const State form = ComputeThroughTheForm(t);
    const auto& r = rows[i];
    EXPECT_EQ(r.at("body"), form.form.body->name) << t.name;
    // Command and form: the same to 0.0001' (the output carries 1e-8 degree).
    const double tolerance = 0.0001 / 60.0;
    EXPECT_NEAR(Num(r, "ho"), form.result.corrections.observedAltitude, tolerance) << t.name;
    EXPECT_NEAR(Num(r, "hc"), form.result.reduction.computedAltitude, tolerance) << t.name;
    EXPECT_NEAR(Num(r, "zn"), form.result.reduction.azimuth, tolerance) << t.name;
    EXPECT_NEAR(Num(r, "intercept"), form.result.reduction.intercept, 0.0001) << t.name;
    EXPECT_NEAR(Num(r, "lat"), form.result.reduction.latitude, tolerance) << t.name;
    EXPECT_NEAR(Num(r, "lon"), -form.result.reduction.longitude, tolerance) << t.name;
    // Command and DE405: within the almanac's 0.1'.
    EXPECT_NEAR(Num(r, "ho"), t.ho, 0.1 / 60) << t.name << " want " << t.ho;
    EXPECT_NEAR(Num(r, "hc"), t.hc, 0.1 / 60) << t.name << " want " << t.hc;
    EXPECT_NEAR(Num(r, "zn"), t.zn, 0.1 / 60) << t.name << " want " << t.zn;
    EXPECT_NEAR(Num(r, "intercept"), t.intercept, 0.1) << t.name << " want " << t.intercept;
  }
}

TEST(Reduce, ASightTypedIntoTheFormGivesTheSameNumbers) {
  // 15 August 2028 13:00 UT at 40 N 20 W, Sun lower limb, Hs 63 30.0', HE 10 m, A/P.
  harness::Session run(harness::Line("") + harness::Line("sun") + harness::Line("4000") + "n" +
                       harness::Line("2000") + "w" + harness::Line("1508") + harness::Line("130000") + "u" +
                       harness::Enters(2) + harness::Line("6330") + harness::Line("") + harness::Line("go"));
  run.Go();
  const State& s = run.s();
  ASSERT_NE(s.result.reduction.computedAltitude, 0);
  const Outcome cli = Reduce("body,date,time,kind,lat,lon,he,hs,method\n"
                         "SUN,15/08/2028,13:00:00,UT,4000 N,2000 W,10,63 30,A/P\n");
  ASSERT_EQ(cli.status, 0) << cli.err;
  const auto r = Rows(cli.out).at(0);
  EXPECT_NEAR(Num(r, "ho"), s.result.corrections.observedAltitude, 0.0001 / 60);
  EXPECT_NEAR(Num(r, "hc"), s.result.reduction.computedAltitude, 0.0001 / 60);
  EXPECT_NEAR(Num(r, "zn"), s.result.reduction.azimuth, 0.0001 / 60);
  EXPECT_NEAR(Num(r, "intercept"), s.result.reduction.intercept, 0.0001);
  // The navigator's notation shows what the result screen shows (tests/golden/result_sun.txt).
  const auto nav = Rows(Reduce("body,date,time,kind,lat,lon,he,hs,method\n"
                               "SUN,15/08/2028,13:00:00,UT,4000 N,2000 W,10,63 30,A/P\n",
                               {"--format", "nav"})
                            .out)
                       .at(0);
  EXPECT_EQ(nav.at("hc"), "63 15.2'");
  EXPECT_EQ(nav.at("ho"), "63 39.8'");
  EXPECT_EQ(nav.at("gha"), "13 54.5'");
  EXPECT_EQ(nav.at("dec"), "13 46.6' N");
  EXPECT_EQ(nav.at("lon"), "19 54.5' W");
  EXPECT_EQ(nav.at("lha"), "354 00.0'");
  // The intercept is written as the navigator writes it: its size and the word.
  EXPECT_EQ(nav.at("intercept"), "24.6");
  EXPECT_EQ(nav.at("direction"), "TOWARD");
  EXPECT_EQ(nav.at("zn"), "167.0");
}

// A row that looks like a blunder says so in the warning column, as the result screen does
// on row 24, and is still reduced (status 0): the navigator decides.
TEST(Reduce, ABlunderIsNamedInTheWarningColumn) {
  struct Case {
    const char* what;
    const char* hs;
    const char* time;
    const char* want;
  };
  const Case cases[] = {
      {"sound (Int 24.6')", "63 30", "13:00:00", ""},
      {"Hs a degree too high", "64 30", "13:00:00", "intercept over 60'"},
      {"read at 3 degrees", "3 00", "13:00:00", "intercept over 60'; apparent altitude below 5 deg"},
      {"the Sun at midnight, far below", "3 00", "01:00:00",
       "body below the horizon; intercept over 60'; apparent altitude below 5 deg"},
  };
  for (const Case& c : cases) {
    const std::string book = std::string("body,date,time,kind,lat,lon,he,hs,method\nSUN,15/08/2028,") + c.time +
                             ",UT,4000 N,2000 W,10," + c.hs + ",A/P\n";
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--format", "nav"}}) {
      const Outcome run = Reduce(book, args);
      EXPECT_EQ(run.status, 0) << c.what << run.err;
      EXPECT_EQ(Rows(run.out).at(0).at("warning"), c.want) << c.what;
    }
    const Outcome json = Reduce(book, {"--json"});
    EXPECT_TRUE(json.out.ends_with(std::string(",\"warning\":\"") + c.want + "\"}\n")) << c.what << json.out;
  }
}

// One book of rows that leave different columns empty: each row's result is its own, with
// nothing of the row before (a warning, the star's SHA, the latitude by Polaris, a long id)
// left in a column that its body or figures leave empty.
TEST(Reduce, EachRowOfABookShowsOnlyItsOwnFigures) {
  const std::string book =
      "id,body,date,time,kind,lat,lon,he,hs,method\n"
      "a polaris sight with a long id,POLARIS,15/08/2028,01:00:00,UT,4000 N,2000 W,10,40 00,\n"
      "s2,SUN,15/08/2028,01:00:00,UT,4000 N,2000 W,10,3 00,A/P\n"
      "s3,SUN,15/08/2028,13:00:00,UT,4000 N,2000 W,10,63 30,A/P\n"
      "s4,MARS,15/08/2028,13:00:00,UT,4000 N,2000 W,10,30 00,\n";
  const Outcome run = Reduce(book);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = Rows(run.out);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].at("id"), "a polaris sight with a long id");
  EXPECT_EQ(rows[0].at("body"), "POLARIS");
  EXPECT_FALSE(rows[0].at("sha").empty());
  EXPECT_FALSE(rows[0].at("polaris_lat").empty());
  EXPECT_EQ(rows[1].at("warning"), "body below the horizon; intercept over 60'; apparent altitude below 5 deg");
  EXPECT_EQ(rows[2].at("id"), "s3");
  EXPECT_EQ(rows[2].at("body"), "SUN LL");
  for (const char* empty : {"sha", "polaris_lat", "warning"}) EXPECT_EQ(rows[2].at(empty), "") << empty;
  EXPECT_EQ(rows[3].at("body"), "MARS");
  for (const char* empty : {"sha", "sd", "polaris_lat"}) EXPECT_EQ(rows[3].at(empty), "") << empty;
}

// Where the rows and the messages go to one place (a terminal, 2>&1), each message of a
// faulty row stands after the rows before it and before the rows after it.
TEST(Reduce, AMessageStandsAmongTheRowsInTheirOrder) {
  std::string book = "id,body,date,time,kind,lat,lon,he,hs\n";
  for (int i = 0; i < 300; ++i) {
    book.append("r").append(std::to_string(i)).append(i % 100 == 50 ? ",XYZ" : ",SUN");
    book.append(",15/08/2028,13:00:00,UT,4000 N,2000 W,10,63 30\n");
  }
  std::istringstream in(book);
  std::ostringstream both;
  EXPECT_EQ(cli::RunReduceCommand({}, in, both, both), 1);
  std::istringstream lines(both.str());
  std::string line;
  std::vector<std::string> firsts;
  while (std::getline(lines, line)) firsts.push_back(line.substr(0, line.find(',')));
  ASSERT_EQ(firsts.size(), 301u);
  for (int i = 0; i < 300; ++i) {
    // Built by appends (GCC 12 takes "literal" + std::to_string for an overlapping copy).
    std::string want = i % 100 == 50 ? "celnav reduce: row " : "r";
    want.append(std::to_string(i % 100 == 50 ? i + 2 : i));
    EXPECT_EQ(firsts[i + 1], want) << "line " << i + 2;
  }
}

// A sight whose body was named anew after its row was read is worked as that body, not as
// the one the reader found.
TEST(Reduce, ASightRenamedAfterReadingIsWorkedAsItsNewBody) {
  cli::SightInput in;
  in.body = "SIRIUS";
  in.entry = &almanac::BodyNamed("VEGA");
  in.year = 2028;
  in.month = 8;
  in.day = 15;
  in.packedTime = 50000;
  in.timeKind = nav::TimeKind::Universal;
  in.latitude = 40;
  in.longitude = -20;
  in.eyeHeight = 10;
  in.sextantAltitude = 30;
  cli::SightComputer computer;
  cli::SightResult result;
  cli::RowFault fault;
  ASSERT_TRUE(computer.Compute(in, result, fault)) << fault.reason;
  EXPECT_EQ(result.body, "SIRIUS");
  // Sirius lies some 16.7 degrees south; Vega 38.8 degrees north.
  EXPECT_NEAR(result.declination, -16.7, 0.2);
}

// A sight whose Greenwich date falls in the year before or after its local date: the
// tables of the Greenwich year serve it, whether the row gives UT or the local time, and
// it gives the form's numbers.
TEST(Reduce, ASightAcrossNewYearIsServedFromEitherSide) {
  // Want values: DE405 with ERFA (tools/ephemeris/spot_values.py), the Sun's lower limb on
  // 2026-12-31 at 22:00 UT: GHA 149.208927, Dec -23.043048 degrees.
  const Outcome sun = Reduce("id,body,ut,date,time,kind,lat,lon,he,hs\n"
                             "ut,SUN LL,2026-12-31T22:00:00,,,,40 00.0 N,45 00.0 E,10,10\n"
                             "local,SUN LL,,2027-01-01,01:00:00,ZT,40 00.0 N,45 00.0 E,10,10\n");
  ASSERT_EQ(sun.status, 0) << sun.err;
  const auto rows = Rows(sun.out);
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& r : rows) {
    EXPECT_EQ(r.at("ut"), "2026-12-31T22:00:00") << r.at("id");
    EXPECT_NEAR(Num(r, "gha"), 149.208927, 0.02 / 60) << r.at("id");
    EXPECT_NEAR(Num(r, "dec"), -23.043048, 0.02 / 60) << r.at("id");
  }
  // Sirius on local 31 December 2028, 23:25:23 zone time at 60 W: 1 January 2029 in UT,
  // from the assumed position.
  harness::Session form(harness::Line("") + harness::Line("sirius") + harness::Line("4000") + "n" +
                        harness::Line("6000") + "w" + harness::Line("3112") + harness::Line("232523") + "s" +
                        harness::Enters(2) + harness::Line("3000") + harness::Line("") + harness::Line("go"));
  form.Go();
  ASSERT_NE(form.s().result.reduction.computedAltitude, 0);
  const Outcome sirius = Reduce("id,body,ut,date,time,kind,lat,lon,he,hs,method\n"
                                "ut,SIRIUS,2029-01-01T03:25:23,,,,40 00.0 N,60 00.0 W,10,30,A/P\n"
                                "local,SIRIUS,,2028-12-31,23:25:23,ZT,40 00.0 N,60 00.0 W,10,30,A/P\n");
  ASSERT_EQ(sirius.status, 0) << sirius.err;
  for (const auto& r : Rows(sirius.out)) {
    EXPECT_EQ(r.at("ut"), "2029-01-01T03:25:23") << r.at("id");
    EXPECT_NEAR(Num(r, "gha"), form.s().result.almanac.gha, 1e-7) << r.at("id");
    EXPECT_NEAR(Num(r, "hc"), form.s().result.reduction.computedAltitude, 1e-7) << r.at("id");
  }
}

TEST(Reduce, ThreeSpellingsOfAPositionAreOneSight) {
  // 33 54.0' S, 151 12.5' E: decimal degrees, degrees and minutes, the packed number.
  const std::string tail = ",10,40 00.0,0\n";
  const Outcome run = Reduce("body,ut,lat,lon,he,hs,ic\n"
                         "VEGA,2028-11-15T19:30:00,-33.9,151.208333333333333" + tail +
                         "VEGA,2028-11-15T19:30:00,33 54.0 S,151 12.5 E" + tail +
                         "VEGA,2028-11-15T19:30:00,33°54.0'S,151°12.5'E" + tail +
                         "VEGA,2028-11-15T19:30:00,3354.0 S,15112.5 E" + tail +
                         "VEGA,2028-11-15T19:30:00,S 3354.0,E15112.5" + tail);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = Rows(run.out);
  ASSERT_EQ(rows.size(), 5u);
  for (const auto& r : rows) {
    EXPECT_NEAR(Num(r, "lat"), -33.9, 1e-8);
    EXPECT_NEAR(Num(r, "lon"), 151.0 + 12.5 / 60.0, 1e-8);
    EXPECT_NEAR(Num(r, "hc"), Num(rows[0], "hc"), 1e-8);
  }
}

// A position read as the navigator meant it, or refused with a reason that quotes what was
// typed and advises a spelling that is taken.
TEST(Reduce, APositionIsReadAsMeantOrRefusedWithTrueAdvice) {
  const struct {
    const char* text;
    bool latitude;
    double degrees;      // when taken
    const char* reason;  // when refused
  } cases[] = {
      {"90 N", true, 90.0, nullptr},
      {"75.5 S", true, -75.5, nullptr},
      {"0 90 N", true, 0, "minutes 90 are 60 or more"},
      {"180 E", false, 180.0, nullptr},
      {"170 W", false, -170.0, nullptr},
      {"150 W", false, 0, "'150 W' is ambiguous: write 1 50 W for 1 degrees 50', or -150 for 150 degrees"},
      {"89 N", true, 89.0, nullptr},
      {"4530 N", true, 45.5, nullptr},
      {"15112.5 E", false, 151.0 + 12.5 / 60.0, nullptr},
      {"3354.0 S", true, -(33.0 + 54.0 / 60.0), nullptr},
      {"95 N", true, 0, "the minutes of the packed number 95 are 60 or more"},
      {"36.5 N", true, 0, "'36.5 N' is ambiguous: write 0 36.5 N for 0 degrees 36.5', or 36.5 for 36.5 degrees"},
      {"nan", true, 0, "'nan' is not a number"},
      {"nan", false, 0, "'nan' is not a number"},
      {"inf", false, 0, "'inf' is not a number"},
      {"45 1x N", true, 0, "'45 1x N' is not a number"},
      {"NA", true, 0, "'NA' is not a number"},
  };
  for (const auto& c : cases) {
    double degrees = -999;
    std::string why;
    const bool taken = cli::ReadPosition(c.text, c.latitude, degrees, why);
    EXPECT_EQ(taken, c.reason == nullptr) << c.text << ": " << why;
    if (c.reason == nullptr) {
      EXPECT_NEAR(degrees, c.degrees, 1e-12) << c.text;
    } else {
      EXPECT_EQ(why, c.reason) << c.text;
    }
  }
}

// A date of the day and month of one digit, as in 14/8/2028, is the date it says.
TEST(Reduce, ADateTakesADayAndMonthOfOneDigit) {
  const struct {
    const char* text;
    int year, month, day;  // 0: refused
  } cases[] = {{"14/8/2028", 2028, 8, 14}, {"4/08/2028", 2028, 8, 4}, {"4/8/2028", 2028, 8, 4},
               {"14/08/2028", 2028, 8, 14}, {"2028-08-14", 2028, 8, 14}, {"14/8/28", 0, 0, 0},
               {"/8/2028", 0, 0, 0},        {"14//2028", 0, 0, 0},        {"144/8/2028", 0, 0, 0},
               {"31/4/2028", 0, 0, 0},      {"1/2/3/2028", 0, 0, 0}};
  for (const auto& c : cases) {
    int year = 0, month = 0, day = 0;
    std::string why;
    EXPECT_EQ(cli::ReadDate(c.text, year, month, day, why), c.year != 0) << c.text << ": " << why;
    if (c.year != 0) {
      EXPECT_EQ(year * 10000 + month * 100 + day, c.year * 10000 + c.month * 100 + c.day) << c.text;
    }
  }
  const Outcome run = Reduce("body,date,time,kind,lat,lon,he,hs\nVEGA,15/11/2028,19:30,UT,45 18.0 N,7 12.0 E,10,40\n"
                             "VEGA,15/11/2028,19:30:00,UT,45 18.0 N,7 12.0 E,10,40\n");
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(Reduce, RowsThatCannotBeReadAreNamedAndTheOthersGoOn) {
  struct Case {
    const char* row;
    const char* message;
  };
  const Case cases[] = {
      {"XYZ,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,40,0", "row 3, column body: unknown body 'XYZ'"},
      {"VEGA,2051-05-15T19:30:00,45 18.0 N,7 12.0 E,10,40,0",
       "row 4, column ut: 2051-05-15 is outside the almanac (January 2001 to December 2050)"},
      {"VEGA,2028-11-31T19:30:00,45 18.0 N,7 12.0 E,10,40,0", "row 5, column ut: '2028-11-31' is not a day"},
      {"VEGA,2028-11-15T19:30:00,90 00.1 N,7 12.0 E,10,40,0", "row 6, column lat: '90 00.1 N' is beyond 90"},
      {"VEGA,2028-11-15T19:30:00,45 18.0 N,180.5,10,40,0", "row 7, column lon: '180.5' is beyond 180"},
      {"VEGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,,40,0", "row 8, column he: missing"},
      {"VEGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,4O,0", "row 9, column hs: '4O' is not a number"},
      {"VEGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,nan,0", "row 10, column hs: 'nan' is not a number"},
      {"VEGA,2028-11-15T19:30:00,45 78.0 N,7 12.0 E,10,40,0", "row 11, column lat: minutes 78.0 are 60 or more"},
      {"VEGA,2028-11-15T19:30:00,36.5 N,7 12.0 E,10,40,0", "row 12, column lat: '36.5 N' is ambiguous"},
      {"VEGA,2028-11-15T19:30:00,45 18.0,7 12.0 E,10,40,0", "row 13, column lat: degrees and minutes need"},
      {"VEGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,40,75", "row 14, column ic: '75' is outside"},
      {"VEGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10", "row 15, column hs: missing"},
      {"VEGA,2028-11-15T19:30:00,45 18.0 N,-7 12.0,10,40,0", "row 16, column lon: degrees and minutes need"},
      {"an,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,40,0", "row 17, column body: body 'an' begins ANTARES and ANKAA"},
      {"Su,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,40,0",
       "row 18, column body: body 'Su' begins SUN LL, SUN UL and SUHAIL"},
      {"AL,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,40,0", "row 19, column body: body 'AL' begins 9 bodies"},
  };
  std::string book = "body,ut,lat,lon,he,hs,ic\nVEGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,40,0\n";
  for (const Case& c : cases) book += std::string(c.row) + "\n";
  book += "VEGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,40,0\n";
  const Outcome run = Reduce(book);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Rows(run.out).size(), 2u) << "the good rows before and after are reduced";
  std::istringstream err(run.err);
  std::string line;
  for (const Case& c : cases) {
    ASSERT_TRUE(std::getline(err, line)) << c.message;
    EXPECT_EQ(line.rfind(std::string("celnav reduce: ") + c.message, 0), 0u) << line;
  }
  EXPECT_FALSE(std::getline(err, line)) << line;
}

// A sight book names a star as a navigator writes it: the almanac's short forms, with the
// apostrophe and the full stop that the form's body field does not take.
TEST(Reduce, StarsAsNavigatorsWriteThem) {
  const struct {
    const char* typed;
    const char* body;
  } cases[] = {{"Al Na'ir", "AL NA'IR"}, {"alnair", "AL NA'IR"},  {"Rigil Kent.", "RIGIL KENTAURUS"},
               {"Kaus Aust.", "KAUS AUSTRALIS"}, {"Zuben'ubi", "ZUBENELGENUBI"}, {"Polaris", "POLARIS"},
               {"DENEB", "DENEB"},       {"Denebo", "DENEBOLA"}};
  std::string book = "body,ut,lat,lon,he,hs\n";
  for (const auto& c : cases) book += std::string(c.typed) + ",2028-10-15T22:01:00,45 00.0 N,60 00.0 W,10,30\n";
  const Outcome run = Reduce(book);
  EXPECT_EQ(run.status, 0) << run.err;
  const auto rows = Rows(run.out);
  ASSERT_EQ(rows.size(), std::size(cases));
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].at("body"), cases[i].body) << cases[i].typed;
}

TEST(Reduce, FaultsOfTheCommandAndNoNanOrNegativeZero) {
  EXPECT_EQ(Reduce("body,ut\n").status, 2) << "a header without a needed column";
  EXPECT_NE(Reduce("body,ut\n").err.find("no column lat"), std::string::npos);
  // A spreadsheet that writes semicolons where the columns part is told so.
  EXPECT_EQ(Reduce("body;ut;lat;lon;he;hs\n").err,
            "celnav reduce: the header has no column body (its names are parted by ';': save the sight "
            "book with commas)\n");
  EXPECT_EQ(Reduce("", {"--no-such"}).status, 2);
  EXPECT_EQ(Reduce("", {"--format", "rpn"}).status, 2);
  EXPECT_EQ(Reduce("", {"/no/such/file.csv"}).status, 2);
  const Outcome directory = Reduce("", {"."});
  EXPECT_EQ(directory.status, 2) << "a directory opens but cannot be read";
  EXPECT_EQ(directory.err, "celnav reduce: the input cannot be read\n");
  EXPECT_EQ(Reduce("").status, 2) << "no header at all";
  // Extreme readings: the pole, the horizon, no dip, a body near the zenith; JSON too.
  const std::string book =
      "# a comment line\nbody,ut,lat,lon,he,hs,ic\n"
      "VEGA,2028-11-15T19:30:00,90 00.0 N,0,0,-1,0\n"
      "SUN,2028-08-15T13:00:00,-0.0,-0.0,0,90,-60\n"
      "\n"
      "MOON UL,2028-09-16T09:13:20,0,180,0,0 00.0,60\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"--json"}, {"--format", "nav"}}) {
    const Outcome run = Reduce(book, args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("nan"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("inf"), std::string::npos) << run.out;
    EXPECT_EQ(NegativeZero(run.out), "") << run.out;
  }
  const Outcome json = Reduce(book, {"--json"});
  EXPECT_EQ(json.out.rfind("{\"id\":\"\",\"body\":\"VEGA\",\"ut\":\"2028-11-15T19:30:00\",\"gha\":", 0), 0u)
      << json.out;
  EXPECT_NE(json.out.find("\"sd\":null"), std::string::npos);
}

TEST(Reduce, ASightBookSavedByASpreadsheetReadsAsTheSameSight) {
  // One sight as a plain book, then as spreadsheets save it: a UTF-8 byte-order mark before
  // the header, CRLF line ends, quoted fields, headers in other cases and order, an extra
  // column, and rows of empty cells (a spreadsheet's blank rows) that are skipped.
  const std::string plain = "body,ut,lat,lon,he,hs,ic\nVEGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,40,0\n";
  const std::string books[] = {
      "\xEF\xBB\xBF" "body,ut,lat,lon,he,hs,ic\r\nVEGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,40,0\r\n",
      "\xEF\xBB\xBF" "\"Note\",\"HS\",\"Body\",\"UT\",\"Lat\",\"Lon\",\"HE\",\"IC\"\r\n,,,,,,,\r\n"
      "\"first, of the evening\",\"40\",\"vega\",\"2028-11-15T19:30:00\",\"45 18.0 N\",\"7 12.0 E\",\"10\",\"0\"\r\n"
      ",,,,,,,\r\n\"\",\"\", ,,,,,\r\n",
  };
  const Outcome want = Reduce(plain);
  ASSERT_EQ(want.status, 0) << want.err;
  for (const std::string& book : books) {
    const Outcome run = Reduce(book);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, want.out);
  }
}

// A stream that hands its text out a few bytes at a time, as a pipe fed slowly does: the
// reader's blocks then end anywhere, inside a line, between a CR and its LF, inside a quote.
class ChunkedBuffer : public std::streambuf {
 public:
  ChunkedBuffer(std::string text, std::size_t chunk) : text_(std::move(text)), chunk_(chunk) {}

 protected:
  int_type underflow() override {
    if (at_ >= text_.size()) return traits_type::eof();
    const std::size_t n = std::min(chunk_, text_.size() - at_);
    setg(text_.data() + at_, text_.data() + at_, text_.data() + at_ + n);
    at_ += n;
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::string text_;
  std::size_t chunk_, at_ = 0;
};

// Every line end, a byte-order mark and an id that runs over two lines, read in blocks cut at
// every place: the same rows as the book read whole.
TEST(Reduce, ABookReadInPiecesOfAnySizeGivesTheSameRows) {
  const std::string book =
      "\xEF\xBB\xBF" "id,body,ut,lat,lon,he,hs,ic\r\n"
      "a,VEGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,40,0\r"
      "\"two\nlines\",DENEB,2028-11-15T19:35:00,\"45 18.0 N\",7 12.0 E,10,50,0\n"
      "# a comment\r\n\r\n"
      "c,ALTAIR,2028-11-15T19:40:00,45 18.0 N,7 12.0 E,10,30,0";
  const Outcome want = Reduce(book);
  ASSERT_EQ(want.status, 0) << want.err;
  EXPECT_NE(want.out.find("\na,VEGA,"), std::string::npos) << want.out;
  EXPECT_NE(want.out.find("\n\"two\nlines\",DENEB,"), std::string::npos) << want.out;
  EXPECT_NE(want.out.find("\nc,ALTAIR,"), std::string::npos) << want.out;
  for (std::size_t chunk = 1; chunk <= book.size(); ++chunk) {
    ChunkedBuffer buffer(book, chunk);
    std::istream in(&buffer);
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunReduceCommand({}, in, out, err), 0) << chunk << " " << err.str();
    ASSERT_EQ(out.str(), want.out) << chunk;
  }
}

// Line ends of every kind a spreadsheet writes: CR alone (older exports) reads as CR LF and
// LF do, and mixed ones too.
TEST(Reduce, ABookWithCarriageReturnsAloneReadsAsTheSameSights) {
  const std::string rows[] = {"body,ut,lat,lon,he,hs,ic", "VEGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,40,0",
                              "# a comment", "DENEB,2028-11-15T19:35:00,45 18.0 N,7 12.0 E,10,50,0"};
  const auto book = [&](const std::vector<const char*>& ends) {
    std::string text;
    for (std::size_t i = 0; i < std::size(rows); ++i) text += rows[i] + ends[i % ends.size()];
    return text;
  };
  const Outcome want = Reduce(book({"\n"}));
  ASSERT_EQ(want.status, 0) << want.err;
  ASSERT_EQ(Rows(want.out).size(), 2u);
  for (const std::vector<const char*>& ends : {std::vector<const char*>{"\r"}, {"\r\n"}, {"\r", "\n", "\r\n"}}) {
    const Outcome run = Reduce(book(ends));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, want.out);
  }
  // A line end the reader does not take leaves the rows in the header: refused, not a book of
  // no sights.
  for (const char* end : {"\f", "\xE2\x80\xA8"}) {
    const Outcome run = Reduce(rows[0] + end + rows[1] + end);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "celnav reduce: the header holds the text of a data row after 'ic' (put each row on a line of its own)\n");
  }
}

// A quoted field may hold line ends: the record goes on over the lines, is one row (named by
// the line it begins on), and the rows after it keep their line numbers.
TEST(Reduce, AQuotedFieldMayHoldALineEnd) {
  const Outcome run = Reduce("body,ut,lat,lon,he,hs,id\n"
                             "\"VE\nGA\",2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,40,a\n"
                             "VEGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,40,\"the first\r\nof the \"\"evening\"\"\"\n"
                             "XYZ,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,40,c\n"
                             "VEGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,40,\"never closed\n"
                             "VEGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,40,e\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "celnav reduce: row 2, column body: unknown body 'VE\\x0aGA'\n"
            "celnav reduce: row 6, column body: unknown body 'XYZ'\n"
            "celnav reduce: row 7: unclosed quote\n");
  // The one good row, its id whole (the output quotes it again; a line end within a field
  // is read as a line feed).
  EXPECT_EQ(run.out.find("\nVEGA,"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n\"the first\nof the \"\"evening\"\"\",VEGA,"), std::string::npos) << run.out;
}

TEST(Reduce, AMessageQuotesARowsTextSafelyAndShort) {
  // Control bytes of a damaged file would reach the terminal through standard error (an
  // escape sequence can change its colours or title), and a 100 000-byte field would be
  // one message of 100 000 bytes: the message shows them as \xNN and cuts the quote short
  // (a number of 100 000 digits is beyond the doubles).
  const Outcome run = Reduce("body,ut,lat,lon,he,hs,ic\n"
                             "VE\x1b[2JGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,40,0\n"
                             "VEGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,40," + std::string(100000, '1') + "\n");
  EXPECT_EQ(run.status, 1);
  std::istringstream err(run.err);
  std::string line;
  ASSERT_TRUE(std::getline(err, line));
  EXPECT_EQ(line, "celnav reduce: row 2, column body: unknown body 'VE\\x1b[2JGA'");
  ASSERT_TRUE(std::getline(err, line));
  EXPECT_EQ(line.rfind("celnav reduce: row 3, column ic: '1111", 0), 0u) << line.substr(0, 80);
  EXPECT_LT(line.size(), 200u);
  EXPECT_NE(line.find("...' is out of range"), std::string::npos) << line;
}

TEST(Reduce, AShoreLineInAnyUnitGivesTheDipShortOfTheHorizon) {
  // 10 m above the sea, a shore line 1 nautical mile off (1.852 km, 10 cables): the dip short
  // of the horizon, atan(h / (1852 d) + d / 8268) (Bowditch), the same in every unit.
  const double want = -std::atan(10.0 / 1852.0 + 1.0 / 8268.0) * 180.0 / 3.14159265358979323846;
  const std::string head = "body,ut,lat,lon,he,hs,dist,dist_unit\n";
  const std::string sight = "VEGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,";
  const Outcome run = Reduce(head + sight + "10,40,1,nmi\n" + sight + "10,40,1.852,km\n" + sight +
                             "10,40,10,cable\n" + sight + "10,40,1,\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = Rows(run.out);
  ASSERT_EQ(rows.size(), 4u);
  for (const auto& r : rows) EXPECT_NEAR(Num(r, "dip"), want, 1e-7) << "want " << want;
  // The shore line's own faults: beyond the visible horizon (2.1129 sqrt(4) = 4.23 nmi), a
  // distance outside its unit's range, a height of eye too low for it, an unknown unit.
  struct Case {
    const char *row, *message;
  } const cases[] = {
      {"4,40,5,nmi", "row 2, column dist: the shore line lies beyond the visible horizon (4.2 nmi for 4 m)"},
      {"10,40,60,cable", "row 3, column dist: '60' is outside 1 to 50 cables"},
      {"10,40,0.05,km", "row 4, column dist: '0.05' is outside 0.1 to 5 km"},
      {"0.5,40,1,nmi", "row 5, column he: '0.5' is outside 1 to 60 metres with a shore-line distance"},
      {"10,40,1,furlong", "row 6, column dist_unit: 'furlong' is not a distance unit"},
  };
  std::string book = head;
  for (const Case& c : cases) book += sight + c.row + "\n";
  const Outcome bad = Reduce(book);
  EXPECT_EQ(bad.status, 1);
  std::istringstream err(bad.err);
  std::string line;
  for (const Case& c : cases) {
    ASSERT_TRUE(std::getline(err, line)) << c.message;
    EXPECT_EQ(line.rfind(std::string("celnav reduce: ") + c.message, 0), 0u) << line;
  }
}

// A book longer than the reader's block of 64 KiB, its CR LF split between two blocks (the
// carriage return the last byte of the first): the line end is one, and a faulty row after
// it keeps its line number.
TEST(Reduce, ALineEndSplitBetweenTwoBlocksOfTheInputIsOne) {
  constexpr std::size_t kFirstBlock = 65537;  // the reader's first byte and a block of 64 KiB
  const std::string row = "VEGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,40,0,";
  const auto book = [&](const std::string& end) {
    std::string text = "body,ut,lat,lon,he,hs,ic,id" + end;
    long line = 1;
    while (text.size() + 2 * row.size() < kFirstBlock) text += row + std::to_string(++line) + end;
    // The next row's id is padded so that its line end begins at the last byte of the block.
    const std::size_t pad = kFirstBlock - 1 - text.size() - row.size();
    text += row + std::string(pad, '7') + end;
    for (int i = 0; i < 3; ++i) text += row + "after" + end;
    return text + "VEGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,10,abc,0,bad" + end;
  };
  const std::string crlf = book("\r\n");
  ASSERT_EQ(crlf[kFirstBlock - 1], '\r');
  std::string lf;  // the same rows with line feeds alone
  for (const char c : crlf) {
    if (c != '\r') lf += c;
  }
  const Outcome want = Reduce(lf), run = Reduce(crlf);
  EXPECT_TRUE(run.out == want.out) << "the rows differ from those of the book with line feeds";
  EXPECT_EQ(run.err, want.err);
  const long lines = static_cast<long>(std::count(crlf.begin(), crlf.end(), '\n'));
  EXPECT_NE(run.err.find("row " + std::to_string(lines) + ", column hs"), std::string::npos) << run.err;
  EXPECT_EQ(Rows(run.out).size(), static_cast<std::size_t>(lines - 2));
}
