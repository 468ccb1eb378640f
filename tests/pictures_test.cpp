// The pictures: the SVG writer, the projection and scales of the plotting sheet and the star
// finder as numbers, and every picture of celnav fix --svg and celnav plan --svg parsed as
// XML, its elements counted against the lines and bodies and its labels clear of each other.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/fix_command.h"
#include "cli/picture_layout.h"
#include "cli/plan_command.h"
#include "tests/command_harness.h"
#include "cli/plotting_sheet.h"
#include "cli/star_finder.h"
#include "cli/svg_writer.h"

namespace {

constexpr double kR = 3.14159265358979323846 / 180.0;

// ---- A small XML reader: well-formedness and the elements with their attributes ----

struct Element {
  std::string name, text;
  std::map<std::string, std::string> attributes;
};

// Reads a document. Returns false with the reason when it is not well formed: tags that do not
// nest, an attribute unquoted or given twice, an unknown entity, a bare & or <, text outside
// the root, not exactly one root.
bool ParseXml(const std::string& doc, std::vector<Element>& elements, std::string& why) {
  std::size_t i = 0;
  std::vector<std::string> open;
  std::vector<std::size_t> openIndex;  // the element each open tag began
  int roots = 0;
  const auto fail = [&](const std::string& m) {
    why = m + " at offset " + std::to_string(i);
    return false;
  };
  const auto entityOk = [&](std::size_t at) {
    const std::size_t end = doc.find(';', at);
    if (end == std::string::npos || end - at > 8) return false;
    const std::string e = doc.substr(at + 1, end - at - 1);
    return e == "amp" || e == "lt" || e == "gt" || e == "quot" || e == "apos" || (e.size() > 1 && e[0] == '#');
  };
  if (doc.compare(0, 5, "<?xml") == 0) i = doc.find("?>") + 2;
  while (i < doc.size()) {
    if (doc[i] != '<') {
      if (doc[i] == '&' && !entityOk(i)) return fail("bad entity");
      if (open.empty() && !std::isspace(static_cast<unsigned char>(doc[i]))) return fail("text outside the root");
      if (!open.empty()) elements[openIndex.back()].text += doc[i];
      ++i;
      continue;
    }
    if (doc.compare(i, 2, "</") == 0) {
      const std::size_t end = doc.find('>', i);
      if (end == std::string::npos) return fail("unclosed end tag");
      const std::string name = doc.substr(i + 2, end - i - 2);
      if (open.empty() || open.back() != name) return fail("end tag " + name + " does not match");
      open.pop_back();
      openIndex.pop_back();
      i = end + 1;
      continue;
    }
    // A start tag: its name, its attributes, and whether it closes itself.
    ++i;
    Element e;
    while (i < doc.size() && (std::isalnum(static_cast<unsigned char>(doc[i])) || doc[i] == '-' || doc[i] == ':')) {
      e.name += doc[i++];
    }
    if (e.name.empty()) return fail("bad tag name");
    for (;;) {
      while (i < doc.size() && std::isspace(static_cast<unsigned char>(doc[i]))) ++i;
      if (i >= doc.size()) return fail("unclosed tag");
      if (doc[i] == '>' || doc.compare(i, 2, "/>") == 0) break;
      std::string name;
      while (i < doc.size() && doc[i] != '=' && !std::isspace(static_cast<unsigned char>(doc[i]))) name += doc[i++];
      if (i >= doc.size() || doc[i] != '=' || i + 1 >= doc.size() || doc[i + 1] != '"') return fail("unquoted attribute");
      const std::size_t end = doc.find('"', i + 2);
      if (end == std::string::npos) return fail("unclosed attribute");
      const std::string value = doc.substr(i + 2, end - i - 2);
      if (value.find('<') != std::string::npos) return fail("< in an attribute");
      for (std::size_t k = value.find('&'); k != std::string::npos; k = value.find('&', k + 1)) {
        if (!entityOk(i + 2 + k)) return fail("bad entity in an attribute");
      }
      if (!e.attributes.emplace(name, value).second) return fail("attribute " + name + " twice");
      i = end + 1;
    }
    if (open.empty() && ++roots > 1) return fail("a second root");
    const bool empty = doc[i] == '/';
    i += empty ? 2 : 1;
    if (!empty) {
      open.push_back(e.name);
      openIndex.push_back(elements.size());
    }
    elements.push_back(e);
  }
  if (!open.empty()) return fail("element " + open.back() + " not closed");
  if (roots != 1) return fail("no root");
  return true;
}

std::vector<Element> Parse(const std::string& doc) {
  std::vector<Element> elements;
  std::string why;
  EXPECT_TRUE(ParseXml(doc, elements, why)) << why;
  return elements;
}

int CountClass(const std::vector<Element>& elements, const std::string& name, const std::string& cls) {
  int n = 0;
  for (const Element& e : elements) {
    const auto c = e.attributes.find("class");
    if (e.name == name && c != e.attributes.end() && c->second == cls) ++n;
  }
  return n;
}

double Attr(const Element& e, const std::string& name) { return std::stod(e.attributes.at(name)); }

// The labels of a picture do not cover one another: each label's footprint (as the layout
// reckons it, turned as drawn) against every other's.
void ExpectLabelsApart(const std::vector<Element>& elements) {
  struct Label {
    std::string text;
    std::vector<cli::PageBox> boxes;
  };
  std::vector<Label> labels;
  for (const Element& e : elements) {
    const auto c = e.attributes.find("class");
    if (e.name != "text" || c == e.attributes.end() || c->second != "label") continue;
    cli::LabelSpot spot{Attr(e, "x"), Attr(e, "y"), -1, 0};
    const std::string anchor = e.attributes.at("text-anchor");
    spot.anchor = anchor == "start" ? -1 : (anchor == "middle" ? 0 : 1);
    const auto t = e.attributes.find("transform");
    if (t != e.attributes.end()) spot.angle = std::stod(t->second.substr(7));
    std::string text = e.text;
    for (const auto& [entity, c2] : {std::pair<std::string, std::string>{"&apos;", "'"}, {"&amp;", "&"}}) {
      for (std::size_t k = text.find(entity); k != std::string::npos; k = text.find(entity)) text.replace(k, entity.size(), c2);
    }
    labels.push_back({text, cli::LabelFootprint(text, Attr(e, "font-size"), spot)});
  }
  EXPECT_GT(labels.size(), 0u);
  for (std::size_t a = 0; a < labels.size(); ++a) {
    for (std::size_t b = a + 1; b < labels.size(); ++b) {
      for (const cli::PageBox& x : labels[a].boxes) {
        for (const cli::PageBox& y : labels[b].boxes) {
          EXPECT_FALSE(cli::Overlap(x, y)) << "'" << labels[a].text << "' covers '" << labels[b].text << "'";
        }
      }
    }
  }
}

// Every text of a picture lies inside its page: its box (the layout's estimate of its width,
// from the cap height to the descenders), turned as drawn, within 0 and the page's width.
void ExpectTextsOnThePage(const std::vector<Element>& elements) {
  ASSERT_FALSE(elements.empty());
  std::stringstream box(elements[0].attributes.at("viewBox"));
  double x0 = 0, y0 = 0, width = 0;
  box >> x0 >> y0 >> width;
  for (const Element& e : elements) {
    if (e.name != "text") continue;
    std::string text = e.text;
    for (const auto& [entity, c2] : {std::pair<std::string, std::string>{"&apos;", "'"}, {"&amp;", "&"},
                                     {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}}) {
      for (std::size_t k = text.find(entity); k != std::string::npos; k = text.find(entity)) text.replace(k, entity.size(), c2);
    }
    const auto sizeAt = e.attributes.find("font-size");
    const double size = sizeAt == e.attributes.end() ? 13 : std::stod(sizeAt->second);
    const double w = cli::TextWidth(text, size);
    const auto anchorAt = e.attributes.find("text-anchor");
    const std::string anchor = anchorAt == e.attributes.end() ? "start" : anchorAt->second;
    const double start = anchor == "start" ? 0 : (anchor == "middle" ? -w / 2 : -w);
    const auto t = e.attributes.find("transform");
    const double a = t == e.attributes.end() ? 0 : std::stod(t->second.substr(7)) * kR;
    double left = 1e300, right = -1e300;
    for (const double along : {start, start + w}) {
      for (const double up : {-0.8 * size, 0.25 * size}) {
        const double x = Attr(e, "x") + along * std::cos(a) - up * std::sin(a);
        left = std::fmin(left, x);
        right = std::fmax(right, x);
      }
    }
    EXPECT_GE(left, 0.0) << "'" << text << "' starts off the page";
    EXPECT_LE(right, width) << "'" << text << "' ends at " << right << ", off the page of " << width;
  }
}

// ---- The writer ----

TEST(SvgWriter, NumbersAndTextsAreWrittenSafely) {
  const struct {
    double value;
    const char* want;
  } numbers[] = {{0, "0"}, {-0.001, "0"}, {1.5, "1.5"}, {-2.345, "-2.35"}, {100, "100"}, {12.3456, "12.35"},
                 {NAN, "0"}, {INFINITY, "0"}};
  for (const auto& n : numbers) EXPECT_EQ(cli::SvgNumber(n.value), n.want) << n.value;
  EXPECT_EQ(cli::XmlText("A&B <c> \"d\" 'e'"), "A&amp;B &lt;c&gt; &quot;d&quot; &apos;e&apos;");
  EXPECT_EQ(cli::XmlText(std::string("a\x01\tb", 4)), "a?\tb");
  // A sight book's id that is not UTF-8 (a Latin-1 byte, a C1 control) cannot make the
  // sheet a broken document; a degree sign stays.
  EXPECT_EQ(cli::XmlText("s\xe9 \xc2\x85 \x7f 45\xc2\xb0"), "s? ?? ? 45\xc2\xb0");
  cli::SvgWriter svg(100, 50, 25);
  svg.Begin("g", {{"class", "x\"y"}});
  svg.Text("</svg> & more", {{"x", 1.0}, {"y", 2}});
  svg.Empty("circle", {{"r", 0.126}});
  const std::string doc = svg.Document();  // closes the group and the root
  const std::vector<Element> elements = Parse(doc);
  ASSERT_EQ(elements.size(), 4u);
  EXPECT_EQ(elements[0].attributes.at("width"), "25mm");
  EXPECT_EQ(elements[0].attributes.at("height"), "12.5mm");
  EXPECT_EQ(elements[0].attributes.at("viewBox"), "0 0 100 50");
  EXPECT_EQ(elements[1].attributes.at("class"), "x&quot;y");
  EXPECT_EQ(elements[2].text, "&lt;/svg&gt; &amp; more");
  EXPECT_EQ(elements[3].attributes.at("r"), "0.13");
}

TEST(SvgWriter, TheXmlCheckerRefusesBrokenDocuments) {
  for (const char* bad : {"<svg><g></svg>", "<svg a=1/>", "<svg a=\"1\" a=\"2\"/>", "<svg>&nbsp;</svg>",
                          "<svg/><svg/>", "<svg>a & b</svg>", "<svg>"}) {
    std::vector<Element> elements;
    std::string why;
    EXPECT_FALSE(ParseXml(bad, elements, why)) << bad;
  }
}

// ---- The plotting sheet as numbers ----

// Five lines round a DR, one with a run and one toward, one an outlier.
cli::PlotSheet Fixture() {
  cli::PlotSheet s;
  s.ut = "2028-11-15T17:08:00";
  s.drLatitude = 45.4;
  s.drLongitude = 7.08;
  s.fixLatitude = 45.28;
  s.fixLongitude = 7.19;
  s.semiMajor = 3.2;
  s.semiMinor = 2.5;
  s.orientation = 150.3;
  s.sigma = 1.8;
  const struct {
    const char* body;
    double zn, intercept, runNorth, runEast;
    bool outlier;
  } lines[] = {{"VEGA", 270.3, 5.0, 0, 0, false},     {"CAPELLA", 37.6, 1.8, 0, 0, false},
               {"ALTAIR", 212.0, -6.4, 0, 0, true},   {"DENEB", 272.9, 5.3, -2.0, 3.0, false},
               {"FOMALHAUT", 157.6, -7.4, 0, 0, false}};
  for (const auto& l : lines) {
    cli::SheetLine line;
    line.body = l.body;
    line.ut = "2028-11-15T17:00:00";
    line.assumedLatitude = s.drLatitude;
    line.assumedLongitude = s.drLongitude;
    line.runNorth = l.runNorth;
    line.runEast = l.runEast;
    line.azimuth = l.zn;
    line.fixAzimuth = l.zn;
    line.intercept = l.intercept;
    line.residual = 0.5;
    line.outlier = l.outlier;
    s.lines.push_back(line);
  }
  return s;
}

TEST(PlottingSheet, ChartPositionsKeepTheScaleOfAUniversalPlottingSheet) {
  const cli::PlotSheet s = Fixture();
  const cli::SheetFrame f = cli::FrameOf(s);
  EXPECT_NEAR(f.cosLatitude, std::cos(f.latitude * kR), 1e-12);
  const cli::PagePoint p = cli::ToPage(f, 45.3, 7.2);
  // A minute of latitude is a mile up the page, a minute of longitude cos(lat) miles across.
  const cli::PagePoint north = cli::ToPage(f, 45.3 + 1 / 60.0, 7.2);
  const cli::PagePoint east = cli::ToPage(f, 45.3, 7.2 + 1 / 60.0);
  EXPECT_NEAR(p.y - north.y, f.pixelsPerMile, 1e-9);
  EXPECT_NEAR(north.x, p.x, 1e-9);
  // (Longitudes are reduced to 1e-7 degrees, a thousandth of a pixel here.)
  EXPECT_NEAR(east.x - p.x, f.pixelsPerMile * f.cosLatitude, 1e-3);
  EXPECT_NEAR(east.y, p.y, 1e-9);
  // The centre of the frame is the centre of the area; the DR, the fix and every advanced
  // assumed position and intercept point lie on the sheet.
  const cli::PagePoint c = cli::ToPage(f, f.latitude, f.longitude);
  EXPECT_NEAR(c.x, (f.area.left + f.area.right) / 2, 1e-9);
  EXPECT_NEAR(c.y, (f.area.top + f.area.bottom) / 2, 1e-9);
  const auto on = [&](const cli::PagePoint& q) {
    return q.x > f.area.left && q.x < f.area.right && q.y > f.area.top && q.y < f.area.bottom;
  };
  EXPECT_TRUE(on(cli::ToPage(f, s.drLatitude, s.drLongitude)));
  EXPECT_TRUE(on(cli::ToPage(f, s.fixLatitude, s.fixLongitude)));
  for (const cli::SheetLine& l : s.lines) {
    double lat = 0, lon = 0;
    cli::AdvancedPosition(l, lat, lon);
    EXPECT_TRUE(on(cli::ToPage(f, lat, lon))) << l.body;
    EXPECT_TRUE(on(cli::InterceptPoint(f, l))) << l.body;
  }
}

TEST(PlottingSheet, TheLongitudeIsTakenTheShortWayRoundAcrossTheDateLine) {
  cli::SheetFrame f;
  f.latitude = 10;
  f.longitude = 179.95;
  f.cosLatitude = std::cos(10 * kR);
  f.pixelsPerMile = 10;
  f.area = {0, 0, 200, 200};
  const cli::PagePoint p = cli::ToPage(f, 10, -179.95);  // 0.1 deg east of the centre
  EXPECT_NEAR(p.x - 100, 6.0 * f.cosLatitude * 10, 1e-6);
}

TEST(PlottingSheet, TheRunAdvancesTheAssumedPositionByMidLatitudeSailing) {
  cli::SheetLine l;
  l.assumedLatitude = 50;
  l.assumedLongitude = -5;
  l.runNorth = -6;  // 6 miles south
  l.runEast = -10;  // 10 miles west
  double lat = 0, lon = 0;
  cli::AdvancedPosition(l, lat, lon);
  EXPECT_NEAR(lat, 49.9, 1e-12);
  EXPECT_NEAR(lon, -5 - 10 / (60 * std::cos(49.95 * kR)), 1e-12);
}

TEST(PlottingSheet, EachLinePassesThroughItsInterceptPointAtRightAnglesToItsAzimuth) {
  const cli::PlotSheet s = Fixture();
  const cli::SheetFrame f = cli::FrameOf(s);
  for (const cli::SheetLine& l : s.lines) {
    double lat = 0, lon = 0;
    cli::AdvancedPosition(l, lat, lon);
    const cli::PagePoint ap = cli::ToPage(f, lat, lon);
    const cli::PagePoint ip = cli::InterceptPoint(f, l);
    // The intercept point lies |intercept| miles from the assumed position, toward the body
    // for an intercept toward (negative), away for one away.
    const double zx = std::sin(l.azimuth * kR), zy = -std::cos(l.azimuth * kR);
    EXPECT_NEAR(std::hypot(ip.x - ap.x, ip.y - ap.y), std::fabs(l.intercept) * f.pixelsPerMile, 1e-9) << l.body;
    EXPECT_NEAR((ip.x - ap.x) * zx + (ip.y - ap.y) * zy, -l.intercept * f.pixelsPerMile, 1e-9) << l.body;
    cli::PageSegment seg;
    ASSERT_TRUE(cli::LineAcrossSheet(f, l, seg)) << l.body;
    const double dx = seg.b.x - seg.a.x, dy = seg.b.y - seg.a.y, len = std::hypot(dx, dy);
    EXPECT_NEAR((dx * zx + dy * zy) / len, 0, 1e-9) << l.body << ": not at right angles to Zn";
    const double off = ((ip.x - seg.a.x) * dy - (ip.y - seg.a.y) * dx) / len;
    EXPECT_NEAR(off, 0, 1e-6) << l.body << ": misses its intercept point";
    // Drawn across the sheet: both ends on the area's edge.
    for (const cli::PagePoint& e : {seg.a, seg.b}) {
      const double edge = std::min({std::fabs(e.x - f.area.left), std::fabs(e.x - f.area.right),
                                    std::fabs(e.y - f.area.top), std::fabs(e.y - f.area.bottom)});
      EXPECT_NEAR(edge, 0, 1e-6) << l.body;
    }
  }
}

TEST(PlottingSheet, TheEllipseAxesHaveTheLengthsAndBearingOfTheFix) {
  const cli::PlotSheet s = Fixture();
  const cli::SheetFrame f = cli::FrameOf(s);
  const cli::EllipseOnPage e = cli::EllipseOf(f, s);
  const cli::PagePoint fix = cli::ToPage(f, s.fixLatitude, s.fixLongitude);
  EXPECT_NEAR(e.centre.x, fix.x, 1e-9);
  EXPECT_NEAR(e.centre.y, fix.y, 1e-9);
  const auto length = [](const cli::PageSegment& g) { return std::hypot(g.b.x - g.a.x, g.b.y - g.a.y); };
  EXPECT_NEAR(length(e.major) / f.pixelsPerMile, 2 * s.semiMajor, 1e-9);
  EXPECT_NEAR(length(e.minor) / f.pixelsPerMile, 2 * s.semiMinor, 1e-9);
  // The bearing of the major axis, from its south end to its north end or the reverse.
  const double bearing = std::atan2(e.major.b.x - e.major.a.x, -(e.major.b.y - e.major.a.y)) / kR;
  EXPECT_NEAR(std::fmod(bearing + 360, 180), s.orientation, 1e-9);
  // The minor axis at right angles to it.
  const double dot = (e.major.b.x - e.major.a.x) * (e.minor.b.x - e.minor.a.x) +
                     (e.major.b.y - e.major.a.y) * (e.minor.b.y - e.minor.a.y);
  EXPECT_NEAR(dot, 0, 1e-6);
  // The SVG rotation lays the x axis (090) on the major axis.
  const double r = e.rotation * kR;
  EXPECT_NEAR(std::cos(r) * (e.major.b.y - e.major.a.y) - std::sin(r) * (e.major.b.x - e.major.a.x), 0, 1e-6);
  EXPECT_NEAR(e.rx, s.semiMajor * f.pixelsPerMile, 1e-9);
  EXPECT_NEAR(e.ry, s.semiMinor * f.pixelsPerMile, 1e-9);
}

TEST(PlottingSheet, TheDrawingPutsTheFixEllipseAndLinesWhereTheFunctionsSay) {
  const cli::PlotSheet s = Fixture();
  const cli::SheetFrame f = cli::FrameOf(s);
  const std::vector<Element> elements = Parse(cli::DrawPlottingSheet(s));
  EXPECT_EQ(CountClass(elements, "line", "lop"), 5);
  EXPECT_EQ(CountClass(elements, "g", "line outlier"), 1);
  EXPECT_EQ(CountClass(elements, "line", "azimuth"), 5);
  EXPECT_EQ(CountClass(elements, "line", "residual"), 5);
  EXPECT_EQ(CountClass(elements, "rect", "assumed"), 1);  // DENEB's, run off the DR
  const cli::PagePoint fix = cli::ToPage(f, s.fixLatitude, s.fixLongitude);
  for (const Element& e : elements) {
    const auto c = e.attributes.find("class");
    if (c == e.attributes.end()) continue;
    if (c->second == "fix" || c->second == "ellipse") {
      EXPECT_NEAR(Attr(e, "cx"), fix.x, 0.006);
      EXPECT_NEAR(Attr(e, "cy"), fix.y, 0.006);
    }
    if (c->second == "ellipse") {
      EXPECT_NEAR(Attr(e, "rx"), s.semiMajor * f.pixelsPerMile, 0.006);
      EXPECT_NEAR(Attr(e, "ry"), s.semiMinor * f.pixelsPerMile, 0.006);
      EXPECT_EQ(e.attributes.at("transform").substr(0, 12), "rotate(60.3 ");
    }
  }
  ExpectLabelsApart(elements);
}

// ---- The commands ----

using command_test::Outcome;

Outcome Fix(const std::string& book, std::vector<std::string> args) {
  return command_test::RunOnBook(cli::RunFixCommand, book, args);
}

Outcome Plan(std::vector<std::string> args) { return command_test::RunWithArgs(cli::RunPlanCommand, args); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string TempPath(const char* name) { return ::testing::TempDir() + "celnav_" + name; }

// Five stars, one reading 4.0' wrong (tools/fixes/true_fixes.txt, bad_line_named).
constexpr const char* kFiveStars =
    "id,body,ut,date,time,kind,lat,lon,he,hs,ic\n"
    "s1,VEGA,2028-11-15T17:00:00,,,,45 24.0 N,7 04.9 E,10.0,61 24.8,0.0\n"
    "s2,CAPELLA,,2028-11-15,17:02:00,ZT,45 24.0 N,7 04.9 E,10.0,14 54.9,0.0\n"
    "s3,ALTAIR,2028-11-15T17:04:00,,,,45 24.0 N,7 04.9 E,10.0,49 46.5,0.0\n"
    "s4,DENEB,,2028-11-15,17:06:00,ZT,45 24.0 N,7 04.9 E,10.0,84 11.3,0.0\n"
    "s5,FOMALHAUT,2028-11-15T17:08:00,,,,45 24.0 N,7 04.9 E,10.0,11 56.3,0.0\n";

TEST(FixSvg, TheSheetMatchesWhatFixPrintsAndTheTextStaysAsItWas) {
  for (const bool json : {false, true}) {
    const std::string path = TempPath("fix.svg");
    std::remove(path.c_str());
    std::vector<std::string> args{"--svg", path};
    if (json) args.push_back("--json");
    const Outcome plain = Fix(kFiveStars, json ? std::vector<std::string>{"--json"} : std::vector<std::string>{});
    const Outcome drawn = Fix(kFiveStars, args);
    EXPECT_EQ(drawn.status, plain.status);
    EXPECT_EQ(drawn.out, plain.out);
    EXPECT_EQ(drawn.err, plain.err);
    const std::vector<Element> elements = Parse(ReadFile(path));
    EXPECT_EQ(CountClass(elements, "line", "lop"), 5);
    EXPECT_EQ(CountClass(elements, "g", "line outlier"), 1);
    if (json) continue;
    // The ellipse: its axes in the proportion and at the bearing of the fix record.
    const std::string fix = plain.out.substr(plain.out.find("\nfix,") + 1);
    std::vector<std::string> f;
    std::stringstream row(fix.substr(0, fix.find('\n')));
    for (std::string field; std::getline(row, field, ',');) f.push_back(field);
    ASSERT_GE(f.size(), 11u);
    for (const Element& e : elements) {
      const auto c = e.attributes.find("class");
      if (c == e.attributes.end() || c->second != "ellipse") continue;
      EXPECT_NEAR(Attr(e, "rx") / Attr(e, "ry"), std::stod(f[8]) / std::stod(f[9]), 0.01);
      EXPECT_NEAR(std::stod(e.attributes.at("transform").substr(7)), std::stod(f[10]) - 90, 0.05);
    }
    ExpectLabelsApart(elements);
    ExpectTextsOnThePage(elements);
  }
}

// Three runs of five to seven sights (tools/sights/run.py, three_star_runs_still), two with
// a sight 3' off: each run is drawn as one line, the sight it left out apart as an outlier,
// and the title counts the lines in the fix.
TEST(FixSvg, ARunIsOneLineAndTheSightItLeftOutStandsApart) {
  std::string book = "id,body,ut,lat,lon,he,hs,ic\n";
  const char* rows[][3] = {{"VEGA", "17:00:00", "61 25.0"},    {"VEGA", "17:00:56", "61 14.9"},
                           {"VEGA", "17:02:07", "61 05.3"},    {"VEGA", "17:02:57", "60 53.5"},
                           {"VEGA", "17:04:04", "60 41.9"},    {"VEGA", "17:04:49", "60 33.6"},
                           {"CAPELLA", "17:07:00", "15 27.5"}, {"CAPELLA", "17:07:56", "15 33.5"},
                           {"CAPELLA", "17:08:49", "15 39.2"}, {"CAPELLA", "17:10:04", "15 47.5"},
                           {"CAPELLA", "17:10:54", "15 53.1"}, {"ALTAIR", "17:13:00", "48 49.6"},
                           {"ALTAIR", "17:13:45", "48 44.9"},  {"ALTAIR", "17:14:36", "48 39.9"},
                           {"ALTAIR", "17:15:30", "48 34.3"},  {"ALTAIR", "17:16:34", "48 30.4"},
                           {"ALTAIR", "17:17:38", "48 20.9"},  {"ALTAIR", "17:18:34", "48 14.9"}};
  int n = 0;
  for (const auto& r : rows) {
    book.append("s").append(std::to_string(++n)).append(",").append(r[0]).append(",2028-11-15T").append(r[1]);
    book.append(",45.4,7.081527,10.0,").append(r[2]).append(",0\n");
  }
  const std::string path = TempPath("runs.svg");
  const Outcome drawn = Fix(book, {"--svg", path});
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  const std::string svg = ReadFile(path);
  const std::vector<Element> elements = Parse(svg);
  EXPECT_EQ(CountClass(elements, "line", "lop"), 5);
  EXPECT_EQ(CountClass(elements, "g", "line outlier"), 2);
  EXPECT_NE(svg.find("fix of 3 lines"), std::string::npos);
  EXPECT_NE(svg.find("VEGA (run of 5)"), std::string::npos);
  ExpectLabelsApart(elements);
  ExpectTextsOnThePage(elements);
}

TEST(FixSvg, NoSheetWithoutAFixAndAPathThatCannotBeWrittenIsAFaultOfTheCommand) {
  // One sight gives no fix: no sheet, and a file of that name is left alone.
  const std::string path = TempPath("kept.svg");
  { std::ofstream(path) << "kept"; }
  const std::string one = std::string(kFiveStars).substr(0, std::string(kFiveStars).find("s2,"));
  const Outcome none = Fix(one, {"--svg", path});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(ReadFile(path), "kept");
  // A folder that does not exist: the fix is written all the same, then one line and status 2.
  const Outcome plain = Fix(kFiveStars, {});
  const Outcome bad = Fix(kFiveStars, {"--svg", "/nonexistent-celnav-dir/fix.svg"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, plain.out);
  EXPECT_EQ(bad.err, plain.err + "celnav fix: cannot write the plotting sheet to '/nonexistent-celnav-dir/fix.svg': "
                                 "No such file or directory\n");
  // --svg wants a file; reduce does not take it.
  EXPECT_EQ(Fix(kFiveStars, {"--svg"}).status, 2);
  EXPECT_EQ(Fix(kFiveStars, {"--svg", ""}).status, 2);
}

// The bodies of each listing of the text output: the rows between "Body" and "Three bodies".
std::vector<int> ListedCounts(const std::string& text) {
  std::vector<int> counts;
  std::istringstream in(text);
  bool inList = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("  Body ", 0) == 0) {
      counts.push_back(0);
      inList = true;
    } else if (line.rfind("  Three bodies", 0) == 0) {
      inList = false;
    } else if (inList) {
      ++counts.back();
    }
  }
  return counts;
}

TEST(PlanSvg, TheStarFinderHoldsEveryListedBodyAndTheTwoSets) {
  const struct {
    std::vector<std::string> args;
    int circles;
  } cases[] = {{{"45", "-10", "2028-10-15"}, 2},
               {{"33 54 S", "18 24 E", "2028-12-20"}, 2},
               {{"45", "-10", "2028-10-15", "--at", "12:00"}, 1},   // by day: the Sun, the Moon, Venus
               {{"78 N", "15.5", "2028-06-21"}, 0}};                // no nautical twilight at all
  for (const auto& c : cases) {
    const std::string path = TempPath("sky.svg");
    std::remove(path.c_str());
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--svg", path});
    const Outcome plain = Plan(c.args);
    const Outcome drawn = Plan(args);
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(drawn.out, plain.out);
    EXPECT_EQ(drawn.err, plain.err);
    const std::vector<Element> elements = Parse(ReadFile(path));
    EXPECT_EQ(CountClass(elements, "circle", "horizon"), c.circles) << c.args[0];
    int bodies = 0;
    for (const int n : ListedCounts(plain.out)) bodies += n;
    EXPECT_EQ(CountClass(elements, "circle", "body"), bodies) << c.args[0];
    // A good set is drawn as a figure; the text says "(spread" for each.
    int sets = 0;
    for (std::size_t k = plain.out.find("(spread"); k != std::string::npos; k = plain.out.find("(spread", k + 1)) ++sets;
    EXPECT_EQ(CountClass(elements, "polygon", "set three") + CountClass(elements, "polygon", "set four"), sets);
    if (bodies > 0) ExpectLabelsApart(elements);
    ExpectTextsOnThePage(elements);
  }
  const Outcome bad = Plan({"45", "-10", "2028-10-15", "--svg", "/nonexistent-celnav-dir/sky.svg"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, Plan({"45", "-10", "2028-10-15"}).out);
  EXPECT_EQ(bad.err, "celnav plan: cannot write the star finder to '/nonexistent-celnav-dir/sky.svg': No such file "
                     "or directory\n");
}

TEST(StarFinder, TheSkyIsDrawnEquidistantInAltitudeNorthUpEastRight) {
  const cli::SkyCircle c{{300, 400}, 200};
  const struct {
    double hc, zn, x, y;
  } cases[] = {{90, 123, 300, 400}, {0, 0, 300, 200}, {0, 90, 500, 400}, {45, 180, 300, 500},
               {30, 270, 300 - 400 / 3.0, 400}, {60, 45, 300 + 200 / 3.0 * std::sqrt(0.5), 400 - 200 / 3.0 * std::sqrt(0.5)}};
  for (const auto& k : cases) {
    const cli::PagePoint p = cli::SkyPoint(c, k.hc, k.zn);
    EXPECT_NEAR(p.x, k.x, 1e-9) << k.hc << " " << k.zn;
    EXPECT_NEAR(p.y, k.y, 1e-9) << k.hc << " " << k.zn;
  }
  // Brighter bodies bigger, within bounds.
  EXPECT_GT(cli::DotRadius(-1.5), cli::DotRadius(0.0));
  EXPECT_GT(cli::DotRadius(0.0), cli::DotRadius(2.0));
  EXPECT_LE(cli::DotRadius(-12.0), 8.5);
  EXPECT_GE(cli::DotRadius(6.0), 2.0);
}

}  // namespace

namespace {

// The sheet of a crowd: forty lines nearly east and west through one point, a quarter of a
// degree apart, so that every place along them is taken and most labels find no free room.
cli::PlotSheet Crowd() {
  cli::PlotSheet s{"2028-11-15T17:08:00", 45.3, 7.2, 45.3, 7.2, 1.0, 0.8, 30.0, 0.5, {}, {}};
  for (int k = 0; k < 40; ++k) {
    cli::SheetLine l;
    l.body = k % 2 == 0 ? "CAPELLA" : "RIGIL KENTAURUS";
    l.ut = "2028-11-15T17:0" + std::to_string(k % 10) + ":00";
    l.assumedLatitude = 45.3;
    l.assumedLongitude = 7.2;
    l.azimuth = l.fixAzimuth = 355.0 + 0.25 * k;
    l.intercept = 0.01 * (k % 3);
    l.residual = 0.03;
    s.lines.push_back(l);
  }
  return s;
}

}  // namespace

// A crowded sheet still keeps every label inside the page, even one that finds no free room:
// forty lines through one point, and six sights of an evening off the Windward Islands whose
// Capella line runs out at the sheet's right edge, where its label found no room inside.
TEST(PlottingSheet, EveryLabelStaysOnThePage) {
  ExpectTextsOnThePage(Parse(cli::DrawPlottingSheet(Crowd())));
  const std::string book =
      "id,body,ut,date,time,kind,wc,lat,lon,he,hs,ic\n"
      "am-1,DUB,,2028-05-31,18:01:45,DT,15,17\u00b014.2' N,61\u00b056.5' W,6.0,42 42.5,-0.2\n"
      ",MOONLL,,2028-05-31,17:07:10,ZT,-15,17.237449,-61.9,10.0,61.68811,1.8\n"
      "b443-2,capella,,31/05/2028,17:10:15,ZT,15,1714.2 N,61\u00b056.5' W,2.0,28 39.7,1.6\n"
      ",VEN,,2028-05-31,18:16:12,DT,-30,17 14.2 N,61 56.5 W,10.0,18 18.5,0.4\n"
      "b443-4,SPI,,2028-05-31,18:20:44,DT,12,17 14.2 N,W 61 56.5,10.0,30 23.4,0.7\n"
      "b443-5,SI,,2028-05-31,18:24:28,DT,-24,17\u00b014.2' N,61 56.5W,2.0,32 15.2,-2.3\n";
  const std::string path = TempPath("capella.svg");
  for (const char* keep : {"--keep-all", "--json"}) {
    const Outcome drawn = Fix(book, {"--svg", path, keep});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const std::vector<Element> elements = Parse(ReadFile(path));
    ExpectTextsOnThePage(elements);
    ExpectLabelsApart(elements);
  }
}

// A line left out of the fix is drawn dashed in red and named, outside the count of the
// title; --keep-all draws it in the fix.
TEST(FixSvg, ALineLeftOutIsDrawnApartAndNotCounted) {
  const std::string path = TempPath("left.svg");
  for (const bool keepAll : {false, true}) {
    std::vector<std::string> args{"--svg", path};
    if (keepAll) args.push_back("--keep-all");
    const Outcome drawn = Fix(kFiveStars, args);
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const std::string svg = ReadFile(path);
    const std::vector<Element> elements = Parse(svg);
    EXPECT_NE(svg.find(keepAll ? "fix of 5 lines" : "fix of 4 lines"), std::string::npos) << keepAll;
    EXPECT_EQ(svg.find("Left out of the fix") != std::string::npos, !keepAll);
    EXPECT_EQ(svg.find("ALTAIR, 6.3 sigma") != std::string::npos, !keepAll);
    EXPECT_EQ(svg.find("LEFT OUT") != std::string::npos, !keepAll);
    // The Altair line: red and dashed.
    int dashedRed = 0;
    for (const Element& e : elements) {
      const auto c = e.attributes.find("class");
      if (e.name != "line" || c == e.attributes.end() || c->second != "lop") continue;
      if (e.attributes.count("stroke-dasharray") > 0 && e.attributes.at("stroke") == "#d00000") ++dashedRed;
    }
    EXPECT_EQ(dashedRed, 1);
    ExpectTextsOnThePage(elements);
  }
  // The fix of the sheet is that of the four lines kept: within a fraction of a mile of the
  // true position (45.3 N, 7.2 E, tools/fixes/true_fixes.txt).
  const std::vector<Element> elements = Parse(ReadFile(path));
  const Outcome kept = Fix(kFiveStars, {"--svg", path});
  const std::vector<command_test::Row> rows = command_test::Records(kept.out);
  const double lat = command_test::Num(rows[0], "lat"), lon = command_test::Num(rows[0], "lon");
  EXPECT_LT(std::hypot((lat - 45.3) * 60, (lon - 7.2) * 60 * std::cos(45.3 * kR)), 0.2);
}

// A book of many lines draws the first that a sheet holds, and says so on the sheet and on
// standard error; the text output is the whole fix.
TEST(FixSvg, ALargeBookDrawsTheLinesThatFit) {
  std::string book = "id,body,ut,lat,lon,he,hs,ic\n";
  const std::string rows[] = {"VEGA,2028-11-15T17:00:00,45 24.0 N,7 04.9 E,10.0,61 24.8,0.0",
                              "CAPELLA,2028-11-15T17:02:00,45 24.0 N,7 04.9 E,10.0,14 54.9,0.0",
                              "DENEB,2028-11-15T17:06:00,45 24.0 N,7 04.9 E,10.0,84 11.3,0.0",
                              "FOMALHAUT,2028-11-15T17:08:00,45 24.0 N,7 04.9 E,10.0,11 56.3,0.0"};
  for (int i = 0; i < 100; ++i) book.append("b").append(std::to_string(i + 1)).append(",").append(rows[i % 4]).append("\n");
  const std::string path = TempPath("large.svg");
  const Outcome drawn = Fix(book, {"--svg", path});
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  EXPECT_EQ(command_test::Records(drawn.out).size(), 101u);
  const std::string svg = ReadFile(path);
  const std::vector<Element> elements = Parse(svg);
  EXPECT_EQ(CountClass(elements, "line", "lop"), 40);
  EXPECT_NE(svg.find("fix of 100 lines"), std::string::npos);
  EXPECT_NE(svg.find("Drawn: the first 40 of the 100 lines"), std::string::npos);
  EXPECT_EQ(drawn.err, "celnav fix: the plotting sheet draws the first 40 of its 100 lines\n");
  ExpectTextsOnThePage(elements);
}

// With a height of eye the star finder's sets give the Hs to preset, as the text lists it
// beside each body.
TEST(PlanSvg, TheSetsShowTheHsOfTheText) {
  const std::string path = TempPath("sky_he.svg");
  const std::vector<std::string> request{"45", "-10", "2028-10-15", "--he", "3"};
  std::vector<std::string> args = request;
  args.insert(args.end(), {"--svg", path});
  const Outcome drawn = Plan(args);
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  // The Hs of each body in the text: the last column of its row.
  std::vector<std::map<std::string, std::string>> listings;
  std::istringstream text(drawn.out);
  for (std::string line; std::getline(text, line);) {
    if (line.rfind("Morning", 0) == 0 || line.rfind("Evening", 0) == 0) listings.emplace_back();
    if (listings.empty()) continue;
    std::map<std::string, std::string>& hs = listings.back();
    if (line.size() < 50 || line.compare(0, 2, "  ") != 0 || line.back() != '\'' ||
        line.find(':') != std::string::npos) {
      continue;
    }
    std::string name = line.substr(2, 17);
    name.erase(name.find_last_not_of(' ') + 1);
    std::string last = line.substr(line.find_last_of('\'') - 7, 8);
    last.erase(0, last.find_first_not_of(' '));
    hs[name] = last.replace(last.find(' '), 1, "\u00b0");
  }
  ASSERT_EQ(listings.size(), 2u);
  const std::vector<Element> elements = Parse(ReadFile(path));
  int shown = 0;
  std::size_t listing = 0;
  for (std::size_t i = 0; i + 3 < elements.size(); ++i) {
    const auto g = elements[i].attributes.find("class");
    if (g != elements[i].attributes.end() && g->second == "listing") ++listing;
    if (listing == 0) continue;
    std::map<std::string, std::string>& hs = listings[listing - 1];
    // A body of a set: its name, Hc, Zn, then its Hs.
    const auto c = elements[i + 3].attributes.find("class");
    if (c == elements[i + 3].attributes.end() || c->second != "hs") continue;
    ++shown;
    ASSERT_TRUE(hs.count(elements[i].text)) << elements[i].text;
    std::string want = "Hs " + hs[elements[i].text];
    EXPECT_EQ(elements[i + 3].text, want.replace(want.find('\''), 1, "&apos;")) << elements[i].text;
  }
  // Two listings, each with a set of three and one of four.
  EXPECT_EQ(shown, 14);
  EXPECT_EQ(CountClass(Parse(ReadFile(path)), "text", "hs"), 14);
  const Outcome plain = Plan({"45", "-10", "2028-10-15", "--svg", path});
  EXPECT_EQ(CountClass(Parse(ReadFile(path)), "text", "hs"), 0) << "no height of eye, no Hs";
}

// A sheet keeps only the lines it draws: one given its lines one by one draws as the sheet
// that holds them all, the lines beyond the first forty framed and counted, those far off or
// out of the fix as they say, and a line beyond them that reaches farther widens it.
TEST(PlottingSheet, TheLinesBeyondThoseDrawnAreFramedAndCounted) {
  struct Case {
    const char* name;
    int more;               // lines past the forty of the crowd
    double farIntercept;    // of the last of them, minutes
    bool framed, inFix;     // of the last of them
  } cases[] = {
      {"one beyond, near", 1, 0.02, true, true},
      {"ten beyond, the last widening the sheet, out of the fix", 10, 25.0, true, false},
      {"the last far off and not framed", 10, 300.0, false, false},
  };
  for (const Case& c : cases) {
    cli::PlotSheet whole = Crowd();
    for (int k = 0; k < c.more; ++k) {
      cli::SheetLine l = whole.lines[static_cast<std::size_t>(k)];
      l.azimuth = l.fixAzimuth = 40.0 + 7.0 * k;
      if (k == c.more - 1) {
        l.intercept = c.farIntercept;
        l.framed = c.framed;
        l.inFix = c.inFix;
        l.leftOut = !c.inFix;
      }
      whole.lines.push_back(l);
    }
    cli::PlotSheet folded = whole;
    folded.lines.clear();
    for (const cli::SheetLine& l : whole.lines) cli::AddSheetLine(folded, l);
    EXPECT_EQ(folded.lines.size(), std::min<std::size_t>(whole.lines.size(), cli::kSheetMostLines)) << c.name;
    EXPECT_EQ(cli::SheetLineCount(folded), whole.lines.size()) << c.name;
    EXPECT_EQ(cli::DrawPlottingSheet(folded), cli::DrawPlottingSheet(whole)) << c.name;
  }
  // The far line that is framed widens the sheet: its scale differs from the crowd's.
  cli::PlotSheet crowd = Crowd(), wide = Crowd();
  cli::SheetLine far = crowd.lines.front();
  far.intercept = 25.0;
  cli::AddSheetLine(wide, far);
  EXPECT_LT(cli::FrameOf(wide).pixelsPerMile, cli::FrameOf(crowd).pixelsPerMile / 2);
}
