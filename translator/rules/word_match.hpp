// The match of a rule's pattern against a word, whatever the pattern's shape:
// literal letters, the letter slots 1 to 4 and the wildcard "*". The engine
// takes shorter ways for the common shapes (procedures.hpp) and this one for
// the rest.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/short_string.hpp"

namespace translator {

// What a word match binds: slot k (1 to 4) is slots[k - 1], "." when
// unbound, and the wildcard's letters, left where they are in the word.
struct Bound {
  std::array<char, 4> slots{'.', '.', '.', '.'};
  std::string_view star;
};

// Whether word fits pattern. j counts word positions from 1, as the pattern
// notation does. The first mismatch settles the result: what the rest of
// the pattern would bind is of no use to anyone.
inline bool matchWord(const platform::ShortString<25>& pattern, const platform::ShortString<25>& word,
                      Bound& b) {
  const int m = static_cast<int>(pattern.size());
  const int n = static_cast<int>(word.size());
  int j = 0;
  for (int i = 0; i < m; ++i) {
    ++j;
    if (j > n) return false;
    const char pc = pattern[i];
    const char wc = word[j - 1];
    if (pc == wc) continue;  // literal first: a digit or "*" may stand for itself
    if (pc >= '1' && pc <= '4') {
      char& slot = b.slots[pc - '1'];
      if (slot == '.') {
        slot = wc;
      } else if (slot != wc) {
        return false;
      }
    } else if (pc == '*') {
      // Every "*" takes n - m + 1 characters; with several of them the later
      // ones may find fewer left in the word and take only what is there.
      const int len = std::clamp(n - m + 1, 0, n - j + 1);
      b.star = word.view().substr(j - 1, len);
      j += len - 1;
    } else {
      return false;
    }
  }
  return j == n;
}

}  // namespace translator
