// celnav almanac --pages: the daily pages read back against DE405 (tools/pages/true_pages.py),
// against celnav almanac and celnav plan for the same instants and places, and the PDF read
// back with pdftotext; the marks of the book, the appendices and the refusals.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/body.h"
#include "almanac/calendar.h"
#include "cli/almanac_appendix.h"
#include "cli/almanac_command.h"
#include "cli/almanac_pages.h"
#include "cli/daily_pages.h"
#include "cli/plan_command.h"
#include "tests/command_harness.h"

namespace {

struct Truth {
  const char* date;  // the first day of the opening
  char kind;         // G, D hourly GHA and declination; S, d a star's SHA and declination;
                     // T the Sun's events of the middle day; R, F moonrise and moonset
  const char* what;  // the body, the star, the event or "day k"
  int index;         // the hour, or the latitude
  double value;      // degrees, or seconds from 0 h of the day (-1e9: none)
};

constexpr Truth kTruth[] = {
#include "pages_truth_cases.inc"
};

constexpr double kNone = -1e9;

// The lines of a page.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The text of a slot of a line, without its blanks.
std::string Slot(const std::vector<std::string>& lines, int row, int column, int width) {
  if (row >= static_cast<int>(lines.size())) return "";
  const std::string& line = lines[static_cast<std::size_t>(row)];
  if (column >= static_cast<int>(line.size())) return "";
  std::string t = line.substr(static_cast<std::size_t>(column), static_cast<std::size_t>(width));
  const std::size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
  return a == std::string::npos ? "" : t.substr(a, b - a + 1);
}

// "183 18.4" as degrees; "N23 02.8" and "S 5 12.3" signed.
double Angle(std::string text) {
  double sign = 1;
  if (!text.empty() && (text[0] == 'N' || text[0] == 'S')) {
    sign = text[0] == 'S' ? -1 : 1;
    text = text.substr(1);
  }
  double degrees = 0, minutes = 0;
  if (std::sscanf(text.c_str(), "%lf %lf", &degrees, &minutes) != 2) return NAN;
  return sign * (degrees + minutes / 60.0);
}

// "05:12" (or "24:03", "-00:04") as minutes; NAN for a mark.
double Minutes(const std::string& text) {
  int h = 0, m = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (std::sscanf(text.c_str() + (negative ? 1 : 0), "%d:%d", &h, &m) != 2) return NAN;
  return (negative ? -1 : 1) * (h * 60.0 + m);
}

// Where the figures stand on the pages.
int HourRow(int hour) { return 5 + hour / 24 * 25 + hour % 24; }
// The GHA column of a body on its page (the declination 9 to the right).
int GhaColumn(const std::string& body) {
  const std::map<std::string, int> columns = {{"ARIES", 6}, {"VENUS", 16}, {"MARS", 35}, {"JUPITER", 54},
                                              {"SATURN", 73}, {"SUN", 6}, {"MOON", 25}};
  return columns.at(body);
}
int DecColumn(const std::string& body) { return body == "MOON" ? 39 : GhaColumn(body) + 9; }
bool OnRight(const std::string& body) { return body == "SUN" || body == "MOON"; }
// The rows of the latitude tables, the columns of the events.
int LatitudeRow(int latitude, bool rising) {
  for (std::size_t i = 0; i < cli::kPageLatitudes.size(); ++i) {
    if (cli::kPageLatitudes[i] == latitude) return (rising ? 5 : 40) + static_cast<int>(i);
  }
  return -1;
}
struct EventSlot {
  const char* name;
  bool rising;
  int column;
};
const std::map<std::string, EventSlot> kEventSlots = {
    {"nautical_morning", {"Nautical twilight begins", true, 65}}, {"civil_morning", {"Civil twilight begins", true, 71}},
    {"sunrise", {"Sunrise", true, 77}},       {"sunset", {"Sunset", false, 65}},
    {"civil_evening", {"Civil twilight ends", false, 71}}, {"nautical_evening", {"Nautical twilight ends", false, 77}}};

long DayNumber(const std::string& date) {
  int y = 0, m = 0, d = 0;
  std::sscanf(date.c_str(), "%d-%d-%d", &y, &m, &d);
  return almanac::DaysFromCivil(y, m, d);
}

// The two pages of the opening that begins on a date, as text.
struct OpeningText {
  std::vector<std::string> left, right;
};
OpeningText OpeningOf(const std::string& date) {
  const cli::Opening o = cli::DailyOpening(DayNumber(date), 3);
  return {Lines(cli::PageText(o.left)), Lines(cli::PageText(o.right))};
}

// A sorted key of a star's name as the page prints it, from the stored name.
std::string StarTitle(std::string name) {
  if (name == "RIGIL KENTAURUS") return "Rigil Kent.";
  if (name == "KAUS AUSTRALIS") return "Kaus Aust.";
  if (name == "ZUBENELGENUBI") return "Zuben'ubi";
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (name[i - 1] != ' ') name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  }
  return name;
}

// The row of a star on the left page, found by its name.
int StarRow(const std::vector<std::string>& left, const std::string& star) {
  for (int row = 5; row < 62; ++row) {
    if (Slot(left, row, 92, 11) == StarTitle(star)) return row;
  }
  return -1;
}

// The tolerance of an angle printed to 0.1': the rounding and the tables' own error.
constexpr double kAngleTolerance = 0.1 / 60.0;

TEST(AlmanacPagesTruth, EveryGhaAndDeclinationOfThreeOpeningsLiesWithinATenthOfAMinuteOfDe405) {
  std::map<std::string, OpeningText> openings;
  int compared = 0;
  for (const Truth& t : kTruth) {
    if (t.kind != 'G' && t.kind != 'D' && t.kind != 'S' && t.kind != 'd') continue;
    if (!openings.count(t.date)) openings[t.date] = OpeningOf(t.date);
    const OpeningText& o = openings[t.date];
    std::string shown;
    if (t.kind == 'S' || t.kind == 'd') {
      const int row = StarRow(o.left, t.what);
      ASSERT_GE(row, 0) << t.what;
      shown = Slot(o.left, row, t.kind == 'S' ? 104 : 113, 8);
    } else {
      const std::vector<std::string>& page = OnRight(t.what) ? o.right : o.left;
      shown = Slot(page, HourRow(t.index), t.kind == 'G' ? GhaColumn(t.what) : DecColumn(t.what), 8);
    }
    double off = Angle(shown) - t.value;
    if (t.kind == 'G' || t.kind == 'S') off = std::remainder(off, 360.0);
    EXPECT_LE(std::fabs(off), kAngleTolerance)
        << t.date << ' ' << t.kind << ' ' << t.what << ' ' << t.index << ": want " << t.value << " got '" << shown
        << "' (" << off * 60.0 << "')";
    ++compared;
  }
  EXPECT_EQ(compared, 3 * (72 * 13 + 57 * 2));
}

TEST(AlmanacPagesTruth, TwilightsRisingsSettingsAndTheMoonsPassagesLieWithinAMinuteOfDe405AndMarksStandForNone) {
  std::map<std::string, OpeningText> openings;
  int times = 0, marks = 0;
  for (const Truth& t : kTruth) {
    if (t.kind != 'T' && t.kind != 'R' && t.kind != 'F' && t.kind != 'U' && t.kind != 'L') continue;
    if (!openings.count(t.date)) openings[t.date] = OpeningOf(t.date);
    const std::vector<std::string>& right = openings[t.date].right;
    std::string shown;
    if (t.kind == 'T') {
      const EventSlot& e = kEventSlots.at(t.what);
      shown = Slot(right, LatitudeRow(t.index, e.rising), e.column, 5);
    } else if (t.kind == 'U' || t.kind == 'L') {
      // The Moon's meridian passages in the table of the days.
      shown = Slot(right, 85 + (t.what[4] - '0'), t.kind == 'U' ? 28 : 34, 5);
    } else {
      const int day = t.what[4] - '0';
      shown = Slot(right, LatitudeRow(t.index, t.kind == 'R'), 83 + 6 * day, 5);
    }
    const double minutes = Minutes(shown);
    if (t.value == kNone) {
      EXPECT_TRUE(std::isnan(minutes)) << t.date << ' ' << t.kind << ' ' << t.what << ' ' << t.index
                                       << ": want a mark, got '" << shown << "'";
      ++marks;
    } else {
      EXPECT_LE(std::fabs(minutes * 60.0 - t.value), 60.0)
          << t.date << ' ' << t.kind << ' ' << t.what << ' ' << t.index << ": want " << t.value / 60.0 << " min, got '"
          << shown << "'";
      ++times;
    }
  }
  EXPECT_EQ(times + marks, 3 * 31 * (6 + 6) + 3 * 3 * 2);
  // The June opening has the midnight sun and the December one the polar night at 72 N.
  EXPECT_GT(marks, 10);
}

TEST(AlmanacPagesTruth, TheMoonsAgeAndLitShareAreThoseOfDe405) {
  std::map<std::string, OpeningText> openings;
  int compared = 0;
  for (const Truth& t : kTruth) {
    if (t.kind != 'A' && t.kind != 'P') continue;
    if (!openings.count(t.date)) openings[t.date] = OpeningOf(t.date);
    const int row = 85 + (t.what[4] - '0');
    if (t.kind == 'A') {
      // Whole days since the new Moon: the age less its fraction.
      const double age = std::stod(Slot(openings[t.date].right, row, 43, 4));
      EXPECT_TRUE(age <= t.value + 0.1 && age >= t.value - 1.1) << t.date << ' ' << t.what << ": want " << t.value
                                                                 << " days, got " << age;
    } else {
      const std::string shown = Slot(openings[t.date].right, row, 49, 6);
      EXPECT_NEAR(std::stod(shown), t.value, 1.0) << t.date << ' ' << t.what << ": '" << shown << "'";
    }
    ++compared;
  }
  EXPECT_EQ(compared, 3 * 3 * 2);
}

// The output of celnav almanac on its arguments.
std::string Almanac(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  EXPECT_EQ(cli::RunAlmanacCommand(args, out, err), 0) << err.str();
  return out.str();
}

// The value of a line "NAME   value" of celnav almanac's output.
double AlmanacLine(const std::string& text, const std::string& name) {
  for (const std::string& line : Lines(text)) {
    if (line.rfind(name, 0) == 0 && line.size() > 10 && line[name.size()] == ' ') {
      std::string v = line.substr(10);
      v.erase(std::remove(v.begin(), v.end(), '\''), v.end());
      const std::size_t a = v.find_first_not_of(' ');
      return Angle(v.substr(a));
    }
  }
  return NAN;
}

// The pages of an opening as celnav almanac --pages writes them: the left and the right page.
OpeningText PagesCommand(const std::string& from, const std::string& to) {
  const std::string text = Almanac({"--pages", from, to});
  const std::size_t feed = text.find('\f');
  const std::vector<std::string> all = Lines(text.substr(0, feed));
  // The left page is 88 lines, a blank line, then the right page.
  OpeningText o;
  o.left.assign(all.begin(), all.begin() + 88);
  o.right.assign(all.begin() + 89, all.end());
  return o;
}

TEST(AlmanacPagesAgree, EveryHourlyFigureIsWhatCelnavAlmanacGivesForThatHour) {
  const OpeningText o = PagesCommand("2031-03-19", "2031-03-21");
  const long first = almanac::DaysFromCivil(2031, 3, 19);
  for (int h = 0; h < 72; ++h) {
    int y = 0, m = 0, d = 0;
    almanac::CivilFromDays(first + h / 24, y, m, d);
    char date[16], time[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", y, m, d);
    std::snprintf(time, sizeof time, "%02d:00:00", h % 24);
    for (const std::string body : {"SUN LL", "MOON LL", "VENUS", "MARS", "JUPITER", "SATURN"}) {
      const std::string shown = Almanac({body, date, time});
      const std::string key = body.substr(0, body.find(' '));
      const std::vector<std::string>& page = OnRight(key) ? o.right : o.left;
      EXPECT_EQ(Angle(Slot(page, HourRow(h), GhaColumn(key), 8)), AlmanacLine(shown, "GHA")) << body << ' ' << h;
      EXPECT_EQ(Angle(Slot(page, HourRow(h), DecColumn(key), 8)), AlmanacLine(shown, "Dec")) << body << ' ' << h;
      if (key == "MOON") {
        const std::size_t at = shown.find("HP ");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(std::stod(Slot(page, HourRow(h), 53, 4)), std::stod(shown.substr(at + 3))) << h;
      }
    }
    EXPECT_EQ(Angle(Slot(o.left, HourRow(h), 6, 8)), AlmanacLine(Almanac({"ARIES", date, time}), "GHA Aries")) << h;
  }
  // The 57 stars at 0 h of the middle day (Polaris has its own table).
  int stars = 0;
  for (const almanac::Body& b : almanac::kCatalogue) {
    if (!b.IsStar() || b.name == "POLARIS") continue;
    const std::string star(b.name);
    const std::string shown = Almanac({star, "2031-03-20", "00:00:00"});
    const int row = StarRow(o.left, star);
    ASSERT_GE(row, 0) << star;
    EXPECT_EQ(Angle(Slot(o.left, row, 104, 8)), AlmanacLine(shown, "SHA")) << star;
    EXPECT_EQ(Angle(Slot(o.left, row, 113, 8)), AlmanacLine(shown, "Dec")) << star;
    ++stars;
  }
  EXPECT_EQ(stars, 57);
  // The planets' SHA at 0 h of the middle day, under the stars.
  const char* planets[] = {"VENUS", "MARS", "JUPITER", "SATURN"};
  for (int k = 0; k < 4; ++k) {
    const std::string shown = Almanac({planets[k], "2031-03-20", "00:00:00"});
    EXPECT_EQ(Angle(Slot(o.left, 64 + k, 104, 8)), AlmanacLine(shown, "SHA")) << planets[k];
  }
  // The semi-diameters at 12 h: the Sun's of the middle day, the Moon's of each day.
  const auto sdOf = [](const std::string& text) {
    const std::size_t at = text.find("\nSD ");
    std::string v = text.substr(text.find_first_not_of(' ', at + 4));
    return v.substr(0, v.find('\''));
  };
  const std::string sd = Slot(o.right, 80, 0, 57);
  EXPECT_EQ(sd.rfind("SD " + sdOf(Almanac({"SUN LL", "2031-03-20", "12:00:00"})) + "  d ", 0), 0u) << sd;
  std::string moon = "SD";
  for (const char* day : {"2031-03-19", "2031-03-20", "2031-03-21"}) {
    moon += "  " + sdOf(Almanac({"MOON LL", day, "12:00:00"}));
  }
  EXPECT_NE(sd.find(moon), std::string::npos) << sd << " | " << moon;
}

// The minutes from 0 h of a date of a plan's UT "2028-09-15 05:09", or NAN for "none".
double PlanMinutes(const std::string& plan, const std::string& label, long dayNumber) {
  for (const std::string& line : Lines(plan)) {
    if (line.rfind(label, 0) != 0) continue;
    std::smatch m;
    if (!std::regex_search(line, m, std::regex(R"((\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d))"))) return NAN;
    const auto n = [&m](int i) { return std::stoi(m[i].str()); };
    return (almanac::DaysFromCivil(n(1), n(2), n(3)) - dayNumber) * 1440.0 + n(4) * 60 + n(5);
  }
  return NAN;
}

TEST(AlmanacPagesAgree, EveryTwilightSunriseAndSunsetIsWhatCelnavPlanGivesAtLongitudeZero) {
  // A polar night at 72 N and the pages' latitudes down to 60 S, a month's end in the middle.
  for (const auto& [from, to, middle] : {std::tuple{"2028-12-30", "2029-01-01", "2028-12-31"},
                                         std::tuple{"2033-06-20", "2033-06-22", "2033-06-21"}}) {
    const OpeningText o = PagesCommand(from, to);
    const long day = DayNumber(middle);
    for (int lat : cli::kPageLatitudes) {
      const std::string latitude = std::to_string(lat) + ".0";
      const command_test::Outcome plan =
          command_test::RunWithArgs(cli::RunPlanCommand, {latitude, "0", middle, "--zone", "0"});
      ASSERT_EQ(plan.status, 0) << plan.err;
      for (const auto& [key, e] : kEventSlots) {
        const std::string shown = Slot(o.right, LatitudeRow(lat, e.rising), e.column, 5);
        const double want = PlanMinutes(plan.out, e.name, day);
        if (std::isnan(want)) {
          EXPECT_TRUE(std::isnan(Minutes(shown))) << middle << ' ' << lat << ' ' << key << ": '" << shown << "'";
        } else {
          EXPECT_EQ(Minutes(shown), want) << middle << ' ' << lat << ' ' << key;
        }
      }
    }
  }
}

TEST(AlmanacPagesAgree, TheSunsMeridianPassageIsCelnavPlansLocalApparentNoonToTheMinute) {
  const OpeningText o = PagesCommand("2030-11-02", "2030-11-04");
  for (int k = 0; k < 3; ++k) {
    char date[16];
    std::snprintf(date, sizeof date, "2030-11-%02d", 2 + k);
    const command_test::Outcome plan = command_test::RunWithArgs(cli::RunPlanCommand, {"0", "0", date, "--zone", "0"});
    int h = 0, m = 0, s = 0;
    const std::size_t at = plan.out.find("Local apparent noon");
    ASSERT_NE(at, std::string::npos);
    std::sscanf(plan.out.c_str() + at + 26, "%d:%d:%d", &h, &m, &s);
    const double page = Minutes(Slot(o.right, 85 + k, 20, 6));
    EXPECT_LE(std::fabs(page * 60.0 - (h * 3600 + m * 60 + s)), 30.5) << date;
  }
}

// Runs the program with arguments; the status, standard output and standard error.
command_test::Outcome Program(const std::string& args, const std::string& folder) {
  const std::string out = folder + "/out", err = folder + "/err";
  const int status = std::system((std::string(CELNAV_BINARY) + " " + args + " >" + out + " 2>" + err).c_str());
  std::ifstream o(out), e(err);
  std::stringstream os, es;
  os << o.rdbuf();
  es << e.rdbuf();
  return {WEXITSTATUS(status), os.str(), es.str()};
}

// A fresh folder for the files of one test.
std::string Folder(const std::string& name) {
  std::string folder = ::testing::TempDir() + "celnav_pages_" + name + "_" + std::to_string(::getpid());
  std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str());
  return folder;
}

// The words of a text, in order, the PDF's squares read as the text pages write them.
std::vector<std::string> Words(std::string text) {
  for (const auto& [drawn, written] : {std::pair<std::string, std::string>{"\u25A1", "++++"}, {"\u25A0", "----"}}) {
    for (std::size_t at = text.find(drawn); at != std::string::npos; at = text.find(drawn, at)) {
      text.replace(at, drawn.size(), written);
    }
  }
  std::vector<std::string> words;
  std::istringstream in(text);
  std::string w;
  while (in >> w) {
    // Rules are drawn as lines in the PDF: they are no words.
    if (w.find_first_not_of('-') != std::string::npos || w == "----") words.push_back(w);
  }
  return words;
}

TEST(AlmanacPagesPdf, PdftotextReadsBackEveryWordOfTheTextPagesPageByPage) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  const std::string folder = Folder("pdf");
  const command_test::Outcome text = Program("almanac --pages 2028-06-20 2028-06-22", folder);
  ASSERT_EQ(text.status, 0) << text.err;
  for (const char* paper : {"a4", "letter"}) {
    const std::string pdf = folder + "/pages.pdf";
    const command_test::Outcome made =
        Program(std::string("almanac --pages 2028-06-20 2028-06-22 --paper ") + paper + " --pdf " + pdf, folder);
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "");
    ASSERT_EQ(std::system(("pdftotext -layout " + pdf + " " + folder + "/pdf.txt").c_str()), 0);
    std::ifstream in(folder + "/pdf.txt");
    std::stringstream read;
    read << in.rdbuf();
    // Page by page: the text pages part their pages by form feeds, as pdftotext does.
    std::vector<std::string> textPages, pdfPages;
    std::string all = text.out;
    const std::size_t blank = all.find("\n\n");  // the left and the right page of the opening
    all.replace(blank, 2, "\n\f");
    for (std::size_t a = 0, b = 0; a <= all.size(); a = b + 1) {
      b = all.find('\f', a);
      if (b == std::string::npos) b = all.size();
      textPages.push_back(all.substr(a, b - a));
    }
    const std::string r = read.str();
    for (std::size_t a = 0, b = 0; a < r.size(); a = b + 1) {
      b = r.find('\f', a);
      if (b == std::string::npos) b = r.size();
      if (b > a) pdfPages.push_back(r.substr(a, b - a));
    }
    ASSERT_EQ(pdfPages.size(), textPages.size()) << paper;
    for (std::size_t i = 0; i < textPages.size(); ++i) {
      const std::vector<std::string> a = Words(pdfPages[i]), b = Words(textPages[i]);
      std::size_t k = 0;
      while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
      EXPECT_TRUE(k == a.size() && k == b.size())
          << paper << " page " << i + 1 << " word " << k << ": pdf '" << (k < a.size() ? a[k] : "") << "' text '"
          << (k < b.size() ? b[k] : "") << "'";
    }
  }
}

TEST(AlmanacPagesPdf, TheFileIsWrittenWholeAndNeverOverStandardOutput) {
  const std::string folder = Folder("whole");
  const std::string pdf = folder + "/pages.pdf";
  {
    std::ofstream(pdf) << "old";
  }
  // A folder that does not exist: nothing is written and the old file stands.
  command_test::Outcome r = Program("almanac --pages 2028-06-20 2028-06-20 --pdf " + folder + "/none/p.pdf", folder);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("cannot write the pages"), std::string::npos) << r.err;
  // The path of standard output is refused before anything is worked.
  const int status = std::system((std::string(CELNAV_BINARY) + " almanac --pages 2028-06-20 2028-06-20 --pdf " + pdf +
                                  " >>" + pdf + " 2>" + folder + "/err").c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream kept(pdf);
  std::string old;
  kept >> old;
  EXPECT_EQ(old, "old");
  // Written: a PDF, and no temporary file left beside it.
  r = Program("almanac --pages 2028-06-20 2028-06-20 --pdf " + pdf, folder);
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(pdf);
  std::string head(5, ' ');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  EXPECT_EQ(std::system(("test -z \"$(ls -A " + folder + " | grep -v -x -e pages.pdf -e out -e err)\"").c_str()), 0);
}

// Cairo is loaded only for a PDF: a library that cannot be loaded, or is not cairo, ends the
// command in one line before any page is worked (a span of two months tells no progress), and
// the file at FILE stays as it was.
TEST(AlmanacPagesPdf, CairoThatCannotBeLoadedIsSaidInOneLineAndNothingIsWritten) {
  struct Case {
    const char* library;
    const char* message;
  };
  const Case cases[] = {
      {"libcairo-absent.so.2",
       "cannot draw the PDF: libcairo-absent.so.2 cannot be loaded (cannot open shared object file: No such file or "
       "directory)\n"},
      // A library that loads but holds none of cairo's functions: the first one drawn with is named.
      {"libm.so.6", "cannot draw the PDF: libm.so.6 cannot be loaded (it has no cairo_pdf_surface_create_for_stream)\n"},
  };
  const std::string folder = Folder("nocairo");
  const std::string pdf = folder + "/pages.pdf";
  for (const Case& c : cases) {
    {
      std::ofstream(pdf) << "old";
    }
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunAlmanacPages({"2028-06-01", "2028-07-31", "--pdf", pdf}, out, err, c.library), 2) << c.library;
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), std::string("celnav almanac: ") + c.message);
    std::ifstream kept(pdf);
    std::string old;
    kept >> old;
    EXPECT_EQ(old, "old") << c.library;
  }
  // The pages as text need no cairo.
  std::ostringstream out, err;
  EXPECT_EQ(cli::RunAlmanacPages({"2028-06-20", "2028-06-20"}, out, err, "libcairo-absent.so.2"), 0);
  EXPECT_NE(out.str(), "");
}

TEST(AlmanacPagesCommand, RefusesWhatItCannotPrintInOneLine) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--pages", "2000-12-31", "2001-01-02"}, "--pages takes dates from 2001-01-01 to 2050-12-31, not '2000-12-31'"},
      {{"--pages", "2050-12-30", "2051-01-01"}, "--pages takes dates from 2001-01-01 to 2050-12-31, not '2051-01-01'"},
      {{"--pages", "2028-06-22", "2028-06-20"}, "TO is before FROM"},
      {{"--pages", "2028-06-22"}, "usage: celnav almanac --pages FROM TO [--pdf FILE] [--paper a4|letter]"},
      {{"--pages", "2028-06-20", "2028-06-22", "--paper", "a5"}, "--paper takes a4 or letter, not 'a5'"},
      {{"--pages", "2028-13-01", "2028-06-22"}, "FROM: "},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunAlmanacCommand(c.args, out, err), 2) << c.message;
    const std::string said = err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(said.rfind(std::string("celnav almanac: ") + c.message, 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
}

TEST(AlmanacPagesCommand, TellsProgressOnlyForASpanLongerThanAMonth) {
  std::ostringstream out, err;
  ASSERT_EQ(cli::RunAlmanacCommand({"--pages", "2050-12-01", "2050-12-31"}, out, err), 0);
  EXPECT_EQ(err.str(), "");
  std::ostringstream out2, err2;
  ASSERT_EQ(cli::RunAlmanacCommand({"--pages", "2050-11-30", "2050-12-31"}, out2, err2), 0);
  EXPECT_EQ(err2.str(),
            "celnav almanac: pages to 2050-12-02 done (1 of 11 openings)\n"
            "celnav almanac: pages to 2050-12-31 done (11 of 11 openings)\n");
  // The last day of the almanac is printed with its Moon and its twilights.
  const std::string last = out2.str().substr(0, out2.str().find("INCREMENTS"));
  EXPECT_NE(last.find("Times: UT at the meridian of Greenwich"), std::string::npos);
  EXPECT_NE(last.find("2050 DECEMBER 30, 31 (FRI., SAT.)"), std::string::npos);
  // 31 openings of the text pages and their appendices, a page each after the first.
  const std::string pages = out2.str();
  EXPECT_EQ(std::count(pages.begin(), pages.end(), '\f'), 11 - 1 + 30 + 2 + 2);
}

}  // namespace

namespace {

// The lines of the first Polaris page of a year's appendices.
std::vector<std::string> PolarisPage(int year) {
  for (const cli::Page& p : cli::AppendixPages(year, year)) {
    const std::string text = cli::PageText(p);
    if (text.find("POLARIS (POLE STAR) TABLE " + std::to_string(year)) != std::string::npos) return Lines(text);
  }
  return {};
}

// The first line at or after `from` that begins with a text.
int LineStarting(const std::vector<std::string>& lines, const std::string& text, int from) {
  for (int i = from; i < static_cast<int>(lines.size()); ++i) {
    if (lines[static_cast<std::size_t>(i)].rfind(text, 0) == 0) return i;
  }
  return -1;
}

TEST(AlmanacPagesAppendix, ThePolarisTableGivesTheLatitudeOfAnAltitudeWorkedFromTheStarsPlace) {
  // Latitude, LHA Aries (within the first page's 0 to 239 degrees), month (1 to 12).
  struct Case {
    int latitude, lha, month;
  };
  constexpr Case kCases[] = {{10, 5, 1}, {30, 47, 3}, {45, 93, 6}, {50, 128, 7}, {60, 171, 9}, {68, 236, 12}, {20, 200, 11}};
  constexpr int kLatitudes[] = {0, 10, 20, 30, 40, 45, 50, 55, 60, 62, 64, 66, 68};
  const std::vector<std::string> page = PolarisPage(2028);
  ASSERT_FALSE(page.empty());
  constexpr double kR = 3.14159265358979323846 / 180.0;
  for (const Case& c : kCases) {
    // The star's place on the 15th of the month, from the almanac; the altitude at that LHA.
    std::ostringstream out, err;
    char date[16];
    std::snprintf(date, sizeof date, "2028-%02d-15", c.month);
    ASSERT_EQ(cli::RunAlmanacCommand({"POLARIS", date, "00:00:00"}, out, err), 0);
    const double sha = AlmanacLine(out.str(), "SHA"), dec = AlmanacLine(out.str(), "Dec");
    const double t = (c.lha + sha) * kR, l = c.latitude * kR, d = dec * kR;
    const double ho = std::asin(std::sin(l) * std::sin(d) + std::cos(l) * std::cos(d) * std::cos(t)) / kR;
    // The table: the block of the LHA, its column, the rows of a0, a1 and a2.
    const int block = c.lha / 120, column = 11 + (c.lha % 120) / 10 * 8;
    int header = -1;
    for (int b = 0; b <= block; ++b) header = LineStarting(page, "LHA ARIES", header + 1);
    ASSERT_GE(header, 0);
    const double a0 = Angle(Slot(page, header + 2 + c.lha % 10, column, 7));
    const int a1Row = LineStarting(page, "a1 Lat.", header);
    int latitudeIndex = 0;
    while (kLatitudes[latitudeIndex] != c.latitude) ++latitudeIndex;
    const double a1 = std::stod(Slot(page, a1Row + 1 + latitudeIndex, column, 7)) / 60.0;
    const double a2 = std::stod(Slot(page, LineStarting(page, "a2 Month", header) + c.month, column, 7)) / 60.0;
    const double latitude = ho - 1.0 + a0 + a1 + a2;
    // The book's accuracy: a few tenths, the three entries rounded to 0.1' each.
    EXPECT_NEAR(latitude, c.latitude, 0.3 / 60.0)
        << c.latitude << ' ' << c.lha << ' ' << c.month << ": got " << (latitude - c.latitude) * 60.0 << "'";
  }
}

}  // namespace

namespace {

// Runs the program with the dynamic loader's list of the libraries it opens on standard
// error; whether libcairo is among them.
bool OpensCairo(const std::string& args, const std::string& folder) {
  const std::string err = folder + "/loaded";
  std::system(("LD_DEBUG=files " + std::string(CELNAV_BINARY) + " " + args + " >/dev/null 2>" + err).c_str());
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  return text.str().find("libcairo.so") != std::string::npos;
}

}  // namespace

// Cairo is loaded by the commands that write a PDF alone: a sight book's reduction keeps
// clear of it and of the libraries under it, and so within its few megabytes.
TEST(AlmanacPagesPdf, CairoIsOpenedOnlyToWriteAPdf) {
  const std::string folder = Folder("loaded");
  {
    std::ofstream book(folder + "/book.csv");
    book << "id,body,ut,lat,lon,he,hs\n1,SUN LL,2028-07-01T12:00:00,40.0,-70.0,3.0,60 00.0\n";
  }
  EXPECT_FALSE(OpensCairo("reduce " + folder + "/book.csv", folder));
  EXPECT_FALSE(OpensCairo("almanac --pages 2028-06-20 2028-06-20", folder));
  EXPECT_TRUE(OpensCairo("almanac --pages 2028-06-20 2028-06-20 --pdf " + folder + "/pages.pdf", folder));
  std::ifstream pdf(folder + "/pages.pdf", std::ios::binary);
  std::string head(5, '\0');
  pdf.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
}
