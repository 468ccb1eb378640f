// The whole chain against the truth: a ship's track of three days (tools/gnss/ship_track.py)
// made into an NMEA log by a real producer (gpsbabel), the star sights of its six twilights
// made backwards from DE405 along it, each book fixed with --nmea giving every DR; the fix
// and the error it reports against the receiver are checked against the true track, and
// again against a receiver that is 2 miles off.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/fix_command.h"
#include "tests/command_harness.h"

namespace {

using command_test::Miles;
using command_test::Num;
using command_test::Records;

constexpr double kR = 3.14159265358979323846 / 180.0;

struct TrackPoint {
  long seconds;  // after 2028-11-10 00:00 UT
  double latitude, longitude;
};
struct Book {
  std::string name;
  double latitude, longitude;  // the ship's true position at the last sight
  std::string csv;
};

// The table the generator wrote.
bool ReadTable(std::vector<TrackPoint>& track, std::vector<Book>& books) {
  std::ifstream in(std::string(CELNAV_GOLDEN_DIR) + "/../../tools/gnss/ship_track.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    std::string kind;
    s >> kind;
    if (kind == "track") {
      TrackPoint p{};
      s >> p.seconds >> p.latitude >> p.longitude;
      track.push_back(p);
    } else if (kind == "book") {
      Book b;
      s >> b.name >> b.latitude >> b.longitude;
      b.csv = "id,body,ut,date,time,kind,lat,lon,he,hs,ic\n";
      books.push_back(b);
    } else if (kind == "row" && !books.empty()) {
      books.back().csv += line.substr(4) + "\n";
    }
  }
  return !track.empty() && !books.empty();
}

// The track as GPX, each point a three-dimensional fix, moved north and east by miles (a
// receiver that is off).
std::string TrackGpx(const std::vector<TrackPoint>& track, double north, double east) {
  std::string gpx =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"test\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\">\n<trk><name>ship</name><trkseg>\n";
  for (const TrackPoint& p : track) {
    const long day = 10 + p.seconds / 86400, s = p.seconds % 86400;
    char point[256];
    std::snprintf(point, sizeof point,
                  "<trkpt lat=\"%.7f\" lon=\"%.7f\"><time>2028-11-%02ldT%02ld:%02ld:%02ldZ</time><fix>3d</fix>"
                  "<sat>9</sat></trkpt>\n",
                  p.latitude + north / 60.0, p.longitude + east / (60.0 * std::cos(p.latitude * kR)), day, s / 3600,
                  s / 60 % 60, s % 60);
    gpx += point;
  }
  return gpx + "</trkseg></trk>\n</gpx>\n";
}

// The log gpsbabel writes of the track.
bool NmeaLog(const std::vector<TrackPoint>& track, double north, double east, const std::string& path) {
  const std::string gpx = path + ".gpx";
  std::ofstream(gpx) << TrackGpx(track, north, east);
  return std::system(("gpsbabel -i gpx -f '" + gpx + "' -o nmea -F '" + path + "'").c_str()) == 0;
}

TEST(GnssTrackTruth, FixesOfThreeDaysAgainstTheReceiver) {
  if (std::system("command -v gpsbabel >/dev/null 2>&1") != 0) GTEST_SKIP() << "gpsbabel is not installed";
  std::vector<TrackPoint> track;
  std::vector<Book> books;
  ASSERT_TRUE(ReadTable(track, books));
  ASSERT_EQ(books.size(), 6u);
  const std::string trueLog = ::testing::TempDir() + "celnav_truth_true.nmea";
  const std::string offLog = ::testing::TempDir() + "celnav_truth_off.nmea";
  // The receiver off by 2 miles toward 045: the fix then lies 2 miles from it toward 225.
  const double off = 2.0, offBearing = 45.0;
  ASSERT_TRUE(NmeaLog(track, 0, 0, trueLog));
  ASSERT_TRUE(NmeaLog(track, off * std::cos(offBearing * kR), off * std::sin(offBearing * kR), offLog));
  for (const Book& b : books) {
    SCOPED_TRACE(b.name);
    const command_test::Outcome r = command_test::Fix(b.csv, {"--nmea", trueLog});
    ASSERT_EQ(r.status, 0) << r.err;
    const command_test::Row fix = Records(r.out).at(0);
    const double fixError = Miles(Num(fix, "lat"), Num(fix, "lon"), b.latitude, b.longitude);
    EXPECT_LT(fixError, 0.3) << "the fix " << fixError << " nmi from the truth";
    // The receiver's position at the time of the fix is the ship's.
    EXPECT_LT(Miles(Num(fix, "gnss_lat"), Num(fix, "gnss_lon"), b.latitude, b.longitude), 0.01);
    EXPECT_NEAR(Num(fix, "gnss_error_nmi"), fixError, 0.3);
    // A receiver 2 miles off: the error reported is the receiver's, within 0.3 miles.
    const command_test::Outcome o = command_test::Fix(b.csv, {"--nmea", offLog});
    ASSERT_EQ(o.status, 0) << o.err;
    const command_test::Row offFix = Records(o.out).at(0);
    EXPECT_LT(Miles(Num(offFix, "lat"), Num(offFix, "lon"), b.latitude, b.longitude), 0.3);
    EXPECT_NEAR(Num(offFix, "gnss_error_nmi"), off, 0.3);
    EXPECT_NEAR(Num(offFix, "gnss_bearing"), offBearing + 180.0, 3.0);
  }
}

}  // namespace
