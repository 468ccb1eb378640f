#include "cli/result_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "cli/fixed_digits.h"
#include "cli/number_text.h"
#include "console/format.h"
#include "nav/packed.h"

namespace cli {

namespace {

// Inline at every column of a row, so that the sizes of its name and text are constants
// there and their copies a few moves instead of calls.
#define CELNAV_INLINE inline __attribute__((always_inline))

constexpr int kDegreeDecimals = 8;     // 1e-8 degree is 0.0000006'
constexpr int kInterceptDecimals = 6;  // minutes
constexpr std::size_t kRowReserve = 512;  // bytes: a result row of either layout fits
constexpr std::size_t kLongestKey = 32;   // bytes: longer than any column's name

// How a result row is laid out: values or column names, of reduce or of the sight log.
enum class Layout { Csv, Json, Names, LogCsv, LogNames };

// What a value's text is, for its quoting.
enum class Kind {
  Text,    // any bytes (id, body): quoted in CSV when needed, a JSON string escaped as needed
  Shown,   // made here of digits, signs, letters, blanks, ' and : only: a JSON string as it is
  Number,  // a JSON number, null when empty
};

// A result row being written: each value's text is written in place into the line through
// a cursor, then quoted as the layout needs.
// Notes:
//  1. The line is grown by kRowReserve bytes at the start and cut to what was written at
//     Finish, so that the values are stored through a pointer, without a check of the
//     string's size and a call at each append; Room grows it again when a value could pass
//     its end (a long id, a number of the slow path).
//  2. A layout of names, and the sight log for id, body, the latitude by Polaris and the
//     warning, take no value: its text is written and then cut off again at End.
//  3. CSV quotes a text only when it holds a comma, a quote or a line end; what this file
//     writes itself never does.
class RowWriter {
 public:
  RowWriter(std::string& out, Layout layout)
      : out_(out), layout_(layout),
        log_(layout == Layout::LogCsv || layout == Layout::LogNames),
        names_(layout == Layout::Names || layout == Layout::LogNames) {
    const std::size_t at = out_.size();
    out_.resize(at + kRowReserve);
    p_ = out_.data() + at;
    end_ = out_.data() + out_.size();
    start_ = p_;
    if (layout_ == Layout::Json) *p_++ = '{';
  }
  RowWriter(const RowWriter&) = delete;
  RowWriter& operator=(const RowWriter&) = delete;

  // Starts the value of a column.
  // Given: name, the column's name; kind, what its text is.
  CELNAV_INLINE void Begin(std::string_view name, Kind kind) {
    kind_ = kind;
    if (layout_ != Layout::Csv) {
      BeginOther(name);
      return;
    }
    Room(1);
    if (!first_) *p_++ = ',';
    first_ = false;
    start_ = p_;
  }

  // Ends the value begun last: quotes or escapes its text where the layout needs it.
  CELNAV_INLINE void End() {
    if (layout_ != Layout::Csv) EndOther();
  }

  // Closes the row and cuts the line to it.
  void Finish() {
    if (layout_ == Layout::Json) {
      Room(1);
      *p_++ = '}';
    }
    out_.resize(static_cast<std::size_t>(p_ - out_.data()));
  }

  // Makes room for n more bytes at the cursor.
  void Room(std::size_t n) {
    if (static_cast<std::size_t>(end_ - p_) >= n) return;
    const std::size_t at = static_cast<std::size_t>(p_ - out_.data());
    const std::size_t start = static_cast<std::size_t>(start_ - out_.data());
    out_.resize(at + n + kRowReserve);  // the string's capacity grows by doubling
    p_ = out_.data() + at;
    start_ = out_.data() + start;
    end_ = out_.data() + out_.size();
  }

  // Writes a character, bytes, a number with fixed decimals.
  void Put(char c) {
    Room(1);
    *p_++ = c;
  }
  void Put(std::string_view text) {
    Room(text.size());
    std::memcpy(p_, text.data(), text.size());
    p_ += text.size();
  }
  void Fixed(double value, int decimals) {
    Room(kFixedRoom);
    char* const end = WriteFixed(p_, value, decimals);
    if (end != nullptr) {
      p_ = end;
      return;
    }
    Slow(value, decimals);
  }
  // The same for a constant count of decimals, its writer inline at the place of the call.
  template <int Decimals>
  CELNAV_INLINE void Fixed(double value) {
    Room(kFixedRoom);
    char* const end = WriteFixedDecimals<Decimals>(p_, value);
    if (end != nullptr) {
      p_ = end;
      return;
    }
    Slow(value, Decimals);
  }
  // The cursor with room for n bytes after it, for a text written in place; Commit then
  // moves the cursor to the text's end.
  char* Cursor(std::size_t n) {
    Room(n);
    return p_;
  }
  void Commit(char* end) { p_ = end; }
  // A number outside the fast path (1e9 or more), through AppendFixed.
  void Slow(double value, int decimals) {
    std::string slow;
    AppendFixed(slow, value, decimals);
    Put(slow);
  }
  // Writes a text of any bytes (Kind::Text), quoted in CSV or escaped in JSON as it needs.
  void Text(std::string_view text) {
    if (layout_ == Layout::Json && kept_ && !names_ && NeedsJsonEscapes(text)) {
      std::string escaped;
      AppendJsonString(escaped, text);
      // The escaped text brings its own quotes: the one Begin wrote goes.
      --p_;
      Put(escaped);
      quoted_ = true;
      return;
    }
    if (layout_ != Layout::Json && NeedsCsvQuotes(text)) {
      std::string quoted;
      AppendCsvField(quoted, text);
      Put(quoted);
      return;
    }
    Put(text);
  }

 private:
  // Begin for the layouts other than CSV.
  CELNAV_INLINE void BeginOther(std::string_view name) {
    quoted_ = false;
    kept_ = !(log_ && (name == "id" || name == "body" || name == "polaris_lat" || name == "warning"));
    Room(name.size() + kLongestKey);
    if (!kept_) {
      start_ = p_;
      return;
    }
    if (!first_) *p_++ = ',';
    first_ = false;
    if (names_) {
      Put(name);
      if (log_ && (name == "ut" || name == "lat" || name == "lon")) Put("_used");
      start_ = p_;
      return;
    }
    if (layout_ == Layout::Json) {
      *p_++ = '"';
      std::memcpy(p_, name.data(), name.size());
      p_ += name.size();
      *p_++ = '"';
      *p_++ = ':';
      if (kind_ != Kind::Number) *p_++ = '"';
    }
    start_ = p_;
  }

  // End for the layouts other than CSV.
  CELNAV_INLINE void EndOther() {
    if (!kept_ || names_) {
      p_ = start_;
      return;
    }
    if (layout_ != Layout::Json || quoted_) return;
    if (kind_ == Kind::Number) {
      if (p_ == start_) Put("null");
    } else {
      Put('"');
    }
  }

  std::string& out_;
  const Layout layout_;
  const bool log_, names_;
  char* p_ = nullptr;      // the cursor
  char* end_ = nullptr;    // the end of the room
  char* start_ = nullptr;  // where the value begun last starts
  Kind kind_ = Kind::Text;
  bool first_ = true, kept_ = true, quoted_ = false;
};

// Writes an angle as the screens show it (see NavAngle).
// Notes:
//  1. Below 1e9 degrees the text is written here digit for digit as "%.0f %04.1f'" writes it;
//     a larger value or one that is not finite (neither comes from a sight) goes through
//     console::Format.
void WriteNavAngle(RowWriter& w, double degrees, const char* positive, const char* negative) {
  // The split works on the magnitude; 0.1' steps decide the sign of a value near zero: it
  // shows as zero below half a step (as lround of the steps gives 0; NaN is no zero).
  const bool zero = std::fabs(degrees) * 600.0 < 0.5;
  const double v = std::fabs(degrees);
  double whole = std::trunc(v), minutes = 60.0 * (v - whole);
  if (minutes > nav::kMinutesCarry) {
    minutes = 0.0;
    whole += 1.0;
  }
  const bool shownNegative = degrees < 0 && !zero;
  if (positive == nullptr && shownNegative) w.Put('-');
  if (whole < 1e9) {
    // The whole degrees (an integral value below 1e9, as "%.0f" writes it), a blank, then
    // "%04.1f": the minutes to 0.1' (below 60, so always of the fast path), written in
    // place and padded with zeros in front to four bytes.
    char* const first = w.Cursor(2 * kFixedRoom);
    char* const blank = fixed_digits::WriteWhole(first, static_cast<std::uint32_t>(whole));
    *blank = ' ';
    char* const at = blank + 1;
    char* end = WriteFixedDecimals<1>(at, minutes);
    if (end == nullptr) end = at;
    const std::ptrdiff_t size = end - at;
    if (size < 4) {
      const std::ptrdiff_t pad = 4 - size;
      for (std::ptrdiff_t k = size - 1; k >= 0; --k) at[k + pad] = at[k];
      for (std::ptrdiff_t k = 0; k < pad; ++k) at[k] = '0';
      end = at + 4;
    }
    w.Commit(end);
    w.Put('\'');
  } else {
    w.Put(console::Format("%.0f %04.1f'", whole, minutes));
  }
  if (positive != nullptr) {
    w.Put(' ');
    for (const char* c = shownNegative ? negative : positive; *c != '\0'; ++c) w.Put(*c);
  }
}

// Writes the time stamp of a result (see Stamp).
// Notes:
//  1. A date and time whose fields fit their widths are written here; any other as snprintf
//     writes it.
void WriteStamp(RowWriter& w, const SightResult& r) {
  const long seconds = std::lround(r.utHours * 3600.0);
  const auto within = [](long v, long high) { return v >= 0 && v <= high; };
  if (within(r.utYear, 9999) && within(r.utMonth, 99) && within(r.utDay, 99) && within(seconds, 100 * 3600 - 1)) {
    // The fields of %04d-%02d-%02dT%02ld:%02ld:%02ld, each of its width, two digits at a
    // time without a loop.
    char text[] = "0000-00-00T00:00:00";
    const auto two = [&](std::size_t at, long value) {
      text[at] = static_cast<char>('0' + value / 10);
      text[at + 1] = static_cast<char>('0' + value % 10);
    };
    two(0, r.utYear / 100);
    two(2, r.utYear % 100);
    two(5, r.utMonth);
    two(8, r.utDay);
    two(11, seconds / 3600);
    two(14, seconds / 60 % 60);
    two(17, seconds % 60);
    w.Put(std::string_view(text, sizeof text - 1));
    return;
  }
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02ld:%02ld:%02ld", r.utYear, r.utMonth, r.utDay,
                seconds / 3600, seconds / 60 % 60, seconds % 60);
  w.Put(text);
}

// Writes the values of a result in column order; quantities a body has not are empty.
// Notes:
//  1. Decimal notation gives angles and corrections in degrees with 8 decimals; the
//     navigator's gives angles in degrees and minutes (text in JSON), corrections in minutes
//     to 0.1', and the intercept as its size to 0.1' beside the direction word.
void WriteValues(const SightResult& r, Notation n, RowWriter& w) {
  const bool nav = n == Notation::Nav;
  const auto text = [&](std::string_view name, std::string_view value) {
    w.Begin(name, Kind::Text);
    w.Text(value);
    w.End();
  };
  const auto angle = [&](std::string_view name, bool has, double degrees, const char* positive, const char* negative) {
    w.Begin(name, nav ? Kind::Shown : Kind::Number);
    if (has && nav) WriteNavAngle(w, degrees, positive, negative);
    if (has && !nav) w.Fixed<kDegreeDecimals>(degrees);
    w.End();
  };
  const auto correction = [&](std::string_view name, bool has, double degrees) {
    w.Begin(name, Kind::Number);
    if (has && nav) w.Fixed<1>(degrees * 60.0);
    if (has && !nav) w.Fixed<kDegreeDecimals>(degrees);
    w.End();
  };
  // A number with one decimal in the navigator's notation, and Decimals in the other.
  const auto number = [&]<int Decimals>(std::string_view name, double value, std::integral_constant<int, Decimals>) {
    w.Begin(name, Kind::Number);
    if (nav) {
      w.Fixed<1>(value);
    } else {
      w.Fixed<Decimals>(value);
    }
    w.End();
  };
  text("id", r.id);
  text("body", r.body);
  w.Begin("ut", Kind::Shown);
  WriteStamp(w, r);
  w.End();
  angle("gha", true, r.gha, nullptr, nullptr);
  angle("dec", true, r.declination, "N", "S");
  angle("sha", r.star, r.sha, nullptr, nullptr);
  correction("dip", true, r.dip);
  correction("refraction", true, r.refraction);
  correction("sd", r.hasSemiDiameter, r.semiDiameter);
  correction("hp", r.hasParallax, r.horizontalParallax);
  correction("additional", true, r.additional);
  angle("ha", true, r.apparentAltitude, nullptr, nullptr);
  angle("ho", true, r.observedAltitude, nullptr, nullptr);
  angle("lat", true, r.latitude, "N", "S");
  angle("lon", true, r.longitude, "E", "W");
  angle("lha", true, r.lha, nullptr, nullptr);
  angle("hc", true, r.computedAltitude, nullptr, nullptr);
  number("zn", r.azimuth, std::integral_constant<int, kDegreeDecimals>{});
  // The navigator writes the intercept as a size and a word; the decimal notation keeps the
  // sign (positive away) for the programs that read it.
  number("intercept", nav ? std::fabs(r.intercept) : r.intercept, std::integral_constant<int, kInterceptDecimals>{});
  text("direction", r.direction);
  angle("polaris_lat", r.hasPolarisLatitude, r.polarisLatitude, "N", "S");
  text("warning", r.warning);
  w.Finish();
}

// The row of a result in a layout.
std::string Row(const SightResult& r, Notation n, Layout layout) {
  std::string out;
  out.reserve(kRowReserve);
  RowWriter w(out, layout);
  WriteValues(r, n, w);
  return out;
}

}  // namespace

// printf's %.*f, with the sign of a value that prints as zero dropped.
std::string Fixed(double value, int decimals) {
  std::string s;
  AppendFixed(s, value, decimals);
  return s;
}

// Degrees and minutes through the form's own split, so that the minutes carry as on screen.
std::string NavAngle(double degrees, const char* positive, const char* negative) {
  std::string out;
  RowWriter w(out, Layout::Csv);
  WriteNavAngle(w, degrees, positive, negative);
  w.Finish();
  return out;
}

// The Greenwich date and the whole-second UT of the result.
std::string Stamp(const SightResult& r) {
  std::string out;
  RowWriter w(out, Layout::Csv);
  WriteStamp(w, r);
  w.Finish();
  return out;
}

// A JSON string literal: quote and backslash escaped, control bytes as \u00XX.
std::string JsonString(const std::string& text) {
  std::string out;
  AppendJsonString(out, text);
  return out;
}

// The column names, in the order of the values.
std::string ResultHeader() { return Row(SightResult{}, Notation::Decimal, Layout::Names); }

// The values of the result, each a CSV field.
std::string ResultCsv(const SightResult& r, Notation n) { return Row(r, n, Layout::Csv); }

// The values appended as CSV fields.
void AppendResultCsv(std::string& out, const SightResult& r, Notation n) {
  RowWriter w(out, Layout::Csv);
  WriteValues(r, n, w);
}

// The log's names of the result columns.
std::string ResultHeaderForLog() { return Row(SightResult{}, Notation::Decimal, Layout::LogNames); }

// The result columns of the log, in decimal degrees.
std::string ResultCsvForLog(const SightResult& r) { return Row(r, Notation::Decimal, Layout::LogCsv); }

// The values as one JSON object; texts quoted, numbers bare, an absent number null.
std::string ResultJson(const SightResult& r, Notation n) { return Row(r, n, Layout::Json); }

// The values appended as one JSON object.
void AppendResultJson(std::string& out, const SightResult& r, Notation n) {
  RowWriter w(out, Layout::Json);
  WriteValues(r, n, w);
}

}  // namespace cli
