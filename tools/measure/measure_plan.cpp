// Measures celnav plan: the time of one plan in the process (the day's events and both
// twilight listings with their sets), and the wall time of one run of the program.
//
// usage: measure_plan [PLANS] [-- PROGRAM]
//   PLANS defaults to 2000, spread over latitudes 60 S to 66 N, every longitude and the
//   served days; PROGRAM defaults to build/celnav, run 100 times with its output to
//   /dev/null.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "cli/plan_command.h"
#include "almanac/ephemeris.h"

namespace {

using Clock = std::chrono::steady_clock;

// The arguments of plan number i: a place and a served date.
std::vector<std::string> PlanArgs(long i) {
  int month = almanac::kFirstBodyMonth + static_cast<int>(i % (almanac::kLastBodyMonth - almanac::kFirstBodyMonth + 1));
  const int day = 1 + static_cast<int>(i * 7 % 28);
  char date[16], lat[16], lon[16];
  std::snprintf(date, sizeof date, "2028-%02d-%02d", month, day);
  std::snprintf(lat, sizeof lat, "%.2f", -60.0 + static_cast<double>(i * 13 % 1260) / 10.0);
  std::snprintf(lon, sizeof lon, "%.2f", -180.0 + static_cast<double>(i * 37 % 3600) / 10.0);
  return {lat, lon, date};
}

// Wall time of one run of the program, seconds, over `runs` runs.
double ProgramSeconds(const char* program, int runs) {
  const auto start = Clock::now();
  for (int i = 0; i < runs; ++i) {
    const std::vector<std::string> a = PlanArgs(i);
    const pid_t pid = fork();
    if (pid == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      execl(program, program, "plan", a[0].c_str(), a[1].c_str(), a[2].c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "measure_plan: %s plan %s %s %s failed\n", program, a[0].c_str(), a[1].c_str(), a[2].c_str());
      std::exit(1);
    }
  }
  return std::chrono::duration<double>(Clock::now() - start).count() / runs;
}

}  // namespace

int main(int argc, char** argv) {
  long plans = 2000;
  const char* program = "build/celnav";
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--" && i + 1 < argc) {
      program = argv[++i];
    } else {
      plans = std::atol(argv[i]);
    }
  }
  if (plans <= 0) plans = 2000;
  // In the process: the command with its text written to a string.
  const auto start = Clock::now();
  std::size_t bytes = 0;
  for (long i = 0; i < plans; ++i) {
    std::ostringstream out, err;
    if (cli::RunPlanCommand(PlanArgs(i), out, err) != 0) {
      std::fprintf(stderr, "measure_plan: plan %ld failed: %s", i, err.str().c_str());
      return 1;
    }
    bytes += out.str().size();
  }
  const double each = std::chrono::duration<double>(Clock::now() - start).count() / plans;
  std::printf("in process: %ld plans, %.3f ms per plan (%zu bytes of text)\n", plans, each * 1e3, bytes);
  std::printf("program:    %.2f ms per run of %s plan (100 runs, wall time)\n", ProgramSeconds(program, 100) * 1e3,
              program);
  return 0;
}
