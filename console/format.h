// Numbers through print formats: printf-style formatting into a string.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace console {

// Formats the arguments with a printf format held as a fixed text of the program.
template <typename... Args>
std::string Format(std::string_view format, Args... args) {
  const std::string f(format);
  const int n = std::snprintf(nullptr, 0, f.c_str(), args...);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(out.data(), out.size(), f.c_str(), args...);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

}  // namespace console
