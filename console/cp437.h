// Code page 437, the PC's character set, as the terminal shows it.
#pragma once

#include <string>

namespace console {

// How the characters of the screen reach the terminal.
enum class Glyphs {
  kUnicode,  // UTF-8: box drawing, degree sign and the rest as the PC shows them
  kAscii,    // 7-bit stand-ins: + - | for frames, base letters for accented ones
};

// The Unicode code point that shows a code page 437 character.
//   Given:   ch   the code page 437 character (0-255)
//   Returns: a code point of the Basic Multilingual Plane
//   Notes:   1. Codes 1-31 and 127 give the PC's pictures for them (arrows, card suits), never
//               control characters; 0 and 255 (no-break space) give a plain space.
char16_t Cp437ToUnicode(unsigned char ch);

// A printable ASCII character (32-126) that stands for a code page 437 character.
//   Given:   ch   the code page 437 character (0-255)
//   Returns: the character itself for 32-126; otherwise the nearest plain character
//            (frames + - |, shades #, accented letters their base letter, degree sign o)
char Cp437ToAscii(unsigned char ch);

// Appends the bytes that show one code page 437 character.
//   Given:   ch       the code page 437 character
//            glyphs   UTF-8 or ASCII output
//   Changes: out      one to three bytes appended, never a control character
void AppendGlyph(std::string& out, unsigned char ch, Glyphs glyphs);

// Converts a line of code page 437 text for a file or a printer command.
//   Given:   text     code page 437 bytes
//            glyphs   UTF-8 or ASCII output
//   Returns: the converted text, control characters shown as their stand-ins
std::string Cp437Text(const std::string& text, Glyphs glyphs);

}  // namespace console
