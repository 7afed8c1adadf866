/*
 * Checks the three hex widths against one table of values, each width taking the low bits of the
 * same number.
 */
#include "htmlenc/hex.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace htmlenc {
namespace {

template <std::size_t N>
std::string text(const std::array<char, N>& a) {
  // Built from the array's range because the digits have no terminating zero.
  return std::string(a.begin(), a.end());
}

TEST(HtmlencHex, FixedWidthUpperCaseHighDigitsFirst) {
  struct Case {
    std::uint32_t value;
    std::string byte, word, longWord;
  };
  const std::vector<Case> cases = {
      {0x00000000, "00", "0000", "00000000"}, {0x0000000F, "0F", "000F", "0000000F"},
      {0x000000A5, "A5", "00A5", "000000A5"}, {0x00001234, "34", "1234", "00001234"},
      {0x0001ABCD, "CD", "ABCD", "0001ABCD"}, {0xDEADBEEF, "EF", "BEEF", "DEADBEEF"},
      {0xFFFFFFFF, "FF", "FFFF", "FFFFFFFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.longWord);
    // The masks cut the value to the width under test: 0x0001ABCD is read as CD, then ABCD, then
    // whole.
    EXPECT_EQ(text(hexByte(static_cast<std::uint8_t>(c.value & 0xFF))), c.byte);
    EXPECT_EQ(text(hexWord(static_cast<std::uint16_t>(c.value & 0xFFFF))), c.word);
    EXPECT_EQ(text(hexLong(c.value)), c.longWord);
  }
}

}  // namespace
}  // namespace htmlenc
