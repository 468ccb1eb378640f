// celnav lunar as a command: its rows of bad input named with their column while the others
// go on, a lunar that cannot be matched within a day, the JSON lines, and the unfavourable
// lunars of tools/lunar/make_lunars.py (made backwards from DE405) with their warnings.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/lunar_command.h"
#include "command_harness.h"

namespace {

using command_test::Num;
using command_test::Outcome;
using command_test::Records;
using command_test::Row;

Outcome Lunar(const std::string& book, std::vector<std::string> args = {}) {
  return command_test::RunOnBook(cli::RunLunarCommand, book, args);
}

std::string ReadBook(const char* name) {
  std::ifstream in(std::string(CELNAV_GOLDEN_DIR) + "/../lunar/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The header and the first lunar of the true lunars (the Sun, altitudes measured, 2001).
constexpr const char* kHeader = "id,body,limb,body_limb,ut,lat,lon,he,ic,ds,hs_moon,hs_body\n";
constexpr const char* kGood =
    "good,SUN,far,far,2001-06-15T16:37:42,-6.176932,-105.004618,11.7,-1.6,73.69337237,58.71412694,40.15754958\n";
constexpr double kGoodTrueUt = 992621866.9;

// Seconds from 1970 of the ut_found stamp of 2001-06-15.
double SecondsOfJune15(const std::string& stamp) {
  int h = 0, m = 0;
  double s = 0;
  std::sscanf(stamp.c_str() + 11, "%d:%d:%lf", &h, &m, &s);
  return 992563200.0 + h * 3600.0 + m * 60.0 + s;
}

TEST(LunarCommand, EachBadRowIsNamedWithItsColumnAndTheOthersGoOn) {
  const struct {
    const char* row;
    const char* column;
    const char* reason;
  } cases[] = {
      {"b,SUN,left,far,2001-06-15T16:37:42,-6.18,-105.0,11.7,-1.6,73.69,58.71,40.16", "limb", "neither near nor far"},
      {"b,SUN,,far,2001-06-15T16:37:42,-6.18,-105.0,11.7,-1.6,73.69,58.71,40.16", "limb", "missing"},
      {"b,SUN,far,,2001-06-15T16:37:42,-6.18,-105.0,11.7,-1.6,73.69,58.71,40.16", "body_limb", "missing"},
      {"b,SPICA,far,near,2001-06-15T16:37:42,-6.18,-105.0,11.7,-1.6,73.69,58.71,40.16", "body_limb",
       "without a disc"},
      {"b,MOON,far,,2001-06-15T16:37:42,-6.18,-105.0,11.7,-1.6,73.69,58.71,40.16", "body", "the Moon"},
      {"b,CASTOR,far,,2001-06-15T16:37:42,-6.18,-105.0,11.7,-1.6,73.69,58.71,40.16", "body", "unknown body"},
      {"b,SUN,far,far,2001-06-15T16:37:42,-6.18,-105.0,11.7,-1.6,,58.71,40.16", "ds", "missing"},
      {"b,SUN,far,far,2001-06-15T16:37:42,-6.18,-105.0,11.7,-1.6,190,58.71,40.16", "ds", "outside 0 to 180"},
      {"b,SUN,far,far,2001-06-15T16:37:42,-6.18,-105.0,11.7,-1.6,7x,58.71,40.16", "ds", ""},
      {"b,SUN,far,far,2001-06-15T16:37:42,-6.18,-105.0,11.7,-1.6,73.69,95,40.16", "hs_moon", "outside -1 to 90"},
      {"b,SUN,far,far,2001-06-15T16:37:42,-6.18,-105.0,11.7,-1.6,73.69,58.71,abc", "hs_body", ""},
      {"b,SUN,far,far,2001-06-15T16:37:42,-96.18,-105.0,11.7,-1.6,73.69,58.71,40.16", "lat", ""},
      {"b,SUN,far,far,2001-06-15T16:37:42,-6.18,-105.0,,-1.6,73.69,58.71,40.16", "he", "missing"},
      {"b,SUN,far,far,2001-06-15T16:37:42,-6.18,-105.0,11.7,-99,73.69,58.71,40.16", "ic", ""},
      {"b,SUN,far,far,1999-06-15T16:37:42,-6.18,-105.0,11.7,-1.6,73.69,58.71,40.16", "ut", "outside the almanac"},
  };
  for (const auto& c : cases) {
    const Outcome o = Lunar(std::string(kHeader) + kGood + c.row + "\n" + kGood);
    EXPECT_EQ(o.status, 1) << c.row;
    const std::string want = std::string("celnav lunar: row 3, column ") + c.column + ": ";
    EXPECT_EQ(o.err.rfind(want, 0), 0u) << c.row << "\n" << o.err;
    EXPECT_NE(o.err.find(c.reason), std::string::npos) << c.row << "\n" << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    // Both good rows are written, the bad one between them left out.
    const std::vector<Row> rows = Records(o.out);
    ASSERT_EQ(rows.size(), 2u) << c.row;
    for (const Row& r : rows) EXPECT_EQ(r.at("status"), "cleared");
  }
}

TEST(LunarCommand, ALunarNotReachedWithinADayIsWrittenWithoutATimeAndNamed) {
  // The good lunar with the watch 30 hours off: the distance of the watch's day never
  // reaches the cleared one (the Moon moves some 13 degrees a day against the Sun). At 20
  // hours off the time is still found.
  const struct {
    const char* watch;
    bool found;
  } cases[] = {{"2001-06-16T22:37:42", false}, {"2001-06-14T10:37:42", false}, {"2001-06-16T12:37:42", true},
               {"2001-06-14T20:37:42", true}, {"2001-06-15T22:37:42", true}};
  for (const auto& c : cases) {
    std::string row = kGood;
    row.replace(row.find("2001-06-15T16:37:42"), 19, c.watch);
    const Outcome o = Lunar(std::string(kHeader) + row);
    const std::vector<Row> rows = Records(o.out);
    ASSERT_EQ(rows.size(), 1u) << c.watch;
    if (c.found) {
      EXPECT_EQ(o.status, 0) << c.watch << o.err;
      EXPECT_NEAR(SecondsOfJune15(rows[0].at("ut_found")), kGoodTrueUt, 15.0) << c.watch;
      continue;
    }
    EXPECT_EQ(o.status, 1) << c.watch;
    EXPECT_EQ(rows[0].at("status"), "not matched");
    for (const char* empty : {"ut_found", "watch_error_s", "rate", "seconds_per_tenth", "lon"}) {
      EXPECT_EQ(rows[0].at(empty), "") << empty;
    }
    EXPECT_FALSE(rows[0].at("d_cleared").empty());
    EXPECT_EQ(o.err, "celnav lunar: row 2, column ds: the cleared distance is not reached within a day of the watch "
                     "time\n");
  }
}

TEST(LunarCommand, JsonLinesCarryTheColumnsAndNullForWhatIsNotThere) {
  std::string unmatched = kGood;
  unmatched.replace(unmatched.find("2001-06-15T16:37:42"), 19, "2001-06-16T22:37:42");
  const Outcome o = Lunar(std::string(kHeader) + kGood + unmatched, {"--json"});
  EXPECT_EQ(o.status, 1);
  std::istringstream lines(o.out);
  std::string first, second, extra;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_FALSE(std::getline(lines, extra));
  EXPECT_EQ(first.rfind("{\"id\":\"good\",\"body\":\"SUN\",\"ds\":73.69337237,", 0), 0u) << first;
  EXPECT_NE(first.find("\"ut_found\":\"2001-06-15T"), std::string::npos) << first;
  EXPECT_NE(first.find("\"altitudes\":\"measured\",\"status\":\"cleared\"}"), std::string::npos) << first;
  EXPECT_NE(second.find("\"ut_found\":null,\"watch_error_s\":null,\"rate\":null,\"seconds_per_tenth\":null,"
                        "\"lon\":null"),
            std::string::npos)
      << second;
  EXPECT_NE(second.find("\"status\":\"not matched\"}"), std::string::npos) << second;
}

TEST(LunarCommand, AHeaderWithoutLimbOrDsIsAFaultOfTheCommand) {
  for (const char* header : {"id,body,ut,lat,lon,he,ds\n", "id,body,limb,ut,lat,lon,he\n"}) {
    const Outcome o = Lunar(std::string(header) + "x,SUN,2001-06-15T16:37:42,-6.1,-105,11.7,73.6\n");
    EXPECT_EQ(o.status, 2) << header;
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("the header has no column"), std::string::npos) << o.err;
  }
}

TEST(LunarCommand, UnfavourableLunarsAreClearedAndWarnedOf) {
  // Made backwards from DE405: each with the warning it must carry, and still cleared
  // within 0.1' and timed within its own seconds_per_tenth.
  const std::string book = ReadBook("edge_lunars.csv");
  const std::vector<Row> truth = Records(book.substr(book.find('\n') + 1));
  ASSERT_EQ(truth.size(), 10u);
  const Outcome o = Lunar(book);
  ASSERT_EQ(o.status, 0) << o.err;
  const std::vector<Row> rows = Records(o.out);
  ASSERT_EQ(rows.size(), truth.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    const Row& t = truth[i];
    EXPECT_NE(r.at("warning").find(t.at("warning")), std::string::npos)
        << t.at("id") << " want " << t.at("warning") << " got " << r.at("warning");
    EXPECT_NEAR((Num(r, "d_cleared") - Num(t, "true_d")) * 60.0, 0.0, 0.1) << t.at("id");
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    double s = 0;
    std::sscanf(r.at("ut_found").c_str(), "%d-%d-%dT%d:%d:%lf", &y, &mo, &d, &h, &mi, &s);
    std::sscanf(t.at("ut").c_str(), "%*d-%*d-%*dT%*d:%*d:%*d");
    // The found time's seconds of the day against the true one's (no lunar here is within a
    // minute of midnight).
    const double trueUt = Num(t, "true_ut");
    const double trueOfDay = std::fmod(trueUt, 86400.0);
    EXPECT_NEAR(h * 3600.0 + mi * 60.0 + s, trueOfDay, std::fmax(15.0, Num(r, "seconds_per_tenth"))) << t.at("id");
  }
}

}  // namespace
