// The geometry shared by the pictures: boxes on the page, the room a text takes, and the
// placing of a label where it covers no other label, dot or mark.
#pragma once

#include <string_view>
#include <vector>

namespace cli {

// A point of the page, user units, x to the right and y down.
struct PagePoint {
  double x = 0, y = 0;
};

// A box of the page: left, top, right, bottom.
struct PageBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// Whether two boxes share more than an edge.
bool Overlap(const PageBox& a, const PageBox& b);
// Whether a box lies wholly inside another.
bool Inside(const PageBox& inner, const PageBox& outer);

// The width of a text in the pictures' font, user units.
// Given: text; size, the font size.
// Notes:
//  1. An estimate from the advance widths of the font's capitals, digits, small letters and
//     punctuation, on the wide side, so that boxes made from it hold the drawn text in any
//     of the fonts the pictures name.
double TextWidth(std::string_view text, double size);

// The box of a text drawn at (x, y) on its base line with the given anchor.
// Given: anchor, -1 start, 0 middle, 1 end.
PageBox TextBox(std::string_view text, double size, double x, double y, int anchor);

// A label to place: where it may go, tried in order.
struct LabelSpot {
  double x = 0, y = 0;  // base line
  int anchor = -1;      // as TextBox
  double angle = 0;     // the text turned clockwise about (x, y), degrees
};

// The room a label takes on the page: its box, or for a turned label a chain of small boxes
// along its base line that covers it.
std::vector<PageBox> LabelFootprint(std::string_view text, double size, const LabelSpot& spot);

// Chooses the first spot where the label lies inside the area and covers no obstacle.
// Given: text, size; spots, in order of preference; area; obstacles, the boxes of what
//   is drawn already (labels, dots, marks).
// Returns: the index of the spot chosen, or -1 when every spot covers something.
int PlaceLabel(std::string_view text, double size, const std::vector<LabelSpot>& spots, const PageBox& area,
               const std::vector<PageBox>& obstacles);

}  // namespace cli
