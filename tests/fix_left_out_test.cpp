// celnav fix leaves out what it names: a line that stands out from the others (four lines
// or more, never more than a third of them), a sight whose body is below the horizon at the
// DR or whose intercept exceeds 60'; --keep-all keeps them all. The sheet is written whole
// and never over the book it is drawn from.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/file_output.h"
#include "cli/fix_command.h"
#include "nav/least_squares_fix.h"
#include "nav/sight_reduction.h"
#include "tests/command_harness.h"

namespace {

constexpr double kR = 3.14159265358979323846 / 180.0;

using command_test::Num;
using command_test::Outcome;
using command_test::Records;
using command_test::Row;

using command_test::Fix;
using command_test::Miles;

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t k = text.find(what); k != std::string::npos; k = text.find(what, k + 1)) ++n;
  return n;
}

// Four stars from 33 54 S 18 24 E, made backwards from DE405 (tools/fixes/true_fixes.txt,
// four_stars_south), the true position at the last sight -33.9, 18.4.
constexpr const char* kFourStars =
    "id,body,ut,date,time,kind,lat,lon,he,hs,ic\n"
    "s1,ACHERNAR,2028-12-20T03:00:00,,,,3358.0 S,1832.4 E,15.0,11 13.6,-0.8\n"
    "s2,CANOPUS,,2028-12-20,04:02:00,ZT,3358.0 S,1832.4 E,15.0,46 01.1,-0.8\n"
    "s3,SIRIUS,2028-12-20T03:04:00,,,,3358.0 S,1832.4 E,15.0,40 41.0,-0.8\n"
    "s4,PEACOCK,,2028-12-20,04:06:00,ZT,3358.0 S,1832.4 E,15.0,3 46.3,-0.8\n";
// Polaris, under the horizon of 34 S, and Sirius read two degrees high.
constexpr const char* kPolaris = "s5,POLARIS,2028-12-20T03:05:00,,,,3358.0 S,1832.4 E,15.0,10 00.0,-0.8\n";
constexpr const char* kSiriusHigh = "s6,SIRIUS,2028-12-20T03:04:30,,,,3358.0 S,1832.4 E,15.0,42 41.0,-0.8\n";

}  // namespace

// A sight below the horizon or with an intercept over 60' does not enter the fix (the form
// refuses FX on such a sight too): its record is marked, the warning says why, standard
// error tells each once, and the fix is that of the others.
TEST(FixLeftOut, ASightBelowTheHorizonOrFarOffDoesNotEnter) {
  const std::string book = std::string(kFourStars) + kPolaris + kSiriusHigh;
  const Outcome run = Fix(book);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<Row> records = Records(run.out);
  ASSERT_EQ(records.size(), 7u);
  EXPECT_LT(Miles(Num(records[0], "lat"), Num(records[0], "lon"), -33.9, 18.4), 0.3);
  const std::string warning = records[0].at("warning");
  EXPECT_EQ(warning.rfind("left out: s5 POLARIS, below the horizon; left out: s6 SIRIUS, intercept 1", 0), 0u)
      << warning;
  for (std::size_t i = 1; i <= 6; ++i) EXPECT_EQ(records[i].at("warning"), i >= 5 ? "outlier" : "") << i;
  // The residual of a sight left out is its distance from the fix: Sirius two degrees off
  // (and 30 seconds of its climb later).
  EXPECT_GT(std::fabs(Num(records[6], "residual_nmi")), 110.0);
  EXPECT_EQ(Count(run.err, "row 6 (id s5, POLARIS)"), 1) << run.err;
  EXPECT_EQ(Count(run.err, "row 7 (id s6, SIRIUS)"), 1) << run.err;
  EXPECT_EQ(Count(run.err, "left out of the fix"), 2) << run.err;
  // JSON marks them and carries the warning.
  const Outcome json = Fix(book, {"--json"});
  EXPECT_NE(json.out.find("\"warning\":\"" + warning + "\""), std::string::npos) << json.out;
  EXPECT_EQ(Count(json.out, "\"outlier\":true"), 2) << json.out;
  // --keep-all takes them in: the fix is then pulled far off, and nothing is left out.
  const Outcome all = Fix(book, {"--keep-all"});
  ASSERT_EQ(all.status, 0) << all.err;
  const std::vector<Row> kept = Records(all.out);
  EXPECT_GT(Miles(Num(kept[0], "lat"), Num(kept[0], "lon"), -33.9, 18.4), 5.0);
  EXPECT_EQ(kept[0].at("warning").find("left out"), std::string::npos);
  // Two sights and one of them barred: no fix, and the message says why.
  const std::string two = std::string(kFourStars).substr(0, std::string(kFourStars).find("s2,")) + kPolaris;
  const Outcome none = Fix(two);
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("1 left out, below the horizon or with an intercept over 60'"), std::string::npos)
      << none.err;
}

// Each line that stands out is left out, one at a time, while four or more are kept; no
// more than a third of the lines are ever left out; three lines can only disagree.
TEST(FixLeftOut, NoMoreThanAThirdOfTheLinesAreLeftOut) {
  // Six stars from 45 18.0 N 7 12.0 E (tools/fixes/true_fixes.txt, the readings of
  // six_stars_45_minutes_wrong made good but for the ones changed below).
  const std::string six =
      "id,body,ut,date,time,kind,lat,lon,he,hs,ic\n"
      "s1,VEGA,2028-11-15T17:00:00,,,,45 24.0 N,7 04.9 E,10.0,61 24.8,0.0\n"
      "s2,CAPELLA,,2028-11-15,17:02:00,ZT,45 24.0 N,7 04.9 E,10.0,14 54.9,0.0\n"
      "s3,ALTAIR,2028-11-15T17:04:00,,,,45 24.0 N,7 04.9 E,10.0,49 42.5,0.0\n"
      "s4,DENEB,,2028-11-15,17:06:00,ZT,45 24.0 N,7 04.9 E,10.0,84 11.3,0.0\n"
      "s5,FOMALHAUT,2028-11-15T17:08:00,,,,45 24.0 N,7 04.9 E,10.0,12 41.3,0.0\n"
      "s6,KOCHAB,,2028-11-15,17:10:00,ZT,45 24.0 N,7 04.9 E,10.0,41 18.2,0.0\n";
  const auto wrong = [](std::string b, const std::string& from, const std::string& to) {
    b.replace(b.find(from), from.size(), to);
    return b;
  };
  struct Case {
    const char* name;
    std::string book;
    int leftOut;      // want, or the most when `most`
    bool most;
    bool onTheTruth;  // the fix within 0.1 nmi of 45 18.0 N 7 12.0 E
  } const cases[] = {
      {"six, Fomalhaut 45' wrong", six, 1, false, true},
      {"six, and Vega 6' wrong", wrong(six, "61 24.8", "61 30.8"), 2, false, true},
      {"six, and Altair 6' wrong too", wrong(wrong(six, "61 24.8", "61 30.8"), "49 42.5", "49 36.5"), 2, true, false},
      {"four, two 6' wrong", wrong(wrong(kFourStars, "11 13.6", "11 19.6"), "40 41.0", "40 47.0"), 1, true, false},
  };
  for (const Case& c : cases) {
    const Outcome run = Fix(c.book);
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
    const std::vector<Row> records = Records(run.out);
    const int leftOut = Count(records[0].at("warning"), "left out:");
    if (c.most) {
      EXPECT_LE(leftOut, c.leftOut) << c.name;
    } else {
      EXPECT_EQ(leftOut, c.leftOut) << c.name;
    }
    EXPECT_EQ(Count(run.err, "left out of the fix"), leftOut) << c.name << ": " << run.err;
    if (c.onTheTruth) {
      EXPECT_LT(Miles(Num(records[0], "lat"), Num(records[0], "lon"), 45.3, 7.2), 0.1) << c.name;
    }
  }
  // Three lines: "lines disagree", none left out.
  const std::string three = wrong(kFourStars, "s4,PEACOCK,,2028-12-20,04:06:00,ZT,3358.0 S,1832.4 E,15.0,3 46.3,-0.8\n", "");
  const Outcome hat = Fix(wrong(three, "11 13.6", "11 25.6"));
  ASSERT_EQ(hat.status, 0) << hat.err;
  EXPECT_EQ(Records(hat.out)[0].at("warning"), "lines disagree");
  EXPECT_EQ(hat.err.find("left out"), std::string::npos) << hat.err;
}

namespace {

// Lines of a ship standing still at lat, lon, each Ho exact, the bodies spread round the sky.
std::vector<nav::FixLine> LinesAround(double lat, double lon, int count) {
  std::vector<nav::FixLine> lines;
  for (int k = 0; k < count; ++k) {
    const double gha = std::fmod(37.0 * k, 360.0), dec = -30.0 + std::fmod(23.0 * k, 60.0);
    lines.push_back({gha, dec, nav::ComputedAltitude(lat, dec, gha + lon), 0, 0, 0});
  }
  return lines;
}

}  // namespace

// The rounds of a long book: every bad line left out, however many, within the third.
TEST(FixLeftOut, ManyBadLinesAmongManyAreAllLeftOut) {
  struct Case {
    int lines, bad;
    std::size_t leftOut;  // want, or at most when half the lines are bad
  } const cases[] = {{6, 1, 1}, {6, 3, 2}, {12, 2, 2}, {200, 20, 20}, {3000, 300, 300}};
  for (const Case& c : cases) {
    std::vector<nav::FixLine> lines = LinesAround(40.0, -30.0, c.lines);
    // Every tenth line (or every other, for a few) read 5' to 9' wrong.
    const int step = c.lines / c.bad;
    for (int k = 0; k < c.bad; ++k) lines[static_cast<std::size_t>(k * step)].observedAltitude += (5.0 + k % 5) / 60.0;
    const nav::FixResult f = nav::FixLeavingOutBlunders(lines, 40.1, -30.1, 0);
    ASSERT_TRUE(f.ok) << c.lines << ": " << f.why;
    if (2 * c.bad < c.lines) {
      EXPECT_EQ(f.leftOut.size(), c.leftOut) << c.lines << " lines, " << c.bad << " bad";
    }
    EXPECT_LE(f.leftOut.size(), static_cast<std::size_t>(c.lines / 3));
    EXPECT_EQ(f.residual.size(), lines.size());
    if (c.leftOut == static_cast<std::size_t>(c.bad)) {
      EXPECT_LT(Miles(f.latitude, f.longitude, 40.0, -30.0), 0.02) << c.lines;
      for (int line : f.leftOut) EXPECT_EQ(line % step, 0) << "a good line left out: " << line;
    }
  }
}

namespace {

std::string TempPath(const char* name) { return ::testing::TempDir() + "celnav_left_" + name; }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// The sheet may not be written over the sight book, however the path is spelt.
TEST(FixSvgFile, ThePathOfTheBookIsRefused) {
  const std::string book = TempPath("book.csv"), link = TempPath("book_link.csv");
  { std::ofstream(book) << kFourStars; }
  std::remove(link.c_str());
  ASSERT_EQ(::link(book.c_str(), link.c_str()), 0);
  for (const std::string& sheet : {book, link}) {
    const Outcome run = Fix("", {"--svg", sheet, book});
    EXPECT_EQ(run.status, 2) << sheet;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Count(run.err, "\n"), 1) << run.err;
    EXPECT_NE(run.err.find("would be written over the sight book"), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(book), kFourStars);
  }
  // The book given as standard input (celnav fix --svg book.csv < book.csv).
  const int saved = ::dup(STDIN_FILENO), fd = ::open(book.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ::dup2(fd, STDIN_FILENO);
  const Outcome piped = Fix(kFourStars, {"--svg", book});
  ::dup2(saved, STDIN_FILENO);
  ::close(fd);
  ::close(saved);
  EXPECT_EQ(piped.status, 2) << piped.err;
  EXPECT_EQ(ReadFile(book), kFourStars);
  EXPECT_TRUE(cli::SameFile(book, link));
  EXPECT_FALSE(cli::SameFile(book, TempPath("no_such_file")));
}

// A disk that fills while the sheet is written leaves the old sheet whole, a status of 2 and
// one line; no temporary file stays behind.
TEST(FixSvgFile, AFailedWriteLeavesTheOldSheet) {
  const std::string folder = ::testing::TempDir() + "celnav_left_full/";
  ::mkdir(folder.c_str(), 0755);
  const std::string sheet = folder + "sheet.svg";
  { std::ofstream(sheet) << "the old sheet"; }
  int pipe_[2];
  ASSERT_EQ(::pipe(pipe_), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Files may grow to 4 KB: the sheet of four stars is far longer.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const Outcome run = Fix(kFourStars, {"--svg", sheet});
    const std::string said = run.err;
    if (::write(pipe_[1], said.data(), said.size()) < 0) ::_exit(99);
    ::_exit(run.status);
  }
  ::close(pipe_[1]);
  std::string err;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe_[0], buffer, sizeof buffer)) > 0;) err.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe_[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(ReadFile(sheet), "the old sheet");
  EXPECT_NE(err.find("cannot write the plotting sheet to '" + sheet + "': File too large"), std::string::npos) << err;
  // Nothing else in the folder.
  std::string listing;
  const std::string command = "ls -A " + folder;
  FILE* ls = ::popen(command.c_str(), "r");
  ASSERT_NE(ls, nullptr);
  for (int c; (c = std::fgetc(ls)) != EOF;) listing += static_cast<char>(c);
  ::pclose(ls);
  EXPECT_EQ(listing, "sheet.svg\n");
  // Without the limit the sheet is written over the old one, and keeps its permissions.
  ::chmod(sheet.c_str(), 0640);
  EXPECT_EQ(Fix(kFourStars, {"--svg", sheet}).status, 0);
  EXPECT_EQ(ReadFile(sheet).rfind("<?xml", 0), 0u);
  struct stat st {};
  ASSERT_EQ(::stat(sheet.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A round whose rest make no fix leaves nothing out: twenty-eight lines of latitude (bodies on
// the meridian) cut by two lines of longitude five miles apart, both standing out; left out
// together they would leave only parallel lines, so the fix is that of all the lines, the
// same to the bit as LeastSquaresFix gives it, every figure of every line with it.
TEST(FixLeftOut, ARoundWhoseRestMakeNoFixGivesTheFixOfAll) {
  const double lat = 40.0, lon = -30.0;
  std::vector<nav::FixLine> lines;
  for (int k = 0; k < 28; ++k) {
    const double dec = -20.0 + 1.5 * k;
    lines.push_back({-lon, dec, nav::ComputedAltitude(lat, dec, 0.0), 0, 0, 0});
  }
  for (const double off : {0.0, 5.0}) {
    const double gha = 60.0 - lon;
    lines.push_back({gha, 0.0, nav::ComputedAltitude(lat, 0.0, gha + lon) + off / 60.0, 0, 0, 0});
  }
  const nav::FixResult all = nav::LeastSquaresFix(lines, 40.1, -30.1, 0);
  ASSERT_TRUE(all.ok) << all.why;
  ASSERT_GE(all.outlier, 28);
  const nav::FixResult f = nav::FixLeavingOutBlunders(lines, 40.1, -30.1, 0);
  ASSERT_TRUE(f.ok) << f.why;
  EXPECT_TRUE(f.leftOut.empty());
  EXPECT_EQ(f.latitude, all.latitude);
  EXPECT_EQ(f.longitude, all.longitude);
  EXPECT_EQ(f.iterations, all.iterations);
  EXPECT_EQ(f.sigma, all.sigma);
  EXPECT_EQ(f.semiMajor, all.semiMajor);
  EXPECT_EQ(f.outlier, all.outlier);
  EXPECT_EQ(f.outlierRatio, all.outlierRatio);
  EXPECT_EQ(f.azimuth, all.azimuth);
  EXPECT_EQ(f.residual, all.residual);
  EXPECT_EQ(f.ratio, all.ratio);
}
