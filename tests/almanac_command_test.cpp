#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "cli/almanac_command.h"
#include "almanac/bodies.h"
#include "almanac/body_names.h"
#include "tests/harness.h"

namespace {

struct Result {
  int status;
  std::string out, err;
};

Result Almanac(const std::vector<std::string>& args,
           cli::BodyNameResolver resolve = nullptr) {
  std::ostringstream out, err;
  const int status = cli::RunAlmanacCommand(args, out, err, resolve);
  return {status, out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Degrees and minutes of a printed line "LABEL   ddd mm.m'" (hemisphere letter optional).
double PrintedDegrees(const std::string& line) {
  std::smatch m;
  const std::regex pattern(R"(([NS]?) *(\d+) (\d\d\.\d)'$)");
  if (!std::regex_search(line, m, pattern)) return -999.0;
  const double value = std::stod(m[2]) + std::stod(m[3]) / 60.0;
  return m[1] == "S" ? -value : value;
}

}  // namespace

// Every row parts its columns by two blanks or more, so that a script splits them there
// (a name holds single blanks): RIGIL KENTAURUS and its short form once ran together.
TEST(AlmanacCommand, ListsEveryBodyAndAriesWithTheFormsTheFormTakes) {
  const Result r = Almanac({"--list"});
  EXPECT_EQ(r.status, 0);
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), almanac::kBodyNames.size() + 1);
  EXPECT_EQ(lines.front(), "SUN LL           SUN     SUNLL");
  EXPECT_EQ(lines[8 + 17], "RIGIL KENTAURUS  RIGI    RIGIL KENT.");
  EXPECT_EQ(lines[8 + 25], "AL NA'IR         AL N    AL NAIR, ALNAIR");
  EXPECT_EQ(lines[8 + 51], "POLARIS          POLA");
  EXPECT_EQ(lines.back(), "ARIES            ARIES");
  // The columns of a row, split where two or more blanks stand.
  const auto columns = [](const std::string& line) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at < line.size()) {
      std::size_t gap = line.find("  ", at);
      if (gap == std::string::npos) gap = line.size();
      parts.push_back(line.substr(at, gap - at));
      at = line.find_first_not_of(' ', gap);
      if (at == std::string::npos) break;
    }
    return parts;
  };
  std::size_t shortColumn = 0, restColumn = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::vector<std::string> parts = columns(line);
    ASSERT_GE(parts.size(), 2u) << line;
    ASSERT_LE(parts.size(), 3u) << line;
    // The columns stand one under the other.
    const std::size_t second = line.find(parts[1], parts[0].size());
    if (shortColumn == 0) shortColumn = second;
    EXPECT_EQ(second, shortColumn) << line;
    if (parts.size() == 3) {
      const std::size_t third = line.find(parts[2], second + parts[1].size());
      if (restColumn == 0) restColumn = third;
      EXPECT_EQ(third, restColumn) << line;
    }
    if (i == almanac::kBodyNames.size()) {
      EXPECT_EQ(parts, (std::vector<std::string>{"ARIES", "ARIES"}));
      continue;
    }
    const std::string& name = parts[0];
    const std::string& shortest = parts[1];
    EXPECT_EQ(name, almanac::kBodyNames[i]);
    // The shortest form names the body and one letter less does not.
    EXPECT_EQ(harness::RecognisedName(shortest), name) << line;
    EXPECT_NE(harness::RecognisedName(shortest.substr(0, shortest.size() - 1)), name) << line;
    // Every other spelling names it too.
    std::istringstream rest(parts.size() > 2 ? parts[2] : "");
    for (std::string spelling; std::getline(rest, spelling, ',');) {
      if (spelling.starts_with(' ')) spelling.erase(0, 1);
      EXPECT_EQ(harness::RecognisedName(spelling), name) << line;
    }
  }
}

// A beginning that two bodies share is refused with the bodies it could mean.
TEST(AlmanacCommand, ABeginningOfTwoBodiesIsRefusedWithBoth) {
  const auto resolve = [](std::string_view name) { return std::string(harness::RecognisedName(name)); };
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"an", "2028-10-15", "22:00:00"}, "celnav almanac: body 'an' begins ANTARES and ANKAA (see --list)\n"},
      {{"--csv", "po", "2028-10-15T22:00:00", "2028-10-15T23:00:00", "60"},
       "celnav almanac: body 'po' begins POLLUX and POLARIS (see --list)\n"},
      {{"vulcan", "2028-10-15", "22:00:00"}, "celnav almanac: unknown body 'vulcan' (see --list)\n"},
  };
  for (const auto& c : cases) {
    const Result r = Almanac(c.args, resolve);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(Almanac({"pola", "2028-10-15", "22:00:00"}, resolve).status, 0);
}

TEST(AlmanacCommand, PrintsTheInstantAsANavigatorReadsIt) {
  // Want values: DE405 reduced with ERFA (tools/ephemeris/spot_values.py), 1 July 12 h UT:
  // Sun GHA 359.000431, dec N 23.046270, SD 0.262197 degrees; Aries 100.068102.
  const Result r = Almanac({"sun", "ll", "2028-07-01", "12:00:00"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 6u) << r.out;
  EXPECT_EQ(lines[0], "SUN LL  2028-07-01 12:00:00 UT");
  EXPECT_NE(lines[1].find("359 00.0'"), std::string::npos) << lines[1];
  EXPECT_NEAR(PrintedDegrees(lines[2]), 23.046270, 0.06 / 60) << lines[2];
  EXPECT_NE(lines[2].find("N 23 02.8'"), std::string::npos) << lines[2];
  EXPECT_NEAR(PrintedDegrees(lines[4]), 100.068102, 0.06 / 60) << lines[4];
  EXPECT_EQ(lines[5].substr(0, 2), "SD");
  EXPECT_NE(lines[5].find("15.7'"), std::string::npos) << lines[5];
  // Case does not matter; a quoted name gives the same page.
  EXPECT_EQ(Almanac({"Sun LL", "2028-07-01", "12:00:00"}).out, r.out);
}

TEST(AlmanacCommand, MoonHasParallaxAndStarsAndPlanetsHaveNeither) {
  const auto moon = Lines(Almanac({"MOON UL", "2028-11-17", "04:45:00"}).out);
  ASSERT_EQ(moon.size(), 7u);
  EXPECT_EQ(moon[5].substr(0, 2), "HP");
  EXPECT_NE(moon[5].find("59.3'"), std::string::npos) << moon[5];  // 0.988306 degrees
  EXPECT_NEAR(PrintedDegrees(moon[2]), -24.240791, 0.06 / 60) << moon[2];
  const auto star = Lines(Almanac({"rigil kentaurus", "2028-12-01", "04:00:00"}).out);
  ASSERT_EQ(star.size(), 5u);
  EXPECT_NE(star[2].find("S 60 57.1'"), std::string::npos) << star[2];  // -60.951766
  const auto aries = Lines(Almanac({"aries", "2028-03-20", "00:00:00"}).out);
  ASSERT_EQ(aries.size(), 2u) << "Aries is served the whole year";
  EXPECT_NEAR(PrintedDegrees(aries[1]), 178.053451, 0.06 / 60) << aries[1];
}

TEST(AlmanacCommand, ServesTheBodiesInJanuaryToJune) {
  // Want values: tools/ephemeris/spot_values.py (DE405 with ERFA).
  const auto moon = Lines(Almanac({"MOON UL", "2028-02-29", "23:30:00"}).out);
  ASSERT_EQ(moon.size(), 7u);
  EXPECT_NEAR(PrintedDegrees(moon[2]), 16.632733, 0.06 / 60) << moon[2];
  EXPECT_NE(moon[5].find("55.2'"), std::string::npos) << moon[5];  // HP 0.919428 degrees
  const auto star = Lines(Almanac({"kochab", "2028-05-25", "22:00:00"}).out);
  ASSERT_EQ(star.size(), 5u);
  EXPECT_NEAR(PrintedDegrees(star[2]), 74.039415, 0.06 / 60) << star[2];
}

TEST(AlmanacCommand, CsvRowsFromToInclusive) {
  const Result r = Almanac({"--csv", "MOON LL", "2028-07-31T22:00:00", "2028-08-01T02:00:00", "3600"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "body,ut,gha_deg,dec_deg,sha_deg,hp_arcmin,sd_arcmin");
  EXPECT_TRUE(std::regex_match(
      lines[1], std::regex(R"(MOON LL,2028-07-31T22:00:00,\d+\.\d{6,},-?\d+\.\d{6,},\d+\.\d{6,},\d+\.\d+,\d+\.\d+)")))
      << lines[1];
  EXPECT_EQ(lines[3].substr(0, 27), "MOON LL,2028-08-01T00:00:00");
  EXPECT_EQ(lines[5].substr(0, 27), "MOON LL,2028-08-01T02:00:00");
  // A row of Aries holds only its GHA; a planet has no HP and SD.
  const auto aries = Lines(Almanac({"--csv", "ARIES", "2028-01-01T00:00:00",
                                "2028-01-01T00:00:00", "60"}).out);
  ASSERT_EQ(aries.size(), 2u);
  EXPECT_TRUE(std::regex_match(aries[1], std::regex(R"(ARIES,2028-01-01T00:00:00,\d+\.\d{6,},,,,)")))
      << aries[1];
  const auto mars = Lines(Almanac({"--csv", "mars", "2028-12-31T23:59:00", "2028-12-31T23:59:59", "59"}).out);
  ASSERT_EQ(mars.size(), 3u);
  EXPECT_EQ(mars[2].substr(mars[2].size() - 2), ",,");
}

TEST(AlmanacCommand, RefusesWithOneLineAndStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"PLUTO", "2028-07-01", "00:00:00"},
      {"SUN LL", "2028-13-01", "00:00:00"},
      {"SUN LL", "2028-02-30", "00:00:00"},
      {"SUN LL", "2028-7-01", "00:00:00"},
      {"SUN LL", "2028-07-01", "24:00:00"},
      {"SUN LL", "2028-07-01", "12:00:00.5"},
      {"SUN LL", "2028-07-01", "12"},
      {"MOON LL", "2000-12-30", "23:59:59"},
      {"VENUS", "2051-01-02", "00:00:00"},
      {"ARIES", "2051-01-02", "00:00:00"},
      {"ARIES", "2000-12-30", "23:59:59"},
      {"SUN LL", "1999-07-01", "00:00:00"},
      {"SUN LL"},
      {},
      {"--csv", "SUN LL", "2028-07-01T00:00:00", "2028-07-02T00:00:00", "0"},
      {"--csv", "SUN LL", "2028-07-01T00:00:00", "2028-07-02T00:00:00", "-5"},
      {"--csv", "SUN LL", "2028-07-02T00:00:00", "2028-07-01T00:00:00", "60"},
      {"--csv", "SUN LL", "2028-07-01X00:00:00", "2028-07-02T00:00:00", "60"},
      {"--csv", "SUN", "2028-07-01T00:00:00", "2028-07-02T00:00:00", "2147483648"},
      {"--csv", "SUN", "2028-07-01T00:00:00", "2028-07-02T00:00:00", "99999999999999999999"},
      {"--csv", "SUN", "2028-07-01T00:00:00", "2028-07-02T00:00:00", "3600", "extra"},
      {"SUN", "2028-07-01", "00:00:00", "extra"},
      {"--csv", "VEGA", "2050-12-31T00:00:00", "2051-01-02T00:00:00", "60"},
      {"--csv", "VEGA", "2000-12-30T23:59:00", "2001-01-01T00:00:00", "60"},
  };
  for (const auto& args : cases) {
    const Result r = Almanac(args);
    std::string shown;
    for (const auto& a : args) shown += "[" + a + "]";
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_TRUE(r.out.empty()) << shown << ": " << r.out;
    EXPECT_EQ(Lines(r.err).size(), 1u) << shown << ": " << r.err;
  }
  EXPECT_NE(Almanac({"PLUTO", "2028-07-01", "00:00:00"}).err.find("PLUTO"), std::string::npos);
  // The refusal names the span served, margins included.
  const std::string outside = Almanac({"MOON LL", "2000-12-30", "23:59:59"}).err;
  EXPECT_NE(outside.find("outside"), std::string::npos) << outside;
  EXPECT_NE(outside.find("2000-12-31 00:00:00 to 2051-01-01 23:59:59 UT"), std::string::npos) << outside;
  EXPECT_NE(Almanac({"ARIES", "2051-01-02", "00:00:00"}).err.find("2000-12-31 00:00:00 to 2051-01-01"),
            std::string::npos);
}

// Every day of the carried years, and the Greenwich days before 1 January of the first and
// after 31 December of the last, which sights on the first and last local days reach, are
// served as the form computes them.
TEST(AlmanacCommand, ServesTheMarginDaysOfTheTables) {
  // Want values: DE405 reduced with ERFA (tools/ephemeris/spot_values.py).
  struct Case {
    std::vector<std::string> args;
    double gha, dec;  // degrees; dec unused for Aries
  };
  const Case cases[] = {
      {{"SUN UL", "2027-12-31", "18:00:00"}, 89.254904, -23.073261},
      {{"MOON LL", "2027-12-31", "21:00:00"}, 89.249848, -11.616796},
      {{"ACHERNAR", "2027-12-31", "12:00:00"}, 254.998835, -57.098174},
      {{"SUN UL", "2029-01-01", "06:00:00"}, 269.103669, -22.971570},
      {{"SIRIUS", "2028-06-30", "02:00:00"}, 207.073164, -16.756420},
      {{"ARIES", "2027-12-31", "21:00:00"}, 55.063986, 0},
      // The ends of the span, and a New Year's Eve in the tables of the year it belongs to.
      {{"SUN LL", "2000-12-31", "12:00:00"}, 359.205011, -23.052310},
      {{"SUN UL", "2051-01-01", "06:00:00"}, 269.163520, -22.995379},
      {{"SUN LL", "2026-12-31", "22:00:00"}, 149.208927, -23.043048},
      {{"MOON LL", "2026-12-31", "22:00:00"}, 230.272718, -13.391345},
  };
  for (const Case& c : cases) {
    const Result r = Almanac(c.args);
    ASSERT_EQ(r.status, 0) << c.args[1] << ": " << r.err;
    const auto lines = Lines(r.out);
    EXPECT_EQ(lines[0], c.args[0] + "  " + c.args[1] + " " + c.args[2] + " UT");
    EXPECT_NEAR(PrintedDegrees(lines[1]), c.gha, 0.06 / 60) << lines[1];
    if (c.args[0] != "ARIES") {
      EXPECT_NEAR(PrintedDegrees(lines[2]), c.dec, 0.06 / 60) << lines[2];
    }
  }
  // Rows run across the ends of the year and of the tables, dated as the calendar has them.
  const auto rows = Lines(Almanac({"--csv", "SUN LL", "2050-12-31T23:00:00", "2051-01-01T23:59:59", "43200"}).out);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].substr(0, 26), "SUN LL,2050-12-31T23:00:00");
  EXPECT_EQ(rows[2].substr(0, 26), "SUN LL,2051-01-01T11:00:00");
  EXPECT_EQ(rows[3].substr(0, 26), "SUN LL,2051-01-01T23:00:00");
  const auto june = Lines(Almanac({"--csv", "VEGA", "2028-06-30T00:00:00", "2028-07-01T00:00:00", "86400"}).out);
  ASSERT_EQ(june.size(), 3u);
  EXPECT_EQ(june[1].substr(0, 24), "VEGA,2028-06-30T00:00:00");
  EXPECT_EQ(june[2].substr(0, 24), "VEGA,2028-07-01T00:00:00");
}

TEST(AlmanacCommand, AcceptsAbbreviationsThroughTheResolver) {
  auto resolve = [](std::string_view name) -> std::string {
    return name == "ARC" ? "ARCTURUS" : name == "NOPE" ? "NOT A BODY" : "";
  };
  const Result r = Almanac({"arc", "2028-08-10", "20:00:00"}, resolve);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r.out)[0], "ARCTURUS  2028-08-10 20:00:00 UT");
  EXPECT_EQ(Almanac({"nope", "2028-08-10", "20:00:00"}, resolve).status, 2);
  EXPECT_EQ(Almanac({"arc", "2028-08-10", "20:00:00"}).status, 2);
}

TEST(AlmanacCommand, EndToEndThroughTheProgram) {
  auto run = [](const std::string& args, std::string& out) {
    const std::string command = std::string(CELNAV_BINARY) + " almanac " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    out.clear();
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string out;
  EXPECT_EQ(run("--list", out), 0);
  EXPECT_EQ(Lines(out).size(), almanac::kBodyNames.size() + 1) << out;
  EXPECT_EQ(run("'sun ul' 2028-12-21 15:15:00", out), 0) << out;
  EXPECT_NE(out.find("S 23 26.1'"), std::string::npos) << out;  // -23.435555 degrees
  EXPECT_EQ(run("vulcan 2028-12-21 15:15:00", out), 2);
  EXPECT_EQ(Lines(out).size(), 1u) << out;
}

// The instant in any spelling a sight book takes: a date and a time (also HH:MM, HHMMSS and
// DD/MM/YYYY), or one time stamp as --csv takes it; all give the same values.
TEST(AlmanacCommand, TakesEverySpellingOfTheInstantThatASightBookTakes) {
  const Result want = Almanac({"VENUS", "2028-08-14", "11:05:00"});
  ASSERT_EQ(want.status, 0) << want.err;
  const std::vector<std::vector<std::string>> spellings = {
      {"VENUS", "2028-08-14T11:05:00"}, {"VENUS", "2028-08-14T11:05:00Z"}, {"VENUS", "2028-08-14 11:05:00"},
      {"VENUS", "2028-08-14", "11:05"},  {"VENUS", "14/08/2028", "110500"}, {"VENUS", "14/8/2028", "11:05"},
  };
  for (const auto& args : spellings) {
    const Result r = Almanac(args);
    EXPECT_EQ(r.status, 0) << args[1] << ": " << r.err;
    EXPECT_EQ(r.out, want.out) << args[1];
  }
  const Result csv = Almanac({"--csv", "SUN LL", "2028-07-01 00:00:00", "2028-07-01T00:02", "60"});
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(Lines(csv.out).size(), 4u) << csv.out;
}

// The argument at fault is the one named: a step too long for any number, or a word after
// the step, is not read as part of the body's name.
TEST(AlmanacCommand, NamesTheArgumentAtFault) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--csv", "SUN LL", "2028-07-01T00:00:00", "2028-07-02T00:00:00", "2147483648"},
       "celnav almanac: malformed STEP '2147483648' (want whole seconds, 1 to 9999999)\n"},
      {{"--csv", "SUN LL", "2028-07-01T00:00:00", "2028-07-02T00:00:00", "3600", "extra"},
       "celnav almanac: unexpected 'extra' after STEP\n"},
      {{"--csv", "SUN LL", "2028-07-01T00:00:00", "2028-07-02T00:00:00"}, "celnav almanac: --csv needs BODY FROM TO STEP\n"},
      {{"--csv", "PLUTO", "2028-07-01T00:00:00", "2028-07-02T00:00:00", "60"},
       "celnav almanac: unknown body 'PLUTO' (see --list)\n"},
      {{"SUN LL", "2028-07-01", "00:00:00", "extra"},
       "celnav almanac: usage: celnav almanac BODY YYYY-MM-DD HH:MM:SS | --csv BODY FROM TO STEP | --list\n"},
  };
  for (const auto& c : cases) {
    const Result r = Almanac(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.message);
  }
}
