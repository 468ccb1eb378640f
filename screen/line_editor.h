// The key-by-key line editor of every field of the form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/state.h"

namespace screens {

// What an entry of the form admits: a body name (letters and blank), a number (digits,
// point and minus; every numeric field), or the method (the letters of its two texts).
enum class EntryKind : std::uint8_t { Name, Number, Method };

// The characters an entry of the given kind admits (upper case).
std::string_view KindCharacters(EntryKind kind);

// Reads one entry of the form, key by key, at the cursor.
// Given: width, the most characters; kind, the characters admitted; the cursor on the
//   field's first cell.
// Returns: the entry in upper case (possibly empty).
// Notes:
//  1. The field's old value stays on the screen until the first accepted character, which
//     blanks `width` cells; a refused key (outside the set, beyond the width, Backspace on
//     an empty entry, any extended key) plays the error cue and changes nothing.
//  2. Escape wipes what was typed and starts again; only Enter leaves the editor.
std::string LineEditor(Program& p, int width, EntryKind kind);

}  // namespace screens
