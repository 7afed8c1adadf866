#include "gloss/page/html_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace gloss {
namespace {

std::string escaped(std::string_view utf8) {
  std::string out = "[";
  appendEscaped(utf8, out);
  return out;
}

TEST(HtmlText, MarkupCharactersBecomeReferences) {
  EXPECT_EQ(escaped("a<b>&\"'c"), "[a&lt;b&gt;&amp;&quot;&#39;c");
}

TEST(HtmlText, ControlsBecomeTheReplacementCharacterButTabsAndLineEnds) {
  EXPECT_EQ(escaped(std::string("\x00\x01\x0B\x0C\x1F\x7F", 6)), "[\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(escaped("\t\n\r"), "[\t\n\r");
}

// HTML allows neither the C1 controls nor the noncharacters in a page; each
// is one replacement character, its neighbours stay as they are.
TEST(HtmlText, C1ControlsAndNoncharactersBecomeTheReplacementCharacter) {
  EXPECT_EQ(escaped("\u0080|\u0085|\u009F"), "[\uFFFD|\uFFFD|\uFFFD");
  EXPECT_EQ(escaped("\u00A0\u00AB\u00BB\u00C0"), "[\u00A0\u00AB\u00BB\u00C0");
  EXPECT_EQ(escaped("\uFDD0\uFDEF\uFFFE\uFFFF"), "[\uFFFD\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(escaped("\uFDCF\uFDF0\uFDFA\uFEFF\uFFFC\uFFFD"), "[\uFDCF\uFDF0\uFDFA\uFEFF\uFFFC\uFFFD");
  EXPECT_EQ(escaped("\U0001FFFE\U0001FFFF\U0010FFFE\U0010FFFF"), "[\uFFFD\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(escaped("\U0001FFFD\U0001F600\U0010FFFD\U00020000"), "[\U0001FFFD\U0001F600\U0010FFFD\U00020000");
  // Arabic, as nearly every page holds it, and the presentation forms.
  EXPECT_EQ(escaped("\u0643\u062A\u0628 \uFEFB\uFB50"), "[\u0643\u062A\u0628 \uFEFB\uFB50");
}

// copyEscaped writes within the room it is given, every byte at its most.
TEST(HtmlText, CopyStaysWithinItsRoom) {
  const std::string text = "\u0085<\uFFFF&\U0010FFFF\x01";
  std::string room(text.size() * maxEscapedBytes, '#');
  const char* const begin = room.data();
  const char* end = copyEscaped(text, room.data());
  EXPECT_LE(end, room.data() + room.size());
  EXPECT_EQ(std::string(begin, end), "\uFFFD&lt;\uFFFD&amp;\uFFFD\uFFFD");
}

}  // namespace
}  // namespace gloss
