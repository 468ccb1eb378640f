#include "help/help_pages.h"

#include <string>

#include "console/format.h"
#include "help/help_book.h"
#include "screen/screen_save.h"
#include "screen/text_layout.h"
#include "screen/frames.h"

namespace screens {

namespace {

// What a key does in the help.
enum class Role { None, Back, Forward, Appendix, End };

// Where a key leads: a page 1 to 14, or one of these.
constexpr int kStay = 0, kLeave = -1;

constexpr int kFirstAppendixPage = 12;

// The role of a key by its key number.
// Given: key, as the console gives it (one character, or NUL and a scan code).
// Returns: the role of the key's last byte taken in upper case.
// Notes:
//  1. The key number of an extended key is its scan code, so Page Up (73) is I, F8 (66) is
//     B, Page Down (81) is Q and Home (71) is G; Enter is 13.
Role KeyRole(const std::string& key) {
  if (key.empty()) return Role::None;
  unsigned char number = static_cast<unsigned char>(key.back());
  if (number >= 'a' && number <= 'z') number = static_cast<unsigned char>(number - 'a' + 'A');
  switch (number) {
    case 66: case 73: return Role::Back;
    case 13: case 81: return Role::Forward;
    case 71: return Role::Appendix;
    case 69: return Role::End;
    default: return Role::None;
  }
}

// The page a topic opens at.
int OpeningPage(HelpTopic topic) {
  switch (topic) {
    case kHelpWords: return 6;
    case kHelpForm: return 7;
    case kHelpResults: return 8;
    case kHelpAppendix: return kFirstAppendixPage;
    default: return 1;
  }
}

// The page a key leads to from a page.
// Given: page (1-14), role of the key, topic (the help's topic now), visit state.
// Returns: the next page, kStay (the key does nothing here) or kLeave (the help closes).
// Changes: appendixVisit and visitFrom when a visit of the appendix starts or ends.
// Notes:
//  1. A topic ends the help at its last page: page 6 for the command words, page 7 for the
//     form's prompt, page 9 for the result prompt.
//  2. The appendix key on pages 1 to 11 visits pages 12 to 14; leaving them (back from 12,
//     forward from 14, or end) returns to the page the visit began from. Visits do not nest.
int Turn(int page, Role role, HelpTopic topic, int& appendixVisit, int& visitFrom) {
  if (role == Role::None) return kStay;
  if (page >= kFirstAppendixPage) {
    if (role == Role::Appendix) return kStay;
    if (appendixVisit == 1) {
      const bool ends = role == Role::End || (page == 12 && role == Role::Back) ||
                        (page == 14 && role == Role::Forward);
      if (!ends) return role == Role::Back ? page - 1 : page + 1;
      appendixVisit = 0;
      return visitFrom;
    }
    if (role == Role::End || (page == 14 && role == Role::Forward)) return kLeave;
    return role == Role::Back ? page - 1 : page + 1;
  }
  switch (role) {
    case Role::End: return kLeave;
    case Role::Appendix:
      appendixVisit = 1;
      visitFrom = page;
      return kFirstAppendixPage;
    case Role::Back: return page == 1 ? kStay : page - 1;
    default: break;
  }
  const bool topicEnds = (page == 6 && topic == kHelpWords) || (page == 7 && topic == kHelpForm) ||
                         (page == 9 && topic == kHelpResults);
  return topicEnds ? kLeave : page + 1;
}

// The key hint of a page: each key that does something there, and what it does, as Turn has
// it: the next page, the page before, the appendix, the end of the help, or the page that an
// appendix visit returns to.
// Given: page (1-14), topic, appendixVisit and visitFrom as Turn takes them.
// Returns: "Enter:next B:back G:12-14 E:end" on a page inside the whole help; "Enter:end ..."
//   on the last page of a topic; "Enter:next B:page 9 E:page 9" on page 12 of a visit.
// Notes:
//  1. A key that does nothing on the page (back on page 1, the appendix key on pages 12 to
//     14) is left out, so that every key the hint names does what it says.
std::string KeyHint(int page, HelpTopic topic, int appendixVisit, int visitFrom) {
  const help::HelpBook::KeyHintTexts& t = help::Book().hint;
  std::string hint;
  const auto add = [&](const std::string& key, Role role) {
    int visit = appendixVisit;
    int from = visitFrom;
    const int next = Turn(page, role, topic, visit, from);
    if (next == kStay) return;
    std::string effect;
    if (next == kLeave) {
      effect = t.leave;
    } else if (appendixVisit == 1 && visit == 0) {
      effect = console::Format(t.returnFormat, next);
    } else if (role == Role::Appendix) {
      effect = t.visit;
    } else {
      effect = next == page + 1 ? t.next : t.before;
    }
    if (!hint.empty()) hint += ' ';
    hint += key + effect;
  };
  add(t.forward, Role::Forward);
  add(t.back, Role::Back);
  add(t.appendix, Role::Appendix);
  add(t.end, Role::End);
  return hint;
}

// Draws one page afresh.
// Given: page (1-14), topic (the help's topic; page 1 sets it to 0), appendixVisit and
//   visitFrom (for the key hint).
// Notes:
//  1. Page 1 shows its seventh line bright and the lines after it normal; page 3 puts its
//     last line on row 24; page 7 under the form's topic adds two pieces after its lines;
//     page 6 under the command-word topic is framed. The other pages keep the colour in force.
//  2. Nothing is printed on row 25 but the page mark and the hint, and without a line feed,
//     so the screen never scrolls.
void DrawPage(Program& p, int page, HelpTopic& topic, int appendixVisit, int visitFrom) {
  const help::HelpBook& book = help::Book();
  const help::HelpPage& shown = book.pages[static_cast<std::size_t>(page - 1)];
  console::Console& con = p.con;
  con.Clear();
  DrawTitleRule(con, 1, 80, shown.title);
  if (page == 1) topic = kHelpWhole;
  const std::size_t count = shown.lines.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (page == 1 && i == 6) con.SetColour(15, 0);
    if (page == 1 && i == 7) con.SetColour(7, 0);
    if (page == 3 && i + 1 == count) con.Locate(24, 1, false);
    con.PrintLine(shown.lines[i]);
  }
  if (page == 7 && topic == kHelpForm) {
    for (const std::string& piece : book.formTopicPieces) con.PrintLine(piece);
  }
  if (page == 14) {
    con.PrintAt(25, 70, book.closingMark);
  } else {
    con.PrintAt(25, 78, shown.mark);
  }
  const std::string hint = KeyHint(page, topic, appendixVisit, visitFrom);
  con.PrintAt(25, CentredColumn(static_cast<int>(hint.size())), hint);
  if (page == 6 && topic == kHelpWords) DrawAltBox(con, 1, 80, 24, shown.title);
}

}  // namespace

// The help from its opening page until the user leaves it.
// Notes:
//  1. Keys without a role here are read and dropped; the page stays as it is.
//  2. On leaving, the screen is cleared and the cursor stays hidden; the caller restores
//     the screen underneath.
void ShowHelp(Program& p, HelpTopic& helpTopic) {
  int appendixVisit = 0;
  int visitFrom = 1;
  int page = OpeningPage(helpTopic);
  for (;;) {
    DrawPage(p, page, helpTopic, appendixVisit, visitFrom);
    int next = kStay;
    while (next == kStay) next = Turn(page, KeyRole(p.con.ReadKey()), helpTopic, appendixVisit, visitFrom);
    if (next == kLeave) break;
    page = next;
  }
  p.con.Clear();
}

// The help over the saved screen, opened at the topic.
void OpenHelp(Program& p, HelpTopic topic) {
  SaveScreen(p);
  ShowHelp(p, topic);
  RestoreScreen(p);
}

}  // namespace screens
