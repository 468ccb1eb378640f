#include "cli/star_finder.h"

#include <algorithm>
#include <cmath>

#include "cli/svg_writer.h"
#include "nav/angles.h"

namespace cli {

namespace {

constexpr double kR = nav::kRadiansPerDegree;
// The page: 210 mm wide at four user units a millimetre; a panel for each listing, the sky
// on its left and the sets and the key on its right. Two listings fill an A4 page.
constexpr double kPageWidth = 840, kPageMm = 210, kHeader = 78, kPanel = 555;
constexpr double kRadius = 220, kCentreX = 290, kCentreDown = 300;
constexpr double kColumn = 575;  // the left edge of the panel's text column
constexpr const char* kGround = "#ffffff";
constexpr const char* kThreeColour = "#1f4e9c";
constexpr const char* kFourColour = "#d35400";
constexpr double kNameSize = 12;

// The colour of a body's dot: the Sun, the Moon, a planet or a star.
const char* DotColour(const std::string& name) {
  if (name.rfind("SUN", 0) == 0) return "#e67e22";
  if (name.rfind("MOON", 0) == 0) return "#7f8c8d";
  for (const char* planet : {"VENUS", "MARS", "JUPITER", "SATURN"}) {
    if (name == planet) return "#b03a2e";
  }
  return "#111111";
}

// Whether a set holds a body.
bool InSet(const FinderSet& set, const std::string& name) {
  if (!set.offered) return false;
  for (const FinderBody& b : set.bodies) {
    if (b.name == name) return true;
  }
  return false;
}

// The bearing of the ray where the altitude rings are labelled: the one farthest in azimuth
// from every body, among the bearings 20 degrees either side of the intercardinal points.
double RingLabelBearing(const FinderListing& l) {
  double best = 45, bestGap = -1;
  for (const double bearing : {25.0, 45.0, 65.0, 115.0, 135.0, 155.0, 205.0, 225.0, 245.0, 295.0, 315.0, 335.0}) {
    double gap = 360;
    for (const FinderBody& b : l.bodies) {
      gap = std::min(gap, std::fabs(std::remainder(b.zn - bearing, 360.0)));
    }
    if (gap > bestGap) {
      bestGap = gap;
      best = bearing;
    }
  }
  return best;
}

// The rim: the horizon, the altitude rings, the marks of azimuth and their numbers.
void DrawSky(SvgWriter& svg, Occupied& occupied, const SkyCircle& c, const FinderListing& l) {
  svg.Empty("circle", {{"class", "horizon"}, {"cx", c.centre.x}, {"cy", c.centre.y}, {"r", c.radius},
                       {"fill", "#f4f7fb"}, {"stroke", "#000000"}, {"stroke-width", 1.8}});
  for (int alt = 15; alt < 90; alt += 15) {
    svg.Empty("circle", {{"class", "ring"}, {"cx", c.centre.x}, {"cy", c.centre.y},
                         {"r", c.radius * (90 - alt) / 90.0}, {"fill", "none"}, {"stroke", "#9aa8b8"},
                         {"stroke-width", 0.9}, {"stroke-dasharray", alt % 30 == 0 ? "none" : "4 3"}});
  }
  svg.Empty("circle", {{"cx", c.centre.x}, {"cy", c.centre.y}, {"r", 2}, {"fill", "#9aa8b8"}});
  // The altitude of each ring, on the ray that is freest of bodies.
  const double bearing = RingLabelBearing(l);
  for (int alt = 15; alt < 90; alt += 15) {
    const PagePoint p = SkyPoint(c, alt, bearing);
    const std::string text = std::to_string(alt) + "\u00b0";
    const PageBox box = TextBox(text, 10, p.x, p.y + 3.5, 0);
    svg.Empty("rect", {{"x", box.left - 1}, {"y", box.top - 1}, {"width", box.right - box.left + 2},
                       {"height", box.bottom - box.top + 2}, {"fill", "#f4f7fb"}});
    svg.Text(text, {{"x", p.x}, {"y", p.y + 3.5}, {"font-size", 10}, {"text-anchor", "middle"}, {"fill", "#5d6d7e"}});
    occupied.boxes.push_back(box);
  }
  // Marks every 10 degrees, longer every 30; the numbers every 30, the cardinal letters.
  for (int zn = 0; zn < 360; zn += 10) {
    const double s = std::sin(zn * kR), co = -std::cos(zn * kR);
    const double inner = c.radius, outer = c.radius + (zn % 30 == 0 ? 10 : 6);
    svg.Empty("line", {{"class", "azimuth-mark"}, {"x1", c.centre.x + s * inner}, {"y1", c.centre.y + co * inner},
                       {"x2", c.centre.x + s * outer}, {"y2", c.centre.y + co * outer}, {"stroke", "#000000"},
                       {"stroke-width", 1.2}});
    if (zn % 30 != 0) continue;
    const bool cardinal = zn % 90 == 0;
    const char* letters[4] = {"N", "E", "S", "W"};
    char number[8];
    std::snprintf(number, sizeof number, "%03d", zn);
    const std::string text = cardinal ? letters[zn / 90] : number;
    const double size = cardinal ? 17 : 11;
    const double r = c.radius + (cardinal ? 24 : 21);
    const double x = c.centre.x + s * r, y = c.centre.y + co * r + size * 0.36;
    svg.Text(text, {{"x", x}, {"y", y}, {"font-size", size}, {"text-anchor", "middle"},
                    {"font-weight", cardinal ? "bold" : "normal"}});
    occupied.boxes.push_back(TextBox(text, size, x, y, 0));
  }
}

// A set as a closed figure through its bodies in order of azimuth.
void DrawSet(SvgWriter& svg, Occupied& occupied, const SkyCircle& c, const FinderSet& set, const char* colour,
             const char* dash, const char* cls) {
  if (!set.offered || set.bodies.size() < 2) return;
  std::vector<FinderBody> bodies = set.bodies;
  std::sort(bodies.begin(), bodies.end(), [](const FinderBody& a, const FinderBody& b) { return a.zn < b.zn; });
  std::string points;
  std::vector<PagePoint> page;
  for (const FinderBody& b : bodies) {
    page.push_back(SkyPoint(c, b.hc, b.zn));
    if (!points.empty()) points += ' ';
    points += SvgNumber(page.back().x);
    points += ',';
    points += SvgNumber(page.back().y);
  }
  svg.Empty("polygon", {{"class", cls}, {"points", points}, {"fill", colour}, {"fill-opacity", 0.06},
                        {"stroke", colour}, {"stroke-width", 2.4}, {"stroke-dasharray", dash},
                        {"stroke-linejoin", "round"}});
  for (std::size_t i = 0; i < page.size(); ++i) occupied.thin.push_back({page[i], page[(i + 1) % page.size()]});
}

// Spots around a dot of radius r: right, left, above, below, the corners, farther out.
std::vector<LabelSpot> SpotsAroundDot(const PagePoint& p, double r, double size) {
  return SpotsAround(p, {r + 3, r + 9, r + 17, r + 28}, size, SpotShape{0.75, 1, 0.8});
}

// The text column of a panel: a set with its bodies, or why there is none. Returns the next y.
double DrawSetText(SvgWriter& svg, const FinderSet& set, const char* heading, const char* colour, const char* dash,
                   double y) {
  svg.Empty("line", {{"x1", kColumn}, {"y1", y - 5}, {"x2", kColumn + 30}, {"y2", y - 5}, {"stroke", colour},
                     {"stroke-width", 2.4}, {"stroke-dasharray", dash}});
  svg.Text(heading, {{"x", kColumn + 38}, {"y", y}, {"font-size", 14}, {"font-weight", "bold"}, {"fill", colour}});
  y += 20;
  if (!set.offered) {
    for (const std::string& line : WrapText(set.none, 12, kPageWidth - 15 - kColumn)) {
      svg.Text(line, {{"x", kColumn}, {"y", y}, {"font-size", 12}});
      y += 16;
    }
    return y + 10;
  }
  for (const FinderBody& b : set.bodies) {
    svg.Text(b.name, {{"x", kColumn}, {"y", y}, {"font-size", 12}});
    svg.Text(PictureAngle(b.hc, 0, "", "-"), {{"x", kColumn + 150}, {"y", y}, {"font-size", 12},
                                              {"text-anchor", "end"}});
    svg.Text(PictureNumber(b.zn, 0) + "\u00b0", {{"x", kColumn + 200}, {"y", y}, {"font-size", 12},
                                                 {"text-anchor", "end"}});
    y += 16;
    // The Hs to preset, under the body's line as the text lists it beside the body.
    if (b.hasHs) {
      svg.Text("Hs " + (std::isnan(b.hs) ? std::string("none") : PictureAngle(b.hs, 1, "", "-")),
               {{"class", "hs"}, {"x", kColumn + 150}, {"y", y - 2}, {"font-size", 11}, {"text-anchor", "end"},
                {"fill", "#444444"}});
      y += 14;
    }
  }
  svg.Text("spread " + PictureNumber(std::round(set.spread), 0) + "\u00b0", {{"x", kColumn}, {"y", y},
                                                                             {"font-size", 12}, {"fill", "#444444"}});
  return y + 26;
}

// The key of the dots.
void DrawKey(SvgWriter& svg, double y) {
  svg.Text("Magnitude", {{"x", kColumn}, {"y", y}, {"font-size", 12}, {"font-weight", "bold"}});
  y += 20;
  double x = kColumn + 8;
  for (const int mag : {-1, 0, 1, 2}) {
    svg.Empty("circle", {{"cx", x}, {"cy", y - 4}, {"r", DotRadius(mag)}, {"fill", "#111111"}});
    svg.Text(std::to_string(mag), {{"x", x + 11}, {"y", y}, {"font-size", 11}});
    x += 52;
  }
  y += 20;
  svg.Empty("circle", {{"cx", kColumn + 8}, {"cy", y - 4}, {"r", 4}, {"fill", DotColour("MARS")}});
  svg.Text("planet", {{"x", kColumn + 19}, {"y", y}, {"font-size", 11}});
  svg.Empty("circle", {{"cx", kColumn + 88}, {"cy", y - 4}, {"r", 5}, {"fill", DotColour("MOON")}});
  svg.Text("Moon", {{"x", kColumn + 99}, {"y", y}, {"font-size", 11}});
  svg.Empty("circle", {{"cx", kColumn + 158}, {"cy", y - 4}, {"r", 5}, {"fill", DotColour("SUN")}});
  svg.Text("Sun", {{"x", kColumn + 169}, {"y", y}, {"font-size", 11}});
  y += 24;
  for (const char* line : {"Zenith at the centre, horizon at the", "rim, rings every 15\u00b0 of altitude;",
                           "north up, azimuth clockwise as on", "the compass."}) {
    svg.Text(line, {{"x", kColumn}, {"y", y}, {"font-size", 11}, {"fill", "#444444"}});
    y += 15;
  }
}

// One listing: its title, the sky with its bodies and sets, the text column.
void DrawListing(SvgWriter& svg, const FinderListing& l, double top) {
  svg.Begin("g", {{"class", "listing"}});
  svg.Text(l.title, {{"x", 30}, {"y", top + 26}, {"font-size", 16}, {"font-weight", "bold"}});
  double textY = top + 70;
  if (!l.listed) {
    for (const std::string& line : WrapText(l.note, 14, kPageWidth - 60)) {
      svg.Text(line, {{"x", 30}, {"y", textY}, {"font-size", 14}});
      textY += 20;
    }
    svg.End();
    return;
  }
  const SkyCircle c{{kCentreX, top + kCentreDown}, kRadius};
  Occupied occupied;
  DrawSky(svg, occupied, c, l);
  DrawSet(svg, occupied, c, l.four, kFourColour, "9 5", "set four");
  DrawSet(svg, occupied, c, l.three, kThreeColour, "none", "set three");
  // The dots, each body's room taken before any name is placed.
  std::vector<PagePoint> at;
  for (const FinderBody& b : l.bodies) {
    at.push_back(SkyPoint(c, b.hc, b.zn));
    const double r = DotRadius(b.magnitude) + (InSet(l.four, b.name) ? 7 : (InSet(l.three, b.name) ? 4 : 0));
    occupied.boxes.push_back({at.back().x - r - 1, at.back().y - r - 1, at.back().x + r + 1, at.back().y + r + 1});
  }
  for (std::size_t i = 0; i < l.bodies.size(); ++i) {
    const FinderBody& b = l.bodies[i];
    const double r = DotRadius(b.magnitude);
    if (InSet(l.four, b.name)) {
      svg.Empty("circle", {{"cx", at[i].x}, {"cy", at[i].y}, {"r", r + 6}, {"fill", "none"}, {"stroke", kFourColour},
                           {"stroke-width", 2}});
    }
    if (InSet(l.three, b.name)) {
      svg.Empty("circle", {{"cx", at[i].x}, {"cy", at[i].y}, {"r", r + 3}, {"fill", "none"},
                           {"stroke", kThreeColour}, {"stroke-width", 2}});
    }
    svg.Empty("circle", {{"class", "body"}, {"cx", at[i].x}, {"cy", at[i].y}, {"r", r}, {"fill", DotColour(b.name)}});
  }
  // The names: the bodies of the sets first, so that they get the best places.
  const PageBox area{top > 0 ? 8.0 : 8.0, top + 36, kColumn - 8, top + kPanel - 4};
  for (const int pass : {0, 1}) {
    for (std::size_t i = 0; i < l.bodies.size(); ++i) {
      const FinderBody& b = l.bodies[i];
      const bool chosen = InSet(l.three, b.name) || InSet(l.four, b.name);
      if (chosen != (pass == 0)) continue;
      const double r = DotRadius(b.magnitude) + (InSet(l.four, b.name) ? 7 : (InSet(l.three, b.name) ? 4 : 0));
      const double size = chosen ? kNameSize + 1 : kNameSize;
      const std::vector<LabelSpot> spots = SpotsAroundDot(at[i], r, size);
      const int spot = DrawLabel(svg, occupied, "#f4f7fb", b.name, size, spots, area,
                                 chosen ? "#000000" : "#333333", true, chosen ? "bold" : "normal");
      // A name set apart from its dot is tied to it by a leader.
      if (spot >= kSpotsAtOneDistance * 2) {
        const LabelSpot& s = spots[static_cast<std::size_t>(spot)];
        const PageBox box = TextBox(b.name, size, s.x, s.y, s.anchor);
        const PagePoint near{std::clamp(at[i].x, box.left, box.right), std::clamp(at[i].y, box.top, box.bottom)};
        const double length = std::hypot(near.x - at[i].x, near.y - at[i].y);
        if (length > r + 2) {
          const double ux = (near.x - at[i].x) / length, uy = (near.y - at[i].y) / length;
          svg.Empty("line", {{"class", "leader"}, {"x1", at[i].x + ux * (r + 1)}, {"y1", at[i].y + uy * (r + 1)},
                             {"x2", near.x}, {"y2", near.y}, {"stroke", "#555555"}, {"stroke-width", 0.8}});
        }
      }
    }
  }
  // The text column: the note of a day sky, the sets, the key.
  if (!l.note.empty()) {
    for (const std::string& line : WrapText(l.note, 12, kPageWidth - 15 - kColumn)) {
      svg.Text(line, {{"x", kColumn}, {"y", textY}, {"font-size", 12}, {"fill", "#7b241c"}});
      textY += 16;
    }
    textY += 12;
  }
  textY = DrawSetText(svg, l.three, "Three bodies", kThreeColour, "none", textY);
  textY = DrawSetText(svg, l.four, "Four bodies", kFourColour, "9 5", textY);
  DrawKey(svg, textY + 6);
  svg.End();
}

}  // namespace

PagePoint SkyPoint(const SkyCircle& c, double hc, double zn) {
  const double r = c.radius * (90.0 - hc) / 90.0;
  return {c.centre.x + r * std::sin(zn * kR), c.centre.y - r * std::cos(zn * kR)};
}

// Two units a magnitude, from 8.5 for magnitude -3.5 and brighter to 2 for 2.5 and fainter.
double DotRadius(double magnitude) { return std::clamp(4.5 - 1.1 * magnitude, 2.0, 8.5); }

std::string DrawStarFinder(const StarFinder& f) {
  const double height = kHeader + kPanel * static_cast<double>(std::max<std::size_t>(f.listings.size(), 1)) + 10;
  SvgWriter svg(kPageWidth, height, kPageMm);
  svg.Empty("rect", {{"x", 0}, {"y", 0}, {"width", kPageWidth}, {"height", height}, {"fill", kGround}});
  svg.Text("Star finder  " + PictureAngle(f.latitude, 1, "N", "S") + "  " + PictureAngle(f.longitude, 1, "E", "W") +
               "  " + f.date + "  ZD " + f.zone,
           {{"x", 30}, {"y", 42}, {"font-size", 22}, {"font-weight", "bold"}});
  svg.Text("Zone time ZT and universal time UT (ZT + ZD = UT); the bodies from 10\u00b0 to 75\u00b0, the sets from "
           "15\u00b0 to 70\u00b0.",
           {{"x", 30}, {"y", 66}, {"font-size", 13}, {"fill", "#444444"}});
  for (std::size_t i = 0; i < f.listings.size(); ++i) {
    const double top = kHeader + kPanel * static_cast<double>(i);
    if (i > 0) {
      svg.Empty("line", {{"x1", 20}, {"y1", top}, {"x2", kPageWidth - 20}, {"y2", top}, {"stroke", "#9aa8b8"},
                         {"stroke-width", 1}});
    }
    DrawListing(svg, f.listings[i], top);
  }
  return svg.Document();
}

}  // namespace cli
