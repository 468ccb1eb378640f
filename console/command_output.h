// The end of a command that answers on standard output rather than on the screen.
#pragma once

#include <string_view>

namespace console {

// Exit status of a command whose output could not be written.
inline constexpr int kOutputFailedStatus = 1;

// Flushes standard output (the C stream and std::cout) and reports whether it all arrived.
//   Given:   status   the exit status the command would end with
//            who      the name the message starts with, for example "celnav almanac"
//   Returns: status when every byte was written; kOutputFailedStatus after one line on
//            standard error ("celnav almanac: cannot write the output: No space left on
//            device") when it was not
//   Notes:   1. A reader that has gone away (a closed pipe, as with `| head -1`) ends the
//               program quietly by SIGPIPE, as it would have on the write itself, even when
//               SIGPIPE was ignored by whoever started the program.
//            2. Call it once, after the last write; a command that writes much should stop
//               writing once std::cout has failed.
int FinishStandardOutput(int status, std::string_view who);

}  // namespace console
