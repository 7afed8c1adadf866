#include "gloss/page/text_flow.hpp"

namespace gloss {

namespace {

// The most blanks and signs held after a run before they go out as they are.
constexpr std::size_t mostHeld = 64;

bool isLineEnd(std::string_view d) {
  if (d.size() == 1) return d[0] == '\r' || d[0] == '\n';
  return d == "\xE2\x80\xA8" || d == "\xE2\x80\xA9";
}

bool isClosingBracket(std::string_view d) { return d == ")" || d == "]" || d == "}"; }

bool isBlank(std::string_view d) {
  return d.size() == 1 && (d[0] == ' ' || d[0] == '\t' || d[0] == '\f' || d[0] == '\v');
}

}  // namespace

bool beginsLeftToRight(std::string_view d) {
  if (d.empty()) return false;
  const auto b = static_cast<unsigned char>(d[0]);
  if (b < 0x80) return (b >= '0' && b <= '9') || ((b | 0x20) >= 'a' && (b | 0x20) <= 'z');
  if (d.size() < 2) return false;
  const auto second = static_cast<unsigned char>(d[1]);
  if (b == 0xE1) return second >= 0xB8 && second <= 0xBF;  // the Latin and Greek of U+1E00 to U+1FFF
  if (b < 0xC2 || b > 0xDF) return false;
  const char32_t c = (static_cast<char32_t>(b & 0x1F) << 6) | (second & 0x3F);
  return c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xC0 && c <= 0x02B8 && c != 0xD7 && c != 0xF7) ||
         (c >= 0x0370 && c <= 0x052F && c != 0x037E && c != 0x0387);
}

void TextFlow::openSection() {
  buf_.append("<section class=\"t\"><p>");
  sectionOpen_ = true;
  pieces_ = 0;
}

void TextFlow::goOnInNextSection() {
  buf_.append("</p></section>\n<section class=\"t\"><p class=\"c\">");
  pieces_ = 0;
}

void TextFlow::beforeContent() {
  if (unitOpen_ && pendingBreaks_ == 0) return;
  if (!sectionOpen_) {
    openSection();
  } else if (pendingBreaks_ > 1) {
    if (pieces_ >= sectionPieces || cutDue_) {
      buf_.append("</p></section>\n");
      openSection();
    } else {
      buf_.append("</p>\n<p>");
    }
  } else if (pendingBreaks_ == 1 && pieces_ < sectionPieces && !cutDue_) {
    buf_.append("<br>\n");
  } else if (pendingBreaks_ == 1 || cutDue_) {
    // The next section begins on a line of its own: the line end itself.
    goOnInNextSection();
  }
  pendingBreaks_ = 0;
  cutDue_ = false;
}

void TextFlow::closeRun() {
  if (!runOpen_) return;
  buf_.append("</span>");
  runOpen_ = false;
  runBrackets_ = 0;
  buf_.appendEscaped(held_);
  held_.clear();
}

void TextFlow::takeHeldIntoRun() {
  for (const char c : held_) {
    if (c == '(' || c == '[' || c == '{') ++runBrackets_;
    if ((c == ')' || c == ']' || c == '}') && runBrackets_ > 0) --runBrackets_;
  }
  buf_.appendEscaped(held_);
  held_.clear();
}

void TextFlow::leftToRight(std::string_view display) {
  if (!runOpen_) {
    beforeContent();
    buf_.append("<span dir=ltr>");
    runOpen_ = true;
  } else {
    takeHeldIntoRun();
  }
  buf_.appendEscaped(display);
  ++pieces_;
  if (pieces_ >= longestRun) {
    closeRun();
    cutDue_ = true;
  }
}

void TextFlow::holdInRun(std::string_view display) {
  // A bracket that closes one opened in the run stays in it, so the pair is
  // read in one direction.
  if (isClosingBracket(display) && runBrackets_ > 0) {
    takeHeldIntoRun();
    buf_.appendEscaped(display);
    --runBrackets_;
    ++pieces_;
    return;
  }
  held_.append(display);
  if (!isBlank(display)) ++pieces_;
  if (pieces_ >= longestSection || held_.size() >= mostHeld) {
    closeRun();
    if (pieces_ >= longestSection) cutDue_ = true;
  }
}

void TextFlow::otherSeparator(std::string_view display) {
  if (isLineEnd(display)) {
    closeRun();
    // CR LF is one line end.
    if (!(display == "\n" && afterCr_)) ++pendingBreaks_;
    afterCr_ = display == "\r";
    return;
  }
  afterCr_ = false;
  if (beginsLeftToRight(display)) {
    leftToRight(display);
    return;
  }
  if (runOpen_) {
    holdInRun(display);
    return;
  }
  const bool blank = isBlank(display);
  // Blanks at the head of a line would only shift nothing in a flowing page.
  if (blank && (pendingBreaks_ > 0 || !sectionOpen_)) return;
  beforeContent();
  buf_.appendEscaped(display);
  if (!blank) ++pieces_;
  // Past the longest section, what follows goes on in the next one.
  if (pieces_ >= longestSection) cutDue_ = true;
}

void TextFlow::beforeWordSlowly() {
  closeRun();
  beforeContent();
}

void TextFlow::end() {
  closeRun();
  if (sectionOpen_) buf_.append("</p></section>\n");
  sectionOpen_ = false;
}

}  // namespace gloss
