// Result-screen rows of a Moon and a Venus sight against values worked from JPL DE405
// independently of the program (tools/sights/result_rows.py).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/harness.h"

using harness::Enters;
using harness::Line;
using harness::Session;

namespace {

// A number at (row, column) over `length` cells, in minutes: "12\xF8" "23.7'" is an angle in
// degrees and minutes, anything else a plain number.
double MinutesAt(const Session& run, int row, int column, int length) {
  const std::string text = run.Text(row, column, length);
  const std::size_t degree = text.find('\xF8');
  if (degree == std::string::npos) return std::atof(text.c_str());
  return std::atof(text.substr(0, degree).c_str()) * 60.0 + std::atof(text.c_str() + degree + 1);
}

// Within 0.1' of the worked value (the screen rounds to 0.1').
void ExpectMinutes(const Session& run, int row, int column, int length, double wantDegrees,
                   const char* what) {
  const double got = MinutesAt(run, row, column, length);
  EXPECT_NEAR(got, wantDegrees * 60.0, 0.1)
      << what << ": want " << wantDegrees * 60.0 << "' got " << got << "' in '"
      << run.Text(row, column, length) << "'";
}

// A sight typed into the form from the method field, with universal time, then computed.
std::string Sight(std::string_view body, std::string_view lat, char ns, std::string_view lon, char we,
                  std::string_view date, std::string_view time, std::string_view eye, std::string_view hs,
                  std::string_view ic) {
  return Line("") + Line(body) + Line(lat) + ns + Line(lon) + we + Line(date) + Line(time) + "u" +
         Line("") + Line(eye) + Line(hs) + Line(ic) + Line("go");
}

}  // namespace

TEST(ResultRows, MoonSightShowsItsParallaxAndTheChangeOfDeclination) {
  // 16 September 2028, 09:13:20 UT, 34 50 N 24 10 E, HE 6 m, Hs 62 25.3' (lower limb).
  Session run(Sight("moon", "3450", 'n', "2410", 'e', "1609", "091320", "6", "6225.3", ""));
  run.Go();
  ExpectMinutes(run, 12, 66, 6, 60.63 / 60.0, "HP");
  ExpectMinutes(run, 13, 12, 9, 349.10595, "GHA at the hour");
  ExpectMinutes(run, 15, 12, 9, 352.31836, "GHA");
  ExpectMinutes(run, 13, 40, 9, 12.44733, "declination at the hour");
  EXPECT_EQ(run.Text(13, 50, 1), "N");
  ExpectMinutes(run, 14, 38, 5, -3.18 / 60.0, "d, change of declination since the hour");
  ExpectMinutes(run, 15, 40, 9, 12.39428, "declination");
  ExpectMinutes(run, 15, 66, 9, 63.08543, "Ho");
}

TEST(ResultRows, VenusSightShowsTheMainAdditionalAndTotalCorrections) {
  // 10 October 2028, 10:00 UT, 40 30 N 70 12 W, HE 4 m, Hs 27 02.0', IC -0.5'.
  Session run(Sight("venus", "4030", 'n', "7012", 'w', "1010", "100000", "4", "2702", "-.5") + Line("ext"));
  run.Go();
  ExpectMinutes(run, 12, 66, 6, -1.95 / 60.0, "main correction");
  ExpectMinutes(run, 13, 66, 6, 0.1 / 60.0, "additional correction");
  ExpectMinutes(run, 14, 66, 6, (26.93547 - 26.96633), "total correction");
  ExpectMinutes(run, 15, 66, 9, 26.93547, "Ho");
  ExpectMinutes(run, 15, 12, 9, 8.23616, "GHA");
  // The extended block gives a body that is not a star its SHA, 360 - 15 RA.
  EXPECT_EQ(run.Text(18, 33, 3), "SHA");
  ExpectMinutes(run, 18, 37, 11, 198.69995, "SHA");
}
