#include "cli/result_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "cli/csv.h"
#include "console/format.h"
#include "main/field_printers.h"

namespace cli {

namespace {

constexpr int kDegreeDecimals = 8;     // 1e-8 degree is 0.0000006'
constexpr int kInterceptDecimals = 6;  // minutes

// One output value: its column name, its text, and whether JSON takes it as a number (an
// empty number is null there).
struct Value {
  const char* name;
  std::string text;
  bool number;
};

// A correction in the chosen notation: degrees, or minutes to 0.1' as on the screens.
std::string Correction(double degrees, Notation n) {
  return n == Notation::Nav ? Fixed(degrees * 60.0, 1) : Fixed(degrees, kDegreeDecimals);
}

// The values of a result in column order; quantities a body has not are empty.
std::vector<Value> Values(const SightResult& r, Notation n) {
  const bool nav = n == Notation::Nav;
  const auto angle = [&](double v) { return nav ? NavAngle(v) : Fixed(v, kDegreeDecimals); };
  const auto lat = [&](double v) { return nav ? NavAngle(v, "N", "S") : Fixed(v, kDegreeDecimals); };
  const auto lon = [&](double v) { return nav ? NavAngle(v, "E", "W") : Fixed(v, kDegreeDecimals); };
  return {
      {"id", r.id, false},
      {"body", r.body, false},
      {"ut", Stamp(r), false},
      {"gha", angle(r.gha), !nav},
      {"dec", lat(r.declination), !nav},
      {"sha", r.star ? angle(r.sha) : std::string(), !nav},
      {"dip", Correction(r.dip, n), true},
      {"refraction", Correction(r.refraction, n), true},
      {"sd", r.hasSemiDiameter ? Correction(r.semiDiameter, n) : std::string(), true},
      {"hp", r.hasParallax ? Correction(r.horizontalParallax, n) : std::string(), true},
      {"additional", Correction(r.additional, n), true},
      {"ha", angle(r.apparentAltitude), !nav},
      {"ho", angle(r.observedAltitude), !nav},
      {"lat", lat(r.latitude), !nav},
      {"lon", lon(r.longitude), !nav},
      {"lha", angle(r.lha), !nav},
      {"hc", angle(r.computedAltitude), !nav},
      {"zn", nav ? Fixed(r.azimuth, 1) : Fixed(r.azimuth, kDegreeDecimals), true},
      {"intercept", nav ? Fixed(r.intercept, 1) : Fixed(r.intercept, kInterceptDecimals), true},
      {"direction", r.direction, false},
  };
}

}  // namespace

// printf's %.*f, with the sign of a value that prints as zero dropped.
std::string Fixed(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;  // never written: the computation keeps values finite
  // to_chars rounds the exact binary value as printf does, several times faster.
  char text[400];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  std::string s(text, ec == std::errc() ? end : text);
  if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

// Degrees and minutes through the form's own split, so that the minutes carry as on screen.
std::string NavAngle(double degrees, const char* positive, const char* negative) {
  // The split works on the magnitude; 0.1' steps decide the sign of a value near zero.
  const bool zero = std::lround(std::fabs(degrees) * 600.0) == 0;
  double v = std::fabs(degrees);
  double whole = std::trunc(v), minutes = 60.0 * (v - whole);
  if (minutes > kMinutesCarry) {
    minutes = 0.0;
    whole += 1.0;
  }
  const std::string out = console::Format("%.0f %04.1f'", whole, minutes);
  if (positive != nullptr) return out + " " + (degrees < 0 && !zero ? negative : positive);
  return (degrees < 0 && !zero ? "-" : "") + out;
}

// The Greenwich date and the whole-second UT of the result.
std::string Stamp(const SightResult& r) {
  const long seconds = std::lround(r.utHours * 3600.0);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02ld:%02ld:%02ld", r.utYear, r.utMonth, r.utDay,
                seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

// A JSON string literal: quote and backslash escaped, control bytes as \u00XX.
std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", c);
      out += esc;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The column names, in the order of Values.
std::string ResultHeader() {
  std::string out;
  for (const Value& v : Values(SightResult{}, Notation::Decimal)) {
    if (!out.empty()) out += ',';
    out += v.name;
  }
  return out;
}

// The values of the result, each a CSV field.
std::string ResultCsv(const SightResult& r, Notation n) {
  std::string out;
  bool first = true;
  for (const Value& v : Values(r, n)) {
    if (!first) out += ',';
    first = false;
    out += CsvField(v.text);
  }
  return out;
}

namespace {

// Whether a result column is left out of the sight log (the input columns hold it), and
// the log's name of a column whose name the input columns already use.
bool LeftOutOfLog(const Value& v) { return std::string_view(v.name) == "id" || std::string_view(v.name) == "body"; }
std::string LogName(const Value& v) {
  const std::string_view n = v.name;
  return n == "ut" || n == "lat" || n == "lon" ? std::string(n) + "_used" : std::string(n);
}

}  // namespace

// The log's names of the result columns.
std::string ResultHeaderForLog() {
  std::string out;
  for (const Value& v : Values(SightResult{}, Notation::Decimal)) {
    if (LeftOutOfLog(v)) continue;
    if (!out.empty()) out += ',';
    out += LogName(v);
  }
  return out;
}

// The result columns of the log, in decimal degrees.
std::string ResultCsvForLog(const SightResult& r) {
  std::string out;
  bool first = true;
  for (const Value& v : Values(r, Notation::Decimal)) {
    if (LeftOutOfLog(v)) continue;
    if (!first) out += ',';
    first = false;
    out += CsvField(v.text);
  }
  return out;
}

// The values as one JSON object; texts quoted, numbers bare, an absent number null.
std::string ResultJson(const SightResult& r, Notation n) {
  std::string out = "{";
  bool first = true;
  for (const Value& v : Values(r, n)) {
    if (!first) out += ',';
    first = false;
    out += JsonString(v.name);
    out += ':';
    out += !v.number ? JsonString(v.text) : (v.text.empty() ? "null" : v.text);
  }
  return out + "}";
}

}  // namespace cli
