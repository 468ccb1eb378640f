// celnav lunar over lunars made backwards from DE405 and ERFA (tools/lunar/make_lunars.py):
// the Sun (both limbs), the planets and stars, both limbs of the Moon, both hemispheres, the
// Moon high and low, six lunars in every year 2001 to 2050, with the altitudes measured or
// worked from the DR. The cleared distance must be the true geocentric one within 0.1', the
// time found the true one within 15 s; with every reading rounded to 0.1', within the
// seconds_per_tenth the row states.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/csv.h"
#include "cli/lunar_command.h"
#include "command_harness.h"

namespace {

using command_test::Num;
using command_test::Records;
using command_test::Row;

std::string TrueLunars() {
  std::ifstream in(std::string(CELNAV_GOLDEN_DIR) + "/../lunar/true_lunars.csv");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The book's rows, by the names of its header (the comment line skipped).
std::vector<Row> BookRows(const std::string& book) {
  std::string body = book.substr(book.find('\n') + 1);
  return Records(body);
}

// Seconds from 1970 of YYYY-MM-DDTHH:MM:SS.s.
double Seconds(const std::string& stamp) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  double s = 0;
  std::sscanf(stamp.c_str(), "%d-%d-%dT%d:%d:%lf", &y, &mo, &d, &h, &mi, &s);
  // Days from civil (the proleptic Gregorian calendar).
  y -= mo <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long days = era * 146097 + doe - 719468;
  return static_cast<double>(days) * 86400.0 + h * 3600.0 + mi * 60.0 + s;
}

// A reading in decimal degrees rounded to 0.1' and written as degrees and minutes.
std::string RoundedToTenth(const std::string& degrees) {
  if (degrees.empty()) return degrees;
  const double tenths = std::round(std::stod(degrees) * 600.0);
  const double whole = std::floor(tenths / 600.0);
  char text[32];
  std::snprintf(text, sizeof text, "%.0f %.1f", whole, (tenths - whole * 600.0) / 10.0);
  return text;
}

// The book with ds, hs_moon and hs_body rounded to 0.1'.
std::string RoundedBook(const std::string& book) {
  std::istringstream in(book);
  std::string line, out;
  std::vector<std::string> names, fields;
  std::getline(in, line);
  out += line + '\n';
  std::getline(in, line);
  cli::SplitCsvLine(line, names);
  out += line + '\n';
  while (std::getline(in, line)) {
    cli::SplitCsvLine(line, fields);
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == "ds" || names[i] == "hs_moon" || names[i] == "hs_body") fields[i] = RoundedToTenth(fields[i]);
      out += (i ? "," : "") + fields[i];
    }
    out += '\n';
  }
  return out;
}

TEST(LunarTruth, ExactReadingsClearToTheTrueDistanceAndTime) {
  const std::string book = TrueLunars();
  const std::vector<Row> truth = BookRows(book);
  ASSERT_EQ(truth.size(), 300u);
  const command_test::Outcome o = command_test::RunOnBook(cli::RunLunarCommand, book, {});
  ASSERT_EQ(o.status, 0) << o.err;
  const std::vector<Row> rows = Records(o.out);
  ASSERT_EQ(rows.size(), truth.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    const Row& t = truth[i];
    const std::string name = t.at("id") + " (" + t.at("kind") + ")";
    ASSERT_EQ(r.at("status"), "cleared") << name;
    EXPECT_NEAR((Num(r, "d_cleared") - Num(t, "true_d")) * 60.0, 0.0, 0.1) << name;
    EXPECT_NEAR(Seconds(r.at("ut_found")) - Num(t, "true_ut"), 0.0, 15.0) << name;
    EXPECT_EQ(r.at("warning"), "") << name;
    // The longitude by the time sight: the time's error at 15" a second, and the altitude's.
    if (!t.at("hs_moon").empty()) {
      const double timeError = std::fabs(Seconds(r.at("ut_found")) - Num(t, "true_ut"));
      EXPECT_NEAR((Num(r, "lon") - Num(t, "true_lon")) * 60.0, 0.0, 0.25 * timeError + 0.2) << name;
      EXPECT_EQ(r.at("altitudes"), "measured") << name;
    } else {
      EXPECT_EQ(r.at("lon"), "") << name;
      EXPECT_EQ(r.at("altitudes"), "computed from DR") << name;
    }
  }
}

TEST(LunarTruth, ReadingsRoundedToATenthMissByLessThanTheStatedSecondsPerTenth) {
  const std::string book = RoundedBook(TrueLunars());
  const std::vector<Row> truth = BookRows(TrueLunars());
  const command_test::Outcome o = command_test::RunOnBook(cli::RunLunarCommand, book, {});
  ASSERT_EQ(o.status, 0) << o.err;
  const std::vector<Row> rows = Records(o.out);
  ASSERT_EQ(rows.size(), truth.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double miss = Seconds(rows[i].at("ut_found")) - Num(truth[i], "true_ut");
    EXPECT_LE(std::fabs(miss), Num(rows[i], "seconds_per_tenth")) << truth[i].at("id");
  }
}

}  // namespace
