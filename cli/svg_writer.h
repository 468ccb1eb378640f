// A small writer of SVG 1.1 documents: elements with their attributes escaped, numbers to a
// hundredth of a unit, text as real text. The pictures of celnav fix and celnav plan are
// drawn through it.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// The font of every text of the pictures: one that every system has, or its nearest kin.
inline constexpr const char* kPictureFont = "DejaVu Sans, Arial, Helvetica, sans-serif";

// A number as an attribute value: to two decimals, without trailing zeros, never -0.
std::string SvgNumber(double value);

// A text escaped for an attribute value or character data of an XML document (SVG, GPX, KML):
// & < > " ' become entities; a control character (C0, DEL, C1) and a byte that begins no valid
// UTF-8 sequence become '?'; valid UTF-8 stays as it is.
std::string XmlText(std::string_view text);

// One attribute: its name and its value, already as text.
struct SvgAttribute {
  SvgAttribute(std::string_view n, double v) : name(n), value(SvgNumber(v)) {}
  SvgAttribute(std::string_view n, int v) : name(n), value(std::to_string(v)) {}
  SvgAttribute(std::string_view n, std::string_view v) : name(n), value(v) {}
  SvgAttribute(std::string_view n, const char* v) : name(n), value(v) {}
  SvgAttribute(std::string_view n, const std::string& v) : name(n), value(v) {}
  std::string_view name;
  std::string value;
};
using SvgAttributes = std::initializer_list<SvgAttribute>;

// Writes one document into a string, element by element.
class SvgWriter {
 public:
  // Opens the document.
  // Given: width, height, the view box in user units (0 0 width height); widthMm, the
  //   printed width in millimetres (the height follows the view box's proportions).
  SvgWriter(double width, double height, double widthMm);
  // Opens an element that holds others; End closes the last one opened.
  void Begin(std::string_view name, SvgAttributes attributes = {});
  void End();
  // An element without content.
  void Empty(std::string_view name, SvgAttributes attributes);
  // A text element holding text (escaped).
  void Text(std::string_view text, SvgAttributes attributes);
  // The finished document: every element still open is closed.
  std::string Document();

 private:
  void Tag(std::string_view name, SvgAttributes attributes);
  std::string out_;
  std::vector<std::string> open_;
};

// Writes a document to a file whole (WriteFileWhole).
// Returns: false with why when it could not be written; the file at path is then untouched.
bool WriteSvgFile(const std::string& path, const std::string& document, std::string& why);

}  // namespace cli
