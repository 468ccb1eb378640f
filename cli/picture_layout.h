// The geometry shared by the pictures: boxes on the page, the room a text takes, and the
// placing of a label where it covers no other label, dot or mark.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

// A point of the page, user units, x to the right and y down.
struct PagePoint {
  double x = 0, y = 0;
};

// A straight piece of the page.
struct PageSegment {
  PagePoint a, b;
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

// How the spots of a label sit around a point: a corner spot lies `corner` of the distance
// along each axis; a spot above is lifted `lift` more; a spot below (or a lower corner) drops
// `below` times the text size more, so that its top, not its base line, keeps the distance.
struct SpotShape {
  double corner = 0.7, lift = 0, below = 0.7;
};

// The spots around a point at which a label may stand, nearest first.
// Given: p, the point; distances, from it (user units, nearest first); size, the text's;
//   shape.
// Returns: for each distance in turn eight spots: right, left, above, below and the four
//   corners (upper right, upper left, lower right, lower left), each anchored away from p.
std::vector<LabelSpot> SpotsAround(const PagePoint& p, const std::vector<double>& distances, double size,
                                   const SpotShape& shape);

// The spots that SpotsAround gives at each distance.
inline constexpr int kSpotsAtOneDistance = 8;

// The room a label takes on the page: its box, or for a turned label a chain of small boxes
// along its base line that covers it.
std::vector<PageBox> LabelFootprint(std::string_view text, double size, const LabelSpot& spot);

// Chooses the first spot where the label lies inside the area and covers no obstacle.
// Given: text, size; spots, in order of preference; area; obstacles, the boxes of what
//   is drawn already (labels, dots, marks).
// Returns: the index of the spot chosen, or -1 when every spot covers something.
int PlaceLabel(std::string_view text, double size, const std::vector<LabelSpot>& spots, const PageBox& area,
               const std::vector<PageBox>& obstacles);

// The piece of a segment inside a box.
// Given: area, the box; s, the segment.
// Returns: false when no piece of it lies inside; else true with s cut to the box's edges.
bool ClipToArea(const PageBox& area, PageSegment& s);

// Whether a segment crosses a box.
bool Crosses(const PageSegment& segment, const PageBox& box);

// What is drawn already and what a label must not cover.
struct Occupied {
  std::vector<PageBox> boxes;         // labels, dots, marks
  std::vector<PageSegment> segments;  // lines a label must keep off
  std::vector<PageSegment> thin;      // lines a label may cover at need
};

// Chooses a spot for a label: the first that covers nothing occupied; failing that, one
// that covers only thin lines; failing that, when `always`, one that covers no box, else the
// first spot.
// Returns: the index of the spot, or -1 (only when not `always`, or without spots).
int ChooseSpot(std::string_view text, double size, const std::vector<LabelSpot>& spots, const PageBox& area,
               const Occupied& occupied, bool always);

// How many lines of text above and below a label may be stacked from its spots when each of
// them covers another label.
inline constexpr int kStackedLines = 6;

// The spots, then each of them moved up and down by one to kStackedLines lines of text of
// the size, nearest first.
std::vector<LabelSpot> WithStackedSpots(const std::vector<LabelSpot>& spots, double size);

class SvgWriter;

// Places a label at the spot ChooseSpot gives and draws it turned as the spot says, on a
// ground of the colour given that hides the grid beneath; what it covers joins occupied.
// Returns: the index of the spot used, or -1 (nothing drawn) when no spot is chosen.
int DrawLabel(SvgWriter& svg, Occupied& occupied, const char* ground, const std::string& text, double size,
               const std::vector<LabelSpot>& spots, const PageBox& area, const char* colour, bool always,
               const char* weight = "normal");

// An angle as the pictures write it, "45°16.6'N": whole degrees, minutes to the decimals
// given (0 or 1), the letter of its sign (positive, negative); zero takes the positive one.
std::string PictureAngle(double degrees, int decimals, const char* positive, const char* negative);

// A number with the decimals given, never -0.
std::string PictureNumber(double value, int decimals);

// Breaks a text into lines no wider than width at the font size given, at spaces.
std::vector<std::string> WrapText(const std::string& text, double size, double width);

}  // namespace cli
