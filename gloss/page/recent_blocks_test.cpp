#include "gloss/page/recent_blocks.hpp"

#include <gtest/gtest.h>

#include <string>

namespace gloss {
namespace {

// A hash that puts a word into set `set` with the mark `mark`.
std::uint64_t hashIn(std::uint64_t set, std::uint64_t mark) { return (mark << 32) | set; }

TEST(RecentBlocks, AKeptBlockIsFoundWholeForItsWordAlone) {
  RecentBlocks recent;
  std::uint32_t count = 3;
  recent.keep("word", hashWord("word"), {"<i>tail</i>", false, &count, true, 7, 5, "\x02\x01\x20"});
  RecentBlocks::Block b;
  ASSERT_TRUE(recent.find("word", hashWord("word"), b));
  EXPECT_EQ(b.tail, "<i>tail</i>");
  EXPECT_FALSE(b.translated);
  EXPECT_EQ(b.untranslatedCount, &count);
  EXPECT_TRUE(b.known);
  EXPECT_EQ(b.vocabSense, 7);
  EXPECT_EQ(b.kind, 5);
  EXPECT_EQ(b.items, "\x02\x01\x20");
  // Another word under the same hash, and the same word cut short, are not it.
  for (const char* other : {"ward", "wor", "words"})
    EXPECT_FALSE(recent.find(other, hashWord("word"), b)) << other;
}

TEST(RecentBlocks, AFullSetMakesRoomByTheBlockUsedLongestAgo) {
  RecentBlocks recent;
  const std::string words[] = {"a", "b", "c", "d", "e"};
  for (int i = 0; i < 4; ++i)
    recent.keep(words[i], hashIn(5, i + 1), {words[i], true, nullptr, false, -1, 0, {}});
  RecentBlocks::Block b;
  ASSERT_TRUE(recent.find("a", hashIn(5, 1), b));  // "b" is now the one used longest ago
  recent.keep("e", hashIn(5, 5), {"e", true, nullptr, false, -1, 0, {}});
  struct Case {
    int word;
    bool kept;
  };
  for (const Case c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{3, true}, Case{4, true}}) {
    EXPECT_EQ(recent.find(words[c.word], hashIn(5, c.word + 1), b), c.kept) << words[c.word];
    if (c.kept) {
      EXPECT_EQ(b.tail, words[c.word]);
    }
  }
}

TEST(RecentBlocks, ABlockTooLongIsNotKept) {
  RecentBlocks recent;
  const std::string tail(1 << 14, 't');
  recent.keep("w", hashWord("w"), {tail, true, nullptr, false, -1, 0, {}});
  RecentBlocks::Block b;
  EXPECT_FALSE(recent.find("w", hashWord("w"), b));
  recent.keep("w", hashWord("w"), {tail.substr(1), true, nullptr, false, -1, 0, {}});
  ASSERT_TRUE(recent.find("w", hashWord("w"), b));
  EXPECT_EQ(b.tail.size(), tail.size() - 1);
}

// Blocks of 10,000 bytes, each in a set of its own, written past the end of
// the ring: the ones it no longer holds are gone, the last ones are whole.
TEST(RecentBlocks, BlocksTheRingHasWrittenOverAreGone) {
  RecentBlocks recent;
  const int count = 400;
  const auto tailOf = [](int i) { return std::string(10000, static_cast<char>('a' + i % 26)); };
  const auto wordOf = [](int i) {
    std::string word = "w";
    word += std::to_string(i);
    return word;
  };
  for (int i = 0; i < count; ++i) {
    const std::string tail = tailOf(i);
    recent.keep(wordOf(i), hashIn(static_cast<std::uint64_t>(i), 1), {tail, true, nullptr, false, -1, 0, {}});
  }
  RecentBlocks::Block b;
  EXPECT_FALSE(recent.find(wordOf(0), hashIn(0, 1), b));
  EXPECT_FALSE(recent.find(wordOf(150), hashIn(150, 1), b));
  for (const int i : {count - 150, count - 2, count - 1}) {
    ASSERT_TRUE(recent.find(wordOf(i), hashIn(static_cast<std::uint64_t>(i), 1), b)) << i;
    EXPECT_EQ(b.tail, tailOf(i)) << i;
  }
}

}  // namespace
}  // namespace gloss
