// Positions for a chart plotter or a globe viewer: the fix, the DR and the receiver's
// position as points, the lines of position as tracks, the error ellipse as a closed track;
// written as GPX 1.1 and KML 2.2.
#pragma once

#include <string>
#include <vector>

#include "cli/command_options.h"
#include "cli/plotting_sheet.h"

namespace cli {

// A position, degrees north and east positive.
struct TrackPoint {
  double latitude = 0, longitude = 0;
};

// A point with its name: the fix, the DR, the receiver's position, a noon latitude.
//   ut   its time, UTC ISO 8601 "2028-11-15T17:08:00Z"; empty for none
//   kind the style it is drawn in: "fix", "dr" or "gnss"
struct TrackWaypoint {
  std::string name, description, ut, kind;
  TrackPoint at;
};

// A line of position (or a parallel of latitude) as two points or more.
struct TrackLine {
  std::string name, description;
  bool leftOut = false;  // a line left out of the fix: in its own folder, marked so
  std::vector<TrackPoint> points;
};

// What a GPX or KML file of a command holds.
//   name, description   of the whole file
//   pointsFolder        the folder name of the points ("Fix", "Noon")
//   ellipse             the 95 % ellipse, closed (its first point again at the end); empty for none
struct TrackDocument {
  std::string name, description, pointsFolder = "Fix";
  std::vector<TrackWaypoint> waypoints;
  std::vector<TrackLine> lines;
  std::vector<TrackPoint> ellipse;
  std::string ellipseName;
};

// The points of the ellipse of a fix, a closed ring.
// Given: latitude, longitude of its centre; semiMajor, semiMinor (nautical miles);
//   orientation, the bearing of the major axis (degrees true); points, the count around.
// Returns: points + 1 positions, the first repeated at the end.
// Notes:
//  1. Laid off as on a plotting sheet, a minute of latitude a mile and a minute of longitude
//     cos(latitude) miles; an ellipse of a few miles is true to metres.
std::vector<TrackPoint> EllipseRing(double latitude, double longitude, double semiMajor, double semiMinor,
                                    double orientation, int points = 72);

// The document of a fix from its plotting sheet.
// Notes:
//  1. Each line of position is laid through its intercept point at right angles to its
//     azimuth, from half the sheet's width before the foot of the perpendicular from the
//     fix to half the sheet's width after it, so that it crosses the fix as on the sheet.
//  2. Lines left out of the fix go in their own folder, named "LEFT OUT ...".
TrackDocument TrackOfFix(const PlotSheet& sheet);

// The document as GPX 1.1: waypoints, then one track per line, then the ellipse as a track.
// Notes:
//  1. Coordinates to 6 decimals of a degree (a tenth of a metre), times in UTC, every text
//     escaped for XML (a byte that is not UTF-8 and the controls XML forbids become '?').
std::string GpxDocument(const TrackDocument& document);

// The document as KML 2.2: styles, then folders of the points (with the ellipse as a
// polygon), the lines of position (none for a document of points alone) and the lines left out.
std::string KmlDocument(const TrackDocument& document);

// Whether the --gpx and --kml files of a command may be written: neither may be one of its
// inputs (the sight book, the GNSS log), nor the other one or the plotting sheet.
// Returns: false after one line on err (the command then ends with kExitUsage).
bool TrackFilesAllowed(const BookInput& input, const std::string& command, std::ostream& err);

// Writes the document to the --gpx and --kml files the options name, each whole
// (WriteFileWhole: a temporary file beside it, renamed into place).
// Returns: false after one line on err for a file that could not be written.
bool WriteTrackFiles(const CommandOptions& options, const TrackDocument& document, const std::string& command,
                     std::ostream& err);

}  // namespace cli
