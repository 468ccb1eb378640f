#include "cli/number_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "cli/fixed_digits.h"

namespace cli {

namespace fixed_digits {

// The rounded scaled magnitude from the exact binary value (note 2 of ScaledMagnitude).
std::uint64_t ScaledMagnitudeExactly(double value, int decimals) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0 && significand == 0) return 0;
  const std::uint64_t m = biased == 0 ? significand : significand | (std::uint64_t{1} << 52);
  const int k = 1075 - (biased == 0 ? 1 : biased);  // |value| = m / 2^k, k >= 23 here
  if (k >= 128) return 0;
  const unsigned __int128 exact = static_cast<unsigned __int128>(m) * kPowersOfTen[decimals];
  std::uint64_t q = static_cast<std::uint64_t>(exact >> k);
  const unsigned __int128 rest = exact & ((static_cast<unsigned __int128>(1) << k) - 1);
  const unsigned __int128 half = static_cast<unsigned __int128>(1) << (k - 1);
  if (rest > half || (rest == half && (q & 1) != 0)) ++q;
  return q;
}

}  // namespace fixed_digits

namespace {

using fixed_digits::kFastDecimals;
using fixed_digits::kFastLimit;

// The text of std::to_chars with the sign of a value that shows as zero dropped.
void AppendThroughToChars(std::string& out, double value, int decimals) {
  char text[400];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  const std::string_view s(text, ec == std::errc() ? static_cast<std::size_t>(end - text) : 0);
  if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string_view::npos) {
    out.append(s.substr(1));
  } else {
    out.append(s);
  }
}

}  // namespace

// The digits of the rounded scaled value written at their places in the output, by a
// writer made for the count of decimals.
// Notes:
//  1. Written in place, not into a buffer copied out after: a copy read at once over the
//     small stores just made waits for them to reach the cache.
char* WriteFixed(char* out, double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  if (decimals < 0 || decimals > kFastDecimals || !(std::fabs(value) < kFastLimit)) return nullptr;
  switch (decimals) {
    case 0: return fixed_digits::WriteFixedOf<0>(out, value);
    case 1: return fixed_digits::WriteFixedOf<1>(out, value);
    case 2: return fixed_digits::WriteFixedOf<2>(out, value);
    case 3: return fixed_digits::WriteFixedOf<3>(out, value);
    case 4: return fixed_digits::WriteFixedOf<4>(out, value);
    case 5: return fixed_digits::WriteFixedOf<5>(out, value);
    case 6: return fixed_digits::WriteFixedOf<6>(out, value);
    case 7: return fixed_digits::WriteFixedOf<7>(out, value);
    case 8: return fixed_digits::WriteFixedOf<8>(out, value);
    default: return fixed_digits::WriteFixedOf<9>(out, value);
  }
}

void AppendFixed(std::string& out, double value, int decimals) {
  char text[kFixedRoom];
  const char* const end = WriteFixed(text, value, decimals);
  if (end == nullptr) {
    AppendThroughToChars(out, value, decimals);
  } else {
    out.append(text, static_cast<std::size_t>(end - text));
  }
}

namespace {

// Whether a text holds a byte other than printable ASCII (0x20 to 0x7E), a quote or a
// second byte of its caller's (the comma of CSV, the backslash of JSON).
// Notes:
//  1. Eight bytes are tested at once as the lanes of a 64-bit word (the last eight again for
//     the bytes past the last whole word; a text shorter than a word padded with a plain
//     letter): a lane below 0x20, at 0x7F or above, or equal to a byte sought sets its top
//     bit in the tests below, exactly when there is such a lane.
bool HasByteOutside(std::string_view text, char also) {
  constexpr std::uint64_t kOnes = ~std::uint64_t{0} / 255, kTops = kOnes * 0x80;
  const auto outside = [&](std::uint64_t x) {
    const auto zero = [&](std::uint64_t v) { return (v - kOnes) & ~v & kTops; };
    const std::uint64_t below = (x - kOnes * 0x20) & ~x & kTops;   // a lane below 0x20
    const std::uint64_t above = ((x + kOnes * 0x01) | x) & kTops;  // a lane of 0x7F or more
    const std::uint64_t quote = zero(x ^ (kOnes * static_cast<unsigned char>('"')));
    const std::uint64_t other = zero(x ^ (kOnes * static_cast<unsigned char>(also)));
    return (below | above | quote | other) != 0;
  };
  const std::size_t n = text.size();
  const auto word = [&](std::size_t at) {
    std::uint64_t x = 0;
    std::memcpy(&x, text.data() + at, 8);
    return x;
  };
  if (n < 8) {
    std::uint64_t x = kOnes * static_cast<unsigned char>('a');
    for (std::size_t i = 0; i < n; ++i) {
      x = (x & ~(std::uint64_t{0xFF} << (8 * i))) | (std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i));
    }
    return outside(x);
  }
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    if (outside(word(i))) return true;
  }
  // The last bytes as the last eight, over some looked at already.
  return i != n && outside(word(n - 8));
}

}  // namespace

namespace {

// The length of the control character at text[at], 0 when there is none: a byte below 0x20
// other than a tab, a line feed or a carriage return, the byte 0x7F, or a C1 control (U+0080
// to U+009F) in UTF-8, two bytes.
std::size_t ControlLength(std::string_view text, std::size_t at) {
  const unsigned char u = static_cast<unsigned char>(text[at]);
  if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0x7F) return 1;
  if (u == 0xC2 && at + 1 < text.size()) {
    const unsigned char next = static_cast<unsigned char>(text[at + 1]);
    if (next >= 0x80 && next <= 0x9F) return 2;
  }
  return 0;
}

}  // namespace

// A comma, a quote, a carriage return, a line feed or a control character.
// Notes:
//  1. A text of printable ASCII bytes other than the comma and the quote (an id, a body's
//     name) is told by one plain pass; any other is looked at byte by byte.
bool NeedsCsvQuotes(std::string_view text) {
  if (!HasByteOutside(text, ',')) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ',' || c == '"' || c == '\r' || c == '\n' || ControlLength(text, i) != 0) return true;
  }
  return false;
}

// The text, or the text quoted with its quotes doubled and its control bytes as \xNN.
void AppendCsvField(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  if (!NeedsCsvQuotes(text)) {
    out.append(text);
    return;
  }
  out += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const std::size_t control = ControlLength(text, i);
    for (std::size_t k = 0; k < control; ++k) {
      const unsigned char u = static_cast<unsigned char>(text[i + k]);
      out.append("\\x");
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    }
    if (control != 0) {
      i += control - 1;
      continue;
    }
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  // The count of bytes and the range of the second byte, by the lead byte.
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

namespace {

// Appends \u00XX for a byte.
void AppendByteEscape(std::string& out, unsigned char u) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.append("\\u00");
  out += kHex[u >> 4];
  out += kHex[u & 0xF];
}

}  // namespace

// A quote, a backslash, a byte below 0x20 or a byte outside valid UTF-8.
// Notes:
//  1. A text of printable ASCII bytes other than the quote and the backslash is told by one
//     plain pass (HasByteOutside); any other is looked at sequence by sequence.
bool NeedsJsonEscapes(std::string_view text) {
  if (!HasByteOutside(text, '\\')) return false;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return true;
    const std::size_t length = Utf8Length(text, i);
    if (length == 0) return true;
    i += length;
  }
  return false;
}

// The text between quotes, escaped sequence by sequence.
void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const unsigned char u = static_cast<unsigned char>(c);
    const std::size_t length = Utf8Length(text, i);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || length == 0) {
      // A control byte, or a byte that begins no valid sequence: its code as \u00XX.
      AppendByteEscape(out, u);
    } else {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    ++i;
  }
  out += '"';
}

}  // namespace cli
