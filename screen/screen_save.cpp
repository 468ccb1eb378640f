#include "screen/screen_save.h"

namespace screens {

// Copies all 2000 cells and the cursor position; a second save overwrites the first.
void SaveScreen(Program& p) {
  p.screenBuffer = p.con.GetCells();
  p.savedCursorRow = p.con.CursorRow();
  p.savedCursorColumn = p.con.CursorColumn();
}

// Puts the saved cells back and the cursor where it was; its visibility is left as it is.
void RestoreScreen(Program& p) {
  p.con.SetCells(p.screenBuffer);
  p.con.Locate(p.savedCursorRow, p.savedCursorColumn);
}

// Discards the keys waiting in the console's input (decoded, half decoded or unread); with
// none waiting it returns at once.
void FlushKeyboard(Program& p) { p.con.FlushKeys(); }

}  // namespace screens
