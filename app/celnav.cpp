// celnav: a celestial-navigation calculator for the terminal.
//
// main() reads the command-line options, refuses to draw into a pipe, sets up the terminal
// console and runs the program; `celnav almanac ...` reads the almanac tables instead.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "console/command_output.h"
#include "console/terminal_console.h"
#include "entry/body_names.h"
#include "main/program.h"
#include "main/texts.h"

#if __has_include("ephemeris/almanac_command.h")
#include "ephemeris/almanac_command.h"
#define CELNAV_HAS_ALMANAC 1
#endif

#ifndef CELNAV_VERSION
#define CELNAV_VERSION "0.1.0"
#endif

namespace {

constexpr const char* kUsageHead =
    "Usage: celnav [options]\n"
    "       celnav almanac BODY YYYY-MM-DD HH:MM:SS\n"
    "       celnav almanac --csv BODY FROM TO STEP\n"
    "       celnav almanac --list\n"
    "\n"
    "A celestial-navigation calculator: type a sextant sight into the form and get its line\n"
    "of position (Hc, azimuth, intercept). It needs an xterm-compatible terminal of at least\n"
    "80 x 25.\n";

constexpr const char* kUsageOptions =
    "\n"
    "Options:\n"
    "  --ascii             draw frames and symbols in plain ASCII\n"
    "  --no-intro          start at the first form, past the introduction pages and\n"
    "                      the start screen (also after the restart word RS)\n"
    "  --silent            never ring the terminal bell\n"
    "  --print-to FILE     append printer lines to FILE (default: celnav-printer.txt)\n"
    "  --print-command CMD send printer lines to the standard input of CMD (run by /bin/sh),\n"
    "                      for example --print-command lpr\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n";

// The help text: usage, the span of the almanac tables, the options.
std::string Usage() {
  std::string text = kUsageHead;
#ifdef CELNAV_HAS_ALMANAC
  // The span follows the tables, margins included (the Greenwich days that sights on the
  // first and last local days reach).
  text += "\nThe almanac command serves UT instants\n";
  text += "  of the bodies  " + ephemeris::AlmanacSpan(false) + "\n";
  text += "  of Aries       " + ephemeris::AlmanacSpan(true) + "\n";
#endif
  return text + kUsageOptions;
}

// Reads the options; returns false (after a message) when one is not understood.
bool ParseOptions(int argc, char** argv, console::TerminalOptions& options, bool& intro, bool& done) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    std::string where;
    if (arg == "--help" || arg == "-h") {
      std::fputs(Usage().c_str(), stdout);
      done = true;
    } else if (arg == "--version") {
      std::printf("celnav %s (almanac 2028, July to December)\n", CELNAV_VERSION);
      done = true;
    } else if (arg == "--no-intro") {
      intro = false;
    } else if (arg == "--ascii") {
      options.asciiFrames = true;
    } else if (arg == "--silent") {
      options.silent = true;
    } else if (arg == "--print-to" && value(where)) {
      options.printer = console::PrinterTarget::File(where);
    } else if (arg == "--print-command" && value(where)) {
      options.printer = console::PrinterTarget::Command(where);
    } else {
      std::fprintf(stderr, "celnav: unknown or incomplete option '%s' (try --help)\n", arg.c_str());
      return false;
    }
  }
  return true;
}

// Checks that the program can draw: standard input and output a terminal that takes the
// screen's escape sequences. Returns false after a one-line message on standard error.
bool RefuseUnusableTerminal() {
  const char* problem = nullptr;
  std::string term = std::getenv("TERM") != nullptr ? std::getenv("TERM") : "";
  if (!console::TerminalConsole::StandardInputIsTerminal()) {
    problem = "standard input is not a terminal; run it in a terminal window";
  } else if (!console::TerminalConsole::StandardOutputIsTerminal()) {
    problem = "standard output is not a terminal; it draws a screen and cannot write to a file or pipe";
  } else if (!console::TerminalConsole::TerminalTypeCanDraw(term)) {
    const std::string what = term.empty() ? "TERM is not set" : "TERM=" + term + " cannot draw the screen";
    std::fprintf(stderr, "celnav: %s; it needs an xterm-compatible terminal of at least 80 x 25\n",
                 what.c_str());
    return false;
  }
  if (problem == nullptr) return true;
  std::fprintf(stderr, "celnav: %s\n", problem);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "almanac") == 0) {
#ifdef CELNAV_HAS_ALMANAC
    // Body names on the command line are recognised as in the form's body field.
    const auto resolve = [](std::string_view name) { return std::string(CanonicalBodyName(name)); };
    const int status = ephemeris::RunAlmanacCommand(std::vector<std::string>(argv + 2, argv + argc),
                                                    std::cout, std::cerr, resolve);
    return console::FinishStandardOutput(status, "celnav almanac");
#else
    std::fprintf(stderr, "celnav: the almanac command is not built in\n");
    return 2;
#endif
  }
  console::TerminalOptions options;
  bool done = false;
  bool intro = true;
  if (!ParseOptions(argc, argv, options, intro, done)) return 2;
  if (done) return console::FinishStandardOutput(0, "celnav");
  if (!RefuseUnusableTerminal()) return 2;
  int status = 0;
  {
    console::TerminalConsole con(options);
    Program program(con);
    program.introPages = intro;
    try {
      RunProgram(program);
    } catch (const console::ProgramEnded& ended) {
      status = ended.status;
    }
  }
  if (status == 3) std::fprintf(stderr, "celnav: its stored texts are damaged; reinstall it\n");
  return status;
}
