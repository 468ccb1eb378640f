#include "dialogs/quit_dialog.h"

#include <string>

#include "dialogs/intro_pages.h"
#include "screen/text_layout.h"
#include "screen/texts.h"
#include "screen/cues.h"
#include "nav/sight_ranges.h"

namespace screens {

namespace {

// Frame pieces of the closing screen (code page 437 double lines) and the two decorations
// on either side of its bottom text.
constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD', kSide = '\xBA';
constexpr char kDecorationA = '\xAF', kDecorationB = '\xAE';

// The seven closing lines, each written over the edges of the frames it falls on.
constexpr std::array<TextSlot, 7> kClosingSlots = {{
    {2, 9, 64}, {6, 25, 32}, {16, 29, 24}, {17, 29, 24}, {18, 29, 24}, {19, 29, 24}, {20, 27, 28},
}};
constexpr int kBottomWidth = 42;  // with 19 decorations on each side, the whole of row 24
static_assert(LinesFitSlots(texts::kClosingLines, kClosingSlots, false));
static_assert(texts::kClosingBottom.size() <= kBottomWidth);
static_assert(texts::kClosingCentre1.size() <= 4 && texts::kClosingCentre2.size() <= 4);
static_assert(texts::kQuitQuestionForm.size() <= 20);
// Question 2 with 33 blanks before it and 34 after fills row 23 exactly, so that no part of
// the prompt line it replaces survives.
static_assert(texts::kQuitQuestion.size() == 13);

// The text centred in a field of the given width (the odd blank goes to the right).
std::string Centred(std::string_view text, int width) {
  const int spare = width - static_cast<int>(text.size());
  if (spare <= 0) return std::string(text);
  return std::string(static_cast<std::size_t>(spare / 2), ' ') + std::string(text) +
         std::string(static_cast<std::size_t>(spare - spare / 2), ' ');
}

// Shows the question of the mode where it belongs: on the form's prompt row, in the start
// screen's prompt line, or over the whole of row 23.
void ShowQuestion(Program& p) {
  console::Console& con = p.con;
  con.SetColour(15, 0);
  switch (p.s.dialogue.quitMode) {
    case QuitFrom::Form:
      con.Locate(7, 34, true);
      con.PrintLine(texts::kQuitQuestionForm);
      break;
    case QuitFrom::Start:
      con.Locate(8, 44);
      con.PrintLine(texts::kQuitQuestion);
      break;
    default:
      con.PrintAt(23, 1, std::string(33, ' ') + std::string(texts::kQuitQuestion) + std::string(34, ' '));
      break;
  }
  con.SetColour(7, 0);
}

// Where the negative answer leads: back to the prompt that opened the dialog.
Place PromptOfMode(Program& p) {
  switch (p.s.dialogue.quitMode) {
    case QuitFrom::Form: p.s.dialogue.quitMode = QuitFrom::None; return Place::FormPromptFull;
    case QuitFrom::Results: return Place::ResultPromptFull;
    case QuitFrom::Start: return Place::StartScreenPrompt;
    // The fix prompt, over the fix screen still on display.
    case QuitFrom::Fix: return Place::FixPrompt;
    default: return Place::ResultPromptFull;
  }
}

}  // namespace

// The one-key question whether to end the program.
// Given: quitMode, the prompt that opened the dialog.
// Returns: the prompt of the mode for the negative answer (N, the north letter); the end of
//   the program for the affirmative answer (S, the south letter) at once, and for the
//   closing answer (the fix prompt's store word) after the closing screen.
// Notes:
//  1. The key is read without echo and compared in upper case; any other key shows the
//     question again with its cue.
Place QuitDialog(Program& p) {
  for (;;) {
    ShowQuestion(p);
    CuePrompt(p);
    const std::string answer = UpperCase(p.con.ReadKey());
    if (answer == texts::kQuitAnswerNo) return PromptOfMode(p);
    if (answer == texts::kClosingAnswer) {
      ClosingScreen(p);
      return Place::End;
    }
    if (answer == texts::kQuitAnswerYes) {
      p.con.Clear();
      return Place::End;
    }
  }
}

// The farewell: the closing page drawn, a pause (kClosingLastPause), and a clear screen.
void ClosingScreen(Program& p) {
  DrawClosingPage(p);
  p.con.Wait(kClosingLastPause);
  p.con.Clear();
}

// The closing page: ten frames drawn one inside the other from the edge of the screen
// inward, two texts in the middle, then the closing texts over the frames.
// Notes:
//  1. Frame k (1 to 10) has its top edge on row k, its bottom edge on row 23 - k, and its
//     sides at columns 4k - 3 and 84 - 4k: the first spans columns 1 to 80 and rows 1 to 22,
//     the tenth columns 37 to 44 and rows 10 to 13.
//  2. Each frame stands kClosingFrameSeconds on the clock before the next, so the whole
//     animation takes under half a second and the processor sleeps meanwhile.
void DrawClosingPage(Program& p) {
  console::Console& con = p.con;
  con.SetColour(7, 0);
  con.Clear();
  con.ShowCursor(false);
  // The ten frames, outermost first.
  for (int k = 1; k <= 10; ++k) {
    const int left = 4 * k - 3, right = 84 - 4 * k;
    const std::string fill(static_cast<std::size_t>(86 - 8 * k), kHorizontal);
    con.PrintAt(k, left, kTopLeft + fill + kTopRight);
    con.PrintAt(23 - k, left, kBottomLeft + fill + kBottomRight);
    for (int row = k + 1; row <= 22 - k; ++row) {
      con.PrintAt(row, left, std::string(1, kSide));
      con.PrintAt(row, right, std::string(1, kSide));
    }
    con.Wait(kClosingFrameSeconds);
  }
  // The two texts inside the innermost frame.
  con.PrintAt(11, 39, texts::kClosingCentre1);
  con.PrintAt(12, 39, texts::kClosingCentre2);
  con.Wait(kClosingCentrePause);
  // The closing lines over the frame edges, each centred in its place.
  std::size_t start = 0;
  for (const TextSlot& slot : kClosingSlots) {
    std::size_t end = texts::kClosingLines.find('\n', start);
    if (end == std::string_view::npos) end = texts::kClosingLines.size();
    con.PrintAt(slot.row, slot.column, Centred(texts::kClosingLines.substr(start, end - start), slot.width));
    start = end + 1;
  }
  con.PrintAt(24, 1, std::string(19, kDecorationA) + Centred(texts::kClosingBottom, kBottomWidth) +
                         std::string(19, kDecorationB));
}

}  // namespace screens
