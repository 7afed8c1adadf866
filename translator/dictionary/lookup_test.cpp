/*
 * Checks that the bisecting search and the hashed lookup name the same entry, the first one with
 * the wanted word and class letter. Rows pass through table, which sorts them as the search
 * requires, and buildDictIndex must then run on that table before findIndexed may be asked. Fixed
 * tables pin down the edge cases; random ones are compared with plainScan, which needs neither
 * order nor hash.
 */
#include "translator/dictionary/lookup.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace translator {
namespace {

DictKey key(const std::string& word, const std::string& tags) {
  DictKey k;
  k.word = word;
  k.tags = tags;
  return k;
}

// A table already in the order the loader leaves it: by word, then by tags.
template <Capacities C = described>
std::unique_ptr<BasicDictionary<C>> table(std::vector<std::pair<std::string, std::string>> rows) {
  auto d = std::make_unique<BasicDictionary<C>>();
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    const int c = platform::compareBytes(a.first, b.first);
    return c != 0 ? c < 0 : platform::compareBytes(a.second, b.second) < 0;
  });
  for (const auto& [w, t] : rows) {
    // Counting up before storing puts the first row at position 1, so that 0 stays free to mean
    // "not found".
    ++d->n_slov;
    d->entries[d->n_slov].key = key(w, t);
    d->entries[d->n_slov].translation = w + "/" + t;
  }
  return d;
}

// The answer by definition: the first position with equal word and class letter.
template <Capacities C>
int plainScan(const BasicDictionary<C>& d, const DictKey& k) {
  for (int i = 1; i <= d.n_slov; ++i) {
    const auto& e = d.entries[i].key;
    // Keys without tags match nothing here, though classOf lets two of them match each other; the
    // answers agree because the random rows and keys all carry a class letter.
    if (e.word == k.word && !e.tags.empty() && !k.tags.empty() && e.tags[0] == k.tags[0]) return i;
  }
  return 0;
}

TEST(FindEntry, EdgeCases) {
  const auto d = table({{"ab", "n"},
                        {"ab", "v"},
                        {"abc", "n"},
                        {"abd", "v"},
                        {"a", "n"},
                        {"zz", "n"},
                        {"N", "N"},
                        {"\xE0\xA0", "n"},
                        {"q", "nx"},
                        {"q", "ny"}});
  // Sorted: N/N a/n ab/n ab/v abc/n abd/v q/nx q/ny zz/n \xE0\xA0/n
  struct Case {
    std::string word, tags;
    int want;
  };
  // For ab/v, lo and hi go from 1 and 10 to 2 and 3; position 3 has the word but class n, so the
  // walk goes on to 4. Only the first tag counts, hence vzzz finds 6 and q/n the earlier of two.
  const std::vector<Case> cases = {
      {"ab", "v", 4},     {"ab", "n", 3},        {"ab", "x", 0},
      {"abc", "n", 5},    {"abc", "v", 0},       {"abd", "v.........", 6},
      {"abd", "vzzz", 6}, {"N", "N", 1},         {"N", "n", 0},
      {"n", "N", 0},      {"\xE0\xA0", "n", 10}, {"\xE0\xA0", "v", 0},
      {"q", "n", 7},      {"zz", "n", 9},        {"abe", "v", 0},
      {"", "n", 0},       {"\xFF", "n", 0},      {"a", "n", 2},
  };
  const auto index = std::make_unique<DictIndex<described>>();
  buildDictIndex(*d, *index);
  for (const auto& c : cases) {
    const DictKey k = key(c.word, c.tags);
    EXPECT_EQ(findEntry(*d, k), c.want) << c.word << " " << c.tags;
    EXPECT_EQ(findIndexed(*d, *index, k), c.want) << c.word << " " << c.tags;
    EXPECT_EQ(k.word.view(), c.word);
    EXPECT_EQ(k.tags.view(), c.tags);
  }
}

TEST(FindEntry, PrefixOfHeadwordsIsNotFound) {
  // Bisecting for ab ends between abc at 1 and abd at 2, and neither equals it, so the whole word
  // must match.
  const auto d = table({{"abc", "n"}, {"abd", "n"}, {"b", "n"}});
  EXPECT_EQ(findEntry(*d, key("ab", "n")), 0);
  const auto d2 = table({{"ab", "n"}, {"abc", "n"}, {"abd", "n"}, {"b", "n"}});
  EXPECT_EQ(findEntry(*d2, key("ab", "n")), 1);
}

TEST(FindEntry, LastEntryWithOtherClassGivesZero) {
  // For c/x the walk passes 3 and 4 and stops at 5 because that exceeds n_slov.
  const auto d = table({{"a", "n"}, {"b", "n"}, {"c", "n"}, {"c", "v"}});
  EXPECT_EQ(findEntry(*d, key("c", "x")), 0);
  EXPECT_EQ(findEntry(*d, key("c", "v")), 4);
}

TEST(FindEntry, CollidingEntriesAlwaysGiveTheFirst) {
  // The three k rows share class letter n and sit at 2 to 4; the index keeps only position 2.
  auto d = table({{"k", "n1"}, {"k", "n2"}, {"k", "n3"}, {"a", "n"}, {"z", "n"}});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(findEntry(*d, key("k", "n")), 2);
  const auto index = std::make_unique<DictIndex<described>>();
  buildDictIndex(*d, *index);
  EXPECT_EQ(findIndexed(*d, *index, key("k", "n")), 2);
}

TEST(FindEntry, SmallTables) {
  // Tables under three entries take the scan: with one entry lo and hi both start at 1, and the
  // bisection would never see them differ by 1.
  Dictionary empty;
  EXPECT_EQ(findEntry(empty, key("a", "n")), 0);
  const auto one = table({{"a", "n"}});
  EXPECT_EQ(findEntry(*one, key("a", "n")), 1);
  EXPECT_EQ(findEntry(*one, key("a", "v")), 0);
  const auto two = table({{"a", "v"}, {"a", "n"}});
  EXPECT_EQ(findEntry(*two, key("a", "v")), 2);
  EXPECT_EQ(findEntry(*two, key("b", "v")), 0);
}

TEST(FindEntry, AgreesWithPlainScanOnRandomTables) {
  std::mt19937 rng(12345);
  // Four letters and at most four bytes make only 341 words, the empty one included, so large
  // tables repeat many; the two high bytes test unsigned order.
  const std::string letters = "ab\x80\xFF";
  auto randomWord = [&](int maxLen) {
    std::string w;
    const int len = std::uniform_int_distribution<int>(0, maxLen)(rng);
    for (int i = 0; i < len; ++i) w += letters[std::uniform_int_distribution<int>(0, 3)(rng)];
    return w;
  };
  auto randomTags = [&]() {
    std::string t(1, "nvN"[std::uniform_int_distribution<int>(0, 2)(rng)]);
    if (rng() % 2) t += randomWord(3);
    return t;
  };
  for (int round = 0; round < 400; ++round) {
    // The first 200 rounds stay at 12 rows or fewer, which also reaches the scan for tiny tables;
    // later ones go up to full capacity.
    const int n = std::uniform_int_distribution<int>(0, round < 200 ? 12 : maxDictEntries)(rng);
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 0; i < n; ++i) rows.emplace_back(randomWord(4), randomTags());
    const auto d = table(rows);
    const auto index = std::make_unique<DictIndex<described>>();
    buildDictIndex(*d, *index);
    for (int q = 0; q < 60; ++q) {
      // Even queries take a key from the table so that hits are common; n > 0 guards the
      // remainder, and adding 1 skips the unused index 0.
      const DictKey k =
          q % 2 == 0 && n > 0 ? d->entries[1 + rng() % n].key : key(randomWord(4), randomTags());
      ASSERT_EQ(findEntry(*d, k), plainScan(*d, k)) << "n=" << n << " word=" << k.word.str();
      ASSERT_EQ(findIndexed(*d, *index, k), plainScan(*d, k)) << "n=" << n << " word=" << k.word.str();
    }
  }
}

// Tables larger than the described ones: the hash still gives the answer of
// the described search, past 16-bit positions and 16-bit slots too.
template <Capacities C>
void agreesAtCapacity(unsigned seed) {
  std::mt19937 rng(seed);
  const std::string letters = "abcdefgh\x80\xFF";
  auto randomWord = [&] {
    std::string w;
    const int len = std::uniform_int_distribution<int>(1, 6)(rng);
    for (int i = 0; i < len; ++i) w += letters[std::uniform_int_distribution<int>(0, 9)(rng)];
    return w;
  };
  std::vector<std::pair<std::string, std::string>> rows;
  for (int i = 0; i < C.dictEntries; ++i) rows.emplace_back(randomWord(), std::string(1, "nvN"[rng() % 3]));
  const auto d = table<C>(rows);
  // A full table loads the hash as heavily as distinct keys allow.
  ASSERT_EQ(d->n_slov, C.dictEntries);
  const auto index = std::make_unique<DictIndex<C>>();
  buildDictIndex(*d, *index);
  for (int q = 0; q < 4000; ++q) {
    const DictKey k = q % 2 == 0 ? d->entries[1 + rng() % C.dictEntries].key
                                 : key(randomWord(), std::string(1, "nvN"[rng() % 3]));
    const int want = plainScan(*d, k);
    ASSERT_EQ(findEntry(*d, k), want) << k.word.str();
    ASSERT_EQ(findIndexed(*d, *index, k), want) << k.word.str();
  }
}

TEST(FindEntry, AgreesWithPlainScanAtLargerCapacities) {
  // 5000 entries keep 16-bit positions and slots; 40000 need 32-bit positions, and 131072 slots
  // make slotOf use the whole mixed product instead of its high half.
  agreesAtCapacity<Capacities{5000, 200, 60, 16384}>(7);
  agreesAtCapacity<Capacities{40000, 200, 25, 131072}>(8);
}

}  // namespace
}  // namespace translator
