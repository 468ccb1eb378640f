// celnav noon: meridian altitudes made backwards from true positions give the true latitude,
// alone and as noon curves; the fit of the curve; rows and passages that are no meridian
// sights; the command's own faults.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/csv.h"
#include "cli/noon_command.h"
#include "tests/command_harness.h"
#include "nav/meridian_latitude.h"

namespace {

struct NoonCase {
  const char* name;
  const char* transit;
  int sights;
  double trueLatitude;  // degrees, north positive
  const char* rows;     // id,body,ut,lat,lon,he,hs,ic
};

constexpr NoonCase kCases[] = {
#include "tests/noon_cases.inc"
};

constexpr const char* kHeader = "id,body,ut,lat,lon,he,hs,ic\n";
// Within the reading's rounding (0.05') and the tables' 0.02'; a noon curve of readings with
// 0.2' of noise within 0.3'.
constexpr double kLoneToleranceMinutes = 0.1;
constexpr double kCurveToleranceMinutes = 0.3;

using command_test::Outcome;

Outcome Noon(const std::string& book, std::vector<std::string> args = {}) {
  return command_test::RunOnBook(cli::RunNoonCommand, book, args);
}

// The CSV output as rows of named values.
std::vector<std::map<std::string, std::string>> Records(const std::string& csv) {
  std::istringstream in(csv);
  std::string line;
  std::vector<std::string> names, fields;
  std::getline(in, line);
  EXPECT_EQ(line, "id,body,ut,transit,ho,dec,lat,lat_nav,sights,fit_rms");
  cli::SplitCsvLine(line, names);
  std::vector<std::map<std::string, std::string>> rows;
  while (std::getline(in, line)) {
    cli::SplitCsvLine(line, fields);
    EXPECT_EQ(fields.size(), names.size()) << line;
    std::map<std::string, std::string> row;
    for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) row[names[i]] = fields[i];
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

double ToleranceOf(const NoonCase& c) {
  return c.sights == 1 ? kLoneToleranceMinutes : kCurveToleranceMinutes;
}

// The latitude as lat_nav writes it: degrees, minutes to 0.1' and the name.
std::string NavLatitude(double degrees) {
  const double tenths = std::round(std::fabs(degrees) * 600.0);
  char text[32];
  std::snprintf(text, sizeof text, "%.0f %04.1f' %s", std::floor(tenths / 600.0),
                std::fmod(tenths, 600.0) / 10.0, degrees < 0 ? "S" : "N");
  return text;
}

}  // namespace

// Each case alone: the Sun's limbs in both hemispheres and on both sides of the ship, stars
// and planets at the upper transit, the Moon, circumpolar stars and the midnight Sun at the
// lower transit, several years; and the noon curves.
TEST(Noon, MeridianAltitudesGiveTheTrueLatitude) {
  for (const NoonCase& c : kCases) {
    const Outcome run = Noon(std::string(kHeader) + c.rows);
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
    EXPECT_EQ(run.err, "") << c.name;
    const auto records = Records(run.out);
    ASSERT_EQ(records.size(), 1u) << c.name;
    const auto& r = records[0];
    const double lat = std::stod(r.at("lat"));
    EXPECT_NEAR((lat - c.trueLatitude) * 60.0, 0.0, ToleranceOf(c))
        << c.name << ": want " << c.trueLatitude << " got " << lat;
    EXPECT_EQ(r.at("transit"), c.transit) << c.name;
    EXPECT_EQ(r.at("sights"), std::to_string(c.sights)) << c.name;
    EXPECT_EQ(r.at("lat_nav"), NavLatitude(lat)) << c.name;
    if (c.sights == 1) {
      EXPECT_EQ(r.at("fit_rms"), "") << c.name;
    } else {
      // The scatter of readings with 0.2' of noise, rounded to 0.1'.
      const double rms = std::stod(r.at("fit_rms"));
      EXPECT_LT(rms, c.sights == 2 ? 0.01 : 0.4) << c.name;
    }
  }
}

// All cases in one book, rows of different bodies and passages interleaved: a record per
// passage, in the order of their first rows; the same Sun limb or star on other days or at
// the other transit is a passage of its own.
TEST(Noon, OneBookGivesARecordPerPassage) {
  std::vector<std::vector<std::string>> rows(std::size(kCases));
  std::size_t longest = 0;
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    rows[i] = Lines(kCases[i].rows);
    longest = std::max(longest, rows[i].size());
  }
  std::string book = kHeader;
  for (std::size_t k = 0; k < longest; ++k) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (k < rows[i].size()) book += rows[i][k] + "\n";
    }
  }
  for (const bool json : {false, true}) {
    const Outcome run = Noon(book, json ? std::vector<std::string>{"--json"} : std::vector<std::string>{});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<double> latitudes;
    if (json) {
      for (const std::string& line : Lines(run.out)) {
        ASSERT_EQ(line.substr(0, 7), "{\"id\":\"") << line;
        const std::size_t at = line.find(",\"lat\":");
        ASSERT_NE(at, std::string::npos) << line;
        latitudes.push_back(std::stod(line.substr(at + 7)));
        EXPECT_NE(line.find("\"fit_rms\":"), std::string::npos) << line;
        EXPECT_EQ(line.find("\"sights\":1,") != std::string::npos,
                  line.find("\"fit_rms\":null}") != std::string::npos)
            << line;
      }
    } else {
      for (const auto& r : Records(run.out)) latitudes.push_back(std::stod(r.at("lat")));
    }
    ASSERT_EQ(latitudes.size(), std::size(kCases)) << run.out;
    for (std::size_t i = 0; i < latitudes.size(); ++i) {
      EXPECT_NEAR((latitudes[i] - kCases[i].trueLatitude) * 60.0, 0.0, ToleranceOf(kCases[i]))
          << kCases[i].name << (json ? " (json)" : "");
    }
  }
}

// The latitude by the names, worked by hand: 90 - Ho with the declination added or taken
// away, and at the lower transit Ho + (90 - |d|) with the declination's name.
TEST(Noon, MeridianLatitudeTakesTheSideFromTheDr) {
  struct Case {
    const char* name;
    double ho, dec, dr;
    nav::Transit transit;
    double want;
  } const kHand[] = {
      {"bears south, north of the equator", 60.0, 20.0, 50.5, nav::Transit::Upper, 50.0},
      {"bears north, ship south of the body", 70.0, 20.0, 0.0, nav::Transit::Upper, 0.0},
      {"bears north, southern ship", 50.0, 10.0, -30.5, nav::Transit::Upper, -30.0},
      {"bears south, ship south of a southern body", 80.0, -23.0, -12.8, nav::Transit::Upper, -13.0},
      {"southern star bears south", 70.0, -50.0, -30.3, nav::Transit::Upper, -30.0},
      {"lower transit, north", 44.0, 74.0, 59.7, nav::Transit::Lower, 60.0},
      {"lower transit, south", 18.0, -63.0, -45.4, nav::Transit::Lower, -45.0},
  };
  for (const Case& c : kHand) {
    EXPECT_NEAR(nav::MeridianLatitude(c.ho, c.dec, c.dr, c.transit), c.want, 1e-9) << c.name;
  }
  EXPECT_EQ(nav::NearestTransit(359.0).transit, nav::Transit::Upper);
  EXPECT_NEAR(nav::NearestTransit(359.0).hourAngle, -1.0, 1e-9);
  EXPECT_EQ(nav::NearestTransit(185.0).transit, nav::Transit::Lower);
  EXPECT_NEAR(nav::NearestTransit(185.0).hourAngle, 5.0, 1e-9);
  EXPECT_NEAR(nav::NearestTransit(-3.0).hourAngle, -3.0, 1e-9);
}

// The fit of true curves, sin h = sin L sin d + cos L cos d cos t worked here for a ship lying
// still: the meridian altitude and its time come back, high above the parabola's reach and
// at the lower transit, from two sights as from nine; curves bent the wrong way, peaking
// outside their sights or of one time are refused.
TEST(Noon, NoonCurveFitFindsTheExtremeOrSaysWhyNot) {
  constexpr double kR = 3.14159265358979323846 / 180.0;
  struct Body {
    double latitude, declination, rate;
    nav::Transit transit;
  };
  const auto altitudes = [&](const Body& b, double passageHours, const std::vector<double>& hours) {
    std::vector<nav::CurveSight> sights;
    for (const double t : hours) {
      const double lha = b.rate * (t - passageHours) + (b.transit == nav::Transit::Lower ? 180.0 : 0.0);
      const double s = std::sin(b.latitude * kR) * std::sin(b.declination * kR) +
                       std::cos(b.latitude * kR) * std::cos(b.declination * kR) * std::cos(lha * kR);
      sights.push_back({t, std::asin(s) / kR});
    }
    return sights;
  };
  const auto model = [](const Body& b, double meridianAltitude) {
    return nav::CurveModel{nav::MeridianCurvature(b.latitude, b.declination, meridianAltitude, b.rate, b.transit),
                           b.latitude, b.declination, b.rate};
  };
  std::vector<double> nine;
  for (int i = 0; i < 9; ++i) nine.push_back(0.5 * i / 8.0);
  const struct {
    const char* name;
    Body body;
    double meridianAltitude, passageHours;
    std::vector<double> hours;
  } kTrue[] = {
      {"Sun at 78 degrees, 15 min either side", {-33.2, -21.6, 15.0, nav::Transit::Upper}, 78.4, 0.27, nine},
      {"Sun at 50 degrees", {40.8, 0.2, 15.0, nav::Transit::Upper}, 49.4, 0.22, nine},
      {"star at the lower transit", {60.2, 74.0, 15.04, nav::Transit::Lower}, 44.2, 0.25, nine},
      {"a pair of sights", {36.2, -3.5, 15.0, nav::Transit::Upper}, 50.3, 0.08, {0.0, 0.2}},
  };
  for (const auto& c : kTrue) {
    const nav::CurveFit fit =
        nav::FitMeridianCurve(altitudes(c.body, c.passageHours, c.hours), c.body.transit, model(c.body, c.meridianAltitude));
    ASSERT_TRUE(fit.ok) << c.name << ": " << fit.why;
    const double meridian = c.body.transit == nav::Transit::Upper
                                ? 90.0 - std::fabs(c.body.latitude - c.body.declination)
                                : std::fabs(c.body.latitude) + std::fabs(c.body.declination) - 90.0;
    EXPECT_NEAR((fit.altitude - meridian) * 60.0, 0.0, 0.005) << c.name;
    EXPECT_NEAR((fit.hours - c.passageHours) * 3600.0, 0.0, 2.0) << c.name;
    EXPECT_LT(fit.rmsMinutes, 0.005) << c.name;
  }
  const Body sun = kTrue[0].body;
  const auto sights = altitudes(sun, 0.27, nine);
  // The wrong way round (no curvature), outside the sights, one time only.
  nav::CurveModel flat = model(sun, 78.4);
  flat.curvature = 0.0;
  EXPECT_FALSE(nav::FitMeridianCurve(sights, nav::Transit::Upper, flat).ok);
  EXPECT_FALSE(nav::FitMeridianCurve(altitudes(sun, 0.9, nine), nav::Transit::Upper, model(sun, 78.4)).ok);
  EXPECT_FALSE(nav::FitMeridianCurve({sights[0], sights[0]}, nav::Transit::Upper, model(sun, 78.4)).ok);
}

// A row that is no meridian sight or cannot be read is named with its column on err and
// the other passages are written, status 1; a curve without a greatest altitude is named by
// its rows.
TEST(Noon, BadRowsAndPassagesAreNamedAndTheOthersWritten) {
  const std::string good = Lines(kCases[0].rows)[0];  // SUN LL, 2028-06-21T12:22:36 at 5 04' W
  struct Case {
    const char* name;
    std::string row;
    std::string err;  // the start of the one line on err
  } const kBad[] = {
      {"hours off either transit", "2,VEGA,2028-06-21T18:22:36,48.7,-5.07,3.5,40 00.0,0",
       "celnav noon: row 3, column ut: no meridian sight: VEGA stands 5 h 26 min of time from its nearest transit"},
      {"a lone sight 45 minutes off", "2,SUN UL,2028-06-22T13:07:36,48.7,-5.07,3.5,60 00.0,0",
       "celnav noon: row 3, column ut: no meridian sight: SUN UL stands 45 min of time from its meridian passage"},
      {"an unreadable altitude", "2,SUN UL,2028-06-22T12:22:36,48.7,-5.07,3.5,sixty,0",
       "celnav noon: row 3, column hs: "},
      {"a lower transit from the other hemisphere", "2,KOCHAB,2028-01-19T18:34:33,-60.2,5.43,6,44 17.3,0",
       "celnav noon: row 3, column lat: no meridian sight: KOCHAB is near its lower transit"},
      // Altitudes that meet the declination beyond a pole: 23.4 + (90 - 5) at the upper
      // transit, 80 + (90 - 74.1) at the lower; no latitude to give.
      {"an upper transit beyond the pole", "2,SUN LL,2028-06-22T12:22:36,48.7,-5.07,3.5,5 00.0,0",
       "celnav noon: row 3, column ut: no latitude: Ho 5."},
      {"a lower transit beyond the pole", "2,KOCHAB,2028-01-19T18:34:33,60.2,5.43,6,80 00.0,0",
       "celnav noon: row 3, column ut: no latitude: Ho 79.9"},
  };
  for (const Case& c : kBad) {
    const Outcome run = Noon(std::string(kHeader) + good + "\n" + c.row + "\n");
    EXPECT_EQ(run.status, 1) << c.name;
    const auto lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 1u) << c.name << ": " << run.err;
    EXPECT_EQ(lines[0].substr(0, c.err.size()), c.err) << c.name;
    const auto records = Records(run.out);
    ASSERT_EQ(records.size(), 1u) << c.name;
    EXPECT_NEAR((std::stod(records[0].at("lat")) - kCases[0].trueLatitude) * 60.0, 0.0, kLoneToleranceMinutes)
        << c.name;
  }
  // The first half of a noon curve only: its altitudes still rise.
  std::vector<std::string> curve;
  for (const NoonCase& c : kCases) {
    if (c.sights >= 7) {
      curve = Lines(c.rows);
      break;
    }
  }
  ASSERT_GE(curve.size(), 7u);
  const Outcome run = Noon(std::string(kHeader) + curve[0] + "\n" + curve[1] + "\n" + curve[2] + "\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "id,body,ut,transit,ho,dec,lat,lat_nav,sights,fit_rms\n");
  EXPECT_EQ(run.err.substr(0, 56), "celnav noon: row 2, column ut: the noon curve of SUN LL ");
  EXPECT_NE(run.err.find("(rows 2, 3 and 4)"), std::string::npos) << run.err;
}

// A lone sight a few minutes off the meridian is used, and err says what it may cost.
TEST(Noon, ALoneSightOffTheMeridianIsUsedWithAWarning) {
  // The first case's row with the DR 2 degrees (8 minutes of time) further east.
  std::string row = Lines(kCases[0].rows)[0];
  const std::size_t lon = row.find(",-5.066667,");
  ASSERT_NE(lon, std::string::npos);
  row.replace(lon, 11, ",-3.066667,");
  const Outcome run = Noon(std::string(kHeader) + row + "\n");
  EXPECT_EQ(run.status, 0);
  const std::string warning = "celnav noon: warning: row 2 (SUN LL) was taken 8 min of time from the meridian";
  EXPECT_EQ(run.err.substr(0, warning.size()), warning);
  EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
  ASSERT_EQ(Records(run.out).size(), 1u);
}

// Faults of the command: status 2, one line, nothing written.
TEST(Noon, FaultsOfTheCommandEndWithStatusTwo) {
  const std::string book = std::string(kHeader) + kCases[0].rows;
  const struct {
    std::vector<std::string> args;
    std::string input, err;
  } kFaults[] = {
      {{"--format", "nav"}, book, "celnav noon: unknown or incomplete option '--format' (try celnav --help)\n"},
      {{"--sigma", "1"}, book, "celnav noon: unknown or incomplete option '--sigma' (try celnav --help)\n"},
      {{"/nonexistent/book.csv"}, book, "celnav noon: cannot read '/nonexistent/book.csv'\n"},
      {{}, "id,body,ut,lat,lon,he\n", "celnav noon: the header has no column hs\n"},
      {{}, "", "celnav noon: no header line (the first line names the columns, e.g. body,ut,lat,lon,he,hs)\n"},
  };
  for (const auto& f : kFaults) {
    const Outcome run = Noon(f.input, f.args);
    EXPECT_EQ(run.status, 2) << f.err;
    EXPECT_EQ(run.out, "") << f.err;
    EXPECT_EQ(run.err, f.err);
  }
  // The air of the sight reaches the refraction: a cold high pressure raises Ho a little.
  const Outcome cold = Noon(book, {"--temperature", "-20", "--pressure", "1040"});
  ASSERT_EQ(cold.status, 0) << cold.err;
  const Outcome standard = Noon(book);
  const double dHo = std::stod(Records(cold.out)[0].at("ho")) - std::stod(Records(standard.out)[0].at("ho"));
  EXPECT_LT(dHo * 60.0, -0.05);
  EXPECT_GT(dHo * 60.0, -0.2);
}
