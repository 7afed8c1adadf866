// The text between the word blocks as the page lays it out: its sections,
// paragraphs and line breaks, and its runs of left-to-right text.
//
// A section (which the browser lays out only when it comes near the screen)
// ends at a paragraph or a line end once it holds sectionPieces pieces (words
// and the characters between them other than blanks), and after any
// character between words once it holds longestSection, so neither a word
// list of one word a line nor words joined by a comma make one giant section. A section
// that goes on a paragraph opens it with class c, which keeps it flush with
// the one before.
//
// Latin letters and digits, and what stands between them on a line, are a
// left-to-right run, isolated as <span dir=ltr>, so an English phrase, a
// number or an address keeps its order inside the right-to-left text; the
// blanks and signs after the last of them stay outside it, but for a bracket
// that closes one opened inside it.
#pragma once

#include <string>
#include <string_view>

#include "gloss/page/page_buffer.hpp"

namespace gloss {

class TextFlow {
 public:
  static constexpr int sectionPieces = 200;
  static constexpr int longestSection = 1000;
  // A left-to-right run with no blank or sign in it is cut past this many.
  static constexpr int longestRun = 4 * longestSection;

  explicit TextFlow(PageBuffer& buf) : buf_(buf) {}

  // A character between words; a blank amid a line, the most common, the
  // short way.
  void separator(std::string_view display) {
    if (display.size() == 1 && display[0] == ' ' && flowing()) {
      afterCr_ = false;
      buf_.append(' ');
      // Past the longest section, what follows goes on in the next one.
      if (pieces_ >= longestSection) cutDue_ = true;
      return;
    }
    otherSeparator(display);
  }
  // A word block follows: the section and the paragraph are open for it.
  void beforeWord() {
    if (!flowing()) beforeWordSlowly();
    afterCr_ = false;
    ++pieces_;
  }
  // A fixed expression's unit follows: the section and the paragraph are
  // open for it, and none is cut before endUnit(), so its markup stays whole
  // (only blanks stand between its words; a cut due waits for what follows).
  void beforeUnit() {
    if (!flowing()) beforeWordSlowly();
    unitOpen_ = true;
  }
  void endUnit() { unitOpen_ = false; }
  // The end of the text: what is open is closed.
  void end();

 private:
  // Nothing is due before the next piece: it follows on the same line.
  [[nodiscard]] bool flowing() const { return sectionOpen_ && !runOpen_ && pendingBreaks_ == 0 && !cutDue_; }
  void otherSeparator(std::string_view display);
  void beforeWordSlowly();
  // Visible text follows: the section is opened, or the pending line ends go out.
  void beforeContent();
  void openSection();
  void goOnInNextSection();
  void leftToRight(std::string_view display);
  // A blank or sign after a left-to-right run: inside it if more of the run follows.
  void holdInRun(std::string_view display);
  void closeRun();
  // The blanks and signs held go into the run: more of it follows.
  void takeHeldIntoRun();

  PageBuffer& buf_;
  bool sectionOpen_ = false;
  int pieces_ = 0;
  bool cutDue_ = false;
  int pendingBreaks_ = 0;
  bool afterCr_ = false;
  bool runOpen_ = false;
  bool unitOpen_ = false;
  int runBrackets_ = 0;  // brackets opened in the run and not closed
  std::string held_;     // blanks and signs after the run's last letter or digit
};

// Whether the character (UTF-8) is a Latin, Greek or Cyrillic letter or an
// ASCII digit: one that begins a left-to-right run.
bool beginsLeftToRight(std::string_view display);

}  // namespace gloss
