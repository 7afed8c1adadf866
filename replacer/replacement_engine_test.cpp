#include "replacer/replacement_engine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace replacer {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

std::unique_ptr<ReplacerState> stateOf(const Pairs& pairs) {
  auto state = std::make_unique<ReplacerState>();
  for (const auto& [pattern, replacement] : pairs) {
    ReplacementPair& p = state->table.pairs[static_cast<std::size_t>(state->table.pairCount++)];
    p.pattern = pattern;
    p.replacement = replacement;
  }
  state->trie.build(state->table);
  return state;
}

// The output in the pieces the engine handed it over in.
class PieceSink final : public ByteSink {
 public:
  void write(const char* bytes, std::size_t n) override { pieces.emplace_back(bytes, n); }
  std::vector<std::string> pieces;
};

struct Ran {
  std::string output;
  std::vector<std::uint64_t> hits;
  std::vector<std::size_t> pieces;  // the sizes of the pieces written
};

Ran replace(const Pairs& pairs, const std::string& input) {
  const auto state = stateOf(pairs);
  StringSource in(input);
  PieceSink out;
  replaceBytes(*state, in, out);
  Ran r;
  for (const std::string& piece : out.pieces) {
    r.output += piece;
    r.pieces.push_back(piece.size());
  }
  r.hits.assign(state->pairHits.begin(), state->pairHits.begin() + state->table.pairCount);
  return r;
}

TEST(ReplaceBytes, ReplacesTheEndOfTheWindowAsEachByteArrives) {
  struct Case {
    const char* name;
    Pairs pairs;
    std::string input;
    std::string output;
    std::vector<std::uint64_t> hits;
  };
  const std::string dashes(37, '-');
  const std::string z38(38, 'z');
  const std::vector<Case> cases = {
      {"the first pair in the table wins", {{"b", "x"}, {"ab", "y"}}, "ab", "ax", {1, 0}},
      {"a replacement is matched again with later bytes", {{"ab", "c"}, {"cd", "e"}}, "abd", "e", {1, 1}},
      {"one replacement per input byte", {{"a", "aa"}}, "aaa", "aaaaaa", {3}},
      {"no overlapping matches", {{"bb", "c"}}, "bbb", "cb", {1}},
      {"the end of a replacement is not searched again", {{"a", "b"}, {"bb", "c"}}, "ba", "bb", {1, 0}},
      {"an empty pattern matches after every byte", {{"", "x"}}, "ab", "axbx", {2}},
      {"an empty pair counts the bytes no earlier pair took", {{"a", "b"}, {"", ""}}, "aXa", "bXb", {2, 1}},
      {"pairs after an empty pattern never match", {{"", ""}, {"a", "b"}}, "aaa", "aaa", {3, 0}},
      {"a pattern of 38 bytes", {{z38, "Z"}}, "0" + z38 + "1", "0Z1", {1}},
      {"a replacement longer than its pattern", {{"q", z38}}, "aqb", "a" + z38 + "b", {1}},
      {"an empty replacement deletes",
       {{"\xf0", ""}, {"\xdc", ""}},
       "\xc8\xf0\xdc\xd3\xf0",
       "\xc8\xd3",
       {2, 1}},
      {"crlf like any other bytes", {{"\r\n", "\n"}}, "a\r\nb\r\r\n", "a\nb\r\n", {2}},
      {"bytes that left the window are never matched",
       {{dashes + "q", ""}, {"ab", "X"}},
       "a" + dashes + "qb",
       "ab",
       {1, 0}},
      {"bytes that left the window never complete a short pattern",
       {{dashes + "q", ""}, {"zzzcd", "X"}},
       "z" + dashes + "qzzcd",
       "zzzcd",
       {1, 0}},
      {"pending bytes go out unsearched", {{"abc", "X"}}, "ab", "ab", {0}},
      {"empty input", {{"", "x"}}, "", "", {0}},
  };
  for (const Case& c : cases) {
    const Ran r = replace(c.pairs, c.input);
    EXPECT_EQ(r.output, c.output) << c.name;
    EXPECT_EQ(r.hits, c.hits) << c.name;
  }
}

// Tables of words, each with the character after it, turned into codes:
// the searches then read the input, not the window, and the cases are the
// ones in which a wrong set of candidate lengths, or a window taken from the
// input where the window itself differs, would show.
TEST(ReplaceBytes, ReplacesWordsEndingAlikeAsTheTableOrderSays) {
  struct Case {
    const char* name;
    Pairs pairs;
    std::string input;
    std::string output;
    std::vector<std::uint64_t> hits;
  };
  const std::string x62(62, 'x');
  const std::string x5998(5998, 'x');
  const std::vector<Case> cases = {
      {"the shorter pattern first takes every word it ends",
       {{"al ", "<1>"}, {"bal ", "<2>"}},
       "bal al xbal ",
       "b<1><1>xb<1>",
       {3, 0}},
      {"the longer pattern first takes its own word",
       {{"bal ", "<2>"}, {"al ", "<1>"}},
       "bal al xbal ",
       "<2><1>x<2>",
       {2, 1}},
      {"lengths of nine, five, three and two bytes ending alike",
       {{"hgfedcba ", "<9>"}, {"dcba ", "<5>"}, {"ba ", "<3>"}, {"a ", "<2>"}},
       "hgfedcba xdcba xxba xxxa ",
       "<9>x<5>xx<3>xxx<2>",
       {1, 1, 1, 1}},
      {"a pattern of nine bytes whose last eight end a word that it does not",
       {{"hgfedcba ", "<9>"}, {"a ", "<2>"}},
       "xgfedcba ",
       "xgfedcb<2>",
       {0, 1}},
      {"lengths missing between others",
       {{"gfedcba ", "<8>"}, {"a ", "<2>"}},
       "gfedcba fedcba ",
       "<8>fedcb<2>",
       {1, 1}},
      {"a miss between two matches", {{"q.", "<q>"}, {"a b.", "<ab>"}}, "q.zb.a b.", "<q>zb.<ab>", {1, 1}},
      {"a pattern that runs across a replacement", {{"ab ", "xy"}, {"xyz ", "!"}}, "ab z ", "!", {1, 1}},
      {"a replacement after which the next byte ends a pattern",
       {{"ab ", "q"}, {"qd", "!"}},
       "ab d",
       "!",
       {1, 1}},
      {"a replacement whose end a shorter pattern takes", {{"ab ", "cd"}, {"d ", "!"}}, "ab  ", "c!", {1, 1}},
      {"a word across the end of a chunk", {{"al ", "<1>"}}, x62 + "al al ", x62 + "<1><1>", {2}},
      {"a word across the end of a block", {{"al ", "<1>"}}, x5998 + "al al ", x5998 + "<1><1>", {2}},
      {"a word of two bytes across the end of a block",
       {{"l ", "<1>"}, {"al ", "<2>"}},
       x5998 + "l al ",
       x5998 + "<1>a<1>",
       {2, 0}},
  };
  for (const Case& c : cases) {
    const Ran r = replace(c.pairs, c.input);
    EXPECT_EQ(r.output, c.output) << c.name;
    EXPECT_EQ(r.hits, c.hits) << c.name;
  }
}

// The output leaves in pieces of the size the host's calls take, whatever
// the replacements make of the input's length: every piece but the last is
// hostCallSize of what went before it, and none is empty.
TEST(ReplaceBytes, HandsTheOutputOverInPiecesOfTheHostsCallSize) {
  struct Case {
    const char* name;
    Pairs pairs;
    std::size_t size;
    std::size_t outputSize;
  };
  const std::vector<Case> cases = {
      {"empty", {{"a", "b"}}, 0, 0},
      {"less than a block", {{"a", "b"}}, 37, 37},
      {"one block", {{"a", "b"}}, 6000, 6000},
      {"doubled", {{"a", "aa"}}, 6001, 12002},
      {"deleted", {{"a", ""}}, 50000, 0},
      {"a megabyte", {{"zz", "??"}}, 1000000, 1000000},
      {"tripled", {{"a", "aaa"}}, 300000, 900000},
  };
  for (const Case& c : cases) {
    const Ran r = replace(c.pairs, std::string(c.size, 'a'));
    EXPECT_EQ(r.output.size(), c.outputSize) << c.name;
    std::uint64_t before = 0;
    for (std::size_t k = 0; k < r.pieces.size(); ++k) {
      EXPECT_NE(r.pieces[k], 0U) << c.name;
      if (k + 1 < r.pieces.size()) {
        EXPECT_EQ(r.pieces[k], hostCallSize(before)) << c.name << " piece " << k;
      }
      EXPECT_LE(r.pieces[k], hostCallSize(before)) << c.name << " piece " << k;
      before += r.pieces[k];
    }
  }
  // 1 MB of output: 8 pieces of one block, then 2 of two, 2 of three, ...
  EXPECT_EQ(replace({{"zz", "??"}}, std::string(1000000, 'a')).pieces.size(), 23U);
}

// The run as the table order and the window define it, one byte at a time.
std::string plainReplace(const Pairs& pairs, const std::string& input, std::vector<std::uint64_t>& hits) {
  std::string out;
  std::string window;
  hits.assign(pairs.size(), 0);
  for (const char c : input) {
    window += c;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
      const std::string& p = pairs[k].first;
      if (p.size() <= window.size() && window.compare(window.size() - p.size(), p.size(), p) == 0) {
        window.resize(window.size() - p.size());
        window += pairs[k].second;
        ++hits[k];
        break;
      }
    }
    while (window.size() >= 38) {
      out += window[0];
      window.erase(0, 1);
    }
  }
  return out + window;
}

// The longest proper overlap of p's end with q's start.
std::size_t overlap(const std::string& p, const std::string& q) {
  for (std::size_t j = std::min(p.size(), q.size()); j-- > 1;) {
    if (p.compare(p.size() - j, j, q, 0, j) == 0) return j;
  }
  return 0;
}

// Random tables over a small alphabet, so that patterns share their ends and
// match often, each round with its own shortest pattern length (0 to 5): the
// run takes different roads for them. Patterns of every length up to 38 are
// made, some from the end of an earlier one, and the input is spliced from
// whole patterns, their prefixes, two patterns overlapping, and one pattern
// cut in two around another, often at the cut where the window's length
// decides whether the outer one still matches once the inner one is replaced:
// so long patterns match too, and a window one byte off shows.
TEST(ReplaceBytes, AgreesWithTheByteByByteRunOnRandomTablesAndInputs) {
  std::mt19937 rng(38);
  auto below = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  auto text = [&](std::size_t n) {
    std::string s(n, ' ');
    for (char& ch : s) ch = "ab\r\n\xc7\xe1"[below(6)];
    return s;
  };
  std::array<std::uint64_t, maxPairLength + 1> hitsByLength{};
  for (int round = 0; round < 120; ++round) {
    const std::size_t shortest = static_cast<std::size_t>(round % 6);
    std::vector<std::string> patterns(below(round % 3 == 0 ? 40 : 6) + 1);
    for (std::size_t i = 0; i < patterns.size(); ++i) {
      const std::size_t kind = below(4);
      if (kind == 0 || (i == 0 && kind >= 2)) {
        patterns[i] = text(shortest + below(3));
        continue;
      }
      const std::size_t least = std::max<std::size_t>(shortest, 1);
      const std::size_t length = least + below(maxPairLength + 1 - least);
      if (kind == 1) {
        patterns[i] = text(length);
        continue;
      }
      const std::string& earlier = patterns[below(i)];
      const std::size_t shared = below(std::min(earlier.size(), length) + 1);
      const std::string end = earlier.substr(earlier.size() - shared);
      patterns[i] = kind == 2 ? text(length - shared) + end : end + text(length - shared);
    }
    Pairs pairs;
    for (const std::string& pattern : patterns)
      pairs.emplace_back(pattern, text(below(3) == 0 ? below(39) : below(2)));

    std::string input;
    const std::size_t size = below(20000);
    while (input.size() < size) {
      const std::string& p = patterns[below(patterns.size())];
      const std::string& q = patterns[below(patterns.size())];
      switch (below(5)) {
        case 0:
          input += text(below(8));
          break;
        case 1:
          input += p;
          break;
        case 2:
          input += p.substr(0, below(p.size() + 1));
          break;
        case 3:
          input += p + q.substr(overlap(p, q));
          break;
        default: {
          const std::size_t cut =
              below(2) == 0 ? below(q.size() + 1) : std::min(q.size(), maxPairLength - p.size() + below(2));
          input += q.substr(0, cut) + p + q.substr(cut);
        }
      }
    }
    input.resize(size);

    std::vector<std::uint64_t> hits;
    const std::string expected = plainReplace(pairs, input, hits);
    const Ran r = replace(pairs, input);
    ASSERT_EQ(r.output, expected) << "round " << round;
    ASSERT_EQ(r.hits, hits) << "round " << round;
    for (std::size_t k = 0; k < pairs.size(); ++k) hitsByLength[pairs[k].first.size()] += hits[k];
  }
  // The inputs above are only as strong as the matches they give.
  for (std::size_t length = 1; length <= maxPairLength; ++length) {
    EXPECT_GE(hitsByLength[length], 50U) << "patterns of " << length << " bytes seldom match";
  }
}

// A recoding table matches at most bytes, and the run takes another road
// through such stretches than through plain text: stretches of each, longer
// than a block, with pairs that the dense road must hand back to the general
// step (a longer pattern before a two-byte one, an empty replacement, a long
// one, a one-byte pattern, a pattern that ends in a replacement's byte).
TEST(ReplaceBytes, AgreesWithTheByteByByteRunWhereMostBytesMatch) {
  std::mt19937 rng(1256);
  auto below = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  for (int round = 0; round < 12; ++round) {
    Pairs pairs;
    if (round % 2 == 0) pairs.emplace_back("\xd9\x84\xd8\xa7", "\xe1\xc7!");
    pairs.emplace_back("\xc7\xd9", "<");
    for (unsigned lead = 0xd8; lead <= 0xd9; ++lead) {
      for (unsigned next = 0x80; next <= 0xbf; ++next) {
        std::string replacement(1, static_cast<char>(0xc0 + (next & 0x3f)));
        if (below(16) == 0) replacement.clear();
        if (below(16) == 0) replacement = std::string(17 + below(22), static_cast<char>(next));
        pairs.emplace_back(std::string{static_cast<char>(lead), static_cast<char>(next)}, replacement);
      }
    }
    if (round % 3 == 0) pairs.emplace_back(" ", "");
    std::string input;
    while (input.size() < 40000) {
      const bool dense = below(2) == 0;
      const std::size_t length = below(9000);
      for (std::size_t i = 0; i < length; ++i) {
        if (dense && below(8) != 0) {
          input += static_cast<char>(0xd8 + below(2));
          input += static_cast<char>(0x80 + below(64));
        } else {
          input += "ab \xd8\xc7"[below(5)];
        }
      }
    }
    std::vector<std::uint64_t> hits;
    const std::string expected = plainReplace(pairs, input, hits);
    const Ran r = replace(pairs, input);
    ASSERT_EQ(r.output, expected) << "round " << round;
    ASSERT_EQ(r.hits, hits) << "round " << round;
  }
}

// Random vocabularies of words over a few letters, the table's patterns
// being words with the blank or stop after them, some two words long, of
// every length up to 38; most become codes, as in a table of frequent words,
// some become words or nothing, so that replacements also join later
// matches. The input is words of the vocabulary and others, in stretches
// longer than a block: the run then takes every road, and must give the
// byte-by-byte run's bytes and counts.
TEST(ReplaceBytes, AgreesWithTheByteByByteRunOnTablesOfWords) {
  std::mt19937 rng(600);
  auto below = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  const std::string letters = "\xc7\xe1\xe3\xe4\xe6\xed\xc8\xd1";
  auto word = [&](std::size_t n) {
    std::string w(n, ' ');
    for (char& ch : w) ch = letters[below(letters.size())];
    return w;
  };
  std::array<std::uint64_t, maxPairLength + 1> hitsByLength{};
  for (int round = 0; round < 10; ++round) {
    std::vector<std::string> vocabulary(50 + below(300));
    for (std::string& w : vocabulary) w = word(1 + below(below(3) == 0 ? 16 : 6));
    Pairs pairs;
    const std::size_t count = 1 + below(round % 2 == 0 ? 600 : 60);
    for (std::size_t k = 0; k < count; ++k) {
      std::string pattern = vocabulary[below(vocabulary.size())];
      if (below(10) == 0) pattern += " " + vocabulary[below(vocabulary.size())];
      pattern += below(4) == 0 ? "." : " ";
      if (pattern.size() > maxPairLength) pattern.resize(maxPairLength);
      std::string replacement(1, '<');
      replacement.append(std::to_string(k)).push_back('>');
      switch (below(12)) {
        case 0:
          replacement = vocabulary[below(vocabulary.size())];
          break;
        case 1:
          replacement.clear();
          break;
        case 2:
          replacement = vocabulary[below(vocabulary.size())] + " ";
          break;
        default:
          break;
      }
      pairs.emplace_back(pattern, replacement);
    }
    std::string input;
    const std::size_t size = 20000 + below(30000);
    while (input.size() < size) {
      input += below(5) == 0 ? word(1 + below(8)) : vocabulary[below(vocabulary.size())];
      input += below(6) == 0 ? "." : below(20) == 0 ? "\r\n" : " ";
    }
    std::vector<std::uint64_t> hits;
    const std::string expected = plainReplace(pairs, input, hits);
    const Ran r = replace(pairs, input);
    ASSERT_EQ(r.output, expected) << "round " << round;
    ASSERT_EQ(r.hits, hits) << "round " << round;
    for (std::size_t k = 0; k < pairs.size(); ++k) hitsByLength[pairs[k].first.size()] += hits[k];
  }
  // The inputs above are only as strong as the matches they give.
  for (std::size_t length = 2; length <= 16; ++length) {
    EXPECT_GE(hitsByLength[length], 100U) << "patterns of " << length << " bytes seldom match";
  }
}

}  // namespace
}  // namespace replacer
