#include "screen/line_editor.h"

#include <array>
#include <cctype>

#include "screen/texts.h"
#include "screen/cues.h"

namespace screens {

// The characters a field of the given entry kind admits (upper case; empty for no kind).
std::string_view KindCharacters(int kind) {
  static constexpr std::array<std::string_view, 7> kSets = {
      texts::kCharsKind0, texts::kCharsKind1, texts::kCharsKind2, texts::kCharsKind3,
      texts::kCharsKind4, texts::kCharsKind5, texts::kCharsKind6};
  return kind >= 0 && kind < 7 ? kSets[static_cast<std::size_t>(kind)] : std::string_view{};
}

// Reads one entry of the form, key by key, at the cursor.
// Given: entryWidth (most characters), entryKind (character set 0-6); the cursor on the
// field's first cell. Returns: entryText, the entry in upper case (possibly empty).
// Notes:
//  1. The field's old value stays on the screen until the first accepted character, which
//     blanks entryWidth cells; a refused key (outside the set, beyond the width, Backspace on
//     an empty entry, any extended key) plays the error cue and changes nothing.
//  2. Escape wipes what was typed and starts again; only Enter leaves the editor.
void LineEditor(Program& p) {
  State& s = p.s;
  console::Console& con = p.con;
  // Start with an empty buffer at the field's first cell.
  s.entryBuffer.clear();
  s.entryRow = static_cast<Flag>(con.CursorRow());
  s.entryColumn = static_cast<Flag>(con.CursorColumn());
  con.Locate(s.entryRow, s.entryColumn, true);
  for (;;) {
    s.entryText = con.ReadKey();
    const std::string_view key = s.entryText;
    // Enter hands the entry back.
    if (key.size() == 1 && key[0] == console::keys::kEnter) {
      s.entryText = s.entryBuffer;
      return;
    }
    // Backspace takes back the last character.
    if (key.size() == 1 && key[0] == console::keys::kBackspace) {
      if (s.entryBuffer.empty()) {
        CueError(p);
        continue;
      }
      s.entryBuffer.pop_back();
      const int n = static_cast<int>(s.entryBuffer.size());
      con.Locate(s.entryRow, s.entryColumn + n);
      con.Print(texts::kEraseText);
      con.Locate(s.entryRow, s.entryColumn + n);
      continue;
    }
    // Escape wipes the typed characters and starts afresh.
    if (key.size() == 1 && key[0] == console::keys::kEscape) {
      con.Locate(s.entryRow, s.entryColumn);
      con.PrintLine(std::string(s.entryBuffer.size(), ' '));
      s.entryBuffer.clear();
      con.Locate(s.entryRow, s.entryColumn, true);
      continue;
    }
    // Any other key must be in the field's character set (extended keys never are).
    const std::string_view set = KindCharacters(s.entryKind);
    std::size_t hit = std::string_view::npos;
    char upper = 0;
    if (key.size() == 1) {
      upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
      hit = set.find(upper);
    }
    s.entryHit = static_cast<Flag>(hit == std::string_view::npos ? 0 : hit + 1);
    if (s.entryHit == 0) {
      CueError(p);
      continue;
    }
    // The first accepted character blanks the old value of the field.
    if (s.entryBuffer.empty()) con.Print(std::string(static_cast<std::size_t>(s.entryWidth), ' '));
    if (static_cast<int>(s.entryBuffer.size()) >= s.entryWidth) {
      CueError(p);
      continue;
    }
    s.entryBuffer.push_back(upper);
    const int n = static_cast<int>(s.entryBuffer.size());
    con.Locate(s.entryRow, s.entryColumn + n - 1);
    con.Print(std::string_view(&upper, 1));
  }
}

}  // namespace screens
