#include "replacer/hex_escapes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/stop.hpp"

namespace replacer {
namespace {

struct Decoded {
  std::string text;
  std::string out;  // standard output
  bool stopped = false;
};

Decoded decode(const std::string& written) {
  platform::MemoryConsole console;
  PairText text(written);
  Decoded d;
  try {
    decodeHexEscapes(text, console);
  } catch (const platform::Stop& s) {
    EXPECT_EQ(s.exitCode, 0);
    EXPECT_FALSE(s.ioFailure);
    d.stopped = true;
  }
  d.text = text.str();
  d.out = console.output();
  return d;
}

TEST(DecodeHexEscapes, ReplacesEachEscapeByItsByte) {
  struct Case {
    std::string written;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"$0D$0A", "\r\n"}, {"a$41b", "aAb"}, {"$2a$2A", "**"}, {"$ff$00", std::string("\xff\0", 2)},
      {"$1A", "\x1a"},    {"$24$41", "$A"},  // a decoded dollar sign begins no escape
      {"$2441", "$41"},   {"ab$", "ab$"},    // the last position of a longer text is never looked at
      {"$41$", "A$"},     {"x$", "x$"},     {"", ""},         {"no escape", "no escape"},
  };
  for (const Case& c : cases) {
    const Decoded d = decode(c.written);
    EXPECT_FALSE(d.stopped) << c.written;
    EXPECT_EQ(d.text, c.bytes) << c.written;
    EXPECT_EQ(d.out, "") << c.written;
  }
}

TEST(DecodeHexEscapes, StopsAtABadEscapeReportingTheLowDigitFirst) {
  struct Case {
    std::string written;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"$ZQ", "hexval: c=Q 5 1 !!!\r\n"},  // both bad: the second is reported
      {"$Z0", "hexval: c=Z 5 10 !!!\r\n"},
      {"$4G", "hexval: c=G 4 7 !!!\r\n"},
      {"ab$g1", "hexval: c=g 6 7 !!!\r\n"},
      {"$4 ", "hexval: c=  2 0 !!!\r\n"},
      {"$", "hexval: c=$ net dwuh cifr !!!\r\n"},
      {"$4", "hexval: c=$ net dwuh cifr !!!\r\n"},
      {"a$4", "hexval: c=$ net dwuh cifr !!!\r\n"},
      {"$$", "hexval: c=$ net dwuh cifr !!!\r\n"},
      {"$41$4", "hexval: c=$ net dwuh cifr !!!\r\n"},
  };
  for (const Case& c : cases) {
    const Decoded d = decode(c.written);
    EXPECT_TRUE(d.stopped) << c.written;
    EXPECT_EQ(d.out, c.out) << c.written;
  }
}

TEST(Hexval, TakesBothCasesAndRefusesTheNeighbours) {
  platform::MemoryConsole console;
  const std::string digits = "0123456789ABCDEFabcdef";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    EXPECT_EQ(hexval(digits[i], console), i < 16 ? i : i - 6) << digits[i];
  }
  struct Bad {
    char c;
    std::string out;
  };
  const std::vector<Bad> bad = {
      {'/', "hexval: c=/ 2 15 !!!\r\n"},       {':', "hexval: c=: 3 10 !!!\r\n"},
      {'@', "hexval: c=@ 4 0 !!!\r\n"},        {'`', "hexval: c=` 6 0 !!!\r\n"},
      {'\xc7', "hexval: c=\xc7 12 7 !!!\r\n"},
  };
  for (const Bad& b : bad) {
    platform::MemoryConsole out;
    EXPECT_THROW(hexval(b.c, out), platform::Stop);
    EXPECT_EQ(out.output(), b.out);
  }
}

}  // namespace
}  // namespace replacer
