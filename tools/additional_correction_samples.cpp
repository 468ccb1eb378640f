// Reads instants from standard input and writes the additional correction of Venus or Mars
// at each over a grid of altitudes, for tools/additional_correction/truth.py.
//
// Input lines:  BODY<TAB>year<TAB>dayNumber   (the year of the local date; the Greenwich day
//   counted in it plus UT / 24)
// Output lines: p k E (minutes, minutes, degrees; "- - -" outside the span served), then
//   the correction in minutes at Ha = 0, 5, ..., 90 for each Sun's altitude -20, -15, ...,
//   90 (Ha varying fastest), all %.6f.
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "almanac/body.h"
#include "nav/additional_correction.h"

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream fields(line);
    std::string name;
    int year = 0;
    double dayNumber = 0;
    const almanac::Body* body = nullptr;
    if (!std::getline(fields, name, '\t') || !(fields >> year >> dayNumber) ||
        (body = almanac::FindBody(name)) == nullptr) {
      std::fprintf(stderr, "additional_correction_samples: bad line: %s\n", line.c_str());
      return 2;
    }
    const std::optional<nav::PlanetDay> d = nav::PlanetDayAt(*body, year, dayNumber);
    if (d) {
      std::printf("%.6f %.6f %.6f", d->parallax * 60.0, d->phase * 60.0, d->elongation);
    } else {
      std::printf("- - -");
    }
    for (int sun = -20; sun <= 90; sun += 5) {
      for (int ha = 0; ha <= 90; ha += 5) {
        std::printf(" %.6f", nav::AdditionalCorrection(*body, year, dayNumber, ha, sun) * 60.0);
      }
    }
    std::printf("\n");
  }
  return 0;
}
