/*
 * Scripted keys are played through LineEditor on a headless console. The Editor fixture runs the
 * whole edit in its constructor, so each test only inspects what is left: the returned entry, row
 * 3, the cursor and the tones.
 */
#include <gtest/gtest.h>

#include "console/headless_console.h"
#include "screen/line_editor.h"

using namespace screens;

namespace {

// The editor on the latitude field (row 3, column 40, width 8, a number) with "OLD" shown.
struct Editor {
  explicit Editor(std::string_view keys, int width = 8, EntryKind kind = EntryKind::Number) : con(keys) {
    con.PrintAt(3, 40, "OLDVALUE");
    con.Locate(3, 40, false);
    entry = LineEditor(p, width, kind);
  }
  // Counts only the 1500 Hz tones, so a tone of another pitch would not show here.
  int Errors() const {
    int n = 0;
    for (const auto& t : con.Tones()) n += t.hertz == 1500;
    return n;
  }
  // Columns count from 1, so offset 39 is column 40; ten characters take in two cells past the
  // default width of 8.
  std::string Field() const { return con.RowText(3).substr(39, 10); }
  // Must stay declared before p, which is constructed from it.
  console::HeadlessConsole con;
  Program p{con};
  std::string entry;
};

}  // namespace

TEST(LineEditor, EnterAloneKeepsTheOldValueOnScreen) {
  Editor e("{Enter}");
  EXPECT_EQ(e.entry, "");
  EXPECT_EQ(e.Field(), "OLDVALUE  ");
  EXPECT_TRUE(e.con.CursorVisible());
  EXPECT_EQ(e.con.CursorColumn(), 40);
}

TEST(LineEditor, RefusedKeysChangeNothingAndTheFirstCharacterBlanksTheField) {
  // The backspace is refused too, since nothing has been typed yet.
  Editor e("x{Up}{F1}{Tab}{Bksp}4{Enter}");
  EXPECT_EQ(e.Errors(), 5);
  EXPECT_EQ(e.entry, "4");
  EXPECT_EQ(e.Field(), "4         ");
}

TEST(LineEditor, LowerCaseIsStoredAndShownInUpperCase) {
  Editor e("vega{Enter}", 15, EntryKind::Name);
  EXPECT_EQ(e.entry, "VEGA");
  EXPECT_EQ(e.con.RowText(3).substr(39, 4), "VEGA");
}

TEST(LineEditor, WidthLimitThenBackspaceMakesRoom) {
  // The 9 is refused, the backspace removes the 8, and the 0 takes its place.
  Editor e("123456789{Bksp}0{Enter}");
  EXPECT_EQ(e.Errors(), 1);  // the ninth character
  EXPECT_EQ(e.entry, "12345670");
}

TEST(LineEditor, BackspaceToEmptyThenOnceMore) {
  Editor e("5{Bksp}{Bksp}{Enter}");
  EXPECT_EQ(e.Errors(), 1);
  EXPECT_EQ(e.entry, "");
  EXPECT_EQ(e.con.CursorColumn(), 40);
}

TEST(LineEditor, EscapeWipesTheEntryAndStartsAfresh) {
  Editor e("12{Esc}3{Enter}");
  EXPECT_EQ(e.entry, "3");
  EXPECT_EQ(e.Field(), "3         ");
  // With nothing typed, Escape leaves the old value showing.
  Editor early("{Esc}{Enter}");
  EXPECT_EQ(early.Field(), "OLDVALUE  ");
}

TEST(LineEditor, CharacterSetsAdmitTheTextsCompared) {
  for (char c : std::string("--")) EXPECT_NE(KindCharacters(EntryKind::Number).find(c), std::string::npos);
  for (char c : std::string("A/PC")) EXPECT_NE(KindCharacters(EntryKind::Method).find(c), std::string::npos);
  EXPECT_EQ(KindCharacters(EntryKind::Name).size(), 27u);
}
