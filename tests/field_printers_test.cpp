/*
 * Tests the conversions between decimal and packed angles or times, then the printers that put
 * such values on the screen, by reading the text back from a headless console. The printers count
 * columns from 1 and substr counts from 0, so a field printed at column 5 is read from index 4.
 */
#include <gtest/gtest.h>

#include "console/headless_console.h"
#include "screen/field_printers.h"
#include "screen/texts.h"

using namespace screens;

namespace {

// con must stay declared before p: members are built in that order, and p is given con.
struct Fixture {
  console::HeadlessConsole con;
  Program p{con};
};

}  // namespace

TEST(PackedForms, ConversionsKeepTheSign) {
  EXPECT_DOUBLE_EQ(PackedAngleToDegrees(4530.5), 45.0 + 30.5 / 60.0);
  EXPECT_DOUBLE_EQ(PackedAngleToDegrees(-4530), -45.5);
  EXPECT_NEAR(PackedAngleToDegrees(4575), 46.25, 1e-12);  // minutes of 60 and more add
  // Packed times read as HHMMSS from the right: 143025 is 14 h 30 min 25 s.
  EXPECT_NEAR(PackedTimeToHours(143025), 14.50694, 5e-6);
  EXPECT_NEAR(PackedTimeToHours(1430), 0.2417, 5e-5);    // 14 min 30 s, not 14.5 h
  EXPECT_NEAR(PackedTimeToHours(30), 30.0 / 3600.0, 1e-12);
  EXPECT_NEAR(PackedTimeToHours(-30), -30.0 / 3600.0, 1e-12);
}

TEST(PackedForms, SplitHoursCarriesSecondsAndMinutes) {
  struct Case { double hours, h, m, sec, packed; } cases[] = {
      {23.0 + 59.0 / 60 + 59.7 / 3600, 24, 0, 0, 240000},  // no wrap at 24 h
      {1.15, 1, 9, 0, 10900},                               // a hair short of 9 minutes
      {13.0 + 5.0 / 60 + 9.0 / 3600, 13, 5, 9, 130509},
      {-(13.0 + 5.0 / 60 + 9.0 / 3600), 13, 5, 9, -130509},
  };
  for (auto c : cases) {
    const nav::SplitTime t = nav::SplitHours(c.hours);
    // The parts carry no sign; only packed does, as the last case shows.
    EXPECT_EQ(t.hours, c.h) << c.hours;
    EXPECT_EQ(t.minutes, c.m) << c.hours;
    EXPECT_EQ(t.seconds, c.sec) << c.hours;
    EXPECT_EQ(t.packed, c.packed) << c.hours;
  }
}

TEST(PackedForms, SplitDegreesCarriesMinutesThatWouldPrintAsSixty) {
  const nav::SplitAngle a = nav::SplitDegrees(12.99999);
  EXPECT_EQ(a.degrees, 13);
  EXPECT_EQ(a.minutes, 0);
  // The carry affects only the parts for display: packed keeps the unrounded 59.9994 minutes.
  EXPECT_NEAR(a.packed, 1259.9994, 1e-9);
  const nav::SplitAngle b = nav::SplitDegrees(-45.5);
  EXPECT_EQ(b.degrees, 45);
  EXPECT_NEAR(b.minutes, 30, 1e-9);
  EXPECT_NEAR(b.packed, -4530, 1e-9);
}

TEST(FieldPrinters, MinutesAtTheFormatBoundaries) {
  // The carry and leading-zero thresholds follow the one-decimal minutes.
  struct Case { double minutes; const char* shown; } cases[] = {
      {9.94, "10\xF8" "09.9'"}, {9.96, "10\xF8" "10.0'"}, {59.94, "10\xF8" "59.9'"},
      {59.96, "11\xF8" "00.0'"}, {0.0, "10\xF8" "00.0'"}};
  for (auto c : cases) {
    // A fresh console for each case, so no text is left over from the one before. The literals
    // break after \xF8 because a hex escape would swallow the digits that follow.
    Fixture f;
    PrintAngleField(f.p, 5, 59, "Hs", 10.0 + c.minutes / 60.0);
    EXPECT_EQ(f.con.RowText(5).substr(65, 9), std::string(" ") + c.shown) << c.minutes;
  }
}

TEST(FieldPrinters, AnAltitudeBelowZeroTakesItsMinusUnlessItShowsAsZero) {
  // The minus stands in the blank before the first digit of the degrees; a value that shows
  // as 0 00.0' takes none.
  struct Case { double degrees; const char* shown; } cases[] = {
      {-0.5, "Hs      -0\xF8" "30.0'"},     {-12.5, "Hs     -12\xF8" "30.0'"},
      {-100.5, "Hs    -100\xF8" "30.0'"},   {-0.0009, "Hs      -0\xF8" "00.1'"},
      {-0.0004, "Hs       0\xF8" "00.0'"},  {-0.0, "Hs       0\xF8" "00.0'"},
      {0.5, "Hs       0\xF8" "30.0'"},
  };
  for (auto c : cases) {
    Fixture f;
    // The field is printed first, as its result is an argument of ShowAngleSign. -0.0009 degrees
    // is 0.054', shown as 00.1' with a minus; -0.0004 is 0.024', shown as 00.0' without.
    ShowAngleSign(f.p, 6, 59, PrintAngleField(f.p, 6, 59, "Hs", c.degrees), c.degrees);
    EXPECT_EQ(f.con.RowText(6).substr(58, 16), c.shown) << c.degrees;
  }
}

TEST(FieldPrinters, TimeFieldPlacesItsPartsAndTheSuffix) {
  Fixture f;
  PrintTimeField(f.p, 5, 5, "Time", 7.0 + 5.0 / 60 + 3.0 / 3600, "   S");
  EXPECT_EQ(f.con.RowText(5).substr(4, 19), "Time   07:05:03   S");
}
