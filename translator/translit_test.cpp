/*
 * Pins the byte-to-ASCII mapping, the string conversion built on it, and the scan for bytes of 128
 * and up. Expected characters are spelled out as literals, not computed, so changing a cell tested
 * here fails.
 */
#include "translator/translit.hpp"

#include <gtest/gtest.h>

#include <string>

namespace translator {
namespace {

TEST(TranslitChar, CellsOfEveryRowAndTheBytesOutsideThem) {
  struct Case {
    unsigned char b;
    char want;
  };
  // Both sides of each range edge appear: 127/0x80, 0xAF/0xB0, 0xDF/0xE0, 0xEF/0xF0. For 0x9A,
  // (0x9A - 0x80) >> 4 picks row 1 and the low four bits column 10, the double quote.
  const std::vector<Case> cases = {
      {65, 'A'},   {0, '\0'},    {127, 127},   {0x80, 'A'}, {0x82, 'W'}, {0x86, 'V'}, {0x8F, 'P'},
      {0x90, 'R'}, {0x97, '~'},  {0x98, '{'},  {0x99, '}'}, {0x9A, '"'}, {0x9C, 'X'}, {0x9D, '|'},
      {0x9E, ':'}, {0x9F, 'Q'},  {0xA0, 'a'},  {0xAF, 'p'}, {0xE0, 'r'}, {0xE7, '`'}, {0xE8, '['},
      {0xE9, ']'}, {0xEA, '\''}, {0xED, '\\'}, {0xEE, ';'}, {0xEF, 'q'}, {0xB0, '?'}, {0xDF, '?'},
      {0xF0, '?'}, {0xF1, '?'},  {0xFF, '?'},
  };
  for (const auto& c : cases) EXPECT_EQ(translitChar(c.b), c.want) << "byte " << int(c.b);
}

TEST(TranslitChar, FirstAndThirdRowsReadAsTheAlphabet) {
  std::string first, third;
  for (int b = 0x80; b <= 0x8F; ++b) first += translitChar(static_cast<unsigned char>(b));
  for (int b = 0xA0; b <= 0xAF; ++b) third += translitChar(static_cast<unsigned char>(b));
  EXPECT_EQ(first, "ABWGDEVZIJKLMNOP");
  EXPECT_EQ(third, "abwgdevzijklmnop");
}

TEST(TranslitString, KeepsLengthAndMapsEveryByte) {
  EXPECT_EQ(translitString(platform::ShortString<25>("")).view(), "");
  EXPECT_EQ(translitString(platform::ShortString<25>("\x82\xE1\xA5\xA3\xAE slow\xB0")).view(), "Wsego slow?");
  // Fills the string to its capacity, so a conversion that lost the last byte would show.
  const platform::ShortString<255> full(std::string(255, '\xE0'));
  const auto out = translitString(full);
  EXPECT_EQ(out.view(), std::string(255, 'r'));
}

TEST(HasHighByte, EmptyLastByteAndNone) {
  struct Case {
    std::string s;
    bool want;
  };
  // The explicit length 3 keeps the zero byte inside the string; 0x7F is the largest byte without
  // the top bit.
  const std::vector<Case> cases = {
      {"", false},     {"abc", false}, {"ab\x80", true}, {"\xFF", true}, {std::string("a\0b", 3), false},
      {"\x7F", false},
  };
  for (const auto& c : cases) EXPECT_EQ(hasHighByte(platform::ShortString<255>(c.s)), c.want) << c.s;
}

}  // namespace
}  // namespace translator
