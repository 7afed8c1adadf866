#include "translator/dictionary/key_order.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace translator {
namespace {

// The exchange sort step by step, as the loader has always run it: each
// place i takes, one after the other, every later key that is greater
// than the key it holds.
std::vector<int> exchangeSortedByHand(std::vector<DictKey> keys) {
  std::vector<int> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    for (std::size_t j = i + 1; j < keys.size(); ++j) {
      if (compareKeys(keys[i], keys[j]) > 0) {
        std::swap(keys[i], keys[j]);
        std::swap(order[i], order[j]);
      }
    }
  }
  return order;
}

// Random keys over a tiny alphabet, so that equal keys are common.
std::vector<DictKey> randomKeys(unsigned seed, int n, int letters) {
  std::mt19937 rng(seed);
  std::vector<DictKey> keys(static_cast<std::size_t>(n));
  for (auto& k : keys) {
    const int length = static_cast<int>(rng() % 3);
    std::string word;
    for (int i = 0; i < length; ++i) word.push_back(static_cast<char>('a' + rng() % letters));
    k.word = word;
    k.tags = "..........";
    k.tags[0] = rng() % 2 == 0 ? 'n' : 'v';
  }
  return keys;
}

TEST(ExchangeSortOrder, LeavesEqualKeysInTheOrderOfTheExchangeSort) {
  struct Case {
    unsigned seed;
    int n;
    int letters;
  };
  const std::vector<Case> cases = {{1, 500, 2},
                                   {2, 500, 3},
                                   {3, 37, 1},
                                   {4, 200, 26},
                                   {5, 2, 1},
                                   {6, 1, 1},
                                   {7, 0, 1},
                                   // thousands of keys of six values, and of many values
                                   {8, 4000, 1},
                                   {9, 3000, 3},
                                   {10, 3000, 26}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    const std::vector<DictKey> keys = randomKeys(c.seed, c.n, c.letters);
    std::vector<const DictKey*> pointers;
    for (const DictKey& k : keys) pointers.push_back(&k);
    EXPECT_EQ(exchangeSortOrder(pointers), exchangeSortedByHand(keys));
  }
}

// Words that share their first six bytes and go on, or end, around the
// eighth, with bytes 0 and 255 among them: the order of the first eight
// bytes alone cannot tell a word that ends from one that goes on with a 0.
TEST(ExchangeSortOrder, WordsAlikeInTheirFirstEightBytesAreOrderedByAllOfThem) {
  for (const unsigned seed : {11u, 12u, 13u}) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    const std::string bytes("\x00\x80\xFF", 3);
    std::vector<DictKey> keys(600);
    for (auto& k : keys) {
      std::string word(6, '\x80');
      for (unsigned i = rng() % 6; i > 0; --i) word.push_back(bytes[rng() % bytes.size()]);
      k.word = word;
      k.tags = rng() % 2 == 0 ? "n........." : "v.........";
    }
    std::vector<const DictKey*> pointers;
    for (const DictKey& k : keys) pointers.push_back(&k);
    EXPECT_EQ(exchangeSortOrder(pointers), exchangeSortedByHand(keys));
  }
}

TEST(ExchangeSortOrder, ThreeEqualKeysAroundASmallerOneEndWithTheSecondFirst) {
  // b1 b2 a: the first pass moves a to the front and b1 to the back.
  std::vector<DictKey> keys(3);
  keys[0].word = "b";
  keys[1].word = "b";
  keys[2].word = "a";
  for (auto& k : keys) k.tags = "n.........";
  EXPECT_EQ(exchangeSortOrder(std::vector<const DictKey*>{&keys[0], &keys[1], &keys[2]}),
            (std::vector<int>{2, 1, 0}));
}

TEST(CompareKeys, WordBytesFirstThenTagBytes) {
  auto key = [](const std::string& word, const std::string& tags) {
    DictKey k;
    k.word = word;
    k.tags = tags;
    return k;
  };
  struct Case {
    DictKey a, b;
    int sign;
  };
  const std::vector<Case> cases = {
      {key("ab", "v"), key("b", "n"), -1},    // the word decides before the tags
      {key("ab", "n"), key("abc", "a"), -1},  // a proper prefix is smaller
      {key("\x80", "n"), key("z", "n"), 1},   // bytes compare unsigned
      {key("k", "v........."), key("k", "n........."), 1},
      {key("k", "n"), key("k", "n........."), -1},
      {key("k", "n........."), key("k", "n........."), 0},
  };
  for (const Case& c : cases) {
    const int got = compareKeys(c.a, c.b);
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a.word.str() << " " << c.a.tags.str();
  }
}

}  // namespace
}  // namespace translator
