// celnav noon of a ship under way: noon curves made backwards from the Sun's true topocentric
// altitudes along the ship's track give the ship's latitude at the instant the record names,
// from the course and speed of the rows or from their DR positions alone; the arithmetic of
// the run; and a still ship's book as it always was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cli/noon_command.h"
#include "nav/noon_run.h"
#include "tests/command_harness.h"

namespace {

struct MovingCase {
  const char* name;
  const char* passage;  // the true meridian passage at the ship, UT
  double latitude;      // the ship's true latitude then, degrees
  double north;         // the ship's speed north, knots
  const char* rows;     // id,body,ut,lat,lon,he,hs,ic,course,speed
};

constexpr MovingCase kCases[] = {
#include "tests/noon_moving_cases.inc"
};

constexpr const char* kHeader = "id,body,ut,lat,lon,he,hs,ic,course,speed\n";
constexpr const char* kHeaderWithoutRun = "id,body,ut,lat,lon,he,hs,ic\n";
// The latitude at the instant given, from readings rounded to 0.1'.
constexpr double kToleranceMinutes = 0.2;
// The instant of the fitted passage against the true one (seconds).
constexpr double kPassageToleranceSeconds = 20.0;

using command_test::Outcome;
using command_test::Records;
using command_test::Row;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// The seconds of the day of a stamp YYYY-MM-DDTHH:MM:SS (all cases lie on one day).
double SecondsOfDay(const std::string& stamp) {
  return std::stod(stamp.substr(11, 2)) * 3600.0 + std::stod(stamp.substr(14, 2)) * 60.0 +
         std::stod(stamp.substr(17, 2));
}

// The ship's true latitude at an instant of its day, degrees.
double TrueLatitudeAt(const MovingCase& c, double seconds) {
  return c.latitude + c.north * (seconds - SecondsOfDay(c.passage)) / 3600.0 / 60.0;
}

// A row without its last `drop` columns.
std::string WithoutColumns(const std::string& row, int drop) {
  std::string r = row;
  for (int i = 0; i < drop; ++i) r = r.substr(0, r.rfind(','));
  return r;
}

// The rows of a case made over: each kept as it is, with its course and speed left empty
// (the run then from the DR of each row), or given the first row's DR.
enum class Form { CourseAndSpeed, DrPerRow, OneDr };

std::string Book(const MovingCase& c, Form form) {
  std::string book = kHeader;
  const std::vector<std::string> rows = Lines(c.rows);
  // Columns 4 and 5 (lat, lon) of the first row.
  const auto field = [](const std::string& row, int k) {
    std::size_t at = 0;
    for (int i = 0; i < k; ++i) at = row.find(',', at) + 1;
    return std::pair<std::size_t, std::size_t>(at, row.find(',', at) - at);
  };
  const auto [latAt, latLength] = field(rows[0], 3);
  const std::string firstDr = rows[0].substr(latAt, field(rows[0], 4).first + field(rows[0], 4).second - latAt);
  for (const std::string& row : rows) {
    std::string r = row;
    if (form == Form::DrPerRow) r = WithoutColumns(r, 2) + ",,";
    if (form == Form::OneDr) {
      const auto [at, length] = field(r, 3);
      const auto [lonAt, lonLength] = field(r, 4);
      r.replace(at, lonAt + lonLength - at, firstDr);
      (void)length;
    }
    book += r + "\n";
  }
  (void)latLength;
  return book;
}

const char* FormName(Form f) {
  return f == Form::CourseAndSpeed ? "course and speed" : f == Form::DrPerRow ? "DR per row" : "one DR";
}

}  // namespace

// Ships at 6, 12 and 20 kn on 16 headings with the Sun near 22 degrees, and at 12 kn with it
// near 77: the latitude at the instant of the fitted passage, and that instant near the true
// one, whether the run is told by course and speed, by the DR of each row (course and speed
// left empty), or by course and speed with one DR on every row.
TEST(NoonUnderWay, TheCurveGivesTheLatitudeAtTheTimeOfItsExtreme) {
  for (const Form form : {Form::CourseAndSpeed, Form::DrPerRow, Form::OneDr}) {
    double worst = 0;
    for (const MovingCase& c : kCases) {
      const Outcome run = command_test::RunOnBook(cli::RunNoonCommand, Book(c, form), {});
      ASSERT_EQ(run.status, 0) << c.name << " (" << FormName(form) << "): " << run.err;
      EXPECT_EQ(run.err, "") << c.name;
      const std::vector<Row> records = Records(run.out);
      ASSERT_EQ(records.size(), 1u) << c.name << ": " << run.out;
      const Row& r = records[0];
      EXPECT_EQ(r.at("sights"), "15") << c.name;
      const double at = SecondsOfDay(r.at("ut"));
      const double want = TrueLatitudeAt(c, at), got = std::stod(r.at("lat"));
      const double error = (got - want) * 60.0;
      worst = std::max(worst, std::fabs(error));
      EXPECT_NEAR(error, 0.0, kToleranceMinutes)
          << c.name << " (" << FormName(form) << "): want " << want << " got " << got << " at " << r.at("ut");
      EXPECT_NEAR(at - SecondsOfDay(c.passage), 0.0, kPassageToleranceSeconds)
          << c.name << " (" << FormName(form) << "): want " << c.passage << " got " << r.at("ut");
      EXPECT_EQ(r.at("lat_ut"), r.at("ut")) << c.name;
    }
    std::printf("[ noon under way, %s: worst latitude error %.3f' ]\n", FormName(form), worst);
  }
}

// A lone meridian altitude of a ship under way is its latitude at the instant of the sight,
// which lat_ut names; in JSON too.
TEST(NoonUnderWay, ALoneSightSaysWhichInstantItsLatitudeIsOf) {
  for (const MovingCase& c : kCases) {
    const std::string middle = Lines(c.rows)[7];  // taken at the true passage
    const Outcome run = command_test::RunOnBook(cli::RunNoonCommand, std::string(kHeader) + middle + "\n", {});
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
    const std::vector<Row> records = Records(run.out);
    ASSERT_EQ(records.size(), 1u) << c.name;
    EXPECT_EQ(records[0].at("lat_ut"), c.passage) << c.name;
    EXPECT_EQ(records[0].at("ut"), c.passage) << c.name;
    EXPECT_NEAR((std::stod(records[0].at("lat")) - c.latitude) * 60.0, 0.0, kToleranceMinutes) << c.name;
    const Outcome json = command_test::RunOnBook(cli::RunNoonCommand, std::string(kHeader) + middle + "\n", {"--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const std::string tail = ",\"lat_ut\":\"" + std::string(c.passage) + "\"}\n";
    ASSERT_GE(json.out.size(), tail.size());
    EXPECT_EQ(json.out.substr(json.out.size() - tail.size()), tail) << c.name;
  }
}

// The header and the JSON of a book with course and speed end with lat_ut; a book without
// them is written as it always was, and a ship of speed 0 is fitted as one standing still.
TEST(NoonUnderWay, LatUtOnlyWithCourseAndSpeedAndAStillShipUnchanged) {
  const MovingCase& c = kCases[0];
  const Outcome with = command_test::RunOnBook(cli::RunNoonCommand, Book(c, Form::CourseAndSpeed), {"--json"});
  ASSERT_EQ(with.status, 0) << with.err;
  EXPECT_NE(with.out.find(",\"fit_rms\":"), std::string::npos);
  EXPECT_NE(with.out.find(",\"lat_ut\":\""), std::string::npos);
  std::string noRun = kHeaderWithoutRun;
  for (const std::string& row : Lines(c.rows)) noRun += WithoutColumns(row, 2) + "\n";
  const Outcome without = command_test::RunOnBook(cli::RunNoonCommand, noRun, {"--json"});
  ASSERT_EQ(without.status, 0) << without.err;
  EXPECT_EQ(without.out.find("lat_ut"), std::string::npos);
  const Outcome csv = command_test::RunOnBook(cli::RunNoonCommand, Book(c, Form::CourseAndSpeed), {});
  EXPECT_EQ(Lines(csv.out)[0], "id,body,ut,transit,ho,dec,lat,lat_nav,sights,fit_rms,lat_ut");
  // The rows with one DR and no speed: the still ship's record, and the lat_ut column.
  std::string still = kHeaderWithoutRun, stopped = kHeader;
  for (const std::string& row : Lines(Book(c, Form::OneDr))) {
    if (row.empty() || row.rfind("id,", 0) == 0) continue;
    still += WithoutColumns(row, 2) + "\n";
    stopped += WithoutColumns(row, 1) + ",0\n";
  }
  const Outcome a = command_test::RunOnBook(cli::RunNoonCommand, still, {});
  const Outcome b = command_test::RunOnBook(cli::RunNoonCommand, stopped, {});
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> la = Lines(a.out), lb = Lines(b.out);
  ASSERT_EQ(la.size(), 2u);
  ASSERT_EQ(lb.size(), 2u);
  EXPECT_EQ(lb[1].substr(0, la[1].size() + 1), la[1] + ",");
}

// The run's arithmetic by hand: the speed made good from DR positions, and the altitude a
// run changes.
TEST(NoonUnderWay, SpeedMadeGoodAndTheAltitudeOfARun) {
  // 12 kn on 060 from 45 N 20 W for half an hour: 3' north, 5.196' east (7.348' of longitude).
  const double east = 12.0 * std::sin(60.0 * 3.14159265358979323846 / 180.0);
  const struct {
    const char* name;
    std::vector<double> hours, latitude, longitudeWest;
    double north, east;
  } kTracks[] = {
      {"060 at 12 kn", {0.0, 0.25, 0.5}, {45.0, 45.025, 45.05},
       {20.0, 20.0 - 0.25 * east / 60.0 / std::cos(45.025 * 3.14159265358979323846 / 180.0),
        20.0 - 0.5 * east / 60.0 / std::cos(45.025 * 3.14159265358979323846 / 180.0)},
       6.0, east},
      {"across the date line, west", {0.0, 1.0}, {0.0, 0.0}, {179.9, -179.9}, 0.0, -12.0},
      {"one position", {0.0, 0.1, 0.2}, {10.0, 10.0, 10.0}, {5.0, 5.0, 5.0}, 0.0, 0.0},
      {"one time", {0.3, 0.3}, {10.0, 10.1}, {5.0, 5.0}, 0.0, 0.0},
      {"places, not a track: 3 degrees in an hour", {0.0, 1.0}, {10.0, 13.0}, {5.0, 5.0}, 0.0, 0.0},
  };
  for (const auto& t : kTracks) {
    double north = 1, eastOut = 1;
    nav::SpeedMadeGood(t.hours, t.latitude, t.longitudeWest, north, eastOut);
    EXPECT_NEAR(north, t.north, 1e-6) << t.name;
    EXPECT_NEAR(eastOut, t.east, 1e-3) << t.name;
  }
  // A body on the meridian at 30 degrees' declination from 45 N (Ho 75): 6' toward it raises
  // it 6'; 6' of longitude across the meridian lowers it by cos L cos d / cos Ho x (0.1
  // degree in radians)^2 / 2 = 0.0124'.
  EXPECT_NEAR(nav::AltitudeChangeForRun(20.0, 30.0, 45.0, 20.0, 44.9, 20.0) * 60.0, 6.0, 1e-9);
  EXPECT_NEAR(nav::AltitudeChangeForRun(20.0, 30.0, 45.0, 20.0, 45.0, 20.1) * 60.0, -0.0124, 0.0002);
}
