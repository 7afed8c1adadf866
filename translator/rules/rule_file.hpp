// Loading pravila.txt into the rule table.
#pragma once

#include <string>
#include <string_view>

#include "translator/rules/rule_table.hpp"

namespace platform {
struct Env;
class BufferedWriter;
}  // namespace platform

namespace translator {

inline constexpr std::string_view ruleFile = "pravila.txt";

// Fills t from dataDir's pravila.txt; lists every accepted rule on listing
// unless it is null (a debug run lists them on its page). A suspicious rule
// or a rule past the capacity stops the run after the wait for Enter.
void loadRules(platform::Env& env, const std::string& dataDir, RuleTable& t,
               platform::BufferedWriter* listing);

}  // namespace translator
