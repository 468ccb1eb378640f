// The digits of a number with a fixed count of decimals, written at a cursor: the fast path
// of AppendFixed, inline so that a writer of a constant count of decimals is made at each
// place that writes one.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace cli::fixed_digits {

inline constexpr double kFastLimit = 1e9;  // below it, the scaled value fits 64 bits at 9 decimals
inline constexpr int kFastDecimals = 9;
inline constexpr std::uint64_t kPowersOfTen[kFastDecimals + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// "00" to "99", the two digits of each number below 100.
inline constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// The rounded scaled magnitude from the exact binary value (note 2 of ScaledMagnitude).
std::uint64_t ScaledMagnitudeExactly(double value, int decimals);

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
inline constexpr SmallWholes kSmallWholes;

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

// The digits of a whole number, at out with 12 bytes of room.
// Notes:
//  1. Below 1000 (every whole part of an angle or a correction of a sight) they are copied
//     from a table in one store of four bytes; the byte past them is written over next.
inline __attribute__((always_inline)) char* WriteWhole(char* out, std::uint32_t whole) {
  if (whole < 1000) {
    std::memcpy(out, kSmallWholes.digits[whole], 4);
    return out + 1 + (whole >= 10 ? 1 : 0) + (whole >= 100 ? 1 : 0);
  }
  int wholeDigits = 4;
  while (wholeDigits < 10 && whole >= kPowersOfTen[wholeDigits]) ++wholeDigits;
  char* p = out + wholeDigits;
  for (int k = wholeDigits; k >= 2; k -= 2) {
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * (whole % 100), 2);
    whole /= 100;
  }
  if (wholeDigits % 2 == 1) *--p = static_cast<char>('0' + whole);
  return out + wholeDigits;
}

// The rounded number written with a constant count of decimals (see WriteFixed).
// Given: out, with kFixedRoom bytes of room; value, finite and below kFastLimit.
// Notes:
//  1. The power of ten is a constant of each instance, so the divisions are multiplications
//     and shifts instead of 64-bit divisions (some 40 cycles of latency, at every number),
//     and the loops over the decimals are unrolled.
//  2. The whole part is written by WriteWhole.
//  3. The decimals are written as one word of eight bytes (EightDigits), the bytes past
//     them left inside the room, for what follows to write over.
template <int Decimals>
inline __attribute__((always_inline)) char* WriteFixedOf(char* out, double value) {
  constexpr std::uint64_t kScale = kPowersOfTen[Decimals];
  const std::uint64_t q = ScaledMagnitude(value, Decimals);
  // Both parts fit 32 bits: the whole part is at most 10^9, the decimals below 10^9.
  std::uint32_t whole = static_cast<std::uint32_t>(q / kScale);
  std::uint32_t fraction = static_cast<std::uint32_t>(q % kScale);
  *out = '-';
  out += (q != 0 && std::signbit(value)) ? 1 : 0;
  out = WriteWhole(out, whole);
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

}  // namespace cli::fixed_digits

namespace cli {

// Writes a number with a constant count of decimals as AppendFixed appends it.
// Given: out, with kFixedRoom (32) bytes of room; value (one that is not finite is written as
//   0); Decimals, 0 to 9.
// Returns: the end of the text, or nullptr (nothing written) for a number of 1e9 or more,
//   which AppendFixed then writes.
template <int Decimals>
inline char* WriteFixedDecimals(char* out, double value) {
  static_assert(Decimals >= 0 && Decimals <= fixed_digits::kFastDecimals);
  if (!std::isfinite(value)) value = 0;
  if (!(std::fabs(value) < fixed_digits::kFastLimit)) return nullptr;
  return fixed_digits::WriteFixedOf<Decimals>(out, value);
}

}  // namespace cli
