// The GPX and KML files of fix, noon and lunar read back by a real reader (gpsbabel): the
// waypoints with their coordinates and times, each line of position through the fix at
// its residual, the ellipse, the lines left out apart, the text escaped, the longitudes of
// the lunars at the DR latitude; and the faults of the paths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/fix_command.h"
#include "cli/lunar_command.h"
#include "cli/noon_command.h"
#include "cli/svg_writer.h"
#include "cli/track_files.h"
#include "tests/command_harness.h"

namespace {

using command_test::Num;
using command_test::Records;
using command_test::RunOnBook;

constexpr double kR = 3.14159265358979323846 / 180.0;

bool HaveGpsbabel() { return std::system("command -v gpsbabel >/dev/null 2>&1") == 0; }

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Temp(const std::string& name) { return ::testing::TempDir() + "celnav_track_" + name; }

// A point and a track as the reader gives them back.
struct Point {
  double latitude, longitude;
};
struct Read {
  std::vector<std::pair<std::string, Point>> waypoints;  // name, position
  std::vector<std::string> waypointTimes;
  std::vector<std::pair<std::string, std::vector<Point>>> tracks;
};

// The file read by gpsbabel (its format given) and written out again as GPX, then taken
// apart.
bool ReadBack(const std::string& path, const char* format, Read& read) {
  const std::string out = path + ".back.gpx";
  const std::string command = "gpsbabel -w -t -i " + std::string(format) + " -f '" + path + "' -o gpx -F '" + out + "'";
  if (std::system(command.c_str()) != 0) return false;
  const std::string text = Slurp(out);
  const std::regex wpt(R"re(<wpt lat="([-0-9.]+)" lon="([-0-9.]+)">([\s\S]*?)</wpt>)re");
  const std::regex name(R"re(<name>([^<]*)</name>)re"), time(R"re(<time>([^<]*)</time>)re");
  const std::regex trk(R"re(<trk>([\s\S]*?)</trk>)re");
  const std::regex trkpt(R"re(<trkpt lat="([-0-9.]+)" lon="([-0-9.]+)")re");
  for (std::sregex_iterator i(text.begin(), text.end(), wpt), end; i != end; ++i) {
    std::smatch n, t;
    const std::string body = (*i)[3];
    std::regex_search(body, n, name);
    read.waypoints.push_back({n[1], {std::stod((*i)[1]), std::stod((*i)[2])}});
    read.waypointTimes.push_back(std::regex_search(body, t, time) ? t[1].str() : "");
  }
  for (std::sregex_iterator i(text.begin(), text.end(), trk), end; i != end; ++i) {
    const std::string body = (*i)[1];
    std::smatch n;
    std::regex_search(body, n, name);
    std::vector<Point> points;
    for (std::sregex_iterator p(body.begin(), body.end(), trkpt); p != end; ++p) {
      points.push_back({std::stod((*p)[1]), std::stod((*p)[2])});
    }
    read.tracks.push_back({n[1], points});
  }
  return true;
}

// Miles north and east of a point from another, on the plotting sheet's scale.
void Plane(const Point& from, const Point& to, double& north, double& east) {
  north = (to.latitude - from.latitude) * 60;
  east = (to.longitude - from.longitude) * 60 * std::cos(from.latitude * kR);
}

// The five stars of the README, Altair 4' high and left out; the id of Altair tries the
// escaping, and the DR of every row comes from a receiver lying 45 18.5' N 7 12.0' E.
constexpr const char* kBook =
    "id,body,ut,lat,lon,he,hs,ic\n"
    "s1,VEGA,2028-11-15T17:00:00,,,10.0,61 24.8,0.0\n"
    "s2,CAPELLA,2028-11-15T17:02:00,,,10.0,14 54.9,0.0\n"
    "\"s3 <&\"\"'>\xff\",ALTAIR,2028-11-15T17:04:00,,,10.0,49 46.5,0.0\n"
    "s4,DENEB,2028-11-15T17:06:00,,,10.0,84 11.3,0.0\n"
    "s5,FOMALHAUT,2028-11-15T17:08:00,,,10.0,11 56.3,0.0\n";

std::string ReceiverLog() {
  std::string log;
  for (const char* body :
       {"GPRMC,165500,A,4518.500,N,00712.000,E,0,0,151128,,", "GPRMC,170000,A,4518.500,N,00712.000,E,0,0,151128,,",
        "GPRMC,170500,A,4518.500,N,00712.000,E,0,0,151128,,", "GPRMC,171000,A,4518.500,N,00712.000,E,0,0,151128,,"}) {
    unsigned sum = 0;
    for (const char* c = body; *c; ++c) sum ^= static_cast<unsigned char>(*c);
    char line[128];
    std::snprintf(line, sizeof line, "$%s*%02X\n", body, sum);
    log += line;
  }
  return log;
}

TEST(TrackFiles, FixReadBackByARealReader) {
  if (!HaveGpsbabel()) GTEST_SKIP() << "gpsbabel is not installed";
  const std::string gpx = Temp("fix.gpx"), kml = Temp("fix.kml"), log = Temp("fix.nmea");
  std::ofstream(log) << ReceiverLog();
  const command_test::Outcome r =
      RunOnBook(cli::RunFixCommand, kBook, {"--gpx", gpx, "--kml", kml, "--nmea", log});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto records = Records(r.out);
  const command_test::Row& fixRecord = records.at(0);
  const Point fix{Num(fixRecord, "lat"), Num(fixRecord, "lon")};
  // The book was made from 45 18.0' N 7 12.0' E: the fix lies half a mile south of the
  // receiver, within the 0.04 miles the README gives for the fix of these sights.
  EXPECT_NEAR(Num(fixRecord, "gnss_error_nmi"), 0.5, 0.05);
  EXPECT_NEAR(Num(fixRecord, "gnss_bearing"), 180.0, 6.0);
  // The escaped id as written.
  EXPECT_NE(Slurp(gpx).find("s3 &lt;&amp;&quot;&apos;&gt;? ALTAIR"), std::string::npos);
  EXPECT_NE(Slurp(kml).find("s3 &lt;&amp;&quot;&apos;&gt;? ALTAIR"), std::string::npos);
  for (const auto& [path, format] : {std::pair{gpx, "gpx"}, std::pair{kml, "kml"}}) {
    SCOPED_TRACE(format);
    Read read;
    ASSERT_TRUE(ReadBack(path, format, read));
    // The fix, the DR and the receiver, at the time of the fix.
    ASSERT_EQ(read.waypoints.size(), 3u);
    const struct {
      const char* name;
      double latitude, longitude;
    } want[] = {{"FIX 17:08:00", fix.latitude, fix.longitude},
                {"DR 17:08:00", 45.308333333, 7.2},
                {"GNSS 17:08:00", 45.308333333, 7.2}};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(read.waypoints[i].first, want[i].name);
      EXPECT_NEAR(read.waypoints[i].second.latitude, want[i].latitude, 6e-7);
      EXPECT_NEAR(read.waypoints[i].second.longitude, want[i].longitude, 6e-7);
      EXPECT_EQ(read.waypointTimes[i], "2028-11-15T17:08:00Z");
    }
    // Each line through the fix at its residual, crossing it; the ellipse closed, its
    // axes those of the fix record.
    std::map<std::string, double> residual;
    for (std::size_t i = 1; i < records.size(); ++i) {
      residual[records[i].at("body")] = Num(records[i], "residual_nmi");
    }
    ASSERT_EQ(read.tracks.size(), 6u);
    int lines = 0, leftOut = 0, ellipses = 0;
    for (const auto& [name, points] : read.tracks) {
      SCOPED_TRACE(name);
      if (name.rfind("95 % ellipse", 0) == 0) {
        ++ellipses;
        ASSERT_GE(points.size(), 37u);
        EXPECT_NEAR(points.front().latitude, points.back().latitude, 1e-9);
        EXPECT_NEAR(points.front().longitude, points.back().longitude, 1e-9);
        double least = 1e9, most = 0;
        for (const Point& p : points) {
          double n = 0, e = 0;
          Plane(fix, p, n, e);
          least = std::min(least, std::hypot(n, e));
          most = std::max(most, std::hypot(n, e));
        }
        EXPECT_NEAR(most, Num(fixRecord, "semi_major_nmi"), 0.002);
        EXPECT_NEAR(least, Num(fixRecord, "semi_minor_nmi"), 0.002);
        continue;
      }
      ASSERT_EQ(points.size(), 2u);
      const std::string body = name.substr(name.rfind("LEFT OUT ", 0) == 0 ? 9 : 0);
      const std::string star = body.substr(0, body.find(' '));
      ASSERT_TRUE(residual.count(star)) << star;
      (name.rfind("LEFT OUT ", 0) == 0 ? leftOut : lines)++;
      double n1 = 0, e1 = 0, n2 = 0, e2 = 0;
      Plane(fix, points[0], n1, e1);
      Plane(fix, points[1], n2, e2);
      const double length = std::hypot(n2 - n1, e2 - e1);
      const double off = std::fabs(n1 * e2 - n2 * e1) / length;
      const double along = -(n1 * (n2 - n1) + e1 * (e2 - e1)) / length;
      EXPECT_NEAR(off, std::fabs(residual[star]), 0.002);
      EXPECT_GT(along, 0.25 * length);
      EXPECT_LT(along, 0.75 * length);
    }
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(leftOut, 1);
    EXPECT_EQ(ellipses, 1);
  }
}

// A fix of more lines than a plotting sheet draws: the sheet draws its first forty, the GPX
// file holds every line.
TEST(TrackFiles, EveryLineOfALongBookGoesOut) {
  if (!HaveGpsbabel()) GTEST_SKIP() << "gpsbabel is not installed";
  std::string book = "id,body,ut,lat,lon,he,hs,ic\n";
  const char* rows[] = {"VEGA,2028-11-15T17:00:00,45 18.5 N,7 12.0 E,10.0,61 24.8,0.0",
                        "CAPELLA,2028-11-15T17:02:00,45 18.5 N,7 12.0 E,10.0,14 54.9,0.0",
                        "DENEB,2028-11-15T17:06:00,45 18.5 N,7 12.0 E,10.0,84 11.3,0.0",
                        "FOMALHAUT,2028-11-15T17:08:00,45 18.5 N,7 12.0 E,10.0,11 56.3,0.0",
                        "ALTAIR,2028-11-15T17:04:00,45 18.5 N,7 12.0 E,10.0,49 46.5,0.0"};
  for (int k = 0; k < 50; ++k) book.append("s").append(std::to_string(k + 1)).append(",").append(rows[k % 5]).append("\n");
  const std::string gpx = Temp("long.gpx"), svg = Temp("long.svg");
  const command_test::Outcome r = RunOnBook(cli::RunFixCommand, book, {"--gpx", gpx, "--svg", svg, "--keep-all"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("draws the first 40 of its 50 lines"), std::string::npos) << r.err;
  Read read;
  ASSERT_TRUE(ReadBack(gpx, "gpx", read));
  std::size_t lines = 0;
  for (const auto& track : read.tracks) lines += track.first.find(" 17:0") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 50u);
}

TEST(TrackFiles, NoonLatitudesReadBack) {
  if (!HaveGpsbabel()) GTEST_SKIP() << "gpsbabel is not installed";
  const std::string gpx = Temp("noon.gpx"), kml = Temp("noon.kml");
  const command_test::Outcome r = RunOnBook(
      cli::RunNoonCommand,
      "id,body,date,time,kind,lat,lon,he,hs\nlan,SUN,2028-06-21,11:41:56,ZT,45 00.0 N,10 00.0 W,3,67 53.8\n",
      {"--gpx", gpx, "--kml", kml});
  ASSERT_EQ(r.status, 0) << r.err;
  const double latitude = Num(Records(r.out).at(0), "lat");
  for (const auto& [path, format] : {std::pair{gpx, "gpx"}, std::pair{kml, "kml"}}) {
    SCOPED_TRACE(format);
    Read read;
    ASSERT_TRUE(ReadBack(path, format, read));
    ASSERT_EQ(read.waypoints.size(), 1u);
    EXPECT_NEAR(read.waypoints[0].second.latitude, latitude, 6e-7);
    EXPECT_NEAR(read.waypoints[0].second.longitude, -10.0, 6e-7);
    EXPECT_EQ(read.waypointTimes[0], "2028-06-21T12:41:56Z");
    ASSERT_EQ(read.tracks.size(), 1u);
    for (const Point& p : read.tracks[0].second) EXPECT_NEAR(p.latitude, latitude, 6e-7);
  }
}

// Seconds from 1970 of a UTC stamp YYYY-MM-DDTHH:MM:SS[.s][Z].
double StampSeconds(const std::string& stamp) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  double s = 0;
  if (std::sscanf(stamp.c_str(), "%d-%d-%dT%d:%d:%lf", &y, &mo, &d, &h, &mi, &s) != 6) return NAN;
  // Days from 1970-01-01 of the proleptic Gregorian date.
  const int yy = y - (mo <= 2);
  const int era = (yy >= 0 ? yy : yy - 399) / 400, yoe = yy - era * 400;
  const int doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long days = era * 146097L + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
  return days * 86400.0 + h * 3600.0 + mi * 60.0 + s;
}

// Rows of the lunars made backwards from DE405 (tests/lunar/true_lunars.csv) by id, the
// header first.
std::map<std::string, std::string> TrueLunars() {
  std::ifstream in(std::string(CELNAV_GOLDEN_DIR) + "/../lunar/true_lunars.csv");
  std::map<std::string, std::string> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    rows[rows.empty() ? "header" : line.substr(0, line.find(','))] = line;
  }
  return rows;
}

// A row with one field replaced (fields counted from 0).
std::string WithField(const std::string& row, int field, const std::string& value) {
  std::size_t from = 0;
  for (int k = 0; k < field; ++k) from = row.find(',', from) + 1;
  const std::size_t to = row.find(',', from);
  return row.substr(0, from) + value + row.substr(to);
}

// The lunars of the Sun, a star and a planet with altitudes (a longitude each), of the Sun
// without (none); the Sun's again without altitudes (the same DR: one DR point for both),
// the star's without an id (named by its row), the planet's with the watch 30 hours off
// (not matched: its DR but no point).
TEST(TrackFiles, LunarLongitudesAtTheDrLatitudeReadBack) {
  if (!HaveGpsbabel()) GTEST_SKIP() << "gpsbabel is not installed";
  auto lunars = TrueLunars();
  ASSERT_TRUE(lunars.count("2014-2"));
  const std::string book = lunars["header"] + "\n" + lunars["2001-0"] + "\n" + lunars["2007-4"] + "\n" +
                           lunars["2014-2"] + "\n" + lunars["2002-1"] + "\n" +
                           WithField(WithField(WithField(lunars["2001-0"], 0, "again"), 10, ""), 11, "") + "\n" +
                           WithField(lunars["2007-4"], 0, "") + "\n" +
                           WithField(WithField(lunars["2014-2"], 0, "late"), 4, "2014-05-03T16:20:57") + "\n";
  const std::string gpx = Temp("lunar.gpx"), kml = Temp("lunar.kml");
  const command_test::Outcome r = RunOnBook(cli::RunLunarCommand, book, {"--gpx", gpx, "--kml", kml});
  ASSERT_EQ(r.status, 1) << r.err;  // the lunar 30 hours off
  const auto rows = Records(r.out);
  ASSERT_EQ(rows.size(), 7u);
  ASSERT_EQ(rows[6].at("status"), "not matched");
  // What each waypoint must be: the rows' longitudes at their DR latitude and the time
  // found; then each DR once, at the watch time of its first lunar.
  const struct {
    const char* name;
    std::size_t row;  // the lunar's written row
    const char* truth;
    bool dr;
  } want[] = {{"2001-0", 0, "2001-0", false},     {"2007-4", 1, "2007-4", false}, {"2014-2", 2, "2014-2", false},
              {"LUNAR row 7", 5, "2007-4", false}, {"DR 16:37:42", 0, "2001-0", true}, {"DR 15:56:54", 1, "2007-4", true},
              {"DR 10:20:57", 2, "2014-2", true},  {"DR 12:00:43", 3, "2002-1", true}};
  std::vector<std::string> fields;
  for (const auto& [path, format] : {std::pair{gpx, "gpx"}, std::pair{kml, "kml"}}) {
    SCOPED_TRACE(format);
    Read read;
    ASSERT_TRUE(ReadBack(path, format, read));
    ASSERT_EQ(read.waypoints.size(), std::size(want));
    EXPECT_TRUE(read.tracks.empty());
    for (std::size_t i = 0; i < std::size(want); ++i) {
      SCOPED_TRACE(want[i].name);
      const command_test::Row& row = rows[want[i].row];
      cli::SplitCsvLine(lunars[want[i].truth], fields);
      const double drLatitude = std::stod(fields[5]), drLongitude = std::stod(fields[6]);
      const double trueUt = std::stod(fields[13]), trueLongitude = std::stod(fields[15]);
      const auto& [name, at] = read.waypoints[i];
      EXPECT_EQ(name, want[i].name);
      EXPECT_NEAR(at.latitude, drLatitude, 6e-7);
      const double seconds = StampSeconds(read.waypointTimes[i]);
      if (want[i].dr) {
        EXPECT_NEAR(at.longitude, drLongitude, 6e-7);
        EXPECT_EQ(seconds, StampSeconds(std::string(fields[4])));
        continue;
      }
      EXPECT_NEAR(at.longitude, Num(row, "lon"), 6e-7);
      EXPECT_NEAR(seconds, StampSeconds(row.at("ut_found")), 1e-3);
      // And against the truth the lunars were made from: the time within 15 s, the
      // longitude within what that time costs at 15" a second.
      EXPECT_NEAR(seconds, trueUt, 15.0);
      EXPECT_NEAR((at.longitude - trueLongitude) * 60.0, 0.0, 0.25 * 15.0 + 0.2);
    }
  }
  // The texts: the lunar's body, distance, watch error and whose latitude; the DR with its lunars.
  const std::string text = Slurp(gpx);
  for (const char* part : {"Lunar of SUN at 2001-06-15T", "watch error ", "is the DR&apos;s, not observed",
                           "of the lunars 2001-0, again", "of the lunars 2007-4, row 7", "of the lunars 2014-2, late",
                           "of the lunar 2002-1<"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
}

// A book whose lunars give no longitude: the files hold the DR alone, and a reader takes
// them; a book of no lunar at all writes none.
TEST(TrackFiles, LunarsWithoutALongitudeGiveTheDrAlone) {
  if (!HaveGpsbabel()) GTEST_SKIP() << "gpsbabel is not installed";
  auto lunars = TrueLunars();
  const std::string gpx = Temp("lunar_dr.gpx"), kml = Temp("lunar_dr.kml");
  const command_test::Outcome r =
      RunOnBook(cli::RunLunarCommand, lunars["header"] + "\n" + lunars["2002-1"] + "\n", {"--gpx", gpx, "--kml", kml});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(Records(r.out).at(0).at("lon"), "");
  for (const auto& [path, format] : {std::pair{gpx, "gpx"}, std::pair{kml, "kml"}}) {
    SCOPED_TRACE(format);
    Read read;
    ASSERT_TRUE(ReadBack(path, format, read));
    ASSERT_EQ(read.waypoints.size(), 1u);
    EXPECT_EQ(read.waypoints[0].first, "DR 12:00:43");
    EXPECT_NEAR(read.waypoints[0].second.latitude, 25.532963, 6e-7);
    EXPECT_NEAR(read.waypoints[0].second.longitude, -79.817212, 6e-7);
    EXPECT_EQ(read.waypointTimes[0], "2002-10-03T12:00:43Z");
    EXPECT_TRUE(read.tracks.empty());
  }
  // No empty folder of lines in the KML.
  EXPECT_EQ(Slurp(kml).find("Lines of position"), std::string::npos);
  // Every row refused: nothing to write, no file.
  const std::string none = Temp("lunar_none.gpx");
  std::remove(none.c_str());
  const command_test::Outcome bad = RunOnBook(cli::RunLunarCommand, lunars["header"] + "\n" +
                                                                        WithField(lunars["2002-1"], 2, "left") + "\n",
                                              {"--gpx", none});
  EXPECT_EQ(bad.status, 1);
  EXPECT_FALSE(std::ifstream(none).good());
}

// Where the files may not go: over the book, over the log, on one path twice; a path that
// cannot be written leaves the text written and says why (status 2).
TEST(TrackFiles, PathsRefused) {
  const std::string log = Temp("paths.nmea");
  std::ofstream(log) << ReceiverLog();
  const std::string before = Slurp(log);
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--gpx", log, "--nmea", log}, "the GPX file '"},
      {{"--kml", log, "--nmea", log}, "would be written over the GNSS log"},
      {{"--svg", log, "--nmea", log}, "the plotting sheet '"},
      {{"--gpx", Temp("same"), "--kml", Temp("same"), "--nmea", log}, "need a path each"},
  };
  for (const Case& c : cases) {
    const command_test::Outcome r = RunOnBook(cli::RunFixCommand, kBook, c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_TRUE(r.out.empty()) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  EXPECT_EQ(Slurp(log), before);
  const command_test::Outcome r =
      RunOnBook(cli::RunFixCommand, kBook, {"--nmea", log, "--gpx", Temp("no/such/folder/x.gpx")});
  EXPECT_EQ(r.status, 2);
  EXPECT_FALSE(r.out.empty());
  EXPECT_NE(r.err.find("cannot write the GPX file"), std::string::npos) << r.err;
}

// The same paths refused for lunar, whose book is a file here: over the book, over the log,
// one path twice; a file that cannot be written after the rows.
TEST(TrackFiles, LunarPathsRefused) {
  auto lunars = TrueLunars();
  const std::string book = Temp("lunar_book.csv"), log = Temp("lunar_paths.nmea");
  std::ofstream(book) << lunars["header"] << "\n" << lunars["2001-0"] << "\n";
  std::ofstream(log) << ReceiverLog();
  const std::string bookBefore = Slurp(book), logBefore = Slurp(log);
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--gpx", book, book}, "the GPX file '"},
      {{"--kml", book, book}, "would be written over the sight book"},
      {{"--kml", log, "--nmea", log, book}, "would be written over the GNSS log"},
      {{"--gpx", Temp("lunar_same"), "--kml", Temp("lunar_same"), book}, "need a path each"},
  };
  for (const Case& c : cases) {
    const command_test::Outcome r = RunOnBook(cli::RunLunarCommand, "", c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_TRUE(r.out.empty()) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  EXPECT_EQ(Slurp(book), bookBefore);
  EXPECT_EQ(Slurp(log), logBefore);
  const command_test::Outcome r = RunOnBook(cli::RunLunarCommand, "", {"--kml", Temp("no/such/folder/x.kml"), book});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(Records(r.out).size(), 1u);
  EXPECT_NE(r.err.find("celnav lunar: cannot write the KML file"), std::string::npos) << r.err;
}

// GPX takes longitudes from 180 W (included) to 180 E (excluded): a point on the date line, or
// one that rounds onto it, is written 180 W; KML takes it either way.
TEST(TrackFiles, GpxLongitudesStayWithinTheirRange) {
  cli::TrackDocument d;
  for (const double lon : {180.0, -180.0, 179.9999999, -179.9999999, 179.999999}) {
    d.waypoints.push_back({"P", "", "", "fix", {10.0, lon}});
  }
  d.lines.push_back({"L", "", false, {{10.0, 179.99999996}, {10.0, -179.5}}});
  const std::string gpx = cli::GpxDocument(d);
  EXPECT_EQ(gpx.find("lon=\"180.000000\""), std::string::npos) << gpx;
  std::size_t west = 0;
  for (std::size_t at = gpx.find("lon=\"-180.000000\""); at != std::string::npos;
       at = gpx.find("lon=\"-180.000000\"", at + 1)) {
    ++west;
  }
  EXPECT_EQ(west, 5u) << gpx;
  EXPECT_NE(gpx.find("lon=\"179.999999\""), std::string::npos) << gpx;
}

// Text for XML: the five specials, controls and bytes that are no UTF-8 replaced, UTF-8 kept.
TEST(TrackFiles, XmlText) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a<b>&\"'", "a&lt;b&gt;&amp;&quot;&apos;"},
      {"tab\tline\nbell\x07" "del\x7f", "tab\tline\nbell?del?"},
      {"Al Na\xe2\x80\x99ir 45\xc2\xb0", "Al Na\xe2\x80\x99ir 45\xc2\xb0"},
      {"\xff\xc3(\xc2\x85\xed\xa0\x80\xc0\xaf", "??" "(???????"},
      {"cut \xe2\x80", "cut ??"},
  };
  for (const auto& c : cases) EXPECT_EQ(cli::XmlText(c.in), c.out) << c.in;
}

}  // namespace
