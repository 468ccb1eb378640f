#include "cli/number_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace cli {

namespace {

constexpr double kFastLimit = 1e9;  // below it, the scaled value fits 64 bits at 9 decimals
constexpr int kFastDecimals = 9;
constexpr std::uint64_t kPowersOfTen[kFastDecimals + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// "00" to "99", the two digits of each number below 100.
constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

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

// |value| x 10^decimals rounded to a whole number, a tie to the even one.
// Given: value, finite, |value| below kFastLimit; decimals, 0 to kFastDecimals.
// Returns: the rounded scaled magnitude.
// Notes:
//  1. Below 2^40 the product in doubles lies within 2^-14 of the exact one, so when its
//     fraction is more than 2^-12 from one half, the side it falls on is the exact product's.
//  2. Otherwise: |value| is m x 2^-k exactly (m the 53-bit significand); m x 10^decimals is
//     below 2^83, so the product and the bits shifted out are exact in 128 bits.
//  3. A value below 2^-75 (k of 128 or more) rounds to 0 at any of these counts of decimals.
//  4. Below 2^40 the whole part is converted as a signed number, one instruction, where the
//     unsigned conversion takes a test and a second path.
inline __attribute__((always_inline)) std::uint64_t ScaledMagnitude(double value, int decimals) {
  const double product = std::fabs(value) * static_cast<double>(kPowersOfTen[decimals]);
  if (product < 0x1p40) {
    const std::int64_t whole = static_cast<std::int64_t>(product);
    const double fraction = product - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) > 0x1p-12) return static_cast<std::uint64_t>(whole + (fraction > 0.5 ? 1 : 0));
  }
  return ScaledMagnitudeExactly(value, decimals);
}

// The digits of each whole number below 1000, and their count.
struct SmallWholes {
  char digits[1000][4] = {};
  constexpr SmallWholes() {
    for (int i = 0; i < 1000; ++i) {
      int k = 0;
      if (i >= 100) digits[i][k++] = static_cast<char>('0' + i / 100);
      if (i >= 10) digits[i][k++] = static_cast<char>('0' + i / 10 % 10);
      digits[i][k] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr SmallWholes kSmallWholes;

// The eight decimal digits of a number below 10^8 as the bytes of a 64-bit word, the first
// digit in its lowest byte (the first in memory on a little-endian machine).
// Notes:
//  1. The digits are split in lanes of one word, 4 + 4, then 2 + 2 in each half, then 1 + 1,
//     each by a multiplication and a shift that divides exactly in its range (x * 10486 >> 20
//     is x / 100 below 10^4, x * 103 >> 10 is x / 10 below 100), all lanes at once.
//  2. Used on a little-endian machine only; any other takes the digits by pairs.
inline std::uint64_t EightDigits(std::uint32_t x) {
  const std::uint64_t merged = (x / 10000) | (static_cast<std::uint64_t>(x % 10000) << 32);
  const std::uint64_t tops = ((merged * 10486) >> 20) & ((std::uint64_t{0x7F} << 32) | 0x7F);
  const std::uint64_t bottoms = merged - 100 * tops;
  const std::uint64_t hundreds = (bottoms << 16) + tops;
  std::uint64_t tens = ((hundreds * 103) >> 10) & 0x000F000F000F000Full;
  tens += (hundreds - 10 * tens) << 8;
  return tens + 0x3030303030303030ull;
}

// The rounded number written with a constant count of decimals (see WriteFixed).
// Given: out, with kFixedRoom bytes of room; value, finite and below kFastLimit.
// Notes:
//  1. The power of ten is a constant of each instance, so the divisions are multiplications
//     and shifts instead of 64-bit divisions (some 40 cycles of latency, at every number),
//     and the loops over the decimals are unrolled.
//  2. A whole part below 1000 (every angle and correction of a sight) is copied from a
//     table in one store of four bytes; the byte past its digits is written over next.
//  3. The decimals are written as one word of eight bytes (EightDigits), the bytes past
//     them left inside the room, for what follows to write over.
template <int Decimals>
char* WriteFixedOf(char* out, double value) {
  constexpr std::uint64_t kScale = kPowersOfTen[Decimals];
  const std::uint64_t q = ScaledMagnitude(value, Decimals);
  // Both parts fit 32 bits: the whole part is at most 10^9, the decimals below 10^9.
  std::uint32_t whole = static_cast<std::uint32_t>(q / kScale);
  std::uint32_t fraction = static_cast<std::uint32_t>(q % kScale);
  *out = '-';
  out += (q != 0 && std::signbit(value)) ? 1 : 0;
  if (whole < 1000) {
    std::memcpy(out, kSmallWholes.digits[whole], 4);
    out += 1 + (whole >= 10 ? 1 : 0) + (whole >= 100 ? 1 : 0);
  } else {
    int wholeDigits = 4;
    while (wholeDigits < 10 && whole >= kPowersOfTen[wholeDigits]) ++wholeDigits;
    char* p = out + wholeDigits;
    for (int k = wholeDigits; k >= 2; k -= 2) {
      p -= 2;
      std::memcpy(p, kDigitPairs + 2 * (whole % 100), 2);
      whole /= 100;
    }
    if (wholeDigits % 2 == 1) *--p = static_cast<char>('0' + whole);
    out += wholeDigits;
  }
  if constexpr (Decimals > 0) {
    *out++ = '.';
    if constexpr (Decimals == 9) {
      *out++ = static_cast<char>('0' + fraction / 100000000);
      fraction %= 100000000;
    }
    constexpr int kShown = Decimals == 9 ? 8 : Decimals;
    if constexpr (std::endian::native == std::endian::little) {
      // The last kShown of the eight digits, shifted down to the first bytes.
      const std::uint64_t digits = EightDigits(fraction) >> (8 * (8 - kShown));
      std::memcpy(out, &digits, 8);
    } else {
      char* p = out + kShown;
      for (int left = kShown; left >= 2; left -= 2) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * (fraction % 100), 2);
        fraction /= 100;
      }
      if (kShown % 2 == 1) *--p = static_cast<char>('0' + fraction);
    }
    out += kShown;
  }
  return out;
}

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
    case 0: return WriteFixedOf<0>(out, value);
    case 1: return WriteFixedOf<1>(out, value);
    case 2: return WriteFixedOf<2>(out, value);
    case 3: return WriteFixedOf<3>(out, value);
    case 4: return WriteFixedOf<4>(out, value);
    case 5: return WriteFixedOf<5>(out, value);
    case 6: return WriteFixedOf<6>(out, value);
    case 7: return WriteFixedOf<7>(out, value);
    case 8: return WriteFixedOf<8>(out, value);
    default: return WriteFixedOf<9>(out, value);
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
//  1. The test of each byte is a sum of comparisons without a branch, so that the loop runs
//     over many bytes at once.
bool HasByteOutside(std::string_view text, char also) {
  unsigned outside = 0;
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    outside |= static_cast<unsigned>(u < 0x20) | static_cast<unsigned>(u >= 0x7F) |
               static_cast<unsigned>(c == '"') | static_cast<unsigned>(c == also);
  }
  return outside != 0;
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

namespace {

// The length of the UTF-8 sequence that begins at text[at], 0 when the bytes there are no
// valid sequence.
// Notes:
//  1. Valid is what RFC 3629 allows: no overlong form, no surrogate (U+D800 to U+DFFF),
//     nothing above U+10FFFF.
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
