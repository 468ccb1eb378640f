#include "ephemeris/almanac_command.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>

#include "ephemeris/bodies.h"
#include "ephemeris/ephemeris.h"

namespace ephemeris {

namespace {

constexpr int kExitUsage = 2;
constexpr std::string_view kUsage =
    "usage: celnav almanac BODY YYYY-MM-DD HH:MM:SS | --csv BODY FROM TO STEP | --list";
constexpr std::string_view kCsvHeader = "body,ut,gha_deg,dec_deg,sha_deg,hp_arcmin,sd_arcmin";

// One UT instant of the almanac year, as seconds from 1 January 0 h.
struct Instant {
  int month, day, dayOfYear;
  long seconds;  // of the day
};

constexpr int kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Day of the leap year of a date (1 January is day 1).
int DayOfYear(int month, int day) {
  int n = day;
  for (int m = 1; m < month; ++m) n += kMonthDays[m - 1];
  return n;
}

// Reads a whole number of exactly `width` digits at text[pos].
std::optional<int> Digits(std::string_view text, size_t pos, size_t width) {
  if (pos + width > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = pos; i < pos + width; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Parses YYYY-MM-DD and HH:MM:SS of the almanac year.
// Returns: the instant, or nothing when either text is malformed or not a real date.
std::optional<Instant> ParseInstant(std::string_view date, std::string_view time, int& year) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  if (time.size() != 8 || time[2] != ':' || time[5] != ':') return std::nullopt;
  const auto y = Digits(date, 0, 4), mo = Digits(date, 5, 2), d = Digits(date, 8, 2);
  const auto h = Digits(time, 0, 2), mi = Digits(time, 3, 2), s = Digits(time, 6, 2);
  if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
  if (*mo < 1 || *mo > 12 || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  const bool leap = *y % 4 == 0 && (*y % 100 != 0 || *y % 400 == 0);
  const int monthDays = *mo == 2 && !leap ? 28 : kMonthDays[*mo - 1];
  if (*d < 1 || *d > monthDays) return std::nullopt;
  year = *y;
  return Instant{*mo, *d, DayOfYear(*mo, *d), *h * 3600L + *mi * 60L + *s};
}

// Parses YYYY-MM-DDTHH:MM:SS.
std::optional<Instant> ParseStamp(std::string_view stamp, int& year) {
  if (stamp.size() != 19 || stamp[10] != 'T') return std::nullopt;
  return ParseInstant(stamp.substr(0, 10), stamp.substr(11), year);
}

// The instant a number of seconds after 1 January 0 h UT of the almanac year.
Instant InstantAt(long secondsOfYear) {
  const int doy = static_cast<int>(secondsOfYear / 86400) + 1;
  int month = 1, day = doy;
  while (day > kMonthDays[month - 1]) day -= kMonthDays[month++ - 1];
  return {month, day, doy, secondsOfYear % 86400};
}

// Seconds from 1 January 0 h UT to the instant.
long SecondsOfYear(const Instant& t) { return (t.dayOfYear - 1) * 86400L + t.seconds; }

// The text in upper case (ASCII).
std::string Upper(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The stored name for a typed one, or empty.
std::string ResolveBody(std::string_view typed, BodyNameResolver resolve) {
  const std::string upper = Upper(typed);
  if (upper == kAries || IsServedBody(upper)) return upper;
  if (resolve == nullptr) return {};
  std::string name = resolve(upper);
  return IsServedBody(name) ? name : std::string{};
}

// Checks that the tables serve the body at the instant; writes the message otherwise.
bool Served(const std::string& body, int year, const Instant& t, std::string_view text,
            std::ostream& err) {
  const bool aries = body == kAries;
  if (year == kAlmanacYear && (aries || IsServedMonth(t.month))) return true;
  err << "celnav almanac: " << text << " is outside the tables for " << body << " ("
      << (aries ? "2028-01-01" : "2028-07-01") << " to 2028-12-31 UT)\n";
  return false;
}

// Angle as a navigator reads it: whole degrees and minutes to 0.1'.
std::string DegMin(double degrees, bool fullCircle) {
  long tenths = std::lround(std::fabs(degrees) * 600.0);
  if (fullCircle) tenths %= 360L * 600L;
  char text[24];
  std::snprintf(text, sizeof text, "%3ld %04.1f'", tenths / 600, (tenths % 600) / 10.0);
  return text;
}

// Declination with its hemisphere letter, "N 23 02.8'"; a value that rounds to zero is N.
std::string Declination(double degrees) {
  const bool south = std::lround(std::fabs(degrees) * 600.0) > 0 && degrees < 0;
  return std::string(south ? "S" : "N") + DegMin(degrees, false);
}

// An angle in minutes of arc to 0.1', for HP and SD.
std::string Minutes(double degrees) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f'", degrees * 60.0);
  return text;
}

// Whether the almanac gives the body a horizontal parallax, and a semi-diameter.
bool HasHp(const std::string& body) { return body == kMoonLowerLimb || body == kMoonUpperLimb; }
bool HasSd(const std::string& body) {
  return HasHp(body) || body == kSunLowerLimb || body == kSunUpperLimb;
}

// The almanac quantities of a body (or Aries) at a UT instant of the almanac year.
AlmanacValues ValuesAt(const std::string& body, const Instant& t) {
  // Aries is computed with any body; the Sun's table serves the Aries-only months too.
  const std::string_view name = body == kAries ? kSunLowerLimb : std::string_view(body);
  return AlmanacAt(name, t.month, t.day, t.dayOfYear, t.seconds / 3600.0);
}

// One instant as a navigator reads it: GHA, Dec, SHA, GHA Aries, and HP and SD where the
// body has them (Aries: its GHA only).
int PrintInstant(const std::string& body, const Instant& t, std::string_view date,
                 std::string_view time, std::ostream& out) {
  const AlmanacValues v = ValuesAt(body, t);
  out << body << "  " << date << ' ' << time << " UT\n";
  if (body != kAries) {
    out << "GHA        " << DegMin(v.gha, true) << '\n';
    out << "Dec       " << Declination(v.declination) << '\n';
    out << "SHA        " << DegMin(v.sha, true) << '\n';
  }
  out << "GHA Aries  " << DegMin(v.ghaAries, true) << '\n';
  if (HasHp(body)) out << "HP         " << Minutes(v.horizontalParallax) << '\n';
  if (HasSd(body)) out << "SD         " << Minutes(v.semiDiameter) << '\n';
  return 0;
}

// One CSV row; quantities that the body does not have are empty fields.
void PrintCsvRow(const std::string& body, const Instant& t, std::ostream& out) {
  const AlmanacValues v = ValuesAt(body, t);
  char row[200];
  const long s = t.seconds;
  std::snprintf(row, sizeof row, "%s,%04d-%02d-%02dT%02ld:%02ld:%02ld,", body.c_str(),
                kAlmanacYear, t.month, t.day, s / 3600, s / 60 % 60, s % 60);
  out << row;
  if (body == kAries) {
    std::snprintf(row, sizeof row, "%.8f,,,", v.ghaAries);
  } else {
    std::snprintf(row, sizeof row, "%.8f,%.8f,%.8f,", v.gha, v.declination, v.sha);
  }
  out << row;
  if (HasHp(body)) {
    std::snprintf(row, sizeof row, "%.6f", v.horizontalParallax * 60.0);
    out << row;
  }
  out << ',';
  if (HasSd(body)) {
    std::snprintf(row, sizeof row, "%.6f", v.semiDiameter * 60.0);
    out << row;
  }
  out << '\n';
}

// Writes the one-line message and returns the usage exit status.
int Fail(std::ostream& err, std::string_view message) {
  err << "celnav almanac: " << message << '\n';
  return kExitUsage;
}

// The --csv form: BODY FROM TO STEP, a row every STEP seconds from FROM to TO inclusive.
int RunCsv(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           BodyNameResolver resolve) {
  if (args.size() < 5) return Fail(err, "--csv needs BODY FROM TO STEP");
  // The body may be given as several words ("SUN LL" unquoted).
  std::string typed;
  for (size_t i = 1; i + 3 < args.size(); ++i) typed += (i > 1 ? " " : "") + args[i];
  const std::string body = ResolveBody(typed, resolve);
  if (body.empty()) return Fail(err, "unknown body '" + typed + "' (see --list)");
  const std::string& fromText = args[args.size() - 3];
  const std::string& toText = args[args.size() - 2];
  const std::string& stepText = args.back();
  int fromYear = 0, toYear = 0;
  const auto from = ParseStamp(fromText, fromYear);
  if (!from) return Fail(err, "malformed FROM '" + fromText + "' (want YYYY-MM-DDTHH:MM:SS)");
  const auto to = ParseStamp(toText, toYear);
  if (!to) return Fail(err, "malformed TO '" + toText + "' (want YYYY-MM-DDTHH:MM:SS)");
  const auto step = Digits(stepText, 0, stepText.size());
  if (stepText.empty() || stepText.size() > 7 || !step || *step == 0) {
    return Fail(err, "malformed STEP '" + stepText + "' (want whole seconds, 1 to 9999999)");
  }
  if (!Served(body, fromYear, *from, fromText, err)) return kExitUsage;
  if (!Served(body, toYear, *to, toText, err)) return kExitUsage;
  if (SecondsOfYear(*to) < SecondsOfYear(*from)) return Fail(err, "TO is before FROM");
  out << kCsvHeader << '\n';
  for (long s = SecondsOfYear(*from); s <= SecondsOfYear(*to); s += *step) {
    PrintCsvRow(body, InstantAt(s), out);
  }
  return 0;
}

}  // namespace

int RunAlmanacCommand(const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& err, BodyNameResolver resolve) {
  if (args.size() == 1 && args[0] == "--list") {
    for (std::string_view name : kBodyNames) out << name << '\n';
    out << kAries << '\n';
    return 0;
  }
  if (!args.empty() && args[0] == "--csv") return RunCsv(args, out, err, resolve);
  if (args.size() < 3) return Fail(err, kUsage);
  std::string typed;
  for (size_t i = 0; i + 2 < args.size(); ++i) typed += (i > 0 ? " " : "") + args[i];
  const std::string body = ResolveBody(typed, resolve);
  if (body.empty()) return Fail(err, "unknown body '" + typed + "' (see --list)");
  const std::string& date = args[args.size() - 2];
  const std::string& time = args.back();
  int year = 0;
  const auto t = ParseInstant(date, time, year);
  if (!t) {
    return Fail(err, "malformed instant '" + date + " " + time +
                         "' (want YYYY-MM-DD HH:MM:SS, UT)");
  }
  if (!Served(body, year, *t, date + " " + time, err)) return kExitUsage;
  return PrintInstant(body, *t, date, time, out);
}

}  // namespace ephemeris
