// The rule table: the rules of pravila.txt in file order.
#pragma once

#include <array>
#include <string_view>

#include "platform/short_string.hpp"
#include "translator/format/capacities.hpp"

namespace translator {

using platform::ShortString;

// The tags every word of the text starts with: the class x, the rest open.
// Rules whose condition fits them take a word as it stands in the text.
inline constexpr std::string_view wordStartTags = "x.........";

struct Rule {
  ShortString<12> condTags;
  ShortString<12> newTags;
  ShortString<25> pattern;
  ShortString<25> template_;  // the rule's template ("template" is taken by the language)
  ShortString<10> procedure;
};

// Rule numbers count from 1; index 0 is unused.
template <Capacities C>
struct BasicRuleTable {
  static_assert(C.consistent());
  static constexpr int capacity = C.rules;

  int n_pravil = 0;
  std::array<Rule, C.rules + 1> rules{};
};

using RuleTable = BasicRuleTable<described>;

}  // namespace translator
