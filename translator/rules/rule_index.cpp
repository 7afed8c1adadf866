/*
 * Instantiates the rule index's function templates for the described capacities, matching the
 * header's extern declarations.
 */
#include "translator/rules/rule_index.hpp"

namespace translator {

template void buildRuleIndex(const RuleTable&, RuleIndex<described>&);
template RuleSet<described> rulesFittingTags(const RuleTable&, const ShortString<12>&);
template int tagValueOf(const RuleIndex<described>&, const ShortString<12>&);

}  // namespace translator
