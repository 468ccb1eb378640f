// celnav: a celestial-navigation calculator for the terminal.
//
// main() reads the command-line options, refuses to draw into a pipe, sets up the terminal
// console and runs the program; `celnav almanac ...` reads the almanac tables instead.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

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

constexpr const char* kUsage =
    "Usage: celnav [options]\n"
    "       celnav almanac BODY YYYY-MM-DD HH:MM:SS\n"
    "       celnav almanac --csv BODY FROM TO STEP\n"
    "       celnav almanac --list\n"
    "\n"
    "A celestial-navigation calculator: type a sextant sight into the form and get its line\n"
    "of position (Hc, azimuth, intercept). The almanac covers July to December 2028.\n"
    "\n"
    "Options:\n"
    "  --ascii             draw frames and symbols in plain ASCII\n"
    "  --silent            never ring the terminal bell\n"
    "  --print-to FILE     append printer lines to FILE (default: celnav-printer.txt)\n"
    "  --print-command CMD send printer lines to the standard input of CMD (run by /bin/sh),\n"
    "                      for example --print-command lpr\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n";

// Reads the options; returns false (after a message) when one is not understood.
bool ParseOptions(int argc, char** argv, console::TerminalOptions& options, bool& done) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    std::string where;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      done = true;
    } else if (arg == "--version") {
      std::printf("celnav %s (almanac 2028, July to December)\n", CELNAV_VERSION);
      done = true;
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

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "almanac") == 0) {
#ifdef CELNAV_HAS_ALMANAC
    // Body names on the command line are recognised as in the form's body field.
    const auto resolve = [](std::string_view name) { return std::string(CanonicalBodyName(name)); };
    return ephemeris::RunAlmanacCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout,
                                        std::cerr, resolve);
#else
    std::fprintf(stderr, "celnav: the almanac command is not built in\n");
    return 2;
#endif
  }
  console::TerminalOptions options;
  bool done = false;
  if (!ParseOptions(argc, argv, options, done)) return 2;
  if (done) return 0;
  if (!console::TerminalConsole::StandardInputIsTerminal()) {
    std::fprintf(stderr, "celnav: standard input is not a terminal; run it in a terminal window\n");
    return 2;
  }
  int status = 0;
  {
    console::TerminalConsole con(options);
    Program program(con);
    try {
      RunProgram(program);
    } catch (const console::ProgramEnded& ended) {
      status = ended.status;
    }
  }
  if (status == 3) std::fprintf(stderr, "celnav: its stored texts are damaged; reinstall it\n");
  return status;
}
