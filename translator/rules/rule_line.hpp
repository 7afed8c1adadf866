// A line of pravila.txt: the tag condition, the pattern, the new tags, the
// template and the procedure, apart by blanks and tabs. Fields past the
// fifth are not read.
#pragma once

#include <cstdint>
#include <string_view>

#include "translator/rules/rule_table.hpp"

namespace translator {

enum class RuleLineKind : std::uint8_t {
  none,          // empty or a comment: no rule
  rule,          // a rule the loader takes
  noProcedure,   // fewer than five fields
  badProcedure,  // a procedure neither "." nor a name that begins with a Latin letter
};

struct RuleLine {
  RuleLineKind kind = RuleLineKind::none;
  Rule rule;  // the fields as far as the line has them, each cut to its width
};

// The engine carries out only "."; a name of letters is let through here
// and refused when applied. Anything else is a slip in the file.
RuleLine parseRuleLine(std::string_view line);

}  // namespace translator
