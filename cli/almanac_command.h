// The almanac command: the tables read from the command line, without the form.
//
//   almanac BODY YYYY-MM-DD HH:MM:SS          the almanac quantities of one UT instant
//   almanac --csv BODY FROM TO STEP           a CSV row every STEP seconds, FROM..TO (UT)
//   almanac --list                            every body served, one a line: its name, its
//                                             shortest form and its other spellings
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Turns a body name as typed (already in upper case) into a stored body name, or returns
// an empty text when it recognises none. The body-name recognition plugs in here; without
// it only the stored names themselves (and ARIES) are accepted.
using BodyNameResolver = std::string (*)(std::string_view upperCaseName);

// Runs the almanac command.
// Given: args, the words after "almanac"; out and err, the output and error streams;
//        resolve, an optional resolver of abbreviated names.
// Returns: the exit status, 0, or 2 with a one-line message on err for an unknown body,
//          a malformed argument or an instant outside the tables.
// Notes:  1. A failure to write `out` is left to the caller to report: the rows stop once
//            the stream has failed.
int RunAlmanacCommand(const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& err, BodyNameResolver resolve = nullptr);

// The UT span the tables serve, "2000-12-31 00:00:00 to 2051-01-01 23:59:59 UT", for the
// bodies and Aries alike.
// Notes: 1. The span runs from the Greenwich day before the first day of the tables to the
//           day after their last day: a sight on the first or last local day reaches these
//           days once its zone time is reduced to UT.
std::string AlmanacSpan();

}  // namespace cli
