// celnav fix with runs of sights of one body: runs made backwards from true positions
// (DE405, tools/sights/run.py) against the true intercept at the middle time, the sight 3'
// off named, the fix of the runs' lines and its ellipse from the runs' errors; and the time
// rule of a run.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/fix_command.h"
#include "tests/command_harness.h"

namespace {

struct RunBook {
  const char* name;
  double latitude, longitude;  // true position at the last sight, north and east positive
  const char* book;
};

struct TrueRun {
  const char* book;
  const char* body;
  const char* middle;          // UT of the run's line
  int badRow;                  // row of the sight 3' off (the header is row 1), 0 for none
  double drLatitude, drLongitude;  // the DR at the middle time
  double intercept;            // true Hc - Ho there from that DR, minutes, positive away
};

#include "fix_run_cases.inc"

constexpr double kR = 3.14159265358979323846 / 180.0;
constexpr double kEllipse95 = 2.4477468306808166;

using command_test::Num;
using command_test::Outcome;
using command_test::Row;
using command_test::Records;

using command_test::Fix;
using command_test::Miles;

const RunBook& Book(const std::string& name) {
  for (const RunBook& b : kRunBooks) {
    if (name == b.name) return b;
  }
  ADD_FAILURE() << "no book " << name;
  return kRunBooks[0];
}

// The index of the run record of a body, or -1.
int RunRecord(const std::vector<Row>& records, const std::string& body) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i].at("record") == "run" && records[i].at("body") == body) return static_cast<int>(i);
  }
  return -1;
}

// The book whose readings carry errors of 0.8' (for the ellipse): its lines are not held
// to the truth within 0.1', and with so much noise its runs may leave a sight out.
bool Noisy(const char* book) { return std::string(book).find("noisy") != std::string::npos; }

}  // namespace

TEST(FixRun, RunsMadeBackwardsFromTruePositionsGiveTheTrueLine) {
  double worstIntercept = 0, worstFix = 0;
  for (const TrueRun& t : kTrueRuns) {
    if (Noisy(t.book)) continue;
    const Outcome run = Fix(Book(t.book).book);
    ASSERT_EQ(run.status, 0) << t.book << ": " << run.err;
    const std::vector<Row> records = Records(run.out);
    const int k = RunRecord(records, t.body);
    ASSERT_GE(k, 0) << t.book << " " << t.body << ": no run record\n" << run.out;
    const Row& r = records[static_cast<std::size_t>(k)];
    EXPECT_EQ(r.at("ut"), t.middle) << t.book << " " << t.body;
    EXPECT_NEAR(Num(r, "lat"), t.drLatitude, 1e-6) << t.book << " " << t.body << ": the DR at the middle time";
    EXPECT_NEAR(Num(r, "lon"), t.drLongitude, 1e-6) << t.book << " " << t.body;
    const double miss = std::fabs(Num(r, "intercept_min") - t.intercept);
    EXPECT_LT(miss, 0.1) << t.book << " " << t.body << ": want intercept " << t.intercept << "' got "
                         << r.at("intercept_min") << "'";
    worstIntercept = std::fmax(worstIntercept, miss);
    // The sights of the run: their lines stand before the run record, the bad one named
    // and left out of the count, and it is told on standard error.
    int sights = 0, named = 0;
    for (int i = 1; i < k; ++i) {
      const Row& line = records[static_cast<std::size_t>(i)];
      if (line.at("record") != "line" || line.at("run") != r.at("run")) continue;
      ++sights;
      if (line.at("warning") != "outlier") continue;
      ++named;
      // The sight of row n + 1 has the id sn.
      EXPECT_EQ(line.at("id").substr(1), std::to_string(t.badRow - 1)) << t.book << " " << t.body;
    }
    EXPECT_EQ(named, t.badRow == 0 ? 0 : 1) << t.book << " " << t.body;
    EXPECT_EQ(static_cast<int>(Num(r, "sights")), sights - named) << t.book << " " << t.body;
    const std::string told = "the sight of row " + std::to_string(t.badRow) + " (id s" + std::to_string(t.badRow - 1) +
                             ", " + t.body + ")";
    EXPECT_EQ(run.err.find(told) != std::string::npos, t.badRow != 0) << t.book << " " << t.body << ": " << run.err;
  }
  // The fix of the runs' lines (and of a sight outside any run) falls on the true position.
  for (const RunBook& b : kRunBooks) {
    if (Noisy(b.name)) continue;
    const Row fix = Records(Fix(b.book).out).at(0);
    const double miss = Miles(Num(fix, "lat"), Num(fix, "lon"), b.latitude, b.longitude);
    EXPECT_LT(miss, 0.3) << b.name << ": want " << b.latitude << " " << b.longitude << " got " << fix.at("lat")
                         << " " << fix.at("lon");
    worstFix = std::fmax(worstFix, miss);
  }
  std::printf("runs: largest intercept error %.3f', largest fix error %.3f nmi\n", worstIntercept, worstFix);
}

TEST(FixRun, RunsWithoutABadSightNameNothing) {
  const Outcome run = Fix(Book("two_star_runs_clean").book);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<Row> records = Records(run.out);
  ASSERT_EQ(records.size(), 1u + 11u + 2u);
  for (const Row& r : records) EXPECT_EQ(r.at("warning"), "") << r.at("record") << " " << r.at("body");
  // Two lines only enter the fix: they have no residual.
  for (const char* body : {"VEGA", "ALTAIR"}) {
    const int k = RunRecord(records, body);
    ASSERT_GE(k, 0) << body;
    EXPECT_NEAR(Num(records[static_cast<std::size_t>(k)], "residual_nmi"), 0.0, 0.001) << body;
  }
  // The same in JSON: every line names its run, and the runs follow the lines.
  const Outcome json = Fix(Book("two_star_runs_clean").book, {"--json"});
  ASSERT_EQ(json.status, 0);
  EXPECT_NE(json.out.find("\"outlier\":false,\"run\":1}"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("],\"runs\":[{\"run\":1,\"body\":\"VEGA\",\"ut\":\"2028-11-15T17:02:01\""),
            std::string::npos)
      << json.out;
  EXPECT_EQ(json.out.find("true"), std::string::npos) << json.out;
}

// The ellipse of a fix of runs is that of the runs' lines weighed by their own errors: the
// normal matrix of the lines (cos Zn, sin Zn) over each run's intercept error squared, widened
// by the spread of the lines when they disagree beyond those errors. Tighter runs, or a lower
// --sigma under readings that agree better than it, give a smaller ellipse.
TEST(FixRun, TheEllipseComesFromTheRunsErrors) {
  struct Case {
    const char* book;
    std::vector<std::string> args;
  } const cases[] = {
      {"three_star_runs_still", {"--sigma", "0.1"}},
      {"three_star_runs_still", {}},
      {"three_star_runs_still_noisy", {}},
  };
  double previous = 0;
  for (const Case& c : cases) {
    const Outcome run = Fix(Book(c.book).book, c.args);
    ASSERT_EQ(run.status, 0) << c.book << ": " << run.err;
    const std::vector<Row> records = Records(run.out);
    double a = 0, b = 0, d = 0, squares = 0;
    int lines = 0;
    for (const Row& r : records) {
      if (r.at("record") != "run") continue;
      const double zn = Num(r, "zn") * kR, sigma = Num(r, "intercept_sigma_min");
      a += std::cos(zn) * std::cos(zn) / (sigma * sigma);
      b += std::cos(zn) * std::sin(zn) / (sigma * sigma);
      d += std::sin(zn) * std::sin(zn) / (sigma * sigma);
      squares += std::pow(Num(r, "residual_nmi") / sigma, 2);
      ++lines;
    }
    ASSERT_EQ(lines, 3) << c.book;
    const double widen = std::fmax(1.0, std::sqrt(squares / (lines - 2)));
    // The covariance widen^2 [a b; b d]^-1 and its larger eigenvalue.
    const double det = a * d - b * b, cnn = d / det, cee = a / det, cne = -b / det;
    const double major = widen * kEllipse95 *
                         std::sqrt((cnn + cee) / 2 + std::sqrt((cnn - cee) * (cnn - cee) / 4 + cne * cne));
    const Row& fix = records.at(0);
    EXPECT_NEAR(Num(fix, "semi_major_nmi"), major, 0.02 * major) << c.book << " " << c.args.size();
    EXPECT_GT(Num(fix, "semi_major_nmi"), previous) << c.book << " " << c.args.size();
    previous = Num(fix, "semi_major_nmi");
  }
}

// Which sights make a run: one body, each within 5 minutes of the one before, the whole
// within 20, three at least, none at the same second as another.
TEST(FixRun, TheTimeRuleOfARun) {
  const std::string header = "id,body,ut,lat,lon,he,hs,ic\n";
  auto vega = [](const char* time, const char* hs) {
    return std::string("v,VEGA,2028-11-15T") + time + ",45.400000,7.081527,10.0," + hs + ",0.0\n";
  };
  auto altair = [](const char* time, const char* hs) {
    return std::string("a,ALTAIR,2028-11-15T") + time + ",45.400000,7.081527,10.0," + hs + ",0.0\n";
  };
  // Two Altair sights of two_star_runs_clean, lines on their own beside the Vega rows.
  const std::string two = altair("17:06:00", "49 31.1") + altair("17:10:50", "49 02.8");
  struct Case {
    const char* name;
    std::string book;
    int runs, status;
  } const cases[] = {
      {"three a minute apart", vega("17:00:00", "61 24.8") + vega("17:00:56", "61 14.9") + vega("17:02:07", "61 02.3") + two, 1, 0},
      {"gaps of exactly five minutes",
       vega("17:00:00", "61 24.8") + vega("17:05:00", "60 31.0") + vega("17:10:00", "59 37.0") + two, 1, 0},
      {"a gap of five minutes and a second",
       vega("17:00:00", "61 24.8") + vega("17:05:01", "60 31.0") + vega("17:10:01", "59 37.0") + two, 0, 0},
      {"two sights are no run", vega("17:00:00", "61 24.8") + vega("17:00:56", "61 14.9") + two, 0, 0},
      {"two at one second", vega("17:00:00", "61 24.8") + vega("17:00:56", "61 14.9") + vega("17:00:56", "61 14.9") + two, 0, 0},
      {"another body between them", vega("17:00:00", "61 24.8") + altair("17:06:00", "49 31.1") +
                                         vega("17:00:56", "61 14.9") + altair("17:10:50", "49 02.8") +
                                         vega("17:02:07", "61 02.3"), 1, 0},
      {"one run alone is one line", vega("17:00:00", "61 24.8") + vega("17:00:56", "61 14.9") + vega("17:02:07", "61 02.3"), 0, 1},
  };
  for (const Case& c : cases) {
    const Outcome run = Fix(header + c.book);
    EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
    if (c.status != 0) {
      EXPECT_NE(run.err.find("a fix needs two or more lines; the 3 sights read give 1"), std::string::npos) << run.err;
      continue;
    }
    int runs = 0;
    for (const Row& r : Records(run.out)) runs += r.at("record") == "run";
    EXPECT_EQ(runs, c.runs) << c.name << "\n" << run.out;
    // A book without a run keeps the columns it always had.
    EXPECT_EQ(run.out.find(",run,sights,") != std::string::npos, c.runs > 0) << c.name;
  }
}

// A run's line that stands off the fix of the others is named as the run, on its record, in
// the JSON and on standard error: the three runs of three_star_runs_still with every Capella
// reading 4' high, and a single sight of Fomalhaut from the same true position (of
// tools/fixes/true_fixes.py, book bad_line_named) as a fourth line.
TEST(FixRun, ARunsLineOffTheFixIsNamedAsTheRun) {
  std::string book = Book("three_star_runs_still").book;
  for (const char* from : {"15 27.5", "15 33.5", "15 39.2", "15 47.5", "15 53.1"}) {
    const std::size_t at = book.find(std::string(",") + from + ",");
    ASSERT_NE(at, std::string::npos) << from;
    book.replace(at + 4, 4, std::to_string(std::stod(from + 3) + 4.0).substr(0, 4));
  }
  book += "f,FOMALHAUT,2028-11-15T17:08:00,45 24.0 N,7 04.9 E,10.0,11 56.3,0.0\n";
  const Outcome run = Fix(book);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<Row> records = Records(run.out);
  const int k = RunRecord(records, "CAPELLA");
  ASSERT_GE(k, 0);
  EXPECT_EQ(records[static_cast<std::size_t>(k)].at("warning"), "outlier");
  // Readings too high put the line toward the body.
  EXPECT_GT(Num(records[static_cast<std::size_t>(k)], "residual_nmi"), 2.0);
  for (const Row& r : records) {
    if (r.at("record") == "run" && r.at("body") != "CAPELLA") {
      EXPECT_EQ(r.at("warning"), "") << r.at("body");
    }
  }
  EXPECT_EQ(records.back().at("body"), "FOMALHAUT");
  EXPECT_EQ(records.back().at("warning"), "");
  EXPECT_NE(run.err.find("the line of run 2 (5 sights of CAPELLA, first row 8) stands"), std::string::npos)
      << run.err;
  const Outcome json = Fix(book, {"--json"});
  EXPECT_NE(json.out.find("\"body\":\"CAPELLA\",\"ut\":\"2028-11-15T17:08:57\""), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"outlier\":true}"), std::string::npos) << json.out;
}

// A run's line is worked again at its middle time from the body's place and the DR alone:
// the same sights read from an eye of 2 m instead of 10 m (hs less by the difference of
// dip, 1.76' per root metre, so that Ho is unchanged) give the same true line.
TEST(FixRun, ARunReadFromAnotherEyeGivesTheTrueLine) {
  const RunBook& sea = Book("three_star_runs_still");
  std::istringstream rows(sea.book);
  std::string line, book;
  std::getline(rows, line);
  book = line + "\n";
  while (std::getline(rows, line)) {
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    ASSERT_EQ(f.size(), 8u) << line;
    const double he = std::stod(f[5]);
    const std::size_t space = f[6].find(' ');
    const double hs = std::stod(f[6].substr(0, space)) + std::stod(f[6].substr(space + 1)) / 60.0;
    char lower[32];
    std::snprintf(lower, sizeof lower, "%.9f", hs - 1.76 * (std::sqrt(he) - std::sqrt(2.0)) / 60.0);
    f[5] = "2";
    f[6] = lower;
    for (std::size_t i = 0; i < f.size(); ++i) book += f[i] + (i + 1 < f.size() ? "," : "\n");
  }
  const Outcome run = Fix(book);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<Row> records = Records(run.out);
  int runs = 0;
  for (const TrueRun& t : kTrueRuns) {
    if (std::string(t.book) != sea.name) continue;
    const int k = RunRecord(records, t.body);
    ASSERT_GE(k, 0) << t.body << ": no run record\n" << run.out;
    const Row& r = records[static_cast<std::size_t>(k)];
    ++runs;
    EXPECT_EQ(r.at("ut"), t.middle) << t.body;
    EXPECT_NEAR(Num(r, "lat"), t.drLatitude, 1e-6) << t.body;
    EXPECT_NEAR(Num(r, "lon"), t.drLongitude, 1e-6) << t.body;
    EXPECT_LT(std::fabs(Num(r, "intercept_min") - t.intercept), 0.1)
        << t.body << ": want " << t.intercept << "' got " << r.at("intercept_min") << "'";
  }
  EXPECT_EQ(runs, 3);
  const Row fix = records.at(0);
  EXPECT_LT(Miles(Num(fix, "lat"), Num(fix, "lon"), sea.latitude, sea.longitude), 0.3) << run.out;
}
