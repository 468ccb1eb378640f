#include "dialogs/intro_pages.h"

#include <string>

#include "screen/frames.h"
#include "screen/screen_save.h"
#include "screen/texts.h"
#include "screen/frames.h"

namespace screens {

namespace {

// Page 1: four lines in the title box, a mark under it, then seven lines from column 1.
constexpr std::array<TextSlot, 4> kTitleBoxSlots = {{{4, 15, 40}, {6, 15, 52}, {8, 12, 58}, {10, 15, 42}}};
constexpr std::array<TextSlot, 7> kTitlePageSlots = {{
    {16, 1, 70}, {17, 1, 72}, {18, 1, 72}, {19, 1, 48}, {21, 1, 74}, {22, 1, 64}, {23, 1, 48},
}};
// Page 2: groups of five, five, four and three lines, and a last line on row 24.
constexpr std::array<TextSlot, 18> kPageTwoSlots = {{
    {3, 1, 70},  {4, 1, 66},  {5, 1, 72},  {6, 1, 70},  {7, 1, 68},
    {9, 1, 78},  {10, 1, 76}, {11, 1, 78}, {12, 1, 74}, {13, 1, 66},
    {15, 1, 78}, {16, 1, 78}, {17, 1, 72}, {18, 1, 50},
    {20, 1, 76}, {21, 1, 72}, {22, 1, 68},
    {24, 1, 72},
}};
// Page 3: under its heading and rule, five lines, eleven lines and a last line on row 23.
constexpr std::array<TextSlot, 17> kPageThreeSlots = {{
    {5, 1, 76},  {6, 1, 74},  {7, 1, 78},  {8, 1, 78},  {9, 1, 58},
    {11, 1, 72}, {12, 1, 44}, {13, 1, 74}, {14, 1, 72}, {15, 1, 68}, {16, 1, 36},
    {17, 1, 74}, {18, 1, 68}, {19, 1, 42}, {20, 1, 72}, {21, 1, 40},
    {23, 1, 68},
}};
// Page 4: four lines, then four blocks under blue headings; row 23 holds two texts.
constexpr int kBlue = 1;
constexpr std::array<TextSlot, 21> kPageFourSlots = {{
    {3, 1, 70},  {4, 1, 68},  {5, 1, 66},  {6, 1, 72},
    {7, 7, 70, kBlue},  {8, 1, 60},  {9, 1, 66},  {10, 1, 60},
    {11, 7, 70, kBlue}, {12, 1, 58}, {13, 1, 60}, {14, 1, 58},
    {15, 7, 70, kBlue}, {16, 1, 60}, {17, 1, 62}, {18, 1, 64},
    {19, 7, 70, kBlue}, {21, 1, 72}, {22, 1, 50}, {23, 1, 60}, {23, 0, 48},
}};

static_assert(LinesFitSlots(texts::kTitleBoxLines, kTitleBoxSlots, false));
static_assert(LinesFitSlots(texts::kTitlePageLines, kTitlePageSlots, false));
static_assert(LinesFitSlots(texts::kPageTwoLines, kPageTwoSlots, true));
static_assert(LinesFitSlots(texts::kPageThreeLines, kPageThreeSlots, true));
static_assert(LinesFitSlots(texts::kPageFourLines, kPageFourSlots, true));
static_assert(texts::kTitleFrameTitle.size() <= 26 && texts::kTitleMark.size() <= 8);
static_assert(texts::kPageTwoFrameTitle.size() <= 16 && texts::kPageThreeFrameTitle.size() <= 16);
static_assert(texts::kPageFourFrameTitle.size() <= 36 && texts::kPageThreeHeading.size() <= 68);

// The page number at (24, 77), the full-screen frame over the page, and the wait for a key.
void EndFramedPage(Program& p, int number, std::string_view frameTitle) {
  p.con.PrintAt(24, 77, std::to_string(number));
  DrawAltBox(p.con, 1, 80, 25, std::string(frameTitle));
  p.con.ReadKey();
}

}  // namespace

// The four introduction pages, one key each.
// Notes:
//  1. Keys typed before the title page is drawn are discarded, so that a key pressed while
//     the program starts never skips the title; every later page takes the next key.
//  2. The key itself is not used. The cursor stays hidden throughout.
void ShowIntroPages(Program& p) {
  console::Console& con = p.con;
  con.SetColour(7, 0);

  // Page 1: the title box, its lines, the mark and the text under it.
  con.Clear();
  con.ShowCursor(false);
  DrawBox(con, 2, 72, 11, std::string(texts::kTitleFrameTitle));
  PrintSlots(con, texts::kTitleBoxLines, kTitleBoxSlots);
  con.PrintAt(14, 37, texts::kTitleMark);
  PrintSlots(con, texts::kTitlePageLines, kTitlePageSlots);
  FlushKeyboard(p);
  con.ReadKey();

  // Page 2: what a sight needs and how the form is filled.
  con.Clear();
  PrintSlots(con, texts::kPageTwoLines, kPageTwoSlots);
  EndFramedPage(p, 2, texts::kPageTwoFrameTitle);

  // Page 3: the heading over a rule of the form's horizontal piece, then the conventions.
  con.Clear();
  con.PrintAt(3, 7, texts::kPageThreeHeading);
  con.PrintAt(4, 7, std::string(68, formpieces::kHorizontal));
  PrintSlots(con, texts::kPageThreeLines, kPageThreeSlots);
  EndFramedPage(p, 3, texts::kPageThreeFrameTitle);

  // Page 4: the command words and the help, under blue headings.
  con.Clear();
  PrintSlots(con, texts::kPageFourLines, kPageFourSlots);
  EndFramedPage(p, 4, texts::kPageFourFrameTitle);
}

}  // namespace screens
