#include "cli/picture_layout.h"

#include <cmath>

namespace cli {

bool Overlap(const PageBox& a, const PageBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const PageBox& inner, const PageBox& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

// Advance widths in ems, rounded up from the widest of the fonts named (capitals about
// 0.62 to 0.78, digits 0.64, small letters about 0.6, space and punctuation about 0.32).
double TextWidth(std::string_view text, double size) {
  double ems = 0;
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z') {
      ems += (c == 'M' || c == 'W') ? 0.9 : (c == 'I' ? 0.32 : 0.72);
    } else if (c >= '0' && c <= '9') {
      ems += 0.64;
    } else if (c >= 'a' && c <= 'z') {
      ems += (c == 'm' || c == 'w') ? 0.92 : ((c == 'i' || c == 'l' || c == 'j') ? 0.3 : 0.6);
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      // A character beyond ASCII spans two or three bytes; count its first byte only.
      if ((static_cast<unsigned char>(c) & 0xC0) == 0xC0) ems += 0.6;
    } else {
      ems += 0.36;
    }
  }
  return ems * size;
}

// The box reaches from the cap height above the base line to the descenders below it.
PageBox TextBox(std::string_view text, double size, double x, double y, int anchor) {
  const double w = TextWidth(text, size);
  const double left = anchor < 0 ? x : (anchor == 0 ? x - w / 2 : x - w);
  return {left, y - 0.8 * size, left + w, y + 0.25 * size};
}

// A turned label is covered by squares of its height laid along its base line.
std::vector<PageBox> LabelFootprint(std::string_view text, double size, const LabelSpot& spot) {
  if (spot.angle == 0) return {TextBox(text, size, spot.x, spot.y, spot.anchor)};
  const double w = TextWidth(text, size);
  const double a = spot.angle * 3.14159265358979323846 / 180.0;
  const double ux = std::cos(a), uy = std::sin(a);  // along the base line
  const double vx = std::sin(a), vy = -std::cos(a);  // up from it
  const double shift = spot.anchor < 0 ? 0 : (spot.anchor == 0 ? w / 2 : w);
  const int count = std::max(1, static_cast<int>(std::ceil(w / (0.8 * size))));
  const double half = 0.55 * size;
  std::vector<PageBox> boxes;
  for (int k = 0; k < count; ++k) {
    const double along = (k + 0.5) * w / count - shift;
    const double cx = spot.x + ux * along + vx * 0.3 * size, cy = spot.y + uy * along + vy * 0.3 * size;
    boxes.push_back({cx - half, cy - half, cx + half, cy + half});
  }
  return boxes;
}

int PlaceLabel(std::string_view text, double size, const std::vector<LabelSpot>& spots, const PageBox& area,
               const std::vector<PageBox>& obstacles) {
  for (std::size_t i = 0; i < spots.size(); ++i) {
    bool free = true;
    for (const PageBox& box : LabelFootprint(text, size, spots[i])) {
      if (!Inside(box, area)) free = false;
      for (const PageBox& o : obstacles) free = free && !Overlap(box, o);
    }
    if (free) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace cli
