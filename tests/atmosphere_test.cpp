// Refraction for non-standard air (the form and both commands), the form's mark of it, and
// the form's sight log: its degree-and-minute columns, and its rows read back by celnav reduce.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "almanac/body.h"
#include "app/form_extras.h"
#include "cli/form_options.h"
#include "cli/option_parser.h"
#include "cli/reduce_command.h"
#include "cli/sight_log.h"
#include "screen/texts.h"
#include "nav/atmosphere.h"
#include "nav/work.h"
#include "tests/harness.h"

using namespace screens;

namespace {

std::string Reduce(const std::string& book, std::vector<std::string> args, int& status) {
  std::istringstream in(book);
  std::ostringstream out, err;
  status = cli::RunReduceCommand(args, in, out, err);
  return out.str() + err.str();
}

// The value of a named column in the first result row of CSV output.
double Column(const std::string& csv, const std::string& name) {
  const auto columns = harness::FirstCsvRow(csv);
  const auto found = columns.find(name);
  if (found != columns.end()) return std::stod(found->second);
  ADD_FAILURE() << "no column " << name << " in " << csv;
  return 0;
}

// A star at Ha 5 degrees exactly: no dip (height of eye 0), no index correction.
const std::string kLowStar = "body,ut,lat,lon,he,hs,ic\nVEGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,0,5 00.0,0\n";

}  // namespace

TEST(Atmosphere, TheFactorWorkedByHand) {
  // 10 C and 1010 hPa: exactly 1. -10 C and 1030 hPa: (1030 / 1010) x (283 / 263)
  // = 1.0198020 x 1.0760456 = 1.0973535.
  EXPECT_EQ(nav::RefractionFactor(10, 1010), 1.0);
  EXPECT_NEAR(nav::RefractionFactor(-10, 1030), 1.0973535, 1e-7);
  double v = 0;
  std::string why;
  EXPECT_FALSE(cli::ReadAtmosphereOption("29.9", false, v, why)) << "inches of mercury";
  EXPECT_FALSE(cli::ReadAtmosphereOption("nan", true, v, why));
  EXPECT_TRUE(cli::ReadAtmosphereOption("-10", true, v, why));
  EXPECT_EQ(v, -10);
}

TEST(Atmosphere, RefractionAtHaFiveDegreesInColdDenseAir) {
  // By hand: R = tan(Ha - atan(12 Ha + 36)) minutes; atan(96) = 89.40318 degrees, so
  // R = -tan(84.40318) = -10.205'. In air of -10 C and 1030 hPa: -10.205 x 1.0973535 = -11.198'.
  // Vega at Hs 5 with the eye at the water (Ha 5), 15 November 2028 19:30 UT, 45.3 N 7.2 E.
  nav::Sight star;
  star.body = almanac::BodyNamed("VEGA");
  star.instant = {2028, 11, 15, 320, 19.5};
  star.latitude = 45.3;
  star.longitude = -7.2;
  star.sextantAltitude = 5.0;
  const nav::SightWork standard = nav::WorkSight(star);
  star.refractionFactor = nav::RefractionFactor(-10, 1030);
  const nav::SightWork cold = nav::WorkSight(star);
  ASSERT_EQ(standard.obstacle, nav::Obstacle::None);
  ASSERT_EQ(cold.obstacle, nav::Obstacle::None);
  struct Case { const char* air; const nav::SightWork& work; double minutes; } cases[] = {
      {"standard", standard, -10.205}, {"-10 C 1030 hPa", cold, -11.198}};
  for (const Case& c : cases) {
    const nav::Corrections& got = c.work.corrections;
    EXPECT_NEAR(got.refraction * 60, c.minutes, 0.001)
        << c.air << ": want " << c.minutes << "' got " << got.refraction * 60 << "'";
    EXPECT_NEAR((got.observedAltitude - 5.0) * 60, c.minutes, 0.001)
        << c.air << ": want Ho 5 00' " << c.minutes << "' got " << got.observedAltitude;
  }
  // Only the refraction changes: Hc not at all.
  EXPECT_EQ(standard.reduction.computedAltitude, cold.reduction.computedAltitude);
}

TEST(Atmosphere, TheReduceCommandTakesTheAirOfItsOptions) {
  // The refraction of the test above, through celnav reduce with --temperature and --pressure.
  int status = 0;
  const std::string standard = Reduce(kLowStar, {}, status);
  ASSERT_EQ(status, 0) << standard;
  const std::string cold = Reduce(kLowStar, {"--temperature", "-10", "--pressure", "1030"}, status);
  ASSERT_EQ(status, 0) << cold;
  EXPECT_NEAR(Column(standard, "refraction") * 60, -10.205, 0.001);
  EXPECT_NEAR(Column(cold, "refraction") * 60, -11.198, 0.001);
  // Only the refraction changes: Ho by the same amount, Hc not at all.
  EXPECT_NEAR((Column(standard, "ho") - Column(cold, "ho")) * 60, 11.198 - 10.205, 0.001);
  EXPECT_EQ(Column(standard, "hc"), Column(cold, "hc"));
  // The standard air given explicitly changes nothing, to the last digit.
  EXPECT_EQ(Reduce(kLowStar, {"--temperature", "10", "--pressure", "1010"}, status), standard);
  EXPECT_EQ(Reduce(kLowStar, {"--pressure", "1010"}, status), standard);
}

TEST(Atmosphere, TheFormMarksItAndComputesWithIt) {
  const double factor = nav::RefractionFactor(-10, 1030);
  // The default star sight of the form, then the same through reduce with the same air.
  harness::Session plain(harness::KeepForm() + harness::Line("go"));
  plain.Go();
  EXPECT_EQ(plain.Text(2, 57, 1), " ") << "no mark in the standard atmosphere";
  harness::Session cold(harness::KeepForm() + harness::Line("go"));
  cold.setUp = [factor](Program& p) { p.s.form.refractionFactor = factor; };
  cold.Go();
  EXPECT_EQ(cold.Text(2, 57, 1), texts::kAtmosphereMark);
  EXPECT_NEAR(cold.s().result.corrections.refraction, plain.s().result.corrections.refraction * factor, 1e-12);
  // The form's sight (VEGA, 15 December 2028 17:15 zone time at 46 10 N 16 20 W) on the
  // command line, with the same air.
  int status = 0;
  const std::string out = Reduce(
      "body,date,time,kind,lat,lon,he,hs,method\nVEGA,2028-12-15,17:15:00,ZT,4610 N,1620 W,10,44 25.2,A/P\n",
      {"--temperature", "-10", "--pressure", "1030"}, status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_NEAR(Column(out, "ho"), cold.s().result.corrections.observedAltitude, 0.0001 / 60);
  EXPECT_NEAR(Column(out, "intercept"), cold.s().result.reduction.intercept, 0.0001);
}

TEST(SightLog, TheFormsSightsAreReducedAgainToTheSameNumbers) {
  // Two sights in the form: the default star, then the Sun under universal time from an
  // assumed position, with a watch correction.
  std::vector<std::string> rows;
  const std::string sun = harness::Line("") + harness::Line("sun") + harness::Line("4000") + "n" +
                          harness::Line("2000") + "w" + harness::Line("1508") + harness::Line("125950") + "u" +
                          harness::Line("10") + harness::Line("") + harness::Line("6330") + harness::Line("-1.2");
  harness::Session run(harness::KeepForm() + harness::Line("go") + harness::Line("") + sun + harness::Line("go"));
  std::vector<State> computed;
  run.setUp = [&rows, &computed](Program& p) {
    p.sightLog = [&rows, &computed](const State& s) {
      rows.push_back(cli::SightLogRow(app::LoggedSightOfState(s), static_cast<long>(rows.size()) + 1));
      computed.push_back(s);
      return SightLogOutcome::Written;
    };
  };
  run.Go();
  ASSERT_EQ(rows.size(), 2u);
  std::string book = cli::SightLogHeader() + "\n";
  for (const std::string& r : rows) book += r + "\n";
  std::istringstream in(book);
  std::ostringstream out, err;
  ASSERT_EQ(cli::RunReduceCommand({}, in, out, err), 0) << err.str() << book;
  std::istringstream results(out.str());
  std::string line;
  std::getline(results, line);
  for (const State& s : computed) {
    ASSERT_TRUE(std::getline(results, line));
    const std::string one = out.str().substr(0, out.str().find('\n')) + "\n" + line;
    EXPECT_NEAR(Column(one, "ho"), s.result.corrections.observedAltitude, 0.0001 / 60) << line;
    EXPECT_NEAR(Column(one, "hc"), s.result.reduction.computedAltitude, 0.0001 / 60) << line;
    EXPECT_NEAR(Column(one, "zn"), s.result.reduction.azimuth, 0.0001 / 60) << line;
    EXPECT_NEAR(Column(one, "intercept"), s.result.reduction.intercept, 0.0001) << line;
  }
  // The log's own result columns hold the same numbers.
  const std::string logged = cli::SightLogHeader() + "\n" + rows[1];
  EXPECT_NEAR(Column(logged, "ho"), computed[1].result.corrections.observedAltitude, 1e-8);
  EXPECT_NEAR(Column(logged, "wc"), 10, 1e-9);
}

// A height of eye typed to the millimetre: the log keeps every digit the form took, so the
// sight reduced again from the log has the form's Ho.
TEST(SightLog, AHeightOfEyeOfEveryTypedDigitIsReducedAgainAlike) {
  std::vector<std::string> rows;
  std::vector<State> computed;
  harness::Session run(harness::Enters(10) + harness::Line("0.125") + harness::Enters(2) + harness::Line("go"));
  run.setUp = [&rows, &computed](Program& p) {
    p.sightLog = [&rows, &computed](const State& s) {
      rows.push_back(cli::SightLogRow(app::LoggedSightOfState(s), 1));
      computed.push_back(s);
      return SightLogOutcome::Written;
    };
  };
  run.Go();
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_NEAR(computed[0].form.eyeHeight, 0.125, 1e-12);
  std::istringstream in(cli::SightLogHeader() + "\n" + rows[0] + "\n");
  std::ostringstream out, err;
  ASSERT_EQ(cli::RunReduceCommand({}, in, out, err), 0) << err.str();
  EXPECT_NEAR(Column(out.str(), "ho"), computed[0].result.corrections.observedAltitude, 0.0001 / 60) << rows[0];
  EXPECT_NEAR(Column(out.str(), "intercept"), computed[0].result.reduction.intercept, 0.0001) << rows[0];
}

// The log's position and altitude columns share one split into degrees and minutes: the
// minute that prints as 60 carries into the degree, and a value that prints as zero has no
// south, east or minus.
TEST(SightLog, PositionsAndAltitudesCarryTheMinuteAndNeverShowMinusZero) {
  struct Case {
    double latitude, longitude, altitude;  // degrees; longitude west positive
    const char *lat, *lon, *hs;
  } const cases[] = {
      {46.0 + 10.0 / 60, 12.5, 62.0 + 58.4 / 60, "46 10.0000 N", "12 30.0000 W", "62 58.4000"},
      {45.9999999, -12.9999999, 89.9999999, "46 0.0000 N", "13 0.0000 E", "90 0.0000"},
      {-1e-7, -1e-7, -1e-7, "0 0.0000 N", "0 0.0000 W", "0 0.0000"},
      {-1e-6, -1e-6, 0.0, "0 0.0001 S", "0 0.0001 E", "0 0.0000"},
  };
  for (const Case& c : cases) {
    State s;
    s.form.drLatitude = c.latitude;
    s.form.drLongitude = c.longitude;
    s.form.sextantAltitude = c.altitude;
    std::vector<std::string> fields;
    std::istringstream row(cli::SightLogRow(app::LoggedSightOfState(s), 1));
    for (std::string f; std::getline(row, f, ',');) fields.push_back(f);
    ASSERT_GT(fields.size(), 12u);
    EXPECT_EQ(fields[6], c.lat) << c.latitude;
    EXPECT_EQ(fields[7], c.lon) << c.longitude;
    EXPECT_EQ(fields[12], c.hs) << c.altitude;
  }
}

TEST(Commands, FromOutsideTheirOutputAndHelp) {
  const auto run = [](const std::string& arguments, int& status) {
    const std::string command = "exec 2>&1; " + std::string(CELNAV_BINARY) + " " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    const int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
  };
  int status = 0;
  const std::string help = run("--help", status);
  EXPECT_EQ(status, 0);
  for (const char* example : {"-33.9", "33 54.0 S", "3354.0 S", "celnav reduce", "celnav fix", "--sight-log"}) {
    EXPECT_NE(help.find(example), std::string::npos) << example;
  }
  const std::string piped = run("reduce < /dev/null", status);
  EXPECT_EQ(status, 2) << piped;
  char path[] = "/tmp/celnav-book-XXXXXX";
  FILE* book = fdopen(mkstemp(path), "w");
  std::fputs("body,ut,lat,lon,he,hs\nVEGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,0,35 40.0\n", book);
  std::fclose(book);
  const std::string written = run(std::string("reduce --format nav ") + path, status);
  EXPECT_EQ(status, 0) << written;
  EXPECT_NE(written.find("VEGA,2028-11-15T19:30:00,68 26.0'"), std::string::npos) << written;
  const std::string full = run(std::string("reduce ") + path + " > /dev/full", status);
  EXPECT_NE(status, 0);
  EXPECT_NE(full.find("celnav reduce: cannot write the output"), std::string::npos) << full;
  std::remove(path);
  EXPECT_NE(run("--temperature 99", status).find("99 degrees C is outside -50 to 50"), std::string::npos);
  EXPECT_EQ(status, 2);
}

// A run whose log lost a row ends with status 1 and one line on standard error; a log that
// took every row leaves the status as it was.
TEST(SightLog, ARunThatLostARowOfTheLogFails) {
  char path[] = "/tmp/celnav-log-XXXXXX";
  close(mkstemp(path));
  for (const char* file : {"/dev/full", static_cast<const char*>(path)}) {
    cli::FormOptions options;
    options.sightLogFile = file;
    cli::FormExtras extras;
    std::ostringstream err;
    ASSERT_TRUE(extras.Open(options, err)) << err.str();
    harness::Session run(harness::KeepForm() + harness::Line("go"));
    run.setUp = [&extras](Program& p) { app::AttachFormExtras(extras, p); };
    EXPECT_TRUE(run.Go());
    const bool lost = std::string(file) == "/dev/full";
    EXPECT_EQ(extras.Finish(0, err), lost ? 1 : 0) << file;
    EXPECT_EQ(extras.Finish(2, err), 2) << "a worse status stays";
    EXPECT_EQ(err.str().find("could not be written") != std::string::npos, lost) << err.str();
  }
  std::remove(path);
}

// The watch time with a fraction of a second, as the form's eight-character field takes it
// (12059.97 is 01:20:59.97): the log writes the fraction it holds, so that the sight reduced
// again from the log rounds to the form's whole second of UT (59.97 is not 59.0).
TEST(SightLog, AWatchTimeKeepsItsFractionOfASecond) {
  struct Case {
    double packed;
    const char* time;
  } const cases[] = {
      {120059.0, "12:00:59"}, {120059.5, "12:00:59.5"},   {12059.25, "01:20:59.25"},
      {12059.97, "01:20:59.97"}, {235959.9, "23:59:59.9"}, {3.0412, "00:00:03.0412"},
  };
  for (const Case& c : cases) {
    State s;
    s.form.packedWatchTime = c.packed;
    std::vector<std::string> fields;
    std::istringstream row(cli::SightLogRow(app::LoggedSightOfState(s), 1));
    for (std::string f; std::getline(row, f, ',');) fields.push_back(f);
    ASSERT_GT(fields.size(), 3u);
    EXPECT_EQ(fields[3], c.time) << c.packed;
  }
}
