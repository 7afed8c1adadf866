#include "replacer/two_byte_table.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace replacer {
namespace {

std::unique_ptr<ReplacementTable> tableOf(const std::vector<std::string>& patterns) {
  auto t = std::make_unique<ReplacementTable>();
  for (const std::string& p : patterns) t->pairs[static_cast<std::size_t>(t->pairCount++)].pattern = p;
  return t;
}

// The search as the table order defines it: the first pair whose pattern is
// no longer than the window and equals its end.
std::uint32_t plainFirstMatch(const std::vector<std::string>& patterns, const std::string& window) {
  for (std::size_t k = 0; k < patterns.size(); ++k) {
    const std::string& p = patterns[k];
    if (p.size() <= window.size() && window.compare(window.size() - p.size(), p.size(), p) == 0) {
      return static_cast<std::uint32_t>(k);
    }
  }
  return TwoByteTable::noPair;
}

// Whether a pattern longer than the probes' reach ends in the window's last
// probeSpan bytes, the one case in which they may leave a window to the rows.
bool longPatternEndsIn(const std::vector<std::string>& patterns, const std::string& window) {
  const std::string last = window.substr(window.size() - TwoByteTable::probeSpan);
  for (const std::string& p : patterns) {
    if (p.size() > TwoByteTable::probeSpan && p.compare(p.size() - last.size(), last.size(), last) == 0)
      return true;
  }
  return false;
}

// What the probes answer for a window of at least probeSpan bytes, in the
// tables' size that the table chose.
std::uint32_t probe(const TwoByteTable& table, const std::string& window) {
  const auto* end = reinterpret_cast<const unsigned char*>(window.data()) + window.size();
  const std::uint32_t entry = table.entry(TwoByteTable::keyOf(end[-2], end[-1]));
  return table.probeBits() == TwoByteTable::narrowBits ? table.probe<TwoByteTable::narrowBits>(entry, end)
                                                       : table.probe<TwoByteTable::wideBits>(entry, end);
}

// Each window is put behind bytes that start no pattern, to the probes'
// span; the answer is the first pair in table order that ends it, worked out
// by hand, or lookCloser where a longer pattern ends in the last bytes.
TEST(TwoByteTableProbes, FindTheFirstPairAmongTheLengthsThatEndTheWindow) {
  struct Case {
    const char* name;
    std::vector<std::string> patterns;
    std::string window;
    std::uint32_t answer;
  };
  const std::uint32_t none = TwoByteTable::noPair;
  const std::uint32_t closer = TwoByteTable::lookCloser;
  const std::string nul(1, '\0');
  const std::vector<Case> cases = {
      {"one length of three", {"xab"}, "xab", 0},
      {"three lengths, the longest first", {"zyxab", "yxab", "xab"}, "zyxab", 0},
      {"three lengths, the longest first, the middle one ends", {"zyxab", "yxab", "xab"}, "wyxab", 1},
      {"three lengths, the longest first, the shortest ends", {"zyxab", "yxab", "xab"}, "wwxab", 2},
      {"three lengths, the shortest first", {"xab", "yxab", "zyxab"}, "zyxab", 0},
      {"a longer pattern after a shorter one that ends it", {"xab", "vyxab"}, "vyxab", 0},
      {"lengths between others missing", {"xab", "wvuyxab"}, "qvuyxab", 0},
      {"a longer pattern before one of two bytes", {"yxab", "ab"}, "yxab", 0},
      {"a pattern of two bytes before a longer one", {"ab", "yxab"}, "yxab", 0},
      {"the two-byte pattern where the longer one does not end", {"yxab", "ab"}, "qxab", 1},
      {"a one-byte pattern first", {"b", "xab"}, "xab", 0},
      {"a one-byte pattern after", {"xab", "b"}, "qab", 1},
      {"none ends the window", {"xab", "yxab"}, "qqab", none},
      {"a duplicate keeps the first", {"q", "xab", "xab"}, "xab", 1},
      {"the same bytes with other last bytes", {"xab", "xac"}, "xac", 1},
      {"eight bytes", {"12345678", "345678"}, "12345678", 0},
      {"eight bytes, the shorter first", {"345678", "12345678"}, "12345678", 0},
      {"eight bytes that differ in the first", {"12345678", "92345678", "2345678"}, "92345678", 1},
      {"eight bytes that differ in the first, neither", {"12345678", "92345678", "2345678"}, "82345678", 2},
      {"nine bytes leave the window to the rows", {"012345678", "345678"}, "012345678", closer},
      {"nine bytes that end in a pattern of eight", {"012345678", "12345678"}, "x12345678", closer},
      {"eight bytes first settle the nine", {"12345678", "012345678"}, "012345678", 0},
      {"nine bytes whose last eight do not end the window", {"012345678", "5678"}, "xxxx95678", 1},
      {"zero bytes", {nul + nul + "ab", nul + "ab"}, nul + nul + nul + "ab", 0},
      {"zero bytes, the shorter", {nul + nul + "ab", nul + "ab"}, "x" + nul + "ab", 1},
      {"a window of zeros", {nul + nul + "b"}, std::string(8, '\0'), none},
      {"a window of zeros that a pattern ends", {nul + nul + nul}, std::string(8, '\0'), 0},
      {"high bytes", {"\xff\xff\xfe", "\xff\xfe"}, "\xff\xff\xfe", 0},
      {"an empty pattern ends the search", {"", "xab"}, "xab", 0},
      {"an empty pattern after a longer one", {"xab", ""}, "yab", 1},
  };
  for (const Case& c : cases) {
    const auto t = tableOf(c.patterns);
    auto table = std::make_unique<TwoByteTable>();
    table->build(*t);
    const std::string window = std::string(TwoByteTable::probeSpan, '~') + c.window;
    EXPECT_EQ(probe(*table, window), c.answer) << c.name;
    // The answers are the table order's own.
    if (c.answer != closer) {
      EXPECT_EQ(plainFirstMatch(c.patterns, window), c.answer) << c.name;
    } else {
      EXPECT_TRUE(longPatternEndsIn(c.patterns, window)) << c.name;
    }
  }
}

// Random tables whose patterns share their last two bytes and end one
// another, over few byte values so that the windows end them often, each
// checked on windows made of a pattern's end behind random bytes: every
// answer is the plain search's, or lookCloser where a longer pattern ends in
// the window's last bytes or the key's patterns did not fit the tables.
TEST(TwoByteTableProbes, AgreeWithThePlainSearchOnRandomTables) {
  std::mt19937 rng(8);
  auto below = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  auto table = std::make_unique<TwoByteTable>();
  std::size_t lookedCloser = 0;
  std::size_t found = 0;
  std::size_t wide = 0;
  for (int round = 0; round < 300; ++round) {
    // Every fourth table has hundreds of patterns of a few lengths that end
    // no other, more than the narrow tables hold.
    const bool many = round % 4 == 3;
    const std::string alphabet = many             ? "abcdefghijklmnopqrst"
                                 : round % 2 == 0 ? std::string("ab\0", 3)
                                                  : "\xc7\xe1\xe4 ";
    auto text = [&](std::size_t n) {
      std::string s(n, ' ');
      for (char& ch : s) ch = alphabet[below(alphabet.size())];
      return s;
    };
    std::vector<std::string> patterns(many ? 600 : below(round % 3 == 0 ? 600 : 40) + 1);
    for (std::string& p : patterns) {
      p = many ? text(5 + below(3)) : text(below(4) == 0 ? below(3) + 1 : 3 + below(round % 5 == 0 ? 10 : 6));
    }
    const auto t = tableOf(patterns);
    table->build(*t);
    wide += table->probeBits() == TwoByteTable::wideBits ? 1 : 0;
    for (int w = 0; w < 300; ++w) {
      const std::string& p = patterns[below(patterns.size())];
      const std::string window =
          text(TwoByteTable::probeSpan) + p.substr(below(p.size() + 1)) + text(below(3));
      if (window.size() < TwoByteTable::probeSpan + 2) continue;
      const std::uint32_t answer = probe(*table, window);
      const std::uint32_t entry = table->entry(TwoByteTable::keyOf(
          static_cast<unsigned char>(window.end()[-2]), static_cast<unsigned char>(window.end()[-1])));
      if (answer == TwoByteTable::lookCloser) {
        ++lookedCloser;
        ASSERT_TRUE(longPatternEndsIn(patterns, window) || !TwoByteTable::probesServe(entry))
            << "round " << round << " window " << window;
      } else {
        found += answer != TwoByteTable::noPair ? 1 : 0;
        ASSERT_EQ(answer, plainFirstMatch(patterns, window)) << "round " << round << " window " << window;
      }
    }
  }
  // The windows are only as strong as the answers they get.
  EXPECT_GT(found, 20000U);
  EXPECT_GT(lookedCloser, 100U);
  // Both sizes of the probe tables take their share.
  EXPECT_GT(wide, 20U);
  EXPECT_LT(wide, 280U);
}

}  // namespace
}  // namespace replacer
