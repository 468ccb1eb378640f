// The options shared by celnav reduce and celnav fix.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "cli/result_format.h"

namespace cli {

// Exit statuses of the commands.
inline constexpr int kExitRowFailed = 1;  // a row could not be read or computed
inline constexpr int kExitUsage = 2;      // the command itself: an option, an unreadable file

struct CommandOptions {
  bool json = false;
  Notation notation = Notation::Decimal;
  double refractionFactor = 1.0;
  double sigmaMinutes = 0;  // fix only: the least standard error of one line; 0 = default
  std::string file = "-";
};

// Reads the options after the command's name.
// Given: args; command ("reduce" or "fix", for the messages and for the options each takes).
// Returns: true, or false after a one-line message on err.
bool ParseCommandOptions(const std::vector<std::string>& args, const std::string& command,
                         CommandOptions& options, std::ostream& err);

// Opens the input: the file, or standard input for "-". Returns null after a message.
std::istream* OpenInput(const std::string& file, std::istream& standardInput, std::ostream& err,
                        const std::string& command, std::unique_ptr<std::istream>& holder);

}  // namespace cli
