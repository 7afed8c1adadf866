// Which tags a form can ever have: the closure, from the tags every word of
// the text starts with, over the rules whose tag condition fits tags already
// reached. Patterns are left out, so the closure holds every tag value some
// chain of rules could give; an entry whose class no value of it has is
// never looked up.
#pragma once

#include <vector>

#include "gloss/data/word_classes.hpp"
#include "translator/rules/procedures.hpp"
#include "translator/rules/rule_table.hpp"

namespace gloss {

// The reachable tag values, the word's own first, then in the order found.
template <translator::Capacities C>
std::vector<platform::ShortString<12>> reachableTags(const translator::BasicRuleTable<C>& t) {
  std::vector<platform::ShortString<12>> reached{platform::ShortString<12>(translator::wordStartTags)};
  std::vector<bool> used(static_cast<std::size_t>(t.n_pravil) + 1, false);
  for (bool grew = true; grew;) {
    grew = false;
    for (int r = 1; r <= t.n_pravil; ++r) {
      const translator::Rule& rule = t.rules[r];
      // Only "." derives a form; any other procedure ends the run instead.
      if (used[r] || rule.procedure.view() != ".") continue;
      bool fits = false;
      for (const auto& tags : reached) fits = fits || translator::tagsFit(rule.condTags, tags);
      if (!fits) continue;
      used[r] = true;
      grew = true;
      bool known = false;
      for (const auto& tags : reached) known = known || tags == rule.newTags;
      if (!known) reached.push_back(rule.newTags);
    }
  }
  return reached;
}

// The class letters of the reachable tags: the classes a lookup can ask for.
template <translator::Capacities C>
ClassSet reachableClasses(const translator::BasicRuleTable<C>& t) {
  ClassSet s;
  for (const auto& tags : reachableTags(t)) {
    if (!tags.empty()) s.set(tags.byte(0));
  }
  return s;
}

}  // namespace gloss
