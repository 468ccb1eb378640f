// The almanac command: the tables read from the command line, without the form.
//
//   almanac BODY YYYY-MM-DD HH:MM:SS          the almanac quantities of one UT instant
//   almanac --csv BODY FROM TO STEP           a CSV row every STEP seconds, FROM..TO (UT)
//   almanac --list                            every body served, one name a line
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace ephemeris {

// Turns a body name as typed (already in upper case) into a stored body name, or returns
// an empty text when it recognises none. The body-name recognition plugs in here; without
// it only the stored names themselves (and ARIES) are accepted.
using BodyNameResolver = std::string (*)(std::string_view upperCaseName);

// Runs the almanac command.
// Given: args, the words after "almanac"; out and err, the output and error streams;
//        resolve, an optional resolver of abbreviated names.
// Returns: the exit status, 0, or 2 with a one-line message on err for an unknown body,
//          a malformed argument or an instant outside the tables.
int RunAlmanacCommand(const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& err, BodyNameResolver resolve = nullptr);

}  // namespace ephemeris
