#include "cli/almanac_command.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>

#include "almanac/bodies.h"
#include "almanac/calendar.h"
#include "almanac/ephemeris.h"
#include "nav/ut_instant.h"
#include "cli/option_parser.h"
#include "cli/almanac_pages.h"
#include "cli/sight_fields.h"
#include "cli/sight_input.h"
#include "almanac/body_names.h"

namespace cli {

using namespace almanac;

namespace {

constexpr int kExitUsage = 2;
constexpr std::string_view kUsage =
    "usage: celnav almanac BODY YYYY-MM-DD HH:MM:SS | --csv BODY FROM TO STEP | --list";
constexpr std::string_view kCsvHeader = "body,ut,gha_deg,dec_deg,sha_deg,hp_arcmin,sd_arcmin";

// The tables hold the bodies in every month of every year they carry, so that the span of
// the command runs without a gap from the first carried year to the last.
static_assert(kFirstBodyMonth == 1 && kLastBodyMonth == 12);

// One UT instant: its calendar date, its day number counted from 1970-01-01 (day 0), and
// the seconds of the day.
struct Instant {
  int year, month, day;
  long dayNumber;
  long seconds;
};

// The day numbers that the tables serve (nav::kFirstServedDay to nav::kLastServedDay): the
// Greenwich day before 1 January of the first carried year to the day after 31 December of
// the last, which sights on the first and last local days reach once reduced to UT.
struct DaySpan {
  long first, last;
};
constexpr DaySpan ServedDays() { return {nav::kFirstServedDay, nav::kLastServedDay}; }

// The date of a day number.
//   Returns: the instant at 0 h of that date
Instant DateOf(long dayNumber) {
  Instant t{0, 0, 0, dayNumber, 0};
  CivilFromDays(dayNumber, t.year, t.month, t.day);
  return t;
}

// The date and time as YYYY-MM-DD HH:MM:SS (the separator between them given).
std::string Stamp(const Instant& t, char separator) {
  char text[40];
  const long s = t.seconds;
  std::snprintf(text, sizeof text, "%04d-%02d-%02d%c%02ld:%02ld:%02ld", t.year, t.month, t.day,
                separator, s / 3600, s / 60 % 60, s % 60);
  return text;
}

// The span the tables serve, "2000-12-31 00:00:00 to 2051-01-01 23:59:59 UT".
std::string SpanText() {
  const DaySpan span = ServedDays();
  Instant last = DateOf(span.last);
  last.seconds = 86399;
  return Stamp(DateOf(span.first), ' ') + " to " + Stamp(last, ' ') + " UT";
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

// The instant of a date and time read as a sight book reads them (sight_fields.h): the date
// YYYY-MM-DD or DD/MM/YYYY, the time HH:MM:SS, HH:MM or HHMMSS.
// Returns: the instant, or nothing with the reason.
// Notes:
//  1. The tables are given to the whole second: a time with a fraction of a second is refused
//     rather than cut.
std::optional<Instant> InstantOf(int year, int month, int day, double packed, std::string_view text,
                                 std::string& why) {
  if (packed != std::floor(packed)) {
    why = QuotedWhy(text, " has a fraction of a second (give whole seconds)");
    return std::nullopt;
  }
  const long p = static_cast<long>(packed);
  return Instant{year, month, day, DaysFromCivil(year, month, day), p / 10000 * 3600 + p / 100 % 100 * 60 + p % 100};
}

// Parses a date and a time of day.
std::optional<Instant> ParseInstant(std::string_view date, std::string_view time, std::string& why) {
  int year = 0, month = 0, day = 0;
  double packed = 0;
  if (!ReadDate(date, year, month, day, why) || !ReadTime(time, packed, why)) return std::nullopt;
  return InstantOf(year, month, day, packed, std::string(date) + " " + std::string(time), why);
}

// Parses a time stamp, YYYY-MM-DDTHH:MM:SS (a blank for the T and a trailing Z allowed).
std::optional<Instant> ParseStamp(std::string_view stamp, std::string& why) {
  int year = 0, month = 0, day = 0;
  double packed = 0;
  if (!ReadStamp(stamp, year, month, day, packed, why)) return std::nullopt;
  return InstantOf(year, month, day, packed, stamp, why);
}

// The index of the first argument from `first` on that begins with a digit (no body's name
// does): where the instants begin. args.size() when none does.
std::size_t FirstInstant(const std::vector<std::string>& args, std::size_t first) {
  for (std::size_t i = first; i < args.size(); ++i) {
    if (!args[i].empty() && std::isdigit(static_cast<unsigned char>(args[i][0]))) return i;
  }
  return args.size();
}

// The instant a number of seconds after 0 h UT of day 0 (1970-01-01); the instants of the
// command are all later.
Instant InstantAt(long seconds) {
  Instant t = DateOf(seconds / 86400);
  t.seconds = seconds % 86400;
  return t;
}

// Seconds from 0 h UT of day 0 to the instant.
long SecondsFromDayZero(const Instant& t) { return t.dayNumber * 86400L + t.seconds; }

// The stored name for a typed one, or empty.
std::string ResolveBody(std::string_view typed, BodyNameResolver resolve) {
  const std::string upper = UpperCase(typed);
  if (FindBody(upper) != nullptr) return upper;
  if (resolve == nullptr) return {};
  std::string name = resolve(upper);
  return FindBody(name) != nullptr && name != kAries ? name : std::string{};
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
  std::string text(1, south ? 'S' : 'N');
  text += DegMin(degrees, false);
  return text;
}

// An angle in minutes of arc to 0.1', for HP and SD.
std::string Minutes(double degrees) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f'", degrees * 60.0);
  return text;
}

// Whether the almanac gives the body a horizontal parallax, and a semi-diameter.
bool HasHp(const std::string& body) { return BodyNamed(body).IsMoon(); }
bool HasSd(const std::string& body) { return HasHp(body) || BodyNamed(body).IsSun(); }

// The body whose table gives the quantities: the body itself, or for Aries (computed with
// any body) the Sun.
const Body& TableBody(const std::string& body) { return BodyNamed(body == kAries ? kSunLowerLimb : body); }

// The instant as the tables take it (nav::UtInstant), for an instant of the served days.
almanac::Instant TableInstant(const Instant& t) {
  almanac::Instant table;
  nav::UtInstant(static_cast<double>(t.dayNumber) * 86400.0 + static_cast<double>(t.seconds), table);
  return table;
}

// Checks that the tables serve the body at the instant; writes the message otherwise.
bool Served(const std::string& body, const Instant& t, std::string_view text, std::ostream& err) {
  const DaySpan span = ServedDays();
  if (t.dayNumber >= span.first && t.dayNumber <= span.last && Serves(TableBody(body), TableInstant(t))) {
    return true;
  }
  err << "celnav almanac: " << text << " is outside the tables for " << body << " ("
      << SpanText() << ")\n";
  return false;
}

// The almanac quantities of a body (or Aries) at a served UT instant.
AlmanacValues ValuesAt(const std::string& body, const Instant& t) {
  return AlmanacAt(TableBody(body), TableInstant(t));
}

// One instant as a navigator reads it: GHA, Dec, SHA, GHA Aries, and HP and SD where the
// body has them (Aries: its GHA only).
int PrintInstant(const std::string& body, const Instant& t, std::ostream& out) {
  const AlmanacValues v = ValuesAt(body, t);
  out << body << "  " << Stamp(t, ' ') << " UT\n";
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
  out << body << ',' << Stamp(t, 'T') << ',';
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
// Given: words, those after --csv.
int RunCsv(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
           BodyNameResolver resolve) {
  if (words.size() < 4) return Fail(err, "--csv needs BODY FROM TO STEP");
  // The body may be given as several words ("SUN LL" unquoted); FROM is the first word after
  // the body's first that begins with a digit, or the third from the end when none does.
  std::size_t at = FirstInstant(words, 1);
  if (at == words.size()) at = words.size() - 3;
  if (at + 3 > words.size()) return Fail(err, "--csv needs BODY FROM TO STEP");
  if (at + 3 < words.size()) return Fail(err, "unexpected " + QuotedWhy(words[at + 3], " after STEP"));
  std::string typed;
  for (size_t i = 0; i < at; ++i) typed += (i > 0 ? " " : "") + words[i];
  const std::string body = ResolveBody(typed, resolve);
  if (body.empty()) return Fail(err, UnknownBodyWhy(typed) + " (see --list)");
  const std::string& fromText = words[at];
  const std::string& toText = words[at + 1];
  const std::string& stepText = words[at + 2];
  std::string why;
  const auto from = ParseStamp(fromText, why);
  if (!from) return Fail(err, why.insert(0, "malformed FROM: "));
  const auto to = ParseStamp(toText, why);
  if (!to) return Fail(err, why.insert(0, "malformed TO: "));
  // The length is checked first: ten digits would overflow the number.
  const bool stepFits = !stepText.empty() && stepText.size() <= 7;
  const auto step = stepFits ? Digits(stepText, 0, stepText.size()) : std::nullopt;
  if (!step || *step == 0) {
    return Fail(err, "malformed STEP " + QuotedWhy(stepText, " (want whole seconds, 1 to 9999999)"));
  }
  if (!Served(body, *from, fromText, err)) return kExitUsage;
  if (!Served(body, *to, toText, err)) return kExitUsage;
  if (SecondsFromDayZero(*to) < SecondsFromDayZero(*from)) return Fail(err, "TO is before FROM");
  out << kCsvHeader << '\n';
  // Rows stop once the output cannot be written; the caller reports the failure.
  for (long s = SecondsFromDayZero(*from); s <= SecondsFromDayZero(*to) && out; s += *step) {
    PrintCsvRow(body, InstantAt(s), out);
  }
  return 0;
}

// The --list form: every body served, one a line, with the forms the form and the sight
// books take for it.
// Notes:
//  1. Columns: the stored name, the shortest accepted beginning, then the other spellings,
//     comma separated. Each column is as wide as its longest entry and two blanks, so that
//     every row parts its columns by two blanks or more (a script splits them there; a
//     name holds single blanks). Aries, which only this command serves, is named whole.
void PrintList(std::ostream& out) {
  constexpr std::size_t kGap = 2;
  std::vector<BodyForms> forms;
  std::size_t nameWidth = kAries.size(), shortWidth = kAries.size();
  for (std::string_view name : kBodyNames) {
    forms.push_back(FormsOf(name));
    nameWidth = std::max(nameWidth, name.size());
    shortWidth = std::max(shortWidth, forms.back().shortest.size());
  }
  nameWidth += kGap;
  shortWidth += kGap;
  const auto line = [&](std::string_view name, std::string_view shortest,
                        const std::vector<std::string_view>& spellings) {
    std::string text = std::string(name) + std::string(nameWidth - name.size(), ' ') + std::string(shortest);
    if (!spellings.empty()) text += std::string(nameWidth + shortWidth - text.size(), ' ');
    for (std::size_t i = 0; i < spellings.size(); ++i) text += (i > 0 ? ", " : "") + std::string(spellings[i]);
    out << text << '\n';
  };
  for (std::size_t i = 0; i < kBodyNames.size(); ++i) line(kBodyNames[i], forms[i].shortest, forms[i].spellings);
  line(kAries, kAries, {});
}

}  // namespace

// The form named by the first word: --list alone, --csv, or else a body and an instant.
int RunAlmanacCommand(const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& err, BodyNameResolver resolve) {
  bool list = false, csv = false, pages = false;
  std::vector<std::string> words;  // those after the form's word
  const Option forms[] = {
      {"--list", Option::Value::kNone, [&list](const std::string&, std::string&) { return list = true; }},
      {"--csv", Option::Value::kNone, [&csv](const std::string&, std::string&) { return csv = true; }},
      {"--pages", Option::Value::kNone, [&pages](const std::string&, std::string&) { return pages = true; }},
  };
  OptionRules rules;
  rules.who = "celnav almanac";
  rules.operand = [&words](const std::string& w) {
    words.push_back(w);
    return true;
  };
  rules.firstWordOnly = true;
  // Every word but a form's first is taken as an operand: the reading cannot fail.
  ParseOptions(args, forms, rules, err);
  if (list && words.empty()) {
    PrintList(out);
    return 0;
  }
  if (csv) return RunCsv(words, out, err, resolve);
  if (pages) return RunAlmanacPages(words, out, err);
  // The body's words, then the instant: a date and a time, or one time stamp (--list with
  // other words is no form of its own: it is read among the body's words).
  std::size_t at = FirstInstant(args, 1);
  if (at == args.size()) at = args.size() >= 3 ? args.size() - 2 : args.size();
  if (at == 0 || at == args.size() || args.size() - at > 2) return Fail(err, kUsage);
  std::string typed;
  for (size_t i = 0; i < at; ++i) typed += (i > 0 ? " " : "") + args[i];
  const std::string body = ResolveBody(typed, resolve);
  if (body.empty()) return Fail(err, UnknownBodyWhy(typed) + " (see --list)");
  const bool stamp = args.size() - at == 1;
  const std::string text = stamp ? args[at] : args[at] + " " + args[at + 1];
  std::string why;
  const auto t = stamp ? ParseStamp(args[at], why) : ParseInstant(args[at], args[at + 1], why);
  if (!t) return Fail(err, why.insert(0, "malformed instant: "));
  if (!Served(body, *t, text, err)) return kExitUsage;
  return PrintInstant(body, *t, out);
}

std::string AlmanacSpan() { return SpanText(); }

}  // namespace cli
