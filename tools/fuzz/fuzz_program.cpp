// Runs the whole program on the headless console from random key streams and checks that it
// never crashes, hangs, throws, or shows NaN, infinity or an empty cell.
//
// usage: fuzz_program [--keys N] [--seed S] [--save DIR] [--replay FILE...]
//   --keys    keys to type in all, over many runs of the program (default 1000000)
//   --seed    first seed of the random streams (default 1); run k uses seed S + k
//   --save    folder for the input of the run in progress (current.keys) and for each
//             failing input (fail-SEED.keys); default fuzz-out
//   --replay  runs the given key files instead (as tests/fuzz_cases/ holds them); with
//             FUZZ_SHOW_SCREEN set, the last screen of each is printed
// Key files are key scripts as the headless console reads them ({Enter}, {F1}, {{ for '{'),
// other control characters as their bytes. Build it with the sanitizers to find memory
// faults: cmake -B build-asan -DCELNAV_SANITIZE=ON && cmake --build build-asan --target fuzz_program
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "console/headless_console.h"
#include "program/program.h"
#include "screen/defaults.h"
#include "tools/fuzz/fuzz_screen_check.h"

using namespace screens;

namespace {

namespace fs = std::filesystem;

// Words a user types at the prompts and into the fields, as whole lines.
const char* const kWords[] = {
    "GO", "Q", "QUIT", "N", "Y", "RS", "H", "?", "U", "X", "E", "C", "P1", "P2", "RD", "ST", "FX",
    "OV", "RECS", "PL", "PLOF", "CA", "CAOF", "EXT", "EXOF", "PR", "PROF", "AH", "AHOF", "NM",
    "KMS", "CBL", "DOFF", "SO", "SN", "HS", "V", "FL", "FLOF", "SUN", "SUN LL", "SUN UL", "MOON",
    "MOON UL", "VEN", "MARS", "JUP", "SAT", "VEGA", "ARC", "RIGIL", "POLARIS", "--", " ", "0",
    "45", "4530", "3630", "8959.9", "8999.9", "9000", "17959.9", "18000", "-1", "107", "3006",
    "3112", "3113", "2902", "2028", "28", "235959", "240000", "0.5", "99999999", "1e308",
    "-0", "-0.0", "inf", "-inf", "nan", "NaN", "1e999", "S", "W", "E", "D", "G", "A/P", "9"};

// The scan codes of the extended keys the keyboard gives.
constexpr unsigned char kScans[] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68,
                                    71, 72, 73, 75, 77, 79, 80, 81, 82, 83};

// A random character key: printable mostly, now and then a control character (LF never
// reaches the program: the decoder makes it Enter).
std::string RandomChar(std::mt19937& rng) {
  std::uniform_int_distribution<int> printable(32, 126), control(1, 31), pick(0, 9);
  int c = pick(rng) == 0 ? control(rng) : printable(rng);
  if (c == '\n') c = '\r';
  return std::string(1, static_cast<char>(c));
}

// One random stream of keys: typed words, single keys, extended keys, editing keys, and
// long pastes of text or digits.
std::vector<std::string> RandomKeys(std::mt19937& rng) {
  std::vector<std::string> keys;
  std::uniform_int_distribution<int> length(1, 400), kind(0, 99);
  const int target = length(rng);
  while (static_cast<int>(keys.size()) < target) {
    const int k = kind(rng);
    if (k < 30) {
      const char* word = kWords[rng() % std::size(kWords)];
      for (const char* c = word; *c != 0; ++c) keys.emplace_back(1, *c);
      keys.emplace_back(1, console::keys::kEnter);
    } else if (k < 55) {
      keys.emplace_back(1, console::keys::kEnter);
    } else if (k < 70) {
      keys.push_back(RandomChar(rng));
    } else if (k < 80) {
      keys.push_back(console::keys::Extended(kScans[rng() % std::size(kScans)]));
    } else if (k < 88) {
      keys.emplace_back(1, k % 2 == 0 ? console::keys::kEscape : console::keys::kBackspace);
    } else if (k < 91) {
      // A long paste: text, or digits with a point and a sign now and then.
      const int n = std::uniform_int_distribution<int>(50, 1000)(rng);
      const bool digits = rng() % 2 == 0;
      for (int i = 0; i < n; ++i) {
        keys.push_back(digits ? std::string(1, "0123456789.-"[rng() % 12]) : RandomChar(rng));
      }
      if (rng() % 2 == 0) keys.emplace_back(1, console::keys::kEnter);
    } else {
      // Digits typed into a field.
      const int n = std::uniform_int_distribution<int>(1, 9)(rng);
      for (int i = 0; i < n; ++i) keys.emplace_back(1, "0123456789.-"[rng() % 12]);
      keys.emplace_back(1, console::keys::kEnter);
    }
  }
  return keys;
}

// The keys as a key script ({Enter}, {F1}, ...; '{' doubled).
std::string ScriptOf(const std::vector<std::string>& keys) {
  static const std::pair<unsigned char, const char*> kNames[] = {
      {71, "Home"}, {72, "Up"}, {73, "PgUp"}, {75, "Left"}, {77, "Right"},
      {79, "End"},  {80, "Down"}, {81, "PgDn"}, {82, "Ins"}, {83, "Del"}};
  std::string script;
  for (const std::string& key : keys) {
    if (console::keys::IsExtended(key)) {
      const auto scan = static_cast<unsigned char>(key[1]);
      script += '{';
      if (scan >= 59 && scan <= 68) script += 'F' + std::to_string(scan - 58);
      for (const auto& [code, text] : kNames) {
        if (code == scan) script += text;
      }
      script += '}';
    } else if (key[0] == console::keys::kEnter) {
      script += "{Enter}";
    } else if (key[0] == console::keys::kEscape) {
      script += "{Esc}";
    } else if (key[0] == console::keys::kBackspace) {
      script += "{Bksp}";
    } else if (key[0] == '{') {
      script += "{{";
    } else {
      script += key;
    }
  }
  return script;
}

// How the runs ended, to see that the streams reach deep into the program.
struct Tally {
  std::size_t typed = 0;     // keys the program took
  long long ended = 0;       // runs the program ended itself (quit)
  long long results = 0;     // runs that ended on the result screen
};

// What went wrong in one run, or empty.
std::string RunOnce(const std::vector<std::string>& keys, Tally& tally) {
  console::HeadlessConsole con(keys);
  Program program(con);
  std::string fault;
  try {
    RunProgram(program);
    ++tally.ended;
  } catch (const console::ScriptEnded&) {
  } catch (const console::ProgramEnded&) {
    ++tally.ended;
  } catch (const std::exception& e) {
    fault = std::string("exception: ") + e.what();
  } catch (...) {
    fault = "unknown exception";
  }
  tally.typed += keys.size() - con.KeysLeft();
  // Nothing on the screen may read NaN or infinity, save what the user typed, and no cell
  // may be left empty.
  std::string screen;
  for (int row = 1; row <= console::kRows; ++row) screen += con.RowText(row) + '\n';
  if (fault.empty()) fault = fuzz::ScreenFault(screen, fuzz::TypedLines(keys));
  if (screen.find("SIGHT REDUCTION") != std::string::npos) ++tally.results;
  if (std::getenv("FUZZ_SHOW_SCREEN") != nullptr) std::fputs(screen.c_str(), stdout);
  if (!fault.empty()) fault += "\n" + screen;
  return fault;
}

// The run in progress, for the watchdog's message.
const char* currentPath = "";

// A run that takes this long is a hang: the program waits or loops without reading keys.
constexpr unsigned kHangSeconds = 60;

void OnHang(int) {
  const char prefix[] = "fuzz_program: a run hung; its keys are in ";
  (void)!write(STDERR_FILENO, prefix, sizeof prefix - 1);
  (void)!write(STDERR_FILENO, currentPath, std::strlen(currentPath));
  (void)!write(STDERR_FILENO, "\n", 1);
  _exit(3);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  long long wanted = 1000000;
  unsigned long seed = 1;
  std::string save = "fuzz-out";
  std::vector<std::string> replay;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--keys" && i + 1 < argc) wanted = std::atoll(argv[++i]);
    else if (a == "--seed" && i + 1 < argc) seed = std::strtoul(argv[++i], nullptr, 10);
    else if (a == "--save" && i + 1 < argc) save = argv[++i];
    else if (a == "--replay") replay.assign(argv + i + 1, argv + argc), i = argc;
    else {
      std::fprintf(stderr, "usage: %s [--keys N] [--seed S] [--save DIR] [--replay FILE...]\n", argv[0]);
      return 2;
    }
  }
  std::signal(SIGALRM, OnHang);
  // Replay: each file once, a fault is a failure.
  if (!replay.empty()) {
    int faults = 0;
    for (const std::string& path : replay) {
      Tally tally;
      currentPath = path.c_str();
      alarm(kHangSeconds);
      const std::string fault = RunOnce(console::ParseKeys(ReadFile(path)), tally);
      alarm(0);
      std::printf("%s: %zu keys, %s\n", path.c_str(), tally.typed, fault.empty() ? "fine" : fault.c_str());
      faults += fault.empty() ? 0 : 1;
    }
    return faults == 0 ? 0 : 1;
  }
  fs::create_directories(save);
  const std::string current = (fs::path(save) / "current.keys").string();
  currentPath = current.c_str();
  Tally tally;
  long long runs = 0, faults = 0;
  for (unsigned long s = seed; static_cast<long long>(tally.typed) < wanted; ++s, ++runs) {
    std::mt19937 rng(s);
    const std::vector<std::string> keys = RandomKeys(rng);
    // The input is on disk before it runs, so that a crash leaves it behind.
    const std::string script = ScriptOf(keys);
    std::ofstream(current, std::ios::binary | std::ios::trunc) << script;
    alarm(kHangSeconds);
    const std::string fault = RunOnce(keys, tally);
    alarm(0);
    if (!fault.empty()) {
      ++faults;
      const std::string kept = (fs::path(save) / ("fail-" + std::to_string(s) + ".keys")).string();
      std::ofstream(kept, std::ios::binary) << script;
      std::printf("seed %lu: %s\nkept in %s\n", s, fault.c_str(), kept.c_str());
    }
  }
  std::printf("fuzz_program: %lld runs (seeds %lu to %lu), %zu keys taken, %lld ended by the program, "
              "%lld on the result screen, %lld faults\n",
              runs, seed, seed + static_cast<unsigned long>(runs) - 1, tally.typed, tally.ended, tally.results,
              faults);
  return faults == 0 ? 0 : 1;
}
