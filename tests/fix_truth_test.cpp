// celnav fix: fixes of sight books made backwards from known true positions (DE405, tools/
// fixes/true_fixes.py), the two-line fix against the exact intersection of two circles, and
// the refusals.
#include <gtest/gtest.h>

#include <optional>

#include "nav/running_fix.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/csv.h"
#include "cli/fix_command.h"
#include "cli/reduce_command.h"
#include "tests/command_harness.h"
#include "fixscreen/two_sight_fix.h"

using namespace screens;

namespace {

struct TrueFix {
  const char* name;
  double latitude, longitude;  // true position at the last sight, north and east positive
  int badLine;                 // 1-based among the sights, 0 for none
  bool clean;                  // the readings carry only their rounding to 0.1'
  const char* book;
};

// Copied from tools/fixes/true_fixes.txt (the output of tools/fixes/true_fixes.py).
constexpr TrueFix kFixes[] = {
#include "fix_truth_cases.inc"
};

constexpr double kR = 3.14159265358979323846 / 180.0;

using command_test::Num;
using command_test::Outcome;
using command_test::Row;
using command_test::Records;

using command_test::Fix;
using command_test::Miles;

// Distance north and east (nautical miles) from a to b on the sphere, and its length.
void Offset(double latA, double lonA, double latB, double lonB, double& north, double& east) {
  north = (latB - latA) * 60.0;
  east = std::remainder(lonB - lonA, 360.0) * 60.0 * std::cos((latA + latB) / 2.0 * kR);
}


// The two intersections of two circles of equal altitude, by vectors: the geographical
// positions g1, g2 (unit vectors), and x . g = sin Ho on each circle.
// Given: gha, dec, ho of each sight (degrees). Returns: false when the circles do not meet.
bool CircleIntersections(const double gha[2], const double dec[2], const double ho[2], double lat[2],
                         double lon[2]) {
  double g[2][3];
  for (int i = 0; i < 2; ++i) {
    const double l = -gha[i] * kR, d = dec[i] * kR;
    g[i][0] = std::cos(d) * std::cos(l);
    g[i][1] = std::cos(d) * std::sin(l);
    g[i][2] = std::sin(d);
  }
  const double q = g[0][0] * g[1][0] + g[0][1] * g[1][1] + g[0][2] * g[1][2];
  const double s1 = std::sin(ho[0] * kR), s2 = std::sin(ho[1] * kR);
  const double a = (s1 - s2 * q) / (1 - q * q), b = (s2 - s1 * q) / (1 - q * q);
  const double n[3] = {g[0][1] * g[1][2] - g[0][2] * g[1][1], g[0][2] * g[1][0] - g[0][0] * g[1][2],
                       g[0][0] * g[1][1] - g[0][1] * g[1][0]};
  const double nn = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
  const double c2 = (1 - a * a - b * b - 2 * a * b * q) / nn;
  if (c2 < 0) return false;
  for (int k = 0; k < 2; ++k) {
    const double c = (k == 0 ? 1 : -1) * std::sqrt(c2);
    double x[3];
    for (int j = 0; j < 3; ++j) x[j] = a * g[0][j] + b * g[1][j] + c * n[j];
    lat[k] = std::asin(x[2]) / kR;
    lon[k] = std::atan2(x[1], x[0]) / kR;
  }
  return true;
}

}  // namespace

TEST(FixTruth, FixesMadeBackwardsFromTruePositions) {
  for (const TrueFix& t : kFixes) {
    const Outcome run = Fix(t.book);
    ASSERT_EQ(run.status, 0) << t.name << ": " << run.err;
    const std::vector<Row> records = Records(run.out);
    ASSERT_GE(records.size(), 3u) << t.name;
    const Row& fix = records[0];
    ASSERT_EQ(fix.at("record"), "fix") << t.name;
    const double lat = Num(fix, "lat"), lon = Num(fix, "lon");
    const double miss = Miles(lat, lon, t.latitude, t.longitude);
    // The lines of these books cut at 40 degrees or more; a bad line is left out.
    EXPECT_LT(miss, 0.3) << t.name << ": want " << t.latitude << " " << t.longitude << " got " << lat << " " << lon
                         << " (" << miss << " nmi)";
    if (t.clean) {
      // The true position lies inside the 95 % ellipse.
      double north = 0, east = 0;
      Offset(lat, lon, t.latitude, t.longitude, north, east);
      const double q = Num(fix, "orientation_deg") * kR;
      const double u = north * std::cos(q) + east * std::sin(q), v = -north * std::sin(q) + east * std::cos(q);
      const double a = Num(fix, "semi_major_nmi"), b = Num(fix, "semi_minor_nmi");
      EXPECT_LE(u * u / (a * a) + v * v / (b * b), 1.0) << t.name;
      EXPECT_GE(a, b) << t.name;
    }
    // The bad line, and only it, is marked and left out; the warning says so, and standard
    // error once.
    int outliers = 0;
    for (std::size_t i = 1; i < records.size(); ++i) {
      if (records[i].at("warning") != "outlier") continue;
      ++outliers;
      EXPECT_EQ(static_cast<int>(i), t.badLine) << t.name;
      if (t.badLine == 0) continue;
      // Its residual is from the fix of the others: the whole error of its reading.
      EXPECT_GT(std::fabs(Num(records[i], "residual_nmi")), 3.5) << t.name;
    }
    EXPECT_EQ(outliers, t.badLine == 0 ? 0 : 1) << t.name;
    // Built by appends: GCC 12 takes "literal" + std::to_string for an overlapping copy (a
    // false -Wrestrict in optimised builds).
    std::string name = "s";
    name.append(std::to_string(t.badLine)).append(" ").append(records[static_cast<std::size_t>(std::max(t.badLine, 1))].at("body"));
    if (t.badLine != 0) {
      EXPECT_EQ(fix.at("warning").rfind("left out: " + name + ", ", 0), 0u) << t.name << ": " << fix.at("warning");
      // The header is row 1, so the bad sight is row badLine + 1.
      const std::string row = "row " + std::to_string(t.badLine + 1) + " (id s" + std::to_string(t.badLine);
      const std::size_t at = run.err.find(row);
      EXPECT_NE(at, std::string::npos) << run.err;
      EXPECT_EQ(run.err.find(row, at + 1), std::string::npos) << "said once: " << run.err;
      EXPECT_NE(run.err.find("left out of the fix"), std::string::npos) << run.err;
    } else {
      EXPECT_EQ(run.err, "") << t.name;
      EXPECT_EQ(fix.at("warning"), "") << t.name;
    }
  }
}

// --keep-all keeps every line: the least-squares fix of all, the bad line named and kept,
// as the navigator who asks for it wants; without it the fix of the others.
TEST(FixTruth, KeepAllKeepsTheBadLineInTheFix) {
  for (const TrueFix& t : kFixes) {
    if (t.badLine == 0) continue;
    const Outcome all = Fix(t.book, {"--keep-all"});
    ASSERT_EQ(all.status, 0) << t.name << ": " << all.err;
    const std::vector<Row> records = Records(all.out);
    const double miss = Miles(Num(records[0], "lat"), Num(records[0], "lon"), t.latitude, t.longitude);
    // A reading 4' or more wrong pulls the fix of all lines off by a mile or more.
    EXPECT_GT(miss, 1.0) << t.name;
    EXPECT_EQ(records[0].at("warning").find("left out"), std::string::npos) << t.name;
    EXPECT_EQ(all.err.find("left out"), std::string::npos) << all.err;
  }
}

TEST(FixTruth, TwoLinesFromOneDrAreTheIntersectionOfTheirCircles) {
  for (const TrueFix& t : kFixes) {
    if (std::string(t.name) != "two_stars_one_dr") continue;
    // GHA, declination and Ho of each sight, from the same book through reduce.
    std::istringstream in(t.book);
    std::ostringstream out, err;
    ASSERT_EQ(cli::RunReduceCommand({}, in, out, err), 0) << err.str();
    const std::vector<Row> sights = Records(out.str());
    ASSERT_EQ(sights.size(), 2u);
    double gha[2], dec[2], ho[2], lat[2], lon[2];
    for (int i = 0; i < 2; ++i) {
      gha[i] = Num(sights[i], "gha");
      dec[i] = Num(sights[i], "dec");
      ho[i] = Num(sights[i], "ho");
    }
    ASSERT_TRUE(CircleIntersections(gha, dec, ho, lat, lon));
    const double drLat = Num(sights[1], "lat"), drLon = Num(sights[1], "lon");
    const int k = Miles(drLat, drLon, lat[0], lon[0]) < Miles(drLat, drLon, lat[1], lon[1]) ? 0 : 1;
    const Row fix = Records(Fix(t.book).out).at(0);
    const double miss = Miles(Num(fix, "lat"), Num(fix, "lon"), lat[k], lon[k]);
    EXPECT_LT(miss, 0.01) << "want " << lat[k] << " " << lon[k] << " got " << fix.at("lat") << " "
                          << fix.at("lon");
    // Two lines have no residual.
    Row line = Records(Fix(t.book).out).at(1);
    EXPECT_NEAR(Num(line, "residual_nmi"), 0.0, 0.001);
  }
}

TEST(FixTruth, TwoLinesFromOneDrAgreeWithTheFormsTwoSightFix) {
  // Every pair of sights of the books whose rows share one DR position and give no run.
  int pairs = 0;
  double worst = 0;
  for (const TrueFix& t : kFixes) {
    std::istringstream in(t.book);
    std::ostringstream out, err;
    ASSERT_EQ(cli::RunReduceCommand({}, in, out, err), 0) << err.str();
    const std::vector<Row> sights = Records(out.str());
    std::istringstream lines(t.book);
    std::string header, row;
    std::getline(lines, header);
    std::vector<std::string> rows;
    while (std::getline(lines, row)) rows.push_back(row);
    if (header.find("course") != std::string::npos) continue;
    for (std::size_t i = 0; i < sights.size(); ++i) {
      for (std::size_t j = i + 1; j < sights.size(); ++j) {
        if (sights[i].at("lat") != sights[j].at("lat") || sights[i].at("lon") != sights[j].at("lon")) continue;
        // The reading made wrong on purpose, whose circle may miss the other's.
        if (static_cast<int>(i) + 1 == t.badLine || static_cast<int>(j) + 1 == t.badLine) continue;
        // The form's fix of the two sights, the earlier stored first.
        SightRecord first, second;
        for (auto [record, sight] : {std::pair{&first, &sights[i]}, std::pair{&second, &sights[j]}}) {
          record->drLatitude = Num(*sight, "lat");
          record->drLongitude = -Num(*sight, "lon");
          record->gha = Num(*sight, "gha");
          record->declination = Num(*sight, "dec");
          record->azimuth = Num(*sight, "zn");
          record->observedAltitude = Num(*sight, "ho");
        }
        const std::optional<nav::Fix> solved = nav::SolveFix(first, second);
        ASSERT_TRUE(solved) << t.name << " " << i << " " << j;
        const double lat = solved->latitude, west = solved->longitude;
        const Row fix = Records(Fix(header + "\n" + rows[i] + "\n" + rows[j] + "\n").out).at(0);
        const double miss = Miles(Num(fix, "lat"), Num(fix, "lon"), lat, -west);
        EXPECT_LT(miss, 0.01) << t.name << " sights " << i + 1 << " and " << j + 1 << ": form " << lat << " "
                              << -west << ", command " << fix.at("lat") << " " << fix.at("lon");
        worst = std::fmax(worst, miss);
        ++pairs;
      }
    }
  }
  EXPECT_GE(pairs, 20);
  std::printf("%d pairs from one DR: largest difference from the form's fix %.5f nmi\n", pairs, worst);
}

TEST(FixTruth, RefusalsAndWarnings) {
  const std::string header = "body,ut,lat,lon,he,hs\n";
  const std::string vega = "VEGA,2028-11-15T17:00:00,45 24.0 N,7 04.9 E,10.0,61 24.8\n";
  // One line is no fix.
  Outcome one = Fix(header + vega);
  EXPECT_EQ(one.status, 1);
  EXPECT_NE(one.err.find("two or more lines; 1 could be read"), std::string::npos) << one.err;
  // The same body twice a minute apart: the lines are all but parallel.
  Outcome parallel = Fix(header + vega + "VEGA,2028-11-15T17:00:30,45 24.0 N,7 04.9 E,10.0,61 21.0\n");
  EXPECT_EQ(parallel.status, 1);
  EXPECT_NE(parallel.err.find("nearly parallel"), std::string::npos) << parallel.err;
  // A row that cannot be read is named; the fix is made from the others, status 1.
  Outcome bad = Fix(header + vega + "XYZ,2028-11-15T17:03:00,45 24.0 N,7 04.9 E,10.0,15 01.4\n" +
                    "ALTAIR,2028-11-15T17:06:00,45 24.0 N,7 04.9 E,10.0,49 31.2\n");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("row 3, column body: unknown body"), std::string::npos) << bad.err;
  EXPECT_EQ(Records(bad.out).at(0).at("record"), "fix");
  // Three lines far apart: they disagree, but three cannot say which is wrong.
  Outcome hat = Fix(header + vega + "CAPELLA,2028-11-15T17:03:00,45 24.0 N,7 04.9 E,10.0,15 11.4\n" +
                    "ALTAIR,2028-11-15T17:06:00,45 24.0 N,7 04.9 E,10.0,49 31.2\n");
  EXPECT_EQ(hat.status, 0);
  EXPECT_NE(hat.err.find("three lines disagree"), std::string::npos) << hat.err;
  // Their spread makes an ellipse of 24 nmi, but the lines cut well: the geometry is sound,
  // and three lines leave none out.
  EXPECT_EQ(Records(hat.out).at(0).at("warning"), "lines disagree");
  EXPECT_EQ(hat.err.find("weak"), std::string::npos) << hat.err;
  for (const Row& r : Records(hat.out)) EXPECT_NE(r.at("warning"), "outlier");
  EXPECT_EQ(Fix("", {"--sigma", "0"}).status, 2);
  EXPECT_EQ(Fix("", {"--format", "nav"}).status, 2) << "the notation is reduce's";
  // JSON: one object with its lines.
  const Outcome json = Fix(header + vega + "ALTAIR,2028-11-15T17:06:00,45 24.0 N,7 04.9 E,10.0,49 31.2\n",
                           {"--json"});
  EXPECT_EQ(json.out.rfind("{\"ut\":\"2028-11-15T17:06:00\",\"lat\":", 0), 0u) << json.out;
  EXPECT_NE(json.out.find("\"lines\":[{\"id\":\"\",\"body\":\"VEGA\""), std::string::npos) << json.out;
}

// Lines that cut flat, or a fix whose ellipse reaches far, are told as a weak fix: in the
// warning column, the JSON field and one line on standard error; the status stays 0.
TEST(FixTruth, AWeakFixIsToldButStillGiven) {
  const std::string header = "body,date,time,kind,lat,lon,he,hs\n";
  // Two Vega sights two minutes apart, both Zn 284.6 from the DR: half a minute of the second
  // reading moves this fix many miles.
  const std::string vega = "VEGA,2028-12-15,17:15:00,ZT,46 10.0 N,16 20.0 W,10.0,44 25.2\n";
  const std::string vegaAgain = "VEGA,2028-12-15,17:17:00,ZT,46 10.0 N,16 20.0 W,10.0,44 05.0\n";
  const std::string altair = "ALTAIR,2028-11-15T17:06:00,45 24.0 N,7 04.9 E,10.0,49 31.2\n";
  const std::string vegaNov = "VEGA,2028-11-15T17:00:00,45 24.0 N,7 04.9 E,10.0,61 24.8\n";
  struct Case {
    const char* name;
    std::string book;
    std::vector<std::string> args;
    bool weak;
  } const cases[] = {
      {"the Vega pair", header + vega + vegaAgain, {}, true},
      {"Vega and Altair", "body,ut,lat,lon,he,hs\n" + vegaNov + altair, {}, false},
      {"a wide cut, lines of 5 nmi error", "body,ut,lat,lon,he,hs\n" + vegaNov + altair, {"--sigma", "5"}, true},
  };
  for (const Case& c : cases) {
    const Outcome csv = Fix(c.book, c.args);
    EXPECT_EQ(csv.status, 0) << c.name << ": a weak fix is still a fix; " << csv.err;
    const Row fix = Records(csv.out).at(0);
    EXPECT_EQ(fix.at("warning"), c.weak ? "weak geometry" : "") << c.name;
    const bool told = csv.err.find("celnav fix: warning: weak fix: the best cut") != std::string::npos;
    EXPECT_EQ(told, c.weak) << c.name << ": " << csv.err;
    EXPECT_EQ(std::count(csv.err.begin(), csv.err.end(), '\n'), c.weak ? 1 : 0) << csv.err;
    std::vector<std::string> json = c.args;
    json.push_back("--json");
    const Outcome j = Fix(c.book, json);
    EXPECT_EQ(j.status, 0);
    const std::string field = std::string("\"warning\":\"") + (c.weak ? "weak geometry" : "") + '"';
    EXPECT_NE(j.out.find(field), std::string::npos) << c.name << ": " << j.out;
  }
  // The flat pair: the cut stays far under 30 degrees and the ellipse reaches far.
  const Outcome flat = Fix(header + vega + vegaAgain);
  EXPECT_GT(Num(Records(flat.out).at(0), "semi_major_nmi"), 10.0);
}

namespace {

// Gives its text, then fails as a file on a disk that can no longer be read.
class FailingInput : public std::streambuf {
 public:
  explicit FailingInput(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw std::ios_base::failure("read fault"); }

 private:
  std::string text_;
};

}  // namespace

// Both commands that read a sight book tell a read fault after the last row read and end
// with status 2; fix then makes no fix from the rows it has, which may be fewer than the book's.
TEST(SightBookInput, AReadFaultIsToldByBothCommandsAndNoFixIsMade) {
  const std::string book = kFixes[0].book;  // three lines, a fix on their own
  ASSERT_EQ(Fix(book).status, 0);
  using Command = int (*)(const std::vector<std::string>&, std::istream&, std::ostream&, std::ostream&);
  const struct {
    const char* name;
    Command run;
  } commands[] = {{"reduce", cli::RunReduceCommand}, {"fix", cli::RunFixCommand}};
  for (const auto& c : commands) {
    FailingInput buffer(book);
    std::istream in(&buffer);
    std::ostringstream out, err;
    EXPECT_EQ(c.run({}, in, out, err), 2) << c.name;
    EXPECT_EQ(err.str(), "celnav " + std::string(c.name) + ": reading the input failed after row 4\n");
    if (std::string(c.name) == "fix") {
      EXPECT_EQ(out.str(), "");
    }
  }
}

TEST(FixTruth, ABadLineAmongThousandsIsStillNamed) {
  // The four good lines of bad_line_named a thousand times over and its bad line once: the
  // leave-one-out test of every line costs the same however many lines there are (a fix of
  // 200 000 lines takes under a second), and it still finds the one that stands out.
  const TrueFix* t = nullptr;
  for (const TrueFix& f : kFixes) {
    if (std::string(f.name) == "bad_line_named") t = &f;
  }
  ASSERT_NE(t, nullptr);
  std::istringstream lines(t->book);
  std::string header, row, good;
  std::getline(lines, header);
  std::vector<std::string> rows;
  while (std::getline(lines, row)) rows.push_back(row);
  ASSERT_EQ(t->badLine, 3);
  for (int i : {0, 1, 3, 4}) good += rows[static_cast<std::size_t>(i)] + "\n";
  std::string book = header + "\n" + rows[2] + "\n";
  for (int k = 0; k < 1000; ++k) book += good;
  const Outcome run = Fix(book);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<Row> records = Records(run.out);
  ASSERT_EQ(records.size(), 4002u);
  EXPECT_EQ(records[1].at("warning"), "outlier");
  EXPECT_NE(run.err.find("the line of row 2 (id s3, ALTAIR)"), std::string::npos) << run.err;
  EXPECT_LT(Miles(Num(records[0], "lat"), Num(records[0], "lon"), t->latitude, t->longitude), 0.3);
}

TEST(FixTruth, AnIdOfAnyTextIsCopiedWholeAndItsWarningIsNeverCut) {
  // The odd line of bad_line_named given an id of a tab and 60 control bytes: JSON keeps
  // every byte of it (escaped), and the warning that quotes it still ends in its advice.
  const TrueFix* t = nullptr;
  for (const TrueFix& f : kFixes) {
    if (std::string(f.name) == "bad_line_named") t = &f;
  }
  ASSERT_NE(t, nullptr);
  std::string book = t->book;
  const std::string id = "s\t3" + std::string(60, '\x01');
  book.replace(book.find("s3,"), 2, id);
  const Outcome run = Fix(book, {"--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string escaped = "s\\u00093";
  for (int i = 0; i < 60; ++i) escaped += "\\u0001";
  EXPECT_NE(run.out.find("{\"id\":\"" + escaped + "\",\"body\":\"ALTAIR\""), std::string::npos) << run.out;
  const std::string advice = "it is left out of the fix (--keep-all keeps it)\n";
  ASSERT_GE(run.err.size(), advice.size());
  EXPECT_EQ(run.err.substr(run.err.size() - advice.size()), advice) << run.err;
}

TEST(FixTruth, IdsOfEveryLengthAreCopiedWhole) {
  // The fix keeps an id's length in a byte and the lengths from 255 on apart: ids each side
  // of that bound, and the longest on the line named, come back whole in the records and
  // the warning (which shortens it as it shortens every text it quotes).
  const TrueFix* t = nullptr;
  for (const TrueFix& f : kFixes) {
    if (std::string(f.name) == "bad_line_named") t = &f;
  }
  ASSERT_NE(t, nullptr);
  std::istringstream lines(t->book);
  std::string header, row;
  std::getline(lines, header);
  std::vector<std::string> rows;
  while (std::getline(lines, row)) rows.push_back(row);
  ASSERT_EQ(rows.size(), 5u);
  ASSERT_EQ(t->badLine, 3);
  const std::size_t lengths[] = {254, 255, 1000, 256, 0};
  std::vector<std::string> ids;
  std::string book = header + "\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string id;
    for (std::size_t k = 0; k < lengths[i]; ++k) id += static_cast<char>('a' + (k * 7 + i) % 26);
    ids.push_back(id);
    book += id + rows[i].substr(rows[i].find(',')) + "\n";
  }
  const Outcome run = Fix(book);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<Row> records = Records(run.out);
  ASSERT_EQ(records.size(), 6u);
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(records[i + 1].at("id"), ids[i]) << lengths[i];
  EXPECT_EQ(records[3].at("warning"), "outlier");
  EXPECT_NE(run.err.find("the line of row 4 (id " + cli::ShownText(ids[2]) + ", ALTAIR)"), std::string::npos)
      << run.err;
}

TEST(FixTruth, ALineIsNamedByItsRowPastRowsThatHoldNoSight) {
  // The fix keeps a sight's row as its place among the sights plus a step that changes
  // where a row holds none: past a refused row, a blank one and a second refused row, the
  // odd line (without an id) is still named by its own row, the file's seventh line.
  const TrueFix* t = nullptr;
  for (const TrueFix& f : kFixes) {
    if (std::string(f.name) == "bad_line_named") t = &f;
  }
  ASSERT_NE(t, nullptr);
  std::istringstream lines(t->book);
  std::string header, row;
  std::getline(lines, header);
  std::vector<std::string> rows;
  while (std::getline(lines, row)) rows.push_back(row);
  ASSERT_EQ(rows.size(), 5u);
  ASSERT_EQ(t->badLine, 3);
  const std::string refused = "x,NOSUCH,2028-11-15T17:00:00,,,,45 24.0 N,7 04.9 E,10.0,61 24.8,0.0";
  const std::string book = header + "\n" + rows[0] + "\n" + refused + "\n\n" + rows[1] + "\n" + refused + "\n" +
                           rows[2].substr(rows[2].find(',')) + "\n" + rows[3] + "\n" + rows[4] + "\n";
  const Outcome run = Fix(book);
  ASSERT_EQ(run.status, 1) << run.err;
  const std::vector<Row> records = Records(run.out);
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[0].at("warning"), "left out: row 7 ALTAIR, 6.3 sigma");
  EXPECT_EQ(records[3].at("warning"), "outlier");
  EXPECT_NE(run.err.find("celnav fix: warning: the line of row 7 (ALTAIR) stands"), std::string::npos) << run.err;
}
