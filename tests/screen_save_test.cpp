#include <gtest/gtest.h>

#include "console/headless_console.h"
#include "form/form_screen.h"
#include "program/program.h"
#include "screen/defaults.h"
#include "screen/screen_save.h"

using namespace screens;

TEST(ScreenSave, RestoreGivesBackEveryCellAndTheCursor) {
  console::HeadlessConsole con;
  Program p(con);
  SetStartupDefaults(p);
  DrawFormFrame(p);
  SetHemisphereLetters(p.s);
  ShowFormFields(p);
  con.Locate(7, 46, true);
  const console::Cells before = con.GetCells();
  SaveScreen(p);
  // Draw over everything in other colours, and move the cursor.
  con.SetColour(15, 1);
  con.Clear();
  for (int row = 1; row <= console::kRows; ++row) con.PrintAt(row, 1, std::string(80, '#'));
  con.Locate(25, 80, false);
  RestoreScreen(p);
  EXPECT_TRUE(con.GetCells() == before);
  EXPECT_EQ(con.CursorRow(), 7);
  EXPECT_EQ(con.CursorColumn(), 46);
  EXPECT_FALSE(con.CursorVisible()) << "the covering screen's visibility is kept";
}

TEST(ScreenSave, FlushKeyboardLeavesNoKeyTypedAhead) {
  console::HeadlessConsole con("n");
  Program p(con);
  FlushKeyboard(p);  // nothing waiting: returns at once
  con.TypeAhead("abc{Enter}");
  FlushKeyboard(p);
  EXPECT_EQ(con.PollKey(), std::optional<std::string>("n")) << "the next key is a fresh one";
}
