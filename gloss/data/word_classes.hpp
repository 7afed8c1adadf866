// The class letters a dictionary may use: those the rules give a form, since
// an entry of any other class is never looked up.
#pragma once

#include <bitset>
#include <string>

#include "translator/rules/rule_table.hpp"

namespace gloss {

using ClassSet = std::bitset<256>;

// The first letters of the rules' new tags.
template <translator::Capacities C>
ClassSet classesGivenBy(const translator::BasicRuleTable<C>& t) {
  ClassSet s;
  for (int r = 1; r <= t.n_pravil; ++r) {
    if (!t.rules[r].newTags.empty()) s.set(t.rules[r].newTags.byte(0));
  }
  return s;
}

// Every printable ASCII character but the blank: for a dictionary read
// without its rules.
inline ClassSet anyClass() {
  ClassSet s;
  for (int c = 33; c < 127; ++c) s.set(static_cast<std::size_t>(c));
  return s;
}

// The letters of s, in byte order ("fnpv").
inline std::string classLetters(const ClassSet& s) {
  std::string out;
  for (std::size_t c = 0; c < s.size(); ++c) {
    if (s.test(c)) out.push_back(static_cast<char>(c));
  }
  return out;
}

}  // namespace gloss
