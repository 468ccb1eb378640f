#include "tests/harness.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "console/cp437.h"
#include "nav/sight_reduction.h"
#include "program/program.h"
#include "screen/defaults.h"

using namespace screens;

namespace harness {

Session::Session(std::string_view keys, Begin begin) : keys_(keys), begin_(begin) {}

bool Session::Go() {
  con = std::make_unique<console::HeadlessConsole>(std::string_view(keys_));
  con->TypeAhead(typeAhead_);
  con->SetCalendarYear(calendarYear);
  program = std::make_unique<Program>(*con);
  program->introPages = begin_ == Begin::WithIntro;
  if (setUp) setUp(*program);
  try {
    RunProgram(*program);
    endStatus_ = 0;
    return false;
  } catch (const console::ScriptEnded&) {
    return true;
  } catch (const console::ProgramEnded& ended) {
    endStatus_ = ended.status;
    return false;
  }
}

bool Session::More(std::string_view keys) {
  keys_ += keys;
  return Go();
}

std::string Session::Row(int row) const { return con->RowText(row); }

std::string Session::Text(int row, int column, int length) const {
  return Row(row).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length));
}

std::uint8_t Session::Attr(int row, int column) const { return console::CellAttr(con->At(row, column)); }

std::string Session::Screen() const {
  std::string screen;
  for (int row = 1; row <= console::kRows; ++row) {
    screen += Row(row);
    if (row < console::kRows) screen += '\n';
  }
  return screen;
}

int Session::ErrorCues() const {
  int cues = 0;
  const auto& tones = con->Tones();
  for (std::size_t i = 0; i + 1 < tones.size(); ++i) {
    if (tones[i].hertz == 1000 && tones[i + 1].hertz == 1500) ++cues;
  }
  return cues;
}

std::string FormWith(std::initializer_list<std::pair<int, std::string>> typed) {
  std::string script;
  for (int i = 0; i < 13; ++i) {
    std::string keys = "{Enter}";
    for (const auto& [field, text] : typed) {
      if (field == i) keys = text;
    }
    script += keys;
  }
  return script;
}

std::string SouthEastSight(const char* body, const char* time, const char* altitude) {
  return Line("a/p") + Line(body) + Line("3355.0") + "s" + Line("15121.0") + "e" + Line("0312") +
         Line(time) + "u" + Line("") + Line("10") + Line(altitude) + Line("1.5") + Line("go");
}

std::string CompareGolden(const Session& run, const std::string& name) {
  return CompareGolden(*run.con, name);
}

std::string CompareGolden(const console::Console& con, const std::string& name) {
  const std::string path = std::string(CELNAV_GOLDEN_DIR) + "/" + name + ".txt";
  // Golden files hold the screen in UTF-8, so that a diff reads like the screen.
  std::string got;
  for (int row = 1; row <= console::kRows; ++row) {
    got += console::Cp437Text(con.RowText(row), console::Glyphs::kUnicode) + "\n";
  }
  const char* update = std::getenv("CELNAV_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << got;
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream want;
  want << in.rdbuf();
  if (want.str() == got) return {};
  return "screen differs from " + path + " (CELNAV_UPDATE_GOLDEN=1 rewrites it)\n--- want\n" +
         want.str() + "--- got\n" + got;
}

std::map<std::string, std::string> FirstCsvRow(const std::string& csv) {
  std::istringstream in(csv);
  std::string header, row;
  std::getline(in, header);
  std::getline(in, row);
  std::vector<std::string> names, fields;
  std::istringstream h(header), r(row);
  for (std::string f; std::getline(h, f, ',');) names.push_back(f);
  for (std::string f; std::getline(r, f, ',');) fields.push_back(f);
  std::map<std::string, std::string> columns;
  for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) columns[names[i]] = fields[i];
  return columns;
}

void ReduceAgain(screens::State& s) {
  s.result.reduction = nav::ReduceSight(s.form.method, s.form.drLatitude, s.form.drLongitude, s.result.almanac.gha,
                                        s.result.almanac.declination, s.result.corrections.observedAltitude);
}

}  // namespace harness
