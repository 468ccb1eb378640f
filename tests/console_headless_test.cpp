#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "console/headless_console.h"

namespace {

using namespace console;

TEST(HeadlessConsole, ParsesKeyScripts) {
  const std::vector<std::string> want = {
      "4", "5", "3", "0", "\r", "s", "\x1b", "\b", keys::Extended(72), keys::Extended(59),
      keys::Extended(81), "\t", keys::Extended(68), "{", "}"};
  EXPECT_EQ(ParseKeys("4530{Enter}s{Esc}{Bksp}{Up}{F1}{PgDn}{Tab}{F10}{{}"), want);
  for (const char* bad : {"{Foo}", "{F0}", "{F11}", "{F01}", "{Enter", "{}"}) {
    EXPECT_THROW(ParseKeys(bad), std::invalid_argument) << bad;
  }
}

TEST(HeadlessConsole, ScriptRunsOutWithScriptEnded) {
  HeadlessConsole con("ab");
  EXPECT_EQ(con.ReadKey(), "a");
  EXPECT_EQ(con.PollKey(), "b");
  EXPECT_EQ(con.PollKey(), std::nullopt);
  EXPECT_THROW(con.ReadKey(), ScriptEnded);
  con.AddKeys("{Del}");
  EXPECT_EQ(con.KeysLeft(), 1u);
  EXPECT_EQ(con.ReadKey(), keys::Extended(keys::kScanDelete));
}

TEST(HeadlessConsole, FlushDiscardsTypeAheadButNotTheScript) {
  HeadlessConsole con("x");
  con.TypeAhead("12");
  EXPECT_EQ(con.ReadKey(), "1") << "keys typed ahead come first";
  con.FlushKeys();
  EXPECT_EQ(con.ReadKey(), "x");
  EXPECT_EQ(con.Flushes(), 1);
}

TEST(HeadlessConsole, ClockMovesOnlyWhenTheProgramWaits) {
  HeadlessConsole con;
  const double start = con.Clock();
  EXPECT_EQ(start, HeadlessConsole::kStartClock);
  con.Wait(2.5);
  con.Tone(1000, 40);
  con.Tone(1500, 60);
  EXPECT_NEAR(con.Clock() - start, 2.6, 1e-9) << "want 2.6 s got " << con.Clock() - start;
  EXPECT_EQ(con.Tones(), (std::vector<ToneRecord>{{1000, 40}, {1500, 60}}));
}

TEST(HeadlessConsole, PrinterRecordsLinesOrFails) {
  HeadlessConsole con;
  EXPECT_TRUE(con.PrinterLine("first"));
  con.SetPrinterFails(true);
  EXPECT_FALSE(con.PrinterLine("lost"));
  con.SetPrinterFails(false);
  EXPECT_TRUE(con.PrinterLine("third"));
  EXPECT_EQ(con.PrinterLines(), (std::vector<std::string>{"first", "third"}));
}

// Saving the cells and the cursor, drawing a whole screen over them and restoring gives back
// every character and attribute.
TEST(HeadlessConsole, SavedScreenComesBackCellForCell) {
  HeadlessConsole con;
  for (int row = 1; row <= kRows; ++row) {
    con.SetColour(row % 32, row % 8);
    con.PrintAt(row, 1, std::string(kColumns, static_cast<char>(0xB0 + row)));
  }
  con.Locate(12, 34, true);
  const Cells saved = con.GetCells();
  const int savedRow = con.CursorRow(), savedColumn = con.CursorColumn();

  con.SetColour(0, 7);
  con.Clear();
  for (int row = 1; row <= kRows; ++row) con.PrintAt(row, 1, std::string(kColumns, 'h'));
  con.Locate(3, 3, false);

  con.SetCells(saved);
  con.Locate(savedRow, savedColumn);
  for (int i = 0; i < kCells; ++i) {
    ASSERT_EQ(con.GetCells()[i], saved[i]) << "cell (" << i / kColumns + 1 << ", " << i % kColumns + 1 << ")";
  }
  EXPECT_EQ(con.CursorRow(), 12);
  EXPECT_EQ(con.CursorColumn(), 34);
}

}  // namespace
