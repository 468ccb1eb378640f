// celnav plan: the twilights of a day at a place, and the bodies to take at them.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// Runs celnav plan LAT LON DATE [--zone ZD] [--at TIME] [--course DEG --speed KN
// [--dr-time TIME]] [--he M [--ic MIN]] [--json].
// Given: args, the words after "plan"; out, err: standard output and error.
// Returns: 0, or 2 after one line on err for a fault of the command (an argument that cannot
//   be read, a date or a day outside the almanac, a ship's run with no meridian passage).
// Notes:
//  1. LAT and LON take the three spellings of the sight books; DATE is the local date;
//     ZD the zone description in hours, ZT + ZD = UT (west positive), by default the
//     longitude's zone; TIME a zone time of DATE.
//  2. The local apparent noon is the Sun's meridian passage at LAT LON, or with a course
//     (degrees true) and speed (knots) that of the meridian the ship is on at the instant,
//     LAT LON being its DR at --dr-time (zone time of DATE, 12:00 by default).
//  3. With --he (metres) and --ic (minutes, added to Hs) each listed body carries Hs, the
//     sextant altitude whose corrections in the standard air give its Hc.
//  2. Writing stops once out has failed; the caller says so (console::FinishStandardOutput).
int RunPlanCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cli
