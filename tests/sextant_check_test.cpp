// The sextant checks: the index correction by the Sun and the horizon, the arc error by star
// distances against ERFA's observed places, and celnav sextant on its book.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "almanac/body.h"
#include "almanac/calendar.h"
#include "cli/sextant_command.h"
#include "command_harness.h"
#include "nav/atmosphere.h"
#include "nav/sextant_check.h"

namespace {

struct TrueDistance {
  const char* body;
  const char* body2;
  double utSeconds, latitude, longitudeEast, celsius, hectopascals, distance, altitude1, altitude2;
  double erfaDistance;  // with ERFA's refraction model instead of the almanacs' standard
};

constexpr TrueDistance kTruth[] = {
#include "star_distance_cases.inc"
};

// Every pair: the refracted distance within 0.1' of the true (and each apparent altitude
// within 0.1'), whatever the air; within 0.2' of the distance with ERFA's own refraction,
// a model that differs from the almanacs' standard by up to 0.1' at 15 degrees. The worst
// are printed for the record.
TEST(StarDistanceTruth, RefractedDistancesAgreeWithErfa) {
  double worst = 0, worstAltitude = 0, worstErfa = 0;
  for (const TrueDistance& c : kTruth) {
    const double factor = nav::RefractionFactor(c.celsius, c.hectopascals);
    // A reading of the true distance itself, with no index correction: no arc error.
    const nav::ArcCheck arc = nav::CheckArc(almanac::BodyNamed(c.body), almanac::BodyNamed(c.body2), c.utSeconds,
                                            c.latitude, -c.longitudeEast, c.distance, 0.0, factor);
    ASSERT_TRUE(arc.served) << c.body << " " << c.body2;
    const double off = std::fabs(arc.trueDistance - c.distance) * 60;
    EXPECT_LE(off, 0.1) << c.body << "-" << c.body2 << " at " << c.utSeconds << ": want " << c.distance << " got "
                        << arc.trueDistance;
    EXPECT_NEAR(arc.arcError, (c.distance - arc.trueDistance) * 60, 1e-9);
    worst = std::fmax(worst, off);
    const double offErfa = std::fabs(arc.trueDistance - c.erfaDistance) * 60;
    EXPECT_LE(offErfa, 0.2) << c.body << "-" << c.body2 << " at " << c.utSeconds;
    worstErfa = std::fmax(worstErfa, offErfa);
    for (const auto& [got, want] : {std::pair{arc.altitude1, c.altitude1}, std::pair{arc.altitude2, c.altitude2}}) {
      EXPECT_NEAR(got, want, 0.1 / 60) << c.body << "-" << c.body2 << " at " << c.utSeconds;
      worstAltitude = std::fmax(worstAltitude, std::fabs(got - want) * 60);
    }
  }
  std::printf("star distances: worst %.4f', apparent altitudes %.4f'; with ERFA's refraction %.4f'\n", worst,
              worstAltitude, worstErfa);
}

// The index correction is to be added: off the arc positive, on the arc negative.
TEST(SextantCheck, IndexCorrectionSigns) {
  struct Case {
    double on, off, wantIc, wantSd;
  } cases[] = {{31.4, 32.6, 0.6, 16.0}, {32.6, 31.4, -0.6, 16.0}, {32.0, 32.0, 0.0, 16.0}};
  for (const Case& c : cases) {
    const nav::SunIndex i = nav::IndexFromSun(c.on, c.off);
    EXPECT_NEAR(i.indexCorrection, c.wantIc, 1e-12) << c.on << " " << c.off;
    EXPECT_NEAR(i.semiDiameter, c.wantSd, 1e-12);
  }
  EXPECT_EQ(nav::IndexFromHorizon(-0.8), 0.8);
  EXPECT_EQ(nav::IndexFromHorizon(1.2), -1.2);
  EXPECT_FALSE(std::signbit(nav::IndexFromHorizon(0.0)));
}

using command_test::Outcome;
using command_test::Records;

Outcome Sextant(const std::string& book, std::vector<std::string> args = {}) {
  return command_test::RunOnBook(cli::RunSextantCommand, book, args);
}

// A book of every kind: the index rows in order, the arc rows after them by angle, each
// arc row with the IC of the last index row when it gives none; faults by column.
TEST(SextantCommand, IndexRowsThenTheArcTableByAngle) {
  // Three pairs from the truth table, read 0.4' over their true distance, and the IC of
  // +0.6' from the sun row above them: an arc error of 1.0', within what the standard air
  // of this run moves from the air of the truth (the test above works each in its own).
  const TrueDistance* pairs[3] = {&kTruth[0], &kTruth[1], &kTruth[2]};
  std::string book = "id,check,on,off,reading,date,body,body2,ut,lat,lon,ds,ic\n";
  book += "i1,sun,31.4,32.6,,2028-12-15,,,,,,,\n";
  for (int i = 0; i < 3; ++i) {
    const TrueDistance& p = *pairs[i];
    char row[256];
    const long s = static_cast<long>(p.utSeconds);
    int y, mo, d;
    almanac::CivilFromDays(s / 86400, y, mo, d);
    std::snprintf(row, sizeof row, "a%d,stars,,,,,%s,%s,%04d-%02d-%02dT%02ld:%02ld:%02ld,%.6f,%.6f,%.6f,\n", i, p.body,
                  p.body2, y, mo, d, s % 86400 / 3600, s % 3600 / 60, s % 60, p.latitude, p.longitudeEast,
                  p.distance + 0.4 / 60);
    book += row;
  }
  book += "i2,horizon,,,-0.8,,,,,,,,\n";
  book += "b1,bogus,,,,,,,,,,,\n";
  book += "b2,sun,31.4,,,2028-12-15,,,,,,,\n";
  book += "b3,stars,,,,,VEGA,SUN LL,2028-08-15T21:00:00,40,-20,59 00,0.5\n";
  book += "b4,stars,,,,,VEGA,DENEB,2028-08-15T21:00:00,,,59 00,0.5\n";
  book += "b5,stars,,,,,VEGA,DENEB,2028-08-15T21:00:00,40,-20,,0.5\n";
  book += "b6,horizon,,,75,,,,,,,,\n";
  book += "b7,sun,31.4,32.6,,2052-01-01,,,,,,,\n";
  book += "b8,stars,,,,,VEGA,DENEB,2028-08-15T12:00:00,40,-20,23 50.0,0.5\n";
  const Outcome o = Sextant(book);
  EXPECT_EQ(o.status, 1);
  for (const char* want : {"row 7, column check", "row 8, column off", "row 9, column body2", "row 10, column lat",
                           "row 11, column ds", "row 12, column reading", "row 13, column date",
                           "row 14, column body: VEGA is below the horizon"}) {
    EXPECT_NE(o.err.find(want), std::string::npos) << want << "\n" << o.err;
  }
  const auto rows = Records(o.out);
  ASSERT_EQ(rows.size(), 5u) << o.out;
  EXPECT_EQ(rows[0].at("id"), "i1");
  EXPECT_EQ(rows[0].at("ic"), "0.60");
  EXPECT_EQ(rows[0].at("sd_readings"), "16.00");
  EXPECT_EQ(rows[1].at("id"), "i2");
  EXPECT_EQ(rows[1].at("ic"), "0.80");
  double last = 0;
  for (int i = 2; i < 5; ++i) {
    EXPECT_EQ(rows[i].at("check"), "stars");
    EXPECT_EQ(rows[i].at("ic"), "0.60");  // the IC of the row above them, i1
    const double angle = std::stod(rows[i].at("angle"));
    EXPECT_GE(angle, last);
    last = angle;
    EXPECT_NEAR(std::stod(rows[i].at("arc_error")), 1.0, 0.5) << rows[i].at("id");
  }
}

// Pairs of the truth table through the command, each in its own air (--temperature,
// --pressure), read 0.2' under the true distance with an IC of +0.6': an arc error of 0.4'.
TEST(SextantCommand, ArcErrorOfTruePairsInTheirAir) {
  for (int i = 0; i < 12; ++i) {
    const TrueDistance& p = kTruth[i * 20];
    const long s = static_cast<long>(p.utSeconds);
    int y, mo, d;
    almanac::CivilFromDays(s / 86400, y, mo, d);
    char book[320];
    std::snprintf(book, sizeof book,
                  "check,body,body2,ut,lat,lon,ds,ic\nstars,%s,%s,%04d-%02d-%02dT%02ld:%02ld:%02ld,%.6f,%.6f,%.8f,0.6\n",
                  p.body, p.body2, y, mo, d, s % 86400 / 3600, s % 3600 / 60, s % 60, p.latitude, p.longitudeEast,
                  p.distance - 0.2 / 60);
    char celsius[16], hpa[16];
    std::snprintf(celsius, sizeof celsius, "%.1f", p.celsius);
    std::snprintf(hpa, sizeof hpa, "%.1f", p.hectopascals);
    const Outcome o = Sextant(book, {"--temperature", celsius, "--pressure", hpa});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto rows = Records(o.out);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(std::stod(rows[0].at("arc_error")), 0.4, 0.02) << p.body << "-" << p.body2;
    EXPECT_NEAR(std::stod(rows[0].at("ds_true")), p.distance, 0.02 / 60) << p.body << "-" << p.body2;
  }
}

// The Sun's semi-diameter from poor readings is named; a book of no known column is refused.
TEST(SextantCommand, PoorReadingsAndHeader) {
  Outcome o = Sextant("check,on,off,date\nsun,30.0,35.0,2028-07-04\nsun,32.0,31.0,2028-07-04\n", {"--json"});
  EXPECT_EQ(o.status, 0) << o.err;
  const std::size_t second = o.out.find('\n') + 1;
  EXPECT_NE(o.out.substr(0, second).find("poor readings"), std::string::npos) << o.out;
  EXPECT_EQ(o.out.substr(second).find("poor readings"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\"sd_almanac\":15.7"), std::string::npos) << o.out;  // aphelion: 15.73'
  // The kind of a check in the column of the kind of time.
  o = Sextant("kind,on,off\nsun,31.4,32.6\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("row 2, column kind: 'sun' is a check"), std::string::npos) << o.err;
  o = Sextant("id,foo\n1,2\n");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("no column check"), std::string::npos);
}

}  // namespace
