// The command line's numbers as text, both ways: fixed decimals as printf rounds them and
// never -0, the navigator's degrees and minutes, the time stamp, the quoting of a result's
// texts; the plain decimal numbers and the CSV fields of a sight book.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "cli/csv.h"
#include "cli/number_text.h"
#include "cli/result_format.h"
#include "cli/sight_book.h"
#include "cli/sight_fields.h"

namespace {

// printf's %.*f with the sign of a value that shows as zero dropped: what Fixed must give.
std::string PrintfFixed(double value, int decimals) {
  char text[512];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string s = text;
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

TEST(NumberText, FixedRoundsAsPrintfAndShowsNoNegativeZero) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {0.125, 2, "0.12"},          {0.375, 2, "0.38"},          {2.5, 0, "2"},
      {3.5, 0, "4"},               {-0.004, 2, "0.00"},         {-0.005, 2, "-0.01"},
      {0.001953125, 8, "0.00195312"}, {-0.0, 8, "0.00000000"},  {nan, 1, "0.0"},
      {-inf, 3, "0.000"},          {123.456789012345, 8, "123.45678901"},
      {-179.999999996, 8, "-180.00000000"}, {999999999.9999999, 6, "1000000000.000000"},
      {1e9, 2, "1000000000.00"},   {-2.5e10, 1, "-25000000000.0"}, {5e-324, 9, "0.000000000"},
      {1.5, 12, "1.500000000000"}, {-7.25, 1, "-7.2"},
  };
  for (const Case& c : cases) EXPECT_EQ(cli::Fixed(c.value, c.decimals), c.text) << c.value;

  // A sweep of magnitudes, and of exact binary fractions whose next digit is a 5 (ties).
  for (int i = 0; i < 200000; ++i) {
    const double spread = std::ldexp(static_cast<double>(i * 7919 % 100003) - 50001.0, -(i % 40));
    const double value = i % 2 == 0 ? spread : std::sin(i) * std::pow(10.0, i % 12 - 3);
    const int decimals = i % 10;
    ASSERT_EQ(cli::Fixed(value, decimals), PrintfFixed(value, decimals)) << value << " " << decimals;
  }
}

TEST(NumberText, NavAngleAndStampAreWrittenAsTheScreensShowThem) {
  struct Case {
    double degrees;
    const char *positive, *negative;
    const char* text;
  };
  const Case cases[] = {
      {0.0, nullptr, nullptr, "0 00.0'"},
      {-0.0008, nullptr, nullptr, "0 00.0'"},  // 0.05' shows as 0.0': no sign
      {-0.001, nullptr, nullptr, "-0 00.1'"},
      {12.999999, nullptr, nullptr, "13 00.0'"},  // 59.99994' carries into the degrees
      {12.0 + 59.94 / 60.0, nullptr, nullptr, "12 59.9'"},
      {359.99, nullptr, nullptr, "359 59.4'"},
      {45.5, "N", "S", "45 30.0' N"},
      {-45.5, "N", "S", "45 30.0' S"},
      {-0.0001, "E", "W", "0 00.0' E"},
      {1e10, nullptr, nullptr, "10000000000 00.0'"},
  };
  for (const Case& c : cases) EXPECT_EQ(cli::NavAngle(c.degrees, c.positive, c.negative), c.text) << c.degrees;

  struct StampCase {
    int year, month, day;
    double hours;
    const char* text;
  };
  const StampCase stamps[] = {
      {2028, 7, 1, 13.5, "2028-07-01T13:30:00"},
      {2028, 12, 31, 23.99999, "2028-12-31T24:00:00"},
      {10000, 1, 2, 0.0, "10000-01-02T00:00:00"},
  };
  for (const StampCase& s : stamps) {
    cli::SightResult r;
    r.utYear = s.year;
    r.utMonth = s.month;
    r.utDay = s.day;
    r.utHours = s.hours;
    EXPECT_EQ(cli::Stamp(r), s.text);
  }
}

TEST(NumberText, TextsOfARowAreQuotedOnlyWhereTheLayoutNeeds) {
  cli::SightResult r;
  r.id = "a,\"b\"\x01";
  r.body = "VEGA";
  r.direction = "AWAY";
  r.utYear = 2028;
  r.utMonth = 8;
  r.utDay = 15;
  r.declination = -38.5;
  const std::string csv = cli::ResultCsv(r, cli::Notation::Decimal);
  EXPECT_TRUE(csv.starts_with("\"a,\"\"b\"\"\\x01\",VEGA,2028-08-15T00:00:00,0.00000000,-38.50000000,,")) << csv;
  // The latitude by Polaris, empty for any other body, and the warning are the last columns.
  EXPECT_TRUE(csv.ends_with(",0.00000000,0.000000,AWAY,,")) << csv;
  const std::string json = cli::ResultJson(r, cli::Notation::Nav);
  EXPECT_TRUE(json.starts_with("{\"id\":\"a,\\\"b\\\"\\u0001\",\"body\":\"VEGA\",\"ut\":\"2028-08-15T00:00:00\",")) << json;
  EXPECT_NE(json.find(",\"dec\":\"38 30.0' S\",\"sha\":\"\",\"dip\":0.0,"), std::string::npos) << json;
  EXPECT_NE(json.find(",\"sd\":null,\"hp\":null,"), std::string::npos) << json;
  EXPECT_TRUE(json.ends_with(",\"intercept\":0.0,\"direction\":\"AWAY\",\"polaris_lat\":\"\",\"warning\":\"\"}")) << json;
  EXPECT_NE(cli::ResultJson(r, cli::Notation::Decimal).find(",\"sha\":null,"), std::string::npos);
  EXPECT_TRUE(cli::ResultJson(r, cli::Notation::Decimal).ends_with(",\"polaris_lat\":null,\"warning\":\"\"}"));
  EXPECT_TRUE(cli::ResultHeader().ends_with(",intercept,direction,polaris_lat,warning")) << cli::ResultHeader();
  // A sight log keeps the columns it was begun with.
  EXPECT_TRUE(cli::ResultHeaderForLog().ends_with(",intercept,direction")) << cli::ResultHeaderForLog();
  EXPECT_TRUE(cli::ResultHeader().starts_with("id,body,ut,gha,dec,sha,dip,")) << cli::ResultHeader();
  EXPECT_TRUE(cli::ResultHeaderForLog().starts_with("ut_used,gha,dec,sha,")) << cli::ResultHeaderForLog();
  EXPECT_NE(cli::ResultHeaderForLog().find(",lat_used,lon_used,"), std::string::npos);
}

// A row longer than the room a row is given at first (an id of thousands of bytes, a
// quoted warning) is written whole, in CSV and JSON, after the rows before it in the line.
TEST(NumberText, ALongRowIsWrittenWholeAfterTheLineBeforeIt) {
  cli::SightResult r;
  r.id = std::string(3000, 'x') + ",";
  r.body = "SUN";
  r.direction = "TOWARD";
  r.warning = std::string(1000, '"');
  r.gha = -1234.5;
  std::string line = "before\n";
  cli::AppendResultCsv(line, r, cli::Notation::Decimal);
  // The texts built by appends, clear of GCC 12's false -Wrestrict in the optimised build.
  const std::string xs(3000, 'x');
  const std::string quotedId = std::string("\"").append(xs).append(",\"");
  const std::string quotedWarning = std::string("\"").append(2000, '"').append("\"");
  EXPECT_TRUE(line.starts_with(std::string("before\n").append(quotedId).append(",SUN,"))) << line.substr(0, 40);
  EXPECT_NE(line.find(",-1234.50000000,"), std::string::npos);
  EXPECT_TRUE(line.ends_with(std::string(",TOWARD,,").append(quotedWarning)));
  EXPECT_EQ(line.size(), 7 + cli::ResultCsv(r, cli::Notation::Decimal).size());
  std::string json = "{}\n";
  cli::AppendResultJson(json, r, cli::Notation::Nav);
  std::string escapedWarning = "\"";
  for (int i = 0; i < 1000; ++i) escapedWarning.append("\\\"");
  escapedWarning.append("\"");
  EXPECT_TRUE(json.starts_with(std::string("{}\n{\"id\":\"").append(xs).append(",\",\"body\":\"SUN\",")));
  EXPECT_NE(json.find(",\"gha\":\"-1234 30.0'\","), std::string::npos);
  EXPECT_TRUE(json.ends_with(std::string(",\"warning\":").append(escapedWarning).append("}")));
}

// An id is any bytes a sight book holds; JSON is UTF-8 only, so a byte that begins no valid
// sequence is written as its \u00XX and valid UTF-8 stays as it is: the line is always JSON.
TEST(NumberText, AJsonStringIsValidWhateverBytesTheTextHolds) {
  struct Case {
    const char* text;
    const char* want;  // the JSON string literal
  };
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"Ma\xC3\xB1" "ana \xE2\x82\xAC \xF0\x9F\x8C\x9F", "\"Ma\xC3\xB1" "ana \xE2\x82\xAC \xF0\x9F\x8C\x9F\""},
      {"a\xFF" "b", "\"a\\u00ffb\""},                           // a byte that no sequence holds
      {"\x80", "\"\\u0080\""},                               // a continuation byte alone
      {"cut \xC3", "\"cut \\u00c3\""},                        // a sequence cut short at the end
      {"\xE2\x82x", "\"\\u00e2\\u0082x\""},                   // cut short before a plain byte
      {"\xC0\xAF", "\"\\u00c0\\u00af\""},                     // an overlong '/'
      {"\xED\xA0\x80", "\"\\u00ed\\u00a0\\u0080\""},           // a surrogate
      {"\xF4\x90\x80\x80", "\"\\u00f4\\u0090\\u0080\\u0080\""},  // above U+10FFFF
      {"q\"\\\x1f", "\"q\\\"\\\\\\u001f\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cli::JsonString(c.text), c.want) << "text " << c.text;
    cli::SightResult r;
    r.id = c.text;
    EXPECT_TRUE(cli::ResultJson(r, cli::Notation::Decimal).starts_with(std::string("{\"id\":") + c.want + ","))
        << "text " << c.text;
  }
}

// A number is read as std::from_chars reads it; a text that is no number is refused as such,
// and a number beyond the doubles (which would be infinite) as out of range.
TEST(NumberText, ANumberIsReadAsFromCharsReadsItOrRefused) {
  constexpr const char* kNoNumber = " is not a number";
  constexpr const char* kOutOfRange = " is out of range";
  struct Case {
    std::string text;
    const char* why;  // null: accepted
  };
  const Case cases[] = {
      {"12.5", nullptr}, {" +5 ", nullptr}, {"5.", nullptr}, {".5", nullptr}, {"-.5", nullptr}, {"\t-0\t", nullptr},
      {"0.000000000000000000000123", nullptr}, {"123456789012345678", nullptr}, {"0.30000000000000004", nullptr},
      {"999999999999999999999999999999", nullptr}, {"9999999999999999999999999999999", nullptr},
      {"0." + std::string(40, '0') + "17", nullptr},
      {"123456789012345", nullptr}, {"-1234567890.12345", nullptr}, {"1234567890123456", nullptr},
      {"9007199254740993", nullptr}, {"0000000000000000001.25", nullptr}, {"+.000000000000001", nullptr},
      {"1e5", nullptr}, {"1.5E-3", nullptr}, {"-2e+2", nullptr}, {"1e308", nullptr}, {"5.e1", nullptr},
      {"1e400", kOutOfRange}, {"-1e400", kOutOfRange}, {"1e-400", kOutOfRange},
      {"1" + std::string(400, '0'), kOutOfRange},
      {"", kNoNumber}, {"-", kNoNumber}, {".", kNoNumber}, {"1.2.3", kNoNumber}, {"0x10", kNoNumber},
      {"inf", kNoNumber}, {"nan", kNoNumber}, {"+-5", kNoNumber}, {"5 6", kNoNumber}, {"12,5", kNoNumber},
      {"1e", kNoNumber}, {"1e+", kNoNumber}, {"e5", kNoNumber}, {".e5", kNoNumber}, {"1e5.5", kNoNumber},
      {"1e5e5", kNoNumber}, {"1d5", kNoNumber},
  };
  for (const Case& c : cases) {
    double value = -1;
    std::string why;
    ASSERT_EQ(cli::ReadNumber(c.text, value, why), c.why == nullptr) << c.text;
    if (c.why != nullptr) {
      EXPECT_EQ(why, cli::QuotedWhy(cli::Trim(c.text), c.why));
      continue;
    }
    const std::string_view t = cli::Trim(c.text);
    double expected = 0;
    std::from_chars(t.data() + (t[0] == '+' ? 1 : 0), t.data() + t.size(), expected);
    EXPECT_EQ(value, expected) << c.text;
    EXPECT_FALSE(value == 0 && std::signbit(value)) << c.text;  // no -0
  }

  // Numbers as sight books hold them, of every count of digits and decimals.
  for (int i = 0; i < 200000; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", i % 23, std::cos(i) * std::pow(10.0, i % 9 - 2));
    double value = 0, expected = 0;
    std::string why;
    ASSERT_TRUE(cli::ReadNumber(text, value, why)) << text;
    std::from_chars(text, text + std::strlen(text), expected);
    ASSERT_EQ(value, expected == 0 ? 0.0 : expected) << text;
  }
}

// A field is quoted where a reader needs it, and a control character becomes the text \xNN
// of each of its bytes: nothing of a sight book's text reaches a terminal as a sequence.
TEST(NumberText, ACsvFieldIsQuotedWhereNeededAndItsControlBytesEscaped) {
  struct Case {
    std::string text, field;
  } const cases[] = {
      {"s1", "s1"},
      {"", ""},
      {"a b\tc", "a b\tc"},
      {"33\xc2\xb0 54.0'", "33\xc2\xb0 54.0'"},  // a degree sign is no control
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"one\ntwo", "\"one\ntwo\""},
      {"one\rtwo", "\"one\rtwo\""},  // a lone CR is a line end to the reader: quoted
      {"\x1b[2J", "\"\\x1b[2J\""},
      {std::string("a\0b", 3), "\"a\\x00b\""},
      {"\x7f\x01\x1f", "\"\\x7f\\x01\\x1f\""},
      {"\xc2\x9b" "31m", "\"\\xc2\\x9b31m\""},  // CSI as a C1 control in UTF-8
      {"\xc2\x9f\xc2\xa0", "\"\\xc2\\x9f\xc2\xa0\""},
      {"\xc2", "\xc2"},
      {"\"\x1b\"", "\"\"\"\\x1b\"\"\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cli::CsvField(c.text), c.field) << cli::ShownText(c.text);
    EXPECT_EQ(cli::NeedsCsvQuotes(c.text), c.field != c.text) << cli::ShownText(c.text);
    std::vector<std::string> fields;
    ASSERT_TRUE(cli::SplitCsvLine(c.field + ",x", fields));
    ASSERT_EQ(fields.size(), 2u) << c.field;
  }
}

// Every byte at every place of texts of 1 to 20 bytes (eight at a time are looked at
// together): quoted in CSV and escaped in JSON exactly where the byte asks for it.
TEST(NumberText, EveryByteAtEveryPlaceIsToldForQuotesAndEscapes) {
  for (std::size_t size = 1; size <= 20; ++size) {
    for (std::size_t at = 0; at < size; ++at) {
      for (int b = 0; b < 256; ++b) {
        std::string text(size, 'x');
        text[at] = static_cast<char>(b);
        const bool control = (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F;
        const bool csv = b == ',' || b == '"' || b == '\r' || b == '\n' || control;
        // A byte of 0x80 or more alone is no valid UTF-8.
        const bool json = b == '"' || b == '\\' || b < 0x20 || b >= 0x80;
        ASSERT_EQ(cli::NeedsCsvQuotes(text), csv) << size << " " << at << " " << b;
        ASSERT_EQ(cli::NeedsJsonEscapes(text), json) << size << " " << at << " " << b;
      }
    }
  }
  // Valid UTF-8 and the C1 controls in it, across the eight-byte lanes.
  EXPECT_FALSE(cli::NeedsJsonEscapes("abcdefg\xC2\xB0 degrees"));
  EXPECT_FALSE(cli::NeedsCsvQuotes("abcdefg\xC2\xB0 degrees"));
  EXPECT_TRUE(cli::NeedsCsvQuotes("abcdefg\xC2\x85 next line"));
}

TEST(NumberText, ACsvLineSplitsIntoItsFields) {
  struct Case {
    const char* line;
    bool closed;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"", true, {""}},
      {"a,b,,c,\r", true, {"a", "b", "", "c", ""}},
      {" 1 , \"33 54.0 S\" ,x", true, {" 1 ", " 33 54.0 S ", "x"}},
      {"\"a,\"\"b\"\"\",c\"d\"e,\"\"", true, {"a,\"b\"", "cde", ""}},
      {"x,\"open, and on\r", false, {"x", "open, and on"}},
      // Quoted fields whole, and quoted fields with more after their closing quote.
      {"\"33 54.0 S\",\"151 12.5 E\"", true, {"33 54.0 S", "151 12.5 E"}},
      {"\"\",\"a\nb\",\"\"", true, {"", "a\nb", ""}},
      {"\"ab\"\"c\",\"ab\"c,\"a\" ,\"x\"\"\"", true, {"ab\"c", "abc", "a ", "x\""}},
      {"\"a\",\"b", false, {"a", "b"}},
  };
  cli::CsvRow row;
  for (const Case& c : cases) {
    EXPECT_EQ(row.Split(c.line), c.closed) << c.line;
    EXPECT_EQ(std::vector<std::string>(row.Fields().begin(), row.Fields().end()), c.fields) << c.line;
    std::vector<std::string> fields;
    EXPECT_EQ(cli::SplitCsvLine(c.line, fields), c.closed) << c.line;
    EXPECT_EQ(fields, c.fields) << c.line;
  }

  // Long lines, whose commas and quotes fall at every place of a block of sixteen bytes: the
  // fields as written, plain, quoted whole, and quoted with a doubled quote or a comma inside.
  for (int shift = 0; shift < 40; ++shift) {
    std::string line;
    std::vector<std::string> want;
    for (int k = 0; k < 12; ++k) {
      std::string text(static_cast<std::size_t>((shift * 7 + k * 5) % 23), static_cast<char>('a' + k));
      if (k > 0) line += ',';
      switch ((shift + k) % 4) {
        case 0: line.append(text); break;
        case 1: line.append(1, '"').append(text).append(1, '"'); break;
        case 2:
          line.append(1, '"').append(text).append("\"\"x\"");
          text.append("\"x");
          break;
        default:
          text.append(", y");
          line.append(1, '"').append(text).append(1, '"');
      }
      want.push_back(text);
    }
    ASSERT_TRUE(row.Split(line)) << line;
    ASSERT_EQ(std::vector<std::string>(row.Fields().begin(), row.Fields().end()), want) << line;
  }
}

// An id that holds a line end, written by the CSV writer and read back by the sight-book
// reader (which ends a line at LF, CR LF or a lone CR): the record stays one row with all its
// fields, and the row after it is read as its own.
TEST(NumberText, AnIdHoldingALineEndIsWrittenSoThatItsRowReadsBackWhole) {
  const char* const ids[] = {"A\rB", "A\nB", "A\r\nB", "A\r\rB", "\rAB", "AB\r"};
  for (const char* id : ids) {
    std::string shown;
    for (const char* c = id; *c != 0; ++c) shown += *c == '\r' ? "\\r" : *c == '\n' ? "\\n" : std::string(1, *c);
    const std::string book = "id,body,ut,lat,lon,he,hs\n" + cli::CsvField(id) +
                             ",SUN LL,2028-07-20T14:30:00,38 12.0 N,12 24.0 W,3.5,62 58.4\n"
                             "next,VEGA,2028-11-15T19:30:00,45 18.0 N,7 12.0 E,2,71 11.0\n";
    std::istringstream in(book);
    cli::SightBook reader(in);
    std::string why;
    ASSERT_TRUE(reader.ReadHeader(why)) << why;
    cli::SightInput sight;
    cli::RowFault fault;
    ASSERT_EQ(reader.Next(sight, fault), cli::SightBook::Step::Sight) << shown << ": " << fault.column << fault.reason;
    EXPECT_EQ(sight.body, "SUN LL") << shown;
    EXPECT_GE(sight.id.size(), 3u) << shown << ": the id was cut at its line end";
    EXPECT_EQ(sight.id.find_first_not_of("AB\r\n"), std::string::npos) << shown;
    ASSERT_EQ(reader.Next(sight, fault), cli::SightBook::Step::Sight) << shown << ": " << fault.column << fault.reason;
    EXPECT_EQ(sight.id, "next") << shown;
    EXPECT_EQ(sight.body, "VEGA") << shown;
    EXPECT_EQ(reader.Next(sight, fault), cli::SightBook::Step::End) << shown;
  }
}

}  // namespace
