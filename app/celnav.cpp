// celnav: a celestial-navigation calculator for the terminal.
//
// main() reads the command-line options, refuses to draw into a pipe, sets up the terminal
// console and runs the program; `celnav almanac ...` reads the almanac tables instead;
// `celnav reduce` and `celnav fix` work a sight book from the command line, `celnav noon` its
// meridian altitudes, `celnav identify` names the bodies of sights taken with a bearing, and
// `celnav plan` plans the twilight sights of a day.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/form_extras.h"
#include "cli/fix_command.h"
#include "cli/form_options.h"
#include "cli/noon_command.h"
#include "cli/option_parser.h"
#include "cli/identify_command.h"
#include "cli/lunar_command.h"
#include "cli/plan_command.h"
#include "cli/reduce_command.h"
#include "console/command_output.h"
#include "console/terminal_console.h"
#include "cli/almanac_command.h"
#include "cli/compass_command.h"
#include "cli/sextant_command.h"
#include "almanac/body_names.h"
#include "almanac/ephemeris.h"
#include "program/program.h"
#include "screen/defaults.h"
#include "screen/texts.h"

using namespace screens;

namespace {

// The synopsis of each command, as it follows "Usage: " or the blanks of the same width
// under it.
constexpr const char* kReduceSynopsis =
    "celnav reduce [--json] [--format nav] [--temperature C] [--pressure P]\n"
    "                     [--nmea LOG] [FILE]\n";
// The wrapped lines start at column 18, the width of "Usage: " (7) and "celnav fix " (11)
// together, so that they stand under the first option both after "Usage: " and after the indent of
// the same width. A renamed command needs its blanks counted again.
constexpr const char* kFixSynopsis =
    "celnav fix [--json] [--sigma MIN] [--keep-all] [--temperature C]\n"
    "                  [--pressure P] [--svg FILE] [--gpx FILE] [--kml FILE]\n"
    "                  [--nmea LOG] [FILE]\n";
// Here the wrapped lines take 19 blanks: 7 for "Usage: " and 12 for "celnav noon ".
constexpr const char* kNoonSynopsis =
    "celnav noon [--json] [--temperature C] [--pressure P] [--gpx FILE]\n"
    "                   [--kml FILE] [--nmea LOG] [FILE]\n";
constexpr const char* kIdentifySynopsis =
    "celnav identify [--json] [--dr-error NM] [--temperature C]\n"
    "                       [--pressure P] [--nmea LOG] [FILE]\n";
// The inner brackets carry a rule: --course and --speed go together, and --dr-time has a meaning
// only with them, as --ic has only with --he.
constexpr const char* kPlanSynopsis =
    "celnav plan LAT LON DATE [--zone ZD] [--at TIME] [--json] [--svg FILE]\n"
    "                   [--course DEG --speed KN [--dr-time TIME]]\n"
    "                   [--he M [--ic MIN]]\n";
// Unlike the other synopses this one holds four separate forms, so each further line starts at
// column 7 with the command's name again instead of under the first option.
constexpr const char* kAlmanacSynopsis =
    "celnav almanac BODY YYYY-MM-DD HH:MM:SS   (or one YYYY-MM-DDTHH:MM:SS)\n"
    "       celnav almanac --csv BODY FROM TO STEP\n"
    "       celnav almanac --list\n"
    "       celnav almanac --pages FROM TO [--pdf FILE] [--paper a4|letter]\n";
constexpr const char* kCompassSynopsis =
    "celnav compass [--json] [--temperature C] [--pressure P] [--nmea LOG]\n"
    "                      [FILE]\n";
constexpr const char* kSextantSynopsis = "celnav sextant [--json] [--temperature C] [--pressure P] [FILE]\n";
constexpr const char* kLunarSynopsis =
    "celnav lunar [--json] [--temperature C] [--pressure P] [--gpx FILE]\n"
    "                    [--kml FILE] [--nmea LOG] [FILE]\n";
// Seven blanks, the width of "Usage: ". Usage puts it before each synopsis, while CommandUsage
// puts "Usage: " itself there, and the wrapped lines fit both.
constexpr const char* kSynopsisIndent = "       ";

// The years here are typed out, as they are in the option and almanac texts; they do not follow
// kFirstYear and kLastYear as the span lines in Usage do, so a change of the tables' span has to
// be carried into these texts by hand.
constexpr const char* kAbout =
    "\n"
    "A celestial-navigation calculator: type a sextant sight into the form and\n"
    "get its line of position (Hc, azimuth, intercept). The almanac covers every\n"
    "day from 1 January 2001 to 31 December 2050. It needs an xterm-compatible\n"
    "terminal of at least 80 x 25.\n";

// One list for two parsers: cli::TakeFormOptions sees the words first and takes those of the form
// (refraction, sight log, year), then ReadProgramOptions matches the others against its table. The
// text is not built from either, so a new option is entered here as well. The refraction factor is
// 1 at the defaults, (1010 / 1010) x (283 / 283); at 20 degrees and 1000 hPa it is 0.990 x 0.966 =
// 0.956.
constexpr const char* kUsageOptions =
    "\n"
    "Options:\n"
    "  --ascii             draw frames and symbols in plain ASCII\n"
    "  --no-intro          start at the first form, past the introduction pages and\n"
    "                      the start screen (also after the restart word RS)\n"
    "  --silent            never ring the terminal bell\n"
    "  --print-to FILE     append printer lines to FILE\n"
    "                      (default: celnav-printer.txt)\n"
    "  --print-command CMD send printer lines to the standard input of CMD (run by\n"
    "                      /bin/sh), for example --print-command lpr\n"
    "  --temperature C     air temperature, degrees C (default 10), and\n"
    "  --pressure P        pressure, hPa (default 1010), for the refraction: it is\n"
    "                      scaled by (P / 1010) x (283 / (273 + T)); the form\n"
    "                      shows * before the almanac stamp when the air is not\n"
    "                      standard\n"
    "  --year YYYY         the year in force, 2001 to 2050: the form starts with it\n"
    "                      and the almanac-year word Y returns to it (default: the\n"
    "                      year of the computer's clock, or the nearest carried).\n"
    "                      At the form's date a year is typed instead of a date:\n"
    "                      1 to 50 for 2001 to 2050, or 2013 to 2050 in full (2001\n"
    "                      to 2012 in full are dates: 2012 is 20 December)\n"
    "  --sight-log FILE    append a CSV row per computed sight to FILE (the columns\n"
    "                      of celnav reduce, then its results), which celnav reduce\n"
    "                      and celnav fix read again\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n";

// What each command does, as the help tells it.
constexpr const char* kBooksText =
    "celnav reduce reads a sight book as CSV (FILE, or standard input when FILE is\n"
    "- or absent) and writes one result row per sight as CSV, or JSON lines with\n"
    "--json; --format nav prints angles as the screens do. celnav fix reads two or\n"
    "more sights and writes their least-squares fix at the time of the last one,\n"
    "its 95 % error ellipse and the residual of each line (--sigma: the least\n"
    "standard error of a line, default 0.5'). With four lines or more, a line that\n"
    "lies more than three of its errors from the fix of the others is left out and\n"
    "the fix worked again from the rest, while one stands out, never more than a\n"
    "third of the lines; three lines can only disagree. A sight whose body is below\n"
    "the horizon at the DR, or whose intercept exceeds 60', is left out too. Each\n"
    "left out is marked outlier and named in the fix's warning; --keep-all keeps\n"
    "every line in the fix.\n"
    "Three or more sights of one body, each within 5 minutes of the one before and\n"
    "all within 20, are a run: Ho - Hc is fitted against time as a straight line,\n"
    "a sight more than three of the run's errors off it is named and left out, and\n"
    "the run enters the fix as one line at its middle time, with the error of its\n"
    "fit (a run record after its sights' lines, and the run columns at the end).\n"
    "--svg FILE also writes a plotting sheet of the fix as SVG: the lines advanced\n"
    "to the time of the fix with their azimuth lines, the DR, the fix, its ellipse\n"
    "and the residuals, the lines left out dashed in red (a book of more than 40\n"
    "lines draws the first 40 and says so).\n";
// The limits told here decide whether a row is used: a lone altitude 20 minutes of time from the
// meridian is accepted, one 40 minutes away is not, while several rows of one passage may lie
// farther off because the curve is fitted through them.
constexpr const char* kNoonText =
    "celnav noon reads meridian altitudes in the columns of reduce: of the Sun at\n"
    "noon, of any body at its upper transit, of a circumpolar body at its lower\n"
    "transit (the transit nearer the LHA at the DR). The rows of one body within\n"
    "3 h of one passage are one passage: a lone row must lie within 30 min of time\n"
    "of the meridian; several are a noon curve, its curvature worked from the DR\n"
    "and fitted for the time and height of the greatest altitude (the least at a\n"
    "lower transit). Columns: id body ut transit\n"
    "ho dec lat lat_nav sights fit_rms (ut of the altitude used; ho, dec and lat in\n"
    "degrees, north positive; fit_rms the scatter about the curve in minutes).\n"
    "A ship under way gives its course and speed (columns course, speed, as for\n"
    "fix; a row leaving both empty runs between the rows' own DRs): every altitude\n"
    "of the curve is reduced to where the ship is at the fitted passage, and lat\n"
    "is the latitude then. Such a book adds a last column, lat_ut, the instant\n"
    "each lat is of. A book without course and speed is a ship lying still.\n";
// A worked rank: with the defaults of 30 miles and 5 degrees, a body 15' off in altitude and 3
// degrees off in bearing scores sqrt(0.5^2 + 0.6^2) = 0.78. A larger --dr-error makes the altitude
// count for less against the bearing.
constexpr const char* kIdentifyText =
    "celnav identify names the body of sights taken with a bearing: the columns of\n"
    "reduce without body, and zn, the true bearing of the body (degrees), with\n"
    "zn_tolerance (default 5) and alt_tolerance (default 3 deg) if wanted. Each\n"
    "star, planet and limb of the Moon is tried from the DR with its own\n"
    "corrections; the output columns id rank body hc zn d_alt d_zn within give\n"
    "those within the tolerances (d_alt = Ho - Hc in minutes, d_zn = Zn - zn in\n"
    "degrees), nearest first by sqrt((d_alt / NM)^2 + (d_zn / zn_tolerance)^2):\n"
    "the altitude weighed by how far the DR may be off (--dr-error NM, nautical\n"
    "miles from 1 to 600, default 30; a mile of DR error is at most a minute of\n"
    "altitude), the bearing by the compass's tolerance. When none is within,\n"
    "standard error says so and the nearest three are written. --json writes one\n"
    "object per sight.\n";
// The sign rule of --zone is ZT + ZD = UT, so west longitudes have positive descriptions: with ZD
// 5 a zone time of 12:00 is 17:00 UT.
constexpr const char* kPlanText =
    "celnav plan gives sunrise, sunset and the civil (-6 deg) and nautical (-12 deg)\n"
    "twilights of the local DATE at LAT LON (spelt as the lat and lon columns below)\n"
    "in zone time and UT, to the minute, or none where the Sun stays above or below;\n"
    "then, at the middle of each nautical twilight (or at --at TIME, a zone time of\n"
    "DATE), every body from 10 to 75 deg with its magnitude, Hc and Zn, and the sets\n"
    "of three and four bodies from 15 to 70 deg best spread in azimuth (none when\n"
    "the best spreads less than 30 deg for three, 20 for four). With the Sun above\n"
    "-3 deg only the Sun, the Moon and Venus at magnitude -4.0 or brighter are\n"
    "listed. --zone ZD: the zone description in hours, ZT + ZD = UT (default: the\n"
    "longitude's zone); --json writes one JSON object. --svg FILE also writes a\n"
    "star finder as SVG: the sky of each listing as a circle, zenith at the centre,\n"
    "each body at its Hc and Zn sized by its magnitude, the two sets drawn out.\n"
    "\n"
    "The plan's table also gives the local apparent noon: the Sun's meridian passage\n"
    "in zone time and UT to the second, and its Hc. With --course DEG --speed KN\n"
    "(degrees true 0 to 360, knots 0 to 40) the ship steams from LAT LON, its DR at\n"
    "--dr-time TIME (zone time, default 12:00), and the noon is the Sun's passage of\n"
    "the meridian the ship is on then. --he M (height of eye, 0 to 100 m) and --ic\n"
    "MIN (index correction, minutes, -30 to +30) add Hs to each body listed: the\n"
    "sextant altitude to preset, its Hc taken back through the corrections.\n"
    "Beside sunrise and sunset stands the Sun's true bearing then (Zn; zn_deg in\n"
    "JSON): the amplitude to look for when the compass is checked.\n";
// The GNSS receiver's log in, and the files for a chart plotter out.
constexpr const char* kGnssText =
    "--nmea LOG (reduce, fix, noon, identify, lunar, compass) reads a GNSS\n"
    "receiver's NMEA 0183 log (RMC, GGA, GLL and ZDA of any talker; a sentence whose\n"
    "checksum fails, or that has none, is skipped and counted): a row whose lat and\n"
    "lon are empty takes as its DR the receiver's position at the sight's UT,\n"
    "interpolated between its fixes either side (with none within 10 minutes the row\n"
    "is refused). fix then adds the columns gnss_lat gnss_lon gnss_error_nmi\n"
    "gnss_bearing: the receiver's position at the time of the fix, and the fix's\n"
    "distance (nmi) and bearing (degrees true) from it.\n"
    "--gpx FILE and --kml FILE (fix, noon, lunar) also write the fix, the DR and\n"
    "the lines of position (noon: each latitude and its parallel; lunar: each\n"
    "longitude found, at the DR latitude and the time found, and the DR) as GPX 1.1\n"
    "and KML 2.2 for a chart plotter or a globe viewer, the 95 % ellipse as a\n"
    "closed track or polygon and the lines left out apart.\n";
// A worked row for the signs, east positive: a true bearing of 85.0 against a compass bearing of
// 82.7 is an error of 2.3 E; with a variation of 5.5 W, that is -5.5, the deviation is 2.3 + 5.5 =
// 7.8 E.
constexpr const char* kCompassText =
    "celnav compass checks the compass by the true bearing of a body: the columns of\n"
    "reduce for the body, the time and the DR (no he or hs), and bearing (the\n"
    "compass bearing, degrees), check (azimuth, the default: at any altitude; or\n"
    "amplitude: at rising or setting), horizon for an amplitude (celestial, the\n"
    "default: the centre at true altitude 0, the Sun's lower limb about half a\n"
    "diameter above the sea; visible: the centre on the sea horizon, he needed for\n"
    "its dip, the refraction there applied), and variation (optional: 5.5 W, or\n"
    "signed east positive). Columns out: id body zn amplitude error error_deg\n"
    "deviation altitude warning deviation_deg: zn the true bearing of the centre\n"
    "(for an amplitude at the moment it stands on its horizon), the amplitude E or\n"
    "W toward N or S, the error true minus compass (2.3 E; error_deg signed, east\n"
    "positive), the deviation error minus variation, the body's true altitude; the\n"
    "warning names an azimuth of a body above 30 deg (a tilted card errs) or below\n"
    "the horizon, and an amplitude whose body is not within 1 deg of its horizon.\n";
// A worked sun row: readings of 31.0 on and 33.0 off the arc give IC = (33.0 - 31.0) / 2 = +1.0'
// and SD = (31.0 + 33.0) / 4 = 16.0', the figure then held against the almanac's.
constexpr const char* kSextantText =
    "celnav sextant checks the sextant, a row each, by the column check: sun (on and\n"
    "off, the Sun's limbs brought together on and off the arc, minutes; IC = (off -\n"
    "on) / 2 to be added, SD = (on + off) / 4 beside the almanac's of date or ut, a\n"
    "difference over 0.3' says the readings are poor), horizon (reading, minutes,\n"
    "negative off the arc; IC = - reading) or stars (body, body2, the time and DR as\n"
    "for reduce, ds the sextant distance, ic in minutes or the IC of the last row\n"
    "above). Columns out: id check ic sd_readings sd_almanac angle ds_true arc_error\n"
    "warning body body2: ic and sd in minutes, angle = ds + IC and ds_true, the\n"
    "apparent distance of the centres at that place and instant with the refraction\n"
    "of each at its altitude, in degrees, arc_error = angle - ds_true in minutes.\n"
    "The stars rows, the calibration table of the arc, come last, by angle.\n";
// The columns rate and seconds_per_tenth are two views of one thing: at 0.5' of distance a minute
// of time, 0.1' of distance costs 0.2 minutes, or 12 seconds. At the warning limit of 0.2' a
// minute it costs 30 seconds.
constexpr const char* kLunarText =
    "celnav lunar clears lunar distances and finds Greenwich time from them: the\n"
    "columns of reduce without hs, and body (the Sun, a planet or a star), limb\n"
    "(the Moon's limb measured to, near or far as seen toward the body), body_limb\n"
    "(the Sun's: near or far), ds (the sextant distance, 45 12.3 or 45.205), and\n"
    "hs_moon, hs_body if taken at the same instant (the Moon's and the Sun's lower\n"
    "limbs; without them the altitudes are worked from the DR at the time found).\n"
    "The time read (ut, or date, time, kind) is the watch's. Output columns: id\n"
    "body ds d_apparent d_cleared (degrees; centre to centre as seen, and\n"
    "geocentric) ut_found (when the almanac gives d_cleared, looked for within a\n"
    "day of the watch time) watch_error_s (found minus watch) rate (minutes of\n"
    "distance a minute of time) seconds_per_tenth (what 0.1' of distance costs)\n"
    "lon (a time sight of the altitude nearer the prime vertical, east positive)\n"
    "warning (rate under 0.2'/min, a body or the Moon below 10 deg, a distance\n"
    "over 120 or under 15 deg) altitudes status (cleared, or not matched: no time\n"
    "is given, the row is named on standard error and the status is 1).\n";
// The columns of a sight book, for the commands that read one.
constexpr const char* kColumnsText =
    "Columns, named in the header line (any order; others are ignored):\n"
    "  body      a name or abbreviation as the form takes it: VEGA, sun ll, ven\n"
    "  ut        universal time 2028-08-15T13:05:20, or instead:\n"
    "  date, time, kind, wc   2028-08-15 (or 15/08/2028), 13:05:20 (or 130520),\n"
    "            ZT, DT or UT, and the watch correction in seconds (optional)\n"
    "  lat, lon  the DR position in any of three spellings:\n"
    "              signed decimal degrees, north and east positive: -33.9  151.2083\n"
    "              degrees and minutes with the letter:  33 54.0 S   151 12.5 E\n"
    "              the form's packed number with the letter:  3354.0 S   15112.5 E\n"
    "  he        height of eye in metres, or ah = 1 for an artificial horizon\n"
    "  dist, dist_unit   a shore line under the body (optional): 2.5, nmi/km/cable\n"
    "  hs, ic    sextant altitude (62 58.4 or 62.9733), index correction in minutes\n"
    "  method    DR (the default) or A/P;  id  any text, copied to the output\n"
    "  course, speed     fix only: course (degrees true) and speed (knots) from this\n"
    "            sight to the last; without them the run is the change of DR\n"
    "Output columns of reduce: id body ut gha dec sha dip refraction sd hp\n"
    "additional ha ho lat lon lha hc zn intercept direction polaris_lat warning\n"
    "(degrees, north and east positive; the intercept in minutes, positive away;\n"
    "warning names a body below the horizon, an intercept over 60' and an apparent\n"
    "altitude below 5 deg). A row that cannot be read is named on standard error\n"
    "and the others go on; the status is then 1, as it is when the output cannot\n"
    "be written, and 2 for a fault of the command.\n";

// Printed by the help of the almanac command alone: the list of parts in Usage leaves it out and
// gives only the synopsis and the span. The pointer also serves as a mark, since CommandUsage
// compares against it to decide whether to add the span.
constexpr const char* kAlmanacText =
    "celnav almanac gives a body's almanac at one UT instant: GHA, declination,\n"
    "SHA, the GHA of Aries, and for the Sun and the Moon their semi-diameter (and\n"
    "the Moon's horizontal parallax). The instant is a date and a time or one time\n"
    "stamp, spelt as in a sight book. --csv writes a CSV row every STEP seconds\n"
    "from the time stamp FROM to TO; --list prints every body with its shortest\n"
    "accepted form and its other spellings. --pages prints the daily pages of\n"
    "the dates FROM to TO (2001 to 2050), three days to an opening, and the\n"
    "appendices (increments and corrections, altitude corrections, Polaris), as\n"
    "text, or with --pdf FILE as a PDF on A4 or --paper letter.\n";

// A command of the command line: its name, its synopsis, what it does, whether it reads a
// sight book, and how it runs on the words after its name.
struct Subcommand {
  // Matched letter for letter against the first word of the command line, and joined to "celnav "
  // as the name under which main finishes the output.
  const char* name;
  // Ends with a line feed, which both help texts count on: neither adds one to close the synopsis.
  const char* synopsis;
  // May be shared: reduce and fix point to the same text, which is why Usage keeps its own list of
  // parts instead of walking this field.
  const char* text;
  // Chooses help text only, the receiver-log and column parts in CommandUsage. Whether a command
  // gets standard input is settled by its run function.
  bool readsBook;
  // Returns the command's status, which main passes on to FinishStandardOutput. It is a plain
  // function pointer, so the lambdas in the table must capture nothing.
  int (*run)(const std::vector<std::string>& args);
};

// The order of the rows is the order of the synopses in the help. A new row is enough for the
// lookup, the synopsis and the command's own --help; its text reaches the general help only when
// it is also put in the list in Usage.
constexpr Subcommand kSubcommands[] = {
    {"reduce", kReduceSynopsis, kBooksText, true,
     [](const std::vector<std::string>& a) { return cli::RunReduceCommand(a, std::cin, std::cout, std::cerr); }},
    {"fix", kFixSynopsis, kBooksText, true,
     [](const std::vector<std::string>& a) { return cli::RunFixCommand(a, std::cin, std::cout, std::cerr); }},
    {"noon", kNoonSynopsis, kNoonText, true,
     [](const std::vector<std::string>& a) { return cli::RunNoonCommand(a, std::cin, std::cout, std::cerr); }},
    {"identify", kIdentifySynopsis, kIdentifyText, true,
     [](const std::vector<std::string>& a) { return cli::RunIdentifyCommand(a, std::cin, std::cout, std::cerr); }},
    {"lunar", kLunarSynopsis, kLunarText, true,
     [](const std::vector<std::string>& a) { return cli::RunLunarCommand(a, std::cin, std::cout, std::cerr); }},
    {"compass", kCompassSynopsis, kCompassText, true,
     [](const std::vector<std::string>& a) { return cli::RunCompassCommand(a, std::cin, std::cout, std::cerr); }},
    {"sextant", kSextantSynopsis, kSextantText, true,
     [](const std::vector<std::string>& a) { return cli::RunSextantCommand(a, std::cin, std::cout, std::cerr); }},
    {"plan", kPlanSynopsis, kPlanText, false,
     [](const std::vector<std::string>& a) { return cli::RunPlanCommand(a, std::cout, std::cerr); }},
    {"almanac", kAlmanacSynopsis, kAlmanacText, false,
     [](const std::vector<std::string>& a) {
       // Body names on the command line are recognised as in the form's body field.
       const auto resolve = [](std::string_view name) {
         // Null for a name that is not recognised; it is tested before the name is read, and an
         // empty string is returned in its place.
         const almanac::Body* body = almanac::RecognisedBody(name);
         return body != nullptr ? std::string(body->name) : std::string();
       };
       // The lookup is handed over as an argument, so that the command turns a typed name into the
       // catalogue's name by the rule given here.
       return cli::RunAlmanacCommand(a, std::cout, std::cerr, resolve);
     }},
};

// The command named, or null.
const Subcommand* SubcommandNamed(std::string_view name) {
  for (const Subcommand& c : kSubcommands) {
    // A string_view against a C string compares the characters, not the addresses, and the whole
    // word: "Fix" or "fi" does not match "fix". The pointer returned is into the constant table
    // and stays good for the whole run.
    if (name == c.name) return &c;
  }
  // Null is an ordinary answer, not a fault: main then takes the words as options of the form, as
  // for "celnav --ascii".
  return nullptr;
}

// The help text: usage, the span of the almanac tables, the options.
std::string Usage() {
  // The program without a command comes first and carries "Usage: "; the commands follow under it
  // with the indent.
  std::string text = "Usage: celnav [options]\n";
  for (const Subcommand& c : kSubcommands) text.append(kSynopsisIndent).append(c.synopsis);
  text += kAbout;
  // The span follows the tables, margins included (the Greenwich days that sights on the
  // first and last local days reach).
  text += "\nThe almanac serves sights of the local dates " + std::to_string(almanac::kFirstYear) +
          "-01-01 to " + std::to_string(almanac::kLastYear) + "-12-31 (the\n";
  // Carries on the sentence opened above, whose bracket ends with "(the" before a line feed; the
  // wording of the two is to be changed together.
  text += "form, reduce, fix, plan), and the almanac command the UT instants\n";
  text += "  " + cli::AlmanacSpan() + "\n";
  text += kUsageOptions;
  // Named one by one so that the text shared by reduce and fix comes once, and the log and column
  // texts, which belong to several commands, come once too.
  for (const char* part : {kBooksText, kNoonText, kIdentifyText, kLunarText, kGnssText, kCompassText,
                            kSextantText, kPlanText, kColumnsText}) {
    // Each part ends its own last line, so the line feed put before it makes one blank line
    // between parts.
    text.append("\n").append(part);
  }
  return text;
}

// The help of one command: its synopsis, what it does, and the columns of a sight book when
// it reads one.
std::string CommandUsage(const Subcommand& c) {
  // The first piece is made a std::string because two C strings cannot be joined with +. The
  // synopsis has ended its line, so the "\n" after it leaves a blank line.
  std::string text = std::string("Usage: ") + c.synopsis + "\n" + c.text;
  if (c.readsBook) text.append("\n").append(kGnssText).append("\n").append(kColumnsText);
  // This compares addresses, not characters. It holds because the almanac row was filled from this
  // very pointer; a row with its own literal of the same wording could not be relied on to match.
  if (c.text == kAlmanacText) text += "The tables serve the UT instants\n  " + cli::AlmanacSpan() + "\n";
  return text;
}

// Reads the terminal's options and answers --help and --version, each where it stands.
// Given: words, what TakeFormOptions left of the command line.
// Changes: options, intro; done, set when an answer was given and the program is to end.
// Returns: false (after a message) when one is not understood.
bool ReadProgramOptions(const std::vector<std::string>& words, console::TerminalOptions& options, bool& intro,
                        bool& done) {
  using cli::Option;
  // A flag that does what act does.
  const auto flag = [](auto act) {
    // Wraps an action in the form the option table wants: the option's value and the second string
    // are ignored, and true tells the parser that the word was taken. The action is copied in, but
    // what it captured is still held by reference, so it changes the caller's variables and must
    // not outlive this call.
    return [act](const std::string&, std::string&) {
      act();
      return true;
    };
  };
  // Kept under a name because two rows of the table, --help and -h, use it. Setting done does not
  // fail the parse: main tests it only after ReadProgramOptions has returned true, so a word found
  // faulty after the help was printed still gives status 2.
  const auto help = flag([&] {
    std::fputs(Usage().c_str(), stdout);
    done = true;
  });
  // Each row gives the spelling, whether a value follows, and what to do. The actions write
  // straight into the caller's options, intro and done, so what was set before a fault stays set;
  // main stops on false and does not use it.
  const Option table[] = {
      {"--help", Option::Value::kNone, help},
      {"-h", Option::Value::kNone, help},
      {"--version", Option::Value::kNone, flag([&] {
         // The version text is copied into a std::string because %s needs a closing null; the copy
         // lives until printf returns. With the present span the line ends "(almanac 2001 to
         // 2050)".
         std::printf("celnav %s (almanac %d to %d)\n", std::string(texts::kVersion).c_str(), almanac::kFirstYear,
                     almanac::kLastYear);
         done = true;
       })},
      {"--no-intro", Option::Value::kNone, flag([&] { intro = false; })},
      {"--ascii", Option::Value::kNone, flag([&] { options.asciiFrames = true; })},
      {"--silent", Option::Value::kNone, flag([&] { options.silent = true; })},
      {"--print-to", Option::Value::kText,
       [&](const std::string& where, std::string&) {
         // File and command share the one field options.printer, so there is a single target: when
         // both options are given, the one handled last stands.
         options.printer = console::PrinterTarget::File(where);
         return true;
       }},
      {"--print-command", Option::Value::kText,
       [&](const std::string& where, std::string&) {
         // The command is kept as typed, not taken apart here; main also reads it back from
         // options.printer for its message when printer lines are lost.
         options.printer = console::PrinterTarget::Command(where);
         return true;
       }},
  };
  cli::OptionRules rules;
  rules.who = "celnav";
  rules.unknownAfter = " (try --help)";
  return cli::ParseOptions(words, table, rules, std::cerr);
}

// Checks that the program can draw: standard input and output a terminal that takes the
// screen's escape sequences. Returns false after a one-line message on standard error.
bool RefuseUnusableTerminal() {
  // Stays null as long as no fault is found. Mind the sense of the result against the function's
  // name: true means that the terminal is usable and the program may go on.
  const char* problem = nullptr;
  // getenv gives null for a name that is not set, and a std::string must not be made from null. An
  // unset TERM thus becomes an empty one, and the two are treated alike below.
  std::string term = std::getenv("TERM") != nullptr ? std::getenv("TERM") : "";
  // The tests form a chain, so one problem is told, the first met: with both input and output
  // redirected the message speaks of the input. The terminal type is looked at only when both ends
  // are terminals.
  if (!console::TerminalConsole::StandardInputIsTerminal()) {
    problem = "standard input is not a terminal; run it in a terminal window";
  } else if (!console::TerminalConsole::StandardOutputIsTerminal()) {
    problem = "standard output is not a terminal; it draws a screen and cannot write to a file or pipe";
  } else if (!console::TerminalConsole::TerminalTypeCanDraw(term)) {
    // This message is built at run time, so it is printed and the function left inside the block:
    // a pointer to its characters kept in problem would be dead once the block ends.
    const std::string what = term.empty() ? "TERM is not set" : "TERM=" + term + " cannot draw the screen";
    std::fprintf(stderr, "celnav: %s; it needs an xterm-compatible terminal of at least 80 x 25\n",
                 what.c_str());
    return false;
  }
  if (problem == nullptr) return true;
  std::fprintf(stderr, "celnav: %s\n", problem);
  return false;
}

// Whether the words ask for the help: --help or -h among them.
bool AsksForHelp(const std::vector<std::string>& args) {
  // The words are searched wherever they stand and without regard to the option before them, so
  // "celnav fix --svg -h" asks for the help too.
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

}  // namespace

// Runs a command when the first word names one, and otherwise the form on the terminal. The lookup
// is made only with argc of 2 or more, since argv[1] is null without a word. On the way to the
// form each stage can end the program with status 2: the form's options, the terminal's options,
// the terminal itself, the extras. Only then is the console made. After it is gone, lost printer
// lines and the extras may still change the status.
int main(int argc, char** argv) {
  // The commands of the command line: the sight books, the plan and the almanac.
  if (const Subcommand* c = argc >= 2 ? SubcommandNamed(argv[1]) : nullptr) {
    // The name for FinishStandardOutput, for example "celnav fix", used on both ways out of this
    // branch.
    const std::string who = std::string("celnav ") + c->name;
    // A command was found, so argc is at least 2 and the range is valid; with no further word it
    // is empty.
    const std::vector<std::string> args(argv + 2, argv + argc);
    // Asked before the command runs, so that "celnav fix --help" answers at once instead of
    // waiting for a sight book on standard input.
    if (AsksForHelp(args)) {
      std::fputs(CommandUsage(*c).c_str(), stdout);
      // The status is what this call returns, not a plain 0, so that the end of the output has a
      // say in it.
      return console::FinishStandardOutput(0, who);
    }
    // Must come before the first use of the standard streams, so it stands ahead of run. From here
    // std::cout and stdout no longer share their order; the help above, written with fputs, has
    // already returned and cannot mix with the command's output.
    std::ios::sync_with_stdio(false);
    // The argument is worked out first: the command has run to its end before the output is
    // finished, and its status goes in to be kept or changed.
    return console::FinishStandardOutput(c->run(args), who);
  }
  // The form's own options (refraction, sight log, year) first; the terminal's after them.
  const std::vector<std::string> words(argv + 1, argv + argc);
  // What this first parser does not take is put in rest for the second one.
  cli::FormOptions formOptions;
  std::vector<std::string> rest;
  // A fault here ends the run before --help is looked for, because that is answered by the second
  // parser.
  if (!cli::TakeFormOptions(words, formOptions, rest, std::cerr)) return 2;
  console::TerminalOptions options;
  bool done = false;
  bool intro = true;
  if (!ReadProgramOptions(rest, options, intro, done)) return 2;
  // Stands before the terminal check on purpose: the help and the version can go to a pipe or a
  // file, as in "celnav --help | less", where the form would be refused.
  if (done) return console::FinishStandardOutput(0, "celnav");
  // Comes before the extras are opened, so a start that is refused does not touch them.
  if (!RefuseUnusableTerminal()) return 2;
  // Made outside the block of the console and the program: the program works with the extras
  // attached to it, and they must outlive it and still be there for Finish.
  cli::FormExtras extras;
  if (!extras.Open(formOptions, std::cerr)) return 2;
  // Both results are declared ahead of the block because they are read after the console has been
  // destroyed at its end; 0 and true stand for a run with nothing to report.
  int status = 0;
  bool printed = true;
  {
    // The program draws on this console and is declared after it, so it is destroyed first. The
    // block ends the life of both before a message below goes to standard error.
    console::TerminalConsole con(options);
    Program program(con);
    program.introPages = intro;
    // Between the making of the program and its run, so that the extras are in place from the
    // first form on.
    app::AttachFormExtras(extras, program);
    try {
      RunProgram(program);
    } catch (const console::ProgramEnded& ended) {
      // The program can be left from any depth by throwing ProgramEnded with a status; a plain
      // return of RunProgram leaves 0. Catching it here, instead of exiting there, lets the
      // printer, the console and the extras be finished in either case.
      status = ended.status;
    }
    // Needs the console alive, so it is called inside the block; only its answer is carried out,
    // and the message waits until the screen is gone.
    printed = con.FinishPrinter();
  }
  if (status == 3) std::fprintf(stderr, "celnav: its stored texts are damaged; reinstall it\n");
  // Printer lines and sight-log rows that were lost are told alike: one line each, status 1.
  if (!printed) {
    const bool file = options.printer.kind == console::PrinterTarget::Kind::kFile;
    std::fprintf(stderr, "celnav: lines for the printer %s '%s' could not be written\n", file ? "file" : "command",
                 options.printer.where.c_str());
    // Only a status of 0 is raised, so that an earlier one, such as 3, is not hidden by the lost
    // lines.
    if (status == 0) status = 1;
  }
  // Last, because it takes the status reached so far and its answer is the program's exit status.
  return extras.Finish(status, std::cerr);
}
