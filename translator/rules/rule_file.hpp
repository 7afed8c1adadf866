// Loading pravila.txt into the rule table.
#pragma once

namespace translator {

struct TranslatorState;

// Fills s.ruleTable from the data folder's pravila.txt; in debug mode lists
// every accepted rule on the page. May stop the run.
void loadRules(TranslatorState& s);

}  // namespace translator
