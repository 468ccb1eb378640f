#include "cli/nmea_log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "almanac/calendar.h"

namespace cli {

namespace {

constexpr double kDaySeconds = 86400.0;

// The value of a hexadecimal digit, or -1.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The fields of a sentence between its '$' and its '*', parted by commas.
std::vector<std::string_view> Fields(std::string_view body) {
  std::vector<std::string_view> f;
  for (std::size_t at = 0;;) {
    const std::size_t comma = body.find(',', at);
    f.push_back(body.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  return f;
}

// Digits only, at least `least` of them, then an optional fraction: a field of a time or
// an angle. Returns: the number, or nothing.
std::optional<double> Decimal(std::string_view text, std::size_t least) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits < least) return std::nullopt;
  if (digits < text.size()) {
    if (text[digits] != '.') return std::nullopt;
    for (std::size_t i = digits + 1; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
  }
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A time of day hhmmss(.ss), seconds from midnight.
std::optional<double> TimeOfDay(std::string_view text) {
  if (text.size() < 6) return std::nullopt;
  const std::optional<double> t = Decimal(text, 6);
  if (!t) return std::nullopt;
  const int hours = (text[0] - '0') * 10 + (text[1] - '0');
  const int minutes = (text[2] - '0') * 10 + (text[3] - '0');
  const double seconds = *t - std::floor(*t / 100.0) * 100.0;
  // A leap second (60) is taken as the last of its minute.
  if (hours > 23 || minutes > 59 || seconds >= 61.0) return std::nullopt;
  return hours * 3600.0 + minutes * 60.0 + std::min(seconds, 59.999);
}

// An angle dddmm.mmm with its hemisphere letter, degrees north or east positive.
// Given: degreeDigits, 2 for a latitude, 3 for a longitude.
std::optional<double> Angle(std::string_view text, std::string_view letter, int degreeDigits) {
  const char positive = degreeDigits == 2 ? 'N' : 'E', negative = degreeDigits == 2 ? 'S' : 'W';
  if (letter.size() != 1 || (letter[0] != positive && letter[0] != negative)) return std::nullopt;
  const std::optional<double> v = Decimal(text, static_cast<std::size_t>(degreeDigits) + 2);
  if (!v) return std::nullopt;
  const double degrees = std::floor(*v / 100.0);
  const double minutes = *v - degrees * 100.0;
  const double value = degrees + minutes / 60.0;
  if (minutes >= 60.0 || value > (degreeDigits == 2 ? 90.0 : 180.0)) return std::nullopt;
  return letter[0] == negative ? -value : value;
}

// A number of exactly `digits` digits.
std::optional<int> Whole(std::string_view text, std::size_t digits) {
  if (text.size() != digits) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The day count (from 1970-01-01) of a date, or nothing when it is no date.
std::optional<long> Day(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > almanac::MonthDays(year, month)) return std::nullopt;
  return almanac::DaysFromCivil(year, month, day);
}

// What one sentence gives: a time of day, perhaps a date, perhaps a position.
struct Reading {
  double timeOfDay = 0;
  std::optional<long> day;
  bool hasPosition = false, valid = true;
  double latitude = 0, longitude = 0;
};

enum class Kind { Used, Other, Skip };

// Reads the fields of RMC, GGA, GLL or ZDA into r.
// Returns: Used, Other for a sentence of another type, or Skip with why set.
Kind Read(const std::vector<std::string_view>& f, Reading& r, NmeaSkip& why) {
  const std::string_view address = f[0];
  if (address.size() != 5 || address[0] == 'P') return Kind::Other;
  const std::string_view type = address.substr(2);
  const auto field = [&](std::size_t i) { return i < f.size() ? f[i] : std::string_view(); };
  const auto malformed = [&] {
    why = NmeaSkip::Malformed;
    return Kind::Skip;
  };
  const auto position = [&](std::size_t at) {
    const std::optional<double> lat = Angle(field(at), field(at + 1), 2);
    const std::optional<double> lon = Angle(field(at + 2), field(at + 3), 3);
    if (!lat || !lon) return false;
    r.latitude = *lat;
    r.longitude = *lon;
    r.hasPosition = true;
    return true;
  };
  const auto time = [&](std::size_t at) {
    const std::optional<double> t = TimeOfDay(field(at));
    if (t) r.timeOfDay = *t;
    return t.has_value();
  };
  // The mode indicator of NMEA 2.3 and later: N is no fix.
  const auto modeVoid = [&](std::size_t at) { return field(at) == "N"; };
  if (type == "RMC") {
    if (!time(1)) return malformed();
    const std::optional<int> dmy = Whole(field(9), 6);
    if (dmy) r.day = Day(2000 + *dmy % 100, *dmy / 100 % 100, *dmy / 10000);
    if (!r.day) return malformed();
    r.valid = field(2) == "A" && !modeVoid(12);
    if (r.valid && !position(3)) return malformed();
    return Kind::Used;
  }
  if (type == "GGA") {
    if (!time(1)) return malformed();
    const std::optional<int> quality = Whole(field(6), 1);
    if (!quality) return malformed();
    r.valid = *quality != 0;
    if (r.valid && !position(2)) return malformed();
    return Kind::Used;
  }
  if (type == "GLL") {
    if (!time(5)) return malformed();
    r.valid = field(6) == "A" && !modeVoid(7);
    if (r.valid && !position(1)) return malformed();
    return Kind::Used;
  }
  if (type == "ZDA") {
    if (!time(1)) return malformed();
    const std::optional<int> day = Whole(field(2), 2), month = Whole(field(3), 2), year = Whole(field(4), 4);
    if (day && month && year) r.day = Day(*year, *month, *day);
    if (!r.day) return malformed();
    return Kind::Used;
  }
  return Kind::Other;
}

// A position waiting for its date: the sentences before the log's first date.
struct Pending {
  double timeOfDay;
  double latitude, longitude;
  long line;
};

// The words of what was wrong with a line, for the first one skipped.
std::string SkipWhy(NmeaSkip why, std::string_view sentence) {
  std::string shown(sentence.substr(0, 40));
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
  }
  return std::string(NmeaSkipWords(why)) + " (" + shown + (sentence.size() > 40 ? "..." : "") + ")";
}

}  // namespace

long NmeaLog::SkippedAll() const {
  long n = 0;
  for (const long s : skipped) n += s;
  return n;
}

const char* NmeaSkipWords(NmeaSkip why) {
  switch (why) {
    case NmeaSkip::BadChecksum: return "with a bad checksum";
    case NmeaSkip::NoChecksum: return "without a checksum";
    case NmeaSkip::Malformed: return "malformed";
    case NmeaSkip::NoFix: return "without a fix";
    case NmeaSkip::Undated: return "without a date";
    case NmeaSkip::kCount: break;
  }
  return "";
}

bool NmeaChecksumOk(std::string_view s) {
  if (s.size() < 4 || (s[0] != '$' && s[0] != '!')) return false;
  const std::size_t star = s.size() - 3;
  if (s[star] != '*' || s.find('*', 1) != star) return false;
  const int high = HexDigit(s[star + 1]), low = HexDigit(s[star + 2]);
  if (high < 0 || low < 0) return false;
  unsigned sum = 0;
  for (std::size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(s[i]);
  return sum == static_cast<unsigned>(high * 16 + low);
}

// Notes:
//  1. Each line is taken on its own; the time of a sentence without a date is its time of
//     day put on the day that brings it nearest (within twelve hours) to the sentence read
//     before it, so that a midnight between two GGA sentences moves the date on.
NmeaLog ReadNmeaLog(std::string_view text) {
  NmeaLog log;
  std::vector<GnssFix> fixes;
  std::vector<Pending> pending;
  std::optional<double> current;  // the instant of the last sentence placed, seconds
  const auto skip = [&](NmeaSkip why, long line, std::string_view sentence) {
    if (log.SkippedAll() == 0) {
      log.firstSkippedLine = line;
      log.firstSkippedWhy = SkipWhy(why, sentence);
    }
    ++log.skipped[static_cast<int>(why)];
  };
  // The instant of a time of day nearest (within twelve hours) to the one before.
  const auto near = [](double before, double timeOfDay) {
    double delta = timeOfDay - std::fmod(before, kDaySeconds);
    if (delta > kDaySeconds / 2) delta -= kDaySeconds;
    if (delta <= -kDaySeconds / 2) delta += kDaySeconds;
    return before + delta;
  };
  long line = 0;
  for (std::size_t at = 0; at < text.size();) {
    // One line, without its line end (LF, CR LF or CR).
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view l = text.substr(at, end - at);
    at = end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2 : end + 1;
    ++line;
    while (!l.empty() && (l.back() == ' ' || l.back() == '\t')) l.remove_suffix(1);
    const std::size_t dollar = l.find_first_of("$!");
    if (dollar == std::string_view::npos) continue;
    const std::string_view sentence = l.substr(dollar);
    ++log.sentences;
    const std::size_t star = sentence.rfind('*');
    if (star == std::string_view::npos || star + 3 != sentence.size()) {
      skip(NmeaSkip::NoChecksum, line, sentence);
      continue;
    }
    if (!NmeaChecksumOk(sentence)) {
      skip(NmeaSkip::BadChecksum, line, sentence);
      continue;
    }
    if (sentence[0] == '!') {
      ++log.others;
      continue;
    }
    Reading r;
    NmeaSkip why = NmeaSkip::Malformed;
    const Kind kind = Read(Fields(sentence.substr(1, star - 1)), r, why);
    if (kind == Kind::Other) {
      ++log.others;
      continue;
    }
    if (kind == Kind::Skip) {
      skip(why, line, sentence);
      continue;
    }
    // Its instant: its own date, or the date of the sentences around it.
    std::optional<double> instant;
    if (r.day) {
      instant = static_cast<double>(*r.day) * kDaySeconds + r.timeOfDay;
      // The sentences before the first date, each put on the day nearest the one after it.
      double after = *instant;
      for (auto p = pending.rbegin(); p != pending.rend(); ++p) {
        after = near(after, p->timeOfDay);
        fixes.push_back({after, p->latitude, p->longitude, p->line});
      }
      pending.clear();
    } else if (current) {
      instant = near(*current, r.timeOfDay);
    }
    if (!r.valid) {
      skip(NmeaSkip::NoFix, line, sentence);
    } else if (r.hasPosition && instant) {
      fixes.push_back({*instant, r.latitude, r.longitude, line});
    } else if (r.hasPosition) {
      pending.push_back({r.timeOfDay, r.latitude, r.longitude, line});
    }
    if (instant) current = instant;
  }
  // Positions that no date reached.
  for (const Pending& p : pending) {
    if (log.SkippedAll() == 0) {
      log.firstSkippedLine = p.line;
      log.firstSkippedWhy = "without a date (no RMC or ZDA sentence in the log)";
    }
    ++log.skipped[static_cast<int>(NmeaSkip::Undated)];
  }
  // In time order, one fix an instant: the first sentence read of it stands.
  std::stable_sort(fixes.begin(), fixes.end(),
                   [](const GnssFix& a, const GnssFix& b) { return a.utSeconds < b.utSeconds; });
  for (const GnssFix& f : fixes) {
    if (!log.fixes.empty() && std::fabs(f.utSeconds - log.fixes.back().utSeconds) < 1e-3) continue;
    log.fixes.push_back(f);
  }
  return log;
}

}  // namespace cli
