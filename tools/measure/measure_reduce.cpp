// Measures celnav reduce on a large sight book: rows per second and peak memory.
//
// usage: measure_reduce [ROWS...] [-- PROGRAM]
//   ROWS defaults to 100000 and 1000000 (two sizes show whether memory grows with the
//   rows); PROGRAM defaults to build/celnav. The sight book is written to a temporary file
//   first (not timed); the reduce runs with its output to /dev/null, and its peak resident
//   memory comes from the kernel's account of the child (wait4, ru_maxrss).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>
#include <vector>

namespace {

// Bodies of every kind: Sun limbs, Moon limbs, planets, stars (abbreviated as typed).
constexpr const char* kBodies[] = {"SUN LL", "sun ul", "MOON LL", "moon ul", "VENUS", "MARS",
                                   "JUPITER", "SATURN", "VEGA", "arc", "CAPELLA", "SIRIUS"};

// The form's packed number (degrees x 100 + minutes) of a magnitude of 0 to 179 degrees,
// moved a degree or two further so that it reads only as packed: a packed number of 180 or
// less ("124.0 E") could be meant as degrees too, and the reader refuses it.
double PackedPosition(double magnitude) {
  const int whole = static_cast<int>(magnitude);
  return (whole == 0 ? 200 : 100) + whole * 100 + (magnitude - whole) * 60;
}

// Writes a sight book of n rows, the position in its three spellings in turn and the time
// as a stamp or as a zone time, spread over July to December.
std::string WriteBook(long n) {
  char path[] = "/tmp/celnav-reduce-XXXXXX";
  const int fd = mkstemp(path);
  FILE* f = fdopen(fd, "w");
  std::fprintf(f, "id,body,ut,date,time,kind,lat,lon,he,hs,ic\n");
  for (long i = 0; i < n; ++i) {
    const int month = 7 + static_cast<int>(i % 6), day = 1 + static_cast<int>(i % 28);
    const int h = static_cast<int>(i % 24), m = static_cast<int>(i * 7 % 60), s = static_cast<int>(i * 13 % 60);
    const double lat = -60.0 + static_cast<double>(i % 1200) / 10.0;
    const double lon = -179.0 + static_cast<double>(i * 37 % 3580) / 10.0;
    char latText[32], lonText[32];
    const double al = lat < 0 ? -lat : lat, ao = lon < 0 ? -lon : lon;
    switch (i % 3) {
      case 0:
        std::snprintf(latText, sizeof latText, "%.4f", lat);
        std::snprintf(lonText, sizeof lonText, "%.4f", lon);
        break;
      case 1:
        std::snprintf(latText, sizeof latText, "%d %04.1f %c", static_cast<int>(al), (al - static_cast<int>(al)) * 60, lat < 0 ? 'S' : 'N');
        std::snprintf(lonText, sizeof lonText, "%d %04.1f %c", static_cast<int>(ao), (ao - static_cast<int>(ao)) * 60, lon < 0 ? 'W' : 'E');
        break;
      default:
        std::snprintf(latText, sizeof latText, "%.1f %c", PackedPosition(al), lat < 0 ? 'S' : 'N');
        std::snprintf(lonText, sizeof lonText, "%.1f %c", PackedPosition(ao), lon < 0 ? 'W' : 'E');
    }
    const char* body = kBodies[i % (sizeof kBodies / sizeof kBodies[0])];
    if (i % 2 == 0) {
      std::fprintf(f, "%ld,%s,2028-%02d-%02dT%02d:%02d:%02d,,,,\"%s\",\"%s\",%.1f,%d %04.1f,%.1f\n", i, body,
                   month, day, h, m, s, latText, lonText, 2.0 + static_cast<double>(i % 20), 10 + static_cast<int>(i % 70),
                   static_cast<double>(i % 600) / 10.0, static_cast<double>(i % 11) / 10.0 - 0.5);
    } else {
      std::fprintf(f, "%ld,%s,,2028-%02d-%02d,%02d:%02d:%02d,ZT,\"%s\",\"%s\",%.1f,%d %04.1f,%.1f\n", i, body,
                   month, day, h, m, s, latText, lonText, 2.0 + static_cast<double>(i % 20), 10 + static_cast<int>(i % 70),
                   static_cast<double>(i % 600) / 10.0, static_cast<double>(i % 11) / 10.0 - 0.5);
    }
  }
  std::fclose(f);
  return path;
}

// Runs PROGRAM reduce BOOK > /dev/null; gives the seconds, the peak memory in kB and the status.
int Run(const std::string& program, const std::string& book, double& seconds, long& peakKb) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl(program.c_str(), program.c_str(), "reduce", book.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  peakKb = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> sizes;
  std::string program = "build/celnav";
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--" && i + 1 < argc) {
      program = argv[++i];
    } else {
      sizes.push_back(std::atol(argv[i]));
    }
  }
  if (sizes.empty()) sizes = {100000, 1000000};
  for (long n : sizes) {
    const std::string book = WriteBook(n);
    double seconds = 0;
    long peak = 0;
    const int status = Run(program, book, seconds, peak);
    std::printf("%8ld sights: %.2f s, %.0f rows/s, peak memory %ld kB, status %d\n", n, seconds,
                static_cast<double>(n) / seconds, peak, status);
    std::remove(book.c_str());
  }
  return 0;
}
