#include "replacer/suffix_trie.hpp"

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

// The search reads a little before the window, which the engine's buffer
// always holds; here the bytes in front are unlike any pattern's.
std::uint16_t firstMatch(const SuffixTrie& trie, const std::string& window) {
  const std::string padded = std::string(SuffixTrie::lookBehind, '\x7f') + window;
  return trie.firstMatch(reinterpret_cast<const unsigned char*>(padded.data()) + SuffixTrie::lookBehind,
                         window.size());
}

// The search as the table order defines it: the first pair whose pattern is
// no longer than the window and equals its end.
std::uint16_t naiveFirstMatch(const ReplacementTable& t, const std::string& window) {
  for (int k = 0; k < t.pairCount; ++k) {
    const std::string_view p = t.pairs[static_cast<std::size_t>(k)].pattern.view();
    if (p.size() <= window.size() && window.compare(window.size() - p.size(), p.size(), p) == 0) {
      return static_cast<std::uint16_t>(k);
    }
  }
  return SuffixTrie::noPair;
}

TEST(SuffixTrie, FindsTheFirstPairInTableOrderThatEndsTheWindow) {
  struct Case {
    const char* name;
    std::vector<std::string> patterns;
    std::string window;
    std::uint16_t pair;
  };
  const std::uint16_t none = SuffixTrie::noPair;
  const std::vector<Case> cases = {
      {"shorter first", {"b", "ab"}, "ab", 0},
      {"longer first", {"ab", "b"}, "ab", 0},
      {"longer first, only the shorter ends", {"ab", "b"}, "bb", 1},
      {"not at the end", {"ab"}, "abc", none},
      {"longer than the window", {"xab"}, "ab", none},
      {"whole window", {"abc"}, "abc", 0},
      {"duplicate pattern", {"q", "ab", "ab"}, "ab", 1},
      {"empty pattern matches anything", {"x", ""}, "ab", 1},
      {"an earlier pattern beats the empty one", {"b", ""}, "ab", 0},
      {"nothing after the empty pattern", {"", "b"}, "ab", 0},
      {"empty table", {}, "ab", none},
      {"byte values count", {"\x80", "\xfe"}, "a\xff", none},
      {"high bytes", {std::string("\xff\0", 2)}, std::string("a\xff\0", 3), 0},
      {"case counts", {"AB"}, "ab", none},
      {"pattern of 38", {std::string(38, 'z')}, std::string(38, 'z'), 0},
      {"all bytes of a 16-byte pattern count",
       {std::string(1, 'a').append(15, 'b')},
       std::string(1, 'c').append(15, 'b'),
       none},
      {"all bytes of a 9-byte pattern count", {"abbbbbbbb", "bbbb"}, "cabbbbbbbb", 0},
      {"a 9-byte pattern that differs in front", {"abbbbbbbb", "cbbbbbbbb"}, "xcbbbbbbbb", 1},
      {"a 17-byte pattern", {std::string(1, 'a').append(16, 'b')}, std::string(1, 'c').append(16, 'b'), none},
      {"five patterns with one tail", {"xbbb", "ybbb", "zbbb", "wbbb", "vbbb"}, "avbbb", 4},
  };
  for (const Case& c : cases) {
    const auto t = tableOf(c.patterns);
    auto trie = std::make_unique<SuffixTrie>();
    trie->build(*t);
    EXPECT_EQ(firstMatch(*trie, c.window), c.pair) << c.name;
    EXPECT_EQ(naiveFirstMatch(*t, c.window), c.pair) << c.name;
  }
}

// Random tables over a small alphabet, so that patterns share suffixes and
// end the window often, checked against the plain search.
TEST(SuffixTrie, AgreesWithThePlainSearchOnRandomTables) {
  std::mt19937 rng(1256);
  auto trie = std::make_unique<SuffixTrie>();
  for (int round = 0; round < 200; ++round) {
    const int pairs = static_cast<int>(rng() % 600) + 1;
    const char base = round % 2 == 0 ? 'a' : '\xf0';
    std::vector<std::string> patterns;
    for (int k = 0; k < pairs; ++k) {
      std::string p(rng() % 7 == 0 ? 0 : rng() % 39, ' ');
      if (round % 3 != 0 && p.empty()) p.assign(1, 'x');  // most rounds have no empty pattern
      for (char& ch : p) ch = static_cast<char>(base + static_cast<char>(rng() % 3));
      patterns.push_back(p);
    }
    const auto t = tableOf(patterns);
    trie->build(*t);
    for (int w = 0; w < 200; ++w) {
      std::string window(rng() % 39, ' ');
      for (char& ch : window) ch = static_cast<char>(base + static_cast<char>(rng() % 3));
      ASSERT_EQ(firstMatch(*trie, window), naiveFirstMatch(*t, window))
          << "round " << round << " window " << window;
    }
  }
}

// Distinct last two bytes make every reversed pattern its own path: the
// trie then needs nearly all of its nodes.
TEST(SuffixTrie, HoldsSixHundredPatternsOfThirtyEightBytes) {
  std::mt19937 rng(600);
  std::vector<std::string> patterns;
  for (int k = 0; k < 600; ++k) {
    std::string p(38, ' ');
    for (char& ch : p) ch = static_cast<char>(rng() % 256);
    p[36] = static_cast<char>(k / 250);
    p[37] = static_cast<char>(k % 250);
    patterns.push_back(p);
  }
  const auto t = tableOf(patterns);
  auto trie = std::make_unique<SuffixTrie>();
  trie->build(*t);
  for (std::size_t k = 0; k < patterns.size(); ++k) {
    EXPECT_EQ(firstMatch(*trie, "z" + patterns[k]), k);
    EXPECT_EQ(firstMatch(*trie, patterns[k].substr(1)), SuffixTrie::noPair);
  }
}

}  // namespace
}  // namespace replacer
