// The NMEA 0183 reader: checksums, the sentences used, times and dates across midnight and
// across the log, and what is skipped.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/nmea_log.h"

namespace {

using cli::NmeaSkip;

// The sentence with its checksum, the exclusive or of its bytes, and a line end.
std::string S(const std::string& body, const char* end = "\r\n") {
  unsigned sum = 0;
  for (const char c : body) sum ^= static_cast<unsigned char>(c);
  char star[8];
  std::snprintf(star, sizeof star, "*%02X", sum);
  return "$" + body + star + end;
}

// Seconds from 1970 of 2028-11-15 0 h UTC and of 2028-12-31 0 h (calendar.timegm).
constexpr double k20281115 = 1857859200.0;
constexpr double k20281231 = 1861833600.0;

TEST(NmeaChecksum, KnownSentencesAndFaults) {
  struct Case {
    const char* sentence;
    bool ok;
  } cases[] = {
      // The textbook examples of the standard's sentences.
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", true},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", true},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6a", true},
      // One digit of the position changed.
      {"$GPGGA,123519,4807.039,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", false},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*4", false},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*4G", false},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", false},
      {"GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", false},
      {"$*00", true},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(cli::NmeaChecksumOk(c.sentence), c.ok) << c.sentence;
}

// Each sentence type of any talker gives its time and position.
TEST(NmeaLog, EachSentenceOfAnyTalker) {
  const std::string date = S("GPZDA,170000.00,15,11,2028,00,00");
  struct Case {
    std::string sentence;
    double seconds, latitude, longitude;
  } cases[] = {
      {S("GPRMC,170500.00,A,4524.000,N,00704.900,E,5.0,90.0,151128,,,A"), 17 * 3600 + 300, 45.4, 7.081666667},
      {S("GNGGA,170501.50,3354.000,S,15112.500,E,1,12,0.8,10.0,M,20.0,M,,"), 17 * 3600 + 301.5, -33.9, 151.208333333},
      {S("GLGLL,4000.600,N,07330.000,W,170502.00,A,A"), 17 * 3600 + 302, 40.01, -73.5},
      {S("GAGGA,170503,0000.060,S,17959.940,W,2,05,1.0,0.0,M,0.0,M,,"), 17 * 3600 + 303, -0.001, -179.999},
      {S("BDRMC,170504,A,8959.994,N,00000.006,W,0,0,151128,,"), 17 * 3600 + 304, 89.9999, -0.0001},
  };
  for (const Case& c : cases) {
    const cli::NmeaLog log = cli::ReadNmeaLog(date + c.sentence);
    ASSERT_EQ(log.fixes.size(), 1u) << c.sentence << log.firstSkippedWhy;
    EXPECT_NEAR(log.fixes[0].utSeconds, k20281115 + c.seconds, 1e-6) << c.sentence;
    EXPECT_NEAR(log.fixes[0].latitude, c.latitude, 1e-9) << c.sentence;
    EXPECT_NEAR(log.fixes[0].longitude, c.longitude, 1e-9) << c.sentence;
    EXPECT_EQ(log.fixes[0].line, 2) << c.sentence;
    EXPECT_EQ(log.SkippedAll(), 0) << c.sentence;
  }
}

// A time of day takes the date of the sentences around it; midnight moves it on, and a
// date change in RMC is taken as it stands.
TEST(NmeaLog, MidnightAndDateChanges) {
  const std::string log = S("GPRMC,235958,A,4500.000,N,02000.000,W,0,0,301228,,") +   // 30 Dec
                          S("GPGGA,235959,4500.001,N,02000.000,W,1,08,1,0,M,0,M,,") +
                          S("GPGGA,000001,4500.002,N,02000.000,W,1,08,1,0,M,0,M,,") +  // 31 Dec by midnight
                          S("GPGLL,4500.003,N,02000.000,W,120000,A") +
                          S("GPRMC,235959,A,4500.004,N,02000.000,W,0,0,311228,,") +
                          S("GPRMC,000000,A,4500.005,N,02000.000,W,0,0,010129,,") +    // the new year
                          S("GPGGA,000010,4500.006,N,02000.000,W,1,08,1,0,M,0,M,,");
  const cli::NmeaLog r = cli::ReadNmeaLog(log);
  const double want[] = {k20281231 - 2, k20281231 - 1, k20281231 + 1, k20281231 + 43200,
                         k20281231 + 86399, k20281231 + 86400, k20281231 + 86410};
  ASSERT_EQ(r.fixes.size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    EXPECT_NEAR(r.fixes[i].utSeconds, want[i], 1e-6) << "fix " << i;
    EXPECT_NEAR(r.fixes[i].latitude, 45.0 + static_cast<double>(i) * 0.001 / 60.0, 1e-12) << "fix " << i;
  }
}

// Positions before the log's first date are dated back from it, across a midnight too;
// a log without any date gives none.
TEST(NmeaLog, PositionsBeforeTheFirstDate) {
  const std::string before = S("GPGGA,235950,1000.000,N,01000.000,E,1,08,1,0,M,0,M,,") +
                             S("GPGLL,1000.100,N,01000.000,E,000005,A");
  const cli::NmeaLog r = cli::ReadNmeaLog(before + S("GPZDA,000010,15,11,2028,,"));
  ASSERT_EQ(r.fixes.size(), 2u);
  EXPECT_NEAR(r.fixes[0].utSeconds, k20281115 - 10, 1e-6);
  EXPECT_NEAR(r.fixes[1].utSeconds, k20281115 + 5, 1e-6);
  const cli::NmeaLog none = cli::ReadNmeaLog(before);
  EXPECT_TRUE(none.fixes.empty());
  EXPECT_EQ(none.Skipped(NmeaSkip::Undated), 2);
  EXPECT_EQ(none.firstSkippedLine, 1);
}

// Every sentence that cannot be trusted is skipped, counted by its reason, and never used;
// the first is named by its line.
TEST(NmeaLog, SkippedSentencesAreCountedNeverUsed) {
  std::string bad = S("GPRMC,120000,A,4500.000,N,02000.000,W,0,0,151128,,");
  bad[18] = '1';  // 4500.000 -> 4510.000 with the old checksum
  const std::string log = S("GPZDA,115959,15,11,2028,,") +
                          bad +                                                               // line 2
                          "$GPGGA,120001,4500.000,N,02000.000,W,1,08,1,0,M,0,M,,\r\n" +       // no checksum
                          S("GPRMC,120002,V,4500.000,N,02000.000,W,0,0,151128,,") +           // void
                          S("GPGGA,120003,4500.000,N,02000.000,W,0,00,,,M,,M,,") +            // quality 0
                          S("GPGLL,4500.000,N,02000.000,W,120004,A,N") +                      // mode N
                          S("GPRMC,120005,A,4560.000,N,02000.000,W,0,0,151128,,") +           // minutes 60
                          S("GPRMC,120006,A,4500.000,N,02000.000,W,0,0,311128,,") +           // 31 November
                          S("GPGGA,12000,4500.000,N,02000.000,W,1,08,1,0,M,0,M,,") +          // short time
                          S("GPGSV,3,1,12,01,40,083,46") + S("PGRME,15.0,M,45.0,M,25.0,M") +  // others
                          "no sentence here\r\n" +
                          S("GPGGA,120010,4500.000,N,02000.000,W,1,08,1,0,M,0,M,,");           // the one fix
  const cli::NmeaLog r = cli::ReadNmeaLog(log);
  ASSERT_EQ(r.fixes.size(), 1u);
  EXPECT_NEAR(r.fixes[0].utSeconds, k20281115 + 12 * 3600 + 10, 1e-6);
  EXPECT_DOUBLE_EQ(r.fixes[0].latitude, 45.0);
  EXPECT_EQ(r.Skipped(NmeaSkip::BadChecksum), 1);
  EXPECT_EQ(r.Skipped(NmeaSkip::NoChecksum), 1);
  EXPECT_EQ(r.Skipped(NmeaSkip::NoFix), 3);
  EXPECT_EQ(r.Skipped(NmeaSkip::Malformed), 3);
  EXPECT_EQ(r.others, 2);
  EXPECT_EQ(r.sentences, 12);
  EXPECT_EQ(r.firstSkippedLine, 2);
  EXPECT_NE(r.firstSkippedWhy.find("bad checksum"), std::string::npos) << r.firstSkippedWhy;
}

// Line ends of every kind, a logger's stamp before the '$', blanks after the checksum; an
// RMC and a GGA of one instant are one fix, and the log comes out in time order.
TEST(NmeaLog, LineEndsPrefixesAndOrder) {
  std::string log = "\n";
  log += S("GPRMC,120010,A,4500.000,N,02000.000,W,0,0,151128,,", "\r");
  log += "2028-11-15 12:00:11 ";
  log += S("GPGGA,120010,4500.000,N,02000.000,W,1,08,1,0,M,0,M,,", "  \n");
  log += S("GPRMC,120000,A,4400.000,N,02000.000,W,0,0,151128,,", "");
  const cli::NmeaLog r = cli::ReadNmeaLog(log);
  ASSERT_EQ(r.fixes.size(), 2u);
  EXPECT_NEAR(r.fixes[0].utSeconds, k20281115 + 12 * 3600, 1e-6);
  EXPECT_DOUBLE_EQ(r.fixes[0].latitude, 44.0);
  EXPECT_EQ(r.fixes[0].line, 4);
  EXPECT_EQ(r.fixes[1].line, 2);
  EXPECT_EQ(r.SkippedAll(), 0);
}

}  // namespace
