/*
 * Builds the text of the fourteen help pages once and keeps it until the program ends. Book calls
 * Build on first use; Build runs one function for each page, which starts its page through Writer
 * and appends finished lines in screen order. A command word goes in through Writer's W, which
 * returns it for the line and records a claim of page, prompts and word; S inserts a text without
 * a claim. DrawPage prints the lines from row 2 on and puts the key hint on row 25, so a page
 * holds at most 23 lines, and a few of its steps depend on a line's position.
 */
#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "almanac/body_names.h"
#include "almanac/bodies.h"
#include "help/help_book.h"
#include "screen/text_layout.h"
#include "screen/texts.h"

namespace screens {

namespace help {

namespace {

// What the almanac covers, in the words of every page that says so.
constexpr std::string_view kAlmanacSpan = "every year 2001 to 2050";

// A fixed text as a string, to be joined with others.
std::string S(std::string_view text) { return std::string(text); }

// Builds the pages, and records every command word a page names with the prompts at which
// the page says it works, so that a test can hold each claim against the prompts' tables.
class Writer {
 public:
  // Writer fills the caller's book in place and keeps only a reference to it, so the book must
  // outlive the Writer.
  explicit Writer(HelpBook& book) : book_(book) {}

  // Starts a page: its title and page mark.
  void Page(int page, std::string_view title, std::string_view mark) {
    // The page number comes first: Current finds the page through it, and W stamps it on each
    // claim that follows. Set later, the title and mark would overwrite those of the page before.
    page_ = page;
    Current().title = S(title);
    Current().mark = S(mark);
  }
  // The text is taken by value and moved in, so a joined temporary is stored without another copy.
  // Without an argument it adds an empty line, which leaves a row blank.
  void Line(std::string text = {}) { Current().lines.push_back(std::move(text)); }
  // Moves every line of the page one column to the right.
  void Indent() {
    // Only lines already added are moved, so the call belongs after a page's last Line. Each line
    // grows by one character, which has to be counted in its width.
    for (std::string& line : Current().lines) line.insert(0, 1, ' ');
  }

  // A command word as the page shows it, claimed for the given prompts.
  std::string W(unsigned prompts, std::string_view word) {
    // The claim takes the page number in force, so Page must have been called for this page. A
    // word named twice on a page is claimed twice. The operands of + have no fixed order of
    // evaluation, so the claims of one joined line may be recorded in another order than they are
    // read; their page and prompts are the same either way.
    book_.claims.push_back({page_, prompts, S(word)});
    return S(word);
  }
  // Several words, each claimed for the same prompts, joined by the separator.
  std::string Ws(unsigned prompts, std::initializer_list<std::string_view> words,
                 std::string_view separator = " ") {
    // The separator goes in once something stands before it, so the joined text neither starts nor
    // ends with one: two words with " or " give "A or B". An empty first word would get no
    // separator after it.
    std::string joined;
    for (std::string_view word : words) {
      if (!joined.empty()) joined += separator;
      joined += W(prompts, word);
    }
    return joined;
  }

 private:
  // Pages count from 1 and the array from 0. The index is not checked, so the number given to Page
  // must lie in 1 to kPageCount.
  HelpPage& Current() { return book_.pages[static_cast<std::size_t>(page_ - 1)]; }
  HelpBook& book_;
  // Before the first call of Page, lines and claims would go to page 1.
  int page_ = 1;
};

// Short names for the prompt bits, to keep the long lines below readable. The start screen is St
// because S is already the function that turns a text into a string.
constexpr unsigned F = kAtForm, R = kAtResult, X = kAtFix, St = kAtStart;
// The four bits together, 1 + 2 + 4 + 8 = 15: the word works at each of the four prompts.
constexpr unsigned kEvery = F | R | X | St;

// The prompt letters of a word on the page of command words: F R X S, or a dot.
std::string Where(unsigned prompts) {
  // Each prompt has its own place in the four characters, so the letters line up down the table. F
  // | R gives "FR..", F | R | X gives "FRX." and kEvery gives "FRXS".
  std::string letters = "....";
  if (prompts & F) letters[0] = 'F';
  if (prompts & R) letters[1] = 'R';
  if (prompts & X) letters[2] = 'X';
  if (prompts & St) letters[3] = 'S';
  return letters;
}

// Page 1: what the program does, the keys of the help and the map of the pages.
void WriteOverview(Writer& w) {
  w.Page(1, " Help pages ", " 1");
  w.Line();
  w.Line(" celnav works a sextant sight of the Sun, the Moon, Venus, Mars, Jupiter,");
  w.Line(" Saturn or one of 58 stars into a line of position: Hc, the azimuth Zn and the");
  // S is needed around the constant because std::string has no + for a std::string_view in C++17
  // or C++20. The same holds wherever a shared text is joined into a line.
  w.Line(" intercept toward or away, from its own almanac for " + S(kAlmanacSpan) + ".");
  w.Line(" A sight: fill in the form, type GO at its prompt, read the result, press Enter");
  w.Line(" for the next sight with every value kept. Two sights give a running fix.");
  // This must stay the seventh line of the page: DrawPage prints the line with index 6 bright and
  // returns to the normal colour at the next. A line added or removed above it would move the
  // highlight to another text.
  w.Line(" Keys of the help (row 25 of each page says what they do there)");
  w.Line("   Enter, Q or Page Down ..... the next page; on the last one, leave the help");
  w.Line("   B, I, Page Up or F8 ....... the page before");
  w.Line("   G or Home ................. the appendix, pages 12 to 14, and back here");
  w.Line("   E ......................... leave the help: the screen comes back as it was");
  w.Line();
  w.Line(" The pages");
  // The page numbers in this map are typed by hand, as are the "page N" references on the other
  // pages. If pages are moved, these texts have to follow, together with OpeningPage, Turn and the
  // special cases of DrawPage.
  w.Line("   2  filling in the form             8  the result prompt, worksheet pages");
  w.Line("   3  time and sextant fields         9  two sights to a running fix");
  w.Line("   4  the two methods                10  dip and refraction");
  w.Line("   5  the result, row by row         11  semi-diameter, parallax, planets");
  w.Line("   6  every command word             12  appendix: the almanac and time");
  w.Line("   7  the form's command prompt      13  the stars     14  signs and units");
  w.Line();
  // Here the help word is claimed for the form and result prompts only, since the sentence is
  // about those two; page 6 claims it for all four. A claim covers what its own sentence says, not
  // all that the word can do.
  w.Line(" At the form and the result prompt " + w.W(F | R, texts::kHelpWord) +
         " opens the help on that prompt (at the");
  w.Line(" others the whole help); at every prompt " + w.W(kEvery, texts::kWordsHelpWord) +
         " opens page 6 and " + w.W(kEvery, texts::kTimeHelpWord) + " the appendix.");
}

// Page 2: the keys of a field, the method, the body and the position.
void WriteFormFields(Writer& w) {
  w.Page(2, " Filling in the form ", " 2");
  w.Line();
  w.Line(" The cursor goes through the fields in order. Type a value and press Enter, or");
  w.Line(" press Enter alone to keep the value shown. Backspace takes back a character,");
  w.Line(" Escape wipes what you typed. A value the field cannot take sounds a tone and");
  w.Line(" the field is asked again, with its old value still in force.");
  w.Line();
  w.Line(" Method   " + S(texts::kAssumedPositionText) + "  from an assumed position (page 4)");
  w.Line("          " + PadRight(S(texts::kConciseTableText), 5) +
         "by the concise sight reduction tables (page 4)");
  w.Line("          The form labels the method " + S(texts::kMethodLabel) + ", for the reduction (row 2).");
  w.Line(" Body     the name, or its first letters: ARC Arcturus, VEG Vega, JU Jupiter,");
  w.Line("          VEN Venus, MARS, SAT Saturn; SUN is the Sun's lower limb, SUN UL its");
  w.Line("          upper limb; MOON is the Moon's lower limb, MOON UL its upper limb.");
  w.Line("          The 58 stars and their letters are on page 13.");
  // The string is split after \xF8, the degree sign, because a hexadecimal escape takes in every
  // hex digit that follows: written in one piece, the 3 and 0 of 30.5 would become part of it.
  // Adjacent literals are joined again by the compiler.
  w.Line(" Lat      degrees x 100 + minutes: 4530.5 is 45\xF8" "30.5', and 45 alone is 0\xF8" "45.0'.");
  w.Line("          Then one key, without Enter: " + S(texts::kNorthLetter) + " north or " +
         S(texts::kSouthLetter) + " south. Enter keeps");
  w.Line("          the letter shown, Escape goes back to the number.");
  w.Line(" Long     the same, up to 18000: 12015 is 120\xF8" "15.0'; then " + S(texts::kWestLetter) +
         " west or " + S(texts::kEastLetter) + " east.");
  w.Line();
  w.Line(" Latitude and longitude are your dead-reckoning (DR) position at the sight.");
}

// Page 3: the time group, the sextant group and the clear text; its last line on row 24.
void WriteTimeAndSextant(Writer& w) {
  w.Page(3, " Time, sextant and clearing ", " 3");
  w.Line();
  // The limits on this page are plain text, not taken from the constants that bound the entries.
  // Those for Hs and IC match kAltMin, kLatMax, kIcMin and kIcMax in form/form_entry.h (-100,
  // 9000, -100 and 100 in packed form), so a change there needs a change here.
  w.Line(" Date     day x 100 + month: 1512 is 15 December. A month outside 1-12, or a");
  w.Line("          day the month lacks that year (2902 in 2027), is refused with <<.");
  w.Line("          A year: 1-50 for 2001-2050, or 2013-2050 whole (2012 is a date).");
  w.Line(" Time     hours x 10000 + minutes x 100 + seconds: 171500 is 17:15:00, and 1430");
  w.Line("          is 00:14:30. Then one key, without Enter, for the kind of time: " +
         S(texts::kZoneTimeText));
  w.Line("          zone time, " + S(texts::kDaylightTimeText) + " daylight time, " +
         S(texts::kUniversalTimeText) + " universal time (page 12).");
  w.Line(" WC       watch correction in seconds, -60 to 60, added to the time typed.");
  w.Line(" HE       height of eye in metres. With an artificial horizon it is not asked;");
  w.Line("          with a shore-line distance it must be 1 to 60 m (page 10).");
  w.Line(" Hs       the sextant altitude, degrees x 100 + minutes, -1\xF8" "00' to 90\xF8" "00'.");
  w.Line("          With an artificial horizon type the reading: the double altitude.");
  w.Line(" IC       index correction in minutes, to be added: + off the arc, - on it;");
  w.Line("          packed like an angle, -1\xF8" "00' to +1\xF8" "00': -2.5 is -2.5', 100 is +1\xF8" "00'.");
  w.Line();
  w.Line(" Zero and clearing: a typed 0 keeps the old value, like Enter alone. The clear");
  w.Line(" text " + S(texts::kClearText) +
         " sets a number to 0 (in the date it is refused; in the shore-line");
  w.Line(" distance it ends the distance). An empty Hs keeps the altitude shown.");
  w.Line();
  // The three units are claimed for the form's prompt alone, because this sentence speaks of that
  // prompt; the table on page 6 makes the wider claim.
  w.Line(" A shore line nearer than the sea horizon: type " + w.W(F, texts::kMilesWord) + ", " +
         w.W(F, texts::kKilometresWord) + " or " + w.W(F, texts::kCablesWord) + " at the prompt,");
  w.Line(" and the form asks for its distance on row 3, then the height of eye (page 10).");
  // DrawPage puts the last line of page 3 on row 24, whatever it is, so this sentence must stay
  // last. The 21 lines before it fill rows 2 to 22 and row 23 stays blank. With more than 23 lines
  // in all, the last would be printed over the one before it.
  w.Line(" After the last field the time is reduced to UT and the prompt waits (page 7).");
}

// Page 4: the two methods, the intercept and how the line is plotted.
void WriteMethods(Writer& w) {
  w.Page(4, " Two methods ", " 4");
  w.Line();
  // One blank and a name padded to five make six columns, the same as the six blanks that open the
  // continuation lines. A name longer than five characters would break that alignment.
  w.Line(" " + PadRight(S(texts::kAssumedPositionText), 5) +
         "assumed position. The sight is reduced from the whole degree of latitude");
  w.Line("      nearest your DR latitude, and from the longitude near your DR longitude");
  w.Line("      that makes the local hour angle (LHA) a whole degree: the position from");
  w.Line("      which sight reduction tables are entered. The result shows it as Lat and");
  w.Line("      Lon; the intercept is measured from it.");
  w.Line(" " + PadRight(S(texts::kConciseTableText), 5) +
         "concise tables. The sight is reduced from your DR position, and the");
  w.Line("      result prompt asks for Enter: then the concise sight reduction page");
  w.Line("      works the sight by those tables from an assumed position of its own,");
  w.Line("      step by step (A, B, Z1, F, H, P, Z2, the corrections, Hc, Z and Zn),");
  w.Line("      with the intercept and Zn it leads to.");
  w.Line();
  w.Line(" Both methods correct Hs to the observed altitude Ho (pages 10 and 11) and");
  w.Line(" compute the altitude Hc and the true azimuth Zn at the position used.");
  w.Line(" The intercept is the difference of Hc and Ho in minutes of arc, that is in");
  w.Line(" nautical miles: Ho greater than Hc is " + S(texts::kTowardText) +
         " the body, Ho smaller is " + S(texts::kAwayText) + ".");
  w.Line();
  w.Line(" To plot: from the position used lay off the intercept along Zn when it is");
  w.Line(" " + S(texts::kTowardText) + ", the opposite way when it is " + S(texts::kAwayText) +
         ". The line of position runs through");
  w.Line(" that point at right angles to Zn.");
  w.Line();
  w.Line(" At the result prompt " + w.Ws(R, {texts::kPageOneWord, texts::kPageTwoWord}) + " and " +
         w.W(R, texts::kConcisePageWord) + " work the same sight on worksheet pages.");
}

// Page 5: the result screen, band by band.
void WriteResultScreen(Writer& w) {
  // This page is full: its 23 lines take rows 2 to 24. One more line would land on row 25, where
  // the key hint and the page mark stand.
  w.Page(5, " The result ", " 5");
  w.Line();
  w.Line(" The result fills the lower rows of the form, under SIGHT REDUCTION on row 6.");
  w.Line(" Rows 7-10, left:  ZT zone time, ZD zone description, UT, GD Greenwich day.");
  // LHA is measured westward, so the distance eastward is the rest of the circle: an LHA of 40
  // degrees is shown as 320.
  w.Line("   Middle: U, Ar, Sun, Body: how many whole degrees east of your meridian the");
  w.Line("   hour circle of Greenwich, Aries, the Sun and the body lie (360 - LHA).");
  w.Line("   Right: Dip, IC+D (index correction and dip), 2Hs (the double altitude of an");
  w.Line("   artificial horizon), Ha the apparent altitude.");
  w.Line(" Rows 12-15, left: for a star SHA, ARh (GHA of Aries at the hour) and Inc, for");
  w.Line("   other bodies GHAh (GHA at the hour) and Inc, the increment to the minute");
  w.Line("   and second; then GHA. Middle: Dec h and d, the declination at the hour and");
  w.Line("   its change, when it changes; then Dec. Right: HP of the Moon, or Main and");
  w.Line("   Add for Venus and Mars (page 11); Corr, the total from Ha; and Ho.");
  w.Line(" Rows 17-21, left: Lon and LHA of the position used, Hc, Ho, Int the intercept");
  w.Line("   " + S(texts::kTowardText) + " or " + S(texts::kAwayText) +
         ". Right: Lat of the position used, Zn the true azimuth.");
  w.Line("   An Hc below the horizon blinks, with a - and the mark " + S(texts::kBelowHorizonMark) + ".");
  w.Line("   For Polaris, " + S(texts::kPolarisLatitudeLabel) +
         " on rows 18-20, right: the latitude by Polaris; when weak,");
  w.Line("   how far it moves per 1' of Ho or of longitude, or the doubt of refraction.");
  w.Line();
  w.Line(" With " + w.W(F | R, texts::kExtendedOnWord) +
         " the middle of rows 17-20 shows ARIES: the SHA of a body that is");
  w.Line(" not a star, GHAr and LHAr, the GHA and the LHA of Aries.");
  w.Line(" With the method " + S(texts::kConciseTableText) + " rows 19-21 stay empty and Lon reads " +
         S(texts::kConciseNote) + ": the concise");
  w.Line(" page gives Hc, the intercept and Zn. " + w.W(F | R, texts::kPlainOnWord) +
         " leaves out the frames and " + w.W(F | R, texts::kPlainOffWord));
  w.Line(" brings them back.");
}

// One entry of the table of command words: the words, what they do, where.
std::string Entry(Writer& w, unsigned prompts, std::initializer_list<std::string_view> words,
                  std::string_view what) {
  // An entry is 9 + 23 + 4 = 36 columns wide as long as the joined words take at most 8 characters
  // and the description at most 22, which leaves a blank after each. The same prompts value feeds
  // the claims and the printed letters, so the two cannot disagree.
  return PadRight(w.Ws(prompts, words, "/"), 9) + PadRight(S(what), 23) + Where(prompts);
}

// Page 6: every command word with the prompts at which it works (framed under its topic,
// so every line leaves columns 1, 2 and 80 free and ends by row 23).
void WriteCommandWords(Writer& w) {
  using namespace texts;
  // Two opening lines, sixteen table rows and four closing lines make 22, rows 2 to 23. The frame
  // that DrawPage adds under the command-word topic has its lower edge on row 24, so the page has
  // no room for another row.
  w.Page(6, " Command words ", " 6");
  w.Line(" Type a word, then Enter; capitals or not. Where it works: F the form's");
  w.Line(" prompt, R the result prompt, X the fix prompt, S the start screen.");
  // Each row holds a left and a right entry. Building the array already records the claims, so
  // Page has to come before it. Inside braces the entries are evaluated from left to right, so the
  // table's claims follow its reading order.
  const std::string lines[][2] = {
      {Entry(w, F | R, {kNewSightWord}, "new sight (F all)"),
       Entry(w, F | R | X | St, {kHorizonOnWord}, "artificial horizon")},
      {Entry(w, F | R, {kStoreSightWord}, "store sight (F time)"),
       Entry(w, F | R | X, {kHorizonOffWord}, "sea horizon again")},
      {Entry(w, F | R, {kFixWord}, "fix (F body, position)"),
       Entry(w, kEvery, {kMilesWord}, "shore line in miles")},
      {Entry(w, F, {kSextantWord}, "sextant fields again"),
       Entry(w, kEvery, {kKilometresWord}, "shore line in km")},
      {Entry(w, R, {kEditWord}, "edit the form"), Entry(w, kEvery, {kCablesWord}, "shore line in cables")},
      {Entry(w, R, {kRedrawWord}, "redraw the result"), Entry(w, kEvery, {kDistanceOffWord}, "no shore line")},
      {Entry(w, R, {kPageOneWord, kPageTwoWord}, "worksheet pages 1, 2"),
       Entry(w, kEvery, {kSoundOffWord, kSoundOnWord}, "sound off / on")},
      {Entry(w, R, {kConcisePageWord}, "concise tables page"),
       Entry(w, kEvery, {kExtendedOnWord, kExtendedOffWord}, "Aries block on / off")},
      {Entry(w, F | R, {kOverlayFixWord}, "the fix box"),
       Entry(w, R, {kLogOnWord, kLogOffWord}, "printer log on / off")},
      {Entry(w, F | R, {kOverlayRecordsWord}, "the two sight records"),
       Entry(w, kEvery, {kCaptionOnWord, kCaptionOffWord}, "caption on / off")},
      {Entry(w, R, {kHideHelpWord}, "hide the help lines"),
       Entry(w, kEvery, {kPlainOnWord, kPlainOffWord}, "plain layout on / off")},
      {Entry(w, kEvery, {kHelpWord}, "help (page 1, 7 or 8)"),
       Entry(w, kEvery, {kAlmanacYearWord}, "the year in force")},
      {Entry(w, kEvery, {kWordsHelpWord}, "this page"), Entry(w, kEvery, {kNoticeWord}, "version notice")},
      {Entry(w, kEvery, {kTimeHelpWord}, "appendix (page 12)"),
       Entry(w, kEvery, {kQuitDialogWord}, "quit, asking first")},
      {Entry(w, kEvery, {kRestartWord}, "restart, defaults"), Entry(w, kEvery, {kQuitWord}, "quit at once")},
      {Entry(w, X, {kLeaveWord}, "to the form, no store"),
       Entry(w, X, {kFixStoreWord}, "store, to the form")},
  };
  // A blank, 36 columns, three blanks and 36 columns make 76. Indent adds one, so the text runs
  // from column 3 to column 77, clear of the frame in columns 1 and 80.
  for (const auto& pair : lines) w.Line(" " + pair[0] + "   " + pair[1]);
  // The unit words are claimed a second time here, beside their table entries. The horizon word at
  // the end goes through S, not W: the sentence says that the start screen refuses it, and a claim
  // would say that it works there. Its table entry leaves out St for the same reason.
  w.Line(" Also: " + w.W(kEvery, kMilesWord2) + " " + w.W(kEvery, kMilesWord3) + " for " +
         w.W(kEvery, kMilesWord) + ", " + w.W(kEvery, kKilometresWord2) + " for " +
         w.W(kEvery, kKilometresWord) + ", " + w.Ws(kEvery, {kCablesWord2, kCablesWord3}) + " for " +
         w.W(kEvery, kCablesWord) + "; S refuses " + S(kHorizonOffWord) + ".");
  w.Line(" Enter alone: R next sight, X store the sight, S leave; " + w.W(St, kAlmanacYearWord) +
         " also leaves S.");
  w.Line(" At the form any other word computes the sight; elsewhere it is refused.");
  w.Line(" At X, " + w.W(X, kNorthLetter) + " (like " + w.W(X, kQuitDialogWord) +
         ") asks whether to quit. Pages 7 to 9 tell more.");
  // Comes after the last line so that the whole page moves, the table and the sentences around it
  // alike. It frees column 1 for the frame.
  w.Indent();
}

// Page 7: the form's prompt and the groups of fields it re-opens (nineteen lines).
void WriteFormPrompt(Writer& w) {
  using namespace texts;
  // The page opens without the blank line that most pages have. Its nineteen lines take rows 2 to
  // 20 and the two pieces of the form's topic follow on rows 21 and 22, so at most two more lines
  // would fit above row 25.
  w.Page(7, " Form prompt ", " 7");
  w.Line(" The prompt on row 7 waits once the last field is entered. Enter alone asks");
  // GO is written as plain text and not claimed: it is no command word but an example of the lines
  // that compute the sight because they match none.
  w.Line(" again; any line that is no command word, GO for instance, computes the sight.");
  w.Line(" Words that open one group of fields again (the others keep their values):");
  w.Line("   " + PadRight(w.W(F, kNewSightWord), 6) + "every field, from the method on");
  w.Line("   " + PadRight(w.W(F, kFixWord), 6) + "body, latitude and longitude, then the prompt");
  w.Line("   " + PadRight(w.W(F, kStoreSightWord), 6) + "date, time and watch correction, then the prompt");
  w.Line("   " + PadRight(w.W(F, kSextantWord), 6) +
         "the shore-line distance when in use, height of eye, Hs and IC");
  w.Line("   " + PadRight(w.W(F, kHorizonOnWord), 6) +
         "artificial horizon: Hs and IC (no height of eye, no dip)");
  w.Line("   " + PadRight(w.W(F, kHorizonOffWord), 6) + "the sea horizon again: height of eye, Hs and IC");
  w.Line("   " + w.Ws(F, {kMilesWord, kKilometresWord, kCablesWord}) +
         "  a shore line in nautical miles, km or cables: the sextant");
  w.Line("              fields from its distance; " + w.W(F, kDistanceOffWord) +
         " ends it (page 10)");
  w.Line(" Words that set an option and wait again:");
  w.Line("   " + w.Ws(F, {kSoundOffWord, kSoundOnWord}) + " sound off, on   " +
         w.Ws(F, {kExtendedOnWord, kExtendedOffWord}) + " the Aries block   " +
         w.Ws(F, {kCaptionOnWord, kCaptionOffWord}) + " a caption of two");
  w.Line("   letters at row 2   " + w.Ws(F, {kPlainOnWord, kPlainOffWord}) +
         " the form redrawn without, with frames");
  w.Line("   " + w.W(F, kAlmanacYearWord) + " back to the year in force   " + w.W(F, kNoticeWord) +
         " the version notice   " + w.W(F, kOverlayFixWord) + " the fix box");
  w.Line("   " + w.W(F, kOverlayRecordsWord) + " the two sight records (Enter closes them)");
  // The three answers go through S because they are typed at the quit question, not at a prompt,
  // so no claim fits them. Only the word that opens the question is claimed.
  w.Line(" " + w.W(F, kQuitDialogWord) + " asks before it quits: " + S(kQuitAnswerNo) +
         " no, " + S(kQuitAnswerYes) + " at once, " + S(kClosingAnswer) +
         " after the closing screen.");
  w.Line(" " + w.W(F, kQuitWord) + " quits at once; " + w.W(F, kRestartWord) +
         " restarts with the defaults, a stored sight kept.");
  w.Line(" " + w.W(F, kHelpWord) + " this page, " + w.W(F, kWordsHelpWord) + " every word (page 6), " +
         w.W(F, kTimeHelpWord) + " the appendix (page 12).");
}

// Page 8: the result prompt and the worksheet pages.
void WriteResultPrompt(Writer& w) {
  using namespace texts;
  w.Page(8, " The result prompt ", " 8");
  w.Line();
  w.Line(" The prompt on row 23 follows the result. Enter alone, or " + w.W(R, kNewSightWord) +
         ", starts the next");
  w.Line(" sight: the form comes back with every value kept, so change the time, the body");
  w.Line(" and Hs, and press Enter through the rest.");
  w.Line();
  w.Line("   " + PadRight(w.W(R, kEditWord), 6) + "back to the form with every entry kept, to correct one");
  w.Line("   " + PadRight(w.W(R, kRedrawWord), 6) + "the form and the result drawn again");
  w.Line("   " + PadRight(w.W(R, kPageOneWord), 6) +
         "worksheet page 1: the cosine-haversine method, by logarithms");
  w.Line("   " + PadRight(w.W(R, kPageTwoWord), 6) +
         "worksheet page 2: the A and B tables (the divided triangle)");
  w.Line("   " + PadRight(w.W(R, kConcisePageWord), 6) +
         "worksheet page 3: the concise sight reduction tables");
  w.Line("         Each page works this sight by hand with its own rounding; the line");
  w.Line("         of position of the page shown last is the one a fix uses.");
  w.Line("   " + PadRight(w.W(R, kStoreSightWord), 6) + "store this sight as the first sight of a fix (page 9)");
  w.Line("   " + PadRight(w.W(R, kFixWord), 6) + "the fix from the stored sight and this one (page 9)");
  w.Line("   " + PadRight(w.W(R, kExtendedOnWord), 6) + "the Aries block at once; " +
         w.W(R, kExtendedOffWord) + " takes it away");
  w.Line("   " + PadRight(w.W(R, kLogOnWord), 6) + "printer log: a line per sight while the Aries block is on; " +
         w.W(R, kLogOffWord) + " off");
  w.Line("   " + PadRight(w.W(R, kHideHelpWord), 6) + "hide the help lines on rows 24 and 25; " +
         w.W(R, kRedrawWord) + " draws them again");
  // These six words also appear on page 7, where they reopen fields at once. The claim records
  // only that the result prompt takes them; the difference in effect is told by the text alone.
  w.Line("   " + w.Ws(R, {kHorizonOnWord, kHorizonOffWord, kMilesWord, kKilometresWord, kCablesWord,
                        kDistanceOffWord}) +
         "  take effect at the next sight computed");
  w.Line("   " + w.Ws(R, {kOverlayFixWord, kOverlayRecordsWord}) +
         "  the fix box, the two sight records; Enter closes them");
  // Eleven words are claimed for the result prompt in one call. The joined line is not wrapped
  // here, so its words, the blanks between them and the closing remark must together fit the 80
  // columns.
  w.Line("   " + w.Ws(R, {kSoundOffWord, kSoundOnWord, kCaptionOnWord, kCaptionOffWord, kPlainOnWord,
                        kPlainOffWord, kAlmanacYearWord, kNoticeWord, kQuitDialogWord, kQuitWord,
                        kRestartWord}) +
         "  as at the form");
  w.Line(" Any other word is refused with a tone.");
}

// Page 9: the two-sight running fix, step by step, and the fix prompt.
void WriteFix(Writer& w) {
  using namespace texts;
  w.Page(9, " Running fix ", " 9");
  w.Line();
  w.Line("  1  Work the first sight; at the result prompt type " + w.W(R, kStoreSightWord) +
         ": it is stored.");
  w.Line("  2  For the second sight change the time, the body and Hs. If the ship has run");
  w.Line("     since the first, type the DR position of the second sight: the first");
  w.Line("     line is carried over by the run between the two DR positions.");
  w.Line("  3  Compute it and type " + w.W(R, kFixWord) +
         ". The fix screen shows both sights (body, UT, Zn");
  w.Line("     and intercept) and the fix: latitude, longitude and its distance in");
  w.Line("     nautical miles from the DR position of the second sight.");
  w.Line("  4  At the fix prompt Enter alone (or " + w.W(X, kFixStoreWord) +
         ") stores the second sight as the first");
  w.Line("     of the next fix, so that fixes follow sight after sight, and goes to the");
  w.Line("     form; " + w.W(X, kLeaveWord) + " goes to the form without storing.");
  w.Line();
  w.Line(" The fix is where the two circles of position cross, worked on the sphere; of");
  // Claimed for the result prompt although the page is mostly about the fix prompt, because the
  // word that asks for a fix is typed after the second sight's result.
  w.Line(" the two crossings the one nearer the second DR position is taken. " + w.W(R, kFixWord) +
         " is");
  w.Line(" refused, with a box saying why, when Hc is below 0, when no sight is stored,");
  w.Line(" when this sight is the one stored, or when the two were worked by different");
  w.Line(" methods or worksheet pages; and when the circles do not meet.");
  w.Line();
  // The separator " or " makes the two quit words read as a choice, while the plain-layout words
  // take the default blank. The north letter is the same constant that the latitude field uses, so
  // changing it changes this command as well.
  w.Line(" At the fix prompt " + w.Ws(X, {kQuitDialogWord, kNorthLetter}, " or ") +
         " asks whether to quit, " + w.Ws(X, {kPlainOnWord, kPlainOffWord}) +
         " redraw the fix screen,");
  w.Line(" " + w.W(X, kHelpWord) + " opens the whole help; " +
         w.Ws(X, {kSoundOffWord, kSoundOnWord, kCaptionOnWord, kCaptionOffWord, kHorizonOnWord,
                  kHorizonOffWord, kDistanceOffWord, kExtendedOnWord, kExtendedOffWord,
                  kAlmanacYearWord, kNoticeWord, kRestartWord}) + " as at");
  w.Line(" the form, and " + w.Ws(X, {kMilesWord, kKilometresWord, kCablesWord}) +
         " set the unit of a shore-line distance.");
  w.Line(" At the form and result prompts " +
         w.Ws(F | R, {kOverlayFixWord, kOverlayRecordsWord}, " and ") +
         " show the fix box and sight records.");
}

// Page 10: dip, the dip short of the horizon, the artificial horizon and refraction.
void WriteDipAndRefraction(Writer& w) {
  using namespace texts;
  // The formulas and figures on this page are text, and nothing here computes them. When the
  // reduction's constants change, both the formulas and the worked values have to be edited by
  // hand. The page is full with 23 lines.
  w.Page(10, " Dip, refraction ", "10");
  w.Line();
  w.Line(" From Hs to Ho: Ha = Hs + IC + dip, then Ho = Ha + the corrections by body.");
  w.Line();
  // Worked for 10 m: the square root is 3.162, times 1.76 gives 5.57, shown as -5.6'.
  w.Line(" Dip of the sea horizon: -1.76' times the square root of the height of eye in");
  w.Line("   metres (10 m: -5.6'), terrestrial refraction included, as the almanacs'");
  w.Line("   dip table.");
  w.Line(" Dip short of the horizon: when the sea horizon is hidden and the body is");
  w.Line("   brought down to a shore line nearer than the horizon, type " + w.W(F, kMilesWord) +
         ", " + w.W(F, kKilometresWord) + " or");
  w.Line("   " + w.W(F, kCablesWord) +
         " and the distance of that shore line under the body: 0.1 to 5 nautical");
  w.Line("   miles or km, or 1 to 50 cables, with a height of eye of 1 to 60 m. The dip");
  // With h = 10 m and d = 1 nautical mile the sum is 0.00540 + 0.00012 = 0.00552, an angle of
  // about 19.0', against 5.6' for the sea horizon from the same height.
  w.Line("   is then atan(h / 1852 d + d / 8268), h in metres and d in nautical miles");
  w.Line("   (Bowditch's table of dip short of the horizon). A shore line beyond the");
  w.Line("   visible horizon, 2.11 nautical miles times the square root of h, stops the");
  w.Line("   sight with a warning and the distance is asked again. " + w.W(F, kDistanceOffWord) +
         " ends it.");
  w.Line(" Artificial horizon (" + w.W(F, kHorizonOnWord) +
         "): no dip and no height of eye; the reading is twice the");
  // The index correction is added before halving, because it belongs to the doubled reading: 60
  // degrees 00' with IC -2' gives 59 degrees 58', so Ha is 29 degrees 59'.
  w.Line("   altitude, so Ha = (Hs + IC) / 2, and 2Hs shows the reading corrected.");
  w.Line();
  // The added term keeps the cotangent finite on the horizon: at 0 degrees it is 4.775 / 3 = 1.59
  // degrees, which gives 36.0'. At 10 degrees it is 4.775 / 13 = 0.37, and the cotangent of 10.37
  // degrees is 5.5.
  w.Line(" Refraction, for every body: -cot(Ha + 4.775 / (Ha + 3)) minutes, Ha in");
  w.Line("   degrees: -36.0' at 0\xF8, -10.2' at 5\xF8, -5.5' at 10\xF8, -1.0' at 45\xF8, in air");
  // The literal is split before the C because C is a hex digit and would be read into the escape.
  // After the other degree signs on this page stands a comma, a blank or a semicolon, which ends
  // the escape by itself.
  w.Line("   of 10\xF8" "C and 1010 hPa. Bennett's formula gives -34.5' at 0\xF8; the two agree");
  w.Line("   within 0.1' above 10\xF8, 0.3' at 5\xF8 and 2' at 1\xF8. Started with --temperature C");
  // At 10 degrees C and 1010 hPa both fractions are 1. At 20 degrees C and the same pressure the
  // factor is 283 / 293 = 0.966, which turns -5.5' into -5.3'. ShowFormHeader prints the mark
  // whenever the form's refraction factor is not exactly 1.0.
  w.Line("   and --pressure HPA, celnav scales it by (P / 1010) x (283 / (273 + T)), the");
  w.Line("   almanacs' factor for other air, and shows * before the almanac stamp.");
}

// Page 11: semi-diameter, parallax, the Venus and Mars correction, and what is left out.
void WriteBodyCorrections(Writer& w) {
  w.Page(11, " SD, parallax, Venus and Mars ", "11");
  w.Line();
  w.Line(" The main correction (Main, shown for Venus and Mars), by body:");
  w.Line("   Stars  refraction only.");
  w.Line("   Sun    refraction + the parallax in altitude, HP x cos Ha, with the HP of");
  // The figures follow from 8.8 / 60 = 0.147' at the horizon, and that times cos 30 = 0.866 gives
  // 0.127'.
  w.Line("          its distance (8.8\": 0.15' at the horizon, 0.13' at 30\xF8); + the SD of");
  // The signs bring the measured limb to the centre of the disc: the centre lies above the lower
  // limb, so SD is added, and below the upper limb, so SD is taken off. The Moon's lines follow
  // the same rule.
  w.Line("          the instant for the lower limb (SUN), - SD for the upper (SUN UL).");
  w.Line("   Moon   refraction + the parallax in altitude, HP x cos Ha, with the HP of");
  w.Line("          the instant (row 12); + SD for the lower limb (MOON), - SD for the");
  // For an HP of 57' the sine is 0.01658; divided by 3.67 it gives 0.00452, a semi-diameter of
  // about 15.5'.
  w.Line("          upper (MOON UL), the SD worked from the HP: atan(sin HP / 3.67).");
  w.Line("   Jupiter, Saturn  refraction + HP x cos Ha, the HP of the planet's distance");
  w.Line("          (2.2\" and 1.1\" at most, under 0.04').");
  w.Line("   Venus, Mars  refraction + the additional correction Add, the parallax and");
  w.Line("          phase of the instant: p cos Ha - k cos(theta), theta the angle at the");
  w.Line("          planet from up to the Sun at the DR (k adds when the Sun is lower).");
  w.Line(" Corr, the total correction, is the main one plus Add; Ho = Ha + Corr.");
  w.Line();
  w.Line(" Left out, as a navigator should know:");
  w.Line("   - air other than 10\xF8" "C and 1010 hPa, unless celnav was started with");
  w.Line("     --temperature and --pressure (page 10); and near the horizon the air over");
  w.Line("     the sea can bend light by more than any formula gives: avoid sights");
  w.Line("     below about 5\xF8;");
  w.Line("   - the growth of the Moon's semi-diameter with its altitude (0.3' at most).");
}

// Page 12: the almanac, its accuracy, and the time scales.
void WriteAlmanacAndTime(Writer& w) {
  w.Page(12, " Appendix: almanac and time ", "12");
  w.Line();
  w.Line(" The almanac is built in: series fitted to the JPL DE405 ephemeris for the Sun,");
  // The span comes from the same constant as on page 1, so the two pages cannot name different
  // years. The years on page 3 are typed out and need their own edit.
  w.Line(" the Moon, Venus, Mars, Jupiter, Saturn and Aries for " + S(kAlmanacSpan) + ",");
  w.Line(" and the places of the 58 stars for each half year. Every GHA and declination");
  w.Line(" lies within 0.02' of the source, Aries within 0.01' (the Moon after 2026 also");
  w.Line(" within what the predicted delta T leaves). Other years cannot be computed.");
  w.Line();
  w.Line(" The time of the sight is the watch time typed plus WC, of the kind chosen:");
  w.Line("   " + S(texts::kZoneTimeText) +
         "  zone time: the zone description ZD is the DR longitude in whole hours");
  // At 120 degrees 15' W the longitude is 8.02 hours of 15 degrees, so ZD is +8 and a zone time of
  // 09:15 is 17:15 UT. By daylight time ZD would be +7.
  w.Line("      of 15\xF8 (7.5\xF8 to 22.5\xF8 W is +1, E is -1), west positive: UT = ZT + ZD");
  w.Line("   " + S(texts::kDaylightTimeText) +
         "  daylight (summer) time, one hour ahead of zone time: ZD is one less");
  w.Line("   " + S(texts::kUniversalTimeText) + "  universal time: no ZD and no zone time on the result");
  // The date moves when ZT + ZD leaves the day: 17:15 with ZD +8 makes 25:15, which is 01:15 on
  // the next Greenwich day.
  w.Line(" GD, the Greenwich date, may be a day before or after the date typed.");
  w.Line(" UT is taken as UT1; the almanac adds delta T of the year (64 s in 2001, 69 s");
  w.Line(" in 2026, 73 s predicted for 2050) to reach the time scale of its tables.");
  w.Line();
  w.Line(" The result gives the GHA at the whole hour before the sight and the increment");
  w.Line(" for the minutes and seconds (for a star: SHA, the GHA of Aries at the hour and");
  w.Line(" its increment), as the almanac's daily pages and increment tables do.");
  w.Line();
  w.Line(" Beside the form, in a shell: celnav reduce and fix work a whole sight book,");
  w.Line(" noon the latitude by meridian altitudes, identify names an unknown body from");
  w.Line(" its bearing, plan the twilight, noon and Hs to preset; see celnav --help.");
}

// A name as the star table shows it: the shortest accepted beginning in capitals, the rest
// of the name in small letters (ARCturus: ARC, ARCT, ... ARCTURUS are taken).
std::string Capitals(std::string_view name, std::string_view shortest) {
  // Only the length of the shortest form is used, so the name must begin with that form and both
  // must come in capitals. ARCTURUS with ARC keeps three letters and becomes ARCturus. When the
  // shortest form is the whole name, the loop does not run.
  std::string shown(name);
  for (std::size_t i = shortest.size(); i < shown.size(); ++i) {
    // The cast to unsigned char is required: std::tolower is undefined for a negative value other
    // than EOF, which a plain char above 127 can be. Blanks and apostrophes pass through
    // unchanged.
    shown[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(shown[i])));
  }
  return shown;
}
// For a body's own name: the shortest form is looked up in the almanac's table, so the capitals
// shown follow the forms kept there.
std::string Capitals(std::string_view body) { return Capitals(body, almanac::FormsOf(body).shortest); }

// The shortest form of one of a body's other spellings.
std::string SpellingCapitals(std::string_view spelling) {
  // Searches the rows for one whose high entry is exactly this spelling and takes its low entry as
  // the shortest form. The first match decides. A spelling with no such row comes back unchanged,
  // all in capitals, so a mismatch shows on the page and not as an error.
  for (const almanac::BodyRow& row : almanac::BodyTable()) {
    if (row.high == spelling) return Capitals(spelling, row.low);
  }
  return S(spelling);
}

// Page 13: the stars of the almanac with their shortest forms, and the other bodies.
void WriteStars(Writer& w) {
  // With 58 stars the page is exactly full: five lines, fifteen rows of stars, a blank and two
  // lines for the other bodies make 23.
  w.Page(13, " The stars ", "13");
  w.Line();
  w.Line(" The 57 stars of the almanac and Polaris. Type a name, or a start of it with at");
  w.Line(" least its capitals: AR, ARC, ARCT, ... ARCTURUS for " + Capitals("ARCTURUS") + ". " +
         Capitals("AL NA'IR") + " is also");
  w.Line(" " + SpellingCapitals("AL NAIR") + " or " + SpellingCapitals("ALNAIR") +
         ". A start that two stars share (AN, DE, PO) is refused.");
  w.Line();
  // Sorts a copy, so the almanac's table keeps its own order. The copy holds views of the names,
  // not their text. The order is by character code, in which a blank comes before the letters: AL
  // NA'IR stands ahead of names such as ALDEBARAN.
  std::vector<std::string_view> stars(almanac::kStarNames.begin(), almanac::kStarNames.end());
  std::sort(stars.begin(), stars.end());
  constexpr std::size_t kColumns = 4;
  // Division rounded up, so that a last, partly filled row is counted: 58 stars give (58 + 3) / 4
  // = 15 rows.
  const std::size_t rows = (stars.size() + kColumns - 1) / kColumns;
  for (std::size_t row = 0; row < rows; ++row) {
    std::string line = " ";
    for (std::size_t column = 0; column < kColumns; ++column) {
      // The names run down the columns, not across. With 15 rows, the first line takes indexes 0,
      // 15, 30 and 45.
      const std::size_t i = column * rows + row;
      // The index grows with the column, so once it passes the end the rest of the row is empty
      // too. With 58 stars the fourth column holds 13 names, and the last two rows end after
      // three.
      if (i >= stars.size()) break;
      line += ' ';
      // A star takes one blank and 17 columns, so a full row is 1 + 4 x 18 = 73 wide before its
      // trailing blanks are cut.
      line += PadRight(Capitals(stars[i]), 17);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    w.Line(line);
  }
  w.Line();
  // Venus here and Mars on the next line are padded to the same width, so that Jupiter and Saturn
  // stand under each other. The names and their capitals come from the almanac, as for the stars.
  w.Line("  SUN     Sun, lower limb    MOON     Moon, lower limb    " +
         PadRight(Capitals(almanac::kVenus), 9) + Capitals(almanac::kJupiter));
  w.Line("  SUN UL  Sun, upper limb    MOON UL  Moon, upper limb    " +
         PadRight(Capitals(almanac::kMars), 9) + Capitals(almanac::kSaturn));
}

// Page 14: the signs and conventions of every screen.
void WriteConventions(Writer& w) {
  w.Page(14, " Signs and units ", "14");
  w.Line();
  w.Line(" Latitude and declination: north positive. Type the number, then N or S.");
  // The form keeps longitudes in this sense: SetHemisphereLetters gives a negative one the east
  // letter. With GHA 100, a longitude of 30 W gives LHA 70, and 30 E, held as -30, gives 130.
  w.Line(" Longitude: west positive, east negative, so that the local hour angle is");
  w.Line("   LHA = GHA - longitude, measured westward from your meridian, 0\xF8 to 360\xF8.");
  w.Line(" Zn, the true azimuth: from north clockwise through east, 0\xF8 to 360\xF8.");
  w.Line(" Intercept: the difference of Hc and Ho in minutes of arc, nautical miles.");
  w.Line("   Ho greater than Hc: " + S(texts::kTowardText) +
         ", lay it off along Zn. Ho smaller: " + S(texts::kAwayText) + ", lay it");
  w.Line("   off along the opposite bearing. An intercept of 0 reads " + S(texts::kTowardText) + ".");
  w.Line(" Zone description: + in west longitude and - in east, so that UT = ZT + ZD.");
  w.Line(" Hour circles (U, Ar, Sun, Body on rows 7-10): degrees east of your meridian.");
  w.Line(" Corrections are added to the altitude: one shown with a - is taken off, one");
  w.Line("   shown without a sign is added (Corr 14.9' adds 14.9'); no + is printed.");
  w.Line(" No figure is ever shown as -0; a magnitude's sign stands in its letter");
  w.Line("   (N S E W, " + S(texts::kTowardText) + " " + S(texts::kAwayText) +
         ") or in a mark (- and " + S(texts::kBelowHorizonMark) + " by an Hc below 0).");
  w.Line();
  w.Line(" Units: angles in degrees and minutes, times in hours, minutes and seconds,");
  w.Line(" heights of eye in metres, distances in nautical miles (one minute of");
  w.Line(" latitude), kilometres or cables (a tenth of a nautical mile).");
  w.Line();
  w.Line(" Packed numbers, as typed: angles degrees x 100 + minutes (4530.5 is");
  w.Line("   45\xF8" "30.5'), times hours x 10000 + minutes x 100 + seconds (171500 is");
  w.Line("   17:15:00), dates day x 100 + month (1512 is 15 December).");
}

// The two pieces that follow page 7 when the help was opened from the form.
void WriteFormTopicPieces(HelpBook& book) {
  // DrawPage adds these to page 7 only while the topic is the form's, which is also when Turn lets
  // Enter close the help there. Once page 1 has been shown the topic is the whole help: Enter then
  // goes on to page 8 and the pieces are left out.
  book.formTopicPieces = {
      " Enter leaves this help, back to the prompt; B shows page 6.",
      " G opens the appendix (pages 12-14): the almanac, the stars, the signs.",
  };
}

// All fourteen pages, the pieces of the form's topic, the hint and the closing mark.
HelpBook Build() {
  // The Writer refers to this local book and is not used after the return. Each page function
  // calls Page first, so no page's text depends on another; their order here sets only the order
  // of the claims.
  HelpBook book;
  Writer w(book);
  WriteOverview(w);
  WriteFormFields(w);
  WriteTimeAndSextant(w);
  WriteMethods(w);
  WriteResultScreen(w);
  WriteCommandWords(w);
  WriteFormPrompt(w);
  WriteResultPrompt(w);
  WriteFix(w);
  WriteDipAndRefraction(w);
  WriteBodyCorrections(w);
  WriteAlmanacAndTime(w);
  WriteStars(w);
  WriteConventions(w);
  WriteFormTopicPieces(book);
  // The strings fill KeyHintTexts by position, so two that change places still compile and give
  // wrong hints: "back" is the field before, and "end" the field leave. The last one is a format
  // that KeyHint calls with one int and must keep its single %d. "12-14" has to agree with
  // kFirstAppendixPage and the page count.
  book.hint = {"Enter:", "B:", "G:", "E:", "next", "back", "end", "12-14", "page %d"};
  // DrawPage prints this at column 70 in place of the page's own mark. Its ten characters put the
  // 14 in columns 78 and 79, where the other pages show their number, and leave column 80 free.
  book.closingMark = "last    14";
  return book;
}

}  // namespace

// The help, built on first use and never changed after.
const HelpBook& Book() {
  // A local static is built once, on the first call, even if several threads call at the same
  // time. The reference returned stays valid until the program's static objects are destroyed, so
  // callers may keep it, as KeyHint and DrawPage do for the length of a call.
  static const HelpBook book = Build();
  return book;
}

}  // namespace help

}  // namespace screens
