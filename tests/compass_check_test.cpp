// The compass check: true bearings and amplitudes against DE405, the error, deviation and
// warnings, and celnav compass on its sight book.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "almanac/body.h"
#include "almanac/calendar.h"
#include "cli/compass_command.h"
#include "command_harness.h"
#include "nav/compass_check.h"

namespace {

struct TrueBearing {
  const char* body;
  double utSeconds, latitude, longitudeEast;
  bool amplitude, visible;
  double eyeHeight, zn, altitude;
};

constexpr TrueBearing kTruth[] = {
#include "compass_truth_cases.inc"
};

// The signed difference of two bearings, degrees.
double BearingDifference(double a, double b) { return std::remainder(a - b, 360.0); }

nav::CompassBearing BearingOf(const TrueBearing& c) {
  nav::CompassBearing b;
  b.body = almanac::BodyNamed(c.body);
  b.utSeconds = c.utSeconds;
  b.latitude = c.latitude;
  b.longitude = -c.longitudeEast;
  b.compassBearing = 0;
  b.kind = c.amplitude ? nav::BearingKind::Amplitude : nav::BearingKind::Azimuth;
  b.horizon = c.visible ? nav::HorizonKind::Visible : nav::HorizonKind::Celestial;
  b.eyeHeight = c.eyeHeight;
  return b;
}

// Every case of the table: the stars within 0.05 degree, the other bodies within 0.1, and
// the altitude of the centre at the instant within 0.02 (for the warnings). The worst of
// each kind is printed, for the record.
TEST(CompassTruth, BearingsAndAmplitudesAgreeWithDe405) {
  double worst[2][3] = {{0, 0, 0}, {0, 0, 0}};  // [star][azimuth, celestial, visible]
  double worstAltitude = 0;
  for (const TrueBearing& c : kTruth) {
    const nav::CompassCheck check = nav::CheckCompass(BearingOf(c));
    ASSERT_TRUE(check.served) << c.body << " " << c.utSeconds;
    const bool star = almanac::BodyNamed(c.body).IsStar();
    const double off = std::fabs(BearingDifference(check.trueBearing, c.zn));
    EXPECT_LE(off, star ? 0.05 : 0.1) << c.body << " at " << c.utSeconds << " lat " << c.latitude << ": want zn "
                                      << c.zn << " got " << check.trueBearing;
    double& w = worst[star][c.amplitude ? (c.visible ? 2 : 1) : 0];
    w = std::fmax(w, off);
    if (c.amplitude) {
      ASSERT_TRUE(check.hasAmplitude) << c.body << " " << c.utSeconds;
      // The amplitude is the same bearing counted from east or west.
      EXPECT_NEAR(std::fabs(check.amplitude), std::fabs(std::remainder(check.trueBearing - (check.rising ? 90 : 270), 360.0)), 1e-9);
    }
    const double altitudeOff = std::fabs(check.altitude - c.altitude);
    EXPECT_LE(altitudeOff, 0.02) << c.body << " at " << c.utSeconds << ": want altitude " << c.altitude << " got "
                                 << check.altitude;
    worstAltitude = std::fmax(worstAltitude, altitudeOff);
  }
  std::printf("worst zn (deg): bodies azimuth %.4f celestial %.4f visible %.4f; stars %.4f %.4f %.4f; altitude %.4f\n",
              worst[0][0], worst[0][1], worst[0][2], worst[1][0], worst[1][1], worst[1][2], worstAltitude);
}

// The error is true minus compass, east positive, wrapped at north; the deviation is the
// error less the variation.
TEST(CompassCheck, ErrorAndDeviationSignsAcrossNorth) {
  const TrueBearing& c = kTruth[0];
  nav::CompassBearing b = BearingOf(c);
  struct Case {
    double compassOffset, variation, wantError, wantDeviation;
  } cases[] = {
      {-2.0, 0, 2.0, 2.0},     // compass reads low: error east
      {3.5, -5.5, -3.5, 2.0},  // error 3.5 W, variation 5.5 W: deviation 2 E
      {0, 1.25, 0, -1.25},
  };
  for (const Case& k : cases) {
    b.compassBearing = std::fmod(c.zn + k.compassOffset + 360.0, 360.0);
    b.hasVariation = true;
    b.variation = k.variation;
    const nav::CompassCheck check = nav::CheckCompass(b);
    EXPECT_NEAR(check.error, k.wantError, 0.05) << k.compassOffset;
    EXPECT_NEAR(check.deviation, k.wantDeviation, 0.05) << k.compassOffset;
  }
  // Across north: a true 359.5 read as 1.0 is 1.5 W, not 358.5 E.
  nav::CompassBearing north = b;
  north.hasVariation = false;
  const nav::CompassCheck base = nav::CheckCompass(north);
  north.compassBearing = std::fmod(base.trueBearing + 1.5, 360.0);
  EXPECT_NEAR(nav::CheckCompass(north).error, -1.5, 1e-9);
}

// The warnings: a high body's azimuth, an amplitude far from the horizon, a body that
// never sets, a body below the horizon.
TEST(CompassCheck, WarningsOfDoubtfulBearings) {
  // Midsummer at 70 N: the Sun never sets.
  nav::CompassBearing b;
  b.body = almanac::BodyNamed("SUN LL");
  b.utSeconds = almanac::SecondsOfDay(2028, 6, 21);
  b.latitude = 70;
  b.longitude = 0;
  b.kind = nav::BearingKind::Amplitude;
  nav::CompassCheck c = nav::CheckCompass(b);
  EXPECT_TRUE(c.warnings.neverOnHorizon);
  EXPECT_TRUE(c.warnings.offHorizon);
  EXPECT_FALSE(c.hasAmplitude);
  // Noon at 10 N in June: the Sun is high, its azimuth doubtful, no amplitude.
  b.latitude = 10;
  b.utSeconds += 12 * 3600;
  b.kind = nav::BearingKind::Azimuth;
  c = nav::CheckCompass(b);
  EXPECT_TRUE(c.warnings.tiltedCard);
  EXPECT_FALSE(c.warnings.belowHorizon);
  b.kind = nav::BearingKind::Amplitude;
  c = nav::CheckCompass(b);
  EXPECT_TRUE(c.warnings.offHorizon);
  EXPECT_TRUE(c.hasAmplitude);  // the amplitude of that day is still found
  // Midnight at 10 N: below the horizon.
  b.kind = nav::BearingKind::Azimuth;
  b.utSeconds -= 12 * 3600;
  c = nav::CheckCompass(b);
  EXPECT_TRUE(c.warnings.belowHorizon);
  EXPECT_FALSE(c.warnings.tiltedCard);
  // An amplitude case of the table, near its horizon: no warning.
  for (const TrueBearing& t : kTruth) {
    if (!t.amplitude) continue;
    const nav::CompassCheck ok = nav::CheckCompass(BearingOf(t));
    EXPECT_EQ(ok.warnings.any(), std::fabs(ok.altitude - ok.horizonAltitude) > 1.0) << t.body << " " << t.utSeconds;
  }
}

// An amplitude whose moment on the horizon falls beyond the tables' last hour is refused,
// not given as the bearing at the time. At 23 h UT of 1 January 2051 (the last served
// hour) the Sun's GHA is about 164 degrees.
TEST(CompassCheck, AmplitudeBeyondTheTablesIsNotServed) {
  nav::CompassBearing b;
  b.body = almanac::BodyNamed("SUN LL");
  b.latitude = 0;
  b.kind = nav::BearingKind::Amplitude;
  b.utSeconds = almanac::SecondsOfDay(2051, 1, 1) + 23 * 3600.0;
  // At 136 E the LHA is 300: risen two hours before, within the tables.
  b.longitude = -136;
  nav::CompassCheck c = nav::CheckCompass(b);
  EXPECT_TRUE(c.served);
  EXPECT_TRUE(c.hasAmplitude);
  EXPECT_TRUE(c.rising);
  // At 36 E the LHA is 200: it rises some five hours later, past the last served day.
  b.longitude = -36;
  c = nav::CheckCompass(b);
  EXPECT_FALSE(c.served);
  // The same row as an azimuth is worked: the instant itself is served.
  b.kind = nav::BearingKind::Azimuth;
  EXPECT_TRUE(nav::CheckCompass(b).served);
}

// The visible horizon lies below the celestial by the dip and the refraction there.
TEST(CompassCheck, VisibleHorizonAltitude) {
  EXPECT_EQ(nav::AmplitudeHorizonAltitude(nav::HorizonKind::Celestial, 10, 1), 0.0);
  // 10 m: dip 5.57', refraction at -5.57' about 37.3' (textbook formula).
  const double want = -1.76 * std::sqrt(10.0) / 60.0;
  const double ha = want;
  const double refraction = std::tan(ha * M_PI / 180 - std::atan(12 * ha + 36)) / 60.0;
  EXPECT_NEAR(nav::AmplitudeHorizonAltitude(nav::HorizonKind::Visible, 10, 1), want + refraction, 1e-12);
  EXPECT_LT(nav::AmplitudeHorizonAltitude(nav::HorizonKind::Visible, 10, 1), -0.7);
}

using command_test::Outcome;
using command_test::Records;

Outcome Compass(const std::string& book, std::vector<std::string> args = {}) {
  return command_test::RunOnBook(cli::RunCompassCommand, book, args);
}

// The command on a book of three good rows and faulty ones: each fault named with its
// column, the good rows all written, the status 1.
TEST(CompassCommand, RowsAndFaultsByColumn) {
  const std::string book =
      "id,body,ut,lat,lon,bearing,check,horizon,he,variation\n"
      "a1,VEGA,2028-12-15T18:15:00,46 10 N,16 20 W,283,,,,5.5 W\n"
      "b1,VEGA,2028-12-15T18:15:00,46 10 N,16 20 W,400,,,,\n"
      "b2,VEGA,2028-12-15T18:15:00,46 10 N,16 20 W,283,bearing,,,\n"
      "b3,SUN,2028-06-21T03:50:00,50,0,52,amplitude,visible,,\n"
      "b4,SUN,2028-06-21T03:50:00,50,0,52,amplitude,horizon,10,\n"
      "b5,VEGA,2028-12-15T18:15:00,46 10 N,16 20 W,283,,,,5.5 X\n"
      "b6,XYZ,2028-12-15T18:15:00,46 10 N,16 20 W,283,,,,\n"
      "b7,VEGA,2052-12-15T18:15:00,46 10 N,16 20 W,283,,,,\n"
      "m2,SUN,2028-06-21T03:50:00,50,0,52,amplitude,visible,10,2 W\n"
      "m3,SUN,2028-06-21T03:50:00,50,0,52,amp,,,-2\n";
  const Outcome o = Compass(book);
  EXPECT_EQ(o.status, 1);
  for (const char* want : {"row 3, column bearing", "row 4, column check", "row 5, column he", "row 6, column horizon",
                           "row 7, column variation", "row 8, column body", "row 9, column ut"}) {
    EXPECT_NE(o.err.find(want), std::string::npos) << want << "\n" << o.err;
  }
  const auto rows = Records(o.out);
  ASSERT_EQ(rows.size(), 3u) << o.out;
  EXPECT_EQ(rows[0].at("id"), "a1");
  EXPECT_EQ(rows[0].at("amplitude"), "");
  EXPECT_NE(rows[0].at("warning").find("tilted card"), std::string::npos);
  // The error east and the deviation its size less a westerly variation.
  const double error = std::stod(rows[0].at("error_deg"));
  EXPECT_NEAR(std::stod(rows[0].at("deviation_deg")), error + 5.5, 1e-4);
  EXPECT_EQ(rows[0].at("error").back(), error > 0 ? 'E' : 'W');
  EXPECT_EQ(rows[1].at("amplitude").substr(0, 2), "E ");
  EXPECT_EQ(rows[1].at("amplitude").back(), 'N');
  EXPECT_EQ(rows[1].at("warning"), "");
  // The celestial horizon's amplitude of the same morning lies a little more south:
  // the centre stands on it later, the Sun higher.
  EXPECT_GT(std::stod(rows[2].at("zn")), std::stod(rows[1].at("zn")));
  EXPECT_NEAR(std::stod(rows[2].at("deviation_deg")), std::stod(rows[2].at("error_deg")) + 2, 1e-4);
}

// A check written in the column of the kind of time is named there, with a time stamp (where
// kind is not read) as with a local time (where it is).
TEST(CompassCommand, CheckInTheColumnOfTheKindOfTime) {
  const Outcome o = Compass(
      "id,body,ut,date,time,kind,lat,lon,bearing\n"
      "s,SUN,2028-06-21T03:50:00,,,amplitude,50,0,52\n"
      "l,SUN,,21/06/2028,03:50,Amplitude,50,0,52\n"
      "ok,SUN,,21/06/2028,03:50,UT,50,0,52\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("row 2, column kind: 'amplitude' is a check"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("row 3, column kind: 'Amplitude' is a check"), std::string::npos) << o.err;
  ASSERT_EQ(Records(o.out).size(), 1u);
  EXPECT_EQ(Records(o.out)[0].at("id"), "ok");
}

// The time stamp of a UT instant in seconds from 1970, YYYY-MM-DDTHH:MM:SS.
std::string StampOf(double utSeconds) {
  const long s = static_cast<long>(utSeconds);
  int y, mo, d;
  almanac::CivilFromDays(s / 86400, y, mo, d);
  char t[32];
  std::snprintf(t, sizeof t, "%04d-%02d-%02dT%02ld:%02ld:%02ld", y, mo, d, s % 86400 / 3600, s % 3600 / 60, s % 60);
  return t;
}

// The whole truth table through the command, its position written in degrees east and its
// compass bearing 1.5 degrees off: the time stamp, the longitude's sign and the columns
// of each kind reach the check as they should.
TEST(CompassCommand, TruthTableThroughTheBook) {
  std::string book = "id,body,ut,lat,lon,bearing,check,horizon,he,variation\n";
  for (const TrueBearing& c : kTruth) {
    char row[256];
    std::snprintf(row, sizeof row, "x,%s,%s,%.6f,%.6f,%.4f,%s,%s,%.1f,1 W\n", c.body, StampOf(c.utSeconds).c_str(),
                  c.latitude, c.longitudeEast, std::fmod(c.zn + 1.5, 360.0), c.amplitude ? "amplitude" : "azimuth",
                  c.visible ? "visible" : "celestial", c.eyeHeight);
    book += row;
  }
  const Outcome o = Compass(book);
  ASSERT_EQ(o.status, 0) << o.err;
  const auto rows = Records(o.out);
  ASSERT_EQ(rows.size(), sizeof kTruth / sizeof kTruth[0]);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TrueBearing& c = kTruth[i];
    EXPECT_LE(std::fabs(BearingDifference(std::stod(rows[i].at("zn")), c.zn)), 0.1) << i << " " << c.body;
    EXPECT_NEAR(std::stod(rows[i].at("error_deg")), -1.5, 0.1) << i;
    EXPECT_NEAR(std::stod(rows[i].at("deviation_deg")), -0.5, 0.1) << i;
    EXPECT_NEAR(std::stod(rows[i].at("altitude")), c.altitude, 0.02) << i;
    EXPECT_EQ(rows[i].at("amplitude").empty(), !c.amplitude) << i;
  }
}

// The header must name the bearing; --json gives one object a line with null for what is
// absent.
TEST(CompassCommand, HeaderAndJson) {
  Outcome o = Compass("id,body,ut,lat,lon\nx,VEGA,2028-12-15T18:15:00,46,-16\n");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("no column bearing"), std::string::npos);
  o = Compass("body,ut,lat,lon,bearing\nVEGA,2028-12-15T18:15:00,46,-16,280\n", {"--json"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out.substr(0, 20), "{\"id\":\"\",\"body\":\"VEG");
  EXPECT_NE(o.out.find("\"amplitude\":null"), std::string::npos);
  EXPECT_NE(o.out.find("\"deviation_deg\":null}\n"), std::string::npos);
}

// Variations and errors as the navigator writes them.
TEST(CompassCommand, ReadEastWest) {
  struct Case {
    const char* text;
    bool ok;
    double want;
  } cases[] = {{"5.5 W", true, -5.5}, {"5.5W", true, -5.5}, {"5.5 e", true, 5.5}, {"-5.5", true, -5.5},
               {"3 30 E", true, 3.5}, {"-3 30", true, -3.5}, {"0", true, 0},      {"-5 W", false, 0},
               {"181 E", false, 0},   {"W", false, 0},       {"3 60 E", false, 0}, {"3.5 30 E", false, 0},
               {"abc", false, 0}};
  for (const Case& c : cases) {
    double v = 99;
    std::string why;
    EXPECT_EQ(cli::ReadEastWest(c.text, v, why), c.ok) << c.text << ": " << why;
    if (c.ok) {
      EXPECT_NEAR(v, c.want, 1e-12) << c.text;
    }
  }
}

}  // namespace
