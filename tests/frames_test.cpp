#include <gtest/gtest.h>

#include "console/headless_console.h"
#include "screen/frames.h"

using namespace screens;

TEST(Frames, FullWidthBoxOfTheForm) {
  console::HeadlessConsole con;
  DrawBox(con, 1, 80, 22, "");
  const std::string top = con.RowText(1);
  EXPECT_EQ(top.front(), pieces::kCornerA1);
  EXPECT_EQ(top.back(), pieces::kCornerA2);
  EXPECT_EQ(top.substr(1, 78), std::string(78, pieces::kHorizontalA));
  for (int row = 2; row <= 21; ++row) {
    EXPECT_EQ(con.RowText(row).front(), pieces::kVerticalA);
    EXPECT_EQ(con.RowText(row).back(), pieces::kVerticalA);
  }
  EXPECT_EQ(con.RowText(22).front(), pieces::kCornerA3);
  EXPECT_EQ(con.RowText(23), std::string(80, ' '));
}

TEST(Frames, CentringAndTheOddFillPiece) {
  struct Case { int width; std::string title; int left; std::string top; } cases[] = {
      {26, "", 28, ""},
      {20, "ABCDEFG", 31, "\xD6\xC4\xC4\xC4\xC4\xC4\xC4" "ABCDEFG" "\xC4\xC4\xC4\xC4\xC4\xB7"},
      {20, "ABCDEFGH", 31, "\xD6\xC4\xC4\xC4\xC4\xC4" "ABCDEFGH" "\xC4\xC4\xC4\xC4\xC4\xB7"},
  };
  for (const auto& c : cases) {
    console::HeadlessConsole con;
    DrawAltBox(con, 3, c.width, 4, c.title);
    const std::string row = con.RowText(3);
    EXPECT_EQ(row.find_first_not_of(' '), static_cast<std::size_t>(c.left - 1)) << c.width;
    EXPECT_EQ(row.find_last_not_of(' '), static_cast<std::size_t>(c.left + c.width - 2)) << c.width;
    if (!c.top.empty()) {
      EXPECT_EQ(row.substr(c.left - 1, c.width), c.top);
    }
  }
}

TEST(Frames, BoxOfHeightTwoAndTextInsideIsKept) {
  console::HeadlessConsole con;
  con.PrintAt(11, 40, "inside");
  DrawBox(con, 10, 30, 3, "T");
  EXPECT_EQ(con.RowText(11).substr(39, 6), "inside");
  console::HeadlessConsole two;
  DrawBox(two, 5, 10, 2, "");
  EXPECT_EQ(static_cast<char>(console::CellChar(two.At(6, 36))), pieces::kCornerA3);
  EXPECT_EQ(two.RowText(7), std::string(80, ' '));
}

TEST(Frames, FullScreenBoxDoesNotScroll) {
  console::HeadlessConsole con;
  con.PrintAt(2, 5, "kept");
  DrawAltBox(con, 1, 80, 25, "Title");
  EXPECT_EQ(con.RowText(2).substr(4, 4), "kept");
  EXPECT_EQ(static_cast<char>(console::CellChar(con.At(25, 80))), pieces::kCornerB4);
}
