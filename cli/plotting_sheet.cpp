#include "cli/plotting_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cli/svg_writer.h"
#include "nav/angles.h"

namespace cli {

namespace {

constexpr double kR = nav::kRadiansPerDegree;
// The page: A4 portrait at four user units a millimetre, the plotting area a square below
// the title, the scale and the table of lines below it.
constexpr double kPageWidth = 840, kPageHeight = 1188, kPageMm = 210;
constexpr PageBox kArea{90, 130, 810, 850};
// The least cosine of the latitude used for the longitude scale: within 3 degrees of a pole
// a plotting sheet no longer serves, and the grid would run away.
constexpr double kLeastCos = 0.05;
// Steps of the grid, minutes of arc, and of the scale bar, nautical miles.
constexpr double kGridSteps[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 20, 30, 60, 120, 300, 600, 1200};
constexpr double kBarSteps[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
// The colours of the lines in their order, and of the outlier.
constexpr const char* kLineColours[] = {"#1f4e9c", "#2e7d32", "#6a1b9a", "#8d5a00", "#00838f", "#37474f", "#ad1457"};
constexpr const char* kOutlierColour = "#d00000";
constexpr const char* kSheetGround = "#fbfcfd";
constexpr double kLabelSize = 13, kGridLabelSize = 12;
// The width the note of the lines left out may take below the title, user units.
constexpr double kNoteWidth = 720;


// The time of a stamp, "17:08" or "17:08:30".
std::string TimeOfStamp(const std::string& stamp) {
  if (stamp.size() < 19) return stamp;
  const std::string t = stamp.substr(11, 8);
  return t.compare(5, 3, ":00") == 0 ? t.substr(0, 5) : t;
}

// The first step of a table that gives no more than `most` steps over span.
double StepFor(const double* steps, std::size_t count, double span, double most) {
  for (std::size_t i = 0; i < count; ++i) {
    if (span / steps[i] <= most) return steps[i];
  }
  return steps[count - 1];
}

// The page direction of a bearing: east is +x and north -y.
PagePoint Direction(double bearing) { return {std::sin(bearing * kR), -std::cos(bearing * kR)}; }

// Spots around a point of the sheet (the fix, the DR, an assumed position), at growing
// distances.
std::vector<LabelSpot> SpotsAround(const PagePoint& p, double size) {
  return SpotsAround(p, {9.0, 16.0, 26.0, 40.0, 56.0, 75.0}, size, SpotShape{0.7, 0, 0.7});
}

// Spots along a segment, the text turned to lie along it and read from the left: near its
// ends first, then towards its middle, above the line and below it.
std::vector<LabelSpot> SpotsAlong(const PageSegment& s, double size) {
  std::vector<LabelSpot> spots;
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  const double length = std::hypot(dx, dy);
  if (length == 0) return spots;
  double angle = std::atan2(dy, dx) / kR;
  if (angle > 90) angle -= 180;
  if (angle <= -90) angle += 180;
  // Up from the text's base line.
  const double vx = std::sin(angle * kR), vy = -std::cos(angle * kR);
  for (int k = 0; k <= 16; ++k) {
    // From the ends in: 0.84, 0.16, 0.79, 0.21, ... 0.5.
    const double t = k % 2 == 0 ? 0.84 - 0.0425 * k / 2 : 0.16 + 0.0425 * (k - 1) / 2;
    const PagePoint p{s.a.x + t * dx, s.a.y + t * dy};
    spots.push_back({p.x + vx * 5, p.y + vy * 5, 0, angle});
    spots.push_back({p.x - vx * (0.8 * size + 5), p.y - vy * (0.8 * size + 5), 0, angle});
  }
  return spots;
}

// An arrow head at `tip` pointing along a bearing.
void ArrowHead(SvgWriter& svg, const PagePoint& tip, double bearing, const char* colour) {
  const PagePoint d = Direction(bearing), n{-d.y, d.x};
  const PagePoint b{tip.x - 13 * d.x, tip.y - 13 * d.y};
  const std::string points = SvgNumber(tip.x) + "," + SvgNumber(tip.y) + " " + SvgNumber(b.x + 5 * n.x) + "," +
                             SvgNumber(b.y + 5 * n.y) + " " + SvgNumber(b.x - 5 * n.x) + "," + SvgNumber(b.y - 5 * n.y);
  svg.Empty("polygon", {{"class", "arrow"}, {"points", points}, {"fill", colour}});
}

void Line(SvgWriter& svg, const PageSegment& s, const char* colour, double width, const char* cls,
          const char* dash = nullptr) {
  if (dash != nullptr) {
    svg.Empty("line", {{"class", cls}, {"x1", s.a.x}, {"y1", s.a.y}, {"x2", s.b.x}, {"y2", s.b.y},
                       {"stroke", colour}, {"stroke-width", width}, {"stroke-dasharray", dash}});
  } else {
    svg.Empty("line", {{"class", cls}, {"x1", s.a.x}, {"y1", s.a.y}, {"x2", s.b.x}, {"y2", s.b.y},
                       {"stroke", colour}, {"stroke-width", width}});
  }
}

// The grid: parallels and meridians at a round step, labelled at the left and the foot.
void DrawGrid(SvgWriter& svg, const SheetFrame& f) {
  const double spanMiles = (f.area.right - f.area.left) / f.pixelsPerMile;
  const double latStep = StepFor(kGridSteps, std::size(kGridSteps), spanMiles, 8);
  const double lonStep = StepFor(kGridSteps, std::size(kGridSteps), spanMiles / f.cosLatitude, 8);
  const double cx = (f.area.left + f.area.right) / 2, cy = (f.area.top + f.area.bottom) / 2;
  const double halfMiles = spanMiles / 2;
  svg.Begin("g", {{"class", "grid"}});
  // Parallels: minutes of latitude from the centre.
  const double lat0 = f.latitude * 60.0;
  for (long k = static_cast<long>(std::ceil((lat0 - halfMiles) / latStep));
       k * latStep <= lat0 + halfMiles; ++k) {
    const double minutes = k * latStep;
    const double y = cy - (minutes - lat0) * f.pixelsPerMile;
    if (y < f.area.top || y > f.area.bottom || std::fabs(minutes) > 90 * 60) continue;
    const bool whole = std::fmod(std::fabs(minutes), 60.0) < 1e-6;
    svg.Empty("line", {{"x1", f.area.left}, {"y1", y}, {"x2", f.area.right}, {"y2", y},
                       {"stroke", whole ? "#7a8a99" : "#c3ccd5"}, {"stroke-width", whole ? 1.2 : 0.8}});
    svg.Text(PictureAngle(minutes / 60.0, latStep < 1 ? 1 : 0, "N", "S"),
             {{"x", f.area.left - 5}, {"y", y + 4}, {"font-size", kGridLabelSize}, {"text-anchor", "end"},
              {"fill", "#333333"}});
  }
  // Meridians: minutes of longitude from the centre, cosLatitude miles each.
  const double lonHalf = halfMiles / f.cosLatitude;
  const double lon0 = f.longitude * 60.0;
  const long first = static_cast<long>(std::ceil((lon0 - lonHalf) / lonStep));
  const long last = static_cast<long>(std::floor((lon0 + lonHalf) / lonStep));
  for (long k = first; k <= last && k - first < 200; ++k) {
    const double minutes = k * lonStep;
    const double offset = minutes - lon0;
    const double x = cx + offset * f.cosLatitude * f.pixelsPerMile;
    if (x < f.area.left || x > f.area.right) continue;
    const double lon = nav::NormSignedDegreesOf(minutes / 60.0);
    const bool whole = std::fmod(std::fabs(minutes), 60.0) < 1e-6;
    svg.Empty("line", {{"x1", x}, {"y1", f.area.top}, {"x2", x}, {"y2", f.area.bottom},
                       {"stroke", whole ? "#7a8a99" : "#c3ccd5"}, {"stroke-width", whole ? 1.2 : 0.8}});
    svg.Text(PictureAngle(lon, lonStep < 1 ? 1 : 0, "E", "W"),
             {{"x", x}, {"y", f.area.bottom + 17}, {"font-size", kGridLabelSize}, {"text-anchor", "middle"},
              {"fill", "#333333"}});
  }
  svg.End();
}

// The scale of miles under the plotting area: alternate black and white bars.
void DrawScaleBar(SvgWriter& svg, const SheetFrame& f, double y) {
  const double spanMiles = (f.area.right - f.area.left) / f.pixelsPerMile;
  const double miles = StepFor(kBarSteps, std::size(kBarSteps), spanMiles, 4);
  const double length = miles * f.pixelsPerMile;
  const double x = f.area.left;
  svg.Begin("g", {{"class", "scale"}});
  for (int i = 0; i < 4; ++i) {
    svg.Empty("rect", {{"x", x + i * length / 4}, {"y", y}, {"width", length / 4}, {"height", 7},
                       {"fill", i % 2 == 0 ? "#000000" : "#ffffff"}, {"stroke", "#000000"}, {"stroke-width", 1}});
  }
  svg.Text("0", {{"x", x}, {"y", y + 23}, {"font-size", kGridLabelSize}, {"text-anchor", "middle"}});
  svg.Text(SvgNumber(miles / 2), {{"x", x + length / 2}, {"y", y + 23}, {"font-size", kGridLabelSize},
                                  {"text-anchor", "middle"}});
  svg.Text(SvgNumber(miles) + " nautical miles", {{"x", x + length}, {"y", y + 23},
                                                  {"font-size", kGridLabelSize}, {"text-anchor", "start"}});
  svg.End();
}

// The intercept as the navigator writes it: "5.0' A" or "6.4' T".
std::string InterceptText(double intercept) {
  return PictureNumber(std::fabs(intercept), 1) + "' " + (intercept >= 0 ? "A" : "T");
}

// The name of a line: its body, and for a run the sights fitted into it.
std::string LineName(const SheetLine& l) {
  return l.kind == SheetLine::Kind::Run ? l.body + " (run of " + std::to_string(l.sights) + ")" : l.body;
}

// The table of lines below the sheet.
void DrawTable(SvgWriter& svg, const std::vector<SheetLine>& lines, double top) {
  const double columns[] = {90, 150, 330, 420, 510, 630, 750};
  const char* heads[] = {"", "Body", "UT", "Zn", "Intercept", "Residual", ""};
  svg.Begin("g", {{"class", "table"}, {"font-size", kLabelSize}});
  for (int c = 1; c < 6; ++c) svg.Text(heads[c], {{"x", columns[c]}, {"y", top}, {"font-weight", "bold"}});
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const SheetLine& l = lines[i];
    const double y = top + 22.0 * static_cast<double>(i + 1);
    const char* colour = l.outlier ? kOutlierColour : kLineColours[i % std::size(kLineColours)];
    Line(svg, {{columns[0], y - 5}, {columns[0] + 45, y - 5}}, colour, l.outlier ? 2.5 : 2, "key",
         l.outlier ? "9 5" : nullptr);
    svg.Text(LineName(l), {{"x", columns[1]}, {"y", y}});
    svg.Text(TimeOfStamp(l.ut), {{"x", columns[2]}, {"y", y}});
    svg.Text(PictureNumber(l.azimuth, 1) + "\u00b0", {{"x", columns[3]}, {"y", y}});
    svg.Text(InterceptText(l.intercept), {{"x", columns[4]}, {"y", y}});
    svg.Text(PictureNumber(l.residual, 2) + " nmi", {{"x", columns[5]}, {"y", y}});
    if (l.outlier) {
      svg.Text(l.leftOut ? "left out" : "outlier",
               {{"x", columns[6]}, {"y", y}, {"fill", kOutlierColour}, {"font-weight", "bold"}});
    }
  }
  svg.End();
}

}  // namespace

PagePoint ToPage(const SheetFrame& f, double latitude, double longitude) {
  const double cx = (f.area.left + f.area.right) / 2, cy = (f.area.top + f.area.bottom) / 2;
  const double east = nav::NormSignedDegreesOf(longitude - f.longitude) * 60.0 * f.cosLatitude;
  const double north = (latitude - f.latitude) * 60.0;
  return {cx + east * f.pixelsPerMile, cy - north * f.pixelsPerMile};
}

PagePoint Toward(const SheetFrame& f, const PagePoint& from, double bearing, double miles) {
  const PagePoint d = Direction(bearing);
  return {from.x + d.x * miles * f.pixelsPerMile, from.y + d.y * miles * f.pixelsPerMile};
}

void AdvancedPosition(const SheetLine& l, double& latitude, double& longitude) {
  latitude = l.assumedLatitude + l.runNorth / 60.0;
  const double mid = (l.assumedLatitude + latitude) / 2.0;
  longitude = l.assumedLongitude + l.runEast / (60.0 * std::max(std::cos(mid * kR), kLeastCos));
}

// An intercept away (positive) lies on the far side of the assumed position from the body.
PagePoint InterceptPoint(const SheetFrame& f, const SheetLine& l) {
  double lat = 0, lon = 0;
  AdvancedPosition(l, lat, lon);
  return Toward(f, ToPage(f, lat, lon), l.azimuth, -l.intercept);
}

// The line runs along the bearing Zn + 90 through the intercept point, as far as the area.
bool LineAcrossSheet(const SheetFrame& f, const SheetLine& l, PageSegment& segment) {
  const PagePoint p = InterceptPoint(f, l);
  const PagePoint d = Direction(l.azimuth + 90.0);
  const double reach = 4 * ((f.area.right - f.area.left) + (f.area.bottom - f.area.top)) +
                       std::fabs(p.x - f.area.left) + std::fabs(p.y - f.area.top);
  segment = {{p.x - reach * d.x, p.y - reach * d.y}, {p.x + reach * d.x, p.y + reach * d.y}};
  return ClipToArea(f.area, segment);
}

EllipseOnPage EllipseOf(const SheetFrame& f, const PlotSheet& s) {
  EllipseOnPage e;
  e.centre = ToPage(f, s.fixLatitude, s.fixLongitude);
  e.major = {Toward(f, e.centre, s.orientation, -s.semiMajor), Toward(f, e.centre, s.orientation, s.semiMajor)};
  e.minor = {Toward(f, e.centre, s.orientation + 90, -s.semiMinor),
             Toward(f, e.centre, s.orientation + 90, s.semiMinor)};
  e.rx = s.semiMajor * f.pixelsPerMile;
  e.ry = s.semiMinor * f.pixelsPerMile;
  // The x axis points at 090; turning it clockwise (as SVG turns with y down) by
  // orientation - 90 lays it on the major axis.
  e.rotation = s.orientation - 90.0;
  return e;
}

namespace {

// The frame the points to show are placed in before the sheet is scaled: at the fix, a
// mile to a user unit.
SheetFrame PlacingFrame(const PlotSheet& s) {
  SheetFrame f;
  f.area = kArea;
  f.latitude = s.fixLatitude;
  f.longitude = s.fixLongitude;
  f.cosLatitude = std::max(std::cos(s.fixLatitude * kR), kLeastCos);
  f.pixelsPerMile = 1;
  return f;
}

// The box grown to hold p; a box takes the first of equal values, so that boxes grown in
// turn and then joined hold what one box grown over all gives.
PageBox Grown(const PageBox& box, const PagePoint& p) {
  return {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
}

}  // namespace

void AddSheetLine(PlotSheet& sheet, const SheetLine& line) {
  if (sheet.keepEveryLine || sheet.lines.size() < kSheetMostLines) {
    sheet.lines.push_back(line);
    return;
  }
  SheetLinesBeyond& b = sheet.beyond;
  ++b.count;
  if (line.inFix) ++b.inFix;
  if (!line.framed) return;
  const SheetFrame f = PlacingFrame(sheet);
  double lat = 0, lon = 0;
  AdvancedPosition(line, lat, lon);
  for (const PagePoint& p : {ToPage(f, lat, lon), InterceptPoint(f, line)}) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    b.box = b.framed ? Grown(b.box, p) : PageBox{p.x, p.y, p.x, p.y};
    b.framed = true;
  }
}

// Every point to show, in miles from the fix, then the centre and the span of their box.
SheetFrame FrameOf(const PlotSheet& s) {
  SheetFrame f = PlacingFrame(s);
  const double cx = (f.area.left + f.area.right) / 2, cy = (f.area.top + f.area.bottom) / 2;
  std::vector<PagePoint> points{ToPage(f, s.drLatitude, s.drLongitude)};
  if (s.hasGnss && s.gnssError <= kSheetGnssMostMiles) points.push_back(ToPage(f, s.gnssLatitude, s.gnssLongitude));
  const double reach = std::max(s.semiMajor, 0.0);
  points.push_back({cx - reach, cy - reach});
  points.push_back({cx + reach, cy + reach});
  for (const SheetLine& l : s.lines) {
    if (!l.framed) continue;
    double lat = 0, lon = 0;
    AdvancedPosition(l, lat, lon);
    points.push_back(ToPage(f, lat, lon));
    points.push_back(InterceptPoint(f, l));
  }
  PageBox box{cx, cy, cx, cy};
  for (const PagePoint& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    box = Grown(box, p);
  }
  // The lines beyond, after them.
  if (s.beyond.framed) {
    const PageBox& b = s.beyond.box;
    box = {std::min(box.left, b.left), std::min(box.top, b.top), std::max(box.right, b.right),
           std::max(box.bottom, b.bottom)};
  }
  const double east = (box.left + box.right) / 2 - cx, north = cy - (box.top + box.bottom) / 2;
  const double span = std::max({box.right - box.left, box.bottom - box.top, 2.0 / 1.4}) * 1.4;
  f.latitude = s.fixLatitude + north / 60.0;
  f.longitude = s.fixLongitude + east / (60.0 * f.cosLatitude);
  // The sheet's longitude scale is that of its middle latitude.
  f.cosLatitude = std::max(std::cos(f.latitude * kR), kLeastCos);
  f.pixelsPerMile = (f.area.right - f.area.left) / span;
  return f;
}

// The note of the lines left out, as much of it as fits the width.
std::string LeftOutNote(const std::vector<std::string>& leftOut) {
  std::string note = "Left out of the fix (red, dashed): ";
  for (std::size_t i = 0; i < leftOut.size(); ++i) {
    const std::string more = " and " + std::to_string(leftOut.size() - i) + " more";
    const std::string next = note + (i > 0 ? "; " : "") + leftOut[i];
    const bool last = i + 1 == leftOut.size();
    if (TextWidth(next + (last ? "" : more), 13) > kNoteWidth) return note + more;
    note = next;
  }
  return note;
}

std::string DrawPlottingSheet(const PlotSheet& s) {
  const SheetFrame f = FrameOf(s);
  // The lines drawn: the first of the sheet, as many as a sheet shows.
  const std::vector<SheetLine> lines(s.lines.begin(),
                                     s.lines.begin() + static_cast<long>(std::min(s.lines.size(), kSheetMostLines)));
  const std::size_t all = SheetLineCount(s);
  const double tableTop = f.area.bottom + (lines.size() < all ? 152 : 135) + (s.hasGnss ? 17 : 0);
  const double height = std::max(kPageHeight, tableTop + 22.0 * static_cast<double>(lines.size()) + 30);
  SvgWriter svg(kPageWidth, height, kPageMm);
  svg.Empty("rect", {{"x", 0}, {"y", 0}, {"width", kPageWidth}, {"height", height}, {"fill", "#ffffff"}});
  // The title: what the sheet shows, the fix and its ellipse.
  const std::size_t inFix =
      static_cast<std::size_t>(std::count_if(s.lines.begin(), s.lines.end(), [](const SheetLine& l) { return l.inFix; })) +
      s.beyond.inFix;
  svg.Text("Plotting sheet: fix of " + std::to_string(inFix) + " lines at " + s.ut.substr(0, 10) + " " +
               TimeOfStamp(s.ut) + " UT",
           {{"x", 40}, {"y", 42}, {"font-size", 22}, {"font-weight", "bold"}});
  svg.Text("Fix " + PictureAngle(s.fixLatitude, 1, "N", "S") + " " + PictureAngle(s.fixLongitude, 1, "E", "W") +
               "     DR " + PictureAngle(s.drLatitude, 1, "N", "S") + " " +
               PictureAngle(s.drLongitude, 1, "E", "W"),
           {{"x", 40}, {"y", 70}, {"font-size", 15}});
  svg.Text("95 % ellipse " + PictureNumber(s.semiMajor, 2) + " \u00d7 " + PictureNumber(s.semiMinor, 2) +
               " nmi, major axis " + PictureNumber(s.orientation, 1) + "\u00b0     \u03c3 " + PictureNumber(s.sigma, 2) +
               " nmi a line",
           {{"x", 40}, {"y", 94}, {"font-size", 15}});
  if (!s.leftOut.empty()) {
    svg.Text(LeftOutNote(s.leftOut), {{"x", 40}, {"y", 117}, {"font-size", 13}, {"fill", kOutlierColour}});
  }
  // North up: the arrow beside the title.
  svg.Empty("line", {{"x1", 790}, {"y1", 100}, {"x2", 790}, {"y2", 48}, {"stroke", "#000000"}, {"stroke-width", 2}});
  ArrowHead(svg, {790, 40}, 0, "#000000");
  svg.Text("N", {{"x", 790}, {"y", 116}, {"font-size", 14}, {"text-anchor", "middle"}, {"font-weight", "bold"}});
  svg.Empty("rect", {{"x", f.area.left}, {"y", f.area.top}, {"width", f.area.right - f.area.left},
                     {"height", f.area.bottom - f.area.top}, {"fill", kSheetGround}, {"stroke", "none"}});
  DrawGrid(svg, f);
  Occupied occupied;
  // The ellipse, under the lines.
  const EllipseOnPage e = EllipseOf(f, s);
  svg.Empty("ellipse", {{"class", "ellipse"}, {"cx", e.centre.x}, {"cy", e.centre.y}, {"rx", e.rx}, {"ry", e.ry},
                        {"transform", "rotate(" + SvgNumber(e.rotation) + " " + SvgNumber(e.centre.x) + " " +
                                          SvgNumber(e.centre.y) + ")"},
                        {"fill", "#e65100"}, {"fill-opacity", 0.12}, {"stroke", "#e65100"}, {"stroke-width", 1.5}});
  // Labels keep off the ellipse's outline, taken as a polygon of 36 sides.
  for (int k = 0; k < 36; ++k) {
    const auto rim = [&](int j) {
      const double t = j * 10.0 * kR, r = e.rotation * kR;
      return PagePoint{e.centre.x + e.rx * std::cos(t) * std::cos(r) - e.ry * std::sin(t) * std::sin(r),
                       e.centre.y + e.rx * std::cos(t) * std::sin(r) + e.ry * std::sin(t) * std::cos(r)};
    };
    occupied.segments.push_back({rim(k), rim(k + 1)});
  }
  const PagePoint fix = e.centre;
  const PagePoint dr = ToPage(f, s.drLatitude, s.drLongitude);
  occupied.boxes.push_back({fix.x - 9, fix.y - 9, fix.x + 9, fix.y + 9});
  occupied.boxes.push_back({dr.x - 9, dr.y - 10, dr.x + 9, dr.y + 5});
  // The lines, their azimuth lines and residuals.
  std::vector<PageSegment> across(lines.size());
  std::vector<bool> shown(lines.size());
  std::vector<PagePoint> assumed(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const SheetLine& l = lines[i];
    const char* colour = l.outlier ? kOutlierColour : kLineColours[i % std::size(kLineColours)];
    double lat = 0, lon = 0;
    AdvancedPosition(l, lat, lon);
    assumed[i] = ToPage(f, lat, lon);
    svg.Begin("g", {{"class", l.outlier ? "line outlier" : "line"}});
    shown[i] = LineAcrossSheet(f, l, across[i]);
    if (shown[i]) {
      Line(svg, across[i], colour, l.outlier ? 2.8 : 2, "lop", l.outlier ? "12 6" : nullptr);
      occupied.segments.push_back(across[i]);
    }
    // The azimuth line from the assumed position through the intercept point toward the body.
    const double back = std::min(0.0, -l.intercept) * f.pixelsPerMile;
    const double ahead = std::max(-l.intercept * f.pixelsPerMile + 30, 55.0);
    const PagePoint d = Direction(l.azimuth);
    PageSegment zn{{assumed[i].x + back * d.x, assumed[i].y + back * d.y},
                   {assumed[i].x + ahead * d.x, assumed[i].y + ahead * d.y}};
    const PagePoint tipWanted = zn.b;
    if (ClipToArea(f.area, zn)) {
      Line(svg, zn, colour, 1.3, "azimuth", "5 3");
      occupied.thin.push_back(zn);
      if (std::hypot(zn.b.x - tipWanted.x, zn.b.y - tipWanted.y) < 0.5) {
        ArrowHead(svg, zn.b, l.azimuth, colour);
        occupied.boxes.push_back({zn.b.x - 9, zn.b.y - 9, zn.b.x + 9, zn.b.y + 9});
      }
    }
    // The residual: from the fix at right angles to the line, as far as the line.
    const PageSegment r{fix, Toward(f, fix, l.fixAzimuth, l.residual)};
    svg.Empty("line", {{"class", "residual"}, {"x1", r.a.x}, {"y1", r.a.y}, {"x2", r.b.x}, {"y2", r.b.y},
                       {"stroke", colour}, {"stroke-width", 3}, {"stroke-linecap", "round"}, {"stroke-opacity", 0.7}});
    svg.End();
  }
  // The marks: the assumed positions apart from the DR, the DR and the fix.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const PagePoint& a = assumed[i];
    if (std::hypot(a.x - dr.x, a.y - dr.y) < 4) continue;
    svg.Empty("rect", {{"class", "assumed"}, {"x", a.x - 4}, {"y", a.y - 4}, {"width", 8}, {"height", 8},
                       {"fill", "#ffffff"}, {"stroke", "#000000"}, {"stroke-width", 1.3}});
    occupied.boxes.push_back({a.x - 5, a.y - 5, a.x + 5, a.y + 5});
  }
  svg.Empty("path", {{"class", "dr"},
                     {"d", "M " + SvgNumber(dr.x - 8) + " " + SvgNumber(dr.y) + " A 8 8 0 0 1 " + SvgNumber(dr.x + 8) +
                               " " + SvgNumber(dr.y) + " Z"},
                     {"fill", "none"}, {"stroke", "#000000"}, {"stroke-width", 1.6}});
  svg.Empty("circle", {{"cx", dr.x}, {"cy", dr.y}, {"r", 2}, {"fill", "#000000"}});
  // The receiver's position: a triangle.
  const bool gnssShown = s.hasGnss && s.gnssError <= kSheetGnssMostMiles;
  const PagePoint gnss = gnssShown ? ToPage(f, s.gnssLatitude, s.gnssLongitude) : PagePoint{};
  if (gnssShown) {
    svg.Empty("path", {{"class", "gnss"},
                       {"d", "M " + SvgNumber(gnss.x) + " " + SvgNumber(gnss.y - 8) + " L " + SvgNumber(gnss.x + 7) +
                                 " " + SvgNumber(gnss.y + 5) + " L " + SvgNumber(gnss.x - 7) + " " +
                                 SvgNumber(gnss.y + 5) + " Z"},
                       {"fill", "none"}, {"stroke", "#1b5e20"}, {"stroke-width", 1.8}});
    occupied.boxes.push_back({gnss.x - 8, gnss.y - 9, gnss.x + 8, gnss.y + 6});
  }
  svg.Empty("circle", {{"class", "fix"}, {"cx", fix.x}, {"cy", fix.y}, {"r", 7}, {"fill", "none"},
                       {"stroke", "#000000"}, {"stroke-width", 2}});
  svg.Empty("circle", {{"cx", fix.x}, {"cy", fix.y}, {"r", 2.2}, {"fill", "#000000"}});
  // The labels: the fix and the DR first, then the lines, then the assumed positions.
  const PageBox labelArea{f.area.left + 2, f.area.top + 2, f.area.right - 2, f.area.bottom - 2};
  DrawLabel(svg, occupied, kSheetGround, "Fix " + TimeOfStamp(s.ut), kLabelSize + 1, SpotsAround(fix, kLabelSize + 1), labelArea,
            "#000000", true, "bold");
  DrawLabel(svg, occupied, kSheetGround, "DR", kLabelSize, SpotsAround(dr, kLabelSize), labelArea, "#000000", true);
  if (gnssShown) {
    DrawLabel(svg, occupied, kSheetGround, "GNSS", kLabelSize, SpotsAround(gnss, kLabelSize), labelArea, "#1b5e20",
              true);
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!shown[i]) continue;
    const SheetLine& l = lines[i];
    const char* colour = l.outlier ? kOutlierColour : kLineColours[i % std::size(kLineColours)];
    const std::string text = LineName(l) + " " + TimeOfStamp(l.ut) + "  " + InterceptText(l.intercept) + "  res " +
                             PictureNumber(l.residual, 2) + (l.outlier ? (l.leftOut ? "  LEFT OUT" : "  OUTLIER") : "");
    DrawLabel(svg, occupied, kSheetGround, text, kLabelSize, SpotsAlong(across[i], kLabelSize), labelArea, colour, true,
              l.outlier ? "bold" : "normal");
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const PagePoint& a = assumed[i];
    if (std::hypot(a.x - dr.x, a.y - dr.y) < 4) continue;
    DrawLabel(svg, occupied, kSheetGround, "AP " + lines[i].body, kGridLabelSize, SpotsAround(a, kGridLabelSize), labelArea,
              "#000000", false);
  }
  svg.Empty("rect", {{"x", f.area.left}, {"y", f.area.top}, {"width", f.area.right - f.area.left},
                     {"height", f.area.bottom - f.area.top}, {"fill", "none"}, {"stroke", "#000000"},
                     {"stroke-width", 1.5}});
  DrawScaleBar(svg, f, f.area.bottom + 40);
  // The notes under the scale, broken to the page's width.
  double noteY = f.area.bottom + 86;
  for (const std::string& note :
       WrapText("Each line advanced to the time of the fix. Dashed: its azimuth line from the assumed position, the "
                "arrow toward the body. Thick stroke from the fix: the residual of the line. Shaded: the 95 % "
                "ellipse of the fix.",
                12, kPageWidth - 30 - f.area.left)) {
    svg.Text(note, {{"x", f.area.left}, {"y", noteY}, {"font-size", 12}, {"fill", "#333333"}});
    noteY += 17;
  }
  if (s.hasGnss) {
    svg.Text("Triangle: the GNSS position at the time of the fix, " + PictureAngle(s.gnssLatitude, 1, "N", "S") + " " +
                 PictureAngle(s.gnssLongitude, 1, "E", "W") + "; the fix lies " + PictureNumber(s.gnssError, 2) +
                 " nmi " + PictureNumber(s.gnssBearing, 0) + "\u00b0 from it.",
             {{"x", f.area.left}, {"y", noteY}, {"font-size", 12}, {"fill", "#1b5e20"}});
    noteY += 17;
  }
  if (lines.size() < all) {
    svg.Text("Drawn: the first " + std::to_string(lines.size()) + " of the " + std::to_string(all) +
                 " lines; the fix is that of all the lines kept.",
             {{"x", f.area.left}, {"y", noteY}, {"font-size", 12}, {"fill", kOutlierColour}});
    noteY += 17;
  }
  DrawTable(svg, lines, tableTop);
  return svg.Document();
}

}  // namespace cli
