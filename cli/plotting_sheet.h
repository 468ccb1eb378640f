// The plotting sheet of a fix as an SVG picture: the grid of a universal plotting sheet, the
// DR, each line of position advanced to the time of the fix with its azimuth line, the fix,
// its 95 % ellipse and the residual of each line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/picture_layout.h"

namespace cli {

// One line of the fix as the sheet draws it. Angles in degrees, positions north and east
// positive, distances in nautical miles.
struct SheetLine {
  enum class Kind { Line, Run };  // one sight, or several sights of a body fitted to one line
  Kind kind = Kind::Line;
  int sights = 1;                  // the sights fitted into the line
  std::string body;
  std::string ut;                  // YYYY-MM-DDTHH:MM:SS of the sight
  double assumedLatitude = 0, assumedLongitude = 0;  // the position it was reduced from
  double runNorth = 0, runEast = 0;                  // the run from the sight to the fix
  double azimuth = 0;      // Zn at the assumed position
  double intercept = 0;    // minutes of arc, positive away
  double fixAzimuth = 0;   // Zn at the fix
  double residual = 0;     // positive when the line lies toward the body from the fix
  bool outlier = false;
  bool inFix = true;       // false for a sight its run left out: drawn, but not in the fix
  bool leftOut = false;    // left out of the fix: drawn dashed in red, named in the table
  bool framed = true;      // whether the sheet is scaled to show it (false: a line far off)
};

// The lines of a sheet past those it draws, which it counts and frames all the same.
struct SheetLinesBeyond {
  std::size_t count = 0, inFix = 0;
  bool framed = false;  // whether box holds a point
  PageBox box;          // their points as FrameOf places them before it scales the sheet
};

// What the sheet shows of a fix.
struct PlotSheet {
  std::string ut;  // YYYY-MM-DDTHH:MM:SS of the fix
  double drLatitude = 0, drLongitude = 0;
  double fixLatitude = 0, fixLongitude = 0;
  double semiMajor = 0, semiMinor = 0;  // the 95 % ellipse, nautical miles
  double orientation = 0;               // bearing of its major axis, degrees true
  double sigma = 0;                     // standard error of one line, nautical miles
  std::vector<SheetLine> lines;
  std::vector<std::string> leftOut;     // each line left out of the fix and why, "s3 ALTAIR, 6.3 sigma"
  // The GNSS receiver's position at the time of the fix, and the fix's distance (nautical
  // miles) and bearing (degrees true) from it, when a log gave it.
  bool hasGnss = false;
  double gnssLatitude = 0, gnssLongitude = 0, gnssError = 0, gnssBearing = 0;
  SheetLinesBeyond beyond{};            // the lines past `lines`, that AddSheetLine folded
  bool keepEveryLine = false;             // AddSheetLine keeps them all (for the GPX and KML files)
};

// The farthest the receiver's position may lie from the fix for the sheet to be widened to
// show it (nautical miles); beyond, the title alone gives it.
inline constexpr double kSheetGnssMostMiles = 60.0;

// The most lines a sheet draws (the first of the sheet): beyond some tens the lines hide one
// another and the table runs over many pages, and placing every label would cost the square
// of their number. The sheet says when it draws fewer than it is given.
inline constexpr std::size_t kSheetMostLines = 40;

// Adds a line to the sheet: to its lines while they are fewer than kSheetMostLines (or
// always, with keepEveryLine), else to what it holds of the lines beyond them, so that a sheet
// of a million lines keeps few.
void AddSheetLine(PlotSheet& sheet, const SheetLine& line);

// The lines of the sheet, those it draws and those beyond.
inline std::size_t SheetLineCount(const PlotSheet& sheet) { return sheet.lines.size() + sheet.beyond.count; }

// The plotting area of the page and the scale of the chart on it.
//   latitude, longitude   the chart point at the area's centre (degrees, north and east positive)
//   cosLatitude           the longitude scale: a minute of longitude is this many miles
//   pixelsPerMile         user units per nautical mile, the same north and east
//   area                  the plotting area of the page
struct SheetFrame {
  double latitude = 0, longitude = 0, cosLatitude = 1, pixelsPerMile = 1;
  PageBox area;
};

// The frame that shows the DR, the fix, its ellipse, every line's assumed position and
// intercept point, centred in the plotting area.
// Notes:
//  1. The span is the largest extent of those points with a margin of a fifth on each side
//     and at least two miles, so that a fix on its DR still shows a readable grid; the
//     longitude scale is that of the middle latitude of the sheet.
//  2. The receiver's position, when the sheet has one within kSheetGnssMostMiles, is shown.
SheetFrame FrameOf(const PlotSheet& sheet);

// The page point of a chart position.
// Given: latitude, longitude (degrees, north and east positive).
// Notes:
//  1. As on a universal plotting sheet: a minute of latitude is a mile, a minute of
//     longitude cosLatitude miles; the longitude is taken the short way round from the centre.
PagePoint ToPage(const SheetFrame& frame, double latitude, double longitude);

// The page point a bearing and distance away from a page point.
// Given: bearing (degrees true), miles.
PagePoint Toward(const SheetFrame& frame, const PagePoint& from, double bearing, double miles);

// A line's assumed position advanced by its run to the time of the fix (mid-latitude sailing).
void AdvancedPosition(const SheetLine& line, double& latitude, double& longitude);

// The intercept point of a line: its advanced assumed position moved by the intercept toward
// the body (an intercept toward) or away from it.
PagePoint InterceptPoint(const SheetFrame& frame, const SheetLine& line);

// The line of position across the plotting area: through the intercept point at right
// angles to the azimuth, cut at the area's edges.
// Returns: false when it misses the area.
bool LineAcrossSheet(const SheetFrame& frame, const SheetLine& line, PageSegment& segment);

// The axes of the 95 % ellipse on the page: each from one end to the other through the fix.
struct EllipseOnPage {
  PagePoint centre;
  PageSegment major, minor;
  double rx = 0, ry = 0;  // half axes, user units
  double rotation = 0;    // the SVG rotation of the x axis onto the major axis, degrees
};
EllipseOnPage EllipseOf(const SheetFrame& frame, const PlotSheet& sheet);

// The sheet as an SVG document.
std::string DrawPlottingSheet(const PlotSheet& sheet);

}  // namespace cli
