// The one sight-book reader under every command that reads a book (reduce, fix, noon,
// identify): a row with a field past the header's columns, a header naming a column twice,
// numbers beyond a field's range, and a text of the book copied into CSV output inertly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/fix_command.h"
#include "cli/identify_command.h"
#include "cli/noon_command.h"
#include "cli/number_text.h"
#include "cli/reduce_command.h"
#include "tests/command_harness.h"

namespace {

using command_test::Outcome;
using command_test::RunOnBook;

struct Command {
  const char* name;
  command_test::BookCommand run;
  bool needBody;  // identify reads books whose sights name no body
};

constexpr Command kCommands[] = {
    {"reduce", cli::RunReduceCommand, true},
    {"fix", cli::RunFixCommand, true},
    {"noon", cli::RunNoonCommand, true},
    {"identify", cli::RunIdentifyCommand, false},
};

// Achernar from the south of Africa, the README's first sight; identify's book has its
// bearing instead of its name. The header and row end as the case needs.
std::string Book(const Command& c, const std::string& header, const std::string& row) {
  if (c.needBody) return "id,body,ut,lat,lon,he,ic," + header + "\n" + row + "\n";
  return "id,ut,lat,lon,he,ic," + header + "\n" + row + "\n";
}
std::string Sight(const Command& c, const std::string& id, const std::string& last) {
  return id + (c.needBody ? ",ACHERNAR" : "") + ",2028-12-20T03:00:00,3358.0 S,1832.4 E,15.0,-0.8," + last;
}

// A decimal comma in Hs ("11,2267" for 11.2267) makes the row one field longer than the
// header: it was read as Hs 11 with status 0. Now the row is refused by its number, and
// the rows around it are still worked; surplus fields that are blank (a spreadsheet's empty
// cells) hold nothing to lose and are taken.
TEST(SightBookReader, ARowWithMoreFieldsThanTheHeaderIsRefusedByItsRow) {
  for (const Command& c : kCommands) {
    const std::string header = c.needBody ? "hs" : "hs,zn";
    const std::string zn = c.needBody ? "" : ",140";
    const std::string book = Book(c, header, Sight(c, "s1", "11 13.6" + zn + ",,") + "\n" +
                                                 Sight(c, "s2", "11,2267" + zn) + "\n" +
                                                 Sight(c, "s3", "11 13.6" + zn));
    const Outcome run = RunOnBook(c.run, book, {});
    EXPECT_NE(run.err.find(std::string("celnav ") + c.name + ": row 3: 9 fields where the header names 8"
                           " columns (a field that holds a comma is written in double quotes)\n"),
              std::string::npos)
        << c.name << ": " << run.err;
    EXPECT_EQ(run.err.find("fields where"), run.err.rfind("fields where")) << "only row 3: " << run.err;
    EXPECT_NE(run.status, 0) << c.name;
    EXPECT_EQ(run.out.find("s2"), std::string::npos) << c.name << ": " << run.out;
  }
  // The surplus field quoted with its comma is one field: the row is read.
  const Outcome quoted =
      RunOnBook(cli::RunReduceCommand, Book(kCommands[0], "hs,note", Sight(kCommands[0], "s2", "11 13.6,\"a, b\"")), {});
  EXPECT_EQ(quoted.status, 0) << quoted.err;
}

// A column named twice, in any case or with blanks about it, would be read from its first
// place and the other dropped: the header is refused, a fault of the command.
TEST(SightBookReader, AHeaderNamingAColumnTwiceIsRefused) {
  struct Case {
    const char* header;
    const char* name;
    int first, second;  // the columns in a book with a body column
  } const cases[] = {
      {"hs,hs", "hs", 8, 9},
      {"hs, HS ", "hs", 8, 9},
      {"hs,note,Note", "note", 9, 10},
      {"hs,Ut", "ut", 3, 9},
  };
  for (const Command& c : kCommands) {
    for (const Case& k : cases) {
      // identify's book has no body column: its columns come one place earlier.
      const int shift = c.needBody ? 0 : 1;
      const std::string header = std::string(k.header) + (c.needBody ? "" : ",zn");
      const Outcome run = RunOnBook(c.run, Book(c, header, Sight(c, "s1", "11 13.6")), {});
      EXPECT_EQ(run.status, 2) << c.name << " " << k.header;
      EXPECT_EQ(run.err, std::string("celnav ") + c.name + ": the header names the column '" + k.name +
                             "' twice (columns " + std::to_string(k.first - shift) + " and " +
                             std::to_string(k.second - shift) + ")\n");
      EXPECT_EQ(run.out, "") << c.name;
    }
  }
  // Empty names (a spreadsheet's trailing commas) are no columns and may stand twice.
  const Outcome blanks =
      RunOnBook(cli::RunReduceCommand, Book(kCommands[0], "hs,,", Sight(kCommands[0], "s1", "11 13.6,,")), {});
  EXPECT_EQ(blanks.status, 0) << blanks.err;
}

// A number written with an exponent is a number: past the field's bounds it is refused as
// outside them, and past the doubles as out of range, never as "not a number". Each case
// puts its value into one column of a good row.
TEST(SightBookReader, ANumberBeyondAFieldsRangeIsToldAsOutOfRange) {
  struct Case {
    std::string column, value, why;
  } const cases[] = {
      {"he", "1e308", "'1e308' is outside 0 to 1e+06 metres"},
      {"he", "1e400", "'1e400' is out of range"},
      {"he", "-1e3", "'-1e3' is outside 0 to 1e+06 metres"},
      {"hs", "1e308", "'1e308' is outside -1 to 90 degrees"},
      {"hs", "-1e400", "'-1e400' is out of range"},
      {"hs", "1" + std::string(40, '0'), "' is outside -1 to 90 degrees"},
      {"hs", "1" + std::string(400, '0'), "...' is out of range"},
      {"ic", "1e308", "'1e308' is outside -60 to 60 minutes"},
      {"wc", "1e308", "'1e308' is outside -60 to 60 seconds"},
      {"dist", "1e308", "'1e308' is outside"},
      {"course", "1e308", "'1e308' is outside 0 to 360 degrees"},
      {"speed", "1e308", "'1e308' is outside 0 to 100 knots"},
      // A position has no spelling with an exponent (1E2 could be 1 degree 2 minutes east).
      {"lat", "1e308", "'1e308' is not a latitude"},
      {"lon", "-1e308", "'-1e308' is not a longitude"},
      {"lon", "1E2", "'1E2' is not a longitude"},
      {"lon", "0E30", "'0E30' is not a longitude"},
      {"lat", "1e1 N", "'1e1 N' is not a latitude"},
  };
  const std::vector<std::pair<std::string, std::string>> good = {
      {"body", "ACHERNAR"}, {"date", "2028-12-20"}, {"time", "03:00:00"}, {"kind", "UT"}, {"wc", "0"},
      {"lat", "3358.0 S"},  {"lon", "1832.4 E"},     {"he", "15.0"},      {"hs", "11 13.6"}, {"ic", "-0.8"},
      {"dist", ""},         {"course", "90"},       {"speed", "6"}};
  std::string header;
  for (const auto& [name, value] : good) header += (header.empty() ? "" : ",") + name;
  for (const Case& k : cases) {
    std::string row;
    for (const auto& [name, value] : good) row += (row.empty() ? "" : ",") + (name == k.column ? k.value : value);
    const Outcome run = RunOnBook(cli::RunReduceCommand, header + "\n" + row + "\n", {});
    EXPECT_EQ(run.status, 1) << k.column << " " << k.value;
    EXPECT_EQ(run.err.rfind("celnav reduce: row 2, column " + k.column + ": '", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(k.why), std::string::npos) << k.column << " " << k.value << ": " << run.err;
    EXPECT_EQ(run.err.find("not a number"), std::string::npos) << run.err;
  }
  // The row as it stands is good.
  std::string row;
  for (const auto& [name, value] : good) row += (row.empty() ? "" : ",") + value;
  EXPECT_EQ(RunOnBook(cli::RunReduceCommand, header + "\n" + row + "\n", {}).status, 0);
}

// An id copied from the book into a command's CSV output carries no control byte to the
// terminal that shows it: each is written as \xNN in a quoted field (a line feed or carriage
// return stays, quoted, so that the reader takes the field whole).
TEST(SightBookReader, AnIdWithControlBytesIsCopiedIntoCsvInertly) {
  const std::string nasty("\"\x1b]0;owned\x07\x1b[2J\x00\x7f\xc2\x9b" "31m\"", 23);
  const std::string shown = "\"\\x1b]0;owned\\x07\\x1b[2J\\x00\\x7f\\xc2\\x9b31m\"";
  for (const Command& c : kCommands) {
    // fix needs two lines: Achernar and Canopus of the README's four stars.
    std::string book = Book(c, c.needBody ? "hs" : "hs,zn", Sight(c, nasty, c.needBody ? "11 13.6" : "11 13.6,180"));
    if (c.run == cli::RunFixCommand) book += "s2,CANOPUS,2028-12-20T03:00:00,3358.0 S,1832.4 E,15.0,-0.8,46 01.1\n";
    if (c.run == cli::RunNoonCommand) {
      book = "id,body,ut,lat,lon,he,hs,ic\n" + nasty + ",SUN LL,2028-06-21T12:22:36,48.700000,-5.066667,3.5,64 55.3,-1.2\n";
    }
    const Outcome run = RunOnBook(c.run, book, {});
    EXPECT_NE(run.out.find(shown), std::string::npos) << c.name << ": " << run.out;
    for (const char byte : run.out) {
      const unsigned char u = static_cast<unsigned char>(byte);
      EXPECT_TRUE((u >= 0x20 && u != 0x7F && u != 0x9B) || u == '\n') << c.name << " writes the byte " << int(u);
    }
  }
}

}  // namespace
