#include "translator/rules/engine.hpp"

#include <string_view>

#include "translator/columns.hpp"
#include "translator/dictionary/lookup.hpp"
#include "translator/rules/procedures.hpp"
#include "translator/translit.hpp"

namespace translator {

namespace {

// formsThisWord past the budget marks a word whose budget ran out: nothing
// more is derived for it.
constexpr std::int32_t budgetSpent = maxFormsPerWord + 1;

void reportGuard(TranslatorState& s) {
  if (s.engine.guardReported) return;
  s.engine.guardReported = true;
  s.env.console.line("analyzeForm: predel razbora !!!");
}

// One trace line: a blank per level, the mark, the rule, the form and, for a
// found entry, its translation.
void writeTraceLine(TranslatorState& s, std::string_view mark, const DictKey& key, int viaRule,
                    const DictEntry* entry) {
  platform::BufferedWriter& page = *s.outPage;
  for (int i = 0; i < s.engine.analysisDepth; ++i) page.put(' ');
  page.write(mark);
  page.write(NumberText(viaRule, 3).view());
  page.put(' ');
  for (std::size_t i = 0; i < key.word.size(); ++i) page.put(translitChar(key.word.byte(i)));
  page.put(' ');
  page.write(key.tags.view());
  if (entry != nullptr) {
    page.put(' ');
    page.write(entry->translation.view());
  }
  page.endLine();
}

bool alreadyReported(const EngineState& e, int p) {
  for (int i = 1; i <= e.hitCount; ++i) {
    if (e.hitList[i] == p) return true;
  }
  return false;
}

void lookUp(TranslatorState& s, const DictKey& key, int viaRule) {
  EngineState& e = s.engine;
  const int p = findEntry(s.dictionary, key);
  if (p == 0) {
    if (s.debugMode) writeTraceLine(s, "----- ", key, viaRule, nullptr);
    return;
  }
  const DictEntry& entry = s.dictionary.entries[p];
  if (alreadyReported(e, p)) {
    if (s.debugMode) writeTraceLine(s, "-***- ", key, viaRule, &entry);
    return;
  }
  if (e.hitCount == maxHits) return;  // the first ten entries of a word stand; more are not reported
  writeTraceLine(s, "-+++- ", key, viaRule, &entry);
  s.wordTranslated = true;
  e.hitList[++e.hitCount] = p;
  ++s.dictionary.useCount[p];
}

// At the depth bound the guard takes effect only when some rule would still
// derive a form, so a derivation that just reaches the bound goes unreported.
bool anyRuleWouldApply(const TranslatorState& s, const DictKey& key) {
  for (int r = 1; r <= s.ruleTable.n_pravil; ++r) {
    if (wouldApply(s.ruleTable, r, key)) return true;
  }
  return false;
}

}  // namespace

void analyzeForm(TranslatorState& s, const DictKey& key, int viaRule) {
  EngineState& e = s.engine;
  if (e.formsThisWord >= maxFormsPerWord) {
    e.formsThisWord = budgetSpent;
    reportGuard(s);
    return;
  }
  ++e.formsThisWord;
  ++e.analysisDepth;
  lookUp(s, key, viaRule);

  if (e.analysisDepth >= maxAnalysisDepth) {
    if (anyRuleWouldApply(s, key)) reportGuard(s);
  } else {
    DictKey derived;  // this level's buffer; the deeper call only reads it
    for (int r = 1; r <= s.ruleTable.n_pravil && e.formsThisWord != budgetSpent; ++r) {
      if (!classLetterFits(s.ruleTable.rules[r].condTags, key.tags)) continue;
      if (apply(s, r, key, derived)) analyzeForm(s, derived, r);
    }
  }
  --e.analysisDepth;
}

}  // namespace translator
