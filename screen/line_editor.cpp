#include "screen/line_editor.h"

#include <cctype>

#include "screen/texts.h"
#include "screen/cues.h"

namespace screens {

std::string_view KindCharacters(EntryKind kind) {
  switch (kind) {
    case EntryKind::Name: return texts::kNameCharacters;
    case EntryKind::Number: return texts::kNumberCharacters;
    case EntryKind::Method: return texts::kMethodCharacters;
  }
  return {};
}

std::string LineEditor(Program& p, int width, EntryKind kind) {
  console::Console& con = p.con;
  // Start with an empty buffer at the field's first cell.
  std::string buffer;
  const int row = con.CursorRow(), column = con.CursorColumn();
  const std::string_view set = KindCharacters(kind);
  con.Locate(row, column, true);
  for (;;) {
    const std::string key = con.ReadKey();
    // Enter hands the entry back.
    if (key.size() == 1 && key[0] == console::keys::kEnter) return buffer;
    // Backspace takes back the last character.
    if (key.size() == 1 && key[0] == console::keys::kBackspace) {
      if (buffer.empty()) {
        CueError(p);
        continue;
      }
      buffer.pop_back();
      const int n = static_cast<int>(buffer.size());
      con.Locate(row, column + n);
      con.Print(texts::kEraseText);
      con.Locate(row, column + n);
      continue;
    }
    // Escape wipes the typed characters and starts afresh.
    if (key.size() == 1 && key[0] == console::keys::kEscape) {
      con.Locate(row, column);
      con.PrintLine(std::string(buffer.size(), ' '));
      buffer.clear();
      con.Locate(row, column, true);
      continue;
    }
    // Any other key must be in the field's character set (extended keys never are).
    char upper = 0;
    bool admitted = false;
    if (key.size() == 1) {
      upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
      admitted = set.find(upper) != std::string_view::npos;
    }
    if (!admitted) {
      CueError(p);
      continue;
    }
    // The first accepted character blanks the old value of the field.
    if (buffer.empty()) con.Print(std::string(static_cast<std::size_t>(width), ' '));
    if (static_cast<int>(buffer.size()) >= width) {
      CueError(p);
      continue;
    }
    buffer.push_back(upper);
    const int n = static_cast<int>(buffer.size());
    con.Locate(row, column + n - 1);
    con.Print(std::string_view(&upper, 1));
  }
}

}  // namespace screens
