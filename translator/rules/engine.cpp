#include "translator/rules/engine.hpp"

#include <array>
#include <cstring>
#include <string_view>

#include "translator/columns.hpp"
#include "translator/dictionary/lookup.hpp"
#include "translator/rules/analysis_cache.hpp"
#include "translator/rules/procedures.hpp"
#include "translator/rules/rule_index.hpp"
#include "translator/translit.hpp"

namespace translator {

namespace {

// formsThisWord past the budget marks a word whose budget ran out: nothing
// more is derived for it.
constexpr std::int32_t budgetSpent = maxFormsPerWord + 1;

void writeConsoleLine(TranslatorState& s, EngineLine line) {
  s.env.console.line(engineLineText(line));
  if (s.engine.recording) recordConsoleLine(s, line);
}

void writePage(TranslatorState& s, std::string_view bytes) {
  s.outPage->write(bytes);
  if (s.engine.recording) recordPage(s, bytes);
}

void reportGuard(TranslatorState& s) {
  if (s.engine.guardReported) return;
  s.engine.guardReported = true;
  writeConsoleLine(s, EngineLine::guard);
}

// translitChar of every byte, looked up instead of worked out per letter.
const std::array<char, 256>& translitTable() {
  static const std::array<char, 256> table = [] {
    std::array<char, 256> t{};
    for (std::size_t b = 0; b < t.size(); ++b) t[b] = translitChar(static_cast<unsigned char>(b));
    return t;
  }();
  return table;
}

// One trace line: a blank per level, the mark, the rule, the form and, for a
// found entry, its translation. Put together in one piece and handed to the
// page at once.
void writeTraceLine(TranslatorState& s, std::string_view mark, const DictKey& key, int viaRule,
                    const DictEntry* entry) {
  std::array<char, maxAnalysisDepth + 6 + sizeof(NumberText) + 1 + 25 + 1 + 12 + 1 + 25 + 2> line;
  std::size_t n = 0;
  auto add = [&](std::string_view part) {
    std::memcpy(line.data() + n, part.data(), part.size());
    n += part.size();
  };
  int depth = s.engine.analysisDepth;
  for (; depth > maxAnalysisDepth; --depth) writePage(s, " ");  // deeper than the engine goes itself
  n = static_cast<std::size_t>(depth > 0 ? depth : 0);
  std::memset(line.data(), ' ', n);
  add(mark);
  if (viaRule >= 0 && viaRule <= 999) {
    line[n++] = viaRule >= 100 ? static_cast<char>('0' + viaRule / 100) : ' ';
    line[n++] = viaRule >= 10 ? static_cast<char>('0' + viaRule / 10 % 10) : ' ';
    line[n++] = static_cast<char>('0' + viaRule % 10);
  } else {
    add(NumberText(viaRule, 3).view());
  }
  line[n++] = ' ';
  const std::array<char, 256>& translit = translitTable();
  for (std::size_t i = 0; i < key.word.size(); ++i) line[n++] = translit[key.word.byte(i)];
  line[n++] = ' ';
  add(key.tags.view());
  if (entry != nullptr) {
    line[n++] = ' ';
    add(entry->translation.view());
  }
  line[n++] = '\r';
  line[n++] = '\n';
  writePage(s, {line.data(), n});
}

bool alreadyReported(const EngineState& e, int p) {
  for (int i = 1; i <= e.hitCount; ++i) {
    if (e.hitList[i] == p) return true;
  }
  return false;
}

void lookUp(TranslatorState& s, const DictKey& key, int viaRule) {
  EngineState& e = s.engine;
  const int p = findIndexed(s.dictionary, s.dictIndex, key);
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
bool anyRuleWouldApply(const TranslatorState& s, const DictKey& key, const RuleSet& tagRules) {
  bool would = false;
  forEachRule(s.ruleIndex, candidates(s.ruleIndex, tagRules, key.word), [&](int r) {
    would = wouldApplyToFittingTags(s.ruleTable, r, s.ruleIndex.facts[r], key);
    return !would;
  });
  return would;
}

bool sameWord(const ShortString<25>& a, const ShortString<25>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// tagsValue: the place of key's tags among the index's tag values, or -1 for
// tags that are none of them; tagRules: every rule whose tag condition they fit.
void analyze(TranslatorState& s, const DictKey& key, int viaRule, int tagsValue, const RuleSet& tagRules) {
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
    if (anyRuleWouldApply(s, key, tagRules)) reportGuard(s);
  } else {
    const RuleIndex& index = s.ruleIndex;
    DictKey derived;  // this level's buffer; the deeper call only reads it
    forEachRule(index, candidates(index, tagRules, key.word), [&](int r) {
      const RuleFacts& facts = index.facts[r];
      bool literal = false;
      if (deriveForm(s, r, facts, key, derived, literal)) {
        if (literal) writeConsoleLine(s, EngineLine::literalTemplate);
        // The tag values are distinct strings: equal places, equal tags.
        const int derivedValue = facts.newTagsValue;
        if (derivedValue != tagsValue || !sameWord(derived.word, key.word))
          analyze(s, derived, r, derivedValue, index.byTags[derivedValue]);
      }
      return e.formsThisWord != budgetSpent;
    });
  }
  --e.analysisDepth;
}

}  // namespace

void analyzeForm(TranslatorState& s, const DictKey& key, int viaRule) {
  // A run loads its tables afresh, and a second run on the same state may
  // load others: the first word of a run (or a word outside one) takes them
  // in anew.
  if (s.wordCount <= 1 || !s.ruleIndex.built || s.ruleIndex.n_pravil != s.ruleTable.n_pravil ||
      !s.dictIndex.built || s.dictIndex.n_slov != s.dictionary.n_slov) {
    buildRuleIndex(s.ruleTable, s.ruleIndex);
    buildDictIndex(s.dictionary, s.dictIndex);
    clearCache(s.analysisCache);
  }

  // Only a word's own analysis, from the state word translation leaves, is
  // the same each time.
  EngineState& e = s.engine;
  const bool wholeWord =
      viaRule == 0 && e.analysisDepth == 0 && e.hitCount == 0 && e.formsThisWord == 0 && !e.guardReported;
  e.recording = false;
  if (wholeWord) {
    const int place = cachePlace(key);
    if (replayCached(s, place, key)) return;
    startRecording(s, place, key);
  }
  if (const int value = tagValueOf(s.ruleIndex, key.tags); value >= 0) {
    analyze(s, key, viaRule, value, s.ruleIndex.byTags[value]);
  } else {
    // Tags that neither a word of the text nor a rule gives: a set of their own.
    analyze(s, key, viaRule, -1, rulesFittingTags(s.ruleTable, key.tags));
  }
  if (wholeWord) finishRecording(s);
}

}  // namespace translator
