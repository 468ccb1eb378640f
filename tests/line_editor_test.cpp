/*
 * Scripted keys are run through LineEditor against a headless console. The Editor fixture shows an
 * old value, sets the entry's width and kind, and runs the editor inside its constructor, so a
 * test that builds one just reads what is left: entry text, screen row, cursor and tones.
 */
#include <gtest/gtest.h>

#include "console/headless_console.h"
#include "screen/line_editor.h"

using namespace screens;

namespace {

// The editor on the latitude field (row 3, column 40, width 8, kind 1) with "OLD" shown.
struct Editor {
  explicit Editor(std::string_view keys, int width = 8, int kind = 1) : con(keys) {
    con.PrintAt(3, 40, "OLDVALUE");
    con.Locate(3, 40, false);
    p.s.entryWidth = static_cast<Flag>(width);
    p.s.entryKind = static_cast<Flag>(kind);
    LineEditor(p);
  }
  int Errors() const {
    int n = 0;
    for (const auto& t : con.Tones()) n += t.hertz == 1500;
    return n;
  }
  // Ten cells from column 40, two past the default width of 8, so a spill beyond the field would
  // show.
  std::string Field() const { return con.RowText(3).substr(39, 10); }
  // Must be declared before p, which is built from it.
  console::HeadlessConsole con;
  Program p{con};
};

}  // namespace

TEST(LineEditor, EnterAloneKeepsTheOldValueOnScreen) {
  Editor e("{Enter}");
  EXPECT_EQ(e.p.s.entryText, "");
  EXPECT_EQ(e.Field(), "OLDVALUE  ");
  EXPECT_TRUE(e.con.CursorVisible());
  EXPECT_EQ(e.con.CursorColumn(), 40);
}

TEST(LineEditor, RefusedKeysChangeNothingAndTheFirstCharacterBlanksTheField) {
  Editor e("x{Up}{F1}{Tab}{Bksp}4{Enter}");
  // One tone each for x, Up, F1, Tab and Bksp on an empty entry.
  EXPECT_EQ(e.Errors(), 5);
  EXPECT_EQ(e.p.s.entryText, "4");
  EXPECT_EQ(e.Field(), "4         ");
}

TEST(LineEditor, LowerCaseIsStoredAndShownInUpperCase) {
  Editor e("vega{Enter}", 15, 0);
  EXPECT_EQ(e.p.s.entryText, "VEGA");
  EXPECT_EQ(e.con.RowText(3).substr(39, 4), "VEGA");
}

TEST(LineEditor, WidthLimitThenBackspaceMakesRoom) {
  // The 9 is refused, Bksp takes away the 8, and 0 fills the eighth place.
  Editor e("123456789{Bksp}0{Enter}");
  EXPECT_EQ(e.Errors(), 1);  // the ninth character
  EXPECT_EQ(e.p.s.entryText, "12345670");
}

TEST(LineEditor, BackspaceToEmptyThenOnceMore) {
  Editor e("5{Bksp}{Bksp}{Enter}");
  EXPECT_EQ(e.Errors(), 1);
  EXPECT_EQ(e.p.s.entryText, "");
  EXPECT_EQ(e.con.CursorColumn(), 40);
}

TEST(LineEditor, EscapeWipesTheEntryAndStartsAfresh) {
  Editor e("12{Esc}3{Enter}");
  EXPECT_EQ(e.p.s.entryText, "3");
  EXPECT_EQ(e.Field(), "3         ");
  // With nothing typed yet, Esc leaves the old value standing.
  Editor early("{Esc}{Enter}");
  EXPECT_EQ(early.Field(), "OLDVALUE  ");
}

TEST(LineEditor, CharacterSetsAdmitTheTextsCompared) {
  for (int kind = 1; kind <= 5; ++kind) {
    for (char c : std::string("--")) EXPECT_NE(KindCharacters(kind).find(c), std::string::npos);
  }
  for (char c : std::string("A/PC")) EXPECT_NE(KindCharacters(6).find(c), std::string::npos);
  EXPECT_EQ(KindCharacters(0).size(), 27u);
}
