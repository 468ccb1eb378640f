// Reads instants from standard input and writes the almanac's values for each, for the
// validation and cross-check scripts of tools/ephemeris/.
//
// Input lines:  BODY<TAB>year<TAB>month<TAB>dayOfMonth<TAB>dayOfYear<TAB>hours
//   (the year and month of the local date; UT and the Greenwich day counted in that year)
// Output lines: gha dec sha ghaAries hp sd ghaSunLow   (degrees, %.10f)
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "almanac/ephemeris.h"

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream fields(line);
    std::string body;
    int year = 0, month = 0, dayOfMonth = 0, dayOfYear = 0;
    double hours = 0;
    if (!std::getline(fields, body, '\t') || !(fields >> year >> month >> dayOfMonth >> dayOfYear >> hours)) {
      std::fprintf(stderr, "ephemeris_samples: bad line: %s\n", line.c_str());
      return 2;
    }
    // A name the catalogue lacks gives the low-precision values, as Aries does.
    const almanac::Body* found = almanac::FindBody(body);
    const almanac::AlmanacValues v = almanac::AlmanacAt(
        found ? *found : almanac::kAriesBody, {year, month, dayOfMonth, dayOfYear, hours});
    std::printf("%.10f %.10f %.10f %.10f %.10f %.10f %.10f\n", v.gha, v.declination, v.sha,
                v.ghaAries, v.horizontalParallax, v.semiDiameter, v.ghaSunLow);
  }
  return 0;
}
