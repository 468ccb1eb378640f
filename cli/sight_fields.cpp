#include "cli/sight_fields.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "cli/csv.h"
#include "almanac/calendar.h"
#include "main/state.h"
#include "main/text_layout.h"
#include "main/texts.h"

namespace cli {

namespace {

// Whether a day exists in a month of the Gregorian calendar.
bool RealDate(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1) return false;
  return day <= almanac::MonthDays(year, month);
}

// The words of a text split at blanks, after the degree and minute signs became blanks.
std::vector<std::string> AngleWords(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The degree sign in UTF-8 (C2 B0) and Latin-1 (B0), the prime (E2 80 B2), ' and ".
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xB0) {
      plain += ' ';
      ++i;
    } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
               static_cast<unsigned char>(text[i + 2]) == 0xB2) {
      plain += ' ';
      i += 2;
    } else if (c == 0xB0 || c == '\'' || c == '"') {
      plain += ' ';
    } else {
      plain += static_cast<char>(std::toupper(c));
    }
  }
  std::vector<std::string> words;
  std::string word;
  for (char c : plain + ' ') {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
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

// Degrees and minutes (both unsigned words) to degrees; minutes must be below 60.
bool DegreesMinutes(const std::string& d, const std::string& m, double& degrees, std::string& why) {
  double whole = 0, minutes = 0;
  if (!ReadNumber(d, whole, why) || !ReadNumber(m, minutes, why)) return false;
  if (whole < 0 || minutes < 0 || d.find('.') != std::string::npos) {
    why = "degrees and minutes are written as whole degrees and unsigned minutes";
    return false;
  }
  if (minutes >= 60.0) {
    why = "minutes " + m + " are 60 or more";
    return false;
  }
  degrees = whole + minutes / 60.0;
  return true;
}

}  // namespace

// A plain decimal number.
bool ReadNumber(std::string_view text, double& value, std::string& why) {
  text = Trim(text);
  std::size_t i = 0, digits = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (text.empty() || i != text.size() || digits == 0 || digits > 30) {
    why = QuotedWhy(text, " is not a number");
    return false;
  }
  const char* first = text.data() + (text[0] == '+' ? 1 : 0);
  const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    why = QuotedWhy(text, " is not a number");
    return false;
  }
  if (value == 0) value = 0;  // no negative zero
  return true;
}

// A position in one of its three spellings.
bool ReadPosition(std::string_view text, bool latitude, double& degrees, std::string& why) {
  const std::string original(Trim(text));
  std::vector<std::string> words = AngleWords(original);
  const char plus = latitude ? 'N' : 'E', minus = latitude ? 'S' : 'W';
  const double limit = latitude ? 90.0 : 180.0;
  // The hemisphere letter, after the number or before it, alone or joined to it.
  char letter = 0;
  if (!words.empty()) {
    std::string& last = words.back();
    std::string& first = words.front();
    if (last.back() == plus || last.back() == minus) {
      letter = last.back();
      last.pop_back();
      if (last.empty()) words.pop_back();
    } else if (first.front() == plus || first.front() == minus) {
      letter = first.front();
      first.erase(0, 1);
      if (first.empty()) words.erase(words.begin());
    }
  }
  if (words.empty() || words.size() > 2) {
    why = QuotedWhy(original, latitude ? " is not a latitude (write -33.9, 33 54.0 S or 3354.0 S)"
                                       : " is not a longitude (write 151.2, 151 12.0 E or 15112.0 E)");
    return false;
  }
  if (letter == 0) {
    if (words.size() == 2) {
      why = "degrees and minutes need the hemisphere letter (" + std::string(1, plus) + " or " +
            std::string(1, minus) + ")";
      return false;
    }
    if (!ReadNumber(words[0], degrees, why)) return false;
  } else if (words.size() == 2) {
    if (!DegreesMinutes(words[0], words[1], degrees, why)) return false;
  } else {
    // The form's packed number: degrees x 100 + minutes.
    double packed = 0;
    if (!ReadNumber(words[0], packed, why)) return false;
    if (packed < 0 || words[0][0] == '+') {
      why = "a number with a hemisphere letter takes no sign";
      return false;
    }
    if (packed < 100.0) {
      why = QuotedWhy(original, "") + " is ambiguous: write 0 " + words[0] + " " + letter + " for 0 degrees " +
            words[0] + "', or " + (letter == minus ? "-" : "") + words[0] + " for " + words[0] +
            " degrees";
      return false;
    }
    const double whole = std::floor(packed / 100.0);
    const double minutes = packed - whole * 100.0;
    if (minutes >= 60.0) {
      why = "the minutes of the packed number " + words[0] + " are 60 or more";
      return false;
    }
    degrees = whole + minutes / 60.0;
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
  const std::vector<std::string> words = AngleWords(Trim(text));
  if (words.size() == 1) {
    if (ReadNumber(words[0], degrees, why)) return true;
    why = QuotedWhy(Trim(text), " is not a number");
    return false;
  }
  if (words.size() != 2) {
    why = QuotedWhy(Trim(text), " is not an altitude (write 62.9733 or 62 58.4)");
    return false;
  }
  // A negative altitude in degrees and minutes carries its sign on the degrees (-0 30.0).
  const bool negative = !words[0].empty() && words[0][0] == '-';
  if (!DegreesMinutes(negative ? words[0].substr(1) : words[0], words[1], degrees, why)) return false;
  if (negative) degrees = -degrees;
  return true;
}

// A calendar date.
bool ReadDate(std::string_view text, int& year, int& month, int& day, std::string& why) {
  text = Trim(text);
  bool ok = false;
  if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
    ok = Digits(text, 0, 4, year) && Digits(text, 5, 2, month) && Digits(text, 8, 2, day);
  } else if (text.size() == 10 && text[2] == '/' && text[5] == '/') {
    ok = Digits(text, 0, 2, day) && Digits(text, 3, 2, month) && Digits(text, 6, 4, year);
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
        ok = text[8] == '.' && ReadNumber(std::string("0") + std::string(text.substr(8)), fraction, why) &&
             text.size() > 9;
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

// The kind of time, as the form's text.
bool ReadTimeKind(std::string_view text, std::string& kind, std::string& why) {
  const std::string k = UpperCase(std::string(Trim(text)));
  if (k == "ZT" || k == "ZONE" || k == texts::kZoneTimeText) {
    kind = std::string(texts::kZoneTimeText);
  } else if (k == "DT" || k == "DAYLIGHT" || k == texts::kDaylightTimeText) {
    kind = std::string(texts::kDaylightTimeText);
  } else if (k == "UT" || k == "UTC" || k == "GMT" || k == "UNIVERSAL" || k == texts::kUniversalTimeText) {
    kind = std::string(texts::kUniversalTimeText);
  } else {
    // Z alone is refused: it reads as zone time to some and as universal (Zulu) to others.
    why = QuotedWhy(Trim(text), " is not a kind of time (write ZT, DT or UT)");
    return false;
  }
  return true;
}

// Yes or no, as the header comment lists them.
bool ReadYesNo(std::string_view text, bool& yes, std::string& why) {
  const std::string k = UpperCase(std::string(Trim(text)));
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

// A distance unit as the form numbers them (kDistanceMiles, kDistanceKilometres,
// kDistanceCables).
bool ReadDistanceUnit(std::string_view text, int& unit, std::string& why) {
  const std::string k = UpperCase(std::string(Trim(text)));
  if (k.empty() || k == "NMI" || k == "NM" || k == "M") {
    unit = kDistanceMiles;
  } else if (k == "KM") {
    unit = kDistanceKilometres;
  } else if (k == "CABLE" || k == "CABLES" || k == "CBL") {
    unit = kDistanceCables;
  } else {
    why = QuotedWhy(Trim(text), " is not a distance unit (nmi, km or cable)");
    return false;
  }
  return true;
}

// The reduction method: from the DR position or from an assumed position.
bool ReadMethod(std::string_view text, bool& assumedPosition, std::string& why) {
  const std::string k = UpperCase(std::string(Trim(text)));
  if (k.empty() || k == "DR" || k == "DIRECT" || k == texts::kConciseTableText) {
    assumedPosition = false;
  } else if (k == texts::kAssumedPositionText || k == "AP" || k == "ASSUMED") {
    assumedPosition = true;
  } else {
    why = QuotedWhy(Trim(text), " is not a method (DR or A/P)");
    return false;
  }
  return true;
}

}  // namespace cli
