#include "cli/picture_layout.h"

#include "cli/svg_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "nav/angles.h"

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
  const double a = spot.angle * nav::kRadiansPerDegree;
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

// Clips the segment to the box's slabs (Liang and Barsky): what is left of t in [0, 1] after
// each pair of edges is the piece inside.
bool ClipToArea(const PageBox& area, PageSegment& s) {
  double t0 = 0, t1 = 1;
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.a.x - area.left, area.right - s.a.x, s.a.y - area.top, area.bottom - s.a.y};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to an edge is inside its slab or wholly out of it.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  s = {{s.a.x + t0 * dx, s.a.y + t0 * dy}, {s.a.x + t1 * dx, s.a.y + t1 * dy}};
  return true;
}

// A segment crosses a box when clipping it to the box leaves a piece.
bool Crosses(const PageSegment& s, const PageBox& box) {
  PageSegment piece = s;
  return ClipToArea(box, piece);
}

std::vector<LabelSpot> SpotsAround(const PagePoint& p, const std::vector<double>& distances, double size,
                                   const SpotShape& shape) {
  std::vector<LabelSpot> spots;
  for (const double d : distances) {
    const double c = d * shape.corner, under = size * shape.below;
    spots.push_back({p.x + d, p.y + size * 0.35, -1});
    spots.push_back({p.x - d, p.y + size * 0.35, 1});
    spots.push_back({p.x, p.y - d - shape.lift, 0});
    spots.push_back({p.x, p.y + d + under, 0});
    spots.push_back({p.x + c, p.y - c, -1});
    spots.push_back({p.x - c, p.y - c, 1});
    spots.push_back({p.x + c, p.y + c + size * 0.7, -1});
    spots.push_back({p.x - c, p.y + c + size * 0.7, 1});
  }
  return spots;
}

int ChooseSpot(std::string_view text, double size, const std::vector<LabelSpot>& spots, const PageBox& area,
               const Occupied& occupied, bool always) {
  const auto crosses = [&](const LabelSpot& spot, const std::vector<PageSegment>& segments) {
    for (const PageBox& box : LabelFootprint(text, size, spot)) {
      for (const PageSegment& s : segments) {
        if (Crosses(s, box)) return true;
      }
    }
    return false;
  };
  for (int pass = 0; pass < (always ? 3 : 1); ++pass) {
    for (std::size_t i = 0; i < spots.size(); ++i) {
      if (PlaceLabel(text, size, {spots[i]}, area, occupied.boxes) != 0) continue;
      if (pass < 2 && crosses(spots[i], occupied.segments)) continue;
      if (pass < 1 && crosses(spots[i], occupied.thin)) continue;
      return static_cast<int>(i);
    }
  }
  // Else the first spot inside the area, whatever it covers.
  if (!always) return -1;
  for (std::size_t i = 0; i < spots.size(); ++i) {
    if (PlaceLabel(text, size, {spots[i]}, area, {}) == 0) return static_cast<int>(i);
  }
  return spots.empty() ? -1 : 0;
}

std::vector<LabelSpot> WithStackedSpots(const std::vector<LabelSpot>& spots, double size) {
  std::vector<LabelSpot> all = spots;
  // Each spot moved up and down by whole lines of text, nearest first.
  for (int k = 1; k <= kStackedLines; ++k) {
    for (const int side : {1, -1}) {
      for (const LabelSpot& spot : spots) {
        LabelSpot moved = spot;
        moved.y += side * k * size * 1.25;
        all.push_back(moved);
      }
    }
  }
  return all;
}

namespace {

// The spot moved by as little as brings the label's footprint inside the area (as far as
// the label fits in it at all).
LabelSpot MovedInside(std::string_view text, double size, LabelSpot spot, const PageBox& area) {
  PageBox hull{1e300, 1e300, -1e300, -1e300};
  for (const PageBox& b : LabelFootprint(text, size, spot)) {
    hull = {std::min(hull.left, b.left), std::min(hull.top, b.top), std::max(hull.right, b.right),
            std::max(hull.bottom, b.bottom)};
  }
  const auto shift = [](double low, double high, double from, double to) {
    if (high - low > to - from) return from - low;
    return low < from ? from - low : (high > to ? to - high : 0.0);
  };
  spot.x += shift(hull.left, hull.right, area.left, area.right);
  spot.y += shift(hull.top, hull.bottom, area.top, area.bottom);
  return spot;
}

}  // namespace

// Places a label at the first spot that covers nothing drawn and draws it on a pale ground.
// Returns: false (nothing drawn) when every spot covers something and `always` is false;
//   with `always` the first spot inside the area is taken.
int DrawLabel(SvgWriter& svg, Occupied& occupied, const char* ground, const std::string& text, double size,
               const std::vector<LabelSpot>& spots, const PageBox& area, const char* colour, bool always,
               const char* weight) {
  int chosen = ChooseSpot(text, size, spots, area, occupied, always);
  if (chosen < 0) return -1;
  LabelSpot s = spots[static_cast<std::size_t>(chosen)];
  // A label that covers another where every spot is taken: the spots stacked a line or more
  // above and below, the first that covers no label, else the spot chosen.
  if (always && PlaceLabel(text, size, {s}, area, occupied.boxes) != 0) {
    const std::vector<LabelSpot> stacked = WithStackedSpots(spots, size);
    const int free = PlaceLabel(text, size, stacked, area, occupied.boxes);
    if (free >= 0) s = stacked[static_cast<std::size_t>(free)];
  }
  // A label that no spot holds inside the area is moved into it.
  s = MovedInside(text, size, s, area);
  const PageBox box = TextBox(text, size, s.x, s.y, s.anchor);
  const std::string turn = "rotate(" + SvgNumber(s.angle) + " " + SvgNumber(s.x) + " " + SvgNumber(s.y) + ")";
  svg.Empty("rect", {{"x", box.left - 2}, {"y", box.top - 1}, {"width", box.right - box.left + 4},
                     {"height", box.bottom - box.top + 2}, {"fill", ground}, {"fill-opacity", 0.9},
                     {"transform", turn}});
  const char* anchors[3] = {"start", "middle", "end"};
  svg.Text(text, {{"class", "label"}, {"x", s.x}, {"y", s.y}, {"font-size", size},
                  {"text-anchor", anchors[s.anchor + 1]}, {"fill", colour}, {"font-weight", weight},
                  {"transform", turn}});
  for (const PageBox& b : LabelFootprint(text, size, s)) {
    occupied.boxes.push_back({b.left - 2, b.top - 1, b.right + 2, b.bottom + 1});
  }
  return chosen;
}

std::string PictureAngle(double degrees, int decimals, const char* positive, const char* negative) {
  const double scale = decimals == 0 ? 1 : 10;
  double minutes = std::round(std::fabs(degrees) * 60.0 * scale) / scale;
  const bool sign = minutes != 0 && degrees < 0;
  const int whole = static_cast<int>(std::floor(minutes / 60.0 + 1e-9));
  minutes = std::max(0.0, minutes - whole * 60.0);
  char text[48];
  std::snprintf(text, sizeof text, "%d\u00b0%0*.*f'%s", whole, decimals == 0 ? 2 : 4, decimals, minutes,
                sign ? negative : positive);
  return text;
}

std::string PictureNumber(double value, int decimals) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string t = text;
  if (t[0] == '-' && t.find_first_not_of("-0.") == std::string::npos) t.erase(0, 1);
  return t;
}

std::vector<std::string> WrapText(const std::string& text, double size, double width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && TextWidth(longer, size) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace cli
