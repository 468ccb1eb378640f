// celnav identify: every star sight of the sight makers named first from its Hs and a bearing
// 4 degrees off, planets and the Moon's limbs among them; the stars close together on the
// sky named first with the bearing and the DR off by as much as they may be; rows that no
// body fits, and the rows and books that cannot be read. The truth is DE405 with ERFA worked
// independently by tools/sights/identify_cases.py and identify_pairs.py.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/fix_command.h"
#include "cli/identify_command.h"
#include "cli/reduce_command.h"
#include "tests/command_harness.h"

namespace {

// A sight of the makers: the row and the truth of its own body from the DR.
struct IdentifyCase {
  const char* name;
  const char* body;
  const char* ut;
  double latitude, longitude;  // DR, north and east positive
  double eyeHeight;
  int artificialHorizon;
  const char* hs;
  double indexCorrection;  // minutes
  double trueZn;           // the azimuth from the ship's true position, degrees
  double hc, zn, dAltitude;  // from the DR: degrees, degrees, minutes
  const char* secondRight;   // the body ranked second with the bearing 4 deg right; "" unchecked
  const char* secondLeft;    // and 4 deg left
};

// Copied from tools/sights/identify_cases.txt (the output of tools/sights/identify_cases.py).
constexpr IdentifyCase kCases[] = {
#include "identify_cases.inc"
};

// A row that no body fits, and the three nearest bodies.
struct Nearest {
  const char* body;
  double dAltitude, dAzimuth;  // minutes, degrees
};
struct EmptyCase {
  const char* name;
  const char* ut;
  double latitude, longitude;
  double eyeHeight;
  const char* hs;
  double indexCorrection;
  double bearing, znTolerance, altTolerance;
  Nearest nearest[3];
};

constexpr EmptyCase kEmpty[] = {
#include "identify_empty_cases.inc"
};

// A sight of one star of a pair close on the sky, from the ship's true position.
struct PairCase {
  const char* body;
  const char* other;  // the other star of the pair
  const char* ut;
  double latitude, longitude;  // the true position, north and east positive
  double eyeHeight;
  const char* hs;
  double indexCorrection;  // minutes
  double trueZn;           // degrees
  double otherAltitude, otherAzimuth;  // the other's altitude and azimuth less the star's, ', deg
};

// Copied from tools/sights/identify_pairs.txt (the output of tools/sights/identify_pairs.py):
// the placings of every pair of stars less than 12 degrees apart where no other body lies
// within what DR errors of 30 miles and bearings 4 degrees off allow, and those of Rigil
// Kentaurus and Hadar that need a DR good to 10 miles.
constexpr PairCase kPairs[] = {
#include "identify_pair_cases.inc"
};
constexpr PairCase kPairsGoodDr[] = {
#include "identify_pair_small_dr_cases.inc"
};

// Tolerances against the truth: the almanac's tables are within 0.02' of DE405, and the
// corrections of the core and of the textbook agree within a few hundredths of a minute.
constexpr double kAltitudeMinutes = 0.1;  // Hc
constexpr double kAzimuthMinutes = 0.1;   // Zn and d_zn
constexpr double kInterceptMinutes = 0.2; // d_alt, Ho and Hc together

using command_test::Num;
using command_test::Outcome;
using command_test::Row;
using command_test::Records;

Outcome Identify(const std::string& book, std::vector<std::string> args = {}) {
  return command_test::RunOnBook(cli::RunIdentifyCommand, book, args);
}

// a - b of two angles, degrees, in (-180, 180].
double Wrap(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

std::string Degrees(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.5f", v);
  return text;
}

constexpr const char* kHeader = "id,ut,lat,lon,he,ah,hs,ic,zn\n";

// The row of a sight with the bearing taken.
std::string SightRow(const IdentifyCase& c, const std::string& id, double bearing) {
  return id + "," + c.ut + "," + Degrees(c.latitude) + "," + Degrees(c.longitude) + "," +
         Degrees(c.eyeHeight) + "," + (c.artificialHorizon ? "1" : "0") + "," + c.hs + "," +
         Degrees(c.indexCorrection) + "," + Degrees(bearing) + "\n";
}

TEST(Identify, EverySightNamedFirstFromItsHsAndABearingFourDegreesOff) {
  std::string book = kHeader;
  for (const IdentifyCase& c : kCases) {
    book += SightRow(c, std::string(c.name) + "+", std::fmod(c.trueZn + 4.0 + 360.0, 360.0));
    book += SightRow(c, std::string(c.name) + "-", std::fmod(c.trueZn - 4.0 + 360.0, 360.0));
  }
  const Outcome o = Identify(book);
  ASSERT_EQ(o.status, 0) << o.err;
  std::map<std::string, std::vector<Row>> byId;
  for (const Row& r : Records(o.out)) byId[r.at("id")].push_back(r);
  int stars = 0, starsFirst = 0;
  long row = 1;
  std::string notices;  // of the sights that the truth puts outside the window
  for (const IdentifyCase& c : kCases) {
    for (const double side : {+4.0, -4.0}) {
      ++row;
      const std::string id = std::string(c.name) + (side > 0 ? "+" : "-");
      const double bearing = std::fmod(c.trueZn + side + 360.0, 360.0);
      SCOPED_TRACE(id);
      const std::vector<Row>& rows = byId[id];
      ASSERT_FALSE(rows.empty());
      const bool star = std::string(c.body).rfind("MOON", 0) != 0 &&
                        std::string("VENUS MARS JUPITER SATURN").find(c.body) == std::string::npos;
      stars += star;
      starsFirst += star && rows[0].at("body") == c.body;
      EXPECT_EQ(rows[0].at("body"), c.body);
      EXPECT_EQ(rows[0].at("rank"), "1");
      // Near the zenith the azimuth from the DR may stray more than a degree from the true
      // one: the sight is then named first all the same, outside the window.
      const bool within = std::fabs(Wrap(c.zn, bearing)) <= 5.0 && std::fabs(c.dAltitude) <= 180.0;
      if (!within) {
        notices += "celnav identify: row " + std::to_string(row) +
                   ": no body within 3 deg of altitude and 5 deg of azimuth; the nearest three follow\n";
      }
      EXPECT_EQ(rows[0].at("within"), within ? "yes" : "no");
      EXPECT_NEAR((Num(rows[0], "hc") - c.hc) * 60.0, 0.0, kAltitudeMinutes) << "want hc " << c.hc;
      EXPECT_NEAR(Wrap(Num(rows[0], "zn"), c.zn) * 60.0, 0.0, kAzimuthMinutes) << "want zn " << c.zn;
      EXPECT_NEAR(Num(rows[0], "d_alt"), c.dAltitude, kInterceptMinutes);
      EXPECT_NEAR((Num(rows[0], "d_zn") - Wrap(c.zn, bearing)) * 60.0, 0.0, kAzimuthMinutes);
      const std::string second = side > 0 ? c.secondRight : c.secondLeft;
      if (!second.empty()) {
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[1].at("body"), second);
        EXPECT_EQ(rows[1].at("rank"), "2");
      }
      if (within) {
        for (const Row& r : rows) EXPECT_EQ(r.at("within"), "yes") << r.at("body");
      }
    }
  }
  EXPECT_EQ(o.err, notices);
  EXPECT_EQ(starsFirst, stars);
  EXPECT_GE(stars, 90);  // 45 and more star sights, both ways
}

// The end of a great-circle run of distance miles from (lat, lon) on course, degrees east
// positive, on a sphere of 60 miles to the degree (as the table's maker runs the DR).
void Sail(double lat, double lon, double course, double distance, double& lat2, double& lon2) {
  constexpr double r = 3.14159265358979323846 / 180.0;
  const double la = lat * r, c = course * r, d = distance / 60.0 * r;
  const double la2 = std::asin(std::sin(la) * std::cos(d) + std::cos(la) * std::sin(d) * std::cos(c));
  const double dlo = std::atan2(std::sin(c) * std::sin(d) * std::cos(la), std::cos(d) - std::sin(la) * std::sin(la2));
  lat2 = la2 / r;
  lon2 = std::fmod(lon + dlo / r + 540.0, 360.0) - 180.0;
}

// The readings of each sight of a table as the navigator takes them: the bearing 4 degrees
// either way or true, the DR at the true position or drError miles from it towards each of
// the eight points; and the body each reading names first, by the id of its row.
struct Readings {
  std::string book;
  std::vector<std::pair<std::string, const PairCase*>> ids;
};

template <std::size_t N>
Readings PairReadings(const PairCase (&cases)[N], double drError) {
  Readings r;
  r.book = "id,ut,lat,lon,he,hs,ic,zn\n";
  for (std::size_t i = 0; i < N; ++i) {
    const PairCase& c = cases[i];
    for (const double off : {-4.0, 0.0, 4.0}) {
      for (int point = -1; point < 8; ++point) {
        double lat = c.latitude, lon = c.longitude;
        if (point >= 0) Sail(c.latitude, c.longitude, 45.0 * point, drError, lat, lon);
        // Built by appends (GCC 12 takes "literal" + std::to_string for an overlap).
        std::string id = "p";
        id.append(std::to_string(i)).append("_").append(std::to_string(static_cast<int>(off))).append("_");
        id.append(std::to_string(point));
        r.book += id + "," + c.ut + "," + Degrees(lat) + "," + Degrees(lon) + "," + Degrees(c.eyeHeight) + "," +
                  c.hs + "," + Degrees(c.indexCorrection) + "," +
                  Degrees(std::fmod(c.trueZn + off + 360.0, 360.0)) + "\n";
        r.ids.emplace_back(id, &c);
      }
    }
  }
  return r;
}

// The body each row names first, by its id.
std::map<std::string, std::string> FirstNamed(const std::string& out) {
  std::map<std::string, std::string> first;
  for (const Row& r : Records(out)) {
    if (r.at("rank") == "1") first[r.at("id")] = r.at("body");
  }
  return first;
}

TEST(Identify, StarsCloseOnTheSkyNamedFromHsWithTheBearingAndTheDrOff) {
  // Every pair of stars less than 12 degrees apart, set at 20 to 55 degrees with the arc
  // between them upright to level, each star the sight; 27 readings of each.
  const struct {
    const char* what;
    const Readings readings;
    std::vector<std::string> args;
    std::size_t least;
  } tables[] = {
      {"DR within 30 miles, the default", PairReadings(kPairs, 30.0), {}, 15000},
      {"DR within 10 miles, --dr-error 10", PairReadings(kPairsGoodDr, 10.0), {"--dr-error", "10"}, 270},
  };
  for (const auto& t : tables) {
    SCOPED_TRACE(t.what);
    ASSERT_GE(t.readings.ids.size(), t.least);
    const Outcome o = Identify(t.readings.book, t.args);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    const std::map<std::string, std::string> first = FirstNamed(o.out);
    int wrong = 0;
    for (const auto& [id, c] : t.readings.ids) {
      const auto named = first.find(id);
      ASSERT_NE(named, first.end()) << id;
      if (named->second != c->body) {
        ++wrong;
        ADD_FAILURE() << id << " at " << c->ut << ": want " << c->body << ", got " << named->second << " (the other "
                      << c->other << " " << c->otherAltitude << "' and " << c->otherAzimuth << " deg off)";
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// The sight of Hadar from 59 40 S 150 20 W with the bearing written 4 degrees off, towards
// Rigil Kentaurus, 4.4 degrees away on the sky and 134' lower.
constexpr const char* kHadarBook =
    "id,ut,lat,lon,he,ic,hs,zn\n"
    "h,2028-12-27T10:15:32,59 40.0 S,150 20.0 W,17,-1.4,41 28.5,146.4\n";

TEST(Identify, TheAltitudeOutweighsTheCompassByTheDrsError) {
  // By default (30 miles) Hadar, 0.02' off in altitude and 4 degrees in azimuth, comes
  // before Rigil Kentaurus, 134' and 1 degree off: 134 / 30 is far more than 4 / 5.
  const Outcome o = Identify(kHadarBook);
  ASSERT_EQ(o.status, 0) << o.err;
  const std::vector<Row> rows = Records(o.out);
  ASSERT_EQ(rows.size(), 2u) << o.out;
  EXPECT_EQ(rows[0].at("body"), "HADAR");
  EXPECT_EQ(rows[1].at("body"), "RIGIL KENTAURUS");
  EXPECT_EQ(rows[1].at("rank"), "2");
  EXPECT_EQ(o.out.substr(0, o.out.find('\n')), "id,rank,body,hc,zn,d_alt,d_zn,within");
  for (const Row& r : rows) EXPECT_EQ(r.at("within"), "yes");
  // A DR given as 600 miles off weighs the 134' as 0.22 and the compass's 4 degrees as 0.8:
  // the option is the ranking's, and the window stays the tolerances'.
  const Outcome loose = Identify(kHadarBook, {"--dr-error", "600"});
  const std::vector<Row> looseRows = Records(loose.out);
  ASSERT_EQ(looseRows.size(), 2u) << loose.out;
  EXPECT_EQ(looseRows[0].at("body"), "RIGIL KENTAURUS");
  EXPECT_EQ(looseRows[1].at("body"), "HADAR");
  // The same with the option written at its default.
  EXPECT_EQ(Identify(kHadarBook, {"--dr-error", "30"}).out, o.out);
  EXPECT_EQ(Identify(kHadarBook, {"--json", "--dr-error", "30"}).out, Identify(kHadarBook, {"--json"}).out);
}

TEST(Identify, TheDrErrorIsMilesFromOneTo600AndIdentifysAlone) {
  for (const char* bad : {"0", "0.5", "-3", "600.1", "1e9", "x", "", "nan"}) {
    const Outcome o = Identify(kHadarBook, {"--dr-error", bad});
    EXPECT_EQ(o.status, 2) << bad;
    EXPECT_EQ(o.out, "") << bad;
    EXPECT_EQ(o.err, std::string("celnav identify: --dr-error takes nautical miles from 1 to 600, not '") + bad +
                         "' (try celnav --help)\n");
  }
  EXPECT_EQ(Identify(kHadarBook, {"--dr-error"}).status, 2);
  for (const char* good : {"1", "600", "12.5"}) EXPECT_EQ(Identify(kHadarBook, {"--dr-error", good}).status, 0) << good;
  // reduce and fix have no use for it and refuse it.
  for (const auto command : {cli::RunReduceCommand, cli::RunFixCommand}) {
    const Outcome o = command_test::RunOnBook(command, kHadarBook, {"--dr-error", "10"});
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("unknown or incomplete option '--dr-error'"), std::string::npos) << o.err;
  }
}

TEST(Identify, ARowThatNoBodyFitsGivesTheNearestThreeAndIsNoFault) {
  for (const EmptyCase& c : kEmpty) {
    SCOPED_TRACE(c.name);
    char tolerances[64];
    std::snprintf(tolerances, sizeof tolerances, "%g,%g", c.znTolerance, c.altTolerance);
    const std::string book = "id,ut,lat,lon,he,hs,ic,zn,zn_tolerance,alt_tolerance\n" + std::string(c.name) +
                             "," + c.ut + "," + Degrees(c.latitude) + "," + Degrees(c.longitude) + "," +
                             Degrees(c.eyeHeight) + "," + c.hs + "," + Degrees(c.indexCorrection) + "," +
                             Degrees(c.bearing) + "," + tolerances + "\n";
    const Outcome o = Identify(book);
    EXPECT_EQ(o.status, 0);
    char notice[160];
    std::snprintf(notice, sizeof notice,
                  "celnav identify: row 2: no body within %g deg of altitude and %g deg of azimuth; "
                  "the nearest three follow\n",
                  c.altTolerance, c.znTolerance);
    EXPECT_EQ(o.err, notice);
    const std::vector<Row> rows = Records(o.out);
    ASSERT_EQ(rows.size(), 3u) << o.out;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(rows[i].at("rank"), std::to_string(i + 1));
      EXPECT_EQ(rows[i].at("body"), c.nearest[i].body);
      EXPECT_EQ(rows[i].at("within"), "no");
      EXPECT_NEAR(Num(rows[i], "d_alt"), c.nearest[i].dAltitude, kInterceptMinutes) << c.nearest[i].body;
      EXPECT_NEAR(Num(rows[i], "d_zn") * 60.0, c.nearest[i].dAzimuth * 60.0, kAzimuthMinutes) << c.nearest[i].body;
    }
  }
}

// The notice of each row that no body fits names that row's own tolerances, however the
// pairs come and go down the book (the empty sky of Spica: the nearest body lies 69 degrees
// off the bearing, beyond every tolerance here).
TEST(Identify, TheNoticeOfEachEmptyRowNamesItsOwnTolerances) {
  const EmptyCase& c = kEmpty[0];
  ASSERT_STREQ(c.name, "spica_empty_sky");
  // zn_tolerance,alt_tolerance: pairs that share one of the two, coming back after others.
  const char* const pairs[] = {"", "8,2.5", "8,3", "", "5,2.5", "9,1.5", "8,2.5", "5,3", "60,0.25", "", "8,3"};
  const char* const said[] = {"3 deg of altitude and 5",   "2.5 deg of altitude and 8", "3 deg of altitude and 8",
                              "3 deg of altitude and 5",   "2.5 deg of altitude and 5", "1.5 deg of altitude and 9",
                              "2.5 deg of altitude and 8", "3 deg of altitude and 5",   "0.25 deg of altitude and 60",
                              "3 deg of altitude and 5",   "3 deg of altitude and 8"};
  static_assert(std::size(pairs) == std::size(said));
  std::string book = "id,ut,lat,lon,he,hs,ic,zn,zn_tolerance,alt_tolerance\n";
  std::string notices;
  long row = 1;
  for (std::size_t i = 0; i < std::size(pairs); ++i) {
    const std::string tolerances = *pairs[i] ? pairs[i] : ",";
    book += "e" + std::to_string(i) + "," + c.ut + "," + Degrees(c.latitude) + "," + Degrees(c.longitude) + "," +
            Degrees(c.eyeHeight) + "," + c.hs + "," + Degrees(c.indexCorrection) + "," + Degrees(c.bearing) + "," +
            tolerances + "\n";
    notices += "celnav identify: row " + std::to_string(++row) + ": no body within " + said[i] +
               " deg of azimuth; the nearest three follow\n";
  }
  const Outcome o = Identify(book);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, notices);
  EXPECT_EQ(Records(o.out).size(), 3 * std::size(pairs));
}

// The Spica sight of the tables, with its bearing 4 degrees right of the truth.
std::string SpicaBook(const std::string& header, const std::string& extra) {
  const IdentifyCase& c = kCases[0];
  std::string row = SightRow(c, "s1", c.trueZn + 4.0);
  row.insert(row.size() - 1, extra);
  return header + row;
}

TEST(Identify, JsonGivesOneObjectPerSightWithItsCandidates) {
  const IdentifyCase& spica = kCases[0];
  ASSERT_STREQ(spica.body, "SPICA");
  const std::string book = std::string(kHeader) + SightRow(spica, "s1", spica.trueZn + 4.0) +
                           SightRow(spica, "s2", 0.0);
  const Outcome o = Identify(book, {"--json"});
  EXPECT_EQ(o.status, 0);
  std::istringstream lines(o.out);
  std::string first, second, rest;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_FALSE(std::getline(lines, rest));
  EXPECT_EQ(first.rfind("{\"id\":\"s1\",\"within\":true,\"candidates\":[{\"rank\":1,\"body\":\"SPICA\",\"hc\":", 0), 0u)
      << first;
  EXPECT_EQ(first.substr(first.size() - 3), "}]}");
  // The bearing 0 of Spica's sight is the empty sky of the first row of kEmpty.
  ASSERT_STREQ(kEmpty[0].name, "spica_empty_sky");
  EXPECT_EQ(second.rfind(std::string("{\"id\":\"s2\",\"within\":false,\"candidates\":[{\"rank\":1,\"body\":\"") +
                             kEmpty[0].nearest[0].body + "\"",
                         0),
            0u)
      << second;
  EXPECT_NE(second.find("{\"rank\":3,"), std::string::npos);
  EXPECT_EQ(second.find("{\"rank\":4,"), std::string::npos);
  EXPECT_NE(o.err.find("row 3: no body within"), std::string::npos);
}

TEST(Identify, RowsThatCannotBeReadAreNamedAndTheOthersGoOn) {
  const IdentifyCase& c = kCases[0];
  const std::string good = SightRow(c, "ok", c.trueZn + 4.0);
  const auto with = [&](const std::string& column, const std::string& value) {
    // The good row with one value replaced, in the header "id,ut,lat,lon,he,ah,hs,ic,zn".
    static const std::vector<std::string> names = {"id", "ut", "lat", "lon", "he", "ah", "hs", "ic", "zn"};
    std::vector<std::string> fields;
    cli::SplitCsvLine(good.substr(0, good.size() - 1), fields);
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == column) fields[i] = value;
    }
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) row += (i ? "," : "") + fields[i];
    return row + "\n";
  };
  struct Bad {
    std::string row, column;
  };
  const Bad bad[] = {
      {with("zn", ""), "zn"},
      {with("zn", "361"), "zn"},
      {with("zn", "-1"), "zn"},
      {with("zn", "NE"), "zn"},
      {with("hs", "95"), "hs"},
      {with("ut", "2060-01-01T00:00:00"), "ut"},
      {with("lat", "91"), "lat"},
  };
  std::string book = kHeader + good;
  for (const Bad& b : bad) book += b.row;
  book += good;
  const Outcome o = Identify(book);
  EXPECT_EQ(o.status, 1);
  std::istringstream err(o.err);
  std::string line;
  for (std::size_t i = 0; i < std::size(bad); ++i) {
    ASSERT_TRUE(std::getline(err, line));
    EXPECT_EQ(line.rfind("celnav identify: row " + std::to_string(i + 3) + ", column " + bad[i].column + ": ", 0), 0u)
        << line;
  }
  EXPECT_FALSE(std::getline(err, line)) << line;
  int spica = 0;
  for (const Row& r : Records(o.out)) spica += r.at("id") == "ok" && r.at("rank") == "1" && r.at("body") == "SPICA";
  EXPECT_EQ(spica, 2);

  // The tolerances: above 0, up to 180 degrees of azimuth and 90 of altitude.
  const std::string header = "id,ut,lat,lon,he,ah,hs,ic,zn,zn_tolerance,alt_tolerance\n";
  const struct {
    const char* values;
    const char* column;
  } tolerances[] = {{",0,", "zn_tolerance"}, {",181,", "zn_tolerance"}, {",5,0", "alt_tolerance"},
                    {",,91", "alt_tolerance"}, {",x,", "zn_tolerance"}};
  for (const auto& t : tolerances) {
    const Outcome r = Identify(SpicaBook(header, t.values));
    EXPECT_EQ(r.status, 1) << t.values;
    EXPECT_EQ(r.err.rfind(std::string("celnav identify: row 2, column ") + t.column + ": ", 0), 0u) << r.err;
  }
  // Empty tolerances take the defaults.
  const Outcome d = Identify(SpicaBook(header, ",,"));
  EXPECT_EQ(d.status, 0) << d.err;
  EXPECT_EQ(Records(d.out).at(0).at("body"), "SPICA");
}

TEST(Identify, TheBodyColumnIsNotRequiredNorReadAndTheCommandsFaultsGiveTwo) {
  const IdentifyCase& c = kCases[0];
  // A body column, even with a wrong name in it, changes nothing.
  const std::string row = SightRow(c, "s1", c.trueZn + 4.0);
  const Outcome named = Identify("body," + std::string(kHeader) + "VEGA," + row);
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(Records(named.out).at(0).at("body"), "SPICA");
  EXPECT_EQ(named.out, Identify(std::string(kHeader) + row).out);

  // No zn column, no hs column, an option of another command, an unreadable file.
  const Outcome noZn = Identify("id,ut,lat,lon,he,hs\ns1,2028-05-18T22:40:00,-12.4,-60.25,5,46 14.7\n");
  EXPECT_EQ(noZn.status, 2);
  EXPECT_EQ(noZn.out, "");
  EXPECT_EQ(noZn.err.rfind("celnav identify: the header has no column zn", 0), 0u) << noZn.err;
  const Outcome noHs = Identify("id,ut,lat,lon,he,zn\n");
  EXPECT_EQ(noHs.status, 2);
  EXPECT_EQ(noHs.err, "celnav identify: the header has no column hs\n");
  EXPECT_EQ(Identify(std::string(kHeader) + row, {"--format", "nav"}).status, 2);
  EXPECT_EQ(Identify(std::string(kHeader) + row, {"--sigma", "1"}).status, 2);
  const Outcome empty = Identify("");
  EXPECT_EQ(empty.status, 2);
  EXPECT_EQ(empty.err, "celnav identify: no header line (the first line names the columns, e.g. ut,lat,lon,he,hs,zn)\n");
  const Outcome missing = Identify("", {"/nonexistent/book.csv"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "celnav identify: cannot read '/nonexistent/book.csv'\n");
}

}  // namespace
