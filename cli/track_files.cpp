#include "cli/track_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "cli/csv.h"
#include "cli/file_output.h"
#include "cli/result_format.h"
#include "cli/svg_writer.h"

#include "nav/angles.h"

namespace cli {

namespace {

constexpr double kR = nav::kRadiansPerDegree;
constexpr double kLeastCos = 0.01;

// A longitude as GPX writes it: 6 decimals within -180 (included) to 180 (excluded), so that
// one that is or rounds to 180 E is written 180 W.
std::string GpxLongitude(double degrees) {
  std::string t = Fixed(degrees, 6);
  if (t == "180.000000") t = "-180.000000";
  return t;
}

// The position so many miles north and east of another, as a plotting sheet lays them off.
TrackPoint Offset(const TrackPoint& from, double north, double east) {
  const double cosLatitude = std::max(std::cos(from.latitude * kR), kLeastCos);
  double longitude = from.longitude + east / (60.0 * cosLatitude);
  longitude = std::remainder(longitude, 360.0);
  return {from.latitude + north / 60.0, longitude == -180.0 ? 180.0 : longitude};
}

// Miles north and east of `from` to `to`, on the sheet's scale.
void MilesBetween(const TrackPoint& from, const TrackPoint& to, double& north, double& east) {
  const double cosLatitude = std::max(std::cos(from.latitude * kR), kLeastCos);
  north = (to.latitude - from.latitude) * 60.0;
  east = std::remainder(to.longitude - from.longitude, 360.0) * 60.0 * cosLatitude;
}

// "17:08:00" of "2028-11-15T17:08:00".
std::string TimeOf(const std::string& stamp) { return stamp.size() >= 19 ? stamp.substr(11, 8) : stamp; }

// The text of a line of the fix: its body, its time, the intercept and residual.
std::string LineText(const SheetLine& l) {
  std::string name = l.body;
  if (l.kind == SheetLine::Kind::Run) name += " (run of " + std::to_string(l.sights) + ")";
  return name + " " + TimeOf(l.ut);
}

// The styles of the KML placemarks, colours as KML writes them (aabbggrr): the fix red, the
// DR grey, the receiver green, the lines blue, the lines left out red.
struct KmlStyle {
  const char* id;
  const char* colour;
  bool line;
};
constexpr KmlStyle kKmlStyles[] = {
    {"fix", "ff0000d0", false},  {"dr", "ff404040", false},      {"gnss", "ff205e1b", false},
    {"line", "ffc06515", true}, {"left_out", "ff2828c6", true},
};

}  // namespace

std::vector<TrackPoint> EllipseRing(double latitude, double longitude, double semiMajor, double semiMinor,
                                    double orientation, int points) {
  std::vector<TrackPoint> ring;
  const double o = orientation * kR;
  for (int k = 0; k <= points; ++k) {
    const double t = 2.0 * M_PI * (k % points) / points;
    const double along = semiMajor * std::cos(t), across = semiMinor * std::sin(t);
    // The major axis bears `orientation`, the minor axis 90 degrees to its right.
    const double north = along * std::cos(o) - across * std::sin(o);
    const double east = along * std::sin(o) + across * std::cos(o);
    ring.push_back(Offset({latitude, longitude}, north, east));
  }
  return ring;
}

TrackDocument TrackOfFix(const PlotSheet& s) {
  TrackDocument d;
  const std::string ut = s.ut + "Z";
  const auto inFix = std::count_if(s.lines.begin(), s.lines.end(), [](const SheetLine& l) { return l.inFix; });
  d.name = "Celestial fix " + ut;
  std::string lines;
  for (const SheetLine& l : s.lines) {
    if (l.inFix) lines += (lines.empty() ? "" : ", ") + LineText(l);
  }
  std::string fixText = "Fix of " + std::to_string(inFix) + " lines at " + ut + "; 95 % ellipse " +
                        Fixed(s.semiMajor, 2) + " x " + Fixed(s.semiMinor, 2) + " nmi, major axis " +
                        Fixed(s.orientation, 1) + " deg; sigma " + Fixed(s.sigma, 2) + " nmi; lines: " + lines;
  for (const std::string& out : s.leftOut) fixText += "; left out: " + out;
  if (s.hasGnss) {
    fixText += "; " + Fixed(s.gnssError, 2) + " nmi " + Fixed(s.gnssBearing, 0) + " deg from the GNSS position";
  }
  d.description = fixText;
  d.waypoints.push_back({"FIX " + TimeOf(s.ut), fixText, ut, "fix", {s.fixLatitude, s.fixLongitude}});
  d.waypoints.push_back({"DR " + TimeOf(s.ut), "Dead reckoning position at " + ut, ut, "dr",
                         {s.drLatitude, s.drLongitude}});
  if (s.hasGnss) {
    d.waypoints.push_back({"GNSS " + TimeOf(s.ut),
                           "GNSS position at " + ut + "; the fix lies " + Fixed(s.gnssError, 2) + " nmi " +
                               Fixed(s.gnssBearing, 0) + " deg from it",
                           ut, "gnss", {s.gnssLatitude, s.gnssLongitude}});
  }
  // Each line through its intercept point, across the fix by the sheet's width.
  const SheetFrame frame = FrameOf(s);
  const double half = (frame.area.right - frame.area.left) / frame.pixelsPerMile / 2.0;
  const TrackPoint fix{s.fixLatitude, s.fixLongitude};
  for (const SheetLine& l : s.lines) {
    double lat = 0, lon = 0;
    AdvancedPosition(l, lat, lon);
    double north = 0, east = 0;
    MilesBetween(fix, {lat, lon}, north, east);
    const double zn = l.azimuth * kR;
    // The intercept point: toward the body for an intercept toward (negative).
    north -= l.intercept * std::cos(zn);
    east -= l.intercept * std::sin(zn);
    // Along the line (Zn + 90), from the foot of the fix's perpendicular.
    const double dn = -std::sin(zn), de = std::cos(zn);
    const double foot = -(north * dn + east * de);
    TrackLine t;
    t.leftOut = !l.inFix;
    const std::string mark = l.leftOut ? "LEFT OUT " : (l.outlier ? "OUTLIER " : "");
    t.name = mark + LineText(l);
    t.description = "Line of position of " + LineText(l) + " UT advanced to " + ut + ": Zn " + Fixed(l.azimuth, 1) +
                    " deg, intercept " + Fixed(std::fabs(l.intercept), 1) + "' " +
                    (l.intercept >= 0 ? "away" : "toward") + ", residual " + Fixed(l.residual, 2) + " nmi" +
                    (l.leftOut ? ", left out of the fix" : (!l.inFix ? ", left out of its run" : ""));
    for (const double at : {foot - half, foot + half}) {
      t.points.push_back(Offset(fix, north + at * dn, east + at * de));
    }
    d.lines.push_back(std::move(t));
  }
  d.ellipse = EllipseRing(s.fixLatitude, s.fixLongitude, s.semiMajor, s.semiMinor, s.orientation);
  d.ellipseName = "95 % ellipse " + Fixed(s.semiMajor, 2) + " x " + Fixed(s.semiMinor, 2) + " nmi";
  return d;
}

std::string GpxDocument(const TrackDocument& d) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<gpx version=\"1.1\" creator=\"celnav\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd\">\n";
  out += "  <metadata>\n    <name>" + XmlText(d.name) + "</name>\n    <desc>" + XmlText(d.description) +
         "</desc>\n  </metadata>\n";
  for (const TrackWaypoint& w : d.waypoints) {
    out += "  <wpt lat=\"" + Fixed(w.at.latitude, 6) + "\" lon=\"" + GpxLongitude(w.at.longitude) + "\">\n";
    if (!w.ut.empty()) out += "    <time>" + XmlText(w.ut) + "</time>\n";
    out += "    <name>" + XmlText(w.name) + "</name>\n    <desc>" + XmlText(w.description) + "</desc>\n";
    out += "    <type>" + XmlText(w.kind) + "</type>\n  </wpt>\n";
  }
  const auto track = [&out](const std::string& name, const std::string& description, const char* type,
                            const std::vector<TrackPoint>& points) {
    out += "  <trk>\n    <name>" + XmlText(name) + "</name>\n";
    if (!description.empty()) out += "    <desc>" + XmlText(description) + "</desc>\n";
    out += std::string("    <type>") + type + "</type>\n    <trkseg>\n";
    for (const TrackPoint& p : points) {
      out += "      <trkpt lat=\"" + Fixed(p.latitude, 6) + "\" lon=\"" + GpxLongitude(p.longitude) + "\"/>\n";
    }
    out += "    </trkseg>\n  </trk>\n";
  };
  for (const TrackLine& l : d.lines) {
    if (!l.leftOut) track(l.name, l.description, "line of position", l.points);
  }
  for (const TrackLine& l : d.lines) {
    if (l.leftOut) track(l.name, l.description, "left out", l.points);
  }
  if (!d.ellipse.empty()) track(d.ellipseName, "", "error ellipse", d.ellipse);
  out += "</gpx>\n";
  return out;
}

std::string KmlDocument(const TrackDocument& d) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n";
  out += "  <name>" + XmlText(d.name) + "</name>\n  <description>" + XmlText(d.description) + "</description>\n";
  for (const KmlStyle& s : kKmlStyles) {
    out += std::string("  <Style id=\"") + s.id + "\">\n";
    if (s.line) {
      out += std::string("    <LineStyle><color>") + s.colour + "</color><width>2</width></LineStyle>\n";
    } else {
      out += std::string("    <IconStyle><color>") + s.colour + "</color><scale>1.1</scale></IconStyle>\n";
      out += std::string("    <LabelStyle><color>") + s.colour + "</color></LabelStyle>\n";
    }
    out += "  </Style>\n";
  }
  out += "  <Style id=\"ellipse\">\n    <LineStyle><color>ff0051e6</color><width>1.5</width></LineStyle>\n"
         "    <PolyStyle><color>330051e6</color></PolyStyle>\n  </Style>\n";
  const auto coordinates = [](const std::vector<TrackPoint>& points) {
    std::string c;
    for (const TrackPoint& p : points) {
      if (!c.empty()) c += ' ';
      c += Fixed(p.longitude, 6);
      c += ',';
      c += Fixed(p.latitude, 6);
    }
    return c;
  };
  const auto placemark = [&out](const std::string& name, const std::string& description, const std::string& style,
                                const std::string& ut, const std::string& geometry) {
    out += "    <Placemark>\n      <name>" + XmlText(name) + "</name>\n";
    if (!description.empty()) out += "      <description>" + XmlText(description) + "</description>\n";
    if (!ut.empty()) out += "      <TimeStamp><when>" + XmlText(ut) + "</when></TimeStamp>\n";
    out += "      <styleUrl>#" + style + "</styleUrl>\n      " + geometry + "\n    </Placemark>\n";
  };
  out += "  <Folder>\n    <name>" + XmlText(d.pointsFolder) + "</name>\n";
  for (const TrackWaypoint& w : d.waypoints) {
    placemark(w.name, w.description, w.kind, w.ut, "<Point><coordinates>" + coordinates({w.at}) + "</coordinates></Point>");
  }
  if (!d.ellipse.empty()) {
    placemark(d.ellipseName, "", "ellipse", "",
              "<Polygon><tessellate>1</tessellate><outerBoundaryIs><LinearRing><coordinates>" +
                  coordinates(d.ellipse) + "</coordinates></LinearRing></outerBoundaryIs></Polygon>");
  }
  out += "  </Folder>\n";
  for (const bool leftOut : {false, true}) {
    const bool any = std::any_of(d.lines.begin(), d.lines.end(), [&](const TrackLine& l) { return l.leftOut == leftOut; });
    if (!any && (leftOut || d.lines.empty())) continue;  // a document of points alone has no lines folder
    out += std::string("  <Folder>\n    <name>") + (leftOut ? "Left out" : "Lines of position") + "</name>\n";
    for (const TrackLine& l : d.lines) {
      if (l.leftOut != leftOut) continue;
      placemark(l.name, l.description, leftOut ? "left_out" : "line", "",
                "<LineString><tessellate>1</tessellate><coordinates>" + coordinates(l.points) +
                    "</coordinates></LineString>");
    }
    out += "  </Folder>\n";
  }
  out += "</Document>\n</kml>\n";
  return out;
}

bool TrackFilesAllowed(const BookInput& input, const std::string& command, std::ostream& err) {
  const CommandOptions& o = input.options;
  const struct {
    const std::string& path;
    const char* what;
  } files[] = {{o.gpxFile, "the GPX file"}, {o.kmlFile, "the KML file"}};
  for (const auto& file : files) {
    if (file.path.empty()) continue;
    if (OutputOverInput(input, file.path, file.what, command, err)) return false;
  }
  // Two outputs of one path: the one written last would stand alone.
  const auto same = [](const std::string& a, const std::string& b) {
    return !a.empty() && !b.empty() && (a == b || SameFile(a, b));
  };
  const bool clash = same(o.gpxFile, o.kmlFile) || same(o.gpxFile, o.svgFile) || same(o.kmlFile, o.svgFile);
  if (clash) {
    err << "celnav " << command << ": --gpx, --kml and --svg need a path each\n";
    return false;
  }
  return true;
}

bool WriteTrackFiles(const CommandOptions& o, const TrackDocument& document, const std::string& command,
                     std::ostream& err) {
  const struct {
    const std::string& path;
    const char* what;
    std::string (*draw)(const TrackDocument&);
  } files[] = {{o.gpxFile, "GPX", GpxDocument}, {o.kmlFile, "KML", KmlDocument}};
  bool written = true;
  for (const auto& file : files) {
    if (file.path.empty()) continue;
    std::string why;
    if (!WriteFileWhole(file.path, file.draw(document), why)) {
      err << "celnav " << command << ": cannot write the " << file.what << " file '" << ShownText(file.path)
          << "': " << why << '\n';
      written = false;
    }
  }
  return written;
}

}  // namespace cli
