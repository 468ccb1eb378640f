#include "cli/sight_fields.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "cli/csv.h"
#include "almanac/calendar.h"
#include "nav/sight_words.h"

namespace cli {

namespace {

// Whether a day exists in a month of the Gregorian calendar.
bool RealDate(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1) return false;
  return day <= almanac::MonthDays(year, month);
}

// The words of an angle's text: upper case, split at blanks and tabs, the degree and minute
// signs read as blanks. Only the first three words are held: no reader takes more than two,
// and a hemisphere letter standing alone makes at most one more.
struct AngleWords {
  std::string buffer;             // the text rewritten, when it holds signs or small letters
  std::string_view word[3];
  std::size_t size = 0;           // words held
  bool more = false;              // the text has more than three words

  // Takes the first word off.
  void PopFront() {
    for (std::size_t i = 1; i < size; ++i) word[i - 1] = word[i];
    --size;
  }
};

// The words of a text, after the degree and minute signs became blanks.
// Given: text, which must outlive the words; words, whose buffer is reused.
// Notes:
//  1. A text of ASCII bytes without small letters or signs (the common one) is cut as it
//     stands: in the program's locale ("C") upper case changes only a to z. Any other is
//     rewritten into the buffer (each sign one blank, so never longer) and cut again; the
//     bytes are checked in the same pass as the first cut.
void SplitAngleWords(std::string_view text, AngleWords& words) {
  const auto plainByte = [](char c) {
    return static_cast<unsigned char>(c) < 0x80 && c != '\'' && c != '"' && !(c >= 'a' && c <= 'z');
  };
  // The words cut at blanks and tabs; false when the text holds a byte that is not plain.
  const auto cut = [&](std::string_view plain, bool check) {
    words.size = 0;
    words.more = false;
    std::size_t i = 0;
    while (i < plain.size()) {
      if (plain[i] == ' ' || plain[i] == '\t') {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < plain.size() && plain[end] != ' ' && plain[end] != '\t') {
        if (check && !plainByte(plain[end])) return false;
        ++end;
      }
      if (words.size == 3) {
        words.more = true;
        // The words past the third are not held, but their bytes still decide the rewrite.
        return !check || std::all_of(plain.begin() + static_cast<std::ptrdiff_t>(i), plain.end(), plainByte);
      }
      words.word[words.size++] = plain.substr(i, end - i);
      i = end;
    }
    return true;
  };
  if (cut(text, true)) return;
  std::string& b = words.buffer;
  b.resize(text.size());
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char u = static_cast<unsigned char>(text[i]);
    // The degree sign in UTF-8 (C2 B0) and Latin-1 (B0), the prime (E2 80 B2), ' and ".
    if (u == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xB0) {
      b[n++] = ' ';
      ++i;
    } else if (u == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
               static_cast<unsigned char>(text[i + 2]) == 0xB2) {
      b[n++] = ' ';
      i += 2;
    } else if (u == 0xB0 || u == '\'' || u == '"') {
      b[n++] = ' ';
    } else {
      b[n++] = static_cast<char>(std::toupper(u));
    }
  }
  b.resize(n);
  cut(b, false);
}

// Whole digits of a fixed width at text[pos].
bool Digits(std::string_view text, std::size_t pos, std::size_t width, int& value) {
  if (pos + width > text.size()) return false;
  value = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// Whether a number's text has an exponent (the angle words are in upper case).
// Notes:
//  1. A loop of its own: find_first_of searches the set of two letters once a byte.
bool HasExponent(std::string_view word) {
  for (const char c : word) {
    if (c == 'e' || c == 'E') return true;
  }
  return false;
}

// The reason ReadNumber gave for a word of an angle, quoting the text as typed instead:
// the words are in upper case, and a letter taken off "nan" leaves "NA".
std::string RequotedWhy(const std::string& why, std::string_view typed) {
  for (const std::string_view reason : {std::string_view(" is not a number"), std::string_view(" is out of range")}) {
    if (why.ends_with(reason)) return QuotedWhy(typed, reason);
  }
  return why;
}

// Degrees and minutes (both unsigned words) to degrees; minutes must be below 60.
bool DegreesMinutes(std::string_view d, std::string_view m, double& degrees, std::string& why) {
  double whole = 0, minutes = 0;
  if (!ReadNumber(d, whole, why) || !ReadNumber(m, minutes, why)) return false;
  // The point and the exponent sought by plain loops: the words are a few bytes each.
  const bool point = std::any_of(d.begin(), d.end(), [](char c) { return c == '.'; });
  if (whole < 0 || minutes < 0 || point || HasExponent(d) || HasExponent(m)) {
    why = "degrees and minutes are written as whole degrees and unsigned minutes";
    return false;
  }
  if (minutes >= 60.0) {
    why = "minutes " + std::string(m) + " are 60 or more";
    return false;
  }
  degrees = whole + minutes / 60.0;
  return true;
}

}  // namespace

namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::size_t kExactDigits = 15;

// The number of ReadNumber when it is digits and at most one point after a sign, 15 digits
// or fewer, so that its digits are exact as a whole number; false (value untouched) for any
// other text, which the general read then takes.
// Given: text, trimmed.
// Notes:
//  1. Small and apart from the general read, so that it is inline where the angles and the
//     heights of a sight book are read.
inline bool ReadPlainNumber(std::string_view text, double& value) {
  const char* p = text.data();
  const char* const e = p + text.size();
  const bool negative = p != e && *p == '-';
  if (p != e && (*p == '-' || *p == '+')) ++p;
  const char* const first = p;
  std::uint64_t whole = 0;
  while (p != e && static_cast<unsigned>(*p - '0') < 10) whole = whole * 10 + static_cast<std::uint64_t>(*p++ - '0');
  std::size_t digits = static_cast<std::size_t>(p - first), decimals = 0;
  if (p != e && *p == '.') {
    const char* const point = ++p;
    while (p != e && static_cast<unsigned>(*p - '0') < 10) whole = whole * 10 + static_cast<std::uint64_t>(*p++ - '0');
    decimals = static_cast<std::size_t>(p - point);
    digits += decimals;
  }
  if (p != e || digits == 0 || digits > kExactDigits) return false;
  // A whole number is its digits, without the division's latency; zero has no sign.
  const double magnitude = static_cast<double>(whole);
  value = decimals == 0 ? magnitude : magnitude / kPowersOfTen[decimals];
  if (negative && whole != 0) value = -value;
  return true;
}

// The general read of ReadNumber: any other spelling, an exponent, more digits, or a fault.
// Given: text, trimmed.
__attribute__((noinline)) bool ReadNumberInGeneral(std::string_view text, double& value, std::string& why) {
  const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  std::size_t i = 0, digits = 0, significant = 0, decimals = 0;
  std::uint64_t whole = 0;  // the significant digits, while there are at most kExactDigits
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (digit(c)) {
      ++digits;
      if (point) ++decimals;
      if (significant > 0 || c != '0') {
        ++significant;
        if (significant <= kExactDigits) whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // The exponent: e or E, a sign if wanted, and at least one digit.
  bool exponent = false;
  if (digits > 0 && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t first = j;
    while (j < text.size() && digit(text[j])) ++j;
    if (j > first) {
      exponent = true;
      i = j;
    }
  }
  if (text.empty() || i != text.size() || digits == 0) {
    why = QuotedWhy(text, " is not a number");
    return false;
  }
  if (!exponent && significant <= kExactDigits && decimals < std::size(kPowersOfTen)) {
    value = static_cast<double>(whole) / kPowersOfTen[decimals];
    if (text[0] == '-') value = -value;
  } else {
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
      why = QuotedWhy(text, " is out of range");
      return false;
    }
  }
  if (value == 0) value = 0;  // no negative zero
  return true;
}

}  // namespace

// A decimal number, with an exponent or without.
// Notes:
//  1. A number of at most 15 significant digits and 22 decimals, without an exponent, is its
//     digits as a whole number over a power of ten, both exact in a double, and one division
//     rounds it as std::from_chars does (to the nearest double); any other goes through
//     std::from_chars.
//  2. A number beyond the doubles (1e400, a field of 400 digits) or too small for them
//     (1e-400) is out of range, not "not a number": its text is a number.
//  3. The plain number (ReadPlainNumber) is tried first, the general read after it.
bool ReadNumber(std::string_view text, double& value, std::string& why) {
  text = Trim(text);
  return ReadPlainNumber(text, value) || ReadNumberInGeneral(text, value, why);
}

// A position in one of its three spellings.
bool ReadPosition(std::string_view text, bool latitude, double& degrees, std::string& why) {
  const std::string_view original = Trim(text);
  AngleWords words;
  SplitAngleWords(original, words);
  std::string_view* const word = words.word;
  const char plus = latitude ? 'N' : 'E', minus = latitude ? 'S' : 'W';
  const double limit = latitude ? 90.0 : 180.0;
  // The hemisphere letter, after the number or before it, alone or joined to it.
  char letter = 0;
  if (words.size > 0 && !words.more) {
    std::string_view& last = word[words.size - 1];
    std::string_view& first = word[0];
    if (last.back() == plus || last.back() == minus) {
      letter = last.back();
      last.remove_suffix(1);
      if (last.empty()) --words.size;
    } else if (first.front() == plus || first.front() == minus) {
      letter = first.front();
      first.remove_prefix(1);
      if (first.empty()) words.PopFront();
    }
  }
  // No spelling of a position has an exponent: 1E2 could be 1 degree 2 minutes east.
  const bool exponent = (words.size > 0 && HasExponent(word[0])) || (words.size > 1 && HasExponent(word[1]));
  if (words.size == 0 || words.size > 2 || words.more || exponent) {
    why = QuotedWhy(original, latitude ? " is not a latitude (write -33.9, 33 54.0 S or 3354.0 S)"
                                       : " is not a longitude (write 151.2, 151 12.0 E or 15112.0 E)");
    return false;
  }
  // A word that is no number is quoted as typed.
  const auto fault = [&] {
    why = RequotedWhy(why, original);
    return false;
  };
  if (letter == 0) {
    if (words.size == 2) {
      why = "degrees and minutes need the hemisphere letter (" + std::string(1, plus) + " or " +
            std::string(1, minus) + ")";
      return false;
    }
    if (!ReadNumber(word[0], degrees, why)) return fault();
  } else if (words.size == 2) {
    if (!DegreesMinutes(word[0], word[1], degrees, why)) return fault();
  } else {
    // The form's packed number: degrees x 100 + minutes.
    double packed = 0;
    if (!ReadNumber(word[0], packed, why)) return fault();
    if (packed < 0 || word[0][0] == '+') {
      why = "a number with a hemisphere letter takes no sign";
      return false;
    }
    if (packed < 60.0) {
      const std::string number(word[0]);
      why = QuotedWhy(original, "") + " is ambiguous: write 0 " + number + " " + letter + " for 0 degrees " +
            number + "', or " + (letter == minus ? "-" : "") + number + " for " + number + " degrees";
      return false;
    }
    const double whole = std::floor(packed / 100.0);
    const double minutes = packed - whole * 100.0;
    if (minutes < 60.0 && packed <= limit) {
      // 150 E could be 1 50' or 150 degrees: neither is taken in silence.
      const auto text = [](double v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.10g", v);
        return std::string(buffer);
      };
      const std::string number(word[0]), w = text(whole), m = text(minutes);
      why = QuotedWhy(original, "") + " is ambiguous: write " + w + " " + m + " " + letter + " for " + w +
            " degrees " + m + "', or " + (letter == minus ? "-" : "") + number + " for " + number + " degrees";
      return false;
    }
    if (minutes < 60.0) {
      degrees = whole + minutes / 60.0;
    } else if (packed <= limit) {
      // No packed number has 60 minutes or more: 90 N and 180 E are degrees.
      degrees = packed;
    } else {
      why = "the minutes of the packed number " + std::string(word[0]) + " are 60 or more";
      return false;
    }
  }
  if (letter == minus) degrees = -degrees;
  if (std::fabs(degrees) > limit) {
    why = QuotedWhy(original, "") + " is beyond " + std::to_string(static_cast<int>(limit)) + " degrees";
    return false;
  }
  if (degrees == 0) degrees = 0;
  return true;
}

// An altitude in decimal degrees or in degrees and minutes.
bool ReadAltitude(std::string_view text, double& degrees, std::string& why) {
  AngleWords words;
  SplitAngleWords(Trim(text), words);
  if (words.size == 1 && !words.more) {
    if (ReadNumber(words.word[0], degrees, why)) return true;
    why = RequotedWhy(why, Trim(text));
    return false;
  }
  if (words.size != 2 || words.more) {
    why = QuotedWhy(Trim(text), " is not an altitude (write 62.9733 or 62 58.4)");
    return false;
  }
  // A negative altitude in degrees and minutes carries its sign on the degrees (-0 30.0).
  const std::string_view d = words.word[0];
  const bool negative = !d.empty() && d[0] == '-';
  if (!DegreesMinutes(negative ? d.substr(1) : d, words.word[1], degrees, why)) return false;
  if (negative) degrees = -degrees;
  return true;
}

// A calendar date.
bool ReadDate(std::string_view text, int& year, int& month, int& day, std::string& why) {
  text = Trim(text);
  bool ok = false;
  if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
    ok = Digits(text, 0, 4, year) && Digits(text, 5, 2, month) && Digits(text, 8, 2, day);
  } else if (const std::size_t first = text.find('/'), second = text.find('/', first + 1);
             first != std::string_view::npos && second != std::string_view::npos) {
    // DD/MM/YYYY, the day and month also of one digit (14/8/2028).
    ok = (first == 1 || first == 2) && (second - first == 2 || second - first == 3) &&
         text.size() == second + 5 && Digits(text, 0, first, day) &&
         Digits(text, first + 1, second - first - 1, month) && Digits(text, second + 1, 4, year);
  }
  if (!ok) {
    why = QuotedWhy(text, " is not a date (write 2028-08-15 or 15/08/2028)");
    return false;
  }
  if (!RealDate(year, month, day)) {
    why = QuotedWhy(text, " is not a day of the calendar");
    return false;
  }
  return true;
}

// A time of day.
bool ReadTime(std::string_view text, double& packedTime, std::string& why) {
  text = Trim(text);
  int h = 0, m = 0, s = 0;
  double fraction = 0;
  bool ok = false;
  if (text.size() >= 5 && text[2] == ':') {
    ok = Digits(text, 0, 2, h) && Digits(text, 3, 2, m);
    if (ok && text.size() > 5) {
      ok = text.size() >= 8 && text[5] == ':' && Digits(text, 6, 2, s);
      if (ok && text.size() > 8) {
        ok = text[8] == '.' && text.size() > 9 &&
             std::all_of(text.begin() + 9, text.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
             ReadNumber(std::string("0") + std::string(text.substr(8)), fraction, why);
      }
    }
  } else if (text.size() == 6) {
    ok = Digits(text, 0, 2, h) && Digits(text, 2, 2, m) && Digits(text, 4, 2, s);
  }
  if (!ok) {
    why = QuotedWhy(text, " is not a time (write 13:05:20 or 130520)");
    return false;
  }
  if (h > 23 || m > 59 || s > 59) {
    why = QuotedWhy(text, " is not a time of day");
    return false;
  }
  packedTime = h * 10000.0 + m * 100.0 + s + fraction;
  return true;
}

// A universal time stamp.
bool ReadStamp(std::string_view text, int& year, int& month, int& day, double& packedTime,
               std::string& why) {
  text = Trim(text);
  if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) text.remove_suffix(1);
  if (text.size() < 16 || (text[10] != 'T' && text[10] != 't' && text[10] != ' ')) {
    why = QuotedWhy(text, " is not a time stamp (write 2028-08-15T13:05:20)");
    return false;
  }
  return ReadDate(text.substr(0, 10), year, month, day, why) &&
         ReadTime(text.substr(11), packedTime, why);
}

// The kind of time, by its names and the form's letters.
bool ReadTimeKind(std::string_view text, nav::TimeKind& kind, std::string& why) {
  if (Trim(text) == "ZT") {  // the common spelling, without a copy in upper case
    kind = nav::TimeKind::Zone;
    return true;
  }
  const std::string k = UpperCase(Trim(text));
  if (k == "ZT" || k == "ZONE" || k == nav::kZoneTimeLetter) {
    kind = nav::TimeKind::Zone;
  } else if (k == "DT" || k == "DAYLIGHT" || k == nav::kDaylightTimeLetter) {
    kind = nav::TimeKind::Daylight;
  } else if (k == "UT" || k == "UTC" || k == "GMT" || k == "UNIVERSAL" || k == nav::kUniversalTimeLetter) {
    kind = nav::TimeKind::Universal;
  } else {
    // Z alone is refused: it reads as zone time to some and as universal (Zulu) to others.
    why = QuotedWhy(Trim(text), " is not a kind of time (write ZT, DT or UT)");
    return false;
  }
  return true;
}

// Yes or no, as the header comment lists them.
bool ReadYesNo(std::string_view text, bool& yes, std::string& why) {
  if (Trim(text).empty()) {  // an empty or absent column, without a copy in upper case
    yes = false;
    return true;
  }
  const std::string k = UpperCase(Trim(text));
  if (k == "1" || k == "Y" || k == "YES" || k == "TRUE" || k == "AH") {
    yes = true;
  } else if (k.empty() || k == "0" || k == "N" || k == "NO" || k == "FALSE") {
    yes = false;
  } else {
    why = QuotedWhy(Trim(text), " is neither yes nor no");
    return false;
  }
  return true;
}

// A distance unit of the core (nav::DistanceUnit): miles, kilometres or cables.
bool ReadDistanceUnit(std::string_view text, nav::DistanceUnit& unit, std::string& why) {
  const std::string k = UpperCase(Trim(text));
  if (k.empty() || k == "NMI" || k == "NM" || k == "M") {
    unit = nav::DistanceUnit::Miles;
  } else if (k == "KM") {
    unit = nav::DistanceUnit::Kilometres;
  } else if (k == "CABLE" || k == "CABLES" || k == "CBL") {
    unit = nav::DistanceUnit::Cables;
  } else {
    why = QuotedWhy(Trim(text), " is not a distance unit (nmi, km or cable)");
    return false;
  }
  return true;
}

// The reduction method: from the DR position or from an assumed position.
bool ReadMethod(std::string_view text, bool& assumedPosition, std::string& why) {
  if (Trim(text).empty()) {  // an empty or absent column, without a copy in upper case
    assumedPosition = false;
    return true;
  }
  const std::string k = UpperCase(Trim(text));
  if (k.empty() || k == "DR" || k == "DIRECT" || k == nav::kConciseTableText) {
    assumedPosition = false;
  } else if (k == nav::kAssumedPositionText || k == "AP" || k == "ASSUMED") {
    assumedPosition = true;
  } else {
    why = QuotedWhy(Trim(text), " is not a method (DR or A/P)");
    return false;
  }
  return true;
}

}  // namespace cli
