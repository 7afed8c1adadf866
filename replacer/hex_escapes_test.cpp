/*
 * Checks escape decoding, the fault line and the digit values against tables of cases. The decode
 * helper puts a text through decodeHexEscapes and hexFaultLine, so that two of the tests compare
 * plain strings; the last one calls hexval and hexFaultLine directly.
 */
#include "replacer/hex_escapes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace replacer {
namespace {

struct Decoded {
  std::string text;
  std::string out;  // the line shown for a fault
  bool faulted = false;
};

Decoded decode(const std::string& written) {
  PairText text(written);
  const HexFault fault = decodeHexEscapes(text);
  // The line is asked for only at a fault, as hexFaultLine would take Kind::none for a bad digit.
  return {text.str(), fault ? hexFaultLine(fault) : "", static_cast<bool>(fault)};
}

TEST(DecodeHexEscapes, ReplacesEachEscapeByItsByte) {
  struct Case {
    std::string written;
    std::string bytes;
  };
  // "$2441" turns into "$41" with the scan already at index 1, so the new "$" is passed over. The
  // zero byte of "$00" needs the string's explicit length.
  const std::vector<Case> cases = {
      {"$0D$0A", "\r\n"}, {"a$41b", "aAb"}, {"$2a$2A", "**"}, {"$ff$00", std::string("\xff\0", 2)},
      {"$1A", "\x1a"},    {"$24$41", "$A"},  // a decoded dollar sign begins no escape
      {"$2441", "$41"},   {"ab$", "ab$"},    // the last position of a longer text is never looked at
      {"$41$", "A$"},     {"x$", "x$"},     {"", ""},         {"no escape", "no escape"},
  };
  for (const Case& c : cases) {
    const Decoded d = decode(c.written);
    EXPECT_FALSE(d.faulted) << c.written;
    EXPECT_EQ(d.text, c.bytes) << c.written;
    EXPECT_EQ(d.out, "") << c.written;
  }
}

TEST(DecodeHexEscapes, RefusesABadEscapeReportingTheLowDigitFirst) {
  struct Case {
    std::string written;
    std::string out;
  };
  // The two numbers are the character's code divided by 16 and the remainder: Q is 81, hence 5 and
  // 1.
  const std::vector<Case> cases = {
      {"$ZQ", "hexval: c=Q 5 1 !!!"},  // both bad: the second is reported
      {"$Z0", "hexval: c=Z 5 10 !!!"},
      {"$4G", "hexval: c=G 4 7 !!!"},
      {"ab$g1", "hexval: c=g 6 7 !!!"},
      {"$4 ", "hexval: c=  2 0 !!!"},
      {"$", "hexval: c=$ net dwuh cifr !!!"},
      {"$4", "hexval: c=$ net dwuh cifr !!!"},
      {"a$4", "hexval: c=$ net dwuh cifr !!!"},
      {"$$", "hexval: c=$ net dwuh cifr !!!"},
      {"$41$4", "hexval: c=$ net dwuh cifr !!!"},
  };
  for (const Case& c : cases) {
    const Decoded d = decode(c.written);
    EXPECT_TRUE(d.faulted) << c.written;
    EXPECT_EQ(d.out, c.out) << c.written;
  }
}

TEST(Hexval, TakesBothCasesAndRefusesTheNeighbours) {
  const std::string digits = "0123456789ABCDEFabcdef";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Index 16 is 'a', and 16 - 6 gives 10, the value of 'A' at index 10.
    EXPECT_EQ(hexval(digits[i]), static_cast<int>(i < 16 ? i : i - 6)) << digits[i];
  }
  struct Bad {
    char c;
    std::string out;
  };
  // 0xC7 is negative where char is signed; the line must still show 199 as 12 and 7.
  const std::vector<Bad> bad = {
      {'/', "hexval: c=/ 2 15 !!!"}, {':', "hexval: c=: 3 10 !!!"},       {'@', "hexval: c=@ 4 0 !!!"},
      {'`', "hexval: c=` 6 0 !!!"},  {'\xc7', "hexval: c=\xc7 12 7 !!!"},
  };
  for (const Bad& b : bad) {
    EXPECT_EQ(hexval(b.c), -1) << b.c;
    EXPECT_EQ(hexFaultLine({HexFault::Kind::notADigit, b.c}), b.out);
  }
}

}  // namespace
}  // namespace replacer
