#include "console/command_output.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace console {

int FinishStandardOutput(int status, std::string_view who) {
  // Push out what the streams hold; a write that fails now sets errno for the message, and
  // otherwise errno still tells why the write that stopped the command failed.
  const int earlier = errno;
  errno = 0;
  std::cout.flush();
  const bool flushed = std::fflush(stdout) == 0;
  const int error = errno != 0 ? errno : earlier;
  if (flushed && std::cout && !std::ferror(stdout)) return status;
  // The reader went away: end as the write would have, without a word.
  if (error == EPIPE) {
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
  }
  const std::string reason = error != 0 ? std::strerror(error) : "write error";
  std::fprintf(stderr, "%.*s: cannot write the output: %s\n", static_cast<int>(who.size()), who.data(),
               reason.c_str());
  return kOutputFailedStatus;
}

}  // namespace console
