/*
 * Checks that text beyond the capacity is dropped by construction, assignment and appending, that
 * the largest capacity can be filled, and that compareBytes agrees with the == and < operators.
 */
#include "platform/short_string.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ShortString, AssigningALongerValueKeepsItsFirstBytes) {
  ShortString<5> s("abcdefgh");
  EXPECT_EQ(s.view(), "abcde");
  s = "xy";
  EXPECT_EQ(s.view(), "xy");
  ShortString<3> t(s);
  EXPECT_EQ(t.view(), "xy");
  // The cut also applies when converting from a string of larger capacity.
  ShortString<1> u(ShortString<5>("pq"));
  EXPECT_EQ(u.view(), "p");
}

TEST(ShortString, PushBackDropsBytesPastCapacity) {
  ShortString<2> s;
  EXPECT_TRUE(s.push_back('a'));
  EXPECT_TRUE(s.push_back('b'));
  EXPECT_FALSE(s.push_back('c'));
  EXPECT_EQ(s.view(), "ab");
  s.clear();
  // Clearing gives the whole capacity back, so two of the three bytes fit.
  s.append("123");
  EXPECT_EQ(s.view(), "12");
}

TEST(ShortString, HoldsAll255BytesAndEveryByteValue) {
  std::string all;
  // The bytes run from 0 to 255 and then start again at 0; the first 255 are kept, so the last one
  // is 254.
  for (int i = 0; i < 300; ++i) all.push_back(static_cast<char>(i));
  ShortString<255> s(all);
  ASSERT_EQ(s.size(), 255U);
  EXPECT_EQ(s.byte(0), 0);
  EXPECT_EQ(s.byte(254), 254);
}

TEST(ShortString, ComparesInUnsignedByteOrder) {
  struct Case {
    std::string a, b;
    int sign;
  };
  // The last case gives its length, because a plain literal would end at the zero byte.
  const Case cases[] = {
      {"ab", "abc", -1},         // a proper prefix is smaller
      {"abc", "ab", 1},          //
      {"ab", "ab", 0},           //
      {"", "", 0},               //
      {"", "\x01", -1},          //
      {"Z", "a", -1},            // upper case before lower case, no folding
      {"\x7f", "\x80", -1},      // high bytes are above every ASCII byte
      {"\xff", "\x80\xff", 1},   //
      {"a\xe0", "a\x41zzz", 1},  //
      {std::string("a\0", 2), "a", 1},
  };
  for (const auto& c : cases) {
    // A capacity of 25 holds each case whole, so no cut affects the order.
    const ShortString<25> a(c.a);
    const ShortString<25> b(c.b);
    const int got = compareBytes(a.view(), b.view());
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
    EXPECT_EQ(a == b, c.sign == 0);
    EXPECT_EQ(a < b, c.sign < 0);
  }
}

}  // namespace
}  // namespace platform
