#include "cli/svg_writer.h"

#include "cli/file_output.h"
#include "cli/number_text.h"

#include <cmath>
#include <cstdio>

namespace cli {

// Two decimals of a user unit are far below what a screen or a printer shows.
std::string SvgNumber(double value) {
  if (!std::isfinite(value)) return "0";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string t = text;
  while (t.back() == '0') t.pop_back();
  if (t.back() == '.') t.pop_back();
  if (t == "-0") t = "0";
  return t;
}

std::string XmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
      // Valid UTF-8 as it stands, but for the C1 controls (U+0080 to U+009F, C2 80 to C2 9F);
      // each byte of what is not becomes '?'.
      const std::size_t n = Utf8Length(text, i);
      const bool c1 = n == 2 && u == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
      if (n == 0 || c1) {
        out += '?';
        ++i;
      } else {
        out.append(text.substr(i, n));
        i += n;
      }
      continue;
    }
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      // XML 1.0 allows tab, line feed and carriage return alone of the control characters.
      default: out += (u < 0x20 && c != '\t' && c != '\n' && c != '\r') || u == 0x7F ? '?' : c;
    }
    ++i;
  }
  return out;
}

SvgWriter::SvgWriter(double width, double height, double widthMm) {
  out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  Begin("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                {"version", "1.1"},
                {"width", SvgNumber(widthMm) + "mm"},
                {"height", SvgNumber(widthMm * height / width) + "mm"},
                {"viewBox", "0 0 " + SvgNumber(width) + " " + SvgNumber(height)},
                {"font-family", kPictureFont}});
}

void SvgWriter::Tag(std::string_view name, SvgAttributes attributes) {
  out_.append(2 * open_.size(), ' ');
  out_ += '<';
  out_ += name;
  for (const SvgAttribute& a : attributes) {
    out_ += ' ';
    out_ += a.name;
    out_ += "=\"";
    out_ += XmlText(a.value);
    out_ += '"';
  }
}

void SvgWriter::Begin(std::string_view name, SvgAttributes attributes) {
  Tag(name, attributes);
  out_ += ">\n";
  open_.emplace_back(name);
}

void SvgWriter::End() {
  if (open_.empty()) return;
  const std::string name = open_.back();
  open_.pop_back();
  out_.append(2 * open_.size(), ' ');
  out_ += "</" + name + ">\n";
}

void SvgWriter::Empty(std::string_view name, SvgAttributes attributes) {
  Tag(name, attributes);
  out_ += "/>\n";
}

void SvgWriter::Text(std::string_view text, SvgAttributes attributes) {
  Tag("text", attributes);
  out_ += '>';
  out_ += XmlText(text);
  out_ += "</text>\n";
}

std::string SvgWriter::Document() {
  while (!open_.empty()) End();
  return out_;
}

bool WriteSvgFile(const std::string& path, const std::string& document, std::string& why) {
  return WriteFileWhole(path, document, why);
}

}  // namespace cli
