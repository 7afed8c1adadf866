/*
 * Checks that exchangeSortOrder orders keys just as translator::sortDictionary does, equal keys
 * included. The first test sorts the same random keys both ways and compares the resulting orders
 * place by place. The second pins down one small case by hand, without the translator's sort.
 */
#include "gloss/data/entry_table.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "translator/dictionary/dictionary.hpp"

namespace gloss {
namespace {

// Random keys over a tiny alphabet, so that equal keys are common.
std::vector<translator::DictKey> randomKeys(unsigned seed, int n, int letters) {
  std::mt19937 rng(seed);
  std::vector<translator::DictKey> keys(static_cast<std::size_t>(n));
  for (auto& k : keys) {
    // Lengths run from 0 to 2, so two letters give 1 + 2 + 4 = 7 words and, with two tags, 14
    // distinct keys for 500 entries.
    const int length = static_cast<int>(rng() % 3);
    std::string word;
    for (int i = 0; i < length; ++i) word.push_back(static_cast<char>('a' + rng() % letters));
    k.word = word;
    k.tags = "..........";
    k.tags[0] = rng() % 2 == 0 ? 'n' : 'v';
  }
  return keys;
}

TEST(ExchangeSortOrder, LeavesEqualKeysInTheOrderOfTheTranslatorsOwnSort) {
  struct Case {
    unsigned seed;
    int n;
    int letters;
  };
  const std::vector<Case> cases = {{1, 500, 2}, {2, 500, 3}, {3, 37, 1}, {4, 200, 26}, {5, 2, 1}, {6, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    const std::vector<translator::DictKey> keys = randomKeys(c.seed, c.n, c.letters);
    auto d = std::make_unique<translator::Dictionary>();
    d->n_slov = c.n;
    std::vector<const translator::DictKey*> pointers;
    for (int i = 0; i < c.n; ++i) {
      // The dictionary is filled from slot 1, while the key vector counts from 0. Numbering
      // sourceOrder before the sort lets it tell afterwards where each entry came from.
      d->entries[i + 1].key = keys[static_cast<std::size_t>(i)];
      d->sourceOrder[i + 1] = static_cast<std::int16_t>(i + 1);
      // The pointers stay valid because keys is never resized.
      pointers.push_back(&keys[static_cast<std::size_t>(i)]);
    }
    translator::sortDictionary(*d);
    const std::vector<int> order = exchangeSortOrder(pointers);
    ASSERT_EQ(order.size(), keys.size());
    for (int k = 0; k < c.n; ++k)
      EXPECT_EQ(order[static_cast<std::size_t>(k)] + 1, d->sourceOrder[k + 1]) << k;
  }
}

TEST(ExchangeSortOrder, ThreeEqualKeysAroundASmallerOneEndWithTheSecondFirst) {
  // b1 b2 a: the first pass moves a to the front and b1 to the back.
  std::vector<translator::DictKey> keys(3);
  keys[0].word = "b";
  keys[1].word = "b";
  keys[2].word = "a";
  for (auto& k : keys) k.tags = "n.........";
  EXPECT_EQ(exchangeSortOrder({&keys[0], &keys[1], &keys[2]}), (std::vector<int>{2, 1, 0}));
}

}  // namespace
}  // namespace gloss
