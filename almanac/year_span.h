// The span of years that the almanac's tables carry.
#pragma once

namespace almanac {

// The years the tables carry, both inclusive.
inline constexpr int kFirstYear = 2001;
inline constexpr int kLastYear = 2050;

// Whether the tables carry a year.
constexpr bool Carries(int year) { return year >= kFirstYear && year <= kLastYear; }

// The year the tables carry nearest to a year.
constexpr int NearestCarriedYear(int year) {
  return year < kFirstYear ? kFirstYear : year > kLastYear ? kLastYear : year;
}

}  // namespace almanac
