#include "screen/notice.h"

#include <string>

#include "console/format.h"
#include "screen/texts.h"

namespace screens {

// A pause measured on the clock.
// Given: seconds, the length of the pause.
// Notes:
//  1. The pause is measured from its start, so a wait that ends early (a signal, a resize) is
//     resumed for what is left; the wait itself blocks and never spins.
void PauseOnClock(Program& p, double seconds) {
  const double start = p.con.Clock();
  double left = seconds;
  while (left > 0) {
    p.con.Wait(left);
    left = seconds - (p.con.Clock() - start);
  }
}

std::string NoticeText(const State& s) {
  return console::Format(texts::kNoticeFormat, std::string(texts::kVersion).c_str(),
                         static_cast<double>(s.dialogue.almanacYear));
}

// Shows the notice text blinking for kNoticeSeconds, then wipes its 18 columns.
void ShowNotice(Program& p, int row, int column) {
  p.con.SetColour(31, 0);
  p.con.PrintAt(row, column, NoticeText(p.s));
  PauseOnClock(p, kNoticeSeconds);
  p.con.Blank(row, column, 18);
  p.con.SetColour(7, 0);
}

}  // namespace screens
