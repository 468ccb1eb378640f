// The receiver's track as the DR of the sight books: the position between fixes, the gap
// that refuses a row, the zone time placed by the position it gives, the commands that take
// --nmea, and the fix's distance and bearing from the receiver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/compass_command.h"
#include "cli/gnss_dr.h"
#include "cli/identify_command.h"
#include "cli/noon_command.h"
#include "cli/reduce_command.h"
#include "tests/command_harness.h"

namespace {

using command_test::Num;
using command_test::Records;
using command_test::RunOnBook;

// 2028-11-15 0 h UTC, seconds from 1970 (calendar.timegm).
constexpr double k20281115 = 1857859200.0;

// An RMC sentence with its checksum: a valid fix at the time (seconds of 15 November 2028).
std::string Rmc(double seconds, double latitude, double longitude) {
  const long s = std::lround(seconds);
  const double la = std::fabs(latitude), lo = std::fabs(longitude);
  char body[128];
  std::snprintf(body, sizeof body, "GPRMC,%02ld%02ld%02ld.00,A,%02d%07.4f,%c,%03d%07.4f,%c,0.0,0.0,151128,,", s / 3600,
                s / 60 % 60, s % 60, static_cast<int>(la), (la - std::floor(la)) * 60, latitude < 0 ? 'S' : 'N',
                static_cast<int>(lo), (lo - std::floor(lo)) * 60, longitude < 0 ? 'W' : 'E');
  unsigned sum = 0;
  for (const char* c = body; *c; ++c) sum ^= static_cast<unsigned char>(*c);
  char line[160];
  std::snprintf(line, sizeof line, "$%s*%02X\r\n", body, sum);
  return line;
}

// Writes a log to a temporary file and gives its path.
std::string LogFile(const char* name, const std::string& text) {
  const std::string path = ::testing::TempDir() + "celnav_gnss_" + name + ".nmea";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

cli::GnssTrack Track(std::vector<cli::GnssFix> fixes) { return cli::GnssTrack(std::move(fixes)); }

TEST(GnssTrack, PositionBetweenFixesAndTheGapThatRefuses) {
  const double t = k20281115;
  const cli::GnssTrack track = Track({{t, 45.0, -20.0, 1},
                                      {t + 300, 45.05, -19.95, 2},
                                      {t + 900, 45.15, -19.95, 3},
                                      {t + 1600, 45.15, -19.85, 4},
                                      {t + 2000, 10.0, 179.99, 5},
                                      {t + 2100, 10.1, -179.99, 6}});
  struct Case {
    double at;
    bool ok;
    double latitude, longitude;
  } cases[] = {
      {t, true, 45.0, -20.0},              // a fix's own instant
      {t + 150, true, 45.025, -19.975},    // half way
      {t + 600, true, 45.10, -19.95},      // between fixes 600 s apart
      {t + 1000, true, 45.15, -19.9357142857},  // the fix after exactly 600 s away
      {t + 999, false, 0, 0},              // 601 s from the fix after
      {t - 1, false, 0, 0},                // before the log
      {t + 2101, false, 0, 0},             // after it
      {t + 2050, true, 10.05, 180.0},      // across the date line the short way
      {t + 2075, true, 10.075, -179.995},
  };
  for (const Case& c : cases) {
    double latitude = 0, longitude = 0;
    std::string why;
    ASSERT_EQ(track.PositionAt(c.at, latitude, longitude, why), c.ok) << (c.at - t) << " s: " << why;
    if (!c.ok) {
      EXPECT_NE(why.find("no fix within 10 minutes"), std::string::npos) << why;
      continue;
    }
    EXPECT_NEAR(latitude, c.latitude, 1e-9) << (c.at - t) << " s";
    EXPECT_NEAR(longitude, c.longitude, 1e-9) << (c.at - t) << " s";
  }
}

// The distance and bearing of the fix from the receiver, on the sphere.
TEST(GnssTrack, FixAgainstTheReceiver) {
  const cli::GnssTrack track = Track({{k20281115, 60.0, 10.0, 1}});
  struct Case {
    double latitude, longitude, miles, bearing;
  } cases[] = {
      {60.0 + 1.0 / 60, 10.0, 1.0, 0.0},
      {60.0, 10.0 + 2.0 / 60, 1.0, 90.0},   // 2' of longitude at 60 deg: a mile, east
      {60.0 - 3.0 / 60, 10.0, 3.0, 180.0},
      {60.0, 10.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    const cli::GnssCheck g = cli::CheckAgainstGnss(track, k20281115, c.latitude, c.longitude);
    ASSERT_TRUE(g.ok);
    EXPECT_NEAR(g.distance, c.miles, 1e-4) << c.latitude << " " << c.longitude;
    EXPECT_NEAR(g.bearing, c.bearing, 0.02) << c.latitude << " " << c.longitude;
  }
  EXPECT_FALSE(cli::CheckAgainstGnss(track, k20281115 + 601, 60, 10).ok);
}

// A ship near 60 W (zone +4) off 15 November 2028 at 17:00 UT, fixes every five minutes.
std::string ShipLog() {
  std::string log;
  for (int k = 0; k <= 4; ++k) log += Rmc(16 * 3600 + 50 * 60 + k * 300, 45.0 + k * 0.05, -60.0);
  return log;
}

TEST(GnssDr, RowsWithoutPositionTakeTheReceiversAtTheirUt) {
  const std::string log = LogFile("ship", ShipLog());
  const std::string book =
      "id,body,ut,date,time,kind,lat,lon,he,hs\n"
      "u,VEGA,2028-11-15T17:00:00,,,,,,10,30 00.0\n"        // the fix of 17:00
      "z,VEGA,,2028-11-15,13:02:30,ZT,,,10,30 00.0\n"       // 17:02:30 UT by the zone of 60 W
      "d,VEGA,,2028-11-15,14:02:30,DT,,,10,30 00.0\n"       // daylight time: the same instant
      "own,VEGA,2028-11-15T17:00:00,,,,44 00.0 N,50 00.0 W,10,30 00.0\n"
      "late,VEGA,,2028-11-15,14:00:00,ZT,,,10,30 00.0\n"    // 18:00 UT: after the log
      "half,VEGA,2028-11-15T17:00:00,,,,45 00.0 N,,10,30 00.0\n";
  const command_test::Outcome r = RunOnBook(cli::RunReduceCommand, book, {"--nmea", log});
  EXPECT_EQ(r.status, 1) << r.err;
  const auto rows = Records(r.out);
  ASSERT_EQ(rows.size(), 4u) << r.out << r.err;
  const struct {
    const char* id;
    double latitude, longitude;
  } want[] = {{"u", 45.1, -60.0}, {"z", 45.125, -60.0}, {"d", 45.125, -60.0}, {"own", 44.0, -50.0}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].at("id"), want[i].id);
    EXPECT_NEAR(Num(rows[i], "lat"), want[i].latitude, 1e-7) << want[i].id;
    EXPECT_NEAR(Num(rows[i], "lon"), want[i].longitude, 1e-7) << want[i].id;
  }
  EXPECT_NE(r.err.find("row 6, column lat: the GNSS log has no fix within 10 minutes of 2028-11-15T18:00:00Z (it runs from 2028-11-15T16:50:00Z to 2028-11-15T17:10:00Z)"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("row 7, column lon: missing"), std::string::npos) << r.err;
  // Without --nmea a row without a position is refused, as before.
  const command_test::Outcome plain = RunOnBook(cli::RunReduceCommand, book, {});
  EXPECT_NE(plain.err.find("row 2, column lat: missing"), std::string::npos) << plain.err;
}

// A book with no lat or lon column at all takes every DR from the log.
TEST(GnssDr, BookWithoutPositionColumns) {
  const std::string log = LogFile("nocolumns", ShipLog());
  const command_test::Outcome r =
      RunOnBook(cli::RunReduceCommand, "body,ut,he,hs\nVEGA,2028-11-15T17:10:00,10,30 00.0\n", {"--nmea", log});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NEAR(Num(Records(r.out).at(0), "lat"), 45.2, 1e-7);
  const command_test::Outcome without = RunOnBook(cli::RunReduceCommand, "body,ut,he,hs\nVEGA,2028-11-15T17:10:00,10,30 00.0\n", {});
  EXPECT_EQ(without.status, 2);
}

// A zone time whose UT the track puts in another zone either way is refused, not guessed.
TEST(GnssDr, ZoneTimeWhereTheShipCrossesAZone) {
  std::string text;
  // East across 67.5 W (zones +5 and +4) between 16:20 and 17:40 UT.
  for (int k = 0; k <= 16; ++k) text += Rmc(16 * 3600 + 20 * 60 + k * 300, 40.0, -67.7 + 0.4 * k / 16.0);
  const std::string log = LogFile("zone", text);
  const command_test::Outcome r = RunOnBook(
      cli::RunReduceCommand, "body,date,time,kind,lat,lon,he,hs\nVEGA,2028-11-15,12:30:00,ZT,,,10,30 00.0\n",
      {"--nmea", log});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("row 2, column lat: the zone time cannot be placed"), std::string::npos) << r.err;
}

// noon, identify and compass work a row whose DR the log gives as the row that writes that DR.
TEST(GnssDr, NoonIdentifyAndCompassTakeTheDrAlike) {
  const std::string log = LogFile("noon", Rmc(12 * 3600 + 1 * 60 - 300, 40.0, 0.0) + Rmc(12 * 3600 + 1 * 60 + 300, 40.0, 0.0));
  // The noon sight of the options' tests, on 15 November instead of 21 June: its figures
  // need not be true, only alike.
  const std::string with = "id,body,ut,lat,lon,he,hs\nn1,SUN LL,2028-11-15T12:01:00,40 00.0 N,0 00.0 E,3.0,31 30.0\n";
  const std::string without = "id,body,ut,lat,lon,he,hs\nn1,SUN LL,2028-11-15T12:01:00,,,3.0,31 30.0\n";
  const command_test::Outcome a = RunOnBook(cli::RunNoonCommand, with, {});
  const command_test::Outcome b = RunOnBook(cli::RunNoonCommand, without, {"--nmea", log});
  EXPECT_EQ(a.status, b.status);
  EXPECT_EQ(a.out, b.out);
  const std::string bearingWith = "id,ut,lat,lon,he,hs,zn\nb,2028-11-15T12:01:00,40 00.0 N,0 00.0 E,3,31 30.0,180\n";
  const std::string bearingWithout = "id,ut,lat,lon,he,hs,zn\nb,2028-11-15T12:01:00,,,3,31 30.0,180\n";
  const command_test::Outcome c = RunOnBook(cli::RunIdentifyCommand, bearingWith, {});
  const command_test::Outcome d = RunOnBook(cli::RunIdentifyCommand, bearingWithout, {"--nmea", log});
  EXPECT_EQ(c.out, d.out);
  EXPECT_FALSE(d.out.empty());
  const std::string compassWith = "id,body,ut,lat,lon,bearing\nc,SUN,2028-11-15T12:01:00,40 00.0 N,0 00.0 E,178\n";
  const std::string compassWithout = "id,body,ut,lat,lon,bearing\nc,SUN,2028-11-15T12:01:00,,,178\n";
  const command_test::Outcome e = RunOnBook(cli::RunCompassCommand, compassWith, {});
  const command_test::Outcome f = RunOnBook(cli::RunCompassCommand, compassWithout, {"--nmea", log});
  EXPECT_EQ(f.status, 0) << f.err;
  EXPECT_EQ(e.out, f.out);
  EXPECT_NE(f.out.find("c,SUN"), std::string::npos) << f.out;
}

// A log that cannot be read or holds no fix ends the command (status 2) before any row; one
// with bad sentences says how many and where the first was, and uses none of them.
TEST(GnssDr, LogFaults) {
  const std::string book = "body,ut,lat,lon,he,hs\nVEGA,2028-11-15T17:00:00,,,10,30 00.0\n";
  const command_test::Outcome missing =
      RunOnBook(cli::RunReduceCommand, book, {"--nmea", ::testing::TempDir() + "celnav_gnss_none.nmea"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read the GNSS log"), std::string::npos) << missing.err;
  EXPECT_TRUE(missing.out.empty());
  const command_test::Outcome empty = RunOnBook(cli::RunReduceCommand, book, {"--nmea", LogFile("empty", "hello\n")});
  EXPECT_EQ(empty.status, 2);
  EXPECT_NE(empty.err.find("holds no position fix"), std::string::npos) << empty.err;
  std::string text = ShipLog();
  text.replace(text.find("4506.0000"), 9, "4536.0000");  // the 17:00 fix garbled, its checksum kept
  const command_test::Outcome bad = RunOnBook(cli::RunReduceCommand, book, {"--nmea", LogFile("bad", text)});
  EXPECT_EQ(bad.status, 0) << bad.err;
  EXPECT_NE(bad.err.find("1 of 5 sentences skipped (1 with a bad checksum), the first at line 3"), std::string::npos)
      << bad.err;
  // 17:00 lies between the fixes of 16:55 and 17:05 now, not on the garbled 45 36' N.
  EXPECT_NEAR(Num(Records(bad.out).at(0), "lat"), 45.1, 1e-7);
}

// The fix of a book with its own DRs, the log ending before the fix: the check cannot be
// made, and says so; with a position, the sheet marks the receiver and names it.
TEST(GnssDr, FixCheckWithoutAndWithAPosition) {
  const std::string book =
      "id,body,ut,lat,lon,he,hs,ic\n"
      "s1,VEGA,2028-11-15T17:00:00,45 24.0 N,7 04.9 E,10.0,61 24.8,0.0\n"
      "s2,CAPELLA,2028-11-15T17:02:00,45 24.0 N,7 04.9 E,10.0,14 54.9,0.0\n"
      "s4,DENEB,2028-11-15T17:06:00,45 24.0 N,7 04.9 E,10.0,84 11.3,0.0\n";
  const std::string early = LogFile("early", Rmc(16 * 3600, 45.3, 7.2) + Rmc(16 * 3600 + 300, 45.3, 7.2));
  const command_test::Outcome csv = command_test::Fix(book, {"--nmea", early});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto rows = Records(csv.out);
  EXPECT_EQ(rows.at(0).at("gnss_lat"), "");
  EXPECT_EQ(rows.at(0).at("gnss_error_nmi"), "");
  EXPECT_EQ(rows.at(1).at("gnss_bearing"), "");
  EXPECT_NE(csv.err.find("warning: no GNSS position at the time of the fix"), std::string::npos) << csv.err;
  const command_test::Outcome json = command_test::Fix(book, {"--nmea", early, "--json"});
  EXPECT_NE(json.out.find(",\"gnss_lat\":null,\"gnss_lon\":null,\"gnss_error_nmi\":null,\"gnss_bearing\":null}"),
            std::string::npos)
      << json.out;
  // A receiver at 45 18.0' N 7 12.0' E all along: the true position of these sights.
  const std::string along = LogFile("along", Rmc(17 * 3600, 45.3, 7.2) + Rmc(17 * 3600 + 480, 45.3, 7.2));
  const std::string sheet = ::testing::TempDir() + "celnav_gnss_sheet.svg";
  const command_test::Outcome drawn = command_test::Fix(book, {"--nmea", along, "--json", "--svg", sheet});
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  EXPECT_NE(drawn.out.find("\"gnss_lat\":45.30000000,\"gnss_lon\":7.20000000,\"gnss_error_nmi\":0.0"),
            std::string::npos)
      << drawn.out;
  std::ifstream in(sheet);
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(svg.find("class=\"gnss\""), std::string::npos);
  // A book with runs: every record, the run's too, ends with the GNSS columns, and only the
  // fix record fills them.
  std::ifstream runsBook(std::string(CELNAV_GOLDEN_DIR) + "/../../docs/fix_runs.csv");
  const std::string runs((std::istreambuf_iterator<char>(runsBook)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(runs.empty());
  const std::string evening = LogFile("evening", Rmc(17 * 3600 + 900, 45.3, 7.2) + Rmc(17 * 3600 + 1500, 45.3, 7.2));
  const command_test::Outcome withRuns = command_test::Fix(runs, {"--nmea", evening});
  ASSERT_EQ(withRuns.status, 0) << withRuns.err;
  std::size_t runRecords = 0;
  for (const auto& row : Records(withRuns.out)) {
    ASSERT_EQ(row.count("gnss_bearing"), 1u);
    EXPECT_EQ(row.at("gnss_lat").empty(), row.at("record") != "fix") << row.at("record");
    runRecords += row.at("record") == "run" ? 1 : 0;
  }
  EXPECT_GT(runRecords, 0u);
  EXPECT_NE(svg.find("the GNSS position at the time of the fix, 45\u00b018.0&apos;N 7\u00b012.0&apos;E; the fix lies 0.0"),
            std::string::npos);
}

}  // namespace
