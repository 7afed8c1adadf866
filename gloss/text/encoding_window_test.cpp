#include "gloss/text/encoding_window.hpp"

#include <gtest/gtest.h>

#include <string>

namespace gloss {
namespace {

const std::size_t span = EncodingWindow::span;
const std::string kitab1256 = "\xDF\xCA\xC7\xC8";

// Fed in pieces of 4096 bytes, as a reader hands them on: how many bytes had
// gone in when the window was full, and the plain ASCII handed on before.
struct Fill {
  std::size_t fedWhenFull = 0;
  std::string plain;
};

Fill fill(EncodingWindow& w, const std::string& text) {
  Fill f;
  for (std::size_t at = 0; at < text.size() && !w.full(); at += 4096) {
    w.take(std::string_view(text).substr(at, 4096));
    f.plain += w.takePlain();
    f.fedWhenFull = std::min(text.size(), at + 4096);
  }
  if (!w.full()) w.take({});
  return f;
}

TEST(EncodingWindow, HoldsSixtyFourKilobytesFromTheFirstByteThatIsNotPlainAscii) {
  const std::string head(1000, 'a');
  const std::string text = head + kitab1256 + std::string(3 * span, 'b');
  EncodingWindow w;
  const Fill f = fill(w, text);
  // Full once the piece that reaches 64 KB past that byte is in, not before.
  EXPECT_GE(f.fedWhenFull, head.size() + span);
  EXPECT_LT(f.fedWhenFull, head.size() + span + 4096);
  EXPECT_EQ(f.plain, "");
  EXPECT_EQ(w.held(), std::string_view(text).substr(0, f.fedWhenFull));
  EXPECT_EQ(encodingName(w.verdict().encoding), std::string("windows-1256"));
}

TEST(EncodingWindow, PlainAsciiGoesOnBeforeTheEncodingIsToldAndOnlyTheRestIsJudged) {
  // 200 KB of ASCII, then a UTF-16 mark that is no mark so far in, and UTF-8.
  const std::string ascii(200 * 1024, 'a');
  const std::string text = ascii + "\xFF\xFE \xD9\x83\xD8\xAA";
  EncodingWindow w;
  const Fill f = fill(w, text);
  EXPECT_TRUE(w.full());
  EXPECT_EQ(f.plain + std::string(w.held()), text);
  EXPECT_GE(f.plain.size(), ascii.size() - span);
  EXPECT_EQ(f.plain.find_first_not_of('a'), std::string::npos);
  // The mark is read as two bytes of the text there: invalid UTF-8, two in
  // more than 64 KB of it.
  const EncodingVerdict v = w.verdict();
  EXPECT_TRUE(v.text);
  EXPECT_EQ(encodingName(v.encoding), std::string("utf-8"));
}

TEST(EncodingWindow, AShortTextIsJudgedWholeAtItsEnd) {
  EncodingWindow w;
  w.take("\xD9\x83\xD8");
  EXPECT_FALSE(w.full());
  EXPECT_FALSE(w.plainGoesOn());
  w.take({});
  ASSERT_TRUE(w.full());
  // Broken off at the very end, the sequence is invalid: one in a short text is let be.
  const EncodingVerdict v = w.verdict();
  EXPECT_TRUE(v.text);
  EXPECT_EQ(encodingName(v.encoding), std::string("utf-8"));
}

}  // namespace
}  // namespace gloss
