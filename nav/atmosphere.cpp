#include "nav/atmosphere.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace nav {

// (P / 1010) x (283 / (273 + T)).
double RefractionFactor(double celsius, double hectopascals) {
  return (hectopascals / kStandardHectopascals) * ((273.0 + kStandardCelsius) / (273.0 + celsius));
}

// A decimal number within the option's range.
// Notes:
//  1. A number beyond the doubles (1e400) is outside the range too, not "not a number".
bool ReadAtmosphereOption(const std::string& text, bool temperature, double& value, std::string& why) {
  const double low = temperature ? kCelsiusMin : kHectopascalsMin;
  const double high = temperature ? kCelsiusMax : kHectopascalsMax;
  const char* unit = temperature ? "degrees C" : "hPa";
  const char* first = text.data();
  if (!text.empty() && text[0] == '+') ++first;
  const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
  const bool whole = end == text.data() + text.size();
  char reason[120];
  if (ec == std::errc::result_out_of_range && whole) {
    std::snprintf(reason, sizeof reason, "%s %s is outside %g to %g", text.c_str(), unit, low, high);
    why = reason;
    return false;
  }
  if (text.empty() || ec != std::errc() || !whole || !std::isfinite(value)) {
    std::snprintf(reason, sizeof reason, "'%s' is not a number of %s", text.c_str(), unit);
    why = reason;
    return false;
  }
  if (value < low || value > high) {
    std::snprintf(reason, sizeof reason, "%s %s is outside %g to %g", text.c_str(), unit, low, high);
    why = reason;
    return false;
  }
  if (value == 0) value = 0;
  return true;
}

}  // namespace nav
