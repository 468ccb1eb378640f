// Numbers through print formats: printf-style formatting into a string, the one way every
// screen, printer line and command output turns a number into text.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace console {

namespace format_detail {

// Appends the literal text of a format from `pos` up to its next conversion ("%%" is one %).
// Returns: the position of that conversion's '%', or the format's size when none is left.
inline std::size_t CopyLiteral(std::string_view format, std::size_t pos, std::string& out) {
  while (pos < format.size()) {
    if (format[pos] != '%') {
      out += format[pos++];
    } else if (pos + 1 < format.size() && format[pos + 1] == '%') {
      out += '%';
      pos += 2;
    } else {
      break;
    }
  }
  return pos;
}

// The conversion that starts at `pos` (its '%'), up to and with its type letter.
inline std::string_view ConversionAt(std::string_view format, std::size_t pos) {
  std::size_t end = pos + 1;
  while (end < format.size() && std::string_view("-+ #0123456789.hlLqjzt").find(format[end]) != std::string_view::npos) {
    ++end;
  }
  return format.substr(pos, end < format.size() ? end - pos + 1 : end - pos);
}

// Whether printed number text shows only zeros (the exponent, if any, does not count).
inline bool ShowsOnlyZeros(std::string_view text) {
  for (char c : text) {
    if (c >= '1' && c <= '9') return false;
    if (c == 'e' || c == 'E' || c == 'p' || c == 'P') break;
  }
  return true;
}

// One value through one conversion.
template <typename T>
std::string FormatOne(const std::string& spec, T value) {
  const int n = std::snprintf(nullptr, 0, spec.c_str(), value);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(out.data(), out.size(), spec.c_str(), value);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// One floating-point value through one conversion, never signed when it shows as zero.
// Notes:
//  1. A value that rounds to zero at the conversion's precision (-0.04 as "%.1f", -0.0,
//     +0.3 as "%+.0f") is printed as 0 through the same conversion without its '+' and ' '
//     flags, so the width stays and neither "-0.0" nor "+0" appears.
inline std::string FormatOne(const std::string& spec, double value) {
  std::string text = FormatOne<double>(spec, value);
  const char type = spec.empty() ? '\0' : spec.back();
  if (std::string_view("fFeEgGaA").find(type) == std::string_view::npos || !ShowsOnlyZeros(text)) return text;
  std::string unsigned_spec = "%";
  for (std::size_t i = 1; i < spec.size(); ++i) {
    if (spec[i] != '+' && spec[i] != ' ') unsigned_spec += spec[i];
  }
  return FormatOne<double>(unsigned_spec, 0.0);
}

}  // namespace format_detail

// Formats the arguments with a printf format held as a fixed text of the program.
// Notes:
//  1. Each argument goes through its own conversion, in order; a conversion left without an
//     argument is printed as it stands.
//  2. A number that rounds to zero at its printed precision is printed without a sign: no
//     screen, printer line or command output shows -0, -0.0 or +0.
//  3. A "*" width or precision is not supported (no fixed text of the program uses one).
template <typename... Args>
std::string Format(std::string_view format, Args... args) {
  std::string out;
  std::size_t pos = 0;
  const auto one = [&](auto value) {
    pos = format_detail::CopyLiteral(format, pos, out);
    if (pos >= format.size()) return;
    const std::string_view spec = format_detail::ConversionAt(format, pos);
    pos += spec.size();
    out += format_detail::FormatOne(std::string(spec), value);
  };
  (one(args), ...);
  pos = format_detail::CopyLiteral(format, pos, out);
  out += format.substr(pos);
  return out;
}

}  // namespace console
